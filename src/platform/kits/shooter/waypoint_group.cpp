/*
 * Serves the points of a patrol route by index, taking the group's children when no points are
 * listed.
 */
#include "platform/kits/shooter/waypoint_group.h"

namespace sk {

void WaypointGroup::Fill() {
    if (!waypoints.empty()) return;
    for (Transform* child : transform().children()) waypoints.emplace_back(child);
}

void WaypointGroup::Awake() { Fill(); }

int WaypointGroup::Count() {
    // Filling here too lets a walker ask for points before this group's Awake has run.
    Fill();
    return static_cast<int>(waypoints.size());
}

Vector3 WaypointGroup::PointAt(int i) {
    int n = Count();
    if (n == 0) return transform().position();
    // Wraps both ways: with 4 points, 5 gives 1 and -1 gives 3. The empty route must return first,
    // since n divides here.
    i = ((i % n) + n) % n;
    const Ref<Transform>& p = waypoints[static_cast<size_t>(i)];
    // A destroyed waypoint holds its group's place rather than sending the walker to the origin.
    return p ? p->position() : transform().position();
}

void WaypointGroup::Describe(TypeBuilder<WaypointGroup>& t) {
    t.About("A patrol route: the listed points, or the group's children in order.");
    t.Field("waypoints", &WaypointGroup::waypoints).Doc("The points of the route, in order; the children when empty.");
}

}  // namespace sk
