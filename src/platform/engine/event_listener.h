#pragma once
// One listener of the event bus: a behaviour and one of its operations taking no argument.
// Made from (this, &T::Op) without allocating; two listeners are equal when both the target and
// the operation are the same, which is how StopListening finds what StartListening added.
#include <concepts>
#include <memory>

#include "platform/engine/behaviour.h"

namespace sk {

class Listener {
public:
    template <class T, class U>
        requires std::derived_from<T, U> && std::derived_from<U, Behaviour> Listener(T* target, void (U::*op)())
            : target_(static_cast<U*>(target)),
              // A pointer to a member of U converts to one of its base; calling it on the target (a U)
              // is exact, and keeps one indirect call per listener.
              op_(static_cast<void (Behaviour::*)()>(op)),
              alive_(target_ ? target_->handle() : NoTarget()) {}

        // False once the target is destroyed: such a listener is skipped, never called.
        bool alive() const { return alive_->ptr != nullptr; }
        Behaviour* target() const { return target_; }

        // Reads what it needs before the call, since the call may move the list it lives in.
        void Invoke() const {
            Behaviour* t = target_;
            auto op = op_;
            (t->*op)();
        }

        bool operator==(const Listener& o) const { return target_ == o.target_ && op_ == o.op_; }

    private:
        // Without a target a listener is never alive; a handle of its own spares every raise a test.
        static const std::shared_ptr<Object::Handle>& NoTarget() {
            static const auto none = std::make_shared<Object::Handle>(Object::Handle{nullptr});
            return none;
        }

        Behaviour* target_;
        void (Behaviour::*op_)();
        std::shared_ptr<Object::Handle> alive_;
};

}  // namespace sk
