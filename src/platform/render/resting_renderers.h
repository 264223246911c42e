#pragma once
// A tree of bounding spheres over the renderers that do not move, for the visibility pass.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/camera.h"

namespace sk {

class Renderer;

// The renderers whose bounds have stayed put, grouped by place: a group that lies surely
// outside every camera's view while none of it is seen, or surely inside one view while all of
// it is, answers for all its members, so a moving camera re-tests only the renderers near the
// edges of its view. A member that moves, changes size or goes leaves; newcomers join at the
// next build. Members are tested exactly as the pass tests any renderer.
class RestingRenderers {
public:
    struct Member {
        Renderer* renderer;
        Vector3 center;
        float radius;
        uint32_t stamp;  // the last reconciliation that found it among the renderers
        bool live;
    };

    // Builds the tree over these members (each renderer's slot is set to its place).
    void Build(std::vector<Member> members);
    void Clear();
    bool empty() const { return members_.empty(); }
    size_t liveCount() const { return live_; }
    std::vector<Member>& members() { return members_; }
    // The member at slot leaves: the groups it was in are tested again at the next walk.
    void Remove(int32_t slot);
    // Every group is tested again (visibility was decided outside the walk).
    void MarkAllStale();
    // Appends to flips the members whose answer against views differs from what they show
    // now, and sets their groups' flags as if those answers were shown. Walks only when the
    // views have changed since the last walk or a group is stale.
    void Walk(const std::vector<CameraView>& views, uint64_t viewsVersion, std::vector<Renderer*>& flips);

    // Conservative tests of a sphere holding members' spheres against one view, with a margin
    // far above rounding: true only when every sphere inside would test unseen (Outside) or
    // seen (Inside) by CameraView::SeesSphere.
    static bool SurelyOutside(const CameraView& v, Vector3 center, float radius);
    static bool SurelyInside(const CameraView& v, Vector3 center, float radius);

private:
    struct Node {
        Vector3 center;
        float radius = 0;
        int32_t left = -1, right = -1;  // children; -1 for a leaf
        int32_t parent = -1;
        uint32_t first = 0, count = 0;  // a leaf's members
        bool anySeen = false, allSeen = true, stale = true;
    };
    int32_t BuildNode(uint32_t first, uint32_t count, int32_t parent);
    void Visit(int32_t node, const std::vector<CameraView>& views, std::vector<Renderer*>& flips);

    std::vector<Member> members_;
    std::vector<Node> nodes_;
    std::vector<int32_t> leafOf_;  // by slot
    size_t live_ = 0;
    uint64_t walkedViews_ = 0;
};

}  // namespace sk
