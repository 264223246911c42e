#pragma once
// A progress store that lives only in memory: the same rules as the file store,
// for tests and for runs that must not touch the player's progress.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/save/save_store.h"

namespace sk {

class MemoryStore : public SaveStore {
public:
    MemoryStore() = default;

protected:
    void Write(const StoreEntry& entry) override;
    void WriteTogether(const std::vector<StoreEntry>& entries) override;
    std::optional<StoreEntry> Read(std::string_view key) const override;
    std::vector<StoreEntry> ReadAll() const override;
    void EraseAll() override { entries_.clear(); }

private:
    std::map<std::string, StoreEntry, std::less<>> entries_;
    std::vector<std::map<std::string, StoreEntry, std::less<>>::iterator> added_;  // by WriteTogether
};

}  // namespace sk
