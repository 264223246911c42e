#include "platform/engine/component_types.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/component.h"

namespace sk::component_types {

namespace {
// Process-wide, like the type information it stands for: ids and rows never change meaning.
struct Tables {
    std::mutex mutex;
    std::vector<Caster> casters;
    std::unordered_map<std::type_index, std::unique_ptr<ClassRow>> rows;
    // The same rows by the address of the class's type information, which hashes no name.
    std::unordered_map<const std::type_info*, ClassRow*> byInfo;
};
Tables& tables() {
    static Tables t;
    return t;
}
// The number of ids handed out, readable without the lock: a row that knows them all answers
// TypesOf without taking it (a structure change asks once per component touched).
std::atomic<size_t> g_idCount{0};

ClassRow& RowOf(const Component& c) {
    Tables& t = tables();
    const std::type_info& info = typeid(c);
    if (auto it = t.byInfo.find(&info); it != t.byInfo.end()) return *it->second;
    auto& slot = t.rows[std::type_index(info)];
    if (!slot) slot = std::make_unique<ClassRow>();
    t.byInfo.emplace(&info, slot.get());
    return *slot;
}

int32_t Fill(ClassRow& row, const Component& c, ComponentTypeId id, Caster cast) {
    if (row.offsets.size() <= id) row.offsets.resize(id + 1, ClassRow::kUnknown);
    if (row.offsets[id] == ClassRow::kUnknown) {
        void* p = cast(const_cast<Component*>(&c));
        row.offsets[id] =
            p ? static_cast<int32_t>(static_cast<char*>(p) - reinterpret_cast<const char*>(&c)) : ClassRow::kNot;
    }
    return row.offsets[id];
}
}  // namespace

ComponentTypeId NewId(Caster cast) {
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    t.casters.push_back(cast);
    g_idCount.store(t.casters.size(), std::memory_order_release);
    return static_cast<ComponentTypeId>(t.casters.size() - 1);
}

size_t IdCount() {
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    return t.casters.size();
}

void* CastSlow(const Component& c, ComponentTypeId id) {
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    if (!c.row_) c.row_ = &RowOf(c);
    int32_t o = Fill(const_cast<ClassRow&>(*c.row_), c, id, t.casters.at(id));
    return o == ClassRow::kNot ? nullptr : const_cast<char*>(reinterpret_cast<const char*>(&c)) + o;
}

const std::vector<ComponentTypeId>& TypesOf(const Component& c) {
    if (const ClassRow* r = c.row_; r && r->known == g_idCount.load(std::memory_order_acquire)) return r->isA;
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    if (!c.row_) c.row_ = &RowOf(c);
    auto& row = const_cast<ClassRow&>(*c.row_);
    for (size_t id = row.known; id < t.casters.size(); ++id)
        if (Fill(row, c, static_cast<ComponentTypeId>(id), t.casters[id]) != ClassRow::kNot)
            row.isA.push_back(static_cast<ComponentTypeId>(id));
    row.known = t.casters.size();
    return row.isA;
}

}  // namespace sk::component_types
