/*
 * Turns parsed JSON into typed field values and reports whatever does not fit through the
 * ReadContext. ReadRecordFields drives it: it looks up each key in the TypeInfo and calls that
 * field's reader, and a nested record or an asset written in place comes back to it. Scalar and
 * maths codecs write their target only once the whole value has passed, so a bad value leaves the
 * old one there. References and record checks are handed to ctx.Defer with raw pointers to their
 * targets, so a record or list being read must stay at its address until the deferred work has
 * run.
 */
#include "platform/reflect/codec.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/reflect/type_registry.h"

namespace sk {

// The phrases carry their article because callers append them straight after "got ".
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

// Leaves value untouched on failure. With three names the numbers 0 to 2 pass; without names any
// signed 32-bit number does, negatives included.
bool ReadEnumValue(const Json& j, long long& value, const std::vector<std::string>* names, ReadContext& ctx) {
    if (j.is_number_integer()) {
        // An unsigned number above INT32_MAX becomes -1 here, and the test for an unsigned source
        // with a negative x then rejects it. So 3000000000 fails, while a written -1 still passes
        // for an enum without names.
        const long long x =
            j.is_number_unsigned() && j.get<unsigned long long>() > INT32_MAX ? -1LL : j.get<long long>();
        bool ok = x >= INT32_MIN && x <= INT32_MAX && !(j.is_number_unsigned() && x < 0);
        if (names) ok = ok && x >= 0 && x < static_cast<long long>(names->size());
        if (!ok) {
            ctx.Error("enum value " + j.dump() + " is out of range");
            return false;
        }
        value = x;
        return true;
    }
    if (names && j.is_string()) {
        // Case matters, and if two names are equal the lower index wins.
        for (size_t i = 0; i < names->size(); ++i)
            if ((*names)[i] == j.get<std::string>()) {
                value = static_cast<long long>(i);
                return true;
            }
        ctx.Error("unknown value \"" + j.get<std::string>() + "\"");
        return false;
    }
    ctx.Error(std::string("expected an enum value, got ") + JsonTypeName(j));
    return false;
}

namespace {
// A bound as written in a rule: whole numbers in full ("1000000000", not "1e+09").
std::string Bound(double v) {
    // The 1e15 limit keeps the cast within long long and sends infinities to the stream below. 0.5
    // goes there too, as it is not whole.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

// Both ends are allowed. With bounds 0 to 1 and no reason given, a 2 in content reports "takes 0
// to 1, not 2".
void CheckFieldRange(const Json& j, double value, double lo, double hi, const std::string& why, ReadContext& ctx) {
    if (!j.is_number() || (value >= lo && value <= hi)) return;
    ctx.Error("takes " + Bound(lo) + " to " + Bound(hi) + (why.empty() ? "" : " (" + why + ")") + ", not " + j.dump());
}

void ReadList(const Json& j, ReadContext& ctx, const std::function<void(size_t)>& resize,
              const std::function<void(const Json&, size_t)>& read) {
    if (!j.is_array()) {
        ctx.Error("expected a list, got " + std::string(JsonTypeName(j)));
        return;
    }
    // Sized once, before any element is read: reference codecs keep the address of their element
    // for later, and growing the list between reads would move it. An empty list still calls
    // resize, with 0.
    resize(j.size());
    // An element that reports an error does not stop the ones after it, so one pass shows every
    // bad entry.
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope scope(ctx, std::to_string(i));
        read(j[i], i);
    }
}

void Codec<int>::Read(const Json& j, int& v, ReadContext& ctx) {
    // Must come before the is_number_integer test, which is also true for unsigned numbers; a huge
    // one read as long long there could wrap to a negative value.
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > static_cast<unsigned long long>(INT32_MAX)) {
            ctx.Error("integer " + j.dump() + " is beyond the range of an int");
            return;
        }
        v = static_cast<int>(j.get<unsigned long long>());
    } else if (j.is_number_integer()) {
        auto x = j.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) {
            ctx.Error("integer " + j.dump() + " is beyond the range of an int");
            return;
        }
        v = static_cast<int>(x);
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        // Accepts a whole number written as a float: 3.0 reads as 3, 3.5 is an error.
        if (!std::isfinite(d) || std::floor(d) != d) {
            ctx.Error("expected an integer, got " + j.dump());
        } else if (d < INT32_MIN || d > INT32_MAX) {
            ctx.Error("number " + j.dump() + " is beyond the range of an int");
        } else {
            v = static_cast<int>(d);
        }
    } else {
        ctx.Error(std::string("expected an integer, got ") + JsonTypeName(j));
    }
}

