#pragma once
// The single argument that a bound operation may take.
#include <string>
#include <variant>

#include "platform/engine/object.h"

namespace sk {

class GameObject;

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* ArgKindName(ArgKind k);

using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else return ArgKind::Object;
}

// Converts a bound argument to the parameter type; numbers convert between int and float.
int ArgToInt(const Arg& a);
float ArgToFloat(const Arg& a);
bool ArgToBool(const Arg& a);
std::string ArgToString(const Arg& a);
GameObject* ArgToObject(const Arg& a);

}  // namespace sk
