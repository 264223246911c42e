/*
 * Keeps the entries in a map under their own keys, so a save replaces the earlier entry whole,
 * type included. Reads hand out copies, which later saves don't alter.
 */
#include "platform/save/memory_store.h"

namespace sk {

void MemoryStore::Write(const StoreEntry& entry) { entries_.insert_or_assign(entry.key, entry); }

void MemoryStore::WriteTogether(const std::vector<StoreEntry>& entries) {
    // Built aside and swapped in, so an allocation failure half way changes nothing.
    auto next = entries_;
    // A key given twice ends up with its later entry, as with two saves in turn.
    for (const StoreEntry& e : entries) next.insert_or_assign(e.key, e);
    entries_.swap(next);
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
