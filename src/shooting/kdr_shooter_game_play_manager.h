#pragma once
// Runs one shooting level around the shooter kit's player: the start sequence and start point,
// patrol routes, the wave's enemies (each handed this manager and the level when it is made), the
// level's end; its weapons, HUD and missions are the parts it owns (shooter_loadout.h,
// shooter_hud.h, shooter_mission_book.h).
#include <memory>
#include <vector>

#include "core/level_info.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "level_flow/level_reporter.h"
#include "shooting/shooter_hud.h"
#include "shooting/shooter_loadout.h"
#include "shooting/shooter_mission_book.h"

namespace sk {

class GameObject;
class Text;
class Image;
class Toggle;
class PlayerController;
class WaypointGroup;
class KDR_NPC_Spawning_System;
template <class T>
class TypeBuilder;

class KDR_Shooter_GamePlayManager : public Behaviour, public LevelReporter {
public:
    // Read by the shooter kit's weapon (through its autoShoot hook) every frame.
    static bool& EnableAutoShoot();                       // the current world's (ShootingRunState)
    static Ref<KDR_Shooter_GamePlayManager>& Instance();  // the current world's (ShootingRunState)

    Ref<GameObject> ShooterPlayer;
    std::vector<Ref<GameObject>> RandomWaypoints;
    Ref<Text> HeadShortCount;
    Ref<Text> PlayerHealth;
    Ref<GameObject> HeadShortCountParent;
    int NumberOfWaypointGroups = 10;
    int NumberOfPathPointInAOneGroup = 5;
    static constexpr int kDefaultSkipNumberOfDemoWeapons = 14;
    int SkipNumberOfDemoWeapons = kDefaultSkipNumberOfDemoWeapons;
    Ref<Toggle> AutoShootToggle;
    Ref<GameObject> AutoShootPanelOn;
    Ref<GameObject> AutoshootPanelOff;
    Ref<GameObject> AutoShootUIOn;
    Ref<GameObject> AutoshootUIOff;
    bool CheckForAutoShootSeparatePannels = false;
    bool GiveAllUnlockedWeapons = false;
    bool TestMode = false;
    Ref<GameObject> TouchControlsCanvas;
    Ref<Image> HeadShotImage;
    Ref<Image> HeathFillImage;
    bool ShowHealthInPersentage = false;
    // The last free weapon taken up, counted like a catalogue index; kept for the next level.
    static int& FreeWeaponIndex();  // the current world's (ShootingRunState)

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartGameButtonpressed();
    void AISpawned();
    void ALL_AI_KILLED();
    void TimeUp();
    void GAME_PAUSED();
    void GAME_RESUMED();
    void GameFinished();
    void LevelFail();
    void GenerateWaypointsForAI();
    // A random generated patrol route; nullptr before the routes exist.
    WaypointGroup* GiveRandomWaypoinGrop();
    void AutoShootValueChange(bool value);
    void ChangeAutoShootUIAtStart();

    // Called by their callers but deliberately empty.
    void RevivePannelshowUp() {}
    void EnemyUnderRangeAndView() {}
    void EnemyIsNotUnderRandOrView() {}
    void NPCDie() {}
    void SpawnPickAbleGun(Vector3 position) { (void)position; }

    // Missions.
    void AncounteredHeadShot(Vector3 position);
    // The same, for bindings that pass the hit part's object.
    void AncounteredHeadShot(GameObject* hitPart);
    void PlayerGotDamage();
    void PlayerTakeDamage();
    // The shooter kit's report of a player's hit on a living enemy: a hit with a weapon that is
    // not melee loses the melee-only mission.
    void EnemyDamagedByPlayer(bool melee);
    void CheckMissionsAtTheEndWhenAllEnemiesDie();
    void Secured3rdStar();

    // Read-only views of the level state, for the parts and tests.
    int HeadShotsSoFar() const { return missions_.headShots(); }
    float PlayerFullHealth() const { return PlayerActualHealth; }
    bool HeadShotMissionDone() const { return missions_.headShotDone(); }
    bool AllHeadShotMissionDone() const { return missions_.allHeadShotDone(); }
    bool FinishInTimeStillPossible() const { return missions_.finishInTime(); }
    bool NoDamageSoFar() const { return missions_.noDamage(); }
    bool MeleeOnlyMissionDone() const { return missions_.meleeOnly(); }
    // The level's shooting settings: defaults until the start sequence takes the spawner's level.
    const sk::LevelInfoForShootingGames& Settings() const { return LevelInfoForShootingGames; }
    // The wave's number of enemies; 0 without a level.
    int WaveTotal() const;

    static void Describe(TypeBuilder<KDR_Shooter_GamePlayManager>& t);

private:
    // The level record's shooting figures, asked by the level outcome at the end.
    void FillLevelReport(observed::LevelReport& report) const override;
    Sequence StartRoutine();
    void InstallHooks();
    void RemoveHooks();

    std::shared_ptr<sk::KDR_LevelInfo> KDR_LevelInfo;
    sk::LevelInfoForShootingGames LevelInfoForShootingGames;
    Ref<KDR_NPC_Spawning_System> NPC_Spawning_System_Instance;
    Ref<PlayerController> playerController;
    float PlayerActualHealth = 0;

    ShooterLoadout loadout_{*this};
    ShooterHud hud_{*this};
    ShooterMissionBook missions_{*this};

    bool levelStarted_ = false;
    bool prepared_ = false;        // the start sequence has handed out the weapons
    bool startRequested_ = false;  // a start came before that and waits for it
};

}  // namespace sk
