/*
 * Owns the type descriptions and finds them by name or C++ type, and suggests the closest known
 * name for a mistyped one. NewType files each description under both keys and returns it for the
 * caller to fill in. Field and operation lookups return pointers into vectors, which adding more
 * entries can invalidate.
 */
#include "platform/reflect/type_registry.h"

#include <algorithm>
#include <stdexcept>

namespace sk {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.name);
    return out;
}

std::vector<std::string> TypeInfo::OpNames() const {
    std::vector<std::string> out;
    for (const auto& o : ops) out.push_back(o.name);
    return out;
}

namespace {
// Edit distance, giving up (returning limit) once it cannot come under limit.
size_t EditDistance(std::string_view a, std::string_view b, size_t limit) {
    // The distance is at least the difference in length, so a pair too far apart is dropped before
    // anything is allocated.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) >= limit) return limit;
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        size_t rowMin = cur[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            // Two rows suffice: prev[j] is the cost of turning the first i-1 letters of a into the
            // first j of b. Case differences cost nothing.
            size_t sub = prev[j - 1] + (std::tolower(a[i - 1]) == std::tolower(b[j - 1]) ? 0 : 1);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
            rowMin = std::min(rowMin, cur[j]);
        }
        // Later rows cannot fall below the smallest value of this one, so no better result is
        // possible.
        if (rowMin >= limit) return limit;
        std::swap(prev, cur);
    }
    return prev[b.size()];
}
// Names longer than this are not typos of a known name.
constexpr size_t kMaxHintedName = 256;
}  // namespace

std::string NearestName(std::string_view name, const std::vector<std::string>& candidates) {
    std::string best;
    if (name.size() > kMaxHintedName) return best;
    // Allows edits up to half the length, but at least 3: ten letters allow 5, four letters allow
    // 3. The added 1 is there because the comparison below is strict.
    size_t bestD = std::max<size_t>(3, name.size() / 2) + 1;
    for (const auto& c : candidates) {
        size_t d = EditDistance(name, c, bestD);
        if (d < bestD) {
            // Each better match lowers the limit, so later candidates are abandoned sooner and a
            // tie keeps the earlier one.
            bestD = d;
            best = c;
        }
    }
    return best;
}

TypeInfo& TypeRegistry::NewType(const std::string& name, std::type_index type) {
    if (byName_.count(name)) throw std::logic_error("type registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->subsystem = subsystem_;
    // The description lives on the heap, so this reference and the map pointers stay valid when
    // owned_ grows.
    TypeInfo& ref = *info;
    byName_[name] = &ref;
    byType_[type] = &ref;
    owned_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

}  // namespace sk
