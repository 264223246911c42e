/*
 * Turns observation records into trace lines by calling Trace::Emit with a kind and a list of
 * fields. Handlers with a settled field set pass a braced list; those whose fields vary with the
 * record gather them in a Line on the stack and emit it as a span. Values that go in as text stay
 * views into the record or a literal until Emit copies them into the line. The trace itself puts
 * frame, time and kind in front. A field named op, name or level is also what a tap's
 * "kind/detail" filter is matched against, so renaming one changes which lines taps receive.
 */
#include "platform/trace/trace_writer.h"

#include <cstddef>
#include <new>
#include <span>

#include <nlohmann/json.hpp>

#include "platform/trace/trace.h"
#include "platform/trace/trace_field.h"

// Every line of the trace is written here, one function per record: the kind of each line
// (k) and its fields in their order. See DESIGN's trace table.
namespace sk {

namespace {
// The fields of a line whose fields depend on the record, gathered on the stack.
class Line {
public:
    Line() = default;
    // A copy would duplicate the raw bytes of storage_, and both destructors would then destroy
    // the same TraceField values.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() {
        // The fields live in raw bytes, so the compiler destroys none of them; only the first n_
        // slots hold objects.
        for (size_t i = 0; i < n_; ++i) data()[i].~TraceField();
    }
    // Text is kept as a view, so it must live until EmitTo; a TraceFields value is copied into the
    // field and may end sooner. Returning the line lets calls be chained in output order.
    template <class V>
    Line& Add(std::string_view key, const V& value) {
        new (data() + n_) TraceField(key, value);
        // Counted only after the construction succeeds, so the destructor never reaches a slot
        // without an object.
        ++n_;
        return *this;
    }
    void EmitTo(Trace& trace, const char* kind) const { trace.Emit(kind, std::span<const TraceField>(data(), n_)); }

private:
    // The most fields one line may have; Add relies on callers staying within it. The longest line
    // here, a level's end with all its optional fields, uses 12: six fixed ones, five counts and
    // the missions.
    static constexpr size_t kMax = 16;
    // Raw storage, aligned for TraceField, so that no field is constructed before Add needs it.
    alignas(TraceField) std::byte storage_[kMax * sizeof(TraceField)];
    size_t n_ = 0;
    // The bytes are reused for objects made by placement new, so std::launder is needed to get a
    // usable TraceField pointer from the array's address.
    TraceField* data() { return std::launder(reinterpret_cast<TraceField*>(storage_)); }
    const TraceField* data() const { return std::launder(reinterpret_cast<const TraceField*>(storage_)); }
};

// Returns literals, which last for the whole program, so a Line can keep a view of the result. A
// value that matches no case comes out as "create".
const char* AdActionName(observed::AdSdkAction::Op op) {
    switch (op) {
        case observed::AdSdkAction::Op::Create: return "create";
        case observed::AdSdkAction::Op::Load: return "load";
        case observed::AdSdkAction::Op::Show: return "show";
        case observed::AdSdkAction::Op::Hide: return "hide";
        case observed::AdSdkAction::Op::Destroy: return "destroy";
    }
    return "create";
}

// These names become the op field of sound lines, so a tap asking for "sound/one_shot" depends on
// their spelling.
const char* SoundOpName(observed::SoundPlayed::Op op) {
    switch (op) {
        case observed::SoundPlayed::Op::Play: return "play";
        case observed::SoundPlayed::Op::Stop: return "stop";
        case observed::SoundPlayed::Op::OneShot: return "one_shot";
    }
    return "play";
}
}  // namespace

// The base gets the address of the trace's flag, which Trace::Refresh updates in place as the
// sink, capture or taps change, so it need not be passed again. The trace must outlive this
// writer.
TraceWriter::TraceWriter(Trace& trace) : RecordWriter(trace.enabledFlag()), trace_(trace) {}

// ---- the runtime

void TraceWriter::Record(const observed::LogWritten& r) {
    trace_.Emit("log", {{"level", LogLevelName(r.level)}, {"text", r.text}});
}

// With no op field, the name is the filter detail, so a tap can ask for a single event.
void TraceWriter::Record(const observed::EventRaised& r) { trace_.Emit("event", {{"name", r.name}}); }

