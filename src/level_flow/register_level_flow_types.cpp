/*
 * Introduces the level flow to the type registry in a single call. Events and screens come first,
 * then the fields that hold screen names, then the components and the one record type, and finally
 * the content checks. A new level flow component needs its line here as well as its class.
 */
#include "level_flow/register_level_flow_types.h"

#include <algorithm>
#include <set>

#include "level_flow/driving_missions.h"
#include "level_flow/kdr_ai_spawn_poin_sensor.h"
#include "level_flow/kdr_cash_coin.h"
#include "level_flow/kdr_final_house.h"
#include "level_flow/kdr_game_play_common_functions.h"
#include "level_flow/kdr_general_check_point.h"
#include "level_flow/kdr_general_finish_point.h"
#include "level_flow/kdr_general_game_play_manager.h"
#include "level_flow/kdr_general_obstacal_prop.h"
#include "level_flow/kdr_genral_random_spawn_point.h"
#include "level_flow/kdr_genral_switch_materials_textures.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "level_flow/level_flow_content_checks.h"
#include "level_flow/kdr_level_manager.h"
#include "level_flow/kdr_loading_screen.h"
#include "level_flow/kdr_scene_loader.h"
#include "level_flow/kdr_skip_fake_loading_button.h"
#include "core/kdr_data_container_from_menu.h"
#include "platform/reflect/type_registry.h"
#include "level_flow/level_flow_events.h"

namespace sk {

void RegisterLevelFlowTypes(TypeRegistry& r) {
    // The events it owns (the countdown's end is raised from content); the services' it hears
    // are declared there.
    r.DeclareEvent(LevelFlowEvents::TimmerComplete);
    // The declarations pass the shared constants instead of repeating the text, so an event's
    // spelling is kept in one place.
    r.DeclareEvent(LevelFlowEvents::GameFinished);
    r.DeclareEvent(LevelFlowEvents::GAME_PAUSED);
    r.DeclareEvent(LevelFlowEvents::GAME_RESUMED);
    r.DeclareEvent(LevelFlowEvents::START_GAME_NOW);
    r.DeclareEvent(LevelFlowEvents::FinishPointReached);
    r.DeclareScreen("GamePlay", "MissionPannel");
    r.DeclareScreen("GamePlay", "HeadsUp");
    r.DeclareScreen("GamePlay", "RateUs");
    r.DeclareScreen("GamePlay", "LevelCleared");
    r.DeclareScreen("GamePlay", "LevelFailedFinal");
    r.DeclareScreen("GamePlay", "TimesUp");
    r.DeclareScreen("GamePlay", "Pause");
    // The loading screen is declared under Menu, unlike the level's own screens above, which
    // belong to GamePlay.
    r.DeclareScreen("Menu", "Loading");
    // These fields are named by plain text, class and member joined by a dot. The compiler can't
    // notice a rename, so the strings must be changed together with the members.
    r.DeclareScreenField("KDR_GamePlayCommonFunctions.ScreensToHideWhenGameEnd", "GamePlay");
    r.DeclareScreenField("KDR_GamePlayCommonFunctions.ScreensToHideWhenGameIsPaused", "GamePlay");
    r.DeclareScreenField("KDR_LoadingScreen.HideAllOtherScreensWhenLoading", "GamePlay");

    SK_COMPONENT(r, KDR_General_GUI_Manager);
    SK_COMPONENT(r, KDR_GamePlayCommonFunctions);
    SK_COMPONENT(r, KDR_Level_Manager);
    SK_COMPONENT(r, KDR_LoadingScreen);
    SK_COMPONENT(r, KDR_SceneLoader);
    SK_COMPONENT(r, KDR_SkipFakeLoadingButton);

    // Driving levels.
    SK_RECORD(r, MaterialsToChange);
    SK_COMPONENT(r, KDR_General_GamePlayManager);
    SK_COMPONENT(r, KDR_General_CheckPoint);
    SK_COMPONENT(r, KDR_General_FinishPoint);
    SK_COMPONENT(r, KDR_FininshPoint_Piller);
    SK_COMPONENT(r, KDR_CashCoin);
    SK_COMPONENT(r, KDR_General_Obstacal_Prop);
    SK_COMPONENT(r, KDR_Genral_RandomSpawnPoint);
    // Its list holds MaterialsToChange values, a plain struct and not a Behaviour, which is why
    // that type is registered above as a record and not as a component.
    SK_COMPONENT(r, KDR_Genral_Switch_Materials_Textures);
    SK_COMPONENT(r, KDR_AISpawnPoinSensor);
    // The description is chained onto the registration here, whereas a type such as
    // KDR_Level_Manager gives its own inside Describe.
    SK_COMPONENT(r, KDR_FinalHouse).About("Draws an editor guide only; no effect on a running game.");
    SK_COMPONENT(r, TrafficData).About("Does nothing; kept for content.");
    SK_COMPONENT(r, DrivingMissions);
    // This call adds the driving checks as well, so they need no separate call here; a second one
    // would add them twice.
    AddLevelFlowContentChecks(r);
}

}  // namespace sk
