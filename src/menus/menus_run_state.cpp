/*
 * Resolves the menu manager's static accessor to the current world's run state, so separate worlds
 * keep separate references.
 */
#include "menus/menus_run_state.h"

#include "menus/kdr_menu_manager.h"
#include "platform/engine/world.h"

namespace sk {

namespace {
MenusRunState& Current() { return World::Current().Run<MenusRunState>(); }
}  // namespace

Ref<KDR_MenuManager>& KDR_MenuManager::instance() { return Current().menuManager; }

}  // namespace sk
