#include "app/script.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/autoplay.h"
#include "app/sdk_commands.h"
#include "platform/app/application.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/ui/ui_press.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/scenes/scene_manager.h"
#include "platform/screens/screen_manager.h"

namespace sk {

namespace {

std::vector<std::string> SplitWords(const std::string& line, const std::string& file, int n) {
    std::vector<std::string> words;
    std::string cur;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') quoted = false;
            else cur += c;
            continue;
        }
        if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (quoted) throw ScriptError(file, n, "unclosed double quote");
    if (inWord) words.push_back(cur);
    return words;
}

// Script numbers are read without exceptions: a word that is not a number, overflows, or is
// not finite is refused at its line like any other bad argument.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseInt(const std::string& s, long long& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

// Axes other than the pointer deltas are stick and button values.
bool IsPointerAxis(const std::string& axis) { return axis == "Mouse X" || axis == "Mouse Y"; }

std::string Num(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Pointer input goes in the trace beside the taps, with the object a press landed on, so a
// run shows what the player touched.
void TracePointer(World& world, const char* phase, Vector2 at, GameObject* hit) {
    TraceFields f = {{"op", "pointer"}, {"phase", phase}, {"x", at.x}, {"y", at.y}};
    if (hit) f["hit"] = hit->path();
    world.trace().Emit("ui", f);
}

void CheckShape(const ScriptCommand& c, const std::string& file) {
    const auto& w = c.words;
    auto fail = [&](const std::string& m) { throw ScriptError(file, c.line, m); };
    auto need = [&](size_t lo, size_t hi, const char* usage) {
        if (w.size() < lo || w.size() > hi) fail(std::string("usage: ") + usage);
    };
    const std::string& op = w[0];
    double d = 0, d2 = 0;
    long long i = 0;
    const std::string seconds = "from 0 to " + Num(kMaxScriptSeconds) + " seconds";
    if (op == "frames") {
        need(2, 2, "frames N");
        if (!ParseInt(w[1], i) || i < 0 || i > kMaxScriptFrames)
            fail("frames takes a whole number of frames from 0 to " + std::to_string(kMaxScriptFrames) + ", not \"" + w[1] + "\"");
    } else if (op == "wait") {
        need(2, 2, "wait SECONDS");
        if (!ParseDouble(w[1], d) || !InRange(d, 0, kMaxScriptSeconds))
            fail("wait takes seconds " + seconds + ", not \"" + w[1] + "\"");
    } else if (op == "until") {
        if (w.size() < 3) fail("usage: until screen CATEGORY NAME | event NAME | scene INDEX | log TEXT [timeout SECONDS]");
        size_t base = w[1] == "screen" ? 4 : 3;
        if (w[1] != "screen" && w[1] != "event" && w[1] != "scene" && w[1] != "log")
            fail("until waits for screen, event, scene or log, not \"" + w[1] + "\"");
        if (w.size() != base && w.size() != base + 2) fail("usage: until " + w[1] + (w[1] == "screen" ? " CATEGORY NAME" : " VALUE") + " [timeout SECONDS]");
        if (w.size() == base + 2 && (w[base] != "timeout" || !ParseDouble(w[base + 1], d) || !(d > 0 && d <= kMaxScriptSeconds)))
            fail("until ends with \"timeout SECONDS\", more than 0 and at most " + Num(kMaxScriptSeconds) + " seconds");
        if (w[1] == "scene" && (!ParseInt(w[2], i) || i < 0 || i > INT_MAX))
            fail("until scene takes a build index (a whole number from 0), not \"" + w[2] + "\"");
    } else if (op == "call") {
        need(3, 4, "call TYPE OPERATION [ARG]");
    } else if (op == "key") {
        need(2, 2, "key KEY");
    } else if (op == "axis") {
        need(3, 3, "axis NAME VALUE");
        if (IsPointerAxis(w[1])) {
            if (!ParseDouble(w[2], d) || !InRange(d, -kMaxPointerPixels, kMaxPointerPixels))
                fail("axis " + w[1] + " takes a pointer movement from -" + Num(kMaxPointerPixels) + " to " +
                     Num(kMaxPointerPixels) + " pixels, not \"" + w[2] + "\"");
        } else if (!ParseDouble(w[2], d) || !InRange(d, -1, 1)) {
            fail("axis takes a number from -1 to 1, not \"" + w[2] + "\"");
        }
    } else if (op == "show" || op == "hide") {
        need(3, 3, "show|hide CATEGORY NAME");
    } else if (op == "press") {
        need(2, 2, "press PATH");
    } else if (op == "toggle") {
        need(3, 3, "toggle PATH on|off");
        if (w[2] != "on" && w[2] != "off") fail("toggle takes on or off, not \"" + w[2] + "\"");
    } else if (op == "pointer") {
        if (w.size() < 2) fail("usage: pointer down X Y | move DX DY | up");
        if (w[1] == "down" || w[1] == "move") {
            need(4, 4, "pointer down X Y | pointer move DX DY");
            if (!ParseDouble(w[2], d) || !ParseDouble(w[3], d2)) fail("pointer takes two numbers");
            double lo = w[1] == "down" ? 0 : -kMaxPointerPixels;
            if (!InRange(d, lo, kMaxPointerPixels) || !InRange(d2, lo, kMaxPointerPixels))
                fail("pointer " + w[1] + " takes pixels from " + Num(lo) + " to " + Num(kMaxPointerPixels) + ", not " + w[2] + " " + w[3]);
        } else if (w[1] == "up") {
            need(2, 2, "pointer up");
        } else {
            fail("pointer is down, move or up, not \"" + w[1] + "\"");
        }
    } else if (op == "autoplay") {
        need(2, 2, "autoplay on|off");
        if (w[1] != "on" && w[1] != "off") fail("autoplay takes on or off");
    } else if (op == "quit") {
        need(1, 1, "quit");
    } else if (IsSdkCommand(op)) {
        if (std::string problem = CheckSdkCommand(w); !problem.empty()) fail(problem);
    } else {
        fail("unknown command \"" + op + "\"");
    }
}

// A call's argument against its operation's parameter, before anything runs.
std::string CheckCallArg(const OpInfo& o, const ScriptCommand& c) {
    const auto& w = c.words;
    if (w.size() < 4) {
        if (o.param != ArgKind::None && o.param != ArgKind::Object)
            return w[2] + " needs an argument (" + ArgKindName(o.param) + ")";
        return {};
    }
    const std::string& a = w[3];
    double d;
    long long i;
    switch (o.param) {
        case ArgKind::Int:
            if (!ParseInt(a, i) || i < INT_MIN || i > INT_MAX) return w[2] + " takes an int, not \"" + a + "\"";
            break;
        case ArgKind::Float:
            if (!ParseDouble(a, d) || !InRange(d, -FLT_MAX, FLT_MAX)) return w[2] + " takes a number, not \"" + a + "\"";
            break;
        case ArgKind::Bool:
            if (a != "true" && a != "false" && a != "on" && a != "off") return w[2] + " takes true or false";
            break;
        case ArgKind::None: return w[2] + " takes no argument";
        default: break;
    }
    return {};
}

}  // namespace

Script Script::Parse(const std::string& text, const std::string& file) {
    Script s;
    s.file = file;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        ScriptCommand c;
        c.line = n;
        c.words = SplitWords(line, file, n);
        if (c.words.empty()) continue;
        CheckShape(c, file);
        s.commands.push_back(std::move(c));
    }
    return s;
}

