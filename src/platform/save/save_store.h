#pragma once
// The player's progress: a small typed key/value store that survives restarts.
// Each key holds either an int or a bool; reading it as the other type is an
// error rather than a silent default, so a renamed or retyped key shows up at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

struct StoreEntry {
    std::string key;
    enum class Type { Int, Bool } type;
    int32_t value;  // a bool is kept as 0 or 1

    static StoreEntry Int(std::string_view key, int32_t v) { return {std::string(key), Type::Int, v}; }
    static StoreEntry Bool(std::string_view key, bool v) { return {std::string(key), Type::Bool, v ? 1 : 0}; }

    bool operator==(const StoreEntry&) const = default;
};

// "int" / "bool": the names used in messages and in the database.
const char* StoreTypeName(StoreEntry::Type type);

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveStore {
public:
    using Observer = std::function<void(const StoreEntry&)>;

    virtual ~SaveStore() = default;
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Replaces any earlier value of the key, whatever its type; the value is
    // persistent when the call returns.
    void SaveInt(std::string_view key, int32_t v);
    void SaveBool(std::string_view key, bool v);
    // Several keys as one change: when the call returns all of them are persistent, and when it
    // throws (or the process dies before it returns) none of them changed. For values that only
    // make sense together, such as a price paid and the thing bought.
    void SaveTogether(const std::vector<StoreEntry>& entries);

    // A missing key yields the default; a key of the other type throws StoreError.
    int32_t LoadInt(std::string_view key, int32_t def) const;
    int32_t LoadInt(std::string_view key) const { return LoadInt(key, 0); }
    bool LoadBool(std::string_view key, bool def) const;
    bool LoadBool(std::string_view key) const { return LoadBool(key, false); }
    bool HasKey(std::string_view key) const;

    // Every entry, sorted by key (byte order).
    std::vector<StoreEntry> All() const;

    // Forgets every key at once (the player's "reset progress"; the game itself never clears).
    void Clear() { EraseAll(); }

    // Called after each successful save with the entry as stored.
    void SetObserver(Observer observer);

protected:
    SaveStore() = default;

    // Store the entry durably or throw StoreError.
    virtual void Write(const StoreEntry& entry) = 0;
    // All the entries durably in one transaction, or none of them and throw StoreError.
    virtual void WriteTogether(const std::vector<StoreEntry>& entries) = 0;
    virtual std::optional<StoreEntry> Read(std::string_view key) const = 0;
    virtual std::vector<StoreEntry> ReadAll() const = 0;
    virtual void EraseAll() = 0;

private:
    void Save(StoreEntry entry);
    int32_t Load(std::string_view key, StoreEntry::Type type, int32_t def) const;

    Observer observer_;
};

// $XDG_DATA_HOME/skirmish/progress.db, else $HOME/.local/share/skirmish/progress.db.
std::string DefaultSavePath();

}  // namespace sk