void TraceWriter::Record(const observed::ScreenChanged& r) {
    // The filter detail is the name, not the category, as DetailOf looks only at op, name and
    // level.
    trace_.Emit("screen", {{"category", r.category}, {"name", r.name}, {"shown", r.shown}});
}

void TraceWriter::Record(const observed::StoreSaved& r) {
    // The record holds both types as a number: 1 is written as true when isBool is set and as 1
    // otherwise. The type field tells readers which one it was.
    if (r.isBool) trace_.Emit("store", {{"key", r.key}, {"type", "bool"}, {"value", r.value != 0}});
    else trace_.Emit("store", {{"key", r.key}, {"type", "int"}, {"value", r.value}});
}

void TraceWriter::Record(const observed::SceneLoadBegun& r) { trace_.Emit("scene", {{"load", r.index}}); }

// Shares the kind "scene" with the load line; readers tell the two apart by the key, load or
// active.
void TraceWriter::Record(const observed::SceneActivated& r) { trace_.Emit("scene", {{"active", r.index}}); }

void TraceWriter::Record(const observed::TimeScaleChanged& r) { trace_.Emit("time_scale", {{"value", r.value}}); }

void TraceWriter::Record(const observed::UiTapped& r) {
    Line l;
    l.Add("op", r.op).Add("path", r.path);
    // Tests whether a value is present, not what it is, so a present 0 or false is still written.
    if (r.value) l.Add("value", *r.value);
    l.Add("accepted", r.accepted);
    // Only a refused tap has a reason: an accepted one without a value is just op, path and
    // accepted.
    if (!r.accepted) l.Add("reason", r.reason);
    l.EmitTo(trace_, "ui");
}

void TraceWriter::Record(const observed::PointerMoved& r) {
    Line l;
    l.Add("op", "pointer").Add("phase", r.phase).Add("x", r.x).Add("y", r.y);
    // A pointer over nothing leaves hit out, unlike a shot, which writes it as null.
    if (!r.hit.empty()) l.Add("hit", r.hit);
    l.EmitTo(trace_, "ui");
}

// ---- sound and feedback

void TraceWriter::Record(const observed::ListenerVolumeSet& r) {
    trace_.Emit("sound", {{"op", "listener_volume"}, {"volume", r.volume}});
}

void TraceWriter::Record(const observed::SoundPlayed& r) {
    const char* op = SoundOpName(r.op);
    // The fields follow the op: only play has loop, and stop has neither volume nor loop.
    switch (r.op) {
        case observed::SoundPlayed::Op::Play:
            trace_.Emit("sound",
                        {{"op", op}, {"clip", r.clip}, {"object", r.object}, {"volume", r.volume}, {"loop", r.loop}});
            break;
        case observed::SoundPlayed::Op::Stop:
            trace_.Emit("sound", {{"op", op}, {"clip", r.clip}, {"object", r.object}});
            break;
        case observed::SoundPlayed::Op::OneShot:
            trace_.Emit("sound", {{"op", op}, {"clip", r.clip}, {"object", r.object}, {"volume", r.volume}});
            break;
    }
}

void TraceWriter::Record(const observed::SoundAtPoint& r) {
    // Three numbers in braces become a JSON array, since nlohmann makes an object only from pairs
    // that start with a string.
    trace_.Emit("sound", {{"op", "at_point"},
                          {"clip", r.clip},
                          {"position", {r.position[0], r.position[1], r.position[2]}},
                          {"volume", r.volume},
                          {"spatialBlend", r.spatialBlend},
                          {"pitch", r.pitch},
                          {"minDistance", r.minDistance},
                          {"maxDistance", r.maxDistance}});
}

void TraceWriter::Record(const observed::HapticPlayed& r) { trace_.Emit("haptic", {{"pattern", r.pattern}}); }

void TraceWriter::Record(const observed::FeedbackPlayed& r) {
    // The op comes second here, but DetailOf searches by key, so "feedback/stop" still matches.
    trace_.Emit("feedback", {{"object", r.object}, {"op", r.stopped ? "stop" : "play"}, {"label", r.label}});
}

void TraceWriter::Record(const observed::HighlightSet& r) {
    // Effect lines carry type rather than op, so a tap cannot pick out highlights by detail; it
    // takes the whole kind "effect" and reads type.
    trace_.Emit("effect", {{"type", "highlight"}, {"object", r.object}, {"on", r.on}});
}

