/*
 * Keeps its object across scene loads when it carries another behaviour, and destroys the object
 * when it does not.
 */
#include "platform/scenes/keep_across_loads.h"

#include "platform/engine/world.h"

namespace sk {

void KeepAcrossLoads::Awake() {
    World& w = World::Current();
    for (Behaviour* b : gameObject().GetComponents<Behaviour>())
        if (b != this) {
            w.DontDestroyOnLoad(&gameObject());
            return;
        }
    w.Destroy(&gameObject());
}

}  // namespace sk
