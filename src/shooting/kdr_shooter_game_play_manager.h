#pragma once
// Runs one shooting level around the shooter kit's player: start point, patrol routes, HUD,
// weapons, the wave's enemies, auto-shoot, touch controls, and the missions that earn stars.
#include <memory>
#include <vector>

#include "core/level_info.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/trace/trace.h"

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

class KDR_Shooter_GamePlayManager : public Behaviour {
public:
    // Read by the shooter kit's weapon (through its autoShoot hook) every frame.
    static inline bool EnableAutoShoot = false;
    static inline Ref<KDR_Shooter_GamePlayManager> Instance;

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
    static inline int FreeWeaponIndex = 0;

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

    // Read-only views of the level state, for the HUD and tests.
    int HeadShotsSoFar() const { return headShortCount; }
    float PlayerFullHealth() const { return PlayerActualHealth; }
    bool HeadShotMissionDone() const { return MissionHeadShotStatus; }
    bool AllHeadShotMissionDone() const { return MissionAllHeadShotStatus; }
    bool FinishInTimeStillPossible() const { return MissionFinshInTimeStatus; }
    bool NoDamageSoFar() const { return MissionNoDamageToPlayerStatus; }
    bool MeleeOnlyMissionDone() const { return MissionUseOnlyMelleWeaponStatus; }

    static void Describe(TypeBuilder<KDR_Shooter_GamePlayManager>& t);

private:
    // The level record's shooting figures: kills, head shots, health lost, each mission.
    void AddLevelDetails(TraceFields& line) const;
    Sequence StartRoutine();
    void SetHasWeapon(int index, bool has);
    void SelectWeapon(int index);
    // The free weapon's offset to take out when the stored flag says "free weapon": the stored
    // one when it is a free weapon of this level, else the menu's object.
    int StoredFreeWeapon(int menuObject);
    void ShowHeadShotCounter(int target);
    void ShowAutoShootObjects(bool on);
    void InstallHooks();
    void RemoveHooks();
    const sk::LevelInfoForShootingGames& Settings() const { return LevelInfoForShootingGames; }
    int WaveTotal() const;

    std::shared_ptr<sk::KDR_LevelInfo> KDR_LevelInfo;
    sk::LevelInfoForShootingGames LevelInfoForShootingGames;
    int headShortCount = 0;
    Ref<KDR_NPC_Spawning_System> NPC_Spawning_System_Instance;
    Ref<PlayerController> playerController;
    float PlayerActualHealth = 0;

    bool MissionHeadShotStatus = false;
    bool MissionAllHeadShotStatus = false;
    bool MissionFinshInTimeStatus = false;
    bool MissionNoDamageToPlayerStatus = false;
    bool MissionCollectAllCollectableStatus = false;
    bool MissionUseOnlyMelleWeaponStatus = false;

    bool levelStarted_ = false;
    bool prepared_ = false;        // the start sequence has handed out the weapons
    bool startRequested_ = false;  // a start came before that and waits for it
};

}  // namespace sk
