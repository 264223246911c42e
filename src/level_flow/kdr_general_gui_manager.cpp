/*
 * Runs the HUD of a level and settles how it ends. LevelPassed, LevelFailed and TimesUp compete
 * through DecideOutcome, and the first one in goes on to GameFinished and its own result screen; a
 * pass saves its stars, bonus and unlock before that. The two video buttons set a flag for the
 * reward they want, and the completed-video event later gives the reward whose flag is up. Entries
 * handed to SaveWithOutcome must arrive before LevelPassed. Delays and waits for the player run as
 * sequences, so the calls that start them do not wait for their end.
 */
#include "level_flow/kdr_general_gui_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "core/progress_keys.h"
#include "level_flow/kdr_game_play_common_functions.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/kits/feedback/countdown.h"
#include "platform/kits/feedback/haptics.h"
#include "platform/reflect/type_registry.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/text.h"
#include "services/kdr_advertisement.h"
#include "level_flow/level_flow_events.h"
#include "services/services_events.h"

namespace sk {

namespace {

constexpr const char* kGamePlay = "GamePlay";

// The level's report to the engine's analytics service: prefix + mode, with the level number.
void SendLevelEvent(const char* prefix) {
    KDR_DataContainerFromMenu* container = KDR_DataContainerFromMenu::instance().get();
    if (!container) return;
    // The level travels as a parameter, not in the name: mode 2, level 5 gives the prefix followed
    // by 2, with levelNumber "5".
    container->SendAnalyticEvent(prefix + std::to_string(KDR_Constants::ModesNumber()),
                                 {{"levelNumber", std::to_string(KDR_Constants::CurrentlySelectedLevel())}});
}

// The scene is searched only when no manager is registered yet.
bool EventManagerExists() { return KDR_EventManager::eventManager() || KDR_EventManager::FindInScene(); }

}  // namespace

void KDR_General_GUI_Manager::Awake() {
    // Cleared here, at the level's end and in OnDestroy, so no earlier value of the flag carries
    // over into a level.
    GameStarted() = false;
    instance() = this;
    if (LevelNumberText) LevelNumberText->text = "Level " + std::to_string(KDR_Constants::CurrentlySelectedLevel());
    if (TouchingCountText) TouchingCountText->text = std::to_string(NumberOfAllowedTouches);
}

void KDR_General_GUI_Manager::OnEnable() {
    // Without an event manager the HUD still runs, but the rate-us and video answers do not reach
    // it through events.
    if (!EventManagerExists()) return;
    KDR_EventManager::StartListening(ServicesEvents::RateUsDone, this, &KDR_General_GUI_Manager::RateUsDone);
    KDR_EventManager::StartListening(ServicesEvents::REWARDED_VIDEO_COMPLETED, this,
                                     &KDR_General_GUI_Manager::RewardedAdCompletedHandler);
    KDR_EventManager::StartListening(ServicesEvents::REWARDED_VIDEO_SKIPPED, this,
                                     &KDR_General_GUI_Manager::RewardedAdSkippedHandler);
}

// Each subscription made in OnEnable needs its counterpart here, with the same event and method.
void KDR_General_GUI_Manager::OnDisable() {
    KDR_EventManager::StopListening(ServicesEvents::RateUsDone, this, &KDR_General_GUI_Manager::RateUsDone);
    KDR_EventManager::StopListening(ServicesEvents::REWARDED_VIDEO_COMPLETED, this,
                                    &KDR_General_GUI_Manager::RewardedAdCompletedHandler);
    KDR_EventManager::StopListening(ServicesEvents::REWARDED_VIDEO_SKIPPED, this,
                                    &KDR_General_GUI_Manager::RewardedAdSkippedHandler);
}

void KDR_General_GUI_Manager::OnDestroy() {
    GameStarted() = false;
    // A newer HUD may already have registered itself; its entry must survive this one's end.
    if (instance() == this) instance().reset();
}

void KDR_General_GUI_Manager::Start() { StartSequence("StartRoutine", StartRoutine()); }

// Does not start the countdown: after the authored delay only the start reports go out and the
// gameplay banner takes the place of the loading banner.
Sequence KDR_General_GUI_Manager::StartRoutine() {
    // Written again, so a number of touches changed since Awake is the one shown.
    if (TouchingCountText) TouchingCountText->text = std::to_string(NumberOfAllowedTouches);
    co_await WaitSeconds(DelayBeforeTheCouterStart);
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) {
        ads->LevelStartSendAnalytics();
        ads->ShowMenuAndGamePlayBannerAd();
        ads->HideLoadingBannerAd();
    }
    SendLevelEvent(kLevelStartPrefix);
}

