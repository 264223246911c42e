// `expect`: a script states what must hold at that point of the run; the first one that does
// not stops the run with exit 4, naming the line, what was expected and what was found.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/script_commands.h"
#include "core/progress_keys.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"
#include "platform/screens/screen_manager.h"

namespace sk {

namespace {

using Words = std::vector<std::string>;

// Serves both the table's usage entry and the error text below. The table keeps the bare pointer,
// which is sound because a literal lives as long as the program.
constexpr const char* kForms =
    "expect store KEY VALUE | screen CATEGORY NAME shown|hidden | event NAME [count N | never] | log TEXT";
const std::string kUsage = std::string("usage: ") + kForms;

// Settles the word count of each form, so that LintExpect and RunExpect can index the words
// without testing again.
std::string CheckExpect(const Words& w) {
    if (w.size() < 2) return kUsage;
    const std::string& what = w[1];
    if (what == "store") {
        if (w.size() != 4) return "usage: expect store KEY VALUE";
        // A key of the game is spelled as `store set` takes it: true or false for a bool.
        int32_t v = 0;
        // A key the game knows brings its own type, and ParseValue's message, empty when the value
        // fits, is the answer. The parsed v is not used here; RunExpect parses again. Other keys
        // fall through to the looser test below.
        if (auto type = ProgressKeys::KnownKeyType(w[2])) return ProgressKeys::ParseValue(w[2], *type, w[3], v);
        long long i = 0;
        if (w[3] != "true" && w[3] != "false" && !ParseScriptInt(w[3], i))
            return "expect store takes an int or true/false, not \"" + w[3] + "\"";
        return {};
    }
    if (what == "screen") {
        if (w.size() != 5 || (w[4] != "shown" && w[4] != "hidden"))
            return "usage: expect screen CATEGORY NAME shown|hidden";
        return {};
    }
    if (what == "event") {
        if (w.size() == 3) return {};
        if (w.size() == 4 && w[3] == "never") return {};
        long long n = 0;
        // "expect event NAME count 3" has 5 words. The limit keeps the number within the int that
        // RunExpect narrows it to.
        if (w.size() == 5 && w[3] == "count" && ParseScriptInt(w[4], n) && n >= 0 && n <= INT32_MAX) return {};
        return "usage: expect event NAME [count N | never] (N a whole number from 0)";
    }
    if (what == "log") return w.size() == 3 ? std::string() : "usage: expect log TEXT";
    return kUsage;
}

// Events are looked up in every run, screens only under strict, where one that is not declared may
// still be defined by a scene of the content.
std::string LintExpect(const Words& w, World& world, bool strict) {
    const Declarations& d = world.registry().declarations();
    // An event nobody declares can never be raised: the expectation itself is wrong.
    if (w[1] == "event" && !d.IsEvent(w[2])) return "unknown event \"" + w[2] + "\"" + DidYouMean(w[2], d.events());
    if (strict && w[1] == "screen" && !d.IsScreen(w[2], w[3])) {
        const auto& defined = world.Get<Content>().definedScreens();
        if (std::none_of(defined.begin(), defined.end(), [&](auto& s) { return s.category == w[2] && s.name == w[3]; }))
            return "unknown screen \"" + w[3] + "\" in " + w[2] + DidYouMean(w[3], d.ScreenNames(w[2]));
    }
    return {};
}

std::string Joined(const Words& w) {
    std::string s;
    // Puts quotes back around words with a blank, so the words expect, log and level won read as
    // expect log "level won" in the message, as the script would spell them.
    for (const auto& x : w) s += (s.empty() ? "" : " ") + (x.find(' ') == std::string::npos ? x : "\"" + x + "\"");
    return s;
}

ScriptResult RunExpect(ScriptContext& ctx) {
    const Words& w = ctx.command.words;
    // Builds the one message shape for the forms below: the command, what it expected and what was
    // found.
    auto failed = [&](const std::string& expected, const std::string& found) {
        return ctx.Stop(ScriptResult::ExpectFailed, Joined(w) + ": expected " + expected + ", found " + found);
    };
    if (w[1] == "store") {
        for (const StoreEntry& e : ctx.world.store().All()) {
            if (e.key != w[2]) continue;
            // The type of the stored entry decides how the value is printed and how the expected
            // word is read.
            const bool isBool = e.type == StoreEntry::Type::Bool;
            const std::string found = isBool ? (e.value ? "true" : "false") : std::to_string(e.value);
            int32_t want = 0;
            // want counts only when ParseValue reports no error, so the order of the two tests
            // matters. A word that does not fit the stored type therefore fails like a different
            // value, and the message names the type.
            if (ProgressKeys::ParseValue(e.key, e.type, w[3], want).empty() && want == e.value)
                return ScriptResult::Done;
            return failed(w[3], std::string(StoreTypeName(e.type)) + " " + found);
        }
        // A key that was never stored fails whatever value is expected, 0 and false included.
        return failed(w[3], "nothing stored under " + w[2]);
    }
    if (w[1] == "screen") {
        const bool shown = ctx.world.Get<ScreenManager>().IsShown(w[2], w[3]);
        if (shown == (w[4] == "shown")) return ScriptResult::Done;
        return failed(w[4], shown ? "shown" : "hidden");
    }
    if (w[1] == "event") {
        auto it = ctx.memory.eventCounts.find(w[2]);
        // An event with no entry was not raised, so it counts as 0. Using find keeps the lookup
        // from adding an entry.
        const int n = it == ctx.memory.eventCounts.end() ? 0 : it->second;
        const std::string found = "raised " + std::to_string(n) + " time" + (n == 1 ? "" : "s");
        // The short form has no fourth word, so it must be dealt with before w[3] is read.
        if (w.size() == 3) return n > 0 ? ScriptResult::Done : failed("raised at least once", found);
        if (w[3] == "never") return n == 0 ? ScriptResult::Done : failed("never raised", found);
        const int want = static_cast<int>(std::strtoll(w[4].c_str(), nullptr, 10));
        // The count is exact and runs from the start of the script: with count 2, a third raise
        // fails.
        return n == want ? ScriptResult::Done : failed("raised " + w[4] + " time" + (want == 1 ? "" : "s"), found);
    }
    // log
    const ScriptMemory& m = ctx.memory;
    // Looks at the whole run so far, not just the current frame, and an until that waited for the
    // same line does not use it up. The key must be the very text of this command; an entry still
    // false means no line has held it yet.
    if (auto it = m.logTextsSeen.find(w[2]); it != m.logTextsSeen.end() && it->second) return ScriptResult::Done;
    return failed("a log line with \"" + w[2] + "\"",
                  m.logLines == 0 ? "no log lines"
                                  : "none among " + std::to_string(m.logLines) + " (last: \"" + m.lastLog + "\")");
}

}  // namespace

void AddExpectCommands(std::vector<ScriptCommandSpec>& table) {
    table.push_back({"expect", kForms, CheckExpect, LintExpect, RunExpect});
}

}  // namespace sk
