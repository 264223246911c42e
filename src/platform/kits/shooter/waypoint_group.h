#pragma once
// A patrol route of waypoints.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// A patrol route: the listed points, or the group's children in order when none are listed.
class WaypointGroup : public Behaviour {
public:
    std::vector<Ref<Transform>> waypoints;

    int Count();
    // The i-th point's position (wrapping around); the group's own position when it has none.
    Vector3 PointAt(int i);

    void Awake() override;

    static void Describe(TypeBuilder<WaypointGroup>& t);

private:
    void Fill();
};

}  // namespace sk
