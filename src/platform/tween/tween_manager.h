#pragma once
// Owns every tween of a world and advances them once a frame, after the sequences.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/service.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_value.h"

namespace sk {

class TweenManager : public Service {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    // A tween of the value behind getter/setter to endValue over duration seconds. It plays at
    // once; its start value is read when it first starts, after its delay.
    template <class T>
    Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
             T endValue, float duration) {
        return Add(std::make_unique<TweenValue<T>>(std::move(getter), std::move(setter), endValue), duration, false);
    }
    // A tween from fromValue to the current value: the value jumps to fromValue at once.
    template <class T>
    Tween From(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
               T fromValue, float duration) {
        auto value = std::make_unique<TweenValue<T>>(std::move(getter), std::move(setter), fromValue);
        value->CaptureFrom(fromValue);
        value->Apply(0.0f);
        return Add(std::move(value), duration, true);
    }

    // A tween driving any typed value (rotations, shakes...); To and From build on it.
    Tween Add(std::unique_ptr<TweenValueBase> value, float duration, bool captured = false);

    void AdvanceTweens(float deltaTime, float unscaledDeltaTime) override;

    // Lookups by identifier; each returns how many tweens it touched.
    int Play(const std::string& id);
    int Pause(const std::string& id);
    int Rewind(const std::string& id);
    int Restart(const std::string& id);
    int Kill(const std::string& id, bool complete = false);
    int Complete(const std::string& id);
    std::vector<Tween> Find(const std::string& id) const;
    // Live tweens, playing or not.
    int Count() const;
    int KillAll(bool complete = false);

private:
    friend class Tween;

    struct State {
        // What the advance reads for every tween comes first, the rarely touched parts after.
        bool active = false, playing = false, started = false, captured = false, complete = false;
        bool unscaled = false, relative = false, autoKill = true, linked = false;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        uint32_t generation = 0;
        long long completedLoops = 0;
        double duration = 0, delay = 0, delayElapsed = 0, position = 0;
        std::unique_ptr<TweenValueBase> value;
        std::shared_ptr<Object::Handle> link;
        std::function<void()> onUpdate, onComplete;
        std::string id;
    };

    State* Resolve(uint32_t index, uint32_t generation);
    const State* Resolve(uint32_t index, uint32_t generation) const;
    Tween HandleOf(uint32_t index) const;
    static bool Live(const State& s) { return s.active && (!s.linked || (s.link && s.link->ptr)); }
    template <class Fn>
    int ForEachWithId(const std::string& id, Fn fn);

    void Advance(uint32_t index, double step);
    // Writes the value for the current loop and position, then calls OnUpdate.
    void ApplyCurrent(uint32_t index);
    // Jumps to the end of loop `loops` (total count played) and completes.
    void Finish(uint32_t index, long long loops);
    bool EnsureCaptured(uint32_t index);
    void DoPlay(State& s);
    void DoRewind(uint32_t index);
    void DoComplete(uint32_t index);
    void DoKill(uint32_t index, bool complete);
    void Release(State& s);
    void Compact();
    bool Same(uint32_t index, uint32_t generation) const { return At(index).generation == generation; }

    // States live in fixed chunks so each keeps its address while callbacks add tweens
    // mid-advance, and neighbours in creation order share cache lines.
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    State& At(uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
    const State& At(uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
    std::vector<std::unique_ptr<State[]>> chunks_;
    uint32_t slotCount_ = 0;
    // Live slot indices in creation order: later tweens are advanced later, so they win.
    std::vector<uint32_t> order_;
    std::vector<uint32_t> free_;
    std::shared_ptr<const void> alive_;
    int busy_ = 0;
    bool dirty_ = false;
};

}  // namespace sk
