#include "platform/engine/game_object.h"

#include "platform/engine/world.h"

namespace sk {

namespace {
// Components are attached in this order over the whole process; on one object it is their order.
uint64_t g_attachSequence = 0;
}  // namespace

GameObject::GameObject(std::string name_) : name(std::move(name_)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    t->transform_ = t.get();
    t->seq_ = ++g_attachSequence;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go first so that their references die before the object's.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (world_) world_->OnActiveChanged(*this);
}

void GameObject::OnParentChanged() {
    if (!world_) return;
    world_->OnHierarchyChanged(*this);
    world_->OnActiveChanged(*this);
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c, const TypeInfo* type) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->transform_ = transform_;
    raw->type_ = type;
    raw->seq_ = ++g_attachSequence;
    components_.push_back(std::move(c));
    if (world_) world_->OnComponentAdded(*this, *raw);
    return raw;
}

std::string GameObject::path() const {
    std::string p;
    for (const Transform* t = transform_; t; t = t->parent()) p = "/" + t->gameObject().name + p;
    return p;
}

}  // namespace sk
