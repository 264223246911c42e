/*
 * Makes the menu's events, screens and components known to the type registry by name, and adds the
 * shop's content check. The strings are the link between code and content, so a renamed screen or
 * component must be changed here as well as where it is used.
 */
#include "menus/register_menus_types.h"

#include "menus/character_selection.h"
#include "menus/final_play_menu.h"
#include "menus/kdr_menu_manager.h"
#include "menus/kdr_property_fill.h"
#include "menus/kdr_selectable_button_properties.h"
#include "menus/kdr_selectable_info.h"
#include "menus/screen_navigation.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void RegisterMenusTypes(TypeRegistry& r) {
    // KDR_Selectable_Info subscribes to this one by the same string.
    r.DeclareEvent("REWARDED_VIDEO_COMPLETED");
    r.DeclareEvent("REWARDED_VIDEO_SKIPPED");
    // Screens are addressed by category and name together: the shop opens "OfferScreen" and
    // LevelLauncher opens "Loading", both under "Menu".
    for (const char* screen :
         {"Privacypolicy", "Start", "CharacterSelection", "ModesScreen", "LevelSelection", "ObjectSelection",
          "OfferScreen", "FinalPlaySubMenu", "AddCoinsWatchVideo", "Notification", "Loading"})
        r.DeclareScreen("Menu", screen);
    r.DeclareScreenField("KDR_UIelementListener.ElementName", "Menu");
    r.DeclareScreenField("KDR_ShowUiEllement.UiElementName", ".category");

    r.DeclareScreenField("KDR_ShowUiEllement.UiElementName", "Menu");
    r.DeclareScreenField("KDR_UIelementListener.ElementName", "Menu");

    // The main menu and its screen navigation.
    r.Component<KDR_MenuManager>("KDR_MenuManager");
    r.Component<KDR_UIelementListener>("KDR_UIelementListener");
    r.Component<KDR_BackButton>("KDR_BackButton");
    r.Component<KDR_ShowUiEllement>("KDR_ShowUiEllement");

    // Character selection.
    r.Component<KDR_CharacterSelectionScreen>("KDR_CharacterSelectionScreen");
    r.Component<KDR_HeadsUpScreen>("KDR_HeadsUpScreen");
    r.Component<KDR_TeamMemberData>("KDR_TeamMemberData");

    // The final play menu and the sound button.
    r.Component<KDR_FilnalPlayMenuManager>("KDR_FilnalPlayMenuManager");
    r.Component<KDR_SoundToggle>("KDR_SoundToggle");
    // The shop.
    r.Component<KDR_PropertyFill>("KDR_PropertyFill");
    r.Component<KDR_SelectableButtonProperties>("KDR_SelectableButtonProperties");
    r.Component<KDR_Selectable_Info>("KDR_Selectable_Info");
    // Compares shops with catalogues as authored, so a missing button or bar is reported as a
    // content error.
    r.AddContentCheck("shops fit their catalogue", CheckShopsAgainstTheirCatalogue);
}

}  // namespace sk
