#pragma once
// The behaviour: a component with an enabled flag and lifecycle calls, sequences and delayed calls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sequence.h"

namespace sk {

class Collider;
struct Collision;

// Which lifecycle calls a behaviour type overrides, so the frame loop only visits those.
enum CallbackFlags : unsigned {
    kCallsFixedUpdate = 1u << 0,
    kCallsUpdate = 1u << 1,
    kCallsLateUpdate = 1u << 2,
    kCallsOnGUI = 1u << 3,
};

// A component with an enabled flag and the engine's lifecycle calls.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Runs the sequence at once up to its first wait; it is stopped when this behaviour is
    // disabled, deactivated or destroyed.
    SequenceRecord* StartSequence(Sequence s);
    SequenceRecord* StartSequence(std::string name, Sequence s);
    void StopSequence(const std::string& name);
    void StopSequence(SequenceRecord* record);
    void StopAllSequences();
    size_t runningSequences() const { return sequenceCount_; }

    // Calls op once after the delay in scaled time; survives disabling, dies with the behaviour.
    template <class T>
    void Invoke(void (T::*op)(), float seconds) {
        T* self = static_cast<T*>(this);
        ScheduleCall([self, op] { (self->*op)(); }, seconds);
    }
    void ScheduleCall(std::function<void()> fn, float seconds);
    void CancelInvoke();

    unsigned callbackFlags() const { return flags_; }
    void SetFlags(unsigned f) { flags_ = f; }

private:
    friend class World;
    friend class GameObject;
    void RefreshLive();

    // The frame loop reads these for every behaviour each phase: keep them first, next to the
    // object's vtable pointer, so one cache line serves the check and the call.
    bool live_ = false;
    bool started_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    unsigned flags_ = 0;
    // The running sequences, linked through their records: starting one allocates nothing.
    SequenceRecord* firstSequence_ = nullptr;
    SequenceRecord* lastSequence_ = nullptr;
    size_t sequenceCount_ = 0;
    void LinkSequence(SequenceRecord& r);
    void UnlinkSequence(SequenceRecord& r);
};

template <class T>
constexpr unsigned CallbackFlagsOf() {
    unsigned f = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) f |= kCallsFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) f |= kCallsUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) f |= kCallsLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) f |= kCallsOnGUI;
    }
    return f;
}

// Builds a component of type T with its callback flags; used by AddComponent and the registry.
template <class T>
std::unique_ptr<Component> MakeComponent() {
    auto c = std::make_unique<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        static_cast<Behaviour*>(c.get())->SetFlags(CallbackFlagsOf<T>());
    }
    return c;
}

}  // namespace sk
