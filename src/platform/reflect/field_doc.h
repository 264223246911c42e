#pragma once
// What a registered type or field means, for the content reference (`skirmish types`) and the
// JSON Schema: a one-line description and, for a quantity, its unit. Written beside the field's
// registration (TypeBuilder::Doc) so the two cannot drift apart.
#include <string_view>

namespace sk {

enum class Unit {
    None,
    Metres,
    MetresPerSecond,
    Seconds,
    Minutes,
    Degrees,
    DegreesPerSecond,
    Kilograms,
    Newtons,
    Pixels,
    HitPoints,
    Coins,
    Percent,
    PerSecond,
};

// The unit as the content reference writes it ("metres", "degrees per second"); empty for None.
constexpr std::string_view UnitName(Unit u) {
    switch (u) {
        case Unit::None: return "";
        case Unit::Metres: return "metres";
        case Unit::MetresPerSecond: return "metres per second";
        case Unit::Seconds: return "seconds";
        case Unit::Minutes: return "minutes";
        case Unit::Degrees: return "degrees";
        case Unit::DegreesPerSecond: return "degrees per second";
        case Unit::Kilograms: return "kilograms";
        case Unit::Newtons: return "newtons";
        case Unit::Pixels: return "pixels";
        case Unit::HitPoints: return "hit points";
        case Unit::Coins: return "coins";
        case Unit::Percent: return "percent";
        case Unit::PerSecond: return "per second";
    }
    return "";
}

}  // namespace sk
