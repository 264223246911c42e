#pragma once
// An editor guide: a wire sphere of `radius` drawn around the object while a scene is being
// laid out. It has no effect on a running game.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_CircleGizmos : public Behaviour {
public:
    float radius = 1;

    static void Describe(TypeBuilder<KDR_CircleGizmos>& t) {
        t.About("Draws a circle as an editor guide; no effect on a running game.");
        t.Field("radius", &KDR_CircleGizmos::radius).Doc("Radius of the circle.", Unit::Metres);
    }
};

}  // namespace sk
