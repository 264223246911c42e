/*
 * Registers one check that compares each shop component with the object catalogue found in the
 * same content file. It reports mismatches as content errors on the shop's own field, so they show
 * up when content is validated and not when a player opens the shop.
 */
#include "menus/menus_content_checks.h"

#include <string>

#include "core/kdr_data_container_from_menu.h"
#include "menus/kdr_selectable_button_properties.h"
#include "menus/kdr_selectable_info.h"
#include "platform/content/content_check.h"
#include "platform/engine/game_object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {

// Every shop against the catalogue of its scene: a button for every object in the on-screen
// layout, a bar for every property, a template for the scrolling row.
void CheckShopsAgainstTheirCatalogue(ContentChecker& c) {
    // The shop and its catalogue are matched by file alone. If a file holds several containers,
    // the last one visited is used.
    for (auto [shop, at] : c.Components<KDR_Selectable_Info>()) {
        const KDR_DataContainerFromMenu* container = nullptr;
        for (auto [candidate, site] : c.Components<KDR_DataContainerFromMenu>())
            if (site->file == at->file) container = candidate;
        // These checks need no catalogue, so they run before the shop is skipped for lacking one.
        if (shop->objectSeclectionType == ObjectSeclectionType::Select_With_Scrollview) {
            if (!shop->ScrollingButton)
                c.Error(*at, "ScrollingButton", "the scrolling row needs its object button template");
            else if (!shop->ScrollingButton->GetComponent<KDR_SelectableButtonProperties>())
                c.Error(*at, "ScrollingButton", "the object button template has no KDR_SelectableButtonProperties");
            if (!shop->ContentPivot) c.Error(*at, "ContentPivot", "the scrolling row needs its content");
        }
        if (!container) continue;
        const auto& catalogue = container->PlayerSelectables;
        const std::string has = "the catalogue of " + container->gameObject().path() + " has " +
                                std::to_string(catalogue.size()) + " objects";
        // Too few buttons is an error, while spare ones pass: 5 objects with 4 buttons fail, with
        // 6 they do not. Only the length counts, so an empty entry still counts as a button.
        if (shop->objectSeclectionType == ObjectSeclectionType::Select_With_Buttons_On_Screen &&
            shop->OnScreenButtons.size() < catalogue.size())
            c.Error(*at, "OnScreenButtons",
                    "has " + std::to_string(shop->OnScreenButtons.size()) + " buttons, but " + has +
                        ": every object needs its button");
        // Bars are shared by all objects, so the list must fit the object with the most
        // properties. Each object that exceeds it gets its own error.
        for (size_t n = 0; n < catalogue.size(); ++n)
            if (catalogue[n].SelectableProperty.size() > shop->kDR_PropertyFills.size())
                c.Error(*at, "kDR_PropertyFills",
                        "has " + std::to_string(shop->kDR_PropertyFills.size()) +
                            " property bars, but catalogue object " + std::to_string(n) + " (\"" +
                            catalogue[n].SelectableName + "\") has " +
                            std::to_string(catalogue[n].SelectableProperty.size()) + " SelectableProperty entries");
    }
}

}  // namespace

void AddMenusContentChecks(TypeRegistry& r) {
    r.AddContentCheck("shops fit their catalogue", CheckShopsAgainstTheirCatalogue);
}

}  // namespace sk
