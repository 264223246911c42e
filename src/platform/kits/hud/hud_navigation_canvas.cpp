/*
 * Collects the scene's HUD markers by a new world search on each call, caching nothing.
 */
#include "platform/kits/hud/hud_navigation_canvas.h"

#include "platform/engine/world.h"
#include "platform/kits/hud/hud_navigation_element.h"

namespace sk {

std::vector<HudNavigationElement*> HudNavigationCanvas::Elements() const {
    return World::Current().FindObjectsOfType<HudNavigationElement>();
}

}  // namespace sk
