/*
 * Defines the static accessors of four level flow classes in one place. They return references
 * into the current world's run state, so assigning through one changes that world's value.
 */
#include "level_flow/level_flow_run_state.h"

#include "level_flow/kdr_game_play_common_functions.h"
#include "level_flow/kdr_general_game_play_manager.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "level_flow/kdr_level_manager.h"
#include "platform/engine/world.h"

namespace sk {

namespace {
// Looked up afresh at every call; a reference kept across a change of world would still mean the
// earlier world's value.
LevelFlowRunState& Current() { return World::Current().Run<LevelFlowRunState>(); }
}  // namespace

Ref<KDR_General_GUI_Manager>& KDR_General_GUI_Manager::instance() { return Current().generalGuiManager; }
bool& KDR_General_GUI_Manager::GameStarted() { return Current().GameStarted; }
Ref<KDR_General_GamePlayManager>& KDR_General_GamePlayManager::instance() { return Current().generalGamePlayManager; }
Ref<KDR_GamePlayCommonFunctions>& KDR_GamePlayCommonFunctions::instance() { return Current().gamePlayCommonFunctions; }
std::vector<std::string>& KDR_Level_Manager::LevelsThatCannotStart() { return Current().LevelsThatCannotStart; }

}  // namespace sk
