#include "platform/reflect/codec.h"

#include <cmath>

#include "platform/reflect/type_registry.h"

namespace sk {

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "a value";
    }
}

void Codec<int>::Read(const Json& j, int& v, ReadContext& ctx) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        auto x = j.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) {
            ctx.Error("integer out of range");
            return;
        }
        v = static_cast<int>(x);
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
        v = static_cast<int>(j.get<double>());
    } else {
        ctx.Error(std::string("expected an integer, got ") + JsonTypeName(j));
    }
}

void Codec<float>::Read(const Json& j, float& v, ReadContext& ctx) {
    if (j.is_number())
        v = j.get<float>();
    else
        ctx.Error(std::string("expected a number, got ") + JsonTypeName(j));
}

void Codec<bool>::Read(const Json& j, bool& v, ReadContext& ctx) {
    if (j.is_boolean())
        v = j.get<bool>();
    else
        ctx.Error(std::string("expected true or false, got ") + JsonTypeName(j));
}

void Codec<std::string>::Read(const Json& j, std::string& v, ReadContext& ctx) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        ctx.Error(std::string("expected a string, got ") + JsonTypeName(j));
}

void Codec<LayerMask>::Read(const Json& j, LayerMask& v, ReadContext& ctx) {
    if (j.is_number_integer()) {
        v = LayerMask(static_cast<int>(j.get<long long>()));
        return;
    }
    if (!j.is_array()) {
        ctx.Error(std::string("expected a list of layers, got ") + JsonTypeName(j));
        return;
    }
    int bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 31) {
            PathScope s(ctx, std::to_string(i));
            ctx.Error("a layer is a whole number from 0 to 31");
            return;
        }
        bits |= static_cast<int>(1u << j[i].get<int>());
    }
    v = LayerMask(bits);
}

namespace {
bool Numbers(const Json& j, size_t minN, size_t maxN, float* out, ReadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) {
        ctx.Error(std::string("expected ") + what + ", got " + JsonTypeName(j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error(std::string("expected ") + what + ", element " + std::to_string(i) + " is " + JsonTypeName(j[i]));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

void Codec<Vector2>::Read(const Json& j, Vector2& v, ReadContext& ctx) {
    float n[2];
    if (Numbers(j, 2, 2, n, ctx, "[x, y]")) v = {n[0], n[1]};
}

void Codec<Vector3>::Read(const Json& j, Vector3& v, ReadContext& ctx) {
    float n[3];
    if (Numbers(j, 3, 3, n, ctx, "[x, y, z]")) v = {n[0], n[1], n[2]};
}

void Codec<Quaternion>::Read(const Json& j, Quaternion& v, ReadContext& ctx) {
    float n[3];
    if (Numbers(j, 3, 3, n, ctx, "Euler angles [x, y, z] in degrees")) v = Quaternion::Euler(n[0], n[1], n[2]);
}

void Codec<Color>::Read(const Json& j, Color& v, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                try {
                    unsigned long x = std::stoul(s.substr(1), nullptr, 16);
                    if (s.size() == 7) x = (x << 8) | 0xff;
                    v = {((x >> 24) & 0xff) / 255.0f, ((x >> 16) & 0xff) / 255.0f, ((x >> 8) & 0xff) / 255.0f,
                         (x & 0xff) / 255.0f};
                    return;
                } catch (...) {
                }
            }
        }
        ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        return;
    }
    float n[4] = {1, 1, 1, 1};
    if (Numbers(j, 3, 4, n, ctx, "a colour [r, g, b] or [r, g, b, a]")) v = {n[0], n[1], n[2], n[3]};
}

void Codec<Ref<GameObject>>::Read(const Json& j, Ref<GameObject>& v, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) {
        ctx.Error(std::string("expected an object reference, got ") + JsonTypeName(j));
        return;
    }
    std::string ref = j.get<std::string>();
    Ref<GameObject>* slot = &v;
    ctx.Defer([slot, ref, &ctx] {
        if (GameObject* go = ctx.ResolveObject(ref)) *slot = go;
    });
}

bool ComponentTypeNamed(const Component& c, const std::string& typeName) {
    return c.type() && c.type()->name == typeName;
}

void ReadComponentRef(const Json& j, ReadContext& ctx, const std::function<bool(GameObject*, const std::string&)>& bind) {
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.Error(std::string("expected a component reference \"PATH:Type\", got ") + JsonTypeName(j));
        return;
    }
    std::string ref = j.get<std::string>();
    std::string path = ref, typeName;
    // "template:x/y:Type" has two colons; the type follows the last one after the path part.
    size_t start = ref.rfind("template:", 0) == 0 ? 9 : 0;
    size_t colon = ref.find(':', start);
    if (colon != std::string::npos) {
        path = ref.substr(0, colon);
        typeName = ref.substr(colon + 1);
    }
    ctx.Defer([=, &ctx] {
        GameObject* go = ctx.ResolveObject(path);
        if (!go) return;
        if (!bind(go, typeName))
            ctx.Error("\"" + ref + "\": object " + go->path() + " has no component " +
                      (typeName.empty() ? std::string("of the field's type") : typeName));
    });
}

const TypeInfo* RecordType(TypeRegistry& reg, std::type_index t) { return reg.Find(t); }

void ReadRecordFields(const Json& j, void* obj, const TypeInfo& type, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object with the fields of " + type.name + ", got " + JsonTypeName(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "$type") continue;
        PathScope scope(ctx, key);
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            std::string hint = NearestName(key, type.FieldNames());
            ctx.Error("unknown field \"" + key + "\" of " + type.name + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
            continue;
        }
        f->read(obj, it.value(), ctx);
    }
}

void RemapRecordFields(void* obj, const TypeInfo& type, const RemapContext& r) {
    for (const auto& f : type.fields) f.copy(obj, obj, r);
}

std::shared_ptr<void> ReadAsset(const Json& j, std::type_index t, ReadContext& ctx) {
    const TypeInfo* type = ctx.registry().Find(t);
    if (!type || !type->createRecord) {
        ctx.Error("data asset type is not registered");
        return nullptr;
    }
    if (j.is_null()) return nullptr;
    if (j.is_string()) return ctx.Asset(j.get<std::string>(), *type);
    auto rec = type->createRecord();
    ReadRecordFields(j, rec.get(), *type, ctx);
    return rec;
}

}  // namespace sk
