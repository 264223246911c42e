#pragma once
// The records of what a run did, one plain struct per kind of fact. A record is published and
// read at once: its texts are views of what the publisher holds for the length of the call.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/log_level.h"
#include "platform/observe/ad_kinds.h"

namespace sk {

namespace observed {

// ---- the runtime

struct LogWritten {
    LogLevel level;
    std::string_view text;
};

// An event raised on the bus: its number (an EventId's index) and its name.
struct EventRaised {
    uint32_t id;
    std::string_view name;
};

struct ScreenChanged {
    std::string_view category, name;
    bool shown;
};

struct StoreSaved {
    std::string_view key;
    bool isBool;
    int32_t value;  // a bool as 0 or 1
};

struct SceneLoadBegun {
    int index;
};

struct SceneActivated {
    int index;
};

struct TimeScaleChanged {
    float value;
};

// A button pressed, a toggle switched: accepted or refused with the reason.
struct UiTapped {
    std::string_view op, path;
    std::optional<bool> value;
    bool accepted;
    std::string_view reason;
};

// A pointer of a script or a device going down, moving or up over the screen.
struct PointerMoved {
    std::string_view phase;
    float x, y;
    std::string_view hit;  // the object under it, empty when none
};

// ---- sound and feedback

struct ListenerVolumeSet {
    float volume;
};

struct SoundPlayed {
    enum class Op { Play, Stop, OneShot } op;
    std::string_view clip, object;
    float volume = 0;   // not for Stop
    bool loop = false;  // Play only
};

struct SoundAtPoint {
    std::string_view clip;
    std::array<float, 3> position;
    float volume, spatialBlend, pitch, minDistance, maxDistance;
};

struct HapticPlayed {
    std::string_view pattern;
};

struct FeedbackPlayed {
    std::string_view object;
    bool stopped;  // stopped rather than played
    std::string_view label;
};

struct HighlightSet {
    std::string_view object;
    bool on;
};

struct BlurStarted {
    std::string_view object;
    float from, to, duration;
};

struct BlurReached {
    std::string_view object;
    float amount;
};

struct MarkerHidden {
    std::string_view object;
};

// ---- the shooter and the car

struct PlayerDamaged {
    float amount, hitPoints;
};

struct PlayerHealed {
    float amount, hitPoints;
};

struct PlayerMoved {
    std::string_view object;
    std::array<double, 3> position;
    double yaw;
    float hitPoints;
};

struct WeaponSelected {
    int index;
};

// A shot of the player's weapon: which one (its place in the list, else its name), what it hit,
// and on a living character what it dealt and what the target has left.
struct ShotFired {
    int weaponIndex;  // -1: not in a list, see weaponName
    std::string_view weaponName;
    std::string_view hit;  // empty: nothing
    bool hurt;
    float damage, hitPoints;
};

struct HeadShot {
    std::string_view enemy;
};

struct EnemyShot {
    std::string_view object;
};

struct CarMoved {
    std::string_view object;
    float speed;
    std::array<float, 3> position;
    bool slid;  // since the last record
};

// ---- the SDKs and the device

// The ads SDK acted on an ad; a show refused is ready false.
struct AdSdkAction {
    enum class Op { Create, Load, Show, Hide, Destroy } op;
    AdFormat format;
    std::string_view unit;
    int ad = 0;
    std::optional<bool> ready = {};
    bool banner = false;  // create only: with size and position
    std::string_view size = {}, position = {};
};

struct AdNoticeDelivered {
    AdNotice notice;
    AdFormat format;
    std::string_view unit;
    int ad;
    std::string_view message;
    bool released;  // heard by nobody
};

// A script steering the simulated network: what the next or every load does, the next show, a close.
struct AdSteered {
    enum class What { NextLoad, EveryLoad, NextShow, Close } what;
    bool fail = false;
    AdFormat format = AdFormat::Banner;  // not for NextShow and Close
    std::string_view message = {};
};

// The game's ad manager called: the call, with the details each call has.
struct AdCalled {
    std::string_view call;
    std::optional<int> turn = {};
    std::string_view to = {};
    std::optional<bool> ready = {}, allowed = {}, retry = {};
    std::optional<std::string_view> text = {};
};

struct AnalyticsCheckStarted {
    long long check;
};

struct AnalyticsChecked {
    long long check;
    bool faulted;
    std::string_view exception;
};

struct AnalyticsCollection {
    bool enabled;
};

// An analytics SDK event with its parameters in the order sent.
struct AnalyticsSent {
    struct Param {
        std::string_view name;
        std::variant<int64_t, std::string_view> value;
    };
    std::string_view name;
    std::span<const Param> params;
    bool collected;
};

struct AnalyticsSteered {
    std::string_view message;  // the next check fails with it
};

// An engine analytics event with its dictionary.
struct EngineAnalyticsSent {
    std::string_view name;
    const std::map<std::string, std::variant<int, float, bool, std::string>, std::less<>>& params;
};

struct UrlOpened {
    std::string_view url;
};

struct PackageChanged {
    std::string_view package;
    bool removed;
};

struct ToastShown {
    std::string_view text;  // the exception when failed
    bool failed;
    int32_t duration;
    bool uiThread;
};

struct ShareStarted {
    std::string_view action, type, subject, text, title;
};

struct ActivityStarted {
    std::string_view action, type;
};

struct InstalledQueried {
    int count;
};

// ---- the level and the program

struct LevelStarted {
    int mode, level;
};

struct LevelCannotStart {
    int mode, level;
    std::string_view reason;
};

struct AutoplaySwitched {
    bool on;
};

// A field of a live component set by hand (the window's inspector), to a value given as JSON text.
struct FieldEdited {
    std::string_view object, component, field, json;
};

}  // namespace observed
}  // namespace sk
