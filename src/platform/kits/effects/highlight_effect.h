#pragma once
// The outline highlight around a target object.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// An outline around a target object, switched on and off; every switch is traced.
class HighlightEffect : public Behaviour {
public:
    Color outlineColor{1, 1, 0, 1};
    float outlineWidth = 0.5f;

    void SetHighlighted(bool on);
    bool highlighted() const { return highlighted_; }
    // The object outlined; its own object when never set.
    void SetTarget(GameObject* target);
    GameObject* target() const { return target_ ? target_.get() : &gameObject(); }

    static void Describe(TypeBuilder<HighlightEffect>& t) {
        t.About("An outline drawn around a target object, switched on and off.");
        t.Field("outlineColor", &HighlightEffect::outlineColor)
            .Doc("Colour of the outline.")
            .Field("outlineWidth", &HighlightEffect::outlineWidth)
            .Doc("Thickness of the outline.");
    }

private:
    Ref<GameObject> target_;
    bool highlighted_ = false;
};

}  // namespace sk
