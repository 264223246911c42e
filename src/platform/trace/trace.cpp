#include "platform/trace/trace.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/trace/trace_field.h"

namespace sk {

// 0.1234567 s becomes 123457 microseconds, so 0.123457.
double Trace::RoundTime(double seconds) { return std::round(seconds * 1e6) / 1e6; }

namespace {
// What a "kind/detail" tap filter matches a line's detail against: its op, else its name, else
// its level (log lines).
std::string_view DetailOf(const TraceFields& fields) {
    for (const char* key : {"op", "name", "level"})
        if (auto it = fields.find(key); it != fields.end() && it->is_string()) return it->get_ref<const std::string&>();
    return {};
}

std::string_view DetailOf(std::span<const TraceField> fields) {
    for (std::string_view key : {"op", "name", "level"})
        for (const TraceField& f : fields)
            if (f.key == key) {
                if (f.isText) return f.text;
                if (f.value.is_string()) return f.value.get_ref<const std::string&>();
                break;  // the first field of a key is the one the line keeps
            }
    return {};
}

// Writes a line over the last one made in the same storage: a key found where the last line had
// it keeps its value's storage (a string is assigned into, not made anew), the rest is cut off.
class LineWriter {
public:
    explicit LineWriter(TraceFields& line) : obj_(line.get_ref<TraceFields::object_t&>()) {}
    ~LineWriter() {
        while (obj_.size() > n_) obj_.pop_back();
    }

    // The value of key: one already written (f, t or k, which a field of that name replaces, as
    // line[key] = value does), else the next place.
    TraceFields& Slot(std::string_view key) {
        for (auto it = obj_.begin(); it != obj_.begin() + static_cast<std::ptrdiff_t>(n_); ++it)
            if (it->first == key) return it->second;
        if (n_ < obj_.size()) {
            auto next = obj_.begin() + static_cast<std::ptrdiff_t>(n_);
            if (next->first == key) {
                ++n_;
                return next->second;
            }
        }
        while (obj_.size() > n_) obj_.pop_back();
        obj_.emplace_back(std::string(key), nullptr);
        ++n_;
        return obj_.back().second;
    }
    // Every line starts with its frame, time and kind.
    void Head(const char* kind, const Trace::Clock& clock) {
        const auto [frame, t] = clock ? clock() : std::pair<long long, double>{0, 0.0};
        Slot("f") = frame;
        Slot("t") = Trace::RoundTime(t);
        SetText(Slot("k"), kind);
    }
    static void SetText(TraceFields& v, std::string_view text) {
        if (v.is_string()) v.get_ref<std::string&>().assign(text.data(), text.size());
        else v = std::string(text);
    }
    static void SetValue(TraceFields& v, const TraceFields& value) {
        if (v.is_string() && value.is_string()) v.get_ref<std::string&>() = value.get_ref<const std::string&>();
        else v = value;
    }

private:
    TraceFields::object_t& obj_;
    size_t n_ = 0;
};
}  // namespace

bool Trace::Tap::Wants(std::string_view kind, std::string_view detail) const {
    if (wants.empty()) return true;
    for (const std::string& w : wants) {
        std::string_view v = w;
        if (v == kind) return true;
        // Compares against "kind/detail" without building that string. For "event" and "AI_KILLED"
        // the length must be 5 + 1 + 9 = 15, which also keeps the index of the slash in range.
        if (v.size() == kind.size() + 1 + detail.size() && v.starts_with(kind) && v[kind.size()] == '/' &&
            v.ends_with(detail))
            return true;
    }
    return false;
}

bool Trace::enabled(std::string_view kind, std::string_view detail) const {
    if (out_ || capture_) return true;
    for (const Tap& t : taps_)
        if (t.Wants(kind, detail)) return true;
    return false;
}

TraceFields& Trace::Begin(const char* kind) {
    if (depth_++ == 0) {
        for (auto& [k, line] : byKind_)
            if (k == kind) return *line;
        byKind_.emplace_back(kind, std::make_unique<TraceFields>(TraceFields::object()));
        return *byKind_.back().second;
    }
    if (nested_.size() < depth_ - 1) nested_.push_back(std::make_unique<TraceFields>(TraceFields::object()));
    return *nested_[depth_ - 2];
}

void Trace::Deliver(const char* kind, std::string_view detail, TraceFields& line) {
    // The line's storage is handed back however the taps leave.
    struct Release {
        size_t& depth;
        ~Release() { --depth; }
    } release{depth_};
    if (out_) *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // A tap may add or remove taps: index, and look each one up again.
    for (size_t i = 0; i < taps_.size(); ++i)
        if (taps_[i].Wants(kind, detail)) taps_[i].fn(line);
    if (capture_) lines_.push_back(line);
}

void Trace::Emit(const char* kind, const TraceFields& fields) {
    if (!enabled()) return;
    const std::string_view detail = taps_.empty() ? std::string_view{} : DetailOf(fields);
    if (!enabled(kind, detail)) return;
    TraceFields& line = Begin(kind);
    {
        LineWriter w(line);
        w.Head(kind, clock_);
        for (auto it = fields.begin(); it != fields.end(); ++it) LineWriter::SetValue(w.Slot(it.key()), it.value());
    }
    Deliver(kind, detail, line);
}

void Trace::Emit(const char* kind, std::initializer_list<TraceField> fields) {
    Emit(kind, std::span<const TraceField>(fields.begin(), fields.size()));
}

void Trace::Emit(const char* kind, std::span<const TraceField> fields) {
    if (!enabled()) return;
    const std::string_view detail = taps_.empty() ? std::string_view{} : DetailOf(fields);
    if (!enabled(kind, detail)) return;
    TraceFields& line = Begin(kind);
    {
        LineWriter w(line);
        w.Head(kind, clock_);
        for (auto f = fields.begin(); f != fields.end(); ++f) {
            bool repeated = false;
            for (auto e = fields.begin(); e != f && !repeated; ++e) repeated = e->key == f->key;
            if (repeated) continue;
            TraceFields& v = w.Slot(f->key);
            if (f->isText) LineWriter::SetText(v, f->text);
            else LineWriter::SetValue(v, f->value);
        }
    }
    Deliver(kind, detail, line);
}

void Trace::Emit(const char* kind) {
    static const TraceFields kNoFields = TraceFields::object();
    Emit(kind, kNoFields);
}

void Trace::Clear() { lines_.clear(); }

int Trace::AddTap(std::function<void(const TraceFields&)> tap, std::vector<std::string> wants) {
    taps_.push_back({nextTap_, std::move(tap), std::move(wants)});
    Refresh();
    return nextTap_++;
}

void Trace::RemoveTap(int id) {
    std::erase_if(taps_, [id](const Tap& t) { return t.id == id; });
    Refresh();
}

std::vector<TraceFields> Trace::Of(const std::string& kind) const {
    std::vector<TraceFields> out;
    for (const auto& l : lines_)
        if (l["k"] == kind) out.push_back(l);
    return out;
}

}  // namespace sk