// Sets the length and enables the countdown; StartCounter is the separate step that runs it. The
// length goes in first, so the component is enabled with the new value in place.
void KDR_General_GUI_Manager::SetCounterTime(int time) {
    if (!CounterTime) return;
    CounterTime->CountdownFrom = static_cast<float>(time);
    CounterTime->set_enabled(true);
}

void KDR_General_GUI_Manager::StartCounter() {
    if (CounterTime) CounterTime->StartCountdown();
}

void KDR_General_GUI_Manager::StopCounter() {
    if (CounterTime) CounterTime->StopCountdown();
}

void KDR_General_GUI_Manager::ShowStartScreen() { ScreenManager::ShowScreen(kGamePlay, "MissionPannel"); }

// Adds to the level's running count, which TimesUp later quotes; nothing is written to the store
// here. The sum is made in long long before it is limited, so 2147483640 plus 10 becomes
// 2147483647.
void KDR_General_GUI_Manager::CoinPickedUpUpdatUi(int Ammount) {
    // Authored amounts can be anything: the count stops at the ends of an int rather than wrapping.
    CointCount =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(CointCount) + Ammount, INT32_MIN, INT32_MAX));
    if (CoinCountText) CoinCountText->text = std::to_string(CointCount);
}

void KDR_General_GUI_Manager::CarGotTouchWithOpstacle() {
    // Touches after the outcome neither count down nor fail a level that is already over.
    if (_GameFinished) return;
    --NumberOfAllowedTouches;
    if (TouchingCountText) TouchingCountText->text = std::to_string(NumberOfAllowedTouches);
    // With 3 allowed touches the label goes 2, 1, 0 and the third touch fails the level; a start
    // value of 0 or less fails on the first touch.
    if (NumberOfAllowedTouches <= 0) LevelFailed();
}

// With CheckPratesAferLevels at 3, rate indexes 0, 3 and 6 are due and 4 is not. The test for a
// positive number must stay first: it also keeps the remainder from dividing by zero.
bool KDR_General_GUI_Manager::RateUsDue(int rateIndex) const {
    // Zero (or less) means the game never asks.
    return CheckPratesAferLevels > 0 && rateIndex % CheckPratesAferLevels == 0;
}

// The common ending of all three outcomes. It does not claim the outcome itself: LevelPassed,
// LevelFailed and TimesUp do that through DecideOutcome before it runs.
void KDR_General_GUI_Manager::GameFinished() {
    GameStarted() = false;
    SaveStore& store = world().store();
    const int rateIndex = store.LoadInt(ProgressKeys::RATE_INDEX, ProgressKeys::kRateIndexDefault);
    const bool reviewed = store.LoadBool(ProgressKeys::REVIEW_SUBMITTED, ProgressKeys::kReviewSubmittedDefault);
    // The finish banner is held back when the rate-us screen is due and no review is recorded.
    // ILevelPassed raises the rate index only after its own check, so both checks read the same
    // index as long as nothing else saves it in between.
    if (!RateUsDue(rateIndex) || reviewed) StartSequence("ShowBannerAdsOnLevelFinish", ShowBannerAdsOnLevelFinish());
    KDR_Constants::UsingTemporayVehical() = false;
    if (HudNavigationCanvas) HudNavigationCanvas->SetActive(false);
    ScreenManager::HideScreen(kGamePlay, "HeadsUp");
    KDR_EventManager::TriggerEvent(LevelFlowEvents::GameFinished);
}

