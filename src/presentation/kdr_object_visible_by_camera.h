#pragma once
// Turns the moments the object's renderer comes into and leaves every camera's view into
// authored calls.
#include "platform/engine/behaviour.h"
#include "platform/reflect/binding.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_ObjectVisibleByCamera : public Behaviour {
public:
    Binding _OnBecameVisible;
    Binding _OnBecameInvisible;

    void OnBecameVisible() override { _OnBecameVisible.Invoke(); }
    void OnBecameInvisible() override { _OnBecameInvisible.Invoke(); }

    static void Describe(TypeBuilder<KDR_ObjectVisibleByCamera>& t) {
        t.Field("_OnBecameVisible", &KDR_ObjectVisibleByCamera::_OnBecameVisible)
            .Field("_OnBecameInvisible", &KDR_ObjectVisibleByCamera::_OnBecameInvisible);
    }
};

}  // namespace sk
