#pragma once
// The handle through which callers set up and steer one tween owned by the TweenManager.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace sk {

class TweenManager;

// How a tween plays its loops: each from the start again, back and forth, or each one
// continuing from where the last ended.
enum class LoopType { Restart, Yoyo, Incremental };
std::vector<std::string> EnumNames(LoopType);

// A small value handle. Once the tween is killed (or its manager is gone) every call on the
// handle does nothing and the queries report an inactive tween, so holders never dangle.
// The setters return the handle so a tween reads as one chained expression.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // count: how many times the tween plays (1 = once); -1 plays forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Time waited before the first start; waited again after a rewind.
    Tween& SetDelay(float seconds);
    Tween& SetId(std::string id);
    // Unscaled tweens run on real frame time, so they keep going while the game is paused.
    Tween& SetUpdate(bool unscaled);
    Tween& SetUnscaled(bool unscaled) { return SetUpdate(unscaled); }
    // The end value is an offset from the start value captured when the tween starts.
    Tween& SetRelative(bool relative = true);
    // When false the tween stays alive once complete, so it can be rewound and replayed.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(std::function<void()> fn);
    // Called after every change of the value.
    Tween& OnUpdate(std::function<void()> fn);
    // The tween dies (without completing) once the object is destroyed.
    Tween& SetLink(const Object& target);
    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        if (T* p = target.get()) return SetLink(AsObject(p));
        // A target that is already gone kills the tween at once rather than leaving it unguarded.
        Kill();
        return *this;
    }

    void Play();
    void Pause();
    // Back to the start value, paused, with the delay to be waited again.
    void Rewind();
    void Restart();
    // Stops the tween where it is; with complete, jumps to the end and calls OnComplete first.
    void Kill(bool complete = false);
    // Jumps to the end value of the last loop and calls OnComplete (once per completion).
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the start, over all loops, without the delay.
    float Elapsed() const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const {
        return manager_ == o.manager_ && index_ == o.index_ && generation_ == o.generation_;
    }

private:
    friend class TweenManager;
    Tween(TweenManager* m, std::weak_ptr<const void> alive, uint32_t index, uint32_t generation)
        : manager_(m), alive_(std::move(alive)), index_(index), generation_(generation) {}
    TweenManager* Manager() const { return alive_.expired() ? nullptr : manager_; }
    template <class T>
    static const Object& AsObject(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) return *p;
        else return dynamic_cast<const Object&>(*p);
    }

    TweenManager* manager_ = nullptr;
    std::weak_ptr<const void> alive_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace sk
