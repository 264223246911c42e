#pragma once
// The canvas group: alpha, interactable and tap blocking for a UI subtree.
#include "platform/engine/behaviour.h"

namespace sk {

template <class T>
class TypeBuilder;

// Fades, locks and lets taps through a whole UI subtree. Only enabled groups count; a group
// with ignoreParentGroups stops the groups above it from having a say.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups over an object (its own included) allow.
    static bool AllowInteraction(const GameObject& go);
    static bool AllowRaycasts(const GameObject& go);
    static float CombinedAlpha(const GameObject& go);

    void Awake() override { alpha = Clamp01(alpha); }

    static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace sk
