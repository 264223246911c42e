#include "app/autoplay.h"

#include <cmath>
#include <limits>
#include <string_view>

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
#include "platform/scenes/scene_manager.h"
#include "platform/screens/screen.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_press.h"
#include "shooting/kdr_custom_weapon_pick_up.h"
#include "shooting/kdr_spawnpoint.h"

namespace sk {

namespace {
// A person takes a moment to read a screen before tapping.
constexpr double kReactionSeconds = 0.6;
constexpr float kPi2 = 360.0f;
// Eye height above a place on the ground: sight lines between places are drawn at it.
const Vector3 kEyeUp{0, 1.6f, 0};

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
        {"GamePlay", "MissionPannel", {"StartGameButtonpressed", "StartDriving"}},
    };
    return answers;
}
}  // namespace

void Autoplay::SetEnabled(bool on) {
    enabled_ = on;
    world().observations().Publish(observed::AutoplaySwitched{on});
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
    if (AnswerServices()) return;
    if (AnswerMenu()) return;
    if (AnswerScreens()) return;
    if (driver_.Drive(world())) return;
    const auto& players = players_.Get(world());
    if (!players.empty()) DrivePlayer(*players.front());
}

bool Autoplay::AnswerScreens() {
    // Which screen each answer is for, looked up again only when the scene's objects change.
    const auto& answers = Answers();
    ScreenManager& screens = world().Get<ScreenManager>();
    if (answerScreensVersion_ != screens.screensVersion()) {
        answerScreensVersion_ = screens.screensVersion();
        answerScreens_.clear();
        for (const ScreenAnswer& a : answers) answerScreens_.push_back(screens.Find(a.category, a.screen));
    }
    for (size_t i = 0; i < answers.size(); ++i) {
        const ScreenAnswer& a = answers[i];
        Screen* screen = answerScreens_[i];
        if (!screen || !screen->gameObject().activeSelf()) continue;
        if (static_cast<int>(i) != lastAnswer_) {
            lastAnswer_ = static_cast<int>(i);
            nextPress_ = world().unscaledTime() + kReactionSeconds;
        }
        if (world().unscaledTime() < nextPress_) return true;
        // Home rather than on: to play the mode that unlocks the chosen one, or when the shop (in
        // the menu) has a better weapon than the one in use.
        if (std::string_view(a.screen) == "LevelCleared") {
            const bool shop = WantsShop() && world().FindObjectOfType<WeaponList>() != nullptr;
            if ((playingMode_ != mode_ || shop) && PressButtonCalling("HomeScreen")) {
                shopDue_ = shop;
                nextPress_ = world().unscaledTime() + kReactionSeconds;
                return true;
            }
        }
        for (const char* op : a.ops)
            if (PressButtonCalling(op)) {
                nextPress_ = world().unscaledTime() + kReactionSeconds;
                return true;
            }
        return true;  // a screen is up but nothing to press yet (buttons still hidden)
    }
    lastAnswer_ = -1;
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

// Where to shoot at an enemy: its head when there is one in sight, else its body when that is.
bool Autoplay::AimPoint(Vector3 eye, GameObject& enemy, Vector3& aim) const {
    enemy.GetComponentsInChildren(parts_);
    for (LocationDamage* part : parts_)
        if (part->isHead && Sees(eye, enemy, part->transform().position())) {
            aim = part->transform().position();
            return true;
        }
    aim = enemy.transform().position() + Vector3{0, 1, 0};
    return Sees(eye, enemy, aim);
}

GameObject* Autoplay::ChooseTarget(PlayerController& player, Vector3 eye, bool& visible, Vector3& aim) const {
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    visible = false;
    for (CharacterDamage* c : characters_.Get(world())) {
        if (c->dead()) continue;
        GameObject& enemy = c->gameObject();
        float dist = Vector3::Distance(enemy.transform().position(), player.transform().position());
        // Seen or not, its score is at least its distance: one that cannot win needs no rays.
        if (dist >= bestScore) continue;
        Vector3 point;
        bool seen = AimPoint(eye, enemy, point);
        // A visible enemy always beats one behind a wall.
        float score = dist + (seen ? 0.0f : 1000.0f);
        if (score < bestScore) {
            bestScore = score;
            best = &enemy;
            visible = seen;
            aim = point;
        }
    }
    return best;
}

bool Autoplay::Clear(Vector3 from, Vector3 to, int wallMask) const {
    Vector3 d = to - from;
    float dist = d.magnitude();
    if (dist < 1e-3f) return true;
    RaycastHit hit;
    return !world().Get<PhysicsWorld>().Raycast(from, d / dist, dist, wallMask, hit);
}

// Whether the player can walk straight from one place on the ground to another.
bool Autoplay::Walkable(Vector3 from, Vector3 to, int wallMask) const {
    return Clear(from + kEyeUp, to + kEyeUp, wallMask);
}

// An open place on the map, from which the target can be seen and which can be reached in a
// straight line; failing that, the reachable one nearest the target. The places are a grid
// over the area the spawn points span, without those inside walls.
void Autoplay::FindPlaces(PlayerController& player) {
    // The map stays as it is for the life of a scene: the places are worked out once per load.
    const int scene = world().Get<SceneManager>().activations();
    if (placesScene_ == scene && !places_.empty()) return;
    const auto& points = spawnPoints_.Get(world());
    places_.clear();
    if (points.empty()) return;
    placesScene_ = scene;
    Vector3 lo = points.front()->transform().position(), hi = lo;
    for (KDR_Spawnpoint* p : points) {
        Vector3 q = p->transform().position();
        lo = {std::min(lo.x, q.x), 0, std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), 0, std::max(hi.z, q.z)};
    }
    // A spawn point far outside the arena must not make the grid endless (or, with a step too
    // small for its float, never advance): places are looked for in the arena round the player,
    // and a grid holds at most kMaxCells a side.
    constexpr float kStep = 3.0f, kArenaReach = 150.0f;
    constexpr int kMaxCells = 128;
    const Vector3 at = player.transform().position();
    lo = {std::max(lo.x, at.x - kArenaReach), 0, std::max(lo.z, at.z - kArenaReach)};
    hi = {std::min(hi.x, at.x + kArenaReach), 0, std::min(hi.z, at.z + kArenaReach)};
    PhysicsWorld& physics = world().Get<PhysicsWorld>();
    int ix = 0;
    for (float x = lo.x; x <= hi.x + 1e-3f && ix < kMaxCells; x += kStep, ++ix) {
        int iz = 0;
        for (float z = lo.z; z <= hi.z + 1e-3f && iz < kMaxCells; z += kStep, ++iz)
            if (physics.OverlapSphereNonAlloc(Vector3{x, 0, z} + kEyeUp, 0.8f, found_, player.wallMask) == 0)
                places_.push_back({x, 0, z});
    }
}

