/*
 * Registers the kits with a type registry: first the static values that belong to a run, then the
 * component types, grouped by kit. Each run value is declared together with a plain value equal to
 * the one its static member starts with. The components are named by class, so a new one needs
 * both its header among the includes and a line in its kit's group.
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
    // The member is private, and RangeSensor makes this function a friend so that it can be named
    // here. The type is spelled out because nullptr has a type of its own, not RangeSensor*.
    r.DeclareRunValue<RangeSensor*>("RangeSensor.reporting", RangeSensor::reporting_, nullptr);

    // Shooter kit.
    SK_COMPONENT(r, PlayerInput);
    SK_COMPONENT(r, PlayerController);
    SK_COMPONENT(r, CameraControl);
    SK_COMPONENT(r, Weapon);
    SK_COMPONENT(r, WeaponList);
    SK_COMPONENT(r, CharacterDamage);
    SK_COMPONENT(r, LocationDamage);
    SK_COMPONENT(r, EnemyAttack);
    SK_COMPONENT(r, WaypointGroup);
    SK_COMPONENT(r, EnemyAI);
    // Range-sensor kit.
    SK_COMPONENT(r, RangeSensor);
    // Feedback kit.
    SK_COMPONENT(r, FeedbackPlayer);
    SK_COMPONENT(r, Countdown);
    // HUD navigation kit.
    SK_COMPONENT(r, HudNavigationElement);
    SK_COMPONENT(r, HudNavigationCanvas);
    // Car kit.
    SK_COMPONENT(r, CarWheel);
    SK_COMPONENT(r, CarController);
}

}  // namespace sk
