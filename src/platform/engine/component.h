#pragma once
// The base of everything attached to a scene object.
#include <cstdint>
#include <string>

#include "platform/engine/component_types.h"
#include "platform/engine/object.h"

namespace sk {

class GameObject;
class Transform;
class World;
struct TypeInfo;

// Anything attached to a scene object.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    // The world of the component's object: what a behaviour reaches the runtime through.
    World& world() const;
    Transform& transform() const { return *transform_; }
    const std::string& name() const;
    const TypeInfo* type() const { return type_; }
    bool destroyed() const { return destroyed_; }

    // This component as a T, or nullptr: what dynamic_cast answers, from the class's row.
    void* As(ComponentTypeId id) const {
        const component_types::ClassRow* r = row_;
        if (const std::atomic<int32_t>* t = r ? r->offsets.load(std::memory_order_acquire) : nullptr;
            t && id < static_cast<uint32_t>(t[0].load(std::memory_order_relaxed))) {
            int32_t o = t[1 + id].load(std::memory_order_relaxed);
            if (o == component_types::ClassRow::kNot) return nullptr;
            if (o != component_types::ClassRow::kUnknown)
                return const_cast<char*>(reinterpret_cast<const char*>(this)) + o;
        }
        return component_types::CastSlow(*this, id);
    }
    template <class T>
    T* As() const {
        return static_cast<T*>(As(TypeIdOf<T>()));
    }
    // Order of attachment over the whole process: a component's place on its object.
    uint64_t attachSequence() const { return seq_; }

protected:
    // Where the owner's transform pointer is kept, for fields that tell its watchers of writes.
    Transform* const* transformSlot() const { return &transform_; }

private:
    friend class GameObject;
    friend class World;
    friend void* component_types::CastSlow(const Component&, ComponentTypeId);
    friend const std::vector<ComponentTypeId>& component_types::TypesOf(const Component&);
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, read on every pose look-up
    const TypeInfo* type_ = nullptr;
    mutable const component_types::ClassRow* row_ = nullptr;
    uint64_t seq_ = 0;
    bool destroyed_ = false;
};

// c as a T without RTTI in the look-up; T may be any base or interface of the component.
template <class T>
T* ComponentCast(const Component* c) {
    return c ? c->As<T>() : nullptr;
}

}  // namespace sk
