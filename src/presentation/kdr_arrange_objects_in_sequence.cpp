#include "presentation/kdr_arrange_objects_in_sequence.h"

namespace sk {

void KDR_ArrangeObjectsInSequence::ArrangeObjects() {
    // A missing entry keeps its slot, so the others stay where their index puts them.
    for (size_t i = 0; i < ObjectsToArrange.size(); ++i)
        if (GameObject* go = ObjectsToArrange[i].get())
            go->transform().set_position(SpacingBetweenObjects * static_cast<float>(i));
}

}  // namespace sk
