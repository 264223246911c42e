#pragma once
// What guidance keeps for one run of the game: its managers' instances. The world owns one
// (World::Run<GuidanceRunState>()); the classes' static names reach the current world's.
#include "platform/engine/object.h"

namespace sk {

class KDR_ArrowManager;
class KDR_HighLightManager;
class MapHeadsUpUI;

struct GuidanceRunState {
    Ref<MapHeadsUpUI> mapHeadsUpUI;
    Ref<KDR_HighLightManager> highLightManager;
    Ref<KDR_ArrowManager> arrowManager;
};

}  // namespace sk
