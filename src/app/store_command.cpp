/*
 * Implements the `store` command: it shows stored progress, sets one value or clears everything.
 * Add binds the command-line options to the fields of StoreCommand and keeps the subcommand
 * pointers; after parsing, Run asks those pointers which subcommand was given and lists everything
 * if none was. The object must therefore stay in place from Add until Run. Run returns 0 on
 * success, 1 when there is no file, no value or no confirmation, and 2 for a key or value that
 * `set` refuses.
 */
#include "app/store_command.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "core/progress_keys.h"
#include "platform/save/sqlite_store.h"

namespace sk {

namespace {

std::string ValueText(const StoreEntry& e) {
    return e.type == StoreEntry::Type::Bool ? (e.value ? "true" : "false") : std::to_string(e.value);
}

nlohmann::json EntryJson(const StoreEntry& e) {
    // Bools become real JSON booleans rather than 0 or 1, so a reader can tell them from ints.
    nlohmann::json v = e.type == StoreEntry::Type::Bool ? nlohmann::json(e.value != 0) : nlohmann::json(e.value);
    return {{"key", e.key}, {"type", StoreTypeName(e.type)}, {"value", v}};
}

// The value text as the key's type; false when it is not one.
bool ParseValue(const std::string& text, StoreEntry::Type type, int32_t& out) {
    if (type == StoreEntry::Type::Bool) {
        if (text == "true" || text == "1") out = 1;
        else if (text == "false" || text == "0") out = 0;
        else return false;
        return true;
    }
    try {
        size_t used = 0;
        const long long v = std::stoll(text, &used, 10);
        // "12x" stops after 2 of 3 characters and is refused. "3000000000" fits a long long but
        // not the 32 bits of an entry, so it is refused as well; anything larger than a long long
        // makes stoll throw.
        if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int32_t>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

CLI::App* StoreCommand::Add(CLI::App& app, const std::function<std::string(const std::string&)>& saveCheck) {
    auto* store = app.add_subcommand("store", "print or edit the stored progress");
    // default_str only changes the help text. Without --save the field stays empty, and Run fills
    // in the default path.
    store->add_option("--save", save, "progress database file")->default_str(DefaultSavePath())->check(saveCheck);
    store->add_flag("--json", json, "print JSON instead of text");
    get = store->add_subcommand("get", "print one key's value");
    get->add_option("KEY", key, "the key")->required();
    set = store->add_subcommand("set", "store a value under a key, typed as the game types that key");
    set->add_option("KEY", key, "the key")->required();
    set->add_option("VALUE", value, "an int, or true/false")->required();
    reset = store->add_subcommand("reset", "forget all stored progress");
    reset->add_flag("--yes", yes, "do not ask for confirmation");
    // Lets --save and --json also come after the subcommand, as in `store get KEY --json`.
    for (auto* sub : {get, set, reset}) sub->fallthrough();
    return store;
}

int StoreCommand::Run(std::istream& in, std::ostream& out, std::ostream& err) const {
    const std::string path = save.empty() ? DefaultSavePath() : save;
    const bool writes = set->parsed();
    // Reading never creates a progress file: a missing one is reported instead.
    if (!writes && !std::filesystem::exists(path)) {
        err << "store: no progress file at " << path << "\n";
        return 1;
    }
    if (set->parsed()) {
        // Key and value are both checked before the store is opened, so a refused `set` leaves the
        // file alone.
        auto type = ProgressKeys::KnownKeyType(key);
        if (!type) {
            err << "store: \"" << key << "\" is not a key of the game\n";
            return 2;
        }
        int32_t v = 0;
        if (!ParseValue(value, *type, v)) {
            // The text continues the "a" before it, giving "an int" or "a bool".
            err << "store: \"" << key << "\" holds a" << (*type == StoreEntry::Type::Int ? "n int" : " bool") << "; \""
                << value << "\" is not one\n";
            return 2;
        }
        auto store = SqliteStore::Open(path);
        if (*type == StoreEntry::Type::Int) store->SaveInt(key, v);
        else store->SaveBool(key, v != 0);
        return 0;
    }
    auto store = SqliteStore::Open(path);
    if (reset->parsed()) {
        if (!yes) {
            out << "Forget all progress in " << path << "? Type yes to confirm: " << std::flush;
            std::string answer;
            // Only the exact word yes confirms; "y", "Yes" and the end of input all leave the
            // progress as it was.
            if (!std::getline(in, answer) || answer != "yes") {
                err << "store: nothing was changed\n";
                return 1;
            }
        }
        store->Clear();
        out << "progress reset: " << path << "\n";
        return 0;
    }
    if (get->parsed()) {
        for (const auto& e : store->All()) {
            if (e.key != key) continue;
            if (json) out << EntryJson(e).dump() << "\n";
            else out << ValueText(e) << "\n";
            return 0;
        }
        err << "store: no value stored under \"" << key << "\"\n";
        return 1;
    }
    auto all = store->All();
    if (json) {
        // Made an array explicitly, because a default json is null and an empty store would print
        // null instead of [].
        nlohmann::json list = nlohmann::json::array();
        for (const auto& e : all) list.push_back(EntryJson(e));
        out << list.dump() << "\n";
        return 0;
    }
    if (all.empty()) out << "(no progress stored)\n";
    for (const auto& e : all) out << e.key << " " << StoreTypeName(e.type) << " " << ValueText(e) << "\n";
    return 0;
}

}  // namespace sk
