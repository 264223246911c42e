#include "shooting/kdr_shooter_game_play_manager.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "core/progress_keys.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/camera_control.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/shooter_hooks.h"
#include "platform/kits/shooter/waypoint_group.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shooting/kdr_npc_spawning_system.h"
#include "shooting/kdr_sensore.h"
#include "shooting/shooting_events.h"
#include "shooting/kdr_spawnpoint.h"
#include "shooting/kdr_weapon_behavior.h"
#include "level_flow/level_flow_events.h"

namespace sk {

namespace {

CameraControl* MainCameraControl() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject().GetComponent<CameraControl>() : nullptr;
}

WeaponList* PlayerWeapons() {
    CameraControl* cc = MainCameraControl();
    return cc ? cc->weaponList() : nullptr;
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void KDR_Shooter_GamePlayManager::Awake() { Instance = this; }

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
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance.get()) gui->LevelDetails = nullptr;
}

void KDR_Shooter_GamePlayManager::AddLevelDetails(TraceFields& line) const {
    const int spawned = NPC_Spawning_System_Instance ? NPC_Spawning_System_Instance->totalAISpawned() : 0;
    const int active = NPC_Spawning_System_Instance ? NPC_Spawning_System_Instance->activeAI() : 0;
    const float health = playerController ? playerController->hitPoints : PlayerActualHealth;
    line["kills"] = spawned - active;
    line["headShots"] = headShortCount;
    line["damageTaken"] = std::max(0.0f, PlayerActualHealth - health);
    const auto& s = Settings();
    const bool passed = line["outcome"] == "passed";
    TraceFields missions = TraceFields::array();
    missions.push_back({{"mission", "clear the wave"}, {"done", passed}});
    missions.push_back({{"mission", "finish in " + std::to_string(s.MissionCompletionTimeInMinutes) + " min"},
                        {"done", passed && MissionFinshInTimeStatus}});
    if (s.MissionHeadShot)
        missions.push_back({{"mission", std::to_string(s.HeadShortsRequired) +
                                            (s.HeadShortsRequired == 1 ? " head shot" : " head shots")},
                            {"done", passed && MissionHeadShotStatus}});
    if (s.MissionNoDamageToPlayer)
        missions.push_back({{"mission", "take no damage"}, {"done", passed && MissionNoDamageToPlayerStatus}});
    if (s.MissionUseOnlyMelleWeapon)
        missions.push_back({{"mission", "melee weapons only"}, {"done", passed && MissionUseOnlyMelleWeaponStatus}});
    if (s.MissionKillAllWithHeadShot)
        missions.push_back({{"mission", "every kill a head shot"}, {"done", passed && MissionAllHeadShotStatus}});
    line["missions"] = std::move(missions);
}

void KDR_Shooter_GamePlayManager::OnDestroy() {
    if (Instance == this) Instance.reset();
}

