#include "app/types_command.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <ostream>

#include "platform/engine/component.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {

std::string TypeNameOf(const TypeRegistry& r, std::type_index t) {
    if (t == typeid(GameObject)) return "object";
    const TypeInfo* info = r.Find(t);
    return info ? info->name : "(unregistered type)";
}

// What content writes for a value of this shape.
std::string ShapeText(const TypeRegistry& r, const FieldShape& s) {
    using K = FieldShape::Kind;
    switch (s.kind) {
        case K::Int: return "int";
        case K::Float: return "float";
        case K::Bool: return "bool";
        case K::String: return "string";
        case K::Vector2: return "[x, y]";
        case K::Vector3: return "[x, y, z]";
        case K::Rotation: return "Euler degrees [x, y, z]";
        case K::Colour: return "colour \"#rrggbb[aa]\"";
        case K::LayerMask: return "layer list [0..31]";
        case K::Enum: {
            if (s.enumNames.empty()) return "enum (number)";
            std::string out = "one of";
            for (const auto& n : s.enumNames) out += " " + n;
            return out;
        }
        case K::List: return "list of " + (s.element ? ShapeText(r, *s.element) : std::string("values"));
        case K::ObjectRef: return "object path or template:PATH";
        case K::Binding: return "binding [{target, op: \"Type.Operation\", arg}]";
        case K::ComponentRef: return "reference to " + TypeNameOf(r, s.target);
        case K::Record: return "record " + TypeNameOf(r, s.target);
        case K::Asset: return "asset:PATH of " + TypeNameOf(r, s.target);
        case K::Other: break;
    }
    return "value";
}

// A default-constructed instance of the type, to read its fields' defaults from.
struct Instance {
    std::unique_ptr<Component> component;
    std::shared_ptr<void> record;
    const void* get(const TypeInfo& t) const {
        if (record) return record.get();
        return component ? t.cast(component.get()) : nullptr;
    }
};

Instance MakeInstance(const TypeInfo& t) {
    Instance i;
    if (t.isComponent && t.create) i.component = t.create();
    else if (t.createRecord) i.record = t.createRecord();
    return i;
}

}  // namespace

void PrintTypeList(const TypeRegistry& registry, std::ostream& out) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<const TypeInfo*>> bySubsystem;
    for (const auto& t : registry.types()) {
        const std::string sub = t->subsystem.empty() ? "other" : t->subsystem;
        if (!bySubsystem.count(sub)) order.push_back(sub);
        bySubsystem[sub].push_back(t.get());
    }
    for (const auto& sub : order) {
        auto& list = bySubsystem[sub];
        std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->name < b->name; });
        out << sub << " (" << list.size() << ")\n";
        for (const TypeInfo* t : list)
            out << "  " << std::left << std::setw(40) << t->name << (t->isComponent ? "component" : "record") << "\n";
    }
    out << "\n`skirmish types NAME` shows a type's fields and operations.\n";
}

bool PrintType(const TypeRegistry& registry, const std::string& name, std::ostream& out, std::ostream& err) {
    const TypeInfo* t = registry.Find(name);
    if (!t) {
        err << "skirmish types: no type \"" << name << "\"";
        const std::string hint = NearestName(name, registry.Names());
        if (!hint.empty()) err << " (did you mean \"" << hint << "\"?)";
        err << "\n";
        return false;
    }
    out << t->name << ": " << (t->isComponent ? "component" : "record") << " of "
        << (t->subsystem.empty() ? "no subsystem" : t->subsystem) << "\n";
    const Instance instance = MakeInstance(*t);
    const void* obj = instance.get(*t);
    if (t->fields.empty()) out << "no fields\n";
    else out << "fields:\n";
    for (const FieldInfo& f : t->fields) {
        out << "  " << std::left << std::setw(31) << f.name << " " << ShapeText(registry, f.shape);
        if (f.nonEmpty) out << ", at least one";
        if (f.ranged) out << ", from " << f.min << " to " << f.max;
        if (obj && f.defaultText) {
            const std::string d = f.defaultText(obj);
            if (!d.empty()) out << "; default " << d;
        }
        out << "\n";
        if (const DeclaredOverwrite* o = registry.declarations().OverwriteOf(t->name, f.name))
            out << "  " << std::setw(32) << ""
                << "set at run time: " << o->by << "\n";
    }
    if (!t->ops.empty()) {
        out << "operations (for bindings \"" << t->name << ".Op\" and `call`):\n";
        for (const OpInfo& o : t->ops) {
            out << "  " << o.name << "(";
            if (o.param != ArgKind::None) out << ArgKindName(o.param);
            out << ")\n";
        }
    }
    return true;
}

void PrintEvents(const TypeRegistry& registry, std::ostream& out) {
    auto events = registry.declarations().events();
    std::sort(events.begin(), events.end());
    for (const auto& e : events) out << e << "\n";
}

void PrintScreens(const TypeRegistry& registry, std::ostream& out) {
    auto screens = registry.declarations().screens();
    std::sort(screens.begin(), screens.end(),
              [](const auto& a, const auto& b) { return std::tie(a.category, a.name) < std::tie(b.category, b.name); });
    for (const auto& s : screens) out << s.category << " " << s.name << "\n";
}

}  // namespace sk
