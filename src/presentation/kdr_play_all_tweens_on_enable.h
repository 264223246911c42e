#pragma once
// Plays the authored tweens of a panel from the beginning each time it is shown, and puts them
// back to their start when it is hidden.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tween_animation.h"

namespace sk {

class KDR_PlayAllTweensOnEnable : public Behaviour {
public:
    // The tween animations of this object and its active children, collected when created.
    std::vector<Ref<TweenAnimation>> AllChildTweens;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<KDR_PlayAllTweensOnEnable>& t) {
        t.About("Plays the tweens of its object and children each time it is enabled.");
        t.Field("AllChildTweens", &KDR_PlayAllTweensOnEnable::AllChildTweens)
            .Doc("The tweens of the object and its active children; collected when created.");
    }
};

}  // namespace sk
