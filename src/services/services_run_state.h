#pragma once
// What services keeps for one run of the game: its managers' instances. The world owns one
// (World::Run<ServicesRunState>()); the classes' static names reach the current world's.
#include "platform/engine/object.h"

namespace sk {

class KDR_Advertisement;
class KDR_EngineAnalytics;
class KDR_Rate_Us_PopUp;

struct ServicesRunState {
    Ref<KDR_Advertisement> advertisement;
    Ref<KDR_Rate_Us_PopUp> rateUsPopUp;
    Ref<KDR_EngineAnalytics> engineAnalytics;
};

}  // namespace sk
