/*
 * Takes a shooting level from preparation to its result. A timed start sequence places the player,
 * pulses the sensor, refreshes the spawn points, schedules the patrol routes and loads the level's
 * settings; only then can the start button or key release the wave. From there the work is driven
 * by bus events and shooter hooks: the spawner's AI_SPAWN creates an enemy, hits and damage go to
 * the mission tracking, and ALL_AI_KILLED leads to the final mission check. The flags for
 * prepared, requested and started keep that order and allow a single start.
 */
#include "shooting/kdr_shooter_game_play_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "level_flow/level_flow_events.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/kits/feedback/haptics.h"
#include "platform/kits/shooter/camera_control.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/shooter_hooks.h"
#include "platform/kits/shooter/waypoint_group.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shooting/kdr_npc_ai.h"
#include "shooting/kdr_npc_spawning_system.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_spawnpoint.h"
#include "shooting/shooting_events.h"

namespace sk {

namespace {

// Gives nullptr when there is no main camera or it carries no CameraControl, so callers check the
// result.
CameraControl* MainCameraControl() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject().GetComponent<CameraControl>() : nullptr;
}

}  // namespace

void KDR_Shooter_GamePlayManager::Awake() { Instance() = this; }

// Every listener added here needs its counterpart in OnDisable; one left behind would let the bus
// call into a disabled or destroyed manager.
void KDR_Shooter_GamePlayManager::OnEnable() {
    KDR_EventManager::StartListening(ShootingEvents::AI_SPAWN, this, &KDR_Shooter_GamePlayManager::AISpawned);
    KDR_EventManager::StartListening(LevelFlowEvents::TimmerComplete, this, &KDR_Shooter_GamePlayManager::TimeUp);
    KDR_EventManager::StartListening(ShootingEvents::ALL_AI_KILLED, this, &KDR_Shooter_GamePlayManager::ALL_AI_KILLED);
    KDR_EventManager::StartListening(LevelFlowEvents::GameFinished, this, &KDR_Shooter_GamePlayManager::GameFinished);
    KDR_EventManager::StartListening(LevelFlowEvents::GAME_PAUSED, this, &KDR_Shooter_GamePlayManager::GAME_PAUSED);
    KDR_EventManager::StartListening(LevelFlowEvents::GAME_RESUMED, this, &KDR_Shooter_GamePlayManager::GAME_RESUMED);
    InstallHooks();
}

void KDR_Shooter_GamePlayManager::OnDisable() {
    KDR_EventManager::StopListening(ShootingEvents::AI_SPAWN, this, &KDR_Shooter_GamePlayManager::AISpawned);
    KDR_EventManager::StopListening(LevelFlowEvents::TimmerComplete, this, &KDR_Shooter_GamePlayManager::TimeUp);
    KDR_EventManager::StopListening(ShootingEvents::ALL_AI_KILLED, this, &KDR_Shooter_GamePlayManager::ALL_AI_KILLED);
    KDR_EventManager::StopListening(LevelFlowEvents::GameFinished, this, &KDR_Shooter_GamePlayManager::GameFinished);
    KDR_EventManager::StopListening(LevelFlowEvents::GAME_PAUSED, this, &KDR_Shooter_GamePlayManager::GAME_PAUSED);
    KDR_EventManager::StopListening(LevelFlowEvents::GAME_RESUMED, this, &KDR_Shooter_GamePlayManager::GAME_RESUMED);
    RemoveHooks();
    // The GUI was handed this object as its level reporter at the start of the level, so it must
    // let go of it here.
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) gui->ClearLevelReporter(this);
}

// Kills are worked out rather than counted: 10 spawned with 3 still active reports 7. Health lost
// is the starting value minus the current one, so 100 at the start and 70 now reports 30, and a
// player above the starting value reports 0. Without a player controller the starting value stands
// in for the current one and the loss is 0 too.
void KDR_Shooter_GamePlayManager::FillLevelReport(observed::LevelReport& report) const {
    const int spawned = NPC_Spawning_System_Instance ? NPC_Spawning_System_Instance->totalAISpawned() : 0;
    const int active = NPC_Spawning_System_Instance ? NPC_Spawning_System_Instance->activeAI() : 0;
    const float health = playerController ? playerController->hitPoints : PlayerActualHealth;
    missions_.Report(report, spawned - active, std::max(0.0f, PlayerActualHealth - health));
}

