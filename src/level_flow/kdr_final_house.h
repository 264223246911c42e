#pragma once
// Editor-only pieces of the driving scene: the final house draws a guide of where the road
// ends; traffic data marks an object for traffic and does nothing at run time.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_FinalHouse : public Behaviour {};

class TrafficData : public Behaviour {};

}  // namespace sk
