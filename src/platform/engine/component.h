#pragma once
#include <string>

#include "platform/engine/object.h"

namespace sk {

class GameObject;
class Transform;
struct TypeInfo;

// Anything attached to a scene object.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const TypeInfo* type() const { return type_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool destroyed_ = false;
};

}  // namespace sk