void KDR_Shooter_GamePlayManager::OnDestroy() {
    // The check keeps a manager that is going away from clearing the entry of another one that has
    // registered since.
    if (Instance() == this) Instance().reset();
}

// Most of these handlers capture this as a plain pointer, so they may stay installed only while
// the manager is enabled. A hook added here has to be cleared in RemoveHooks as well.
void KDR_Shooter_GamePlayManager::InstallHooks() {
    ShooterHooks& hooks = ShooterHooks::Current();
    hooks.playerDamaged = [this] { PlayerGotDamage(); };
    hooks.playerDied = [this] { LevelFail(); };
    hooks.playerLowHealth = [this] { RevivePannelshowUp(); };
    hooks.headShot = [this](Vector3 p) { AncounteredHeadShot(p); };
    hooks.autoShoot = [] { return EnableAutoShoot(); };
    hooks.enemyDamaged = [this](bool melee) { EnemyDamagedByPlayer(melee); };
    hooks.enemyInSight = [this](bool inSight) {
        if (inSight) EnemyUnderRangeAndView();
        else EnemyIsNotUnderRandOrView();
    };
}

void KDR_Shooter_GamePlayManager::RemoveHooks() {
    ShooterHooks& hooks = ShooterHooks::Current();
    hooks.playerDamaged = nullptr;
    hooks.playerDied = nullptr;
    hooks.playerLowHealth = nullptr;
    hooks.headShot = nullptr;
    hooks.autoShoot = nullptr;
    hooks.enemyInSight = nullptr;
    hooks.enemyDamaged = nullptr;
}

void KDR_Shooter_GamePlayManager::Start() { StartSequence("StartRoutine", StartRoutine()); }

// The order matters: the player is moved first, the sensor then marks spawn points from the new
// position, the spawner's list is refreshed from those marks, and the routes are drawn from that
// list. The short waits separate these steps over 0.6 seconds in all.
Sequence KDR_Shooter_GamePlayManager::StartRoutine() {
    missions_.Open();
    ChangeAutoShootUIAtStart();
    NPC_Spawning_System_Instance = KDR_NPC_Spawning_System::Instance();
    // Called directly, not raised as an event: it just hides the touch controls until the level is
    // started.
    GAME_PAUSED();
    if (CameraControl* cc = MainCameraControl()) playerController = cc->player();
    // Kept as the full health for the rest of the level; the HUD's health display and the health
    // lost in the level report are both measured against it.
    if (playerController) PlayerActualHealth = playerController->hitPoints;
    co_await WaitSeconds(0.2f);

    if (KDR_NPC_Spawning_System* spawner = NPC_Spawning_System_Instance.get()) {
        const auto& points = spawner->AllSpawnPoints;
        if (!points.empty() && ShooterPlayer) {
            // The upper bound of the integer range is exclusive, so 4 points give an index from 0
            // to 3. The list must not be empty, which the condition above ensures.
            const Ref<KDR_Spawnpoint>& start =
                points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))];
            if (start) {
                ShooterPlayer->transform().set_position(start->transform().position());
                ShooterPlayer->transform().set_rotation(start->transform().rotation());
            }
        }
    }
    co_await WaitSeconds(0.2f);

    // Pulsed only after the player has been moved, because the sensor measures from its own
    // position; an earlier pulse would mark the points around the old place.
    if (KDR_Sensore::Instance()) KDR_Sensore::Instance()->Puls();
    co_await WaitSeconds(0.2f);

    // The pulse changes only the marks on the points; this call turns them into the list the
    // routes are built from.
    if (NPC_Spawning_System_Instance) NPC_Spawning_System_Instance->UpdateTheListOfvailableSpawnPoints();
    // Runs half a second later while this sequence carries on, so there are no waypoint groups yet
    // when the start screen appears.
    Invoke(&KDR_Shooter_GamePlayManager::GenerateWaypointsForAI, 0.5f);
    // The flag keeps the stored setting loaded in the first step: a player who switched
    // auto-shoot off finds it off in every later level, as the switch shows.
    if (NPC_Spawning_System_Instance) KDR_LevelInfo = NPC_Spawning_System_Instance->Current_LevelInfo;
    // The head-shot counter, the mission time and the enemy templates below and in later events
    // come from these settings, so they are taken over before the first use.
    if (KDR_LevelInfo) LevelInfoForShootingGames = KDR_LevelInfo->levelInfoForShootingGames;
    else Log::Warning("KDR_Shooter_GamePlayManager: the spawner has no level; playing with default settings");

    const auto& s = Settings();
    if (s.MissionHeadShot) hud_.ShowHeadShotCounter(s.HeadShortsRequired, missions_.headShots());
    else if (s.MissionKillAllWithHeadShot) hud_.ShowHeadShotCounter(WaveTotal(), missions_.headShots());
    hud_.ShowHeadShotHolder(s.MissionHeadShot || s.MissionKillAllWithHeadShot);

    KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get();
    // The setting is in minutes and the counter takes seconds: 2 minutes become 120.
    if (gui) gui->SetCounterTime(s.MissionCompletionTimeInMinutes * 60);
    // A start asked for during the sequence (the Y key) runs now, in place of the start screen.
    if (gui && !startRequested_) gui->ShowStartScreen();

    // Done before a pending start is carried out, since that start goes on to take out the start
    // weapon.
    if (!TestMode) loadout_.HandOutFreeWeapons();
    // Must be set before the call below. Otherwise StartGameButtonpressed would only note the
    // request again and the level would not start.
    prepared_ = true;
    if (startRequested_) StartGameButtonpressed();
}