void TraceWriter::Record(const observed::BlurStarted& r) {
    trace_.Emit("effect",
                {{"type", "blur"}, {"object", r.object}, {"from", r.from}, {"to", r.to}, {"duration", r.duration}});
}

void TraceWriter::Record(const observed::BlurReached& r) {
    // Has the same type as the line for a blur's start; amount in place of from, to and duration
    // tells them apart.
    trace_.Emit("effect", {{"type", "blur"}, {"object", r.object}, {"amount", r.amount}});
}

void TraceWriter::Record(const observed::MarkerHidden& r) {
    trace_.Emit("hud", {{"op", "hide_marker"}, {"object", r.object}});
}

// ---- the shooter and the car

void TraceWriter::Record(const observed::PlayerDamaged& r) {
    trace_.Emit("player", {{"op", "damage"}, {"amount", r.amount}, {"hitPoints", r.hitPoints}});
}

void TraceWriter::Record(const observed::PlayerHealed& r) {
    trace_.Emit("player", {{"op", "heal"}, {"amount", r.amount}, {"hitPoints", r.hitPoints}});
}

void TraceWriter::Record(const observed::PlayerMoved& r) {
    // A kind of its own, so a tap asking for "player" gets damage, heals and shots without the
    // position lines.
    trace_.Emit("player_position", {{"object", r.object},
                                    {"position", {r.position[0], r.position[1], r.position[2]}},
                                    {"yaw", r.yaw},
                                    {"hitPoints", r.hitPoints}});
}

void TraceWriter::Record(const observed::WeaponSelected& r) {
    trace_.Emit("player", {{"op", "select_weapon"}, {"index", r.index}});
}

void TraceWriter::Record(const observed::ShotFired& r) {
    Line l;
    l.Add("op", "shot");
    // The weapon is a number or a string depending on the record: index 2 gives 2, while a
    // negative index gives the weapon's name.
    if (r.weaponIndex >= 0) l.Add("weapon", r.weaponIndex);
    else l.Add("weapon", r.weaponName);
    // A miss is written as null, so hit is present on every shot line. The explicit TraceFields
    // matters: in C++20 a bare nullptr converts to string_view and would be taken as text.
    if (r.hit.empty()) l.Add("hit", TraceFields(nullptr));
    else l.Add("hit", r.hit);
    if (r.hurt) l.Add("damage", r.damage).Add("hitPoints", r.hitPoints);
    l.EmitTo(trace_, "player");
}

void TraceWriter::Record(const observed::HeadShot& r) {
    trace_.Emit("player", {{"op", "head_shot"}, {"enemy", r.enemy}});
}

void TraceWriter::Record(const observed::EnemyShot& r) { trace_.Emit("enemy", {{"op", "shot"}, {"object", r.object}}); }

void TraceWriter::Record(const observed::CarMoved& r) {
    Line l;
    // The position needs its type spelled out, because Add cannot deduce a template argument from
    // bare braces.
    l.Add("object", r.object)
        .Add("speed", r.speed)
        .Add("position", TraceFields{r.position[0], r.position[1], r.position[2]});
    // Written only while it is true; readers must take a missing sliding as false.
    if (r.slid) l.Add("sliding", true);
    l.EmitTo(trace_, "car");
}

// ---- the SDKs and the device

void TraceWriter::Record(const observed::AdSdkAction& r) {
    Line l;
    l.Add("sdk", AdActionName(r.op)).Add("format", AdFormatName(r.format)).Add("unit", r.unit).Add("ad", r.ad);
    // A present false is written too; only a record without the answer leaves ready out.
    if (r.ready) l.Add("ready", *r.ready);
    if (r.banner) l.Add("size", r.size).Add("position", r.position);
    l.EmitTo(trace_, "ad");
}

void TraceWriter::Record(const observed::AdNoticeDelivered& r) {
    Line l;
    l.Add("sdk", AdNoticeName(r.notice)).Add("format", AdFormatName(r.format)).Add("unit", r.unit).Add("ad", r.ad);
    // An empty message and a false released are left out, so the shortest notice line has four
    // fields.
    if (!r.message.empty()) l.Add("message", r.message);
    if (r.released) l.Add("released", true);
    l.EmitTo(trace_, "ad");
}

