#include "platform/kits/feedback/feedback_player.h"

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/trace/trace_field.h"

namespace sk {

void FeedbackPlayer::Emit(const char* op) {
    if (Trace& trace = World::Current().trace(); trace.enabled("feedback", op))
        trace.Emit("feedback", {{"object", gameObject().path()}, {"op", op}, {"label", label}});
}

Sequence FeedbackPlayer::RunFor(float seconds) {
    co_await WaitSeconds(seconds);
    playing_ = false;
}

void FeedbackPlayer::PlayFeedbacks() {
    Emit("play");
    StopSequence("Feedbacks");
    playing_ = duration > 0;
    // A disabled player cannot run its timer: it plays as an instant.
    if (playing_ && isActiveAndEnabled()) StartSequence("Feedbacks", RunFor(duration));
    else playing_ = false;
    onPlay.Invoke();
}

void FeedbackPlayer::StopFeedbacks() {
    Emit("stop");
    StopSequence("Feedbacks");
    playing_ = false;
}

void FeedbackPlayer::Describe(TypeBuilder<FeedbackPlayer>& t) {
    t.Field("label", &FeedbackPlayer::label)
        .Field("duration", &FeedbackPlayer::duration)
        .Field("onPlay", &FeedbackPlayer::onPlay)
        .Op("PlayFeedbacks", &FeedbackPlayer::PlayFeedbacks)
        .Op("StopFeedbacks", &FeedbackPlayer::StopFeedbacks);
}

}  // namespace sk