void KDR_Shooter_GamePlayManager::Update() {
    if (Input::GetKeyDown("Y")) StartGameButtonpressed();
}

void KDR_Shooter_GamePlayManager::StartGameButtonpressed() {
    // The start button and the Y key can both arrive; a second start would run a second wave.
    if (levelStarted_) return;
    // Before the level is prepared the start waits for the end of the start sequence, which
    // would otherwise show the start screen over the running level and put the weapons back.
    if (!prepared_) {
        // Only remembered here; StartRoutine reads it at its end, skips the start screen and calls
        // this method again.
        startRequested_ = true;
        return;
    }
    // Set before any event is raised, so a start triggered from within a listener returns at the
    // first check.
    levelStarted_ = true;

    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) {
        // Registered from the start of play, not from Awake, so a level still waiting on its start
        // screen has no reporter.
        gui->SetLevelReporter(this);
        gui->TraceLevelStart();
    }
    KDR_EventManager::TriggerEvent(ShootingEvents::START_SPAWNING);
    KDR_General_GUI_Manager::GameStarted() = true;
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) gui->StartCounter();
    ScreenManager::HideScreen("GamePlay", "MissionPannel");
    ScreenManager::ShowScreen("GamePlay", "HeadsUp");
    // Undoes the hiding done by StartRoutine. As a direct call it shows the touch controls without
    // telling the other listeners of the resume event.
    GAME_RESUMED();
    if (TestMode) return;
    loadout_.TakeOutStartWeapon();
}

void KDR_Shooter_GamePlayManager::FixedUpdate() {
    // Full health is the base for the share shown on the health bar, so nothing is drawn while it
    // is zero or less.
    if (!playerController || PlayerActualHealth <= 0) return;
    hud_.ShowHealth(playerController->hitPoints, PlayerActualHealth);
}

// Creates one enemy for each AI_SPAWN. The spawner listens to the same event and does the
// counting, so this method keeps no numbers of its own.
void KDR_Shooter_GamePlayManager::AISpawned() {
    const auto& templates = Settings().NPCSToSpawn;
    if (templates.empty()) {
        Log::Warning("KDR_Shooter_GamePlayManager: the level lists no enemy in NPCSToSpawn");
        return;
    }
    // Each spawn draws afresh, so the same template may come up several times in a row.
    const Ref<GameObject>& chosen =
        templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
    // The spawner refreshes its available points just before it raises AI_SPAWN, so the draw uses
    // a current list. The result is null if the list is empty or the drawn point has been
    // destroyed.
    Transform* at = NPC_Spawning_System_Instance ? NPC_Spawning_System_Instance->GetTRandomSpawnPoint() : nullptr;
    if (!chosen || !at) {
        Log::Warning("KDR_Shooter_GamePlayManager: no enemy template or no available spawn point for AI_SPAWN");
        return;
    }
    // Only the point's position is used; the enemy starts unrotated. A non-null position also
    // proves that the spawner exists, which is why it is used below without another check.
    GameObject* enemy = Instantiate(*chosen, at->position(), Quaternion::identity());
    // The enemy takes its route and settings from what it is handed here, when it starts.
    if (auto* npc = enemy ? enemy->GetComponent<KDR_NPC_AI>() : nullptr)
        npc->Enlist(this, NPC_Spawning_System_Instance->Current_LevelInfo);
}