void KDR_Shooter_GamePlayManager::InstallHooks() {
    ShooterHooks& hooks = ShooterHooks::Current();
    hooks.playerDamaged = [this] { PlayerGotDamage(); };
    hooks.playerDied = [this] { LevelFail(); };
    hooks.playerLowHealth = [this] { RevivePannelshowUp(); };
    hooks.headShot = [this](Vector3 p) { AncounteredHeadShot(p); };
    hooks.autoShoot = [] { return EnableAutoShoot; };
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

Sequence KDR_Shooter_GamePlayManager::StartRoutine() {
    MissionFinshInTimeStatus = true;
    MissionNoDamageToPlayerStatus = true;
    // Holds until the player hurts an enemy with a weapon that is not a melee weapon.
    MissionUseOnlyMelleWeaponStatus = true;
    ChangeAutoShootUIAtStart();
    NPC_Spawning_System_Instance = KDR_NPC_Spawning_System::Instance;
    GAME_PAUSED();
    if (CameraControl* cc = MainCameraControl()) playerController = cc->player();
    if (playerController) PlayerActualHealth = playerController->hitPoints;
    co_await WaitSeconds(0.2f);

    if (KDR_NPC_Spawning_System* spawner = NPC_Spawning_System_Instance.get()) {
        const auto& points = spawner->AllSpawnPoints;
        if (!points.empty() && ShooterPlayer) {
            const Ref<KDR_Spawnpoint>& start =
                points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))];
            if (start) {
                ShooterPlayer->transform().set_position(start->transform().position());
                ShooterPlayer->transform().set_rotation(start->transform().rotation());
            }
        }
    }
    co_await WaitSeconds(0.2f);

    if (KDR_Sensore::Instance) KDR_Sensore::Instance->Puls();
    co_await WaitSeconds(0.2f);

    if (NPC_Spawning_System_Instance) NPC_Spawning_System_Instance->UpdateTheListOfvailableSpawnPoints();
    Invoke(&KDR_Shooter_GamePlayManager::GenerateWaypointsForAI, 0.5f);
    // The flag keeps the stored setting loaded in the first step: a player who switched
    // auto-shoot off finds it off in every later level, as the switch shows.
    if (NPC_Spawning_System_Instance) KDR_LevelInfo = NPC_Spawning_System_Instance->Current_LevelInfo;
    if (KDR_LevelInfo) LevelInfoForShootingGames = KDR_LevelInfo->levelInfoForShootingGames;
    else Log::Warning("KDR_Shooter_GamePlayManager: the spawner has no level; playing with default settings");

    const auto& s = Settings();
    if (s.MissionHeadShot) ShowHeadShotCounter(s.HeadShortsRequired);
    else if (s.MissionKillAllWithHeadShot) ShowHeadShotCounter(WaveTotal());
    SetShown(HeadShortCountParent, s.MissionHeadShot || s.MissionKillAllWithHeadShot);

    KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance.get();
    if (gui) gui->SetCounterTime(s.MissionCompletionTimeInMinutes * 60);
    // A start asked for during the sequence (the Y key) runs now, in place of the start screen.
    if (gui && !startRequested_) gui->ShowStartScreen();

    if (!TestMode) {
        if (WeaponList* list = PlayerWeapons()) {
            for (int i = 0; i < list->Count(); ++i) {
                Weapon* w = list->WeaponAt(i);
                if (!w) continue;
                auto* kind = w->gameObject().GetComponent<KDR_WeaponBehavior>();
                w->haveWeapon = kind && kind->IsWeaponAvailableforFree;
            }
        }
        SetHasWeapon(0, true);
        SelectWeapon(0);
    }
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
        startRequested_ = true;
        return;
    }
    levelStarted_ = true;

    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance.get()) {
        gui->LevelDetails = [this](TraceFields& line) { AddLevelDetails(line); };
        gui->TraceLevelStart();
    }
    KDR_EventManager::TriggerEvent(ShootingEvents::START_SPAWNING);
    KDR_General_GUI_Manager::GameStarted = true;
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance.get()) gui->StartCounter();
    ScreenManager::HideScreen("GamePlay", "MissionPannel");
    ScreenManager::ShowScreen("GamePlay", "HeadsUp");
    GAME_RESUMED();
    if (TestMode) return;

    const int s = SkipNumberOfDemoWeapons;
    const int c = KDR_Constants::CurrenlySelectedObject;
    SaveStore& store = World::Current().store();
    SetHasWeapon(s + c + 1, true);
    const bool fromMenu =
        store.LoadBool(ProgressKeys::USING_OBJECT_FROM_MENU, ProgressKeys::kUsingObjectFromMenuDefault);
    const int w = fromMenu ? c : StoredFreeWeapon(c);
    SelectWeapon(w + s + 1);
    Log::Info("__Current Weaopn in Start fuction is  " + std::to_string(s + c + 1));

    KDR_DataContainerFromMenu* container = KDR_DataContainerFromMenu::instance.get();
    if (!GiveAllUnlockedWeapons || !container) return;
    const int count = static_cast<int>(container->PlayerSelectables.size());
    for (int i = 0; i < count; ++i) {
        const bool locked = store.LoadBool(ProgressKeys::ObjectLockKey(i), ProgressKeys::kObjectLockDefaultInLevel);
        Log::Info("__weaon number " + std::to_string(i) + "   " + (locked ? "True" : "False"));
        if (!locked) {
            Log::Info("__" + std::to_string(i + s + 1) + " Have Wapon == true");
            SetHasWeapon(s + i + 1, true);
        }
    }
}

int KDR_Shooter_GamePlayManager::StoredFreeWeapon(int menuObject) {
    // The stored offset, not only this run's: a new run on the same save must take out the
    // free weapon the stored flag speaks of.
    SaveStore& store = World::Current().store();
    const int s = SkipNumberOfDemoWeapons;
    if (store.HasKey(ProgressKeys::FREE_WEAPON_INDEX)) {
        const int offset = store.LoadInt(ProgressKeys::FREE_WEAPON_INDEX);
        WeaponList* list = PlayerWeapons();
        Weapon* weapon = list ? list->WeaponAt(offset + s + 1) : nullptr;
        auto* kind = weapon ? weapon->gameObject().GetComponent<KDR_WeaponBehavior>() : nullptr;
        if (kind && kind->IsWeaponAvailableforFree) {
            FreeWeaponIndex = offset;
            return offset;
        }
        Log::Warning("KDR_Shooter_GamePlayManager: the stored free weapon " + std::to_string(offset) +
                     " is no free weapon of this level; taking out the menu's object");
    } else {
        // A save from before the offset was stored: the flag names no weapon.
        Log::Warning(
            "KDR_Shooter_GamePlayManager: no free weapon stored with USING_OBJECT_FROM_MENU false; "
            "taking out the menu's object");
    }
    return menuObject;
}

