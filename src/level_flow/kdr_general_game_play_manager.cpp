/*
 * Connects the objects on the road with the HUD and the event system. Coins, obstacle touches and
 * the time-up event come in here and go on to KDR_General_GUI_Manager, which keeps the coin count
 * and decides the outcome. The finish takes another way: it is stored and announced as an event,
 * and this class does not pass the level itself.
 */
#include "level_flow/kdr_general_game_play_manager.h"

#include "core/kdr_event_manager.h"
#include "level_flow/kdr_general_finish_point.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/reflect/type_registry.h"
#include "level_flow/level_flow_events.h"

namespace sk {

void KDR_General_GamePlayManager::Awake() {
    instance() = this;
    // Both lists are filled during play, so whatever the content holds is dropped; start points
    // must be added after this Awake.
    RandomStartPointForOpenWorld.clear();
    RandomStartPointForAICars.clear();
}

void KDR_General_GamePlayManager::OnEnable() {
    KDR_EventManager::StartListening(LevelFlowEvents::TimmerComplete, this, &KDR_General_GamePlayManager::TimesUp);
}

// Mirrors OnEnable, so a disabled manager no longer forwards the time-up.
void KDR_General_GamePlayManager::OnDisable() {
    KDR_EventManager::StopListening(LevelFlowEvents::TimmerComplete, this, &KDR_General_GamePlayManager::TimesUp);
}

void KDR_General_GamePlayManager::OnDestroy() {
    if (instance() == this) instance().reset();
}

void KDR_General_GamePlayManager::TimesUp() {
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) gui->TimesUp();
}

void KDR_General_GamePlayManager::CoinCashPickedUp(int Ammount) {
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) gui->CoinPickedUpUpdatUi(Ammount);
}

void KDR_General_GamePlayManager::FinishPointReach(KDR_General_FinishPoint* DatofFinishaPoint) {
    // Stored before the event goes out, so listeners can already read which finish was reached.
    _DatofFinishaPoint = DatofFinishaPoint;
    KDR_EventManager::TriggerEvent(LevelFlowEvents::FinishPointReached);
}

void KDR_General_GamePlayManager::TouchWithProp() {
    // Counts even without a HUD, and after the outcome, when the HUD itself ignores further
    // touches.
    ++touches_;
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) gui->CarGotTouchWithOpstacle();
}

void KDR_General_GamePlayManager::Describe(TypeBuilder<KDR_General_GamePlayManager>& t) {
    t.About("Runs a driving level: checkpoints, start points, coins and the finish.");
    using M = KDR_General_GamePlayManager;
    t.Field("CheckPoint", &M::CheckPoint)
        .Doc("The last checkpoint the vehicle passed, or the first at the start.")
        .Field("RandomStartPointForOpenWorld", &M::RandomStartPointForOpenWorld)
        .Doc("Every candidate start point of the scene; filled at run time.")
        .Field("RandomStartPointForAICars", &M::RandomStartPointForAICars)
        .Doc("The start points the chasing cars' sensor currently detects; filled at run time.")
        .Op("TimesUp", &M::TimesUp)
        .Op("CoinCashPickedUp", &M::CoinCashPickedUp)
        .Op("TouchWithProp", &M::TouchWithProp);
}

}  // namespace sk