Sequence KDR_General_GUI_Manager::ShowBannerAdsOnLevelFinish() {
    co_await WaitSeconds(1);
    // Counts the turn even when there is no advertising manager to show a banner.
    ++finishBannerTurns_;
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) {
        ads->HideMenuAndGamePlayBannerAd();
        ads->ShowLoadingBannerAd();
    }
}

void KDR_General_GUI_Manager::SetBonusTexts(const std::string& text) {
    for (auto& label : BonusTexts)
        if (label) label->text = text;
}

// Has to run before TraceLevelEnd, which reports the time passed since levelStartedAt_.
void KDR_General_GUI_Manager::TraceLevelStart() {
    World& world = this->world();
    levelStartedAt_ = world.time();
    world.observations().Publish(
        observed::LevelStarted{KDR_Constants::ModesNumber(), KDR_Constants::CurrentlySelectedLevel()});
}

void KDR_General_GUI_Manager::TraceLevelEnd(observed::LevelOutcome outcome) {
    World& world = this->world();
    Observations& seen = world.observations();
    // Leaves before the store is read when no one observes level ends.
    if (!seen.Wants<observed::LevelEnded>()) return;
    SaveStore& store = world.store();
    observed::LevelReport report;
    report.mode = KDR_Constants::ModesNumber();
    report.level = KDR_Constants::CurrentlySelectedLevel();
    report.outcome = outcome;
    // Stars are numbered from 1 but the level in the key from 0: for level 5, star 1 is read under
    // level index 4 and lands in stars[0].
    for (int s = 1; s <= 3; ++s)
        report.stars[static_cast<size_t>(s - 1)] =
            store.LoadBool(ProgressKeys::StarKey(report.mode, report.level - 1, s), ProgressKeys::kStarDefault);
    report.time = world.time() - levelStartedAt_;
    // Runs after the common fields are set, so the reporter receives a report that already has
    // mode, level, outcome, stars and time.
    if (reporter_) reporter_->FillLevelReport(report);
    seen.Publish(observed::LevelEnded{report});
}

// Callers must return on false before they save, report or show anything; that keeps a finish and
// a time-up close together from both ending the level.
bool KDR_General_GUI_Manager::DecideOutcome() {
    // The first of passed, failed and time-up decides the level; a later report is too late.
    if (_GameFinished) return false;
    _GameFinished = true;
    return true;
}

// Only collects: the entry reaches the store when LevelPassed wins the outcome, and is dropped by
// LevelFailed, TimesUp or a pass that comes too late.
void KDR_General_GUI_Manager::SaveWithOutcome(const StoreEntry& entry) { outcomeChange_.push_back(entry); }