void KDR_Shooter_GamePlayManager::ALL_AI_KILLED() {
    Log::Info("All Enemies Killled");
    // The result is settled one second after the last kill. If the player dies within that second,
    // the check finds the level ended and gives nothing.
    Invoke(&KDR_Shooter_GamePlayManager::CheckMissionsAtTheEndWhenAllEnemiesDie, 1.0f);
}

void KDR_Shooter_GamePlayManager::GAME_PAUSED() { hud_.ShowTouchControls(false); }

void KDR_Shooter_GamePlayManager::GAME_RESUMED() { hud_.ShowTouchControls(true); }

void KDR_Shooter_GamePlayManager::GameFinished() {
    hud_.ShowTouchControls(false);
    loadout_.PutAway();
    if (playerController) {
        // Disabling stops new input and zeroing clears the axes, so no earlier movement value
        // stays in force after the end.
        if (PlayerInput* in = playerController->input()) {
            in->set_enabled(false);
            in->ZeroAxes();
        }
    }
}

void KDR_Shooter_GamePlayManager::LevelFail() {
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get()) gui->LevelFailed();
}

// Builds each group by drawing from a fresh copy of the available points without putting them
// back, so a group never repeats a point while different groups may share some. With 5 points and
// 3 per group, each group gets 3 of the 5. With 2 points and 3 per group, the first group ends
// with 2 and generation stops there. Calling it again adds groups to those already listed.
void KDR_Shooter_GamePlayManager::GenerateWaypointsForAI() {
    if (NumberOfWaypointGroups <= 0 || !NPC_Spawning_System_Instance) return;
    World& world = this->world();
    for (int g = 0; g < NumberOfWaypointGroups; ++g) {
        std::vector<Transform*> copy;
        for (const auto& sp : NPC_Spawning_System_Instance->AvailableSpawnPoints)
            if (sp) copy.push_back(&sp->transform());

        GameObject* groupObject = world.CreateObject(std::to_string(g));
        auto* group = groupObject->AddComponent<WaypointGroup>();
        // Listed before it has any points, so a group cut short is kept too; with no available
        // point at all, one empty group remains.
        RandomWaypoints.push_back(groupObject);
        for (int p = 0; p < NumberOfPathPointInAOneGroup; ++p) {
            // Out of spawn points: this group keeps what it has and no further group is made.
            if (copy.empty()) return;
            const size_t drawn = static_cast<size_t>(Random::Range(0, static_cast<int>(copy.size())));
            GameObject* point = world.CreateObject(std::to_string(p), &groupObject->transform());
            point->transform().set_position(copy[drawn]->position());
            // Listed explicitly: the group read its (then empty) children when it was created.
            group->waypoints.push_back(&point->transform());
            // Taking the drawn point out of the copy is what keeps it from being drawn twice for
            // this group.
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(drawn));
        }
    }
}

// Gives nullptr before the delayed generation has run and when the drawn group object is gone, so
// callers must check. A returned group may hold fewer points than configured.
WaypointGroup* KDR_Shooter_GamePlayManager::GiveRandomWaypoinGrop() {
    if (RandomWaypoints.empty()) return nullptr;
    const Ref<GameObject>& go =
        RandomWaypoints[static_cast<size_t>(Random::Range(0, static_cast<int>(RandomWaypoints.size())))];
    return go ? go->GetComponent<WaypointGroup>() : nullptr;
}

void KDR_Shooter_GamePlayManager::ChangeAutoShootUIAtStart() { hud_.LoadAutoShoot(); }

