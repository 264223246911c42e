/*
 * Runs, builds and loads lists of calls that are bound by name to component operations. Read and
 * Add both split "Type.Operation", look the two names up in the type registry and store the
 * resulting pointers, so Invoke does no name lookup. Read fills in targets and object arguments
 * through deferred steps, after the list itself is built. Invoke works on a per-thread copy of the
 * list and finds the component on the target afresh for each call. Remap redirects object
 * references when a binding is copied.
 */
#include "platform/reflect/binding.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {
// An int fits a Float parameter because ArgToFloat converts it, but a float does not fit Int. An
// empty argument fits Object as well as None, and stands for no object.
bool ArgFits(const Arg& a, ArgKind k) {
    switch (k) {
        case ArgKind::None: return std::holds_alternative<std::monostate>(a);
        case ArgKind::Int: return std::holds_alternative<int>(a);
        case ArgKind::Float: return std::holds_alternative<float>(a) || std::holds_alternative<int>(a);
        case ArgKind::Bool: return std::holds_alternative<bool>(a);
        case ArgKind::String: return std::holds_alternative<std::string>(a);
        case ArgKind::Object:
            return std::holds_alternative<Ref<GameObject>>(a) || std::holds_alternative<std::monostate>(a);
    }
    return false;
}

// The copies of call lists being run, one per nesting level (a call whose operation invokes
// another binding), kept for the next run at that level.
struct InvokeCopies {
    // Held by pointer so that a nested Invoke can grow this vector without moving the list an
    // outer Invoke is still walking.
    std::vector<std::unique_ptr<BindingCalls>> lists;
    size_t depth = 0;
};
thread_local InvokeCopies t_copies;

// Returns what type.cast gives, not the component's own address: as a void* it carries no type,
// and the operation is called on exactly this pointer.
void* FindComponent(GameObject& go, const TypeInfo& type) {
    for (auto& c : go.components())
        if (!c->destroyed())
            if (void* p = type.cast(c.get())) return p;
    return nullptr;
}
}  // namespace

void Binding::Invoke(const Arg& dynamicArg) const {
    // Copy: a call may change the binding's owner (a screen hidden, an object destroyed). The
    // copy is written over the one this nesting level made last time, reusing its memory.
    InvokeCopies& copies = t_copies;
    // At most one list is missing, since depth rises by one at a time: the first outer run makes
    // list 0, and a run nested in it sees depth 1 and makes list 1.
    if (copies.lists.size() <= copies.depth) copies.lists.push_back(std::make_unique<BindingCalls>());
    BindingCalls& list = *copies.lists[copies.depth];
    list = calls;
    struct Level {
        InvokeCopies& copies;
        BindingCalls& list;
        explicit Level(InvokeCopies& c, BindingCalls& l) : copies(c), list(l) { ++copies.depth; }
        // The targets are let go; the texts stay for the next copy to write over.
        ~Level() {
            // In a destructor so that the level is also given back when an operation throws.
            --copies.depth;
            for (BindingCall& c : list) c.target.reset();
        }
    } level(copies, list);
    for (const BindingCall& c : list) {
        // Entries that Read rejected stay in the list without a type or op, and are passed over
        // here.
        if (!c.op || !c.type) continue;
        GameObject* go = c.target.get();
        if (!go) {
            Log::Warning("Binding " + c.type->name + "." + c.op->name + ": target " + c.targetPath + " is gone");
            continue;
        }
        // Looked up just before the call, since an earlier call in the same list may have changed
        // the target's components.
        void* self = FindComponent(*go, *c.type);
        if (!self) {
            Log::Warning("Binding " + c.type->name + "." + c.op->name + ": " + go->path() + " has no " + c.type->name);
            continue;
        }
        c.op->call(self, c.hasArg ? c.arg : dynamicArg);
    }
}

bool Binding::Add(GameObject* target, const std::string& typeAndOp, Arg arg) {
    // Splits at the last dot, so "A.B.Run" would mean operation Run of type "A.B".
    size_t dot = typeAndOp.rfind('.');
    if (dot == std::string::npos || !target || !target->world()) return false;
    const TypeInfo* type = target->world()->registry().Find(typeAndOp.substr(0, dot));
    if (!type || !type->isComponent) return false;
    const OpInfo* op = type->FindOp(typeAndOp.substr(dot + 1));
    if (!op) return false;
    BindingCall c;
    c.target = target;
    c.targetPath = target->path();
    c.type = type;
    c.op = op;
    // An empty arg means that none was authored, so Invoke passes the caller's argument instead.
    c.hasArg = !std::holds_alternative<std::monostate>(arg);
    c.arg = std::move(arg);
    calls.push_back(std::move(c));
    return true;
}

