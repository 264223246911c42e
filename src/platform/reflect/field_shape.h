/*
 * Maps a C++ field type to a runtime description of its kind, plus a text form of a value, both
 * chosen at compile time by specialising ShapeOf. Get needs no object and describes the type
 * alone; Default takes a value and formats it. Lists nest by asking for the shape of their element
 * type, while references, records and assets store a type_index that the reader of the shape can
 * look up. The specialisations run parallel to those of Codec, so a new kind of field needs one in
 * both places.
 */
#pragma once
// What a field's value looks like in content, for the content reference and the JSON Schema:
// the same kinds the codecs read, each with what it points at and its default as text.
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/layer_mask.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace sk {

class Component;
class GameObject;

struct FieldShape {
    enum class Kind {
        Int,
        Float,
        Bool,
        String,
        Vector2,
        Vector3,
        Rotation,
        Colour,
        LayerMask,
        Enum,
        List,
        ObjectRef,
        ComponentRef,
        Record,
        Asset,
        Binding,
        Other
    };
    Kind kind = Kind::Other;
    std::vector<std::string> enumNames;         // Enum: the names content may use, by value
    std::type_index target = typeid(void);      // ComponentRef, Record, Asset: the type pointed at
    std::shared_ptr<const FieldShape> element;  // List: the element's shape
};

// Unlike Codec, this has a fallback: a type without its own shape still compiles, with kind Other
// and an empty default text.
template <class V, class Enable = void>
struct ShapeOf {
    static FieldShape Get() { return {}; }
    static std::string Default(const V&) { return ""; }
};

namespace field_shape_detail {
template <class T>
concept Described = requires {
    &T::Describe;
}
&&!std::is_base_of_v<Component, T>;
template <class E>
concept Named = std::is_enum_v<E> && requires(E e) {
    EnumNames(e);
};
inline std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace field_shape_detail

// Get is complete here, but Default is only declared, so each type listed below needs a matching
// definition in the source file or the program will not link.
#define SK_SCALAR_SHAPE(T, K)                                                                \
    template <>                                                                              \
    struct ShapeOf<T> {                                                                      \
        static FieldShape Get() { return {FieldShape::Kind::K, {}, typeid(void), nullptr}; } \
        static std::string Default(const T& v);                                              \
    };
SK_SCALAR_SHAPE(int, Int)
SK_SCALAR_SHAPE(float, Float)
SK_SCALAR_SHAPE(bool, Bool)
SK_SCALAR_SHAPE(std::string, String)
SK_SCALAR_SHAPE(Vector2, Vector2)
SK_SCALAR_SHAPE(Vector3, Vector3)
SK_SCALAR_SHAPE(Quaternion, Rotation)
SK_SCALAR_SHAPE(Color, Colour)
SK_SCALAR_SHAPE(LayerMask, LayerMask)
#undef SK_SCALAR_SHAPE

template <class E>
struct ShapeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static FieldShape Get() {
        FieldShape s{FieldShape::Kind::Enum, {}, typeid(void), nullptr};
        // Enums without EnumNames leave the list empty, which tells a reader of the shape that no
        // names are known.
        if constexpr (field_shape_detail::Named<E>) s.enumNames = EnumNames(E{});
        return s;
    }
    static std::string Default(const E& v) {
        const int i = static_cast<int>(v);
        if constexpr (field_shape_detail::Named<E>) {
            auto names = EnumNames(E{});
            // The value serves as an index into the names, the reverse of what the codec does.
            // With two names, value 1 gives the second name in quotes, while value 5 falls through
            // and is written as 5.
            if (i >= 0 && static_cast<size_t>(i) < names.size()) return "\"" + names[i] + "\"";
        }
        return std::to_string(i);
    }
};

template <class T>
struct ShapeOf<std::vector<T>> {
    static FieldShape Get() {
        // The element shape is built recursively, so a list of lists of int gives List, List, Int.
        // It sits behind a pointer because FieldShape cannot contain itself.
        return {FieldShape::Kind::List, {}, typeid(void), std::make_shared<const FieldShape>(ShapeOf<T>::Get())};
    }
    static std::string Default(const std::vector<T>& v) {
        // Gives just the count for a filled list: three elements read "[3 entries]".
        return v.empty() ? "[]" : "[" + std::to_string(v.size()) + " entries]";
    }
};

template <>
struct ShapeOf<Ref<GameObject>> {
    static FieldShape Get() { return {FieldShape::Kind::ObjectRef, {}, typeid(void), nullptr}; }
    static std::string Default(const Ref<GameObject>& v) { return v ? "(set)" : "none"; }
};

template <class T>
struct ShapeOf<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    // The target is the type named in the Ref, which may be a base of the component found at run
    // time.
    static FieldShape Get() { return {FieldShape::Kind::ComponentRef, {}, typeid(T), nullptr}; }
    static std::string Default(const Ref<T>& v) { return v ? "(set)" : "none"; }
};

template <field_shape_detail::Described T>
struct ShapeOf<T> {
    static FieldShape Get() { return {FieldShape::Kind::Record, {}, typeid(T), nullptr}; }
    static std::string Default(const T&) { return "{...}"; }
};

template <field_shape_detail::Described T>
struct ShapeOf<std::shared_ptr<T>> {
    static FieldShape Get() { return {FieldShape::Kind::Asset, {}, typeid(T), nullptr}; }
    static std::string Default(const std::shared_ptr<T>& v) { return v ? "(inline record)" : "none"; }
};

}  // namespace sk
