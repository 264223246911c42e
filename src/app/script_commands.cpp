/*
 * Checks and carries out the commands of a script. A command is made of plain functions: a Check
 * function judges the words alone, an optional Lint function compares names with the world, and a
 * Run function acts. MakeTable ties them to the command's name, and FindScriptCommand looks that
 * name up. Run functions convert the words again without testing them, so they depend on Check,
 * and for some commands Lint, having accepted the same words first. They act through ScriptContext
 * and return Done, or return what Stop gives them. Word 0 is the command's own name, so word
 * counts include it.
 */
#include "app/script_commands.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "platform/app/application.h"
#include "platform/content/content.h"
#include "platform/engine/input.h"
#include "platform/engine/world.h"
#include "platform/observe/subscriptions.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/scenes/scene_manager.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/ui_press.h"

namespace sk {

using Words = std::vector<std::string>;

// Can be const although it writes the message, because err is a reference to a string held
// elsewhere. Each call replaces the whole text. Handing the result back lets a command stop in one
// return statement.
ScriptResult ScriptContext::Stop(ScriptResult result, const std::string& message) const {
    err = script.file + ":" + std::to_string(command.line) + ": " + message;
    return result;
}

// Accepts a word only when the whole of it is one finite number; out stays untouched on failure,
// so callers may not read it then.
bool ParseScriptDouble(const std::string& s, double& out) {
    // strtod skips leading blanks by itself, so a quoted word such as " 5" would pass without this
    // test. The cast is needed because isspace is undefined for negative char values.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    // strtod sets errno on a range error but does not reset it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The end pointer refuses trailing text: "12abc" stops after 12. isfinite refuses the words
    // "inf" and "nan", which strtod reads without an error.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Same contract as ParseScriptDouble, for whole numbers in 64 bits; callers that need an int test
// the narrower range themselves.
bool ParseScriptInt(const std::string& s, long long& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    errno = 0;
    char* end = nullptr;
    // Base 10 is fixed, so "010" is ten and not octal, while "0x10" and "1.5" stop early and are
    // refused by the end test.
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

// Streams print six significant digits and drop trailing zeros, so a limit of 86400 reads "86400",
// where std::to_string would give "86400.000000".
std::string ScriptNumberText(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// The result starts with a blank, or is empty when there is no near name, so callers append it to
// their message without a test.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates) {
    const std::string hint = NearestName(name, candidates);
    return hint.empty() ? "" : " (did you mean \"" + hint + "\"?)";
}

namespace {

// Both ends belong to the range, and a NaN is outside any range because its comparisons are false.
bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }
// Axes other than the pointer deltas are stick and button values.
bool IsPointerAxis(const std::string& axis) { return axis == "Mouse X" || axis == "Mouse Y"; }
// Returns an empty string when the word count lies in lo..hi, the command's name included: "frames
// N" is exactly 2. Checks call it first, so that the words they index afterwards exist.
std::string Usage(const Words& w, size_t lo, size_t hi, const char* usage) {
    return w.size() < lo || w.size() > hi ? std::string("usage: ") + usage : std::string();
}
// For words a Check function has already accepted: text that is no number would silently become 0
// here.
double ToDouble(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// ---- frames, wait

std::string CheckFrames(const Words& w) {
    if (auto u = Usage(w, 2, 2, "frames N"); !u.empty()) return u;
    long long i = 0;
    // ParseScriptInt must come first, since i means something only when it succeeds. Zero is well
    // formed and runs no frame.
    if (!ParseScriptInt(w[1], i) || i < 0 || i > kMaxScriptFrames)
        return "frames takes a whole number of frames from 0 to " + std::to_string(kMaxScriptFrames) + ", not \"" +
               w[1] + "\"";
    return {};
}
ScriptResult RunFrames(ScriptContext& ctx) {
    const long long n = std::strtoll(ctx.command.words[1].c_str(), nullptr, 10);
    // The quit request is looked at before each step, so a game that asks to quit in frame 3 of
    // "frames 100" gets no fourth step. Ending early still counts as Done.
    for (long long i = 0; i < n && !ctx.world.Get<Application>().quitRequested(); ++i) ctx.world.Step();
    return ScriptResult::Done;
}

std::string CheckWait(const Words& w) {
    if (auto u = Usage(w, 2, 2, "wait SECONDS"); !u.empty()) return u;
    double d = 0;
    // Zero and the upper limit are both accepted, unlike the timeout of until, which must be above
    // zero.
    if (!ParseScriptDouble(w[1], d) || !InRange(d, 0, kMaxScriptSeconds))
        return "wait takes seconds from 0 to " + ScriptNumberText(kMaxScriptSeconds) + " seconds, not \"" + w[1] + "\"";
    return {};
}
ScriptResult RunWait(ScriptContext& ctx) {
    ctx.world.RunSeconds(ToDouble(ctx.command.words[1]));
    return ScriptResult::Done;
}

// ---- until

size_t UntilArgs(const Words& w) { return w[1] == "screen" ? 4 : 3; }

// Settles the word count before any later word is read; LintUntil and RunUntil index the words on
// the strength of this.
std::string CheckUntil(const Words& w) {
    if (w.size() < 3)
        return "usage: until screen CATEGORY NAME | event NAME | scene INDEX | log TEXT [timeout SECONDS]";
    if (w[1] != "screen" && w[1] != "event" && w[1] != "scene" && w[1] != "log")
        return "until waits for screen, event, scene or log, not \"" + w[1] + "\"";
    const size_t base = UntilArgs(w);
    // Either no timeout or both of its words: "until event NAME timeout 5" has 5 words, 3 + 2. A
    // lone "timeout" at the end fits neither count.
    if (w.size() != base && w.size() != base + 2)
        return "usage: until " + w[1] + (w[1] == "screen" ? " CATEGORY NAME" : " VALUE") + " [timeout SECONDS]";
    double d = 0;
    // The size test guards w[base] and w[base + 1], which exist only in the long form. A timeout
    // of 0 is refused.
    if (w.size() == base + 2 &&
        (w[base] != "timeout" || !ParseScriptDouble(w[base + 1], d) || !(d > 0 && d <= kMaxScriptSeconds)))
        return "until ends with \"timeout SECONDS\", more than 0 and at most " + ScriptNumberText(kMaxScriptSeconds) +
               " seconds";
    long long i = 0;
    // The index is capped at INT_MAX because RunUntil narrows it to int before comparing.
    if (w[1] == "scene" && (!ParseScriptInt(w[2], i) || i < 0 || i > INT_MAX))
        return "until scene takes a build index (a whole number from 0), not \"" + w[2] + "\"";
    return {};
}

// A screen is known when code declares it or a scene of the content defines it.
std::string UnknownScreen(World& world, const std::string& category, const std::string& name) {
    // Known screens come from two places, the declarations and the content's scenes; both also
    // feed the suggestion, limited to the category asked for.
    const Declarations& d = world.registry().declarations();
    const auto& defined = world.Get<Content>().definedScreens();
    auto in = [&](const DeclaredScreen& s) { return s.category == category && s.name == name; };
    if (d.IsScreen(category, name) || std::any_of(defined.begin(), defined.end(), in)) return {};
    std::vector<std::string> names = d.ScreenNames(category);
    for (const auto& s : defined)
        if (s.category == category) names.push_back(s.name);
    return "unknown screen \"" + name + "\" in " + category + DidYouMean(name, names);
}

std::string UnknownEvent(World& world, const std::string& name) {
    const Declarations& d = world.registry().declarations();
    if (d.IsEvent(name)) return {};
    return "unknown event \"" + name + "\"" + DidYouMean(name, d.events());
}

// Looks names up under strict only. The log form has no names to look up, so it passes.
std::string LintUntil(const Words& w, World& world, bool strict) {
    if (!strict) return {};
    if (w[1] == "screen") return UnknownScreen(world, w[2], w[3]);
    if (w[1] == "event") return UnknownEvent(world, w[2]);
    if (w[1] == "scene") {
        const int scenes = world.Get<Content>().sceneCount();
        // Indices count from 0: with 3 scenes, 2 is the last one accepted and 3 is reported.
        if (std::strtoll(w[2].c_str(), nullptr, 10) >= scenes)
            return "until scene " + w[2] + ": the content has " + std::to_string(scenes) + " scenes";
    }
    return {};
}

// Steps the world until the condition holds or time runs out. Screens and scenes are states,
// polled after each frame; events and log lines are moments, so handlers latch them in seen.
ScriptResult RunUntil(ScriptContext& ctx) {
    const Words& w = ctx.command.words;
    World& world = ctx.world;
    const size_t base = UntilArgs(w);
    // Without a timeout of its own, an until gives up after 60 seconds.
    const double timeout = w.size() == base + 2 ? ToDouble(w[base + 1]) : 60.0;
    bool seen = false;
    const std::string& value = w[1] == "screen" ? w[3] : w[2];
    const bool byEvent = w[1] == "event", byLog = w[1] == "log";
    // The name is turned into its id once, so the handler compares integers and not strings.
    const uint32_t event = byEvent ? EventId(value).index() : 0;
    // A log line matches when the text occurs anywhere in it, with upper and lower case distinct.
    auto logMatches = [&](std::string_view text) { return text.find(value) != std::string_view::npos; };
    // Catches what was raised or logged earlier in this same frame, before the handlers below
    // exist. Entries kept from an older frame are ignored, or a long past event would satisfy this
    // until.
    if (ctx.memory.recentFrame == world.frame())
        for (const ScriptMemory::Recent& r : ctx.memory.recent)
            seen = seen || (byEvent && !r.isLog && r.event == event) || (byLog && r.isLog && logMatches(r.logText));
    // Subscribed before the first Step, so an event raised inside any of the frames below is
    // noticed even if it leaves no lasting state.
    Subscriptions watch(world.observations());
    if (byEvent) watch.On<observed::EventRaised>([&](const observed::EventRaised& r) { seen = seen || r.id == event; });
    if (byLog)
        watch.On<observed::LogWritten>([&](const observed::LogWritten& r) { seen = seen || logMatches(r.text); });
    const int scene = w[1] == "scene" ? static_cast<int>(std::strtoll(w[2].c_str(), nullptr, 10)) : -1;
    auto done = [&] {
        if (w[1] == "screen") return world.Get<ScreenManager>().IsShown(w[2], w[3]);
        if (w[1] == "scene") return world.Get<SceneManager>().activeSceneIndex() == scene;
        return seen;
    };
    // Measured on the world's unscaled clock: at 12.5 with a timeout of 60, the wait ends at 72.5.
    const double end = world.unscaledTime() + timeout;
    // Tested once before stepping, so a condition that already holds costs no frame.
    bool ok = done();
    // The small slack absorbs rounding in a summed clock. Ten steps of 0.1 can add up to
    // 0.9999999999999999, which without it would count as short of 1 and run one more frame. A
    // quit request also ends the loop.
    while (!ok && world.unscaledTime() < end - 1e-9 && !world.Get<Application>().quitRequested()) {
        world.Step();
        ok = done();
    }
    // The handlers hold references to locals of this function, so they are removed before it
    // returns, on success and on timeout alike.
    watch.Clear();
    // What this until has seen is used up: the next one waits for lines of its own.
    ctx.memory.recent.clear();
    if (ok) return ScriptResult::Done;
    std::string what;
    // Rebuilds the condition from the words before the timeout, each with a leading blank, which
    // is why the message joins it straight onto "until".
    for (size_t i = 1; i < base; ++i) what += " " + w[i];
    return ctx.Stop(ScriptResult::TimedOut, "until" + what + " timed out after " + ScriptNumberText(timeout) + " s");
}

// ---- call

std::string CheckCall(const Words& w) { return Usage(w, 3, 4, "call TYPE OPERATION [ARG]"); }

// The type, the operation and its argument, before anything runs.
std::string LintCall(const Words& w, World& world, bool) {
    const TypeInfo* t = world.registry().Find(w[1]);
    // Tested whether or not the run is strict, as are the operation and its argument: RunCall uses
    // both lookups without a null test. Only a component type will do, because the call goes to a
    // live instance found among the world's behaviours.
    if (!t || !t->isComponent) return "unknown component type \"" + w[1] + "\"";
    const OpInfo* o = t->FindOp(w[2]);
    if (!o) return w[1] + " has no operation \"" + w[2] + "\"" + DidYouMean(w[2], t->OpNames());
    if (w.size() < 4) {
        // An operation on an object may be written without one, and then receives an empty Arg;
        // the other kinds must have their word.
        if (o->param != ArgKind::None && o->param != ArgKind::Object)
            return w[2] + " needs an argument (" + ArgKindName(o->param) + ")";
        return {};
    }
    const std::string& a = w[3];
    double d;
    long long i;
    switch (o->param) {
        case ArgKind::Int:
            // The parser reads 64 bits, so 3000000000 gets through it and has to be refused here,
            // before RunCall narrows it to int.
            if (!ParseScriptInt(a, i) || i < INT_MIN || i > INT_MAX) return w[2] + " takes an int, not \"" + a + "\"";
            break;
        case ArgKind::Float:
            // A value such as 1e39 is a fine double but beyond float, which is what the operation
            // receives.
            if (!ParseScriptDouble(a, d) || !InRange(d, -FLT_MAX, FLT_MAX))
                return w[2] + " takes a number, not \"" + a + "\"";
            break;
        case ArgKind::Bool:
            if (a != "true" && a != "false" && a != "on" && a != "off") return w[2] + " takes true or false";
            break;
        case ArgKind::None: return w[2] + " takes no argument";
        // A string may be anything. An object's path is looked up only when the command runs,
        // against the objects that exist at that moment.
        default: break;
    }
    return {};
}

// Calls the operation on the first live behaviour the type's cast accepts. With several instances,
// the order of FindObjectsOfType decides which one it is, and the others are not called.
ScriptResult RunCall(ScriptContext& ctx) {
    const Words& w = ctx.command.words;
    const TypeInfo* t = ctx.world.registry().Find(w[1]);
    const OpInfo* o = t->FindOp(w[2]);
    void* self = nullptr;
    for (Behaviour* b : ctx.world.FindObjectsOfType<Behaviour>())
        if ((self = t->cast(b))) break;
    // An instance may be missing at this point of the run though the type is known. That is exit 1
    // normally and exit 2 under strict.
    if (!self)
        return ctx.Stop(ctx.options.strict ? ScriptResult::BadScript : ScriptResult::Failed,
                        "no live " + w[1] + " to call " + w[2] + " on");
    // Stays default constructed when the script gives no argument.
    Arg arg;
    if (w.size() == 4) {
        const std::string& a = w[3];
        switch (o->param) {
            case ArgKind::Int: arg = static_cast<int>(std::strtoll(a.c_str(), nullptr, 10)); break;
            case ArgKind::Float: arg = static_cast<float>(std::strtod(a.c_str(), nullptr)); break;
            // LintCall let through just four spellings, so whatever is not "true" or "on" is
            // "false" or "off".
            case ArgKind::Bool: arg = a == "true" || a == "on"; break;
            case ArgKind::String: arg = a; break;
            case ArgKind::Object: {
                GameObject* g = ctx.world.FindByPath(a);
                // Unlike a missing instance, a missing object gives Failed under strict too.
                if (!g) return ctx.Stop(ScriptResult::Failed, "no object " + a);
                arg = Ref<GameObject>(g);
                break;
            }
            case ArgKind::None: break;
        }
    }
    o->call(self, arg);
    return ScriptResult::Done;
}

// ---- input

std::string CheckKey(const Words& w) { return Usage(w, 2, 2, "key KEY"); }
// Without strict an unknown key is let through and queued under the name as written.
std::string LintKey(const Words& w, World&, bool strict) {
    if (!strict || IsKeyName(w[1])) return {};
    return "unknown key \"" + w[1] + "\"" + DidYouMean(w[1], KeyNames());
}
ScriptResult RunKey(ScriptContext& ctx) {
    ctx.world.input().QueueKey(ctx.command.words[1]);
    return ScriptResult::Done;
}

// The two pointer axes carry movements in pixels, the others a position from -1 to 1: 250 is fine
// for "Mouse X" and refused for any other axis. Those two names contain a blank, so a script has
// to quote them.
std::string CheckAxis(const Words& w) {
    if (auto u = Usage(w, 3, 3, "axis NAME VALUE"); !u.empty()) return u;
    double d = 0;
    if (IsPointerAxis(w[1])) {
        if (!ParseScriptDouble(w[2], d) || !InRange(d, -kMaxPointerPixels, kMaxPointerPixels))
            return "axis " + w[1] + " takes a pointer movement from -" + ScriptNumberText(kMaxPointerPixels) + " to " +
                   ScriptNumberText(kMaxPointerPixels) + " pixels, not \"" + w[2] + "\"";
    } else if (!ParseScriptDouble(w[2], d) || !InRange(d, -1, 1)) {
        return "axis takes a number from -1 to 1, not \"" + w[2] + "\"";
    }
    return {};
}
ScriptResult RunAxis(ScriptContext& ctx) {
    const Words& w = ctx.command.words;
    ctx.world.input().SetAxis(w[1], static_cast<float>(ToDouble(w[2])));
    return ScriptResult::Done;
}

// ---- screens and taps

std::string CheckShowHide(const Words& w) { return Usage(w, 3, 3, "show|hide CATEGORY NAME"); }
std::string LintShowHide(const Words& w, World& world, bool strict) {
    return strict ? UnknownScreen(world, w[1], w[2]) : std::string();
}
ScriptResult RunShow(ScriptContext& ctx) {
    ctx.world.Get<ScreenManager>().Show(ctx.command.words[1], ctx.command.words[2]);
    return ScriptResult::Done;
}
ScriptResult RunHide(ScriptContext& ctx) {
    ctx.world.Get<ScreenManager>().Hide(ctx.command.words[1], ctx.command.words[2]);
    return ScriptResult::Done;
}

// A refused tap is a fact of the run (traced); under --strict it is a mistake in the script.
ScriptResult Tapped(ScriptContext& ctx, const UiPressResult& r) {
    // Without strict a refusal is still Done and the script goes on with its next command. For
    // both press and toggle, word 1 in the message below is the path.
    if (r.accepted || !ctx.options.strict) return ScriptResult::Done;
    return ctx.Stop(ScriptResult::BadScript,
                    ctx.command.words[0] + " " + ctx.command.words[1] + " was refused: " + r.reason);
}

std::string CheckPress(const Words& w) { return Usage(w, 2, 2, "press PATH"); }
ScriptResult RunPress(ScriptContext& ctx) { return Tapped(ctx, PressButtonAt(ctx.world, ctx.command.words[1])); }

std::string CheckToggle(const Words& w) {
    if (auto u = Usage(w, 3, 3, "toggle PATH on|off"); !u.empty()) return u;
    if (w[2] != "on" && w[2] != "off") return "toggle takes on or off, not \"" + w[2] + "\"";
    return {};
}
ScriptResult RunToggle(ScriptContext& ctx) {
    return Tapped(ctx, SetToggleAt(ctx.world, ctx.command.words[1], ctx.command.words[2] == "on"));
}

// Pointer input goes in the trace beside the taps, with the object a press landed on, so a
// run shows what the player touched.
void TracePointer(World& world, const char* phase, Vector2 at, GameObject* hit) {
    // A null hit becomes an empty path, so a press on nothing is traced as well.
    world.observations().Publish(observed::PointerMoved{phase, at.x, at.y, hit ? hit->path() : std::string()});
}

std::string CheckPointer(const Words& w) {
    if (w.size() < 2) return "usage: pointer down X Y | move DX DY | up";
    if (w[1] == "down" || w[1] == "move") {
        if (auto u = Usage(w, 4, 4, "pointer down X Y | pointer move DX DY"); !u.empty()) return u;
        double d = 0, d2 = 0;
        if (!ParseScriptDouble(w[2], d) || !ParseScriptDouble(w[3], d2)) return "pointer takes two numbers";
        // Down gives a position on the screen, which cannot be negative; move gives a distance,
        // which can. So "pointer move -5 0" is well formed and "pointer down -5 0" is not.
        const double lo = w[1] == "down" ? 0 : -kMaxPointerPixels;
        if (!InRange(d, lo, kMaxPointerPixels) || !InRange(d2, lo, kMaxPointerPixels))
            return "pointer " + w[1] + " takes pixels from " + ScriptNumberText(lo) + " to " +
                   ScriptNumberText(kMaxPointerPixels) + ", not " + w[2] + " " + w[3];
        return {};
    }
    if (w[1] == "up") return Usage(w, 2, 2, "pointer up");
    return "pointer is down, move or up, not \"" + w[1] + "\"";
}

ScriptResult RunPointer(ScriptContext& ctx) {
    const Words& w = ctx.command.words;
    World& world = ctx.world;
    InputState& in = world.input();
    if (w[1] == "down") {
        Vector2 p{static_cast<float>(ToDouble(w[2])), static_cast<float>(ToDouble(w[3]))};
        // The screen's size is compared here and not in CheckPointer, which sees only the words.
        // This comes before any input changes, so a refused press leaves the pointer as it was.
        if (p.x > static_cast<float>(Display::width()) || p.y > static_cast<float>(Display::height()))
            return ctx.Stop(ScriptResult::BadScript, "pointer down " + w[2] + " " + w[3] + " is off the " +
                                                         std::to_string(Display::width()) + "x" +
                                                         std::to_string(Display::height()) + " screen");
        in.SetPointer(p, true);
        GameObject* hit = nullptr;
        // Turning a screen point into a ray takes a main camera. Without one the pointer is still
        // down for the input, but physics is not asked and the trace shows no object.
        if (Camera* cam = Camera::main()) {
            Ray r = cam->ScreenPointToRay(p);
            hit = world.Get<PhysicsWorld>().PointerDown(r.origin, r.direction);
        }
        TracePointer(world, "down", p, hit);
    } else if (w[1] == "move") {
        in.MovePointer({static_cast<float>(ToDouble(w[2])), static_cast<float>(ToDouble(w[3]))});
        // Read back after the move, so the trace holds the position reached and not the distance
        // given.
        TracePointer(world, "move", in.pointer(), nullptr);
    } else {
        // Releases at the current position: only the pressed state changes, so up needs no
        // coordinates.
        in.SetPointer(in.pointer(), false);
        world.Get<PhysicsWorld>().PointerUp();
        TracePointer(world, "up", in.pointer(), nullptr);
    }
    return ScriptResult::Done;
}

// ---- the run itself

std::string CheckAutoplay(const Words& w) {
    if (auto u = Usage(w, 2, 2, "autoplay on|off"); !u.empty()) return u;
    if (w[1] != "on" && w[1] != "off") return "autoplay takes on or off";
    return {};
}
ScriptResult RunAutoplay(ScriptContext& ctx) {
    ctx.world.Get<Autoplay>().SetEnabled(ctx.command.words[1] == "on");
    return ScriptResult::Done;
}

std::string CheckQuit(const Words& w) { return Usage(w, 1, 1, "quit"); }
ScriptResult RunQuit(ScriptContext& ctx) {
    // Raises the flag of whoever built the context, and reports Done, so a script that ends this
    // way has not failed. It is separate from the application's own quit request, which frames and
    // until watch.
    ctx.quit = true;
    return ScriptResult::Done;
}

// `scene INDEX` is read as the script's header (Script::Parse); it never reaches the runner.
std::string CheckScene(const Words& w) {
    if (auto u = Usage(w, 2, 2, "scene INDEX"); !u.empty()) return u;
    long long i = 0;
    // Capped at INT_MAX because Script keeps the index as an int.
    if (!ParseScriptInt(w[1], i) || i < 0 || i > INT_MAX)
        return "scene takes a build index (a whole number from 0), not \"" + w[1] + "\"";
    return {};
}
// Does nothing; it gives the table entry a function to point to, like the other entries.
ScriptResult RunScene(ScriptContext&) { return ScriptResult::Done; }

// A null in the fourth place means there are no names to look up, so callers must test lint before
// calling it.
std::vector<ScriptCommandSpec> MakeTable() {
    std::vector<ScriptCommandSpec> t = {
        {"scene", "scene INDEX", CheckScene, nullptr, RunScene},
        {"frames", "frames N", CheckFrames, nullptr, RunFrames},
        {"wait", "wait SECONDS", CheckWait, nullptr, RunWait},
        {"until", "until screen CATEGORY NAME | event NAME | scene INDEX | log TEXT [timeout SECONDS]", CheckUntil,
         LintUntil, RunUntil},
        {"call", "call TYPE OPERATION [ARG]", CheckCall, LintCall, RunCall},
        {"key", "key KEY", CheckKey, LintKey, RunKey},
        {"axis", "axis NAME VALUE", CheckAxis, nullptr, RunAxis},
        {"show", "show CATEGORY NAME", CheckShowHide, LintShowHide, RunShow},
        {"hide", "hide CATEGORY NAME", CheckShowHide, LintShowHide, RunHide},
        {"press", "press PATH", CheckPress, nullptr, RunPress},
        {"toggle", "toggle PATH on|off", CheckToggle, nullptr, RunToggle},
        {"pointer", "pointer down X Y | move DX DY | up", CheckPointer, nullptr, RunPointer},
        {"autoplay", "autoplay on|off", CheckAutoplay, nullptr, RunAutoplay},
        {"quit", "quit", CheckQuit, nullptr, RunQuit},
    };
    // The expect and SDK commands are appended after the ones above, from their own sources, and
    // this order is the table's final order.
    AddExpectCommands(t);
    AddSdkCommands(t);
    return t;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so references to it and pointers
// into it stay valid. Filling it on demand also avoids depending on the order in which static
// objects of different sources are set up.
const std::vector<ScriptCommandSpec>& ScriptCommands() {
    static const std::vector<ScriptCommandSpec> table = MakeTable();
    return table;
}

// Compares the text exactly, case included, and gives null for an unknown name. The pointer leads
// into the shared table, so the caller must not free it.
const ScriptCommandSpec* FindScriptCommand(const std::string& name) {
    for (const auto& c : ScriptCommands())
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace sk