void Codec<Binding>::Read(const Json& j, Binding& v, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(std::string("expected a list of {\"target\", \"op\", \"arg\"}, got ") + JsonTypeName(j));
        return;
    }
    v.calls.clear();
    // Sized once, before the loop: the deferred steps below keep pointers to these elements and to
    // their args, so the list must not grow or be rebuilt until they have run.
    v.calls.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope scope(ctx, std::to_string(i));
        const Json& e = j[i];
        BindingCall& call = v.calls[i];
        if (!e.is_object() || !e.contains("op") || !e["op"].is_string() || !e.contains("target") ||
            !e["target"].is_string()) {
            ctx.Error("a binding needs \"target\" (a path) and \"op\" (\"Type.Operation\")");
            continue;
        }
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "op" && it.key() != "arg")
                ctx.Error("unknown binding key \"" + it.key() + "\" (a binding has target, op and arg)");
        std::string opName = e["op"].get<std::string>();
        size_t dot = opName.rfind('.');
        if (dot == std::string::npos) {
            ctx.Error("op \"" + opName + "\" must be written \"Type.Operation\"");
            continue;
        }
        std::string typeName = opName.substr(0, dot), op = opName.substr(dot + 1);
        const TypeInfo* type = ctx.registry().Find(typeName);
        if (!type || !type->isComponent) {
            std::string hint = NearestName(typeName, ctx.registry().Names());
            ctx.Error("unknown component type \"" + typeName + "\"" +
                      (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
            continue;
        }
        const OpInfo* info = type->FindOp(op);
        if (!info) {
            std::string hint = NearestName(op, type->OpNames());
            ctx.Error(typeName + " has no operation \"" + op + "\"" +
                      (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
            continue;
        }
        call.type = type;
        call.op = info;
        if (e.contains("arg")) {
            const Json& a = e["arg"];
            call.hasArg = true;
            // The parameter type decides how a number is stored: 3 becomes 3.0f for a Float
            // parameter and stays an int otherwise, while 2.5 is stored as a float and so fails
            // the check below for Int. A JSON null ends as an empty argument with hasArg set,
            // which still keeps the caller's value out.
            if (a.is_boolean()) call.arg = a.get<bool>();
            else if (a.is_number_integer() && info->param != ArgKind::Float) call.arg = a.get<int>();
            else if (a.is_number()) call.arg = a.get<float>();
            else if (a.is_string() && info->param == ArgKind::Object) {
                std::string ref = a.get<std::string>();
                Arg* slot = &call.arg;
                ctx.Defer([slot, ref, &ctx] {
                    if (GameObject* go = ctx.ResolveObject(ref)) *slot = Ref<GameObject>(go);
                });
                // An empty reference holds the place, so the ArgFits check below passes before the
                // object is resolved.
                call.arg = Ref<GameObject>{};
            } else if (a.is_string()) {
                call.arg = a.get<std::string>();
                if (const NameSlot* slot = ctx.registry().declarations().ArgSlot(opName)) {
                    PathScope argScope(ctx, "arg");
                    ctx.NameUsed(slot->kind, slot->category, a.get<std::string>());
                }
            } else call.arg = std::monostate{};
            if (!ArgFits(call.arg, info->param))
                ctx.Error(opName + " takes " +
                          (info->param == ArgKind::None ? std::string("no argument")
                                                        : std::string("a ") + ArgKindName(info->param)) +
                          ", the binding gives " + JsonTypeName(a));
        }
        std::string target = e["target"].get<std::string>();
        call.targetPath = target;
        BindingCall* slot = &call;
        // The strings are captured by value because they are locals of this loop; ctx is captured
        // by reference and must outlive the deferred step. If the object or its component is not
        // found, target stays empty and Invoke logs a warning instead of calling.
        ctx.Defer([slot, target, type, typeName, &ctx] {
            GameObject* go = ctx.ResolveObject(target);
            if (!go) return;
            if (!FindComponent(*go, *type)) {
                ctx.Error("binding target " + go->path() + " has no component " + typeName);
                return;
            }
            slot->target = go;
        });
    }
}

// World::Instantiate copies fields only once the whole new hierarchy is built, so each copied
// object already has its pair in r. The casts hold because a GameObject is paired with a
// GameObject. The type, op and targetPath stay as they were.
void Codec<Binding>::Remap(Binding& v, const RemapContext& r) {
    for (auto& c : v.calls) {
        if (c.target) c.target = static_cast<GameObject*>(r.Map(c.target.get()));
        if (auto* obj = std::get_if<Ref<GameObject>>(&c.arg); obj && *obj)
            *obj = static_cast<GameObject*>(r.Map(obj->get()));
    }
}

}  // namespace sk