void KDR_Shooter_GamePlayManager::AutoShootValueChange(bool value) { hud_.SetAutoShoot(value); }

// Without a level the total is 0, which also keeps the whole-wave head-shot counter from moving
// on.
int KDR_Shooter_GamePlayManager::WaveTotal() const {
    return KDR_LevelInfo ? KDR_LevelInfo->SigleWaveSettings.TotalNumberOfEnemiesToSpawn : 0;
}

// Every head shot is counted, but the display stops at its target: with 5 required, the sixth
// leaves the counter at 5. The position passed in is not used.
void KDR_Shooter_GamePlayManager::AncounteredHeadShot(Vector3) {
    Haptics::Haptic(HapticTypes::HeavyImpact);
    const int c = missions_.CountHeadShot();
    const auto& s = Settings();
    // With both missions the whole wave's counter is the one shown.
    if (c <= s.HeadShortsRequired && s.MissionHeadShot) hud_.ShowHeadShotCounter(s.HeadShortsRequired, c);
    const int total = WaveTotal();
    if (c <= total && s.MissionKillAllWithHeadShot) hud_.ShowHeadShotCounter(total, c);
}

// The form offered to bindings, which pass an object. A null part still counts as a head shot,
// since the position is not used further on.
void KDR_Shooter_GamePlayManager::AncounteredHeadShot(GameObject* hitPart) {
    AncounteredHeadShot(hitPart ? hitPart->transform().position() : Vector3{});
}

void KDR_Shooter_GamePlayManager::PlayerGotDamage() { missions_.PlayerDamaged(); }

// Reported to the missions separately from PlayerGotDamage: the playerDamaged hook calls that one,
// while this one is offered to bindings.
void KDR_Shooter_GamePlayManager::PlayerTakeDamage() { missions_.PlayerTookDamage(); }

void KDR_Shooter_GamePlayManager::TimeUp() { missions_.TimeUp(); }

void KDR_Shooter_GamePlayManager::EnemyDamagedByPlayer(bool melee) { missions_.EnemyDamaged(melee); }

void KDR_Shooter_GamePlayManager::Secured3rdStar() {
    KDR_DataContainerFromMenu* container = KDR_DataContainerFromMenu::instance().get();
    // Asking for the status first keeps a third star that is already held from being secured
    // again; without the menu's container there is nowhere to record it.
    if (container && !container->ReturnStar3Status()) container->Star3Secured();
}

// Reached through the delayed call from ALL_AI_KILLED, and also offered as an operation. The ended
// check has to come first, because everything after it saves stars or passes the level.
void KDR_Shooter_GamePlayManager::CheckMissionsAtTheEndWhenAllEnemiesDie() {
    KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance().get();
    // A level already failed (the player died while the last kill was being counted) earns
    // nothing: no star, and no pass over the failed screen.
    if (gui && gui->LevelEnded()) return;
    // The stars earned, each at most once, saved with the pass they belong to.
    const std::vector<StoreEntry> stars = missions_.StarsEarned();
    if (missions_.finishInTime() && gui) gui->StopCounter();
    // Without a GUI there is no outcome to attach the stars to, so they go straight to the store
    // in a single save.
    if (!gui) {
        world().store().SaveTogether(stars);
        return;
    }
    // Every star is handed over before LevelPassed is called, so that they are part of the outcome
    // it saves.
    for (const StoreEntry& e : stars) gui->SaveWithOutcome(e);
    gui->LevelPassed();
}

