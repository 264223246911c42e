#include "frontend/run_observer.h"

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"

namespace sk {

namespace {
std::string Str(const TraceFields& line, const char* key) {
    auto it = line.find(key);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

RunObserver::RunObserver(World& world) : world_(world) {
    tap_ = world.trace().AddTap(
        [this](const TraceFields& line) {
            const std::string k = Str(line, "k");
            const double now = world_.unscaledTime();
            if (k == "ad") {
                if (Str(line, "call") == "ShowToast") toasts_.push_back({Str(line, "text"), now});
                const std::string sdk = Str(line, "sdk"), format = Str(line, "format");
                if (sdk.empty()) return;
                if (format == "banner") {
                    if (sdk == "loaded" || sdk == "show") banner_ = true;
                    if (sdk == "hide" || sdk == "destroy") banner_ = false;
                } else if (format == "interstitial" || format == "rewarded") {
                    if (sdk == "opening") fullScreen_ = format, fullScreenSince_ = now;
                    if ((sdk == "closed" || sdk == "failed_to_show") && fullScreen_ == format) fullScreen_.clear();
                }
            } else if (k == "player") {
                if (Str(line, "op") != "shot") return;
                Shot s;
                s.time = now;
                lastShot_ = now;
                const std::string hit = Str(line, "hit");
                if (!hit.empty())
                    if (GameObject* go = world_.FindByPath(hit)) s.hit = true, s.at = go->transform().position();
                shots_.push_back(s);
            } else if (k == "sound") {
                const std::string op = Str(line, "op");
                if (op != "play" && op != "one_shot" && op != "at_point") return;
                SoundPlayed p;
                p.clip = Str(line, "clip");
                if (auto it = line.find("volume"); it != line.end() && it->is_number()) p.volume = it->get<float>();
                if (sounds_.size() < 64) sounds_.push_back(p);
            }
        },
        {"ad", "player/shot", "sound"});
}

RunObserver::~RunObserver() { world_.trace().RemoveTap(tap_); }

const std::deque<ToastShown>& RunObserver::toasts(double now) {
    while (!toasts_.empty() && now - toasts_.front().since > kToastSeconds) toasts_.pop_front();
    return toasts_;
}

std::vector<RunObserver::Shot> RunObserver::TakeShots() {
    std::vector<Shot> out;
    out.swap(shots_);
    return out;
}

std::vector<SoundPlayed> RunObserver::TakeSounds() {
    std::vector<SoundPlayed> out;
    out.swap(sounds_);
    return out;
}

}  // namespace sk
