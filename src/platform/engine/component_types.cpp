#include "platform/engine/component_types.h"

#include <algorithm>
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

// Under the lock. A table too small for id is replaced by one at least twice its size that
// covers every id handed out, so a row grows a few times only.
int32_t Fill(ClassRow& row, const Component& c, ComponentTypeId id, Caster cast, size_t idCount) {
    const std::atomic<int32_t>* cur = row.offsets.load(std::memory_order_relaxed);
    const size_t size = cur ? static_cast<size_t>(cur[0].load(std::memory_order_relaxed)) : 0;
    if (size <= id) {
        const size_t grown = std::max({size_t{id} + 1, idCount, 2 * size});
        auto table = std::make_unique<std::atomic<int32_t>[]>(grown + 1);
        table[0].store(static_cast<int32_t>(grown), std::memory_order_relaxed);
        for (size_t i = 0; i < grown; ++i)
            table[1 + i].store(i < size ? cur[1 + i].load(std::memory_order_relaxed) : ClassRow::kUnknown,
                               std::memory_order_relaxed);
        cur = table.get();
        row.tables.push_back(std::move(table));
        row.offsets.store(cur, std::memory_order_release);
    }
    auto& entry = const_cast<std::atomic<int32_t>&>(cur[1 + id]);
    int32_t o = entry.load(std::memory_order_relaxed);
    if (o == ClassRow::kUnknown) {
        void* p = cast(const_cast<Component*>(&c));
        o = p ? static_cast<int32_t>(static_cast<char*>(p) - reinterpret_cast<const char*>(&c)) : ClassRow::kNot;
        entry.store(o, std::memory_order_relaxed);
    }
    return o;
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
    int32_t o = Fill(const_cast<ClassRow&>(*c.row_), c, id, t.casters.at(id), t.casters.size());
    return o == ClassRow::kNot ? nullptr : const_cast<char*>(reinterpret_cast<const char*>(&c)) + o;
}

const std::vector<ComponentTypeId>& TypesOf(const Component& c) {
    // `known` is stored after the list it completes: a row that knows every id has a list for
    // them, and a list read is never changed after it was published.
    if (const ClassRow* r = c.row_;
        r && r->known.load(std::memory_order_acquire) == g_idCount.load(std::memory_order_acquire))
        if (const std::vector<ComponentTypeId>* l = r->isA.load(std::memory_order_acquire)) return *l;
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    if (!c.row_) c.row_ = &RowOf(c);
    auto& row = const_cast<ClassRow&>(*c.row_);
    const std::vector<ComponentTypeId>* cur = row.isA.load(std::memory_order_relaxed);
    std::unique_ptr<std::vector<ComponentTypeId>> grown;
    const size_t count = t.casters.size();
    for (size_t id = row.known.load(std::memory_order_relaxed); id < count; ++id)
        if (Fill(row, c, static_cast<ComponentTypeId>(id), t.casters[id], count) != ClassRow::kNot) {
            if (!grown)
                grown = cur ? std::make_unique<std::vector<ComponentTypeId>>(*cur)
                            : std::make_unique<std::vector<ComponentTypeId>>();
            grown->push_back(static_cast<ComponentTypeId>(id));
        }
    if (grown || !cur) {
        if (!grown) grown = std::make_unique<std::vector<ComponentTypeId>>();
        cur = grown.get();
        row.lists.push_back(std::move(grown));
        row.isA.store(cur, std::memory_order_release);
    }
    row.known.store(count, std::memory_order_release);
    return *cur;
}

}  // namespace sk::component_types