void TraceWriter::Record(const observed::AdSteered& r) {
    using What = observed::AdSteered::What;
    // Used by the two load cases only; a steered show always writes "fail" and a close writes
    // true.
    const char* outcome = r.fail ? "fail" : "fill";
    const char* format = AdFormatName(r.format);
    switch (r.what) {
        case What::NextLoad:
            // The message goes only with a failing load: fail gives next_load "fail" and the
            // message, otherwise next_load is "fill" alone.
            if (r.fail)
                trace_.Emit("ad",
                            {{"sdk", "steer"}, {"next_load", outcome}, {"format", format}, {"message", r.message}});
            else trace_.Emit("ad", {{"sdk", "steer"}, {"next_load", outcome}, {"format", format}});
            break;
        case What::EveryLoad: trace_.Emit("ad", {{"sdk", "steer"}, {"every_load", outcome}, {"format", format}}); break;
        case What::NextShow:
            trace_.Emit("ad", {{"sdk", "steer"}, {"next_show", "fail"}, {"message", r.message}});
            break;
        case What::Close: trace_.Emit("ad", {{"sdk", "steer"}, {"close", true}}); break;
    }
}

void TraceWriter::Record(const observed::AdCalled& r) {
    Line l;
    l.Add("call", r.call);
    // The to field depends on turn and is written only beside it.
    if (r.turn) l.Add("turn", *r.turn).Add("to", r.to);
    if (r.ready) l.Add("ready", *r.ready);
    if (r.allowed) l.Add("allowed", *r.allowed);
    if (r.text) l.Add("text", *r.text);
    if (r.retry) l.Add("retry", *r.retry);
    l.EmitTo(trace_, "ad");
}

void TraceWriter::Record(const observed::AnalyticsCheckStarted& r) {
    trace_.Emit("analytics", {{"service", "sdk"}, {"op", "check_dependencies"}, {"check", r.check}});
}

void TraceWriter::Record(const observed::AnalyticsChecked& r) {
    // A faulted check has an exception field where a finished one has status, so readers should
    // test which key is there.
    if (r.faulted)
        trace_.Emit(
            "analytics",
            {{"service", "sdk"}, {"op", "dependencies_checked"}, {"check", r.check}, {"exception", r.exception}});
    else
        trace_.Emit("analytics",
                    {{"service", "sdk"}, {"op", "dependencies_checked"}, {"check", r.check}, {"status", "available"}});
}

void TraceWriter::Record(const observed::AnalyticsCollection& r) {
    trace_.Emit("analytics", {{"service", "sdk"}, {"op", "collection"}, {"enabled", r.enabled}});
}

void TraceWriter::Record(const observed::AnalyticsSent& r) {
    // An ordered object: parameter order is part of what is sent.
    TraceFields params = TraceFields::object();
    // The visitor stores each value under its own type, so numbers stay numbers. A name given
    // twice keeps its first place but takes the last value, the reverse of a repeated field in
    // Emit.
    for (const auto& p : r.params) std::visit([&](const auto& v) { params[std::string(p.name)] = v; }, p.value);
    // The collected field appears only as false; its absence means the event was collected.
    if (r.collected) trace_.Emit("analytics", {{"service", "sdk"}, {"name", r.name}, {"params", params}});
    else trace_.Emit("analytics", {{"service", "sdk"}, {"name", r.name}, {"params", params}, {"collected", false}});
}

void TraceWriter::Record(const observed::AnalyticsSteered& r) {
    trace_.Emit("analytics", {{"service", "sdk"}, {"op", "steer"}, {"next_check", "fail"}, {"message", r.message}});
}

void TraceWriter::Record(const observed::EngineAnalyticsSent& r) {
    // Starting from an object makes an event without parameters print {} rather than null.
    TraceFields params = TraceFields::object();
    // Not a structured binding: clang 14 cannot capture one in the visitor.
    for (const auto& entry : r.params) {
        const std::string& key = entry.first;
        std::visit([&](const auto& v) { params[key] = v; }, entry.second);
    }
    trace_.Emit("analytics", {{"service", "engine"}, {"name", r.name}, {"params", params}});
}

