#include "level_flow/driving_missions.h"

#include <optional>
#include <vector>

#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "core/level_info.h"
#include "level_flow/kdr_cash_coin.h"
#include "level_flow/kdr_general_finish_point.h"
#include "level_flow/kdr_general_game_play_manager.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/engine/world.h"
#include "platform/kits/car/car_controller.h"
#include "platform/kits/feedback/countdown.h"
#include "platform/reflect/type_registry.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/text.h"
#include "level_flow/level_flow_events.h"

namespace sk {

void DrivingMissions::OnEnable() {
    KDR_EventManager::StartListening(LevelFlowEvents::GameFinished, this, &DrivingMissions::GameFinished);
}

void DrivingMissions::OnDisable() {
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) gui->ClearLevelReporter(this);
    KDR_EventManager::StopListening(LevelFlowEvents::GameFinished, this, &DrivingMissions::GameFinished);
}

void DrivingMissions::Start() {
    KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get();
    std::shared_ptr<KDR_LevelInfo> level = KDR_DataContainerFromMenu::CurrentLevel();
    if (level) {
        const std::string* statements[] = {&level->Mission_1_statment, &level->Mission_2_statment,
                                           &level->Mission_3_statment};
        for (size_t i = 0; i < MissionTexts.size() && i < 3; ++i)
            if (Text* t = MissionTexts[i].get()) t->text = *statements[i];
    }
    if (!gui) return;
    // The level's time limit; a scene started on its own keeps the countdown's authored time.
    if (level) gui->SetCounterTime(level->levelInfoForShootingGames.MissionCompletionTimeInMinutes * 60);
    else if (gui->CounterTime) gui->CounterTime->set_enabled(true);
    gui->ShowStartScreen();
}

void DrivingMissions::StartDriving() {
    if (started_ || ended_) return;
    started_ = true;
    KDR_General_GUI_Manager::GameStarted() = true;
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) {
        gui->SetLevelReporter(this);
        gui->TraceLevelStart();
        gui->StartCounter();
    }
    ScreenManager::HideScreen("GamePlay", "MissionPannel");
    ScreenManager::ShowScreen("GamePlay", "HeadsUp");
    if (CarController* car = Car.get()) car->ReleaseAll();
}

void DrivingMissions::FillLevelReport(observed::LevelReport& report) const {
    const KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get();
    KDR_General_GamePlayManager* manager = KDR_General_GamePlayManager::instance().get();
    const int touches = manager ? manager->TouchesSoFar() : 0;
    const bool passed = report.passed();
    report.coinsPicked = gui ? gui->CoinsThisLevel() : 0;
    report.touches = touches;
    report.missions = {{"reach the finish", passed},
                       {"touch no obstacle", passed && touches == 0},
                       {"pick up every coin", passed && CoinsPickedUp() == CoinsInLevel()}};
}

int DrivingMissions::CoinsInLevel() const {
    return static_cast<int>(world().FindObjectsOfType<KDR_CashCoin>(true).size());
}

int DrivingMissions::CoinsPickedUp() const {
    int n = 0;
    for (KDR_CashCoin* c : world().FindObjectsOfType<KDR_CashCoin>(true))
        if (!c->gameObject().activeInHierarchy()) ++n;
    return n;
}

void DrivingMissions::RecordStars() {
    KDR_DataContainerFromMenu* container = KDR_DataContainerFromMenu::instance().get();
    if (ended_ || !container) return;
    KDR_General_GamePlayManager* manager = KDR_General_GamePlayManager::instance().get();
    KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get();
    const bool earned[] = {true, manager && manager->TouchesSoFar() == 0, CoinsPickedUp() == CoinsInLevel()};
    std::vector<StoreEntry> stars;
    for (int star = 1; star <= 3; ++star)
        if (earned[star - 1])
            if (std::optional<StoreEntry> e = container->StarToSecure(star)) stars.push_back(*e);
    // The finish passes the level next (LevelPassed), which saves the stars with its bonus and
    // unlock as one change. Without an outcome manager there is no pass: the stars go alone.
    if (!gui) {
        world().store().SaveTogether(stars);
        return;
    }
    for (const StoreEntry& e : stars) gui->SaveWithOutcome(e);
}

void DrivingMissions::GameFinished() {
    ended_ = true;
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) gui->StopCounter();
    // A finish reached after the end (time up, touched out) must not pass the level as well.
    if (KDR_General_FinishPoint* finish = Finish.get())
        for (auto* pillar : finish->gameObject().GetComponentsInChildren<KDR_FininshPoint_Piller>(true))
            pillar->set_enabled(false);
    if (CarController* car = Car.get()) {
        car->ReleaseAll();
        car->SetBrake(1);
    }
}

void DrivingMissions::Describe(TypeBuilder<DrivingMissions>& t) {
    t.About(
        "The driving level's own flow: its countdown and start screen, the stars of a reached finish, the stop at the "
        "end.");
    t.Field("Car", &DrivingMissions::Car)
        .Doc("The player's car.")
        .Field("Finish", &DrivingMissions::Finish)
        .Doc("The level's finish point.")
        .Field("MissionTexts", &DrivingMissions::MissionTexts)
        .Doc("Texts that show the level's three mission statements on the start screen.")
        .Op("StartDriving", &DrivingMissions::StartDriving)
        .Op("RecordStars", &DrivingMissions::RecordStars)
        .Op("GameFinished", &DrivingMissions::GameFinished);
}

}  // namespace sk
