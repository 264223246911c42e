/*
 * Builds one JSON Schema for the content files out of the type registry. ContentSchema goes
 * through the registered types; FieldProperties describes each type's fields, taking the form of a
 * value from ValueSchema, the text from FieldDescription and the default from a DefaultValue of
 * the type. The results are gathered under $defs and point at each other by name, so a
 * definition's key and the references to it have to be spelled alike.
 */
#include "app/content_schema.h"

#include "app/field_defaults.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {

using json = nlohmann::json;

// An array of exactly n numbers: Numbers(2) accepts [1, 2] and refuses [1, 2, 3].
json Numbers(int n) { return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", n}, {"maxItems", n}}; }

// The kind in front keeps a type's definitions apart: a record type T has both "record.T" and
// "asset.T".
std::string DefName(const TypeInfo& t, const char* kind) { return std::string(kind) + "." + t.name; }

// The schema of one field's value, as the codecs read it.
json ValueSchema(const TypeRegistry& r, const FieldShape& s) {
    using K = FieldShape::Kind;
    switch (s.kind) {
        case K::Int: return {{"type", "integer"}};
        case K::Float: return {{"type", "number"}};
        case K::Bool: return {{"type", "boolean"}};
        case K::String: return {{"type", "string"}};
        case K::Vector2: return Numbers(2);
        case K::Vector3:
        case K::Rotation: return Numbers(3);
        case K::Colour:
            // Either "#" with 6 or 8 hex digits, such as "#ff8800", or a list of 3 or 4 numbers.
            return {{"anyOf",
                     json::array(
                         {{{"type", "string"}, {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}},
                          {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 4}}})}};
        case K::LayerMask:
            // Either one integer for the whole mask or a list of layer numbers, such as [0, 3].
            return {{"anyOf", json::array({{{"type", "integer"}},
                                           {{"type", "array"},
                                            {"items", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}}}})}};
        case K::Enum: {
            // An integer is accepted in any case. The names are added only when there are some,
            // since an empty enum would match nothing.
            json any = json::array({{{"type", "integer"}}});
            if (!s.enumNames.empty()) any.push_back({{"enum", s.enumNames}});
            return {{"anyOf", any}};
        }
        // Recurses into the element, so lists of lists work. Without a known element type the
        // items may be anything.
        case K::List: return {{"type", "array"}, {"items", s.element ? ValueSchema(r, *s.element) : json::object()}};
        case K::ObjectRef:
        case K::ComponentRef: {
            // null stands for no reference. The target's type goes into the description only, as
            // the schema cannot check what a string points to.
            json j = {{"type", json::array({"string", "null"})}};
            if (s.kind == K::ComponentRef)
                if (const TypeInfo* t = r.Find(s.target)) j["description"] = "a reference to a " + t->name;
            return j;
        }
        case K::Record: {
            // A reference instead of a copy, so a record that contains itself does not recurse
            // without end. The name resolves only for a type that is not a component, since only
            // those get a "record" definition; an unknown target accepts any value.
            const TypeInfo* t = r.Find(s.target);
            return t ? json{{"$ref", "#/$defs/" + DefName(*t, "record")}} : json::object();
        }
        case K::Asset: {
            const TypeInfo* t = r.Find(s.target);
            // Three forms: a string starting with "asset:", null, or, when the type is known, the
            // record written in place.
            json any = json::array({{{"type", "string"}, {"pattern", "^asset:"}}, {{"type", "null"}}});
            if (t) any.push_back({{"$ref", "#/$defs/" + DefName(*t, "record")}});
            return {{"anyOf", any}};
        }
        case K::Binding:
            // An operation is two words around one dot: "A.B" passes, while "B" and "A.B.C" do
            // not. arg may hold any value.
            return {{"type", "array"},
                    {"items",
                     {{"type", "object"},
                      {"required", {"target", "op"}},
                      {"properties",
                       {{"target", {{"type", "string"}}},
                        {"op", {{"type", "string"}, {"pattern", "^[A-Za-z0-9_]+\\.[A-Za-z0-9_]+$"}}},
                        {"arg", json::object()}}},
                      {"additionalProperties", false}}}};
        // Falls through to the empty schema, which accepts everything.
        case K::Other: break;
    }
    return json::object();
}

