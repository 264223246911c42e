#include "platform/kits/feedback/countdown.h"

#include <charconv>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/ui/text.h"

namespace sk {

std::string Countdown::Format(float seconds) {
    if (!(seconds > 0)) seconds = 0;  // also catches NaN
    long total = static_cast<long>(std::ceil(seconds - 1e-4f));
    if (total < 0) total = 0;
    // "m:ss" by hand: the label is written every frame, and printf's machinery was most of it.
    char buf[32];
    char* end = std::to_chars(buf, buf + sizeof buf - 3, total / 60).ptr;
    const long s = total % 60;
    *end++ = ':';
    *end++ = static_cast<char>('0' + s / 10);
    *end++ = static_cast<char>('0' + s % 10);
    return std::string(buf, end);
}

void Countdown::Awake() {
    current_ = CountdownFrom;
    ShowTime();
}

void Countdown::ShowTime() {
    if (TargetText) TargetText->text = Format(std::fabs(CountdownTo - current_));
}

void Countdown::StartCountdown() {
    current_ = CountdownFrom;
    elapsed_ = 0;
    running_ = true;
    ShowTime();
}

void Countdown::StopCountdown() { running_ = false; }

void Countdown::ResetCountdown() {
    running_ = false;
    current_ = CountdownFrom;
    elapsed_ = 0;
    ShowTime();
}

void Countdown::Update() {
    if (!running_) return;
    // Elapsed time is summed in double so a minute of frames ends on its own frame, not one late.
    elapsed_ += Time::deltaTime();
    double span = std::fabs(static_cast<double>(CountdownTo) - CountdownFrom);
    bool arrived = elapsed_ + 1e-5 >= span;
    // Counting up is allowed too: the end is wherever CountdownTo lies.
    double dir = CountdownTo >= CountdownFrom ? 1.0 : -1.0;
    // Derived from the start value rather than stepped, so rounding errors don't pile up; on
    // arrival it takes CountdownTo exactly.
    current_ = arrived ? CountdownTo : static_cast<float>(CountdownFrom + dir * elapsed_);
    // Cleared before the binding runs, so a handler may call StartCountdown and leave it running.
    if (arrived) running_ = false;
    ShowTime();
    if (arrived) onCountdownEnd.Invoke();
}

void Countdown::Describe(TypeBuilder<Countdown>& t) {
    t.About("The level countdown: counts in game time, shows the time left as M:SS, calls its end binding.");
    t.Field("CountdownFrom", &Countdown::CountdownFrom)
        .Doc("Time the count starts from.", Unit::Seconds)
        .Field("CountdownTo", &Countdown::CountdownTo)
        .Doc("Time at which the count ends.", Unit::Seconds)
        .Field("onCountdownEnd", &Countdown::onCountdownEnd)
        .Doc("Calls made once when the count ends.")
        .Field("TargetText", &Countdown::TargetText)
        .Doc("Label that shows the time left.")
        .Op("StartCountdown", &Countdown::StartCountdown)
        .Op("StopCountdown", &Countdown::StopCountdown)
        .Op("ResetCountdown", &Countdown::ResetCountdown);
}

}  // namespace sk