// Expects j to be a number already; both callers test that first. The range is checked before the
// cast because narrowing a double that float cannot hold is undefined. 1e39 is reported, for
// instance.
static bool ReadFloat(const Json& j, float& v, ReadContext& ctx) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        ctx.Error("number " + j.dump() + " is beyond the range of a float");
        return false;
    }
    v = static_cast<float>(d);
    return true;
}

void Codec<float>::Read(const Json& j, float& v, ReadContext& ctx) {
    if (j.is_number()) ReadFloat(j, v, ctx);
    else ctx.Error(std::string("expected a number, got ") + JsonTypeName(j));
}

void Codec<bool>::Read(const Json& j, bool& v, ReadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else ctx.Error(std::string("expected true or false, got ") + JsonTypeName(j));
}

void Codec<std::string>::Read(const Json& j, std::string& v, ReadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else ctx.Error(std::string("expected a string, got ") + JsonTypeName(j));
}

// Takes either the bits as one number or a list of layer indices: 9 and [0, 3] give the same mask.
// An empty list gives a mask of no layers.
void Codec<LayerMask>::Read(const Json& j, LayerMask& v, ReadContext& ctx) {
    if (j.is_number_integer()) {
        // The bits of the 32 layers, as a signed or an unsigned 32-bit number.
        const bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= UINT32_MAX
                                                 : j.get<long long>() >= INT32_MIN && j.get<long long>() <= UINT32_MAX;
        if (!fits) {
            ctx.Error("layer mask " + j.dump() + " has bits beyond the 32 layers");
            return;
        }
        // Going through uint32_t keeps the low 32 bits, so -1 and 4294967295 both select all 32
        // layers.
        v = LayerMask(static_cast<int>(static_cast<uint32_t>(j.get<long long>())));
        return;
    }
    if (!j.is_array()) {
        ctx.Error(std::string("expected a list of layers, got ") + JsonTypeName(j));
        return;
    }
    int bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        // An unsigned element too large for long long turns negative in the conversion, so the
        // test below 0 catches it.
        if (!j[i].is_number_integer() || j[i].get<long long>() < 0 || j[i].get<long long>() > 31) {
            PathScope s(ctx, std::to_string(i));
            ctx.Error("a layer is a whole number from 0 to 31");
            return;
        }
        // The unsigned 1 lets layer 31 reach the top bit without overflowing a signed shift.
        bits |= static_cast<int>(1u << j[i].get<long long>());
    }
    v = LayerMask(bits);
}

namespace {
// Reads a list of minN to maxN floats into out, which must have room for maxN. A failure part way
// leaves the earlier elements written, so callers pass a local array and copy it on success only.
// Entries past the end of a shorter list keep what the caller put there.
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
        PathScope s(ctx, std::to_string(i));
        if (!ReadFloat(j[i], out[i], ctx)) return false;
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

// Content gives three angles, not the four components of the quaternion.
void Codec<Quaternion>::Read(const Json& j, Quaternion& v, ReadContext& ctx) {
    float n[3];
    if (Numbers(j, 3, 3, n, ctx, "Euler angles [x, y, z] in degrees")) v = Quaternion::Euler(n[0], n[1], n[2]);
}

void Codec<Color>::Read(const Json& j, Color& v, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Seven characters are # and six digits, nine add the alpha pair.
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                try {
                    unsigned long x = std::stoul(s.substr(1), nullptr, 16);
                    // Without alpha, shift the colour up and add a full one: "#ff8000" becomes
                    // 0xff8000ff, which unpacks to 1, 128/255, 0, 1. A throw from stoul ends at
                    // the error below.
                    if (s.size() == 7) x = (x << 8) | 0xff;
                    v = {((x >> 24) & 0xff) / 255.0f, ((x >> 16) & 0xff) / 255.0f, ((x >> 8) & 0xff) / 255.0f,
                         (x & 0xff) / 255.0f};
                    return;
                } catch (...) {}
            }
        }
        ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        return;
    }
    // The fourth 1 is the alpha of a colour given as [r, g, b].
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
    // Tested now rather than in the deferred part, because templatesAllowed holds the setting of
    // the current field only while that field is being read.
    if (!ctx.templatesAllowed && ctx.validating() && ref.rfind("template:", 0) == 0) {
        ctx.Error("\"" + ref + "\" is a template where an object of the scene is expected");
        return;
    }
    // If the name does not resolve to an object, the slot keeps its value.
    Ref<GameObject>* slot = &v;
    ctx.Defer([slot, ref, &ctx] {
        if (GameObject* go = ctx.ResolveObject(ref)) *slot = go;
    });
}

