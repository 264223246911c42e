/*
 * Reads the value held in an Arg as the type a bound operation takes, falling back to zero, false,
 * an empty string or null when the held type does not convert.
 */
#include "platform/reflect/arg.h"

#include "platform/engine/game_object.h"

namespace sk {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
        default: return "object";
    }
}

// The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
int ArgToInt(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    return 0;
}
float ArgToFloat(const Arg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0;
}
// A float is not converted here: 1.0f gives false, while the int 1 gives true.
bool ArgToBool(const Arg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    return false;
}
std::string ArgToString(const Arg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}
GameObject* ArgToObject(const Arg& a) {
    if (auto* r = std::get_if<Ref<GameObject>>(&a)) return r->get();
    return nullptr;
}

}  // namespace sk
