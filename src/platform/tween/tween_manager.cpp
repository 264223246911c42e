/*
 * Stores tweens in reusable slots and moves each one through delay, start capture, looping,
 * completion and removal. AdvanceTweens walks the slots in creation order, and Advance either
 * writes the current value or ends the tween through Finish. Killing only marks a slot and bumps
 * its generation, which makes older handles stale; Compact later releases and recycles it.
 * Getters, setters and callbacks can re-enter the manager and kill or restart the running tween,
 * so code that calls them compares the generation again before touching state.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// Frame times arrive as floats summed in doubles; a loop whose end lies within this of the
// accumulated time is taken as reached, so a 1 s tween ends on the 60th frame at 60 fps.
constexpr double kEpsilon = 1e-6;

// Counts nesting of user code (getters, setters, callbacks) and of the advance loop, during
// which dead slots must not be recycled: a running callback may belong to one.
struct BusyScope {
    explicit BusyScope(int& n) : n_(n) { ++n_; }
    ~BusyScope() { --n_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    int& n_;
};

}  // namespace

TweenManager::TweenManager(World& world) : Service(world), alive_(std::make_shared<char>()) {}

TweenManager::~TweenManager() = default;

Tween TweenManager::Add(std::unique_ptr<TweenValueBase> value, float duration, bool captured) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = slotCount_++;
        if ((index >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<State[]>(kChunkSize));
    }
    State& s = At(index);
    const uint32_t generation = s.generation;
    s = State{};
    // The generation survives the reset, so a handle from before the slot's last kill still fails
    // to resolve: killed at 3, the slot is reused at 4.
    s.generation = generation;
    s.value = std::move(value);
    // Negative, infinite and NaN durations become 0, an instant tween.
    s.duration = std::max(0.0f, std::isfinite(duration) ? duration : 0.0f);
    s.active = s.playing = true;
    s.captured = captured;
    order_.push_back(index);
    return HandleOf(index);
}

Tween TweenManager::HandleOf(uint32_t index) const {
    return Tween(const_cast<TweenManager*>(this), alive_, index, At(index).generation);
}

TweenManager::State* TweenManager::Resolve(uint32_t index, uint32_t generation) {
    if (index >= slotCount_) return nullptr;
    State& s = At(index);
    return s.active && s.generation == generation ? &s : nullptr;
}

const TweenManager::State* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Resolve(index, generation);
}

// ---- the frame

void TweenManager::AdvanceTweens(float deltaTime, float unscaledDeltaTime) {
    {
        BusyScope busy(busy_);
        // Tweens added by callbacks during this pass start with the next frame.
        const size_t n = order_.size();
        for (size_t i = 0; i < n; ++i) {
            const uint32_t index = order_[i];
            Advance(index, At(index).unscaled ? unscaledDeltaTime : deltaTime);
        }
    }
    // Runs after the scope closes, since Compact does nothing while busy_ is above zero.
    Compact();
}

void TweenManager::Advance(uint32_t index, double step) {
    State& s = At(index);
    if (!s.active || !s.playing || s.complete) return;
    if (!Live(s)) {
        DoKill(index, false);
        return;
    }
    if (!s.started) {
        s.delayElapsed += step;
        if (s.delayElapsed + kEpsilon < s.delay) return;
        // Time beyond the delay counts towards the first loop: with delay 0.5 and 0.52 elapsed,
        // 0.02 is played now.
        step = std::max(0.0, s.delayElapsed - s.delay);
        s.started = true;
        if (!EnsureCaptured(index)) return;
    } else if (step <= 0) {
        return;  // time stands still: leave the value to whoever else writes it
    }
    s.position += step;
    if (s.duration <= 0) {
        // An instant tween completes at once; looping forever it holds its end value.
        if (s.loops >= 0) {
            Finish(index, s.loops);
        } else {
            s.position = 0;
            ApplyCurrent(index);
        }
        return;
    }
    if (s.position + kEpsilon >= s.duration) {
        // A long frame can finish several loops: duration 1 and position 2.3 count 2 loops and
        // keep 0.3. ApplyCurrent then writes, and calls onUpdate, once for them all.
        const auto loopsDone = static_cast<long long>(std::floor((s.position + kEpsilon) / s.duration));
        if (s.loops >= 0 && s.completedLoops + loopsDone >= s.loops) {
            Finish(index, s.loops);
            return;
        }
        s.completedLoops += loopsDone;
        // The tolerance can count a loop slightly early, which would leave a tiny negative
        // remainder without the max.
        s.position = std::max(0.0, s.position - static_cast<double>(loopsDone) * s.duration);
    }
    ApplyCurrent(index);
}

bool TweenManager::EnsureCaptured(uint32_t index) {
    State& s = At(index);
    // captured stays set through a rewind, so a replay begins from the first start value instead
    // of reading the current one.
    if (s.captured) return true;
    if (!Live(s)) {
        DoKill(index, false);
        return false;
    }
    const uint32_t generation = s.generation;
    {
        BusyScope busy(busy_);
        s.value->Capture(s.relative);
    }
    // The getter may have killed this tween; false tells the caller to stop.
    if (!Same(index, generation) || !s.active) return false;
    s.captured = true;
    return true;
}

void TweenManager::ApplyCurrent(uint32_t index) {
    State& s = At(index);
    const float u = s.duration > 0 ? static_cast<float>(std::clamp(s.position / s.duration, 0.0, 1.0)) : 1.0f;
    float t;
    switch (s.loopType) {
        case LoopType::Yoyo:
            // Odd loops play the forward motion backwards, ease included.
            t = (s.completedLoops % 2 == 1) ? EaseValue(s.ease, 1.0f - u) : EaseValue(s.ease, u);
            break;
        // Each finished loop adds a whole start-to-end distance: with linear ease, halfway through
        // the loop after 2 finished ones, t is 2.5.
        case LoopType::Incremental: t = static_cast<float>(s.completedLoops) + EaseValue(s.ease, u); break;
        case LoopType::Restart:
        default: t = EaseValue(s.ease, u); break;
    }
    const uint32_t generation = s.generation;
    // Holding busy_ through the callback keeps Compact from destroying onUpdate while it runs,
    // even if it kills its own tween.
    BusyScope busy(busy_);
    s.value->Apply(t);
    if (Same(index, generation) && s.active && s.onUpdate) s.onUpdate();
}

void TweenManager::Finish(uint32_t index, long long loops) {
    State& s = At(index);
    const uint32_t generation = s.generation;
    if (!EnsureCaptured(index)) return;
    s.started = true;
    // The flags are set before user code runs, so a callback that rewinds or restarts the tween
    // has its changes kept.
    s.complete = true;
    s.playing = false;
    s.completedLoops = loops;
    s.position = 0;
    // The exact end of the last loop, not the ease's value at 1, so floats land on the end value.
    float t = 1.0f;
    // An even number of yoyo loops ends back at the start: 2 loops give 0, 3 give 1.
    if (s.loopType == LoopType::Yoyo) t = ((loops - 1) % 2 == 1) ? 0.0f : 1.0f;
    if (s.loopType == LoopType::Incremental) t = static_cast<float>(loops);
    {
        BusyScope busy(busy_);
        s.value->Apply(t);
        if (Same(index, generation) && s.active && s.onUpdate) s.onUpdate();
        // onUpdate may have rewound the tween, which clears complete and so cancels onComplete.
        if (Same(index, generation) && s.active && s.complete && s.onComplete) s.onComplete();
    }
    // OnComplete may have restarted or killed it.
    if (Same(index, generation) && s.active && s.complete && s.autoKill) DoKill(index, false);
}

// ---- controls

void TweenManager::DoPlay(State& s) {
    // A complete tween stays put; it must be rewound first, as Restart does.
    if (Live(s) && !s.complete) s.playing = true;
}

void TweenManager::DoRewind(uint32_t index) {
    State& s = At(index);
    if (!Live(s)) return;
    const uint32_t generation = s.generation;
    // Before capture nothing has been written, so there is no start value to restore.
    if (s.captured) {
        BusyScope busy(busy_);
        s.value->Apply(0.0f);
        if (!Same(index, generation) || !s.active) return;
    }
    s.started = false;
    s.complete = false;
    s.playing = false;
    // The delay is waited out again on the next play.
    s.delayElapsed = 0;
    s.position = 0;
    s.completedLoops = 0;
}

void TweenManager::DoComplete(uint32_t index) {
    State& s = At(index);
    if (!s.active || s.complete) return;
    if (!Live(s)) {
        DoKill(index, false);
        return;
    }
    // Looping forever there is no last loop: the current one is played out.
    Finish(index, s.loops >= 0 ? s.loops : s.completedLoops + 1);
}

void TweenManager::DoKill(uint32_t index, bool complete) {
    State& s = At(index);
    if (!s.active) return;
    const uint32_t generation = s.generation;
    if (complete && !s.complete) DoComplete(index);
    // Completing may already have killed the tween through autoKill or a callback; going on would
    // bump the generation twice.
    if (!Same(index, generation) || !s.active) return;
    s.active = false;
    s.playing = false;
    ++s.generation;
    dirty_ = true;
}

void TweenManager::Release(State& s) {
    s.value.reset();
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    s.link.reset();
    s.linked = false;
    s.id.clear();
}

void TweenManager::Compact() {
    if (!dirty_ || busy_ > 0) return;
    dirty_ = false;
    // erase_if keeps the survivors in order, so later tweens still write last.
    std::erase_if(order_, [this](uint32_t index) {
        State& s = At(index);
        if (s.active) return false;
        Release(s);
        free_.push_back(index);
        return true;
    });
}

// ---- lookups by identifier

template <class Fn>
int TweenManager::ForEachWithId(const std::string& id, Fn fn) {
    int touched = 0;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = order_[i];
        // Checked for each slot as the loop reaches it, since fn may run callbacks that kill later
        // matches.
        if (Live(At(index)) && At(index).id == id) {
            fn(index);
            ++touched;
        }
    }
    return touched;
}

int TweenManager::Play(const std::string& id) {
    return ForEachWithId(id, [this](uint32_t i) { DoPlay(At(i)); });
}
int TweenManager::Pause(const std::string& id) {
    return ForEachWithId(id, [this](uint32_t i) { At(i).playing = false; });
}
int TweenManager::Rewind(const std::string& id) {
    return ForEachWithId(id, [this](uint32_t i) { DoRewind(i); });
}
int TweenManager::Restart(const std::string& id) {
    return ForEachWithId(id, [this](uint32_t i) {
        const uint32_t generation = At(i).generation;
        DoRewind(i);
        if (Same(i, generation)) DoPlay(At(i));
    });
}
int TweenManager::Kill(const std::string& id, bool complete) {
    return ForEachWithId(id, [this, complete](uint32_t i) { DoKill(i, complete); });
}
int TweenManager::Complete(const std::string& id) {
    return ForEachWithId(id, [this](uint32_t i) { DoComplete(i); });
}

std::vector<Tween> TweenManager::Find(const std::string& id) const {
    std::vector<Tween> out;
    for (uint32_t index : order_)
        if (Live(At(index)) && At(index).id == id) out.push_back(HandleOf(index));
    return out;
}

int TweenManager::Count() const {
    int n = 0;
    // order_ can still hold killed slots and tweens whose linked object is gone, so its size is
    // not the count.
    for (uint32_t index : order_) n += Live(At(index)) ? 1 : 0;
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = order_[i];
        if (!At(index).active) continue;
        // A tween whose linked object is gone is dropped without writing its end value.
        DoKill(index, complete && Live(At(index)));
        ++n;
    }
    return n;
}

}  // namespace sk
