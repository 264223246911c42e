#pragma once
// The state one scene hands to the next: the player's choices and the scene to load next, and a
// few starting values. Lives for the whole run; scene loads never touch it; nothing is stored.

namespace sk {

// Every default, written once; the public names below alias these values so that a new run
// (World::BeginRun, which core declares them to) restores all of them at once.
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
    static inline Values values{};

    static inline int& CurrentlySelectedLevel = values.CurrentlySelectedLevel;
    static inline int& CurrenlySelectedObject = values.CurrenlySelectedObject;
    static inline int& InitialCoins = values.InitialCoins;
    static inline int& InitiallyUnlockedLevel = values.InitiallyUnlockedLevel;
    static inline int& _CurrentLives = values._CurrentLives;
    static inline int& CurrentNumberOfBullets = values.CurrentNumberOfBullets;
    static inline bool& testMode = values.testMode;
    static inline bool& AppOpened = values.AppOpened;
    static inline bool& ShowFakeLoading = values.ShowFakeLoading;
    static inline bool& EnoughCoinToBuy = values.EnoughCoinToBuy;
    static inline bool& OpenLevelsmenu = values.OpenLevelsmenu;
    static inline int& enveromentIndex = values.enveromentIndex;
    static inline int& InterstialAdsCounter = values.InterstialAdsCounter;
    static inline int& ModesNumber = values.ModesNumber;
    static inline int& ModesSceneNumber = values.ModesSceneNumber;
    static inline int& ModeSceneIndex = values.ModeSceneIndex;
    static inline int& TotalLevelsInMode = values.TotalLevelsInMode;
    static inline bool& Viberation = values.Viberation;
    static inline bool& UsingTemporayVehical = values.UsingTemporayVehical;
    static inline int& CrossPromoIndex = values.CrossPromoIndex;
    static inline int& SupperOfferIndex = values.SupperOfferIndex;
    static inline bool& DetectedByExternalRingSensor = values.DetectedByExternalRingSensor;
};

}  // namespace sk