// Compares the exact type name, so the name of a base type does not match. A component without a
// type matches nothing.
bool ComponentTypeNamed(const Component& c, const std::string& typeName) {
    return c.type() && c.type()->name == typeName;
}

void ReadComponentRef(const Json& j, ReadContext& ctx,
                      const std::function<bool(GameObject*, const std::string&)>& bind) {
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.Error(std::string("expected a component reference \"PATH:Type\", got ") + JsonTypeName(j));
        return;
    }
    std::string ref = j.get<std::string>();
    if (!ctx.templatesAllowed && ctx.validating() && ref.rfind("template:", 0) == 0) {
        ctx.Error("\"" + ref + "\" is a template where a component in the scene is expected");
        return;
    }
    std::string path = ref, typeName;
    // "template:x/y:Type" has two colons; the type follows the last one after the path part.
    size_t start = ref.rfind("template:", 0) == 0 ? 9 : 0;
    // Starting at 9 skips the colon of the prefix: in "template:x/y:Type" the search stops at 12,
    // giving the path "template:x/y" and the type "Type". With no colon typeName stays empty, and
    // bind picks by the field's own type.
    size_t colon = ref.find(':', start);
    if (colon != std::string::npos) {
        path = ref.substr(0, colon);
        typeName = ref.substr(colon + 1);
    }
    // Copies the strings and bind, whose originals are gone when this runs, but holds ctx by
    // reference, so the context must outlive its deferred work.
    ctx.Defer([=, &ctx] {
        GameObject* go = ctx.ResolveObject(path);
        if (!go) return;
        if (!bind(go, typeName))
            ctx.Error("\"" + ref + "\": object " + go->path() + " has no component " +
                      (typeName.empty() ? std::string("of the field's type") : typeName));
    });
}

// Gives the Codec templates a lookup while the header only declares TypeInfo. On null,
// Codec<T>::Read reports an error and Codec<T>::Remap does nothing.
const TypeInfo* RecordType(TypeRegistry& reg, std::type_index t) { return reg.Find(t); }

void ReadRecordFields(const Json& j, void* obj, const TypeInfo& type, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object with the fields of " + type.name + ", got " + JsonTypeName(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // These keys are passed over before the lookup, so a field registered under either name is
        // never filled from content.
        if (key == "type" || key == "$type") continue;
        PathScope scope(ctx, key);
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            std::string hint = NearestName(key, type.FieldNames());
            ctx.Error("unknown field \"" + key + "\" of " + type.name +
                      (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
            continue;
        }
        // Saved and put back because reading a nested record sets the flag for its own fields, and
        // the outer record's next key must not inherit that.
        const bool allowed = ctx.templatesAllowed;
        ctx.templatesAllowed = f->holdsTemplates;
        f->read(obj, it.value(), ctx);
        ctx.templatesAllowed = allowed;
    }
    // Lists that must hold something, in nested records as in the top one.
    if (!ctx.validating()) return;
    // Looks at the object and not at the JSON, so a list that content leaves out is caught as well
    // as one written empty.
    for (const FieldInfo& f : type.fields)
        if (f.nonEmpty && f.size && f.size(obj) == 0)
            ctx.FieldError(f.name, "the list " + f.name + " must not be empty");
    // Queued after the fields above have queued their references. The lambda copies check but
    // keeps obj as a bare pointer.
    for (const auto& check : type.checks) ctx.Defer([check, obj, &ctx] { check(obj, ctx); });
}

// Each field gets the same object as source and destination, so the record is remapped in place.
void RemapRecordFields(void* obj, const TypeInfo& type, const RemapContext& r) {
    for (const auto& f : type.fields) f.copy(obj, obj, r);
}

// An unregistered type is an error even when the value is null. A string goes to ctx.Asset, while
// an object makes a new record for each place it is written. The caller must hold the returned
// pointer until deferred work has run, since that work points into the record.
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