// Joins the named layers out of the 32 with commas and skips the rest; the result is empty when
// none has a name.
std::string NamedLayers(const TypeRegistry& r) {
    std::string named;
    for (int l = 0; l < 32; ++l)
        if (!r.layerNames().Of(l).empty()) named += (named.empty() ? "" : ", ") + r.layerNames().Text(l);
    return named;
}

// What an editor shows beside the field: its meaning, its unit, and for a mask the layers' names.
std::string FieldDescription(const TypeRegistry& r, const FieldInfo& f) {
    std::string d = f.description;
    if (f.unit != Unit::None) d += (d.empty() ? "" : " ") + std::string("(") + std::string(UnitName(f.unit)) + ")";
    if (f.shape.kind == FieldShape::Kind::LayerMask)
        if (const std::string named = NamedLayers(r); !named.empty())
            d += (d.empty() ? "" : " ") + std::string("Layers: ") + named + ".";
    return d;
}

// Maps each field's name to its schema. The form comes first, then the limits, description and
// default are laid over it.
json FieldProperties(const TypeRegistry& r, const TypeInfo& t) {
    // Made once per type and kept through the loop, because each field's default is read from it.
    const DefaultValue defaults(t);
    json props = json::object();
    for (const FieldInfo& f : t.fields) {
        json v = ValueSchema(r, f.shape);
        // value() gives null where "type" is absent, so schemas made of anyOf are left alone.
        if (f.nonEmpty && v.value("type", json()) == "array") v["minItems"] = 1;
        if (f.ranged) {
            v["minimum"] = f.min;
            v["maximum"] = f.max;
        }
        // A component reference already carries a description. It follows the field's own text in
        // brackets, as in "Aim. (a reference to a T)", or stands alone without brackets when the
        // field has no text.
        std::string d = FieldDescription(r, f);
        if (v.contains("description"))
            d += (d.empty() ? "" : " (") + v["description"].get<std::string>() + (d.empty() ? "" : ")");
        if (!d.empty()) v["description"] = d;
        // This inner d is the result of DefaultJson, not the description. A field without one gets
        // no "default" key.
        if (auto d = DefaultJson(f, defaults.get())) v["default"] = *d;
        props[f.name] = std::move(v);
    }
    return props;
}

// Scene objects and templates share this form. Children refer back to the same definition, so
// nesting may go to any depth. No key is required, but an unlisted one is refused.
json ObjectSchema(const TypeRegistry& r) {
    json vec3 = Numbers(3);
    json layer = {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}, {"default", 0}};
    layer["description"] = "The object's physics layer.";
    if (const std::string named = NamedLayers(r); !named.empty())
        layer["description"] = layer["description"].get<std::string>() + " Layers: " + named + ".";
    return {{"type", "object"},
            {"properties",
             {{"name", {{"type", "string"}}},
              {"tag", {{"type", "string"}}},
              {"layer", layer},
              {"active", {{"type", "boolean"}}},
              {"position", vec3},
              {"rotation", vec3},
              {"scale", vec3},
              {"template", {{"type", "string"}}},
              {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}}},
              {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
            {"additionalProperties", false}};
}

}  // namespace

