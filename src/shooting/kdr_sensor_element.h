#pragma once
// A marker behaviour with nothing in it; content may put it on objects, nothing looks it up.
#include "platform/engine/behaviour.h"

namespace sk {

class KDR_SensorElement : public Behaviour {};

}  // namespace sk
