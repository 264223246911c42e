#pragma once
// The state one scene hands to the next: the player's choices and the scene to load next, and a
// few starting values. Lives for the whole run; scene loads never touch it; nothing is stored.

namespace sk {

// Every default, written once. The world keeps one of these in core's run state, so a new run
// (World::BeginRun) restores all of them at once and two worlds keep their own; the names below
// reach the current world's.
struct KDR_ConstantsValues {
    int CurrentlySelectedLevel = 1;
    int CurrenlySelectedObject = 0;
    int InitialCoins = 1000;
    int InitiallyUnlockedLevel = 1;
    int _CurrentLives = 3;
    int CurrentNumberOfBullets = 15;
    bool testMode = true;
    bool AppOpened = false;
    bool ShowFakeLoading = true;
    bool EnoughCoinToBuy = false;
    bool OpenLevelsmenu = false;
    int enveromentIndex = 0;
    int InterstialAdsCounter = 1;
    int ModesNumber = 0;
    int ModesSceneNumber = 0;
    int ModeSceneIndex = 0;
    int TotalLevelsInMode = 0;
    bool Viberation = true;
    bool UsingTemporayVehical = false;
    int CrossPromoIndex = 0;
    int SupperOfferIndex = 0;
    bool DetectedByExternalRingSensor = true;

    bool operator==(const KDR_ConstantsValues&) const = default;
};

struct KDR_Constants {
    using Values = KDR_ConstantsValues;
    // The current world's values (its core run state).
    static Values& values();

    static int& CurrentlySelectedLevel() { return values().CurrentlySelectedLevel; }
    static int& CurrenlySelectedObject() { return values().CurrenlySelectedObject; }
    static int& InitialCoins() { return values().InitialCoins; }
    static int& InitiallyUnlockedLevel() { return values().InitiallyUnlockedLevel; }
    static int& _CurrentLives() { return values()._CurrentLives; }
    static int& CurrentNumberOfBullets() { return values().CurrentNumberOfBullets; }
    static bool& testMode() { return values().testMode; }
    static bool& AppOpened() { return values().AppOpened; }
    static bool& ShowFakeLoading() { return values().ShowFakeLoading; }
    static bool& EnoughCoinToBuy() { return values().EnoughCoinToBuy; }
    static bool& OpenLevelsmenu() { return values().OpenLevelsmenu; }
    static int& enveromentIndex() { return values().enveromentIndex; }
    static int& InterstialAdsCounter() { return values().InterstialAdsCounter; }
    static int& ModesNumber() { return values().ModesNumber; }
    static int& ModesSceneNumber() { return values().ModesSceneNumber; }
    static int& ModeSceneIndex() { return values().ModeSceneIndex; }
    static int& TotalLevelsInMode() { return values().TotalLevelsInMode; }
    static bool& Viberation() { return values().Viberation; }
    static bool& UsingTemporayVehical() { return values().UsingTemporayVehical; }
    static int& CrossPromoIndex() { return values().CrossPromoIndex; }
    static int& SupperOfferIndex() { return values().SupperOfferIndex; }
    static bool& DetectedByExternalRingSensor() { return values().DetectedByExternalRingSensor; }
};

}  // namespace sk
