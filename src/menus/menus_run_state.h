#pragma once
// What menus keeps for one run of the game: its managers' instances. The world owns one
// (World::Run<MenusRunState>()); the classes' static names reach the current world's.
#include "platform/engine/object.h"

namespace sk {

class KDR_MenuManager;

struct MenusRunState {
    Ref<KDR_MenuManager> menuManager;
};

}  // namespace sk
