/*
 * Passes the renderer's two visibility callbacks on to bindings that content fills in through the
 * described fields. Each callback invokes its own binding and nothing else.
 */
#pragma once
// Turns the moments the object's renderer comes into and leaves every camera's view into
// authored calls.
#include "platform/engine/behaviour.h"
#include "platform/reflect/binding.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_ObjectVisibleByCamera : public Behaviour {
public:
    // The leading underscore is needed: a field cannot share its name with the overridden callback
    // in the same class.
    Binding _OnBecameVisible;
    Binding _OnBecameInvisible;

    void OnBecameVisible() override { _OnBecameVisible.Invoke(); }
    void OnBecameInvisible() override { _OnBecameInvisible.Invoke(); }

    static void Describe(TypeBuilder<KDR_ObjectVisibleByCamera>& t) {
        t.About("Turns the moments the object comes into and leaves the cameras' view into calls.");
        t.Field("_OnBecameVisible", &KDR_ObjectVisibleByCamera::_OnBecameVisible)
            .Doc("Calls made when the object comes into view.")
            .Field("_OnBecameInvisible", &KDR_ObjectVisibleByCamera::_OnBecameInvisible)
            .Doc("Calls made when the object leaves every camera's view.");
    }
};

}  // namespace sk
