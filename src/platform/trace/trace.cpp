#include "platform/trace/trace.h"

#include <cmath>

namespace sk {

double Trace::RoundTime(double seconds) { return std::round(seconds * 1e6) / 1e6; }

void Trace::Emit(const char* kind, const TraceFields& fields) {
    if (!enabled()) return;
    TraceFields line = TraceFields::object();
    auto [frame, t] = clock_ ? clock_() : std::pair<long long, double>{0, 0.0};
    line["f"] = frame;
    line["t"] = RoundTime(t);
    line["k"] = kind;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    if (out_) *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    for (size_t i = 0; i < taps_.size(); ++i) taps_[i].second(line);
    if (capture_) lines_.push_back(std::move(line));
}

int Trace::AddTap(std::function<void(const TraceFields&)> tap) {
    taps_.emplace_back(nextTap_, std::move(tap));
    return nextTap_++;
}

void Trace::RemoveTap(int id) {
    std::erase_if(taps_, [id](const auto& t) { return t.first == id; });
}

std::vector<TraceFields> Trace::Of(const std::string& kind) const {
    std::vector<TraceFields> out;
    for (const auto& l : lines_)
        if (l["k"] == kind) out.push_back(l);
    return out;
}

}  // namespace sk
