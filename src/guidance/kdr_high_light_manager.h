#pragma once
// Draws the player's attention to one object at a time by blinking an outline on it.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/kits/effects/highlight_effect.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_HighLightManager : public Behaviour {
public:
    static Ref<KDR_HighLightManager>& instance();  // the current world's (GuidanceRunState)

    int ToggleCount = 5;
    float toggleDuration = 0.5f;
    // Outlines the objects that carry no highlight effect of their own.
    Ref<HighlightEffect> baseEffect;
    Ref<HighlightEffect> currentEffect;
    Ref<GameObject> currentObject;

    void Awake() override;

    // A later call does not stop a blink already running: both then switch the newest
    // object's effect, since the blink reads currentEffect afresh at each step.
    void HighLightObject(GameObject* newObject);

    static void Describe(TypeBuilder<KDR_HighLightManager>& t);

private:
    Sequence ToggleEffect();
};

}  // namespace sk