bool Autoplay::ChooseDetour(PlayerController& player, Vector3 targetPos, Vector3& out) {
    const Vector3 pos = player.transform().position();
    FindPlaces(player);
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (Vector3 p : places_) {
        if (Vector3::Distance(p, pos) < 2.0f || !Walkable(pos, p, player.wallMask)) continue;
        float score = Vector3::Distance(pos, p) + Vector3::Distance(p, targetPos);
        if (!Clear(p + kEyeUp, targetPos + Vector3{0, 1, 0}, player.wallMask)) score += 1000.0f;
        if (score < best) {
            best = score;
            out = p;
            found = true;
        }
    }
    return found;
}

// With no enemy about, walk to some open place in reach, so that the sensor finds spawn points.
bool Autoplay::ChooseWander(PlayerController& player, Vector3& out) {
    const Vector3 pos = player.transform().position();
    FindPlaces(player);
    if (places_.empty()) return false;
    // A few random tries are enough on an open map, and far cheaper than a ray to every place.
    for (int attempt = 0; attempt < 24; ++attempt) {
        Vector3 p = places_[static_cast<size_t>(random_.Range(0, static_cast<int>(places_.size())))];
        if (Vector3::Distance(p, pos) > 8.0f && Walkable(pos, p, player.wallMask)) {
            out = p;
            return true;
        }
    }
    return false;
}

bool Autoplay::NearestPickup(PlayerController& player, Vector3& out) const {
    const Vector3 pos = player.transform().position();
    float best = 20.0f;
    bool found = false;
    for (KDR_CustomWeaponPickUp* p : pickups_.Get(world())) {
        // A gun would cost the melee-only star.
        if (meleeLevel_ && !p->healthBox()) continue;
        Vector3 at = p->transform().position();
        float d = Vector3::Distance(at, pos);
        if (d < best && Walkable(pos, at, player.wallMask)) {
            best = d;
            out = at;
            found = true;
        }
    }
    return found;
}

