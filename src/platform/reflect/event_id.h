#pragma once
// An event name interned to a small number, the same number in every world of the process, so
// a bus can keep its listeners in an array and a raise by id is an index instead of a hash of
// the name. Made once from a literal (a static, or a member set when a behaviour registers),
// it costs nothing to copy or compare. Interning is for names the program and its content
// use; the table only grows.
#include <cstdint>
#include <string_view>

namespace sk {

class EventId {
public:
    // The empty name, number 0.
    constexpr EventId() = default;
    // The number of `name`, given to it the first time any code asks.
    explicit EventId(std::string_view name);

    uint32_t index() const { return index_; }
    std::string_view name() const { return {data_, size_}; }

    bool operator==(const EventId& o) const { return index_ == o.index_; }

    // How many names have numbers so far (every index is below this).
    static uint32_t Count();

private:
    EventId(const char* data, uint32_t size, uint32_t index) : data_(data), size_(size), index_(index) {}

    const char* data_ = "";  // the interned copy, never freed
    uint32_t size_ = 0;
    uint32_t index_ = 0;
};

}  // namespace sk