void KDR_Shooter_GamePlayManager::FixedUpdate() {
    if (!playerController || PlayerActualHealth <= 0) return;
    const float current = playerController->hitPoints;
    if (HeathFillImage) HeathFillImage->set_fillAmount(current / PlayerActualHealth);
    if (!PlayerHealth) return;
    // Every fixed step, though the health seldom changes: the label is put together in place and
    // written only when it reads otherwise.
    char label[32];
    char* end;
    if (ShowHealthInPersentage) {
        end = std::to_chars(label, label + 12, static_cast<int>(current / PlayerActualHealth * 100)).ptr;
        *end++ = ' ';
        *end++ = '%';
    } else {
        end = std::to_chars(label, label + 12, static_cast<int>(current)).ptr;
        *end++ = '/';
        end = std::to_chars(end, end + 12, static_cast<int>(PlayerActualHealth)).ptr;
    }
    const std::string_view text(label, static_cast<size_t>(end - label));
    if (PlayerHealth->text != text) PlayerHealth->text.assign(text);
}

void KDR_Shooter_GamePlayManager::AISpawned() {
    const auto& templates = Settings().NPCSToSpawn;
    if (templates.empty()) {
        Log::Warning("KDR_Shooter_GamePlayManager: the level lists no enemy in NPCSToSpawn");
        return;
    }
    const Ref<GameObject>& chosen =
        templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
    Transform* at = NPC_Spawning_System_Instance ? NPC_Spawning_System_Instance->GetTRandomSpawnPoint() : nullptr;
    if (!chosen || !at) {
        Log::Warning("KDR_Shooter_GamePlayManager: no enemy template or no available spawn point for AI_SPAWN");
        return;
    }
    Instantiate(*chosen, at->position(), Quaternion::identity());
}

void KDR_Shooter_GamePlayManager::ALL_AI_KILLED() {
    Log::Info("All Enemies Killled");
    Invoke(&KDR_Shooter_GamePlayManager::CheckMissionsAtTheEndWhenAllEnemiesDie, 1.0f);
}

void KDR_Shooter_GamePlayManager::GAME_PAUSED() { SetShown(TouchControlsCanvas, false); }

void KDR_Shooter_GamePlayManager::GAME_RESUMED() { SetShown(TouchControlsCanvas, true); }

void KDR_Shooter_GamePlayManager::GameFinished() {
    SetShown(TouchControlsCanvas, false);
    if (WeaponList* list = PlayerWeapons()) {
        for (int i = 0; i < list->Count(); ++i)
            if (Weapon* w = list->WeaponAt(i)) w->haveWeapon = false;
    }
    SetHasWeapon(0, true);
    SelectWeapon(0);
    if (playerController) {
        if (PlayerInput* in = playerController->input()) {
            in->set_enabled(false);
            in->ZeroAxes();
        }
    }
}

void KDR_Shooter_GamePlayManager::LevelFail() {
    if (KDR_General_GUI_Manager* gui = KDR_General_GUI_Manager::instance.get()) gui->LevelFailed();
}

void KDR_Shooter_GamePlayManager::GenerateWaypointsForAI() {
    if (NumberOfWaypointGroups <= 0 || !NPC_Spawning_System_Instance) return;
    World& world = World::Current();
    for (int g = 0; g < NumberOfWaypointGroups; ++g) {
        std::vector<Transform*> copy;
        for (const auto& sp : NPC_Spawning_System_Instance->AvailableSpawnPoints)
            if (sp) copy.push_back(&sp->transform());

        GameObject* groupObject = world.CreateObject(std::to_string(g));
        auto* group = groupObject->AddComponent<WaypointGroup>();
        RandomWaypoints.push_back(groupObject);
        for (int p = 0; p < NumberOfPathPointInAOneGroup; ++p) {
            // Out of spawn points: this group keeps what it has and no further group is made.
            if (copy.empty()) return;
            const size_t drawn = static_cast<size_t>(Random::Range(0, static_cast<int>(copy.size())));
            GameObject* point = world.CreateObject(std::to_string(p), &groupObject->transform());
            point->transform().set_position(copy[drawn]->position());
            // Listed explicitly: the group read its (then empty) children when it was created.
            group->waypoints.push_back(&point->transform());
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(drawn));
        }
    }
}

