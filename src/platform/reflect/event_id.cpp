#include "platform/reflect/event_id.h"

#include <deque>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace sk {

namespace {

struct Interned {
    std::mutex mutex;
    std::deque<std::string> names{std::string()};  // a deque keeps every string where it is
    std::unordered_map<std::string_view, uint32_t> index{{std::string_view(names.front()), 0}};
};

// Never destroyed: ids held in statics may be read while other statics are torn down.
Interned& Table() {
    static Interned* table = new Interned;
    return *table;
}

}  // namespace

EventId::EventId(std::string_view name) {
    if (name.empty()) return;
    if (name.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("event name too long");
    Interned& t = Table();
    std::lock_guard lock(t.mutex);
    auto found = t.index.find(name);
    if (found == t.index.end()) {
        const std::string& copy = t.names.emplace_back(name);
        found = t.index.emplace(std::string_view(copy), static_cast<uint32_t>(t.names.size() - 1)).first;
    }
    *this = EventId(found->first.data(), static_cast<uint32_t>(found->first.size()), found->second);
}

uint32_t EventId::Count() {
    Interned& t = Table();
    std::lock_guard lock(t.mutex);
    return static_cast<uint32_t>(t.names.size());
}

}  // namespace sk
