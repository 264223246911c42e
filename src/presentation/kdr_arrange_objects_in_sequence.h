/*
 * Spreads the listed objects along a straight line by setting each one's position to its list
 * index times the spacing. It runs only when ArrangeObjects is called, which Describe also exposes
 * as an operation.
 */
#pragma once
// Lines objects up from the world origin, one fixed spacing apart.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_ArrangeObjectsInSequence : public Behaviour {
public:
    Vector3 SpacingBetweenObjects;
    std::vector<Ref<GameObject>> ObjectsToArrange;

    // With a spacing of {2, 0, 0} the third entry lands at {4, 0, 0}; repeating the call changes
    // nothing.
    void ArrangeObjects();

    static void Describe(TypeBuilder<KDR_ArrangeObjectsInSequence>& t) {
        t.About("Lines objects up from the world origin, one fixed spacing apart.");
        t.Field("SpacingBetweenObjects", &KDR_ArrangeObjectsInSequence::SpacingBetweenObjects)
            .Doc("Offset from one object to the next.", Unit::Metres)
            .Field("ObjectsToArrange", &KDR_ArrangeObjectsInSequence::ObjectsToArrange)
            .Doc("The objects, in order.")
            .Op("ArrangeObjects", &KDR_ArrangeObjectsInSequence::ArrangeObjects);
    }
};

}  // namespace sk
