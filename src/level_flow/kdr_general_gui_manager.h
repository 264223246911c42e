#pragma once
// The HUD and the end of every gameplay level: level number, touches, coins, countdown, and the
// passed / failed / time-up outcomes with their bonus, unlocking and rate-us pacing.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/save/save_store.h"
#include "level_flow/level_reporter.h"

namespace sk {

class GameObject;
class Text;
class Countdown;
template <class T>
class TypeBuilder;

class KDR_General_GUI_Manager : public Behaviour {
public:
    static Ref<KDR_General_GUI_Manager>& instance();  // the current world's (LevelFlowRunState)
    // True while the player plays a started level; read by the weapon markers.
    static bool& GameStarted();  // the current world's (LevelFlowRunState)

    // Analytics event names: the prefix followed by the mode number.
    static constexpr const char* kLevelStartPrefix = "LVL_START_MOD_";
    static constexpr const char* kLevelPassedPrefix = "LVL_PASS_MOD_";
    static constexpr const char* kLevelFailPrefix = "LVL_FAIL_MOD_";

    int NumberOfAllowedTouches = 3;
    int Bonus = 0;
    int RandomMinimumBonus = 50;
    int RandomMaximumBonus = 150;
    int FixBonus = 100;
    int CheckPratesAferLevels = 3;
    Ref<Text> LevelNumberText;
    Ref<Text> TouchingCountText;
    Ref<Text> CoinCountText;
    Ref<Text> TimesUpText;
    bool GiveRandomBonus = false;
    bool GiveFixBonus = false;
    float DelayBeforeTheCouterStart = 0;
    std::vector<Ref<Text>> BonusTexts;
    Ref<GameObject> LevelClearedButtonGroup;
    Ref<GameObject> BonusMultipleButtonsGroup;
    Ref<GameObject> HudNavigationCanvas;
    Ref<Countdown> CounterTime;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetCounterTime(int time);
    void StartCounter();
    void StopCounter();
    void ShowStartScreen();
    void CoinPickedUpUpdatUi(int Ammount);
    void CarGotTouchWithOpstacle();
    void LevelPassed();
    void LevelFailed();
    void TimesUp();
    void GameFinished();
    void RateUsDone();
    // A save that belongs to the outcome about to be decided (the stars the level earned): a
    // passed level writes it in one change with its bonus and unlock, so a crash keeps all of the
    // level's end or none of it; a level that ends otherwise drops it.
    void SaveWithOutcome(const StoreEntry& entry);

    // Rewarded videos of the outcome screens: triple the bonus, or skip the failed level.
    void TripEarningVideoButtonPressed();
    void SkipLevelVideoButtonPressed();
    void RewardedAdCompletedHandler();
    void RewardedAdSkippedHandler();

    int CoinsThisLevel() const { return CointCount; }
    bool RateUsAnswered() const { return DoneRateUs; }
    bool LevelEnded() const { return _GameFinished; }
    // How many finish-banner turns have come round (the banner swap runs one second after the end).
    int FinishBannerTurns() const { return finishBannerTurns_; }

    // The level's start and end records: the mode's manager adds its own figures (kills,
    // missions...) to the end's report, asked at the end only. Cleared by the reporter when it
    // goes; another's reporter is left alone.
    void SetLevelReporter(const LevelReporter* reporter) { reporter_ = reporter; }
    void ClearLevelReporter(const LevelReporter* reporter) {
        if (reporter_ == reporter) reporter_ = nullptr;
    }
    void TraceLevelStart();

    static void Describe(TypeBuilder<KDR_General_GUI_Manager>& t);

protected:
    int CointCount = 0;
    bool DoneRateUs = false;
    // Set by the first outcome (passed, failed, time up); every later one does nothing.
    bool _GameFinished = false;

private:
    Sequence StartRoutine();
    Sequence ShowBannerAdsOnLevelFinish();
    Sequence ILevelPassed();
    Sequence ILevelFailed();
    void SetBonusTexts(const std::string& text);
    bool RateUsDue(int rateIndex) const;
    // Marks the level ended; false when an earlier outcome already ended it.
    bool DecideOutcome();

    void TraceLevelEnd(observed::LevelOutcome outcome);

    std::vector<StoreEntry> outcomeChange_;
    int finishBannerTurns_ = 0;
    double levelStartedAt_ = 0;
    const LevelReporter* reporter_ = nullptr;
    // Which reward the video now playing was asked for; cleared once paid.
    bool IsWatchingVideoForBonusMultiplayer = false;
    bool IsWatchingVideoForSkipLevel = false;
};

}  // namespace sk
