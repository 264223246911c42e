#pragma once
// Component look-ups without RTTI: each C++ type a look-up asks for gets a small id on first
// use, and each concrete component class a row that answers "is it one, and where" per id. A
// row's entry is filled by one dynamic_cast the first time a pair is asked, so a look-up after
// that is two array reads.
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sk {

class Component;
using ComponentTypeId = uint32_t;

namespace component_types {

using Caster = void* (*)(Component*);

// What one concrete class is, by id: the byte offset of that base in the object, or one of the
// two marks below. Look-ups read a row without the lock while another thread may fill it under
// the lock, so what they read is published whole: a table or list a reader may hold is never
// resized, changed in place (but for a table's unknown entries, each one atomic) or freed; a
// larger one replaces it and the old one is kept for the life of the process.
struct ClassRow {
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNot = INT32_MIN + 1;
    // [0] is the number of ids the table covers, [1 + id] the entry for id.
    std::atomic<const std::atomic<int32_t>*> offsets{nullptr};
    // The ids the class is, complete up to `known` ids. The list is stored before `known`.
    std::atomic<const std::vector<ComponentTypeId>*> isA{nullptr};
    std::atomic<std::size_t> known{0};
    // Tables and lists replaced, still readable by whoever read them before (under the lock).
    std::vector<std::unique_ptr<std::atomic<int32_t>[]>> tables;
    std::vector<std::unique_ptr<const std::vector<ComponentTypeId>>> lists;
};

ComponentTypeId NewId(Caster cast);
std::size_t IdCount();
void* CastSlow(const Component& c, ComponentTypeId id);
// Every id the component's class is (so far asked for), for the world's per-type lists.
const std::vector<ComponentTypeId>& TypesOf(const Component& c);

}  // namespace component_types

// The id of T, for any type a component may be looked up as (classes, bases, interfaces).
template <class T>
ComponentTypeId TypeIdOf() {
    static const ComponentTypeId id = component_types::NewId([](Component* c) -> void* { return dynamic_cast<T*>(c); });
    return id;
}

}  // namespace sk