json ContentSchema(const TypeRegistry& registry) {
    json defs = json::object();
    json componentNames = json::array(), recordNames = json::array();
    json componentCases = json::array(), assetCases = json::array();
    for (const auto& tp : registry.types()) {
        const TypeInfo& t = *tp;
        json props = FieldProperties(registry, t);
        if (t.isComponent) {
            componentNames.push_back(t.name);
            // Since additionalProperties is false, keys that are not fields of the type have to be
            // listed too, or every component would be refused for its "type".
            props["type"] = {{"const", t.name}};
            props["enabled"] = {{"type", "boolean"}};
            defs[DefName(t, "component")] = {
                {"type", "object"}, {"properties", props}, {"additionalProperties", false}};
            if (!t.description.empty()) defs[DefName(t, "component")]["description"] = t.description;
            // Applies a type's definition only when "type" names it. An if on properties also
            // holds when the key is absent, which is why the component definition below requires
            // "type".
            componentCases.push_back({{"if", {{"properties", {{"type", {{"const", t.name}}}}}}},
                                      {"then", {{"$ref", "#/$defs/" + DefName(t, "component")}}}});
        } else {
            recordNames.push_back(t.name);
            defs[DefName(t, "record")] = {{"type", "object"}, {"properties", props}, {"additionalProperties", false}};
            if (!t.description.empty()) defs[DefName(t, "record")]["description"] = t.description;
            // Copied so that "$type" is added to the asset form only; a record written inside a
            // field does not list that key.
            json asset = props;
            asset["$type"] = {{"const", t.name}};
            defs[DefName(t, "asset")] = {{"type", "object"}, {"properties", asset}, {"additionalProperties", false}};
            assetCases.push_back({{"if", {{"properties", {{"$type", {{"const", t.name}}}}}}},
                                  {"then", {{"$ref", "#/$defs/" + DefName(t, "asset")}}}});
        }
    }
    defs["object"] = ObjectSchema(registry);
    // The enum refuses an unknown type name, which would match none of the cases and otherwise
    // pass.
    defs["component"] = {{"type", "object"},
                         {"required", {"type"}},
                         {"properties", {{"type", {{"enum", componentNames}}}}},
                         {"allOf", componentCases}};
    defs["assetFile"] = {{"type", "object"},
                         {"required", {"$type"}},
                         {"properties", {{"$type", {{"enum", recordNames}}}}},
                         {"allOf", assetCases}};
    defs["sceneFile"] = {{"type", "object"},
                         {"required", {"objects"}},
                         {"properties", {{"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
                         {"additionalProperties", false}};
    defs["sceneIndex"] = {{"type", "object"},
                          {"required", {"scenes"}},
                          {"properties", {{"scenes", {{"type", "array"}, {"items", {{"type", "string"}}}}}}},
                          {"additionalProperties", false}};
    defs["spriteCatalogue"] = {
        {"type", "object"},
        {"required", {"sprites"}},
        {"properties",
         {{"sprites",
           {{"type", "object"},
            {"additionalProperties",
             {{"type", "object"}, {"properties", {{"size", Numbers(2)}}}, {"additionalProperties", false}}}}}}},
        {"additionalProperties", false}};
    defs["fontCatalogue"] = {{"type", "object"},
                             {"required", {"fonts"}},
                             {"properties", {{"fonts", {{"type", "array"}, {"items", {{"type", "string"}}}}}}},
                             {"additionalProperties", false}};
    // oneOf needs exactly one match. Five forms each require a key of their own, such as "scenes"
    // or "$type", and the object form refuses those keys, so the forms do not overlap: {"scenes":
    // []} fits sceneIndex alone.
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"title", "Skirmish content: a scene, a template, a data asset or the scene index"},
            {"oneOf", json::array({{{"$ref", "#/$defs/sceneIndex"}},
                                   {{"$ref", "#/$defs/sceneFile"}},
                                   {{"$ref", "#/$defs/assetFile"}},
                                   {{"$ref", "#/$defs/object"}},
                                   {{"$ref", "#/$defs/spriteCatalogue"}},
                                   {{"$ref", "#/$defs/fontCatalogue"}}})},
            {"$defs", defs}};
}

}  // namespace sk
