#pragma once
// The run's observable record: one JSON object per line, in the order things happened. The
// lines come from the trace writer (platform/trace/trace_writer.cpp), which turns each of the
// world's observation records into its line; readers of the run subscribe to the records.
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Only the declaration: a unit that builds or reads lines includes <nlohmann/json.hpp> itself.
#include <nlohmann/json_fwd.hpp>

namespace sk {

using TraceFields = nlohmann::ordered_json;
// One field of a line, {"op", "damage"}: defined in platform/trace/trace_field.h.
struct TraceField;

class Trace {
public:
    Trace() = default;
    // Stays where it was made: its writer holds the address of its enabled flag.
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // The clock stamps every line with the frame and scaled time.
    using Clock = std::function<std::pair<long long, double>()>;

    void SetClock(Clock c) { clock_ = std::move(c); }
    // Lines go to the stream (not owned); nullptr stops writing.
    void SetSink(std::ostream* out) {
        out_ = out;
        Refresh();
    }
    // Keeps every line in memory too, for tests.
    void SetCapture(bool on) {
        capture_ = on;
        Refresh();
    }
    // A tap sees every line as it is made (the window's inspector lists them), or only the lines
    // it asks for: "kind" for every line of a kind, "kind/detail" for those whose op (or,
    // without an op, name or level) is detail: {"scene", "event/AI_KILLED", "log/warning"}.
    int AddTap(std::function<void(const TraceFields&)> tap, std::vector<std::string> wants = {});
    void RemoveTap(int id);
    // Whether a line would go anywhere; building one allocates, so busy callers ask first.
    bool enabled() const { return enabled_; }
    // The same as a flag that stays where it is for the trace's life, so the world's
    // observations can ask it on every raise without a call.
    const bool* enabledFlag() const { return &enabled_; }
    bool enabled(std::string_view kind, std::string_view detail = {}) const;

    // fields must be an object; its keys follow f, t and k in the order given.
    void Emit(const char* kind, const TraceFields& fields);
    void Emit(const char* kind);  // a line with no fields
    // The same from a list of fields, {{"op", "damage"}, {"amount", 3.5f}} (a key given twice
    // keeps its first value, as in an object): the list is read in place and the line is built
    // in storage the trace keeps, so a line of numbers and short strings allocates nothing once
    // the trace has made one like it. Callers include platform/trace/trace_field.h.
    void Emit(const char* kind, std::initializer_list<TraceField> fields);
    // The same from fields gathered elsewhere (a line whose fields depend on the record).
    void Emit(const char* kind, std::span<const TraceField> fields);

    const std::vector<TraceFields>& lines() const { return lines_; }
    std::vector<TraceFields> Of(const std::string& kind) const;
    void Clear();

    // Times are rounded to microseconds so they print the same on every run.
    static double RoundTime(double seconds);

private:
    Clock clock_;
    std::ostream* out_ = nullptr;
    bool capture_ = false;
    bool enabled_ = false;  // out_, capture_ or a tap; kept by Refresh on each change of them
    void Refresh() { enabled_ = out_ != nullptr || capture_ || !taps_.empty(); }
    struct Tap {
        int id;
        std::function<void(const TraceFields&)> fn;
        std::vector<std::string> wants;  // empty: every line
        bool Wants(std::string_view kind, std::string_view detail) const;
    };
    std::vector<Tap> taps_;
    int nextTap_ = 1;
    std::vector<TraceFields> lines_;
    // The storage lines are built in: one per kind for lines emitted directly (lines of a kind
    // mostly share their keys), one per nesting level for lines a tap emits.
    std::vector<std::pair<std::string, std::unique_ptr<TraceFields>>> byKind_;
    std::vector<std::unique_ptr<TraceFields>> nested_;
    size_t depth_ = 0;

    // The storage of the line to build, kept for reuse; Deliver hands it back.
    TraceFields& Begin(const char* kind);
    void Deliver(const char* kind, std::string_view detail, TraceFields& line);
};

}  // namespace sk
