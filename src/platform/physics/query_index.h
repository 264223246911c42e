#pragma once
// A compact copy of the resting colliders for queries, beside Bullet's broadphase.
//
// Bullet's trees keep every node, proxy, collision object and body in its own allocation, so a
// query over a large scene waits on one scattered load after another. This index holds what a
// query reads of each static collider in one flat array, in the order of a bounding-volume tree
// built over them, so that colliders near each other in space sit near each other in memory, and
// its nodes in another flat array. A collider that moves, changes layer, leaves or arrives after
// the build is no longer read from the copy: it is listed as loose and read from its body, as
// are all moving (kinematic and dynamic) colliders. Once enough static colliders have turned
// loose or left, the next query rebuilds the index. A static collider that moved since the last
// build stays loose through the next one (and back in at a later build once it rests): static
// colliders that move every step would otherwise turn loose again at once and have the index
// rebuilt step after step.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace sk {

class Collider;
class GameObject;
struct PhysicsBody;

// What a query reads of a static collider, packed: a walk reads the entries of a leaf together.
struct IndexEntry {
    Vector3 origin;
    float radius = 0;       // a sphere's; other shapes are tested on their body
    uint32_t layerBit = 0;  // 0 once the body is loose or gone: no mask accepts it
    bool trigger = false;
    bool sphere = false;
    uint64_t seq = 0;
    Collider* collider = nullptr;
    GameObject* go = nullptr;
};

// A box of the tree and what it holds, its corners 16-byte aligned for vector loads (the fourth
// lane of each carries the link, never read as a coordinate): a leaf lists count entries from
// link; an inner box (count 0) is the node numbered link.
struct alignas(16) IndexBox {
    float mn[3];
    int32_t link;
    float mx[3];
    int32_t count;
};

// An inner node keeps the boxes of both its children, so a walk reads one cache line a level.
struct alignas(64) IndexNode {
    IndexBox child[2];
};

class QueryIndex {
public:
    // Beyond this many loose bodies, queries walk Bullet's trees instead: every query tests each
    // loose body's shape, where Bullet's trees skip the bodies off its way (of 8, 16, 32 and 64,
    // 8 played crowded levels fastest).
    static constexpr size_t kMaxLoose = 8;

    bool stale() const { return stale_; }
    bool usable() const { return !stale_ && loose_.size() <= kMaxLoose; }
    // Counts the changes to the entries (a rebuild, an entry gone loose or gone), so that what
    // was read of them can be known to be current.
    uint64_t version() const { return version_; }
    void Rebuild(const std::vector<std::unique_ptr<PhysicsBody>>& bodies);

    // The body's pose, layer or shape changed, or it entered the world.
    void Changed(PhysicsBody& b);
    // The body's pose was pushed (game code moved it).
    void Moved(PhysicsBody& b);
    // The body left the world (or is about to be rebuilt or erased).
    void Left(PhysicsBody& b);

    // The box around every entry; a walk starts there unless there are no entries.
    const IndexBox& root() const { return root_; }
    const std::vector<IndexNode>& nodes() const { return nodes_; }
    const std::vector<IndexEntry>& entries() const { return entries_; }
    // Beside each entry, its own box (Bullet's) and its body, for a shape other than a sphere:
    // the box is tested before the exact test, which costs much more than a sphere's; null once
    // the body is loose or gone.
    const std::vector<IndexBox>& boxes() const { return boxes_; }
    const std::vector<const PhysicsBody*>& bodies() const { return bodies_; }
    const std::vector<PhysicsBody*>& loose() const { return loose_; }

private:
    void Kill(PhysicsBody& b);
    void AddLoose(PhysicsBody& b);

    IndexBox root_{};
    std::vector<IndexNode> nodes_;
    std::vector<IndexEntry> entries_;
    std::vector<IndexBox> boxes_;
    std::vector<const PhysicsBody*> bodies_;
    std::vector<PhysicsBody*> loose_;
    size_t looseStatics_ = 0, dead_ = 0;
    uint32_t build_ = 1;  // the build under way; bodies moved during it are kept loose by the next
    uint64_t version_ = 0;
    bool stale_ = true;
};

}  // namespace sk
