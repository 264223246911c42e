/*
 * Plays a feedback bundle by invoking its bound calls, with a sequence that keeps the playing
 * state on for the duration.
 */
#include "platform/kits/feedback/feedback_player.h"

#include "platform/engine/world.h"

namespace sk {

void FeedbackPlayer::Publish(bool stopped) {
    if (Observations& seen = World::Current().observations(); seen.Wants<observed::FeedbackPlayed>())
        seen.Publish(observed::FeedbackPlayed{gameObject().path(), stopped, label});
}

Sequence FeedbackPlayer::RunFor(float seconds) {
    co_await WaitSeconds(seconds);
    playing_ = false;
}

void FeedbackPlayer::PlayFeedbacks() {
    Publish(false);
    // A replay must end the old timer first: with a duration of 2 s, replaying at 1 s would
    // otherwise clear playing_ at 2 s instead of 3.
    StopSequence("Feedbacks");
    playing_ = duration > 0;
    // A disabled player cannot run its timer: it plays as an instant.
    if (playing_ && isActiveAndEnabled()) StartSequence("Feedbacks", RunFor(duration));
    else playing_ = false;
    // Invoked even for a zero duration, and after playing_ is settled, so bound calls see the new
    // state.
    onPlay.Invoke();
}

void FeedbackPlayer::StopFeedbacks() {
    // Published even when nothing is playing.
    Publish(true);
    StopSequence("Feedbacks");
    playing_ = false;
}

void FeedbackPlayer::Describe(TypeBuilder<FeedbackPlayer>& t) {
    t.About("A named bundle of feedback (shake, flash, sound) played as one.");
    t.Field("label", &FeedbackPlayer::label)
        .Doc("Name written in the trace at each play and stop.")
        .Field("duration", &FeedbackPlayer::duration)
        .Doc("How long one play lasts.", Unit::Seconds)
        .Field("onPlay", &FeedbackPlayer::onPlay)
        .Doc("Calls made at every play.")
        .Op("PlayFeedbacks", &FeedbackPlayer::PlayFeedbacks)
        .Op("StopFeedbacks", &FeedbackPlayer::StopFeedbacks);
}

}  // namespace sk
