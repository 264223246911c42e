/*
 * Builds one throwaway value of a type and reads field defaults out of it, as JSON for content or
 * as text for a reader. DefaultValue owns the component or record it creates, and its get()
 * pointer is what DefaultJson and FieldText take as obj. That pointer dies with the DefaultValue,
 * so keep the object alive while reading; a null obj gives no default.
 */
#include "app/field_defaults.h"

#include "platform/engine/component.h"
#include "platform/reflect/type_registry.h"

namespace sk {

DefaultValue::DefaultValue(const TypeInfo& t) {
    if (t.isComponent && t.create) {
        component_ = t.create();
        obj_ = component_ && t.cast ? t.cast(component_.get()) : nullptr;
    } else if (t.createRecord) {
        record_ = t.createRecord();
        obj_ = record_.get();
    }
}

// Defined here because destroying the unique_ptr needs the complete Component, which the header
// merely declares.
DefaultValue::~DefaultValue() = default;

std::optional<nlohmann::json> DefaultJson(const FieldInfo& f, const void* obj) {
    using K = FieldShape::Kind;
    if (!obj) return std::nullopt;
    if (f.mask) {
        const LayerMask m = f.mask(obj);
        // The value -1 is kept as a number; a mask holding layers 0 and 3 becomes [0, 3].
        if (m.value == -1) return nlohmann::json(-1);
        nlohmann::json layers = nlohmann::json::array();
        for (int l = 0; l < 32; ++l)
            if (m.Contains(l)) layers.push_back(l);
        return layers;
    }
    if (!f.defaultText) return std::nullopt;
    const std::string text = f.defaultText(obj);
    switch (f.shape.kind) {
        case K::ObjectRef:
        case K::ComponentRef:
        case K::Asset:
            if (text == "none") return nlohmann::json(nullptr);
            return std::nullopt;
        case K::List:
        case K::Binding:
            // An empty list that content must fill is no default to offer.
            if (text == "[]" && !f.nonEmpty) return nlohmann::json::array();
            return std::nullopt;
        case K::Record:
        case K::Other: return std::nullopt;
        default: break;
    }
    // The scalar shapes write their defaults as content does ("#rrggbbaa", "Name", [x, y, z]).
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // The parse runs with exceptions off, so text that is not JSON arrives here as a discarded
    // value.
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string FieldText(const TypeRegistry& r, const FieldInfo& f, const void* obj) {
    if (!obj) return {};
    if (f.mask) return r.layerNames().MaskText(f.mask(obj));
    return f.defaultText ? f.defaultText(obj) : std::string();
}

}  // namespace sk