void KDR_General_GUI_Manager::LevelPassed() {
    // What was kept for the outcome belongs to this pass, or to nothing once the level has ended.
    std::vector<StoreEntry> change = std::move(outcomeChange_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    outcomeChange_.clear();
    if (!DecideOutcome()) return;
    // The level-cleared screen opens with the triple-bonus offer; the ordinary buttons return once
    // the video has paid or when none is available.
    if (LevelClearedButtonGroup) LevelClearedButtonGroup->SetActive(false);
    if (BonusMultipleButtonsGroup) BonusMultipleButtonsGroup->SetActive(true);

    SaveStore& store = world().store();
    const std::string unlockKey = ProgressKeys::LastUnlockLevelKey(KDR_Constants::ModesNumber());
    const int lastUnlocked = ProgressKeys::LoadLastUnlockLevel(store, KDR_Constants::ModesNumber());
    const int coins = ProgressKeys::LoadCoins(store);

    if (GiveRandomBonus) {
        // The upper end is excluded: limits of 100 and 200 give 100 to 199. Bonus keeps the drawn
        // amount, because the reward video multiplies it later.
        Bonus = Random::Range(RandomMinimumBonus, RandomMaximumBonus);
        SetBonusTexts("Clam Now : " + std::to_string(Bonus));
        change.push_back(StoreEntry::Int(ProgressKeys::COINS, ProgressKeys::AddCoins(coins, Bonus)));
    }
    if (GiveFixBonus) {
        // From the coins read above: with both flags the fixed bonus replaces the random one.
        SetBonusTexts("Clam Now : " + std::to_string(FixBonus));
        change.push_back(StoreEntry::Int(ProgressKeys::COINS, ProgressKeys::AddCoins(coins, FixBonus)));
    }
    // Replaying an older level opens nothing: with 7 unlocked, passing 7 saves 8 and passing 3
    // leaves 7. At INT32_MAX adding one would overflow, so the unlock stops there.
    if (KDR_Constants::CurrentlySelectedLevel() >= lastUnlocked && lastUnlocked < INT32_MAX)
        change.push_back(StoreEntry::Int(unlockKey, lastUnlocked + 1));
    // Stars, bonus and unlock in one transaction: a crash leaves the pass whole or not at all.
    store.SaveTogether(change);

    // Comes after the save, because the report reads the stars back from the store.
    TraceLevelEnd(observed::LevelOutcome::Passed);
    StartSequence("ILevelPassed", ILevelPassed());
}

// The pass is already saved when this starts, so leaving the level during the waits costs no
// coins, stars or unlock; only the rate index and the screens still depend on it.
Sequence KDR_General_GUI_Manager::ILevelPassed() {
    GameFinished();
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) ads->LevelClearedSendAnalytics();
    SendLevelEvent(kLevelPassedPrefix);
    co_await WaitSeconds(2);

    SaveStore& store = world().store();
    const int rateIndex = store.LoadInt(ProgressKeys::RATE_INDEX, ProgressKeys::kRateIndexDefault);
    if (RateUsDue(rateIndex) &&
        !store.LoadBool(ProgressKeys::REVIEW_SUBMITTED, ProgressKeys::kReviewSubmittedDefault)) {
        ScreenManager::ShowScreen(kGamePlay, "RateUs");
        Log::Info("Wiating for review man");
        // Holds the level-cleared screen back until RateUsDone sets the flag.
        co_await WaitUntil([this] { return DoneRateUs; });
    }
    // Raised by each pass that gets this far, asked or not: with a check every 3 levels, a pass at
    // index 3 asks and saves 4, and the next question comes at index 6.
    if (rateIndex < INT32_MAX) store.SaveInt(ProgressKeys::RATE_INDEX, rateIndex + 1);
    ScreenManager::ShowScreen(kGamePlay, "LevelCleared");
    Haptics::Haptic(HapticTypes::Success);
}

void KDR_General_GUI_Manager::LevelFailed() {
    // The kept entries go even if the outcome is already decided, since only a pass may save them.
    outcomeChange_.clear();
    if (!DecideOutcome()) return;
    TraceLevelEnd(observed::LevelOutcome::Failed);
    StartSequence("ILevelFailed", ILevelFailed());
}

Sequence KDR_General_GUI_Manager::ILevelFailed() {
    GameFinished();
    SendLevelEvent(kLevelFailPrefix);
    co_await WaitSeconds(2);
    ScreenManager::ShowScreen(kGamePlay, "LevelFailedFinal");
    Haptics::Haptic(HapticTypes::Failure);
    SetBonusTexts("Reward : Zero Cash");
}

// Shows its screen in the same call, without the two seconds the other outcomes wait. The message
// quotes the coins picked up during the level, not the saved total.
void KDR_General_GUI_Manager::TimesUp() {
    outcomeChange_.clear();
    if (!DecideOutcome()) return;
    GameFinished();
    StopCounter();
    TraceLevelEnd(observed::LevelOutcome::TimeUp);
    if (TimesUpText) TimesUpText->text = "You played very well and collected " + std::to_string(CointCount) + " Coins";
    ScreenManager::ShowScreen(kGamePlay, "TimesUp");
}

// Ends the wait in ILevelPassed, which checks this flag.
void KDR_General_GUI_Manager::RateUsDone() { DoneRateUs = true; }

