#include "platform/save/save_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace sk {

const char* StoreTypeName(StoreEntry::Type type) {
    switch (type) {
        case StoreEntry::Type::Int: return "int";
        case StoreEntry::Type::Bool: return "bool";
    }
    return "unknown";
}

void SaveStore::SaveInt(std::string_view key, int32_t v) {
    Save(StoreEntry{std::string(key), StoreEntry::Type::Int, v});
}

void SaveStore::SaveBool(std::string_view key, bool v) {
    Save(StoreEntry{std::string(key), StoreEntry::Type::Bool, v ? 1 : 0});
}

void SaveStore::Save(StoreEntry entry) {
    Write(entry);
    // Only after Write returned: the observer must never report a save that did not happen.
    if (observer_) observer_(entry);
}

void SaveStore::SaveTogether(const std::vector<StoreEntry>& entries) {
    // Checked before anything is written, so a bad entry cannot leave half a change behind.
    for (const StoreEntry& e : entries)
        if (e.type == StoreEntry::Type::Bool && e.value != 0 && e.value != 1)
            throw StoreError("save key \"" + e.key + "\": a bool is 0 or 1, not " + std::to_string(e.value));
    if (entries.empty()) return;
    WriteTogether(entries);
    if (observer_)
        for (const StoreEntry& e : entries) observer_(e);
}

int32_t SaveStore::Load(std::string_view key, StoreEntry::Type type, int32_t def) const {
    std::optional<StoreEntry> found = Read(key);
    if (!found) return def;
    if (found->type != type) {
        throw StoreError("save key \"" + std::string(key) + "\" holds a " + StoreTypeName(found->type) + ", read as " +
                         StoreTypeName(type));
    }
    return found->value;
}

int32_t SaveStore::LoadInt(std::string_view key, int32_t def) const { return Load(key, StoreEntry::Type::Int, def); }

bool SaveStore::LoadBool(std::string_view key, bool def) const {
    return Load(key, StoreEntry::Type::Bool, def ? 1 : 0) != 0;
}

bool SaveStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

std::vector<StoreEntry> SaveStore::All() const {
    std::vector<StoreEntry> entries = ReadAll();
    // Implementations may return any order; callers (and the trace) rely on a stable one.
    std::sort(entries.begin(), entries.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return entries;
}

void SaveStore::SetObserver(Observer observer) { observer_ = std::move(observer); }

std::string DefaultSavePath() {
    // XDG asks to ignore relative values: they would depend on the working directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/skirmish/progress.db";

    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] != '\0') {
        home = pw->pw_dir;
    } else {
        throw StoreError("no place for the progress store: neither XDG_DATA_HOME nor HOME is set");
    }
    return home + "/.local/share/skirmish/progress.db";
}

}  // namespace sk
