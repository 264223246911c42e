/*
 * Keeps the menu's history of visited screens as a stack of names owned by the menu manager.
 * Listeners push onto it and the back button pops from it, while the fixed-screen button only asks
 * the screen manager to show a screen and leaves the stack alone. Without a menu manager, the two
 * stack operations do nothing.
 */
#include "menus/screen_navigation.h"

#include "menus/kdr_menu_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/screens/screen_manager.h"

namespace sk {

void KDR_UIelementListener::Describe(TypeBuilder<KDR_UIelementListener>& t) {
    t.About("Pushes its screen's name on the stack of visited screens when the screen is shown.");
    t.Field("ElementName", &KDR_UIelementListener::ElementName)
        .Doc("Name of the screen it belongs to.")
        .Op("AddElementToTheList", &KDR_UIelementListener::AddElementToTheList);
}

void KDR_UIelementListener::AddElementToTheList() {
    KDR_MenuManager* menu = KDR_MenuManager::instance().get();
    if (!menu) return;
    auto& stack = menu->UIElementsInStack;
    // Only the top entry is compared, so showing the same screen twice in a row records it once,
    // while A, B, A is kept as three entries.
    if (!stack.empty() && stack.back() == ElementName) return;
    stack.push_back(ElementName);
}

void KDR_BackButton::Describe(TypeBuilder<KDR_BackButton>& t) {
    t.About("Goes back one screen on the stack of visited screens.");
    t.Field("ElementCatagory", &KDR_BackButton::ElementCatagory)
        .Doc("Screen category in which it navigates.")
        .Op("MoveBackToLastPannel", &KDR_BackButton::MoveBackToLastPannel);
}

void KDR_BackButton::MoveBackToLastPannel() {
    KDR_MenuManager* menu = KDR_MenuManager::instance().get();
    if (!menu) return;
    auto& stack = menu->UIElementsInStack;
    // With no screen below the top one there is nowhere to go back to: hiding the only
    // recorded screen would leave the player facing an empty menu.
    if (stack.size() < 2) return;
    // The pop sits between hiding and showing: by the time the earlier screen is shown it is
    // already the top entry, so a listener recording it again adds no duplicate. From A, B this
    // hides B and shows A, leaving only A.
    ScreenManager::HideScreen(ElementCatagory, stack.back());
    stack.pop_back();
    ScreenManager::ShowScreen(ElementCatagory, stack.back());
}

void KDR_ShowUiEllement::Describe(TypeBuilder<KDR_ShowUiEllement>& t) {
    t.About("Shows one fixed screen.");
    t.Field("category", &KDR_ShowUiEllement::category)
        .Doc("Category of the screen shown.")
        .Field("UiElementName", &KDR_ShowUiEllement::UiElementName)
        .Doc("Name of the screen shown.")
        .Op("ShowUIElement", &KDR_ShowUiEllement::ShowUIElement);
}

void KDR_ShowUiEllement::ShowUIElement() { ScreenManager::ShowScreen(category, UiElementName); }

}  // namespace sk
