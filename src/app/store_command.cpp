/*
 * Prints or edits the player's stored progress from the command line. Add binds the options to the
 * struct's members, and Run, called after parsing, reads those members and asks the kept
 * subcommand pointers which one was given; with none, it lists the whole store. A set opens the
 * file only after the key is known, the text parses as that key's type and the number passes the
 * range check. Run returns 0 when done, 1 when the file or value is missing or a reset is not
 * confirmed, and 2 when the request itself is refused.
 */
#include "app/store_command.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/session.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/progress_keys.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"
#include "platform/save/sqlite_store.h"

namespace sk {

namespace {

// A Bool entry holds its value as a number, so any nonzero value prints as true.
std::string ValueText(const StoreEntry& e) {
    return e.type == StoreEntry::Type::Bool ? (e.value ? "true" : "false") : std::to_string(e.value);
}

nlohmann::json EntryJson(const StoreEntry& e) {
    // The comparison makes a Bool entry come out as JSON true or false; passing e.value itself
    // would write a number.
    nlohmann::json v = e.type == StoreEntry::Type::Bool ? nlohmann::json(e.value != 0) : nlohmann::json(e.value);
    return {{"key", e.key}, {"type", StoreTypeName(e.type)}, {"value", v}};
}

// Each mode's number of levels, as the menu scene's data container offers them: what a stored last
// unlocked level is checked against. Throws ContentError when the menu scene cannot be read.
std::vector<int> LevelsPerMode(const std::string& contentDir) {
    SessionOptions o;
    o.content = contentDir;
    // The session gets its own store in memory, so loading the menu scene for this check leaves
    // the progress file alone.
    o.save = ":memory:";
    Session session(o);
    World& world = session.world();
    world.Get<Content>().LoadScene(0);
    std::vector<int> levels;
    // A scene without the container gives an empty list, not an error.
    if (const auto* c = world.FindObjectOfType<KDR_DataContainerFromMenu>())
        for (const ModeData& m : c->modeDatas) levels.push_back(m.NumberOfLevelsInMode);
    return levels;
}

}  // namespace

// The options write straight into this object's members, so it must stay alive and in place until
// the command line has been parsed and Run has returned.
CLI::App* StoreCommand::Add(CLI::App& app, const std::function<std::string(const std::string&)>& saveCheck) {
    auto* store = app.add_subcommand("store", "print or edit the stored progress");
    // default_str only sets the text shown in the help. Without --save the member stays empty, and
    // Run fills in the default path itself; --content works the same way.
    store->add_option("--save", save, "progress database file")->default_str(DefaultSavePath())->check(saveCheck);
    store->add_flag("--json", json, "print JSON instead of text");
    store->add_option("--content", content, "content folder whose modes a stored level is checked against")
        ->default_str(DefaultContentDir());
    get = store->add_subcommand("get", "print one key's value");
    get->add_option("KEY", key, "the key")->required();
    set = store->add_subcommand("set", "store a value under a key, typed as the game types that key");
    set->add_option("KEY", key, "the key")->required();
    set->add_option("VALUE", value, "an int, or true or false; checked against the key's range")->required();
    reset = store->add_subcommand("reset", "forget all stored progress");
    reset->add_flag("--yes", yes, "do not ask for confirmation");
    // Fallthrough hands options a subcommand does not know back to `store`, so `store get KEY
    // --json` works as well as `store --json get KEY`.
    for (auto* sub : {get, set, reset}) sub->fallthrough();
    return store;
}

int StoreCommand::Run(std::istream& in, std::ostream& out, std::ostream& err) const {
    // SQLite's name for a database in memory: as a file name it would keep nothing, or make a
    // file of that name in the current folder.
    if (save == ":memory:") {
        err << "store: --save :memory: is a store that keeps nothing; this command reads and edits a progress "
               "file: name one (./:memory: for a file of that name)\n";
        return 2;
    }
    const std::string path = save.empty() ? DefaultSavePath() : save;
    // Only set may start a new progress file; reset, like the reading commands, needs one that
    // exists.
    const bool writes = set->parsed();
    // Reading never creates a progress file: a missing one is reported instead.
    if (!writes && !std::filesystem::exists(path)) {
        err << "store: no progress file at " << path << "\n";
        return 1;
    }
    if (set->parsed()) {
        auto type = ProgressKeys::KnownKeyType(key);
        if (!type) {
            err << "store: \"" << key << "\" is not a key of the game\n";
            return 2;
        }
        int32_t v = 0;
        // ParseValue hands back the reason for a refusal, and an empty reason means v holds the
        // parsed value.
        if (std::string why = ProgressKeys::ParseValue(key, *type, value, v); !why.empty()) {
            err << "store: " << why << "\n";
            return 2;
        }
        // A value the game could not use is refused here rather than found out in play. Only a
        // level number needs the content, for its mode's number of levels.
        std::vector<int> levels;
        // Loading a scene is needed only for keys that have a range, and coins are excepted. For
        // the others levels stays empty and the content folder is not touched.
        if (ProgressKeys::RangeOf(key, {}) && key != ProgressKeys::COINS) {
            const std::string dir = content.empty() ? DefaultContentDir() : content;
            try {
                levels = LevelsPerMode(dir);
            } catch (const ContentError& e) {
                err << "store: cannot check \"" << key << "\" against the modes of " << dir << ":\n"
                    << e.what() << "\n";
                return 2;
            }
        }
        if (std::string why = ProgressKeys::RangeProblem(key, v, levels); !why.empty()) {
            err << "store: " << why << "\n";
            return 2;
        }
        auto store = SqliteStore::Open(path);
        // The key's known type picks the call, so an entry is stored under the type its key is
        // known by, whatever the user typed.
        if (*type == StoreEntry::Type::Int) store->SaveInt(key, v);
        else store->SaveBool(key, v != 0);
        return 0;
    }
    auto store = SqliteStore::Open(path);
    if (reset->parsed()) {
        if (!yes) {
            out << "Forget all progress in " << path << "? Type yes to confirm: " << std::flush;
            std::string answer;
            // Input that ends before a line is read counts as a refusal, so a script without --yes
            // changes nothing. Only the exact word yes is accepted.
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
        // Searching the full entries gives the type along with the value, which both output forms
        // need.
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
    // An empty store prints as [] in JSON, so a reader still gets an array; the text form says so
    // in words.
    if (json) {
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
