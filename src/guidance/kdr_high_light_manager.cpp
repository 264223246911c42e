#include "guidance/kdr_high_light_manager.h"

namespace sk {

void KDR_HighLightManager::Describe(TypeBuilder<KDR_HighLightManager>& t) {
    t.About("Blinks a highlight on an object a number of times.");
    t.Field("ToggleCount", &KDR_HighLightManager::ToggleCount)
        .Doc("How many times the highlight blinks.")
        .Field("toggleDuration", &KDR_HighLightManager::toggleDuration)
        .Doc("How long each on phase and each off phase lasts.", Unit::Seconds)
        .Op("HighLightObject", &KDR_HighLightManager::HighLightObject);
}

void KDR_HighLightManager::Awake() {
    instance() = this;
    currentObject.reset();
    currentEffect.reset();
    baseEffect = gameObject().GetComponent<HighlightEffect>();
}

void KDR_HighLightManager::HighLightObject(GameObject* newObject) {
    // The old outline goes dark before currentEffect changes, since a running blink could no
    // longer reach it afterwards.
    if (HighlightEffect* previous = currentEffect.get()) {
        previous->SetHighlighted(false);
        currentEffect.reset();
    }
    currentObject = newObject;
    // Nothing to point an outline at: the previous one is dark and that is all.
    if (!newObject) return;
    HighlightEffect* own = newObject->GetComponent<HighlightEffect>();
    currentEffect = own ? Ref<HighlightEffect>(own) : baseEffect;
    if (HighlightEffect* effect = currentEffect.get()) effect->SetTarget(newObject);
    StartSequence(ToggleEffect());
}

Sequence KDR_HighLightManager::ToggleEffect() {
    // Each round waits twice, so 5 rounds at 0.5 seconds last 5 seconds; a count of 0 or less
    // never lights the outline.
    for (int left = ToggleCount; left > 0; --left) {
        if (HighlightEffect* effect = currentEffect.get()) effect->SetHighlighted(true);
        co_await WaitSeconds(toggleDuration);
        if (HighlightEffect* effect = currentEffect.get()) effect->SetHighlighted(false);
        co_await WaitSeconds(toggleDuration);
    }
}

}  // namespace sk