Script Script::Load(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw ScriptError(path, 0, "is a folder, not a script file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path, 0, "cannot open the script");
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

ScriptResult ScriptRunner::Run(const Script& script, std::string& err) {
    // Types and operations named by call are checked before anything runs.
    for (const auto& c : script.commands) {
        if (c.words[0] != "call") continue;
        const TypeInfo* t = world_.registry().Find(c.words[1]);
        if (!t || !t->isComponent) {
            err = ScriptError(script.file, c.line, "unknown component type \"" + c.words[1] + "\"").what();
            return ScriptResult::BadScript;
        }
        if (!t->FindOp(c.words[2])) {
            std::string hint = NearestName(c.words[2], t->OpNames());
            err = ScriptError(script.file, c.line, c.words[1] + " has no operation \"" + c.words[2] + "\"" +
                                                       (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)")).what();
            return ScriptResult::BadScript;
        }
        const OpInfo& o = *t->FindOp(c.words[2]);
        std::string why = CheckCallArg(o, c);
        if (!why.empty()) {
            err = ScriptError(script.file, c.line, why).what();
            return ScriptResult::BadScript;
        }
    }
    int tap = world_.trace().AddTap([this](const TraceFields& line) {
        const long long frame = line["f"].get<long long>();
        if (frame != recent_.frame) {
            recent_.frame = frame;
            recent_.lines.clear();
        }
        const std::string& kind = line["k"].get_ref<const std::string&>();
        if (kind == "event" || kind == "log") recent_.lines.push_back(line);
    });
    bool quit = false;
    ScriptResult result = ScriptResult::Done;
    for (const auto& c : script.commands) {
        result = Execute(script, c, err, quit);
        if (result != ScriptResult::Done) break;
        if (quit || world_.Get<Application>().quitRequested()) break;
    }
    world_.trace().RemoveTap(tap);
    return result;
}

ScriptResult ScriptRunner::Execute(const Script& script, const ScriptCommand& c, std::string& err, bool& quit) {
    const auto& w = c.words;
    const std::string& op = w[0];
    auto at = [&](const std::string& m) { return script.file + ":" + std::to_string(c.line) + ": " + m; };
    if (op == "frames") {
        long long n = std::stoll(w[1]);
        for (long long i = 0; i < n && !world_.Get<Application>().quitRequested(); ++i) world_.Step();
    } else if (op == "wait") {
        world_.RunSeconds(std::stod(w[1]));
    } else if (op == "until") {
        size_t base = w[1] == "screen" ? 4 : 3;
        double timeout = w.size() == base + 2 ? std::stod(w[base + 1]) : 60.0;
        bool seen = false;
        const std::string& value = w[1] == "screen" ? w[3] : w[2];
        auto matches = [&](const TraceFields& line) {
            const std::string kind = line["k"].get<std::string>();
            if (w[1] == "event" && kind == "event" && line["name"] == value) return true;
            return w[1] == "log" && kind == "log" && line["text"].get<std::string>().find(value) != std::string::npos;
        };
        if (recent_.frame == world_.frame())
            for (const auto& line : recent_.lines) seen = seen || matches(line);
        int tap = world_.trace().AddTap([&](const TraceFields& line) { seen = seen || matches(line); });
        auto done = [&] {
            if (w[1] == "screen") return world_.Get<ScreenManager>().IsShown(w[2], w[3]);
            if (w[1] == "scene") return world_.Get<SceneManager>().activeSceneIndex() == std::stoi(w[2]);
            return seen;
        };
        double end = world_.unscaledTime() + timeout;
        bool ok = done();
        while (!ok && world_.unscaledTime() < end - 1e-9 && !world_.Get<Application>().quitRequested()) {
            world_.Step();
            ok = done();
        }
        world_.trace().RemoveTap(tap);
        // What this until has seen is used up: the next one waits for lines of its own.
        recent_.lines.clear();
        if (!ok) {
            std::string what;
            for (size_t i = 1; i < base; ++i) what += " " + w[i];
            std::ostringstream secs;
            secs << timeout;
            err = at("until" + what + " timed out after " + secs.str() + " s");
            return ScriptResult::TimedOut;
        }
    } else if (op == "call") {
        const TypeInfo* t = world_.registry().Find(w[1]);
        const OpInfo* o = t->FindOp(w[2]);
        void* self = nullptr;
        for (Behaviour* b : world_.FindObjectsOfType<Behaviour>())
            if ((self = t->cast(b))) break;
        if (!self) {
            err = at("no live " + w[1] + " to call " + w[2] + " on");
            return ScriptResult::Failed;
        }
        Arg arg;
        if (w.size() == 4) {
            const std::string& a = w[3];
            switch (o->param) {
                case ArgKind::Int: arg = static_cast<int>(std::stoll(a)); break;
                case ArgKind::Float: arg = static_cast<float>(std::stod(a)); break;
                case ArgKind::Bool: arg = a == "true" || a == "on"; break;
                case ArgKind::String: arg = a; break;
                case ArgKind::Object: {
                    GameObject* g = world_.FindByPath(a);
                    if (!g) { err = at("no object " + a); return ScriptResult::Failed; }
                    arg = Ref<GameObject>(g);
                    break;
                }
                case ArgKind::None: break;
            }
        }
        o->call(self, arg);
    } else if (op == "key") {
        world_.input().QueueKey(w[1]);
    } else if (op == "axis") {
        world_.input().SetAxis(w[1], static_cast<float>(std::stod(w[2])));
    } else if (op == "show") {
        world_.Get<ScreenManager>().Show(w[1], w[2]);
    } else if (op == "hide") {
        world_.Get<ScreenManager>().Hide(w[1], w[2]);
    } else if (op == "press") {
        PressButtonAt(world_, w[1]);  // a refused press is recorded in the trace, not an error
    } else if (op == "toggle") {
        SetToggleAt(world_, w[1], w[2] == "on");
    } else if (op == "pointer") {
        InputState& in = world_.input();
        if (w[1] == "down") {
            Vector2 p{static_cast<float>(std::stod(w[2])), static_cast<float>(std::stod(w[3]))};
            if (p.x > static_cast<float>(Display::width()) || p.y > static_cast<float>(Display::height())) {
                err = at("pointer down " + w[2] + " " + w[3] + " is off the " + std::to_string(Display::width()) + "x" +
                         std::to_string(Display::height()) + " screen");
                return ScriptResult::BadScript;
            }
            in.SetPointer(p, true);
            GameObject* hit = nullptr;
            if (Camera* cam = Camera::main()) {
                Ray r = cam->ScreenPointToRay(p);
                hit = world_.Get<PhysicsWorld>().PointerDown(r.origin, r.direction);
            }
            TracePointer(world_, "down", p, hit);
        } else if (w[1] == "move") {
            float dx = static_cast<float>(std::stod(w[2])), dy = static_cast<float>(std::stod(w[3]));
            in.MovePointer({dx, dy});
            TracePointer(world_, "move", in.pointer(), nullptr);
        } else {
            in.SetPointer(in.pointer(), false);
            world_.Get<PhysicsWorld>().PointerUp();
            TracePointer(world_, "up", in.pointer(), nullptr);
        }
    } else if (op == "autoplay") {
        world_.Get<Autoplay>().SetEnabled(w[1] == "on");
    } else if (op == "quit") {
        quit = true;
    } else if (IsSdkCommand(op)) {
        RunSdkCommand(world_, w);
    }
    return ScriptResult::Done;
}

}  // namespace sk
