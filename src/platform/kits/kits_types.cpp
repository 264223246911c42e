/*
 * Registers the kits' components with the type registry under string names and declares the static
 * variables that count as run state. The components are grouped by kit. A component that is added
 * to a kit needs its own line here, and a mutable static that belongs to a run needs a declaration
 * beside the two at the top.
 */
#include "platform/kits/car/car_controller.h"
#include "platform/kits/car/car_wheel.h"
#include "platform/kits/feedback/countdown.h"
#include "platform/kits/feedback/feedback_player.h"
#include "platform/kits/feedback/haptics.h"
#include "platform/kits/hud/hud_navigation_canvas.h"
#include "platform/kits/hud/hud_navigation_element.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/kits/shooter/camera_control.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/enemy_ai.h"
#include "platform/kits/shooter/enemy_attack.h"
#include "platform/kits/shooter/location_damage.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/waypoint_group.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/register_platform_types.h"

namespace sk {

void RegisterKitTypes(TypeRegistry& r) {
    // Run state.
    r.DeclareRunValue("Haptics.hapticsAllowed", Haptics::hapticsAllowed, true);
    // The pointer is private to RangeSensor, which names this function as a friend for this one
    // line. Changing this function's signature means changing that friend declaration too.
    r.DeclareRunValue<RangeSensor*>("RangeSensor.reporting", RangeSensor::reporting_, nullptr);

    // Shooter kit.
    r.Component<PlayerInput>("PlayerInput");
    // The name is a separate string, so renaming the class in code leaves the registered name as
    // it was until this string is edited too.
    r.Component<PlayerController>("PlayerController");
    r.Component<CameraControl>("CameraControl");
    r.Component<Weapon>("Weapon");
    r.Component<WeaponList>("WeaponList");
    r.Component<CharacterDamage>("CharacterDamage");
    r.Component<LocationDamage>("LocationDamage");
    r.Component<EnemyAttack>("EnemyAttack");
    r.Component<WaypointGroup>("WaypointGroup");
    r.Component<EnemyAI>("EnemyAI");
    // Range-sensor kit.
    r.Component<RangeSensor>("RangeSensor");
    // Feedback kit.
    r.Component<FeedbackPlayer>("FeedbackPlayer");
    r.Component<Countdown>("Countdown");
    // HUD navigation kit.
    r.Component<HudNavigationElement>("HudNavigationElement");
    r.Component<HudNavigationCanvas>("HudNavigationCanvas");
    // Car kit.
    r.Component<CarWheel>("CarWheel");
    r.Component<CarController>("CarController");
}

}  // namespace sk