namespace {

// Without an advertising manager no video can come: the buttons fall back as when none is ready.
bool RewardedReady() {
    KDR_Advertisement* ads = KDR_Advertisement::instance().get();
    return ads && ads->IsRewardedAdReady();
}

// A tap while the video asked for is still on screen: the first tap's video answers it.
bool RewardedOpen() {
    KDR_Advertisement* ads = KDR_Advertisement::instance().get();
    return ads && ads->IsRewardedAdOpen();
}

// Every way out of the level shows "Loading"; once it is up the level has been left.
bool LeavingScene() { return World::Current().Get<ScreenManager>().IsShown("Menu", "Loading"); }

void Toast(const std::string& text) {
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) ads->ShowToast(text);
}

}  // namespace

// The completion handler gets no argument telling what the video was for, so the button notes it
// in the two flags and clears the other one. When no video is ready the ordinary buttons come
// back, so the player is not left with the offer alone.
void KDR_General_GUI_Manager::TripEarningVideoButtonPressed() {
    if (RewardedOpen()) return;
    if (RewardedReady()) {
        IsWatchingVideoForBonusMultiplayer = true;
        IsWatchingVideoForSkipLevel = false;
        // RewardedReady has just found the manager, so the instance is not null here.
        KDR_Advertisement::instance()->ShowRewarded();
        return;
    }
    Toast("Sorry No Ads Are Available");
    if (LevelClearedButtonGroup) LevelClearedButtonGroup->SetActive(true);
    if (BonusMultipleButtonsGroup) BonusMultipleButtonsGroup->SetActive(false);
}

// Takes the same path as the triple bonus with the flags the other way round, so one completed
// video cannot both pay coins and skip the level.
void KDR_General_GUI_Manager::SkipLevelVideoButtonPressed() {
    if (RewardedOpen()) return;
    if (RewardedReady()) {
        IsWatchingVideoForBonusMultiplayer = false;
        IsWatchingVideoForSkipLevel = true;
        KDR_Advertisement::instance()->ShowRewarded();
        return;
    }
    if (LevelClearedButtonGroup) LevelClearedButtonGroup->SetActive(true);
    if (BonusMultipleButtonsGroup) BonusMultipleButtonsGroup->SetActive(false);
}

// Answers a completed video by the flags set at the button press; with neither flag up, nothing is
// paid or skipped.
void KDR_General_GUI_Manager::RewardedAdCompletedHandler() {
    SaveStore& store = world().store();
    const int coins = ProgressKeys::LoadCoins(store);
    // Each video pays the reward it was asked for once: a later video asked for by another
    // screen must not pay this one again.
    if (IsWatchingVideoForBonusMultiplayer) {
        IsWatchingVideoForBonusMultiplayer = false;
        // Widened before multiplying: a Bonus of 1000000000 shows 3000000000, which an int cannot
        // hold. With a Bonus of 200 the label says 600 and the save below adds 400.
        SetBonusTexts("You Earned : " + std::to_string(static_cast<long long>(Bonus) * 3));
        // The level's end already paid the bonus once: three times in all.
        store.SaveInt(ProgressKeys::COINS, ProgressKeys::AddCoins(coins, static_cast<int64_t>(Bonus) * 2));
        if (LevelClearedButtonGroup) LevelClearedButtonGroup->SetActive(true);
        if (BonusMultipleButtonsGroup) BonusMultipleButtonsGroup->SetActive(false);
    }
    if (IsWatchingVideoForSkipLevel) {
        // Cleared before the check below, so the request is used up even when the skip is dropped.
        IsWatchingVideoForSkipLevel = false;
        // The player left the level while the video played (home, restart...): that load
        // stands, and a second one into the next level would override where the player went.
        if (LeavingScene()) return;
        // SkipLevel hides only the screens on its own list, so the failed screen is closed here by
        // name.
        ScreenManager::HideScreen(kGamePlay, "LevelFailedFinal");
        if (KDR_GamePlayCommonFunctions* commands = KDR_GamePlayCommonFunctions::instance().get())
            commands->SkipLevel();
    }
}

// Only tells the player: no coins are saved and the button groups stay as they are.
void KDR_General_GUI_Manager::RewardedAdSkippedHandler() {
    Toast("No Reward ! You have Nont Watched the Complete Video");
}

