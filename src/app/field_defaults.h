#pragma once
// The defaults of a type's fields as the content reference and the JSON Schema give them: read
// from a default-constructed value of the type.
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

namespace sk {

class Component;
class TypeRegistry;
struct FieldInfo;
struct TypeInfo;

// A default-constructed value of a type (a component or a record), to read its fields from.
class DefaultValue {
public:
    explicit DefaultValue(const TypeInfo& t);
    ~DefaultValue();
    // The value as the type itself, or nullptr when the type cannot be built.
    const void* get() const { return obj_; }

private:
    std::unique_ptr<Component> component_;
    std::shared_ptr<void> record_;
    const void* obj_ = nullptr;
};

// The field's default as content would write it; nothing when content cannot write it as one
// value (a list with entries, a set reference, a nested record) or when it is no valid content
// (an empty list that must not be empty).
std::optional<nlohmann::json> DefaultJson(const FieldInfo& f, const void* obj);

// The field's value in obj as text for a person (the default, in a default value), a mask by
// its layers' names; empty when unknown.
std::string FieldText(const TypeRegistry& r, const FieldInfo& f, const void* obj);

}  // namespace sk