// Sets the look axis to turn the player towards a direction on the ground; returns how many
// degrees are left to turn.
float Autoplay::TurnTowards(PlayerInput& in, PlayerController& player, Vector3 direction) const {
    const float yaw = std::atan2(direction.x, direction.z) * kRad2Deg;
    const float dYaw = AngleDelta(player.transform().eulerAngles().y, yaw);
    in.lookX = std::clamp(dYaw / (player.lookSpeed * world().fixedDeltaTime()) * 0.8f, -1.0f, 1.0f);
    return dYaw;
}

void Autoplay::DrivePlayer(PlayerController& player) {
    PlayerInput* in = player.input();
    if (!in || player.dead()) return;
    in->driven = true;
    in->ZeroAxes();
    in->fireHeld = false;
    if (!in->enabled()) return;
    meleeLevel_ = MeleeOnlyLevel();
    // Nothing below changes the scene but taking out a weapon, which may: the camera and its
    // control are looked up once, and again after that.
    Camera* cam = Camera::main();
    CameraControl* control = cam ? cam->gameObject().GetComponent<CameraControl>() : nullptr;
    if (HoldWeaponForLevel(control)) {
        cam = Camera::main();
        control = cam ? cam->gameObject().GetComponent<CameraControl>() : nullptr;
    }

    Vector3 eye = cam ? cam->transform().position() : player.transform().position() + kEyeUp;
    bool visible = false;
    Vector3 aim;
    GameObject* target = ChooseTarget(player, eye, visible, aim);
    Vector3 pos = player.transform().position();
    const double now = world().unscaledTime();
    Vector3 pickup;
    if (NearestPickup(player, pickup) && (!target || !visible || Vector3::Distance(pickup, pos) < 8.0f)) {
        // A weapon or health box lying in reach comes first, unless an enemy in sight is
        // worth more than a long walk.
        hasDetour_ = true;
        detour_ = pickup;
        detourUntil_ = now + 1.0;
    } else if (target && !visible) {
        // Out of sight: walk round the walls by way of an open place that overlooks it.
        Vector3 detour;
        if (!hasDetour_ || Vector3::Distance(pos, detour_) < 1.0f || now > detourUntil_) {
            hasDetour_ = ChooseDetour(player, target->transform().position(), detour);
            if (hasDetour_) {
                detour_ = detour;
                detourUntil_ = now + 6.0;
            }
        }
    } else if (!target) {
        Vector3 place;
        if (!hasDetour_ || Vector3::Distance(pos, detour_) < 1.0f || now > detourUntil_) {
            hasDetour_ = ChooseWander(player, place);
            if (hasDetour_) {
                detour_ = place;
                detourUntil_ = now + 8.0;
            }
        }
    } else {
        hasDetour_ = false;
    }
    if (hasDetour_) {
        if (std::fabs(TurnTowards(*in, player, detour_ - pos)) < 30.0f) in->moveY = 1;
    } else if (target) {
        // The head when it is in sight: head shots are what the missions ask for.
        Vector3 to = aim - eye;
        const float dYaw = TurnTowards(*in, player, to);
        if (control) {
            float flat = std::sqrt(to.x * to.x + to.z * to.z);
            float pitch = -std::atan2(to.y, flat) * kRad2Deg;
            float dPitch = control->pitch() - pitch;
            in->lookY = std::clamp(dPitch / (control->lookSpeed * world().unscaledDeltaTime()) * 0.8f, -1.0f, 1.0f);
        }
        const float dist = Vector3::Distance(target->transform().position(), pos);
        // The weapon in hand decides how close is close enough: a knife needs arm's length.
        float reach = 100.0f;
        if (control)
            if (WeaponList* list = control->weaponList())
                if (Weapon* weapon = list->CurrentWeapon()) reach = weapon->range;
        in->fireHeld = visible && std::fabs(dYaw) < 3.0f && (aim - eye).magnitude() <= reach;
        // Close in on enemies out of sight or far away; hold ground once in a good range.
        if (!visible || dist > std::min(12.0f, reach * 0.7f)) in->moveY = 1;
    }
    // Stuck against a wall: step sideways for a while.
    if (in->moveY == 0 || Vector3::Distance(pos, lastPosition_) > 0.02f) lastProgress_ = now;
    if (now - lastProgress_ > 0.5 && now >= strafeUntil_) {
        strafe_ = random_.Range(0, 2) == 0 ? -1.0f : 1.0f;
        strafeUntil_ = now + 1.0;
        lastProgress_ = now;
    }
    if (now < strafeUntil_) in->moveX = strafe_;
    lastPosition_ = pos;
}

}  // namespace sk
