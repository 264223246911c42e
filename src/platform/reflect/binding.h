#pragma once
// Authored calls: a button's click, a toggle's change, a countdown's end... each a list of
// operations called by name on a component of a target object.
#include <string>
#include <vector>

#include "platform/reflect/arg.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/field_shape.h"

namespace sk {

struct TypeInfo;
struct OpInfo;

struct BindingCall {
    Ref<GameObject> target;
    std::string targetPath;  // as authored, for messages
    const TypeInfo* type = nullptr;
    const OpInfo* op = nullptr;
    Arg arg;
    bool hasArg = false;
};

// Every copy of a template copies its bindings: the lists come from the block pool.
using BindingCalls = std::vector<BindingCall, PoolAllocator<BindingCall>>;

class Binding {
public:
    BindingCalls calls;

    bool empty() const { return calls.empty(); }
    // Calls each operation in order. An authored argument wins; otherwise the caller's
    // (a toggle's new value) is passed to operations that take one.
    void Invoke(const Arg& dynamicArg = {}) const;
    // Adds a call from code, as content would ("Type.Operation").
    bool Add(GameObject* target, const std::string& typeAndOp, Arg arg = {});
};

template <>
struct Codec<Binding> {
    static std::string Name() { return "binding list"; }
    static void Read(const Json& j, Binding& v, ReadContext& ctx);
    static void Remap(Binding& v, const RemapContext& r);
};

template <>
struct ShapeOf<Binding> {
    static FieldShape Get() { return {FieldShape::Kind::Binding, {}, typeid(void), nullptr}; }
    static std::string Default(const Binding& v) {
        return v.empty() ? "[]" : "[" + std::to_string(v.calls.size()) + " calls]";
    }
};

}  // namespace sk
