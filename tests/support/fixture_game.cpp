/*
 * Runs one Session on a content folder and answers questions about it in two ways. TextAt and
 * ActiveAt look up a live object by path, so they give its present state. Stored, TimesShown and
 * TapsAccepted filter trace lines by field, so they still tell of a change that later play has
 * undone.
 */
#include "fixture_game.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/script.h"
#include "platform/ui/text.h"

namespace sk::test {

FixtureGame::FixtureGame(const std::string& content, const std::string& platform) {
    SessionOptions o;
    o.content = std::string(SKIRMISH_SOURCE_DIR) + "/" + content;
    o.save = ":memory:";
    o.seed = 5;
    o.platform = platform;
    session_ = std::make_unique<Session>(o);
    // Set before Start, so what the opening scene traces is captured too.
    world().trace().SetCapture(true);
}

void FixtureGame::Start(int scene) { session_->Start(scene); }

void FixtureGame::Run(const std::string& script, Mode mode) {
    std::string err;
    const ScriptResult r = ScriptRunner(world(), ScriptOptions{.strict = mode == Mode::Strict})
                               .Run(Script::Parse(script, "fixture.sk"), err);
    // A fatal assertion leaves Run alone: the calling test goes on to its next statement.
    ASSERT_EQ(r, ScriptResult::Done) << err;
}

std::string FixtureGame::TextAt(const std::string& path) {
    Text* t = Get<Text>(path);
    return t ? t->text : "";
}

bool FixtureGame::ActiveAt(const std::string& path) {
    GameObject* go = world().FindByPath(path);
    // A path that finds no object reads as inactive, so a mistyped one passes a check for false.
    return go && go->activeInHierarchy();
}

std::vector<TraceFields> FixtureGame::Stored(const std::string& key) const {
    std::vector<TraceFields> out;
    for (const auto& l : Trace("store"))
        if (l["key"] == key) out.push_back(l);
    return out;
}

int FixtureGame::TimesShown(const std::string& category, const std::string& name) const {
    int n = 0;
    // Hiding adds 0: shown, hidden, shown again gives 2.
    for (const auto& l : Trace("screen")) n += l["category"] == category && l["name"] == name && l["shown"] == true;
    return n;
}

std::vector<bool> FixtureGame::TapsAccepted(const std::string& path) const {
    std::vector<bool> out;
    for (const auto& l : Trace("ui"))
        if (l["op"] == "press" && l["path"] == path) out.push_back(l["accepted"].get<bool>());
    return out;
}

bool FixtureGame::Logged(const std::string& text) const {
    for (const auto& l : world_().logLines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace sk::test
