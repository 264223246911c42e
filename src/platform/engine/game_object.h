#pragma once
// The scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/engine/watched.h"

namespace sk {

class Behaviour;
class World;

// An object's components, first its transform; from the block pool, as the object itself.
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

// A named object of the scene with a transform and an ordered list of components.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    Watched<int> layer{&transform_, 0};

    explicit GameObject(std::string name_ = "GameObject");
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable (and first Awake) on the components whose hierarchy state changes.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyed() const { return destroyed_; }
    // True for the inactive prototypes that templates are copied from.
    bool isTemplate() const { return template_; }

    const ComponentList& components() const { return components_; }

    template <class T>
    T* AddComponent();
    // Adds an already-built component; the world runs its lifecycle as for any other.
    Component* AddComponentInstance(std::unique_ptr<Component> c, const TypeInfo* type);

    template <class T>
    T* GetComponent() const {
        const ComponentTypeId id = TypeIdOf<T>();
        for (auto& c : components_)
            if (!c->destroyed())
                if (void* t = c->As(id)) return static_cast<T*>(t);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        const ComponentTypeId id = TypeIdOf<T>();
        for (auto& c : components_)
            if (!c->destroyed())
                if (void* t = c->As(id)) out.push_back(static_cast<T*>(t));
        return out;
    }
    // The same into a reused list, which allocates nothing once it is big enough.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        const ComponentTypeId id = TypeIdOf<T>();
        for (auto& c : components_)
            if (!c->destroyed())
                if (void* t = c->As(id)) out.push_back(static_cast<T*>(t));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into a reused list, which allocates nothing once it is big enough.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        AppendComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // Path from the top of the scene, "/Canvas/HUD/Health".
    std::string path() const;

    World* world() const { return world_; }
    // Called by the transform when it is re-parented, to bring the active state along.
    void OnParentChanged();

private:
    friend class World;
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    ComponentList components_;
    Transform* transform_ = nullptr;
    World* world_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool template_ = false;
    bool persistent_ = false;
    // Place in scene order (depth first), valid while orderEpoch_ is the world's.
    uint32_t orderKey_ = 0;
    uint32_t orderEpoch_ = 0;
    uint32_t index_ = 0;  // in the world's object list
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* ch : transform_->children())
        if (auto* c = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    const ComponentTypeId id = TypeIdOf<T>();
    for (auto& c : components_)
        if (!c->destroyed())
            if (void* t = c->As(id)) out.push_back(static_cast<T*>(t));
    for (Transform* ch : transform_->children()) ch->gameObject().AppendComponentsInChildren(out, includeInactive);
}

}  // namespace sk
