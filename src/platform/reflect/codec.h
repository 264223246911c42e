#pragma once
// How each kind of field value is read from content and copied when an object is cloned.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

// Only the declaration of Json: the units that read values (codec.cpp, the content loader, the
// field codecs of a subsystem) include <nlohmann/json.hpp> themselves, so the many units that
// see the registry do not compile the whole library.
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/layer_mask.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/reflect/read_context.h"

namespace sk {

using Json = nlohmann::json;
struct TypeInfo;
const char* JsonTypeName(const Json& j);

// Excluding components keeps a component type that has Describe from matching the record codec,
// which would read it as a value held in place.
template <class T>
concept DescribedRecord = requires {
    &T::Describe;
}
&&!std::is_base_of_v<Component, T>;

// Enums may name their values: `inline std::vector<std::string> EnumNames(MyEnum) { ... }`.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    // The call is unqualified, so EnumNames is found by argument-dependent lookup when the
    // template is used. The overload therefore has to be declared in the enum's own namespace;
    // otherwise the enum counts as unnamed and takes integers only.
    EnumNames(e);
};

// With no definition here, a field whose type has no specialisation fails to compile instead of
// being skipped at run time. Enable gives partial specialisations a place for their enable_if
// test.
template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<int> {
    static std::string Name() { return "int"; }
    static void Read(const Json& j, int& v, ReadContext& ctx);
    static void Remap(int&, const RemapContext&) {}
};
template <>
struct Codec<float> {
    static std::string Name() { return "float"; }
    static void Read(const Json& j, float& v, ReadContext& ctx);
    static void Remap(float&, const RemapContext&) {}
};
template <>
struct Codec<bool> {
    static std::string Name() { return "bool"; }
    static void Read(const Json& j, bool& v, ReadContext& ctx);
    static void Remap(bool&, const RemapContext&) {}
};
template <>
struct Codec<std::string> {
    static std::string Name() { return "string"; }
    static void Read(const Json& j, std::string& v, ReadContext& ctx);
    static void Remap(std::string&, const RemapContext&) {}
};
template <>
struct Codec<Vector2> {
    static std::string Name() { return "vector2"; }
    static void Read(const Json& j, Vector2& v, ReadContext& ctx);
    static void Remap(Vector2&, const RemapContext&) {}
};
template <>
struct Codec<Vector3> {
    static std::string Name() { return "vector3"; }
    static void Read(const Json& j, Vector3& v, ReadContext& ctx);
    static void Remap(Vector3&, const RemapContext&) {}
};
template <>
struct Codec<Quaternion> {
    static std::string Name() { return "rotation (Euler degrees)"; }
    static void Read(const Json& j, Quaternion& v, ReadContext& ctx);
    static void Remap(Quaternion&, const RemapContext&) {}
};
template <>
struct Codec<Color> {
    static std::string Name() { return "colour"; }
    static void Read(const Json& j, Color& v, ReadContext& ctx);
    static void Remap(Color&, const RemapContext&) {}
};

template <>
struct Codec<LayerMask> {
    static std::string Name() { return "layer mask (list of layers 0..31, or bits)"; }
    static void Read(const Json& j, LayerMask& v, ReadContext& ctx);
    static void Remap(LayerMask&, const RemapContext&) {}
};

// An enum value, as its number or (names given) its name; the value in range is stored in
// value and true returned, otherwise the problem is reported. names is nullptr for an enum
// without names.
bool ReadEnumValue(const Json& j, long long& value, const std::vector<std::string>* names, ReadContext& ctx);

// A value that tells its object's watchers of writes reads as the value does.
template <class V>
struct Codec<Watched<V>> {
    static std::string Name() { return Codec<V>::Name(); }
    static void Read(const Json& j, Watched<V>& w, ReadContext& ctx) {
        V v = w;
        Codec<V>::Read(j, v, ctx);
        w = v;
    }
    static void Remap(Watched<V>& w, const RemapContext& r) {
        V v = w;
        Codec<V>::Remap(v, r);
        w = v;
    }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Name() { return "enum"; }
    static void Read(const Json& j, E& v, ReadContext& ctx) {
        long long x = 0;
        bool ok;
        if constexpr (NamedEnum<E>) {
            const auto names = EnumNames(E{});
            ok = ReadEnumValue(j, x, &names, ctx);
        } else {
            ok = ReadEnumValue(j, x, nullptr, ctx);
        }
        if (ok) v = static_cast<E>(x);
    }
    static void Remap(E&, const RemapContext&) {}
};

// A number read into a field with bounds: a number in content (anything else is the codec's
// to report) whose value lies outside lo..hi is an error showing what content gave.
void CheckFieldRange(const Json& j, double value, double lo, double hi, const std::string& why, ReadContext& ctx);

