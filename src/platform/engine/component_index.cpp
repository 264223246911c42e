// The world's per-type component lists: what FindObjectsOfType reads instead of walking the
// scene. A change touches only the lists of the types of the components it concerns.
#include <algorithm>

#include "platform/engine/world.h"

namespace sk {

World::TypeList& World::ListOf(ComponentTypeId id) const {
    if (typeLists_.size() <= id) typeLists_.resize(id + 1);
    return typeLists_[id];
}

unsigned long long World::typeVersion(ComponentTypeId id) const {
    ComponentsOfType(id);
    return typeLists_[id].version;
}

// Scene order as a walk would visit it: the loaded scene depth first, then the objects kept
// across loads. Objects no walk reaches (detached from their parent) keep an old epoch.
void World::Renumber() const {
    orderDirty_ = false;
    ++orderEpoch_;
    uint32_t key = 0;
    for (const auto* list : {&roots_, &persistentRoots_}) {
        for (GameObject* r : *list) {
            walkStack_.clear();
            walkStack_.push_back(r);
            while (!walkStack_.empty()) {
                GameObject* g = walkStack_.back();
                walkStack_.pop_back();
                if (g->destroyed_) continue;
                g->orderKey_ = key++;
                g->orderEpoch_ = orderEpoch_;
                const auto& kids = g->transform_->children_;
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) walkStack_.push_back(&(*it)->gameObject());
            }
        }
    }
    // New keys keep the order of the objects that had keys (objects only move through a new
    // parent or a new root, which marks the lists of the subtree moved), so a list no change
    // touched stays sorted.
}

const std::vector<Component*>& World::ComponentsOfType(ComponentTypeId id) const {
    TypeList& l = ListOf(id);
    if (tearingDown_) {
        l.all.clear();
        return l.all;
    }
    if (!l.built) {
        l.built = true;
        l.version = ++typeVersionCounter_;
        for (const auto& o : objects_) {
            if (o->destroyed_) continue;
            for (const auto& c : o->components_)
                if (!c->destroyed_ && c->As(id)) l.all.push_back(c.get());
        }
        l.unsorted = true;
    }
    // A list no change touched keeps its order: a new object or component marks the lists of
    // its types, a move or a new parent those of the subtree moved. So only a list to be sorted
    // needs the scene numbered again.
    if (l.unsorted) {
        if (orderDirty_) Renumber();
        l.unsorted = false;
        auto before = [](const Component* a, const Component* b) {
            const GameObject& ga = *a->owner_;
            const GameObject& gb = *b->owner_;
            if (ga.orderKey_ != gb.orderKey_) return ga.orderKey_ < gb.orderKey_;
            return a->seq_ < b->seq_;
        };
        if (!std::is_sorted(l.all.begin(), l.all.end(), before)) std::sort(l.all.begin(), l.all.end(), before);
    }
    return l.all;
}

void World::IndexComponent(Component& c) {
    GameObject& go = c.gameObject();
    if (go.template_ || go.destroyed_ || tearingDown_) return;
    for (ComponentTypeId id : component_types::TypesOf(c)) {
        if (id >= typeLists_.size()) break;  // ids come in increasing order
        TypeList& l = typeLists_[id];
        if (!l.built) continue;
        l.all.push_back(&c);
        l.unsorted = true;
        l.version = ++typeVersionCounter_;
    }
}

void World::TouchComponent(Component& c, bool reorder) {
    for (ComponentTypeId id : component_types::TypesOf(c)) {
        if (id >= typeLists_.size()) break;
        TypeList& l = typeLists_[id];
        if (!l.built) continue;
        l.version = ++typeVersionCounter_;
        if (reorder) l.unsorted = true;
        if (c.destroyed_) {
            l.dropDestroyed = true;
            listsDirtyByDestroy_ = true;
        }
    }
}

void World::TouchObject(GameObject& go, bool reorder) {
    for (auto& c : go.components_) TouchComponent(*c, reorder);
}

void World::OnHierarchyChanged(GameObject& go) {
    ++structureVersion_;
    if (go.template_) return;
    // A root that gets a parent is a root no more; an object taken off its parent becomes one.
    if (go.transform_->parent_) {
        std::erase(roots_, &go);
        std::erase(persistentRoots_, &go);
    } else if (std::find(roots_.begin(), roots_.end(), &go) == roots_.end() &&
               std::find(persistentRoots_.begin(), persistentRoots_.end(), &go) == persistentRoots_.end()) {
        (go.persistent_ ? persistentRoots_ : roots_).push_back(&go);
    }
    orderDirty_ = true;
    walkStack_.clear();
    walkStack_.push_back(&go);
    while (!walkStack_.empty()) {
        GameObject* g = walkStack_.back();
        walkStack_.pop_back();
        TouchObject(*g, true);
        for (Transform* t : g->transform_->children_) walkStack_.push_back(&t->gameObject());
    }
}

void World::DropDestroyedFromLists() {
    if (!listsDirtyByDestroy_) return;
    listsDirtyByDestroy_ = false;
    for (TypeList& l : typeLists_) {
        if (!l.dropDestroyed) continue;
        l.dropDestroyed = false;
        std::erase_if(l.all, [](const Component* c) { return c->destroyed_; });
    }
}

}  // namespace sk
