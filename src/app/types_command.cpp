/*
 * Describes the registered content types, events, screens and layers, as JSON or as text. Both
 * forms draw on the same helpers: ShapeText words a field's type, FindOrHint looks a type up by
 * name, and the Sorted functions put events and screens in order. Defaults are read from an object
 * that DefaultValue provides for the type, which has to live as long as its fields are being
 * described. Nothing here changes the registry.
 */
#include "app/types_command.h"

#include "app/field_defaults.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <ostream>

#include "platform/engine/component.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {

// GameObject is answered before the lookup, as content calls it an object. A type the registry
// does not know gives a placeholder, so one missing registration does not stop the listing.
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
        case K::LayerMask: return "layer list [0..31]";  // the layers' names are in the list of types
        case K::Enum: {
            // Without registered names the enum can only be described as a number.
            if (s.enumNames.empty()) return "enum (number)";
            std::string out = "one of";
            for (const auto& n : s.enumNames) out += " " + n;
            return out;
        }
        // The element's shape is worded by the same function, so nested lists read outwards in: a
        // list of lists of int gives "list of list of int". A list with no element shape falls
        // back to "list of values".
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

// Returns null once the message is on err, so callers only have to stop. The nearest registered
// name is added when there is one.
const TypeInfo* FindOrHint(const TypeRegistry& registry, const std::string& name, std::ostream& err) {
    const TypeInfo* t = registry.Find(name);
    if (!t) {
        err << "skirmish types: no type \"" << name << "\"";
        const std::string hint = NearestName(name, registry.Names());
        if (!hint.empty()) err << " (did you mean \"" << hint << "\"?)";
        err << "\n";
    }
    return t;
}

// Sorts a copy by category, then by name within it, leaving the registry's own order as it was.
std::vector<DeclaredScreen> SortedScreens(const TypeRegistry& registry) {
    auto screens = registry.declarations().screens();
    std::sort(screens.begin(), screens.end(),
              [](const auto& a, const auto& b) { return std::tie(a.category, a.name) < std::tie(b.category, b.name); });
    return screens;
}

std::vector<std::string> SortedEvents(const TypeRegistry& registry) {
    auto events = registry.declarations().events();
    std::sort(events.begin(), events.end());
    return events;
}

// obj is the default object of type t, from which the field's default is read. Keys that do not
// apply are left out rather than written as null, so a reader must test for them.
nlohmann::json FieldJson(const TypeRegistry& r, const TypeInfo& t, const FieldInfo& f, const void* obj) {
    nlohmann::json j = {{"name", f.name}, {"type", ShapeText(r, f.shape)}};
    if (!f.description.empty()) j["description"] = f.description;
    if (f.unit != Unit::None) j["unit"] = UnitName(f.unit);
    // The two forms of the default are decided separately: a field may have a JSON value, a text,
    // both or neither.
    if (auto d = DefaultJson(f, obj)) j["default"] = *d;
    if (const std::string text = FieldText(r, f, obj); !text.empty()) j["default_text"] = text;
    if (f.ranged) {
        j["minimum"] = f.min;
        j["maximum"] = f.max;
    }
    if (f.nonEmpty) j["non_empty"] = true;
    if (f.shape.kind == FieldShape::Kind::Enum && !f.shape.enumNames.empty()) j["values"] = f.shape.enumNames;
    // Run-time overwrites are declared apart from the field and found by type name and field name
    // together.
    if (const DeclaredOverwrite* o = r.declarations().OverwriteOf(t.name, f.name)) j["set_at_run_time"] = o->by;
    return j;
}

nlohmann::json OneTypeJson(const TypeRegistry& r, const TypeInfo& t) {
    nlohmann::json j = {{"name", t.name}, {"kind", t.isComponent ? "component" : "record"}};
    if (!t.subsystem.empty()) j["subsystem"] = t.subsystem;
    if (!t.description.empty()) j["description"] = t.description;
    // One default object serves all the fields. It is a named local because get() hands out a
    // pointer that the loop goes on using.
    const DefaultValue defaults(t);
    nlohmann::json fields = nlohmann::json::array();
    for (const FieldInfo& f : t.fields) fields.push_back(FieldJson(r, t, f, defaults.get()));
    j["fields"] = std::move(fields);
    nlohmann::json ops = nlohmann::json::array();
    // An operation without an argument has no "arg" key, while "fields" and "operations" are
    // written even when empty.
    for (const OpInfo& o : t.ops) {
        nlohmann::json op = {{"name", o.name}};
        if (o.param != ArgKind::None) op["arg"] = ArgKindName(o.param);
        ops.push_back(std::move(op));
    }
    j["operations"] = std::move(ops);
    return j;
}

}  // namespace

