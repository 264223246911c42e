/*
 * Decides whether a player's tap on a button or toggle is taken, records the attempt and carries
 * it out, and keeps a slider's value within its limits. A tap runs through CheckTap, then
 * TraceTap, then the effect, so a refused tap is recorded too and an accepted one is recorded
 * ahead of anything its callbacks record. The functions that look a control up by scene path add
 * the reason "absent". Setting a toggle or slider directly skips both the checks and the trace.
 */
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace sk {

// ---------------------------------------------------------------- Selectable

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowInteraction(gameObject()); }

// The first test that fails names the reason, so the order decides what is reported: a disabled
// control on an inactive object gives "inactive". destroyed() is asked before the game object is
// touched.
std::string Selectable::RefusalReason() const {
    if (destroyed()) return "destroyed";
    const GameObject& go = gameObject();
    if (!go.activeInHierarchy()) return "inactive";
    if (!enabled()) return "disabled";
    if (!IsInteractable()) return "not interactable";
    if (!CanvasGroup::AllowRaycasts(go)) return "raycasts off";
    // Starts at the object itself and climbs to the root, so a disabled canvas at any level
    // refuses the tap, not just the nearest one.
    for (Transform* t = &go.transform(); t; t = t->parent())
        if (Canvas* c = CanvasOf(t->gameObject()); c && !c->enabled()) return "canvas disabled";
    return {};
}

UiPressResult Selectable::CheckTap() const {
    UiPressResult r;
    r.reason = RefusalReason();
    r.accepted = r.reason.empty();
    return r;
}

void TraceTap(World& world, const char* op, const std::string& path, std::optional<bool> value,
              const UiPressResult& result) {
    world.observations().Publish(observed::UiTapped{op, path, value, result.accepted, result.reason});
}

// ---------------------------------------------------------------- Button

UiPressResult Button::TryPress() { return TryPress(gameObject().path()); }

UiPressResult Button::TryPress(const std::string& path) {
    UiPressResult r = CheckTap();
    TraceTap(*gameObject().world(), "press", path, std::nullopt, r);
    // Runs after the trace line is published; afterwards the result is read from the local r, not
    // from this object.
    if (r.accepted) onClick.Invoke();
    return r;
}

UiPressResult PressButtonAt(World& world, const std::string& path) {
    GameObject* go = world.FindByPath(path);
    Button* b = go ? go->GetComponent<Button>() : nullptr;
    if (!b) {
        UiPressResult r{false, "absent"};
        TraceTap(world, "press", path, std::nullopt, r);
        return r;
    }
    return b->TryPress(path);
}

// ---------------------------------------------------------------- Toggle

void Toggle::set_isOn(bool on) {
    // Stops callbacks that set the same value again from looping. The field is stored before they
    // run, so they read the new state.
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Invoke(Arg{on});
}

UiPressResult Toggle::TrySet(bool on) { return TrySet(on, gameObject().path()); }

UiPressResult Toggle::TrySet(bool on, const std::string& path) {
    UiPressResult r = CheckTap();
    TraceTap(*gameObject().world(), "toggle", path, on, r);
    // Accepted means the tap was taken, not that the value changed: setting true on a toggle
    // already on is accepted and fires nothing.
    if (r.accepted) set_isOn(on);
    return r;
}

UiPressResult SetToggleAt(World& world, const std::string& path, bool on) {
    GameObject* go = world.FindByPath(path);
    Toggle* t = go ? go->GetComponent<Toggle>() : nullptr;
    if (!t) {
        UiPressResult r{false, "absent"};
        TraceTap(world, "toggle", path, on, r);
        return r;
    }
    return t->TrySet(on, path);
}

// ---------------------------------------------------------------- Slider

float Slider::Constrain(float v) const {
    // The limits may be given in reverse, and std::clamp needs them in order: with minValue 10 and
    // maxValue 0, 12 becomes 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
    v = Constrain(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(Arg{v});
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A reversed range still works: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::set_normalizedValue(float t) { set_value(minValue + (maxValue - minValue) * Clamp01(t)); }

}  // namespace sk
