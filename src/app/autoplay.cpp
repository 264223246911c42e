#include "app/autoplay.h"

#include <cmath>
#include <limits>

#include "platform/engine/world.h"
#include "platform/kits/shooter/camera_control.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/location_damage.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/screens/screen.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_press.h"

namespace sk {

namespace {
// A person takes a moment to read a screen before tapping.
constexpr double kReactionSeconds = 0.6;
constexpr float kPi2 = 360.0f;

float AngleDelta(float from, float to) {
    float d = std::fmod(to - from + 540.0f, kPi2) - 180.0f;
    return d;
}

// The operations the bot is willing to press, best first, per outcome screen.
struct ScreenAnswer {
    const char* category;
    const char* screen;
    std::vector<const char*> ops;
};
const std::vector<ScreenAnswer>& Answers() {
    static const std::vector<ScreenAnswer> answers = {
        {"GamePlay", "RateUs", {"RateUsDone", "SubmitReviewButtonPressed", "RateLaterIsClicked"}},
        {"GamePlay", "LevelCleared", {"NextLevel", "Show", "SetActive"}},
        {"GamePlay", "LevelFailedFinal", {"RestartLevel"}},
        {"GamePlay", "TimesUp", {"RestartLevel", "NextLevel"}},
        {"GamePlay", "MissionPannel", {"StartGameButtonpressed"}},
    };
    return answers;
}
}  // namespace

void Autoplay::SetEnabled(bool on) {
    enabled_ = on;
    world().trace().Emit("autoplay", {{"on", on}});
    if (!on)
        if (auto* p = world().FindObjectOfType<PlayerController>())
            if (PlayerInput* in = p->input()) {
                in->driven = false;
                in->ZeroAxes();
                in->fireHeld = false;
            }
}

void Autoplay::BeginFrame() {
    if (!enabled_) return;
    if (AnswerScreens()) return;
    const auto& players = players_.Get(world());
    if (!players.empty()) DrivePlayer(*players.front());
}

bool Autoplay::AnswerScreens() {
    ScreenManager& screens = world().Get<ScreenManager>();
    for (const ScreenAnswer& a : Answers()) {
        if (!screens.IsShown(a.category, a.screen)) continue;
        std::string key = std::string(a.category) + "/" + a.screen;
        if (key != lastScreenSeen_) {
            lastScreenSeen_ = key;
            nextPress_ = world().unscaledTime() + kReactionSeconds;
        }
        if (world().unscaledTime() < nextPress_) return true;
        for (const char* op : a.ops)
            if (PressButtonCalling(op)) {
                nextPress_ = world().unscaledTime() + kReactionSeconds;
                return true;
            }
        return true;  // a screen is up but nothing to press yet (buttons still hidden)
    }
    lastScreenSeen_.clear();
    return false;
}

bool Autoplay::PressButtonCalling(const std::string& op) {
    for (Button* b : buttons_.Get(world())) {
        if (!b->interactable) continue;
        for (const auto& call : b->onClick.calls) {
            if (!call.op) continue;
            bool matches = call.op->name == op;
            // Content raises some answers as events through a button ("RateUsDone").
            if (!matches && call.op->name == "RaseEventViaString")
                if (auto* s = std::get_if<std::string>(&call.arg)) matches = *s == op;
            if (matches) return PressButtonAt(world(), b->gameObject().path()).accepted;
        }
    }
    return false;
}

bool Autoplay::Sees(Vector3 eye, GameObject& target, Vector3 aimPoint) const {
    Vector3 d = aimPoint - eye;
    float dist = d.magnitude();
    if (dist < 1e-3f) return true;
    RaycastHit hit;
    if (!world().Get<PhysicsWorld>().Raycast(eye, d / dist, dist + 0.5f, kAllLayers, hit)) return false;
    for (Transform* t = hit.transform(); t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}

GameObject* Autoplay::ChooseTarget(PlayerController& player, Vector3 eye, bool& visible) const {
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    visible = false;
    for (CharacterDamage* c : characters_.Get(world())) {
        if (c->dead()) continue;
        GameObject& enemy = c->gameObject();
        float dist = Vector3::Distance(enemy.transform().position(), player.transform().position());
        bool seen = Sees(eye, enemy, enemy.transform().position() + Vector3{0, 1, 0});
        // A visible enemy always beats one behind a wall.
        float score = dist + (seen ? 0.0f : 1000.0f);
        if (score < bestScore) {
            bestScore = score;
            best = &enemy;
            visible = seen;
        }
    }
    return best;
}

void Autoplay::DrivePlayer(PlayerController& player) {
    PlayerInput* in = player.input();
    if (!in || player.dead()) return;
    in->driven = true;
    in->ZeroAxes();
    in->fireHeld = false;
    if (!in->enabled()) return;

    Camera* cam = Camera::main();
    Vector3 eye = cam ? cam->transform().position() : player.transform().position() + Vector3{0, 1.6f, 0};
    bool visible = false;
    GameObject* target = ChooseTarget(player, eye, visible);
    Vector3 pos = player.transform().position();
    Vector3 goal = pos;
    if (target) {
        // Aim for the head when there is one: head shots are what the missions ask for.
        Vector3 aim = target->transform().position() + Vector3{0, 1, 0};
        for (LocationDamage* part : target->GetComponentsInChildren<LocationDamage>())
            if (part->isHead) aim = part->transform().position();
        Vector3 to = aim - eye;
        float yaw = std::atan2(to.x, to.z) * kRad2Deg;
        float dYaw = AngleDelta(player.transform().eulerAngles().y, yaw);
        in->lookX = std::clamp(dYaw / (player.lookSpeed * world().fixedDeltaTime()) * 0.8f, -1.0f, 1.0f);
        if (cam) if (auto* control = cam->gameObject().GetComponent<CameraControl>()) {
            float flat = std::sqrt(to.x * to.x + to.z * to.z);
            float pitch = -std::atan2(to.y, flat) * kRad2Deg;
            float dPitch = control->pitch() - pitch;
            in->lookY = std::clamp(dPitch / (control->lookSpeed * world().unscaledDeltaTime()) * 0.8f, -1.0f, 1.0f);
        }
        in->fireHeld = visible && std::fabs(dYaw) < 3.0f;
        goal = target->transform().position();
        float dist = Vector3::Distance(goal, pos);
        // Close in on enemies out of sight or far away; hold ground once in a good range.
        if (!visible || dist > 12.0f) in->moveY = 1;
    }
    // Stuck against a wall: step sideways for a while.
    double now = world().unscaledTime();
    if (in->moveY == 0 || Vector3::Distance(pos, lastPosition_) > 0.02f) lastProgress_ = now;
    if (now - lastProgress_ > 0.5 && now >= strafeUntil_) {
        strafe_ = world().random().Range(0, 2) == 0 ? -1.0f : 1.0f;
        strafeUntil_ = now + 1.0;
        lastProgress_ = now;
    }
    if (now < strafeUntil_) in->moveX = strafe_;
    lastPosition_ = pos;
}

}  // namespace sk
