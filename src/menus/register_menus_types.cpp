/*
 * Makes the menu known to the type registry: its screen names, the text fields that hold such
 * names, its component types and its content checks. The content builder later looks components up
 * by these registrations and uses the field declarations to collect the screen names that content
 * mentions.
 */
#include "menus/register_menus_types.h"

#include "menus/character_selection.h"
#include "menus/final_play_menu.h"
#include "menus/kdr_menu_manager.h"
#include "menus/kdr_property_fill.h"
#include "menus/kdr_selectable_button_properties.h"
#include "menus/kdr_selectable_info.h"
#include "menus/menus_content_checks.h"
#include "menus/screen_navigation.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterMenusTypes(TypeRegistry& r) {
    // Each name is declared under the category "Menu". A screen added to the menu needs its name
    // here as well, spelled exactly as content gives it.
    for (const char* screen :
         {"Privacypolicy", "Start", "CharacterSelection", "ModesScreen", "LevelSelection", "ObjectSelection",
          "OfferScreen", "FinalPlaySubMenu", "AddCoinsWatchVideo", "Notification", "Loading"})
        r.DeclareScreen("Menu", screen);
    r.DeclareScreenField("KDR_UIelementListener.ElementName", "Menu");
    r.DeclareScreenField("KDR_ShowUiEllement.UiElementName", ".category");

    r.DeclareScreenField("KDR_ShowUiEllement.UiElementName", "Menu");
    r.DeclareScreenField("KDR_UIelementListener.ElementName", "Menu");

    // The main menu and its screen navigation.
    SK_COMPONENT(r, KDR_MenuManager);
    SK_COMPONENT(r, KDR_UIelementListener);
    SK_COMPONENT(r, KDR_BackButton);
    SK_COMPONENT(r, KDR_ShowUiEllement);

    // Character selection.
    SK_COMPONENT(r, KDR_CharacterSelectionScreen);
    SK_COMPONENT(r, KDR_HeadsUpScreen);
    SK_COMPONENT(r, KDR_TeamMemberData);

    // The final play menu and the sound button.
    SK_COMPONENT(r, KDR_FilnalPlayMenuManager);
    SK_COMPONENT(r, KDR_SoundToggle);
    // The shop.
    SK_COMPONENT(r, KDR_PropertyFill);
    SK_COMPONENT(r, KDR_SelectableButtonProperties);
    SK_COMPONENT(r, KDR_Selectable_Info);
    AddMenusContentChecks(r);
}

}  // namespace sk
