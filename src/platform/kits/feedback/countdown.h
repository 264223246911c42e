#pragma once
// The level countdown and its end binding.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/reflect/binding.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class Text;

// The level countdown: counts from CountdownFrom to CountdownTo in scaled time while enabled and
// running (a paused game holds it), shows the remaining time as "M:SS" and calls its end binding
// once when the count arrives.
class Countdown : public Behaviour {
public:
    float CountdownFrom = 60;
    float CountdownTo = 0;
    Binding onCountdownEnd;
    Ref<Text> TargetText;

    float currentTime() const { return current_; }
    bool isRunning() const { return running_; }

    void StartCountdown();
    void StopCountdown();
    // Back to CountdownFrom, stopped.
    void ResetCountdown();

    // Seconds as "M:SS", rounded up so the display shows 0:00 only at the end.
    static std::string Format(float seconds);

    void Awake() override;
    void Update() override;

    static void Describe(TypeBuilder<Countdown>& t);

private:
    void ShowTime();
    float current_ = 60;
    double elapsed_ = 0;
    bool running_ = false;
};

}  // namespace sk
