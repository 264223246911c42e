#include "platform/save/memory_store.h"

namespace sk {

void MemoryStore::Write(const StoreEntry& entry) { entries_.insert_or_assign(entry.key, entry); }

void MemoryStore::WriteTogether(const std::vector<StoreEntry>& entries) {
    // The keys not there yet are added first, and taken out again if an allocation fails half
    // way, so a failure changes nothing; then the values, which cannot fail. Keys already there
    // (a level played again) allocate nothing.
    auto& added = added_;
    added.clear();
    try {
        added.reserve(entries.size());
        for (const StoreEntry& e : entries) {
            // Looked up first, so a key the store has costs no copy of it.
            auto it = entries_.lower_bound(e.key);
            if (it != entries_.end() && it->first == e.key) continue;
            added.push_back(entries_.emplace_hint(it, e.key, StoreEntry{e.key, e.type, 0}));
        }
    } catch (...) {
        for (auto it : added) entries_.erase(it);
        added.clear();
        throw;
    }
    for (const StoreEntry& e : entries) {
        StoreEntry& kept = entries_.find(e.key)->second;
        kept.type = e.type;
        kept.value = e.value;
    }
}

std::optional<StoreEntry> MemoryStore::Read(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

std::vector<StoreEntry> MemoryStore::ReadAll() const {
    std::vector<StoreEntry> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) out.push_back(entry);
    return out;
}

}  // namespace sk
