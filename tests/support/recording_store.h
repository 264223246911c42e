#pragma once
// A store in memory that keeps a list of its commits: each single save is one, and each change
// saved together is one. Tests read it to see which values a flow saves as one change, which the
// trace cannot tell (two saves in one frame look alike there).
#include <string_view>
#include <vector>

#include "platform/save/memory_store.h"

namespace sk::test {

class RecordingStore : public MemoryStore {
public:
    const std::vector<std::vector<StoreEntry>>& commits() const { return commits_; }
    // The commits that hold the key, in order.
    std::vector<std::vector<StoreEntry>> CommitsOf(std::string_view key) const {
        std::vector<std::vector<StoreEntry>> out;
        for (const auto& c : commits_)
            for (const StoreEntry& e : c)
                if (e.key == key) {
                    out.push_back(c);
                    break;
                }
        return out;
    }

protected:
    void Write(const StoreEntry& entry) override {
        MemoryStore::Write(entry);
        commits_.push_back({entry});
    }
    void WriteTogether(const std::vector<StoreEntry>& entries) override {
        MemoryStore::WriteTogether(entries);
        commits_.push_back(entries);
    }

private:
    std::vector<std::vector<StoreEntry>> commits_;
};

}  // namespace sk::test