WaypointGroup* KDR_Shooter_GamePlayManager::GiveRandomWaypoinGrop() {
    if (RandomWaypoints.empty()) return nullptr;
    const Ref<GameObject>& go =
        RandomWaypoints[static_cast<size_t>(Random::Range(0, static_cast<int>(RandomWaypoints.size())))];
    return go ? go->GetComponent<WaypointGroup>() : nullptr;
}

void KDR_Shooter_GamePlayManager::ChangeAutoShootUIAtStart() {
    SaveStore& store = World::Current().store();
    EnableAutoShoot = store.LoadBool(ProgressKeys::AUTOSHOOT, ProgressKeys::kAutoShootDefault);
    store.SaveBool(ProgressKeys::AUTOSHOOT, EnableAutoShoot);
    // The switch shows the setting too; set quietly, since the setting did not change.
    if (AutoShootToggle) AutoShootToggle->SetIsOnWithoutNotify(EnableAutoShoot);
    if (CheckForAutoShootSeparatePannels) ShowAutoShootObjects(EnableAutoShoot);
}

void KDR_Shooter_GamePlayManager::AutoShootValueChange(bool value) {
    EnableAutoShoot = value;
    World::Current().store().SaveBool(ProgressKeys::AUTOSHOOT, value);
    // The objects show the flag, which the switch has just set.
    if (CheckForAutoShootSeparatePannels) ShowAutoShootObjects(EnableAutoShoot);
}

void KDR_Shooter_GamePlayManager::ShowAutoShootObjects(bool on) {
    SetShown(AutoShootPanelOn, on);
    SetShown(AutoShootUIOn, on);
    SetShown(AutoshootPanelOff, !on);
    SetShown(AutoshootUIOff, !on);
}

void KDR_Shooter_GamePlayManager::SetHasWeapon(int index, bool has) {
    WeaponList* list = PlayerWeapons();
    Weapon* w = list ? list->WeaponAt(index) : nullptr;
    if (!w) {
        Log::Warning("KDR_Shooter_GamePlayManager: no weapon at list entry " + std::to_string(index));
        return;
    }
    w->haveWeapon = has;
}

void KDR_Shooter_GamePlayManager::SelectWeapon(int index) {
    if (WeaponList* list = PlayerWeapons()) list->StartSelectWeapon(index);
}

void KDR_Shooter_GamePlayManager::Describe(TypeBuilder<KDR_Shooter_GamePlayManager>& t) {
    using M = KDR_Shooter_GamePlayManager;
    t.Field("ShooterPlayer", &M::ShooterPlayer)
        .Field("RandomWaypoints", &M::RandomWaypoints)
        .Field("HeadShortCount", &M::HeadShortCount)
        .Field("PlayerHealth", &M::PlayerHealth)
        .Field("HeadShortCountParent", &M::HeadShortCountParent)
        .Field("NumberOfWaypointGroups", &M::NumberOfWaypointGroups)
        .Range(0, 100, "each group is an object made when the level starts")
        .Field("NumberOfPathPointInAOneGroup", &M::NumberOfPathPointInAOneGroup)
        .Range(0, 100, "each way point is an object made when the level starts")
        .Field("SkipNumberOfDemoWeapons", &M::SkipNumberOfDemoWeapons)
        .Field("AutoShootToggle", &M::AutoShootToggle)
        .Field("AutoShootPanelOn", &M::AutoShootPanelOn)
        .Field("AutoshootPanelOff", &M::AutoshootPanelOff)
        .Field("AutoShootUIOn", &M::AutoShootUIOn)
        .Field("AutoshootUIOff", &M::AutoshootUIOff)
        .Field("CheckForAutoShootSeparatePannels", &M::CheckForAutoShootSeparatePannels)
        .Field("GiveAllUnlockedWeapons", &M::GiveAllUnlockedWeapons)
        .Field("TestMode", &M::TestMode)
        .Field("TouchControlsCanvas", &M::TouchControlsCanvas)
        .Field("HeadShotImage", &M::HeadShotImage)
        .Field("HeathFillImage", &M::HeathFillImage)
        .Field("ShowHealthInPersentage", &M::ShowHealthInPersentage)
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
