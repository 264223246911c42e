#pragma once
// A named bundle of feedback played as one.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/reflect/binding.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// A named bundle of feedback (shake, flash, sound...) played as one; headless, each play and stop
// is traced with its label.
class FeedbackPlayer : public Behaviour {
public:
    std::string label;
    float duration = 0;
    // Called at every play, after it is traced: the authored follow-ups of the feedback.
    Binding onPlay;

    void PlayFeedbacks();
    void StopFeedbacks();
    // True from a play until duration has passed (scaled) or a stop.
    bool isPlaying() const { return playing_; }

    static void Describe(TypeBuilder<FeedbackPlayer>& t);

private:
    Sequence RunFor(float seconds);
    void Publish(bool stopped);
    bool playing_ = false;
};

}  // namespace sk