void TraceWriter::Record(const observed::UrlOpened& r) { trace_.Emit("android", {{"op", "open_url"}, {"url", r.url}}); }

void TraceWriter::Record(const observed::PackageChanged& r) {
    trace_.Emit("android", {{"op", r.removed ? "remove" : "install"}, {"package", r.package}});
}

void TraceWriter::Record(const observed::ToastShown& r) {
    // On failure the record's text is the exception, and duration and ui_thread are left out.
    if (r.failed) trace_.Emit("android", {{"op", "toast"}, {"exception", r.text}});
    else
        trace_.Emit("android",
                    {{"op", "toast"}, {"text", r.text}, {"duration", r.duration}, {"ui_thread", r.uiThread}});
}

void TraceWriter::Record(const observed::ShareStarted& r) {
    trace_.Emit("android", {{"op", "share"},
                            {"action", r.action},
                            {"type", r.type},
                            {"subject", r.subject},
                            {"text", r.text},
                            {"title", r.title}});
}

void TraceWriter::Record(const observed::ActivityStarted& r) {
    trace_.Emit("android", {{"op", "start_activity"}, {"action", r.action}, {"type", r.type}});
}

void TraceWriter::Record(const observed::InstalledQueried& r) {
    trace_.Emit("android", {{"op", "installed"}, {"count", r.count}});
}

// ---- the level and the program

void TraceWriter::Record(const observed::LevelStarted& r) {
    // This line has a level field too, but DetailOf looks for op first, so "level/start" is what
    // matches.
    trace_.Emit("level", {{"op", "start"}, {"mode", r.mode}, {"level", r.level}});
}

void TraceWriter::Record(const observed::LevelEnded& e) {
    const observed::LevelReport& r = e.report;
    // Starting from an array makes an empty list print [] rather than null.
    TraceFields stars = TraceFields::array();
    for (bool s : r.stars) stars.push_back(s);
    Line l;
    l.Add("op", "end")
        .Add("mode", r.mode)
        .Add("level", r.level)
        .Add("outcome", LevelOutcomeName(r.outcome))
        .Add("stars", stars)
        .Add("time", r.time);
    // The counts are tested for presence, so a count of 0 is written and only an absent one is
    // left out.
    if (r.kills) l.Add("kills", *r.kills);
    if (r.headShots) l.Add("headShots", *r.headShots);
    if (r.damageTaken) l.Add("damageTaken", *r.damageTaken);
    if (r.coinsPicked) l.Add("coinsPicked", *r.coinsPicked);
    if (r.touches) l.Add("touches", *r.touches);
    if (r.missions) {
        TraceFields missions = TraceFields::array();
        // Each pair of braces starts with a string, so nlohmann builds an object with mission and
        // done and appends it as one element.
        for (const observed::LevelMission& m : *r.missions)
            missions.push_back({{"mission", m.mission}, {"done", m.done}});
        // The field takes its own copy, so the array may end with this block, before EmitTo runs.
        l.Add("missions", missions);
    }
    l.EmitTo(trace_, "level");
}

void TraceWriter::Record(const observed::LevelCannotStart& r) {
    trace_.Emit("level", {{"op", "cannot_start"}, {"mode", r.mode}, {"level", r.level}, {"reason", r.reason}});
}

void TraceWriter::Record(const observed::AutoplaySwitched& r) { trace_.Emit("autoplay", {{"on", r.on}}); }

void TraceWriter::Record(const observed::FieldEdited& r) {
    // The value keeps its JSON type (an object's keys sorted, as the field reads it); text that
    // is no JSON (the editor checks first) goes as text.
    const nlohmann::json parsed = nlohmann::json::parse(r.json, nullptr, false);
    // With exceptions turned off, a failed parse gives a discarded value. So 12 goes as a number,
    // {"b":1,"a":2} as {"a":2,"b":1}, and the bare word fast as the string "fast".
    TraceFields value = parsed.is_discarded() ? TraceFields(std::string(r.json)) : TraceFields(parsed);
    trace_.Emit("inspector", {{"op", "edit"},
                              {"object", r.object},
                              {"component", r.component},
                              {"field", r.field},
                              {"value", std::move(value)}});
}

}  // namespace sk