void KDR_Shooter_GamePlayManager::Describe(TypeBuilder<KDR_Shooter_GamePlayManager>& t) {
    t.About("Runs a shooting level: places the player, builds patrol routes, hands out weapons, creates enemies.");
    using M = KDR_Shooter_GamePlayManager;
    // The quoted names are what authored content and bindings refer to, so changing one cuts off
    // the content that uses it. Of the two AncounteredHeadShot overloads only the one taking an
    // object is registered, chosen by the cast.
    t.Field("ShooterPlayer", &M::ShooterPlayer)
        .Doc("The player object; moved to the start point.")
        .Field("RandomWaypoints", &M::RandomWaypoints)
        .Doc("The generated waypoint groups.")
        .Field("HeadShortCount", &M::HeadShortCount)
        .Doc("Head-shot counter of the HUD.")
        .Field("PlayerHealth", &M::PlayerHealth)
        .Doc("Health text of the HUD.")
        .Field("HeadShortCountParent", &M::HeadShortCountParent)
        .Doc("Holder of the head-shot counter; shown only in levels with a head-shot mission.")
        .Field("NumberOfWaypointGroups", &M::NumberOfWaypointGroups)
        .Doc("Waypoint groups to generate.")
        .Range(0, 100, "each group is an object made when the level starts")
        .Field("NumberOfPathPointInAOneGroup", &M::NumberOfPathPointInAOneGroup)
        .Doc("Points per waypoint group.")
        .Range(0, 100, "each way point is an object made when the level starts")
        .Field("SkipNumberOfDemoWeapons", &M::SkipNumberOfDemoWeapons)
        .Doc("Weapons in the weapon list between the first entry and the first catalogue weapon.")
        .Field("AutoShootToggle", &M::AutoShootToggle)
        .Doc("The auto-shoot switch of the HUD.")
        .Field("AutoShootPanelOn", &M::AutoShootPanelOn)
        .Doc("Shown while auto-shoot is on, when the separate panels are used.")
        .Field("AutoshootPanelOff", &M::AutoshootPanelOff)
        .Doc("Shown while auto-shoot is off, when the separate panels are used.")
        .Field("AutoShootUIOn", &M::AutoShootUIOn)
        .Doc("Shown while auto-shoot is on, when the separate panels are used.")
        .Field("AutoshootUIOff", &M::AutoshootUIOff)
        .Doc("Shown while auto-shoot is off, when the separate panels are used.")
        .Field("CheckForAutoShootSeparatePannels", &M::CheckForAutoShootSeparatePannels)
        .Doc("Drives the four auto-shoot panels.")
        .Field("GiveAllUnlockedWeapons", &M::GiveAllUnlockedWeapons)
        .Doc("Also hands out every owned catalogue weapon at the start.")
        .Field("TestMode", &M::TestMode)
        .Doc("Skips all weapon handling.")
        .Field("TouchControlsCanvas", &M::TouchControlsCanvas)
        .Doc("The on-screen touch controls.")
        .Field("HeadShotImage", &M::HeadShotImage)
        .Doc("Kept for content; the game does not read it.")
        .Field("HeathFillImage", &M::HeathFillImage)
        .Doc("Health bar; its fill amount shows the share of health left.")
        .Field("ShowHealthInPersentage", &M::ShowHealthInPersentage)
        .Doc("Health text as a percentage instead of current/full.")
        .Op("StartGameButtonpressed", &M::StartGameButtonpressed)
        .Op("AISpawned", &M::AISpawned)
        .Op("ALL_AI_KILLED", &M::ALL_AI_KILLED)
        .Op("TimeUp", &M::TimeUp)
        .Op("GAME_PAUSED", &M::GAME_PAUSED)
        .Op("GAME_RESUMED", &M::GAME_RESUMED)
        .Op("GameFinished", &M::GameFinished)
        .Op("LevelFail", &M::LevelFail)
        .Op("GenerateWaypointsForAI", &M::GenerateWaypointsForAI)
        .Op("AutoShootValueChange", &M::AutoShootValueChange)
        .Op("ChangeAutoShootUIAtStart", &M::ChangeAutoShootUIAtStart)
        .Op("RevivePannelshowUp", &M::RevivePannelshowUp)
        .Op("EnemyUnderRangeAndView", &M::EnemyUnderRangeAndView)
        .Op("EnemyIsNotUnderRandOrView", &M::EnemyIsNotUnderRandOrView)
        .Op("NPCDie", &M::NPCDie)
        .Op("AncounteredHeadShot", static_cast<void (M::*)(GameObject*)>(&M::AncounteredHeadShot))
        .Op("PlayerGotDamage", &M::PlayerGotDamage)
        .Op("PlayerTakeDamage", &M::PlayerTakeDamage)
        .Op("CheckMissionsAtTheEndWhenAllEnemiesDie", &M::CheckMissionsAtTheEndWhenAllEnemiesDie)
        .Op("Secured3rdStar", &M::Secured3rdStar);
}

}  // namespace sk