// RateUsDone and the two video handlers are registered as operations besides listening to their
// events, so a changed signature affects both places.
void KDR_General_GUI_Manager::Describe(TypeBuilder<KDR_General_GUI_Manager>& t) {
    t.About("The level's outcome screens, HUD texts, countdown and rewards, shared by every kind of level.");
    using M = KDR_General_GUI_Manager;
    t.Field("NumberOfAllowedTouches", &M::NumberOfAllowedTouches)
        .Doc("Obstacle touches left before a driving level fails; counts down during the level.")
        // Coins a level's end pays: below 0 it would take them away.
        .Field("Bonus", &M::Bonus)
        .Doc("Bonus that the triple-bonus video multiplies; replaced by the random bonus of a passed level.",
             Unit::Coins)
        .Range(0, INT32_MAX, "coins")
        .Field("RandomMinimumBonus", &M::RandomMinimumBonus)
        .Doc("Lowest random bonus (included).", Unit::Coins)
        .Range(0, INT32_MAX, "coins")
        .Field("RandomMaximumBonus", &M::RandomMaximumBonus)
        .Doc("Highest random bonus (excluded).", Unit::Coins)
        .Range(0, INT32_MAX, "coins")
        .Field("FixBonus", &M::FixBonus)
        .Doc("The fixed bonus.", Unit::Coins)
        .Range(0, INT32_MAX, "coins")
        .Field("CheckPratesAferLevels", &M::CheckPratesAferLevels)
        .Doc("The rate-us screen is due when the rate index is a multiple of this number.")
        .Field("LevelNumberText", &M::LevelNumberText)
        .Doc("Shows \"Level \" and the level number.")
        .Field("TouchingCountText", &M::TouchingCountText)
        .Doc("Shows the obstacle touches left; skipped when absent.")
        .Field("CoinCountText", &M::CoinCountText)
        .Doc("Shows the coins picked up during the level.")
        .Field("TimesUpText", &M::TimesUpText)
        .Doc("The message of the time-up screen.")
        .Field("GiveRandomBonus", &M::GiveRandomBonus)
        .Doc("Pays a random bonus when the level is passed.")
        .Field("GiveFixBonus", &M::GiveFixBonus)
        .Doc("Pays the fixed bonus when the level is passed.")
        .Field("DelayBeforeTheCouterStart", &M::DelayBeforeTheCouterStart)
        .Doc("Wait at the start of the level before the level-start report and the gameplay banner.", Unit::Seconds)
        .Field("BonusTexts", &M::BonusTexts)
        .Doc("Labels that all show the same bonus message.")
        .Field("LevelClearedButtonGroup", &M::LevelClearedButtonGroup)
        .Doc("The ordinary buttons of the level-cleared screen.")
        .Field("BonusMultipleButtonsGroup", &M::BonusMultipleButtonsGroup)
        .Doc("The buttons that offer the triple-bonus video.")
        .Field("HudNavigationCanvas", &M::HudNavigationCanvas)
        .Doc("The HUD navigation canvas; switched off at the end of the level when present.")
        .Field("CounterTime", &M::CounterTime)
        .Doc("The level countdown; the game sets its start, and starts and stops it.")
        .Op("SetCounterTime", &M::SetCounterTime)
        .Op("StartCounter", &M::StartCounter)
        .Op("StopCounter", &M::StopCounter)
        .Op("ShowStartScreen", &M::ShowStartScreen)
        .Op("CoinPickedUpUpdatUi", &M::CoinPickedUpUpdatUi)
        .Op("CarGotTouchWithOpstacle", &M::CarGotTouchWithOpstacle)
        .Op("LevelPassed", &M::LevelPassed)
        .Op("LevelFailed", &M::LevelFailed)
        .Op("TimesUp", &M::TimesUp)
        .Op("GameFinished", &M::GameFinished)
        .Op("RateUsDone", &M::RateUsDone)
        .Op("TripEarningVideoButtonPressed", &M::TripEarningVideoButtonPressed)
        .Op("SkipLevelVideoButtonPressed", &M::SkipLevelVideoButtonPressed)
        .Op("RewardedAdCompletedHandler", &M::RewardedAdCompletedHandler)
        .Op("RewardedAdSkippedHandler", &M::RewardedAdSkippedHandler);
}

}  // namespace sk