// A list: resize is given the element count, then read is called for each element in order
// (inside the element's path). Reports anything but a list.
void ReadList(const Json& j, ReadContext& ctx, const std::function<void(size_t)>& resize,
              const std::function<void(const Json&, size_t)>& read);

template <class T>
struct Codec<std::vector<T>> {
    static std::string Name() { return "list of " + Codec<T>::Name(); }
    static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
        ReadList(
            j, ctx,
            [&v](size_t n) {
                v.clear();
                v.resize(n);
            },
            [&v, &ctx](const Json& e, size_t i) { Codec<T>::Read(e, v[i], ctx); });
    }
    static void Remap(std::vector<T>& v, const RemapContext& r) {
        for (auto& e : v) Codec<T>::Remap(e, r);
    }
};

// Objects: a scene path, a relative path inside a template, or a template.
template <>
struct Codec<Ref<GameObject>> {
    static std::string Name() { return "object reference"; }
    static void Read(const Json& j, Ref<GameObject>& v, ReadContext& ctx);
    static void Remap(Ref<GameObject>& v, const RemapContext& r) {
        // Map returns its argument when the object is not part of the copied hierarchy, so
        // references to outside objects stay as they are. The static_cast relies on the context
        // pairing a GameObject with a GameObject.
        if (v) v = static_cast<GameObject*>(r.Map(v.get()));
    }
};

// Components: "PATH:Type" or "PATH" (the first component of the field's type there).
void ReadComponentRef(const Json& j, ReadContext& ctx,
                      const std::function<bool(GameObject*, const std::string&)>& bind);

template <class T>
struct Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static std::string Name() { return "component reference"; }
    static void Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
        // The callback writes through this address, so v must not move until ReadComponentRef is
        // done with it. When no component matches, the callback returns false and v is unchanged.
        Ref<T>* slot = &v;
        ReadComponentRef(j, ctx, [slot](GameObject* go, const std::string& typeName) {
            for (auto& c : go->components()) {
                // An empty type name skips this filter and leaves the choice to the cast below.
                // With a name, both tests must pass, and a component without type information is
                // passed over.
                if (!typeName.empty() && (!c->type() || !TypeMatches(*c, typeName))) continue;
                if (auto* t = c->template As<T>()) {
                    *slot = t;
                    return true;
                }
            }
            return false;
        });
    }
    static void Remap(Ref<T>& v, const RemapContext& r) {
        if (!v) return;
        // The map is keyed by Object address, so the reference is cast to Object for the lookup
        // and back to T afterwards. If either cast fails, v keeps its current target.
        if (auto* mapped = dynamic_cast<T*>(r.Map(dynamic_cast<Object*>(v.get())))) v = mapped;
    }
    static bool TypeMatches(const Component& c, const std::string& typeName);
};

bool ComponentTypeNamed(const Component& c, const std::string& typeName);
template <class T>
bool Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>>::TypeMatches(const Component& c,
                                                                                  const std::string& n) {
    return ComponentTypeNamed(c, n);
}

// Records described with fields: a JSON object.
void ReadRecordFields(const Json& j, void* obj, const TypeInfo& type, ReadContext& ctx);
void RemapRecordFields(void* obj, const TypeInfo& type, const RemapContext& r);
const TypeInfo* RecordType(TypeRegistry& reg, std::type_index t);

template <DescribedRecord T>
struct Codec<T> {
    static std::string Name() { return "record"; }
    static void Read(const Json& j, T& v, ReadContext& ctx) {
        // The field list is looked up at run time, so T must be registered before content holding
        // it is read.
        const TypeInfo* t = RecordType(ctx.registry(), typeid(T));
        if (!t) {
            ctx.Error("record type is not registered");
            return;
        }
        ReadRecordFields(j, &v, *t, ctx);
    }
    static void Remap(T& v, const RemapContext& r) {
        // An unregistered type is left as it was copied, with no report, since RemapContext offers
        // no way to make one.
        if (const TypeInfo* t = RecordType(r.registry(), typeid(T))) RemapRecordFields(&v, *t, r);
    }
};

// Data assets: shared records, "asset:path" or written in place.
std::shared_ptr<void> ReadAsset(const Json& j, std::type_index type, ReadContext& ctx);

template <DescribedRecord T>
struct Codec<std::shared_ptr<T>> {
    static std::string Name() { return "data asset"; }
    static void Read(const Json& j, std::shared_ptr<T>& v, ReadContext& ctx) {
        // The cast is unchecked and relies on ReadAsset honouring the type passed to it. A null
        // result replaces whatever v held.
        v = std::static_pointer_cast<T>(ReadAsset(j, typeid(T), ctx));
    }
    // A copied object shares the record with its source, so nothing inside the record is
    // redirected.
    static void Remap(std::shared_ptr<T>&, const RemapContext&) {}
};

}  // namespace sk
