#pragma once
// What level flow keeps for one run of the game: its managers' instances and its run values. The world owns one
// (World::Run<LevelFlowRunState>()); the classes' static names reach the current world's.
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace sk {

class KDR_GamePlayCommonFunctions;
class KDR_General_GUI_Manager;
class KDR_General_GamePlayManager;

struct LevelFlowRunState {
    Ref<KDR_General_GUI_Manager> generalGuiManager;
    bool GameStarted = false;
    Ref<KDR_General_GamePlayManager> generalGamePlayManager;
    Ref<KDR_GamePlayCommonFunctions> gamePlayCommonFunctions;
    std::vector<std::string> LevelsThatCannotStart;
};

}  // namespace sk
