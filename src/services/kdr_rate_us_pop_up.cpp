/*
 * Drives the popup from its opening question to a stored answer. OnEnable picks a line, Start
 * shows the question panel, SureRateButtonPressed swaps in the stars, and StarClicked records the
 * pick and restarts the animation. Submitting and putting off both hide the screen and raise
 * RateUsDone, but only submitting saves REVIEW_SUBMITTED. KDR_Rate_Us_PopUp is independent of that
 * flow and saves its own key.
 */
#include "services/kdr_rate_us_pop_up.h"

#include <algorithm>

#include "core/kdr_event_manager.h"
#include "core/progress_keys.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/screens/screen_manager.h"
#include "platform/tween/tween_helpers.h"

#include "services/android_calls.h"
#include "services/kdr_advertisement.h"
#include "services/services_events.h"

namespace sk {

namespace {

// The search through the world runs only when eventManager() yields nothing. Callers skip the
// event when neither finds a manager.
bool EventManagerExists() {
    return KDR_EventManager::eventManager() || World::Current().FindObjectOfType<KDR_EventManager>();
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Saves nothing, so an answer put off leaves REVIEW_SUBMITTED as it was. Submitting does not go
// through here because its store page or toast comes between the two steps.
void Answered() {
    ScreenManager::HideScreen("GamePlay", "RateUs");
    if (EventManagerExists()) KDR_EventManager::TriggerEvent(ServicesEvents::RateUsDone);
}

}  // namespace

void KDR_RateUsPopUp::OnEnable() {
    // An empty collection (content can only make one by hand, validation refuses it) shows the authored text.
    if (!kDR_TextCollectionScriptable || kDR_TextCollectionScriptable->TextCollection.empty()) return;
    const auto& texts = kDR_TextCollectionScriptable->TextCollection;
    // The result is used as an index without a further check, so this relies on Range leaving out
    // its upper bound: four texts give 0 to 3.
    const int i = Random::Range(0, static_cast<int>(texts.size()));
    if (AskForReviewText) AskForReviewText->text = texts[static_cast<size_t>(i)];
}

// Stars are shrunk to scale zero rather than deactivated, because StarAnimation lights them by
// growing the scale and never activates them.
void KDR_RateUsPopUp::Start() {
    for (const auto& star : Stars)
        if (star) star->transform().set_localScale(Vector3::zero());
    SetActive(AskForReview, true);
    SetActive(StarsSecuredPannel, false);
    SetActive(SubmitReviewButton, false);
}

void KDR_RateUsPopUp::SureRateButtonPressed() {
    SetActive(AskForReview, false);
    SetActive(StarsSecuredPannel, true);
}

// StartIndex is a number of stars, not a zero-based position: 3 lights Stars[0] to Stars[2] and,
// on submit, leads to the toast.
void KDR_RateUsPopUp::StarClicked(int StartIndex) {
    OptainedStared = StartIndex;
    // A new pick starts the stars over; two animations at once would fight over the scales.
    StopSequence("StarAnimation");
    // The name has to match the one passed to StopSequence above, or the earlier run would not be
    // the one stopped.
    StartSequence("StarAnimation", StarAnimation());
    // Shown without waiting for the animation; the pick is already stored, so submitting early
    // still uses the right number.
    SetActive(SubmitReviewButton, true);
}

Sequence KDR_RateUsPopUp::StarAnimation() {
    for (const auto& star : Stars)
        if (star) star->transform().set_localScale(Vector3::zero());
    // More stars picked than drawn lights the ones there are.
    const int lit = std::min(OptainedStared, static_cast<int>(Stars.size()));
    // With three stars the tweens start about 0.05, 0.10 and 0.15 seconds after the click. A pick
    // of zero or less skips the loop. An empty slot still takes its wait, so the stars after it
    // keep their timing.
    for (int i = 0; i < lit; ++i) {
        co_await WaitSeconds(kStarStep);
        if (GameObject* star = Stars[static_cast<size_t>(i)].get())
            DOScale(star->transform(), Vector3::one(), kStarStep).SetEase(Ease::InOutBounce).SetLoops(1);
    }
    SetActive(SubmitReviewButton, true);
}

void KDR_RateUsPopUp::SubmitReviewButtonPressed() {
    // Saved for low and high picks alike; the number of stars itself is not stored.
    world().store().SaveBool(ProgressKeys::REVIEW_SUBMITTED, true);
    ScreenManager::HideScreen("GamePlay", "RateUs");
    // Four is the lowest pick that opens the store page. With three or fewer and no advertisement
    // manager, the popup closes without a toast.
    if (OptainedStared > 3) {
        AndroidCalls::OpenURL(AndroidCalls::GameStorePageLink());
    } else if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) {
        ads->ShowToast("Thanks for Your Reviw!!!");
    }
    // Raised last, so listeners run when the flag is saved and the screen has been told to hide.
    if (EventManagerExists()) KDR_EventManager::TriggerEvent(ServicesEvents::RateUsDone);
}

void KDR_RateUsPopUp::RateLaterIsClicked() { Answered(); }

void KDR_RateUsPopUp::Describe(TypeBuilder<KDR_RateUsPopUp>& t) {
    t.About("The rate-us popup: a line of encouragement, then the stars, then the submit.");
    using P = KDR_RateUsPopUp;
    t.Field("SubmitReviewButton", &P::SubmitReviewButton)
        .Doc("The submit button; hidden until a star is picked.")
        .Field("AskForReview", &P::AskForReview)
        .Doc("The first panel: the question and its answer buttons.")
        .Field("StarsSecuredPannel", &P::StarsSecuredPannel)
        .Doc("The second panel: the star buttons and the submit button.")
        .Field("AskForReviewText", &P::AskForReviewText)
        .Doc("Shows the line of encouragement.")
        .Field("Stars", &P::Stars)
        .Doc("The star graphics in order; a star is lit at scale one and dark at scale zero.")
        .Field("kDR_TextCollectionScriptable", &P::kDR_TextCollectionScriptable)
        .Doc("The lines of encouragement.")
        .Op("SureRateButtonPressed", &P::SureRateButtonPressed)
        .Op("StarClicked", &P::StarClicked)
        .Op("SubmitReviewButtonPressed", &P::SubmitReviewButtonPressed)
        .Op("RateLaterIsClicked", &P::RateLaterIsClicked);
}

void KDR_Rate_Us_PopUp::RateUs() {
    AndroidCalls::OpenURL(AndroidCalls::GameStorePageLink());
    // Records the button press, whatever the player then does on the store page. It is a different
    // key from the popup's REVIEW_SUBMITTED.
    world().store().SaveBool(ProgressKeys::RATED, true);
}

void KDR_Rate_Us_PopUp::Describe(TypeBuilder<KDR_Rate_Us_PopUp>& t) {
    t.About("A single rate button: opens the game's store page and remembers that the player rated.");
    t.Op("RateUs", &KDR_Rate_Us_PopUp::RateUs);
}

}  // namespace sk