nlohmann::json TypesJson(const TypeRegistry& registry) {
    nlohmann::json types = nlohmann::json::array();
    for (const auto& t : registry.types()) types.push_back(OneTypeJson(registry, *t));
    nlohmann::json layers = nlohmann::json::array();
    // Layers are numbered 0 to 31; those without a name are skipped, so a reader must use the
    // "layer" number and not the position in the array.
    for (int l = 0; l < 32; ++l)
        if (const auto n = registry.layerNames().Of(l); !n.empty()) layers.push_back({{"layer", l}, {"name", n}});
    return {{"types", std::move(types)}, {"layers", std::move(layers)}};
}

// On an unknown name out is left as it was.
bool TypeJson(const TypeRegistry& registry, const std::string& name, nlohmann::json& out, std::ostream& err) {
    const TypeInfo* t = FindOrHint(registry, name, err);
    if (!t) return false;
    out = OneTypeJson(registry, *t);
    return true;
}

nlohmann::json EventsJson(const TypeRegistry& registry) { return {{"events", SortedEvents(registry)}}; }

nlohmann::json ScreensJson(const TypeRegistry& registry) {
    nlohmann::json screens = nlohmann::json::array();
    for (const auto& s : SortedScreens(registry)) screens.push_back({{"category", s.category}, {"name", s.name}});
    return {{"screens", std::move(screens)}};
}

void PrintTypeList(const TypeRegistry& registry, std::ostream& out) {
    // The map finds a group by name, while order remembers when each group first appeared: types
    // from subsystems B, A, B print as group B with two types, then group A.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const TypeInfo*>> bySubsystem;
    for (const auto& t : registry.types()) {
        const std::string sub = t->subsystem.empty() ? "other" : t->subsystem;
        // This test must come before the push below, because indexing the map creates the entry
        // and the group would then never be added to order.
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
    out << "\nlayers (content gives a layer, or a list of them, by number):\n";
    for (int l = 0; l < 32; ++l)
        if (!registry.layerNames().Of(l).empty()) out << "  " << registry.layerNames().Text(l) << "\n";
    out << "\n`skirmish types NAME` shows a type's fields and operations.\n";
}

bool PrintType(const TypeRegistry& registry, const std::string& name, std::ostream& out, std::ostream& err) {
    const TypeInfo* t = FindOrHint(registry, name, err);
    if (!t) return false;
    out << t->name << ": " << (t->isComponent ? "component" : "record") << " of "
        << (t->subsystem.empty() ? "no subsystem" : t->subsystem) << "\n";
    if (!t->description.empty()) out << "  " << t->description << "\n";
    const DefaultValue defaults(*t);
    const void* obj = defaults.get();
    if (t->fields.empty()) out << "no fields\n";
    else out << "fields:\n";
    for (const FieldInfo& f : t->fields) {
        // The type column starts after 2 + 31 + 1 = 34 characters. The description and run-time
        // lines below indent by 2 + 32 = 34 to line up with it, so these widths change together; a
        // longer name pushes its own type to the right.
        out << "  " << std::left << std::setw(31) << f.name << " " << ShapeText(registry, f.shape);
        if (f.unit != Unit::None) out << ", " << UnitName(f.unit);
        if (f.nonEmpty) out << ", at least one";
        if (f.ranged) out << ", from " << f.min << " to " << f.max;
        if (const std::string d = FieldText(registry, f, obj); !d.empty()) out << "; default " << d;
        out << "\n";
        if (!f.description.empty()) out << "  " << std::setw(32) << "" << f.description << "\n";
        if (const DeclaredOverwrite* o = registry.declarations().OverwriteOf(t->name, f.name))
            out << "  " << std::setw(32) << ""
                << "set at run time: " << o->by << "\n";
    }
    // A type without operations gets no heading at all, unlike one without fields, which says so.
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
    for (const auto& e : SortedEvents(registry)) out << e << "\n";
}

void PrintScreens(const TypeRegistry& registry, std::ostream& out) {
    for (const auto& s : SortedScreens(registry)) out << s.category << " " << s.name << "\n";
}

}  // namespace sk
