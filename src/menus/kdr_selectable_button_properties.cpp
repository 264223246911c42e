/*
 * Links one shop button to its catalogue entry and to the shop above it. Dressing the button
 * stores the index, sets the picture and lights the glow if the entry is the stored selection; a
 * press hands that index to the shop, which shows the object. The shop, not the button, remembers
 * which glow is lit.
 */
#include "menus/kdr_selectable_button_properties.h"

#include "core/kdr_data_container_from_menu.h"
#include "core/progress_keys.h"
#include "menus/kdr_selectable_info.h"
#include "platform/engine/world.h"

namespace sk {

void KDR_SelectableButtonProperties::Describe(TypeBuilder<KDR_SelectableButtonProperties>& t) {
    t.About("An object button of the shop.");
    using B = KDR_SelectableButtonProperties;
    t.Field("SelectableSprite", &B::SelectableSprite)
        .Doc("Image that shows the object.")
        .Field("SeclectableIndex", &B::SeclectableIndex)
        .Doc("The object's catalogue index.")
        .Field("SelectionGlow", &B::SelectionGlow)
        .Doc("Glow of the chosen button; optional.")
        .Op("UpdateSelectableInfo", &B::UpdateSelectableInfo)
        .Op("CheckTheStatusOfSelectableObject", &B::CheckTheStatusOfSelectableObject);
}

KDR_Selectable_Info* KDR_SelectableButtonProperties::Shop() const {
    // The button lives below its shop; a copy placed elsewhere finds the scene's shop instead.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* shop = t->gameObject().GetComponent<KDR_Selectable_Info>()) return shop;
    return world().FindObjectOfType<KDR_Selectable_Info>(true);
}

void KDR_SelectableButtonProperties::UpdateSelectableInfo(int Index) {
    SeclectableIndex = Index;
    // Without a container, or with an index outside the catalogue, the picture already on the
    // button stays.
    if (auto* c = KDR_DataContainerFromMenu::instance().get();
        c && Index >= 0 && static_cast<size_t>(Index) < c->PlayerSelectables.size() && SelectableSprite)
        SelectableSprite->set_sprite(
            c->PlayerSelectables[static_cast<size_t>(Index)].SelectableSpriteToShowInLevelSelection);
    // Put out first, because a button dressed again for another entry may still be lit from its
    // earlier one.
    if (SelectionGlow) SelectionGlow->SetActive(false);
    const int selected = world().store().LoadInt(ProgressKeys::SELECTED_OBJECT, ProgressKeys::kSelectedObjectDefault);
    if (Index == selected)
        if (KDR_Selectable_Info* shop = Shop(); shop && SelectionGlow) shop->SetGlowOnButton(SelectionGlow);
}

void KDR_SelectableButtonProperties::CheckTheStatusOfSelectableObject() {
    KDR_Selectable_Info* shop = Shop();
    if (!shop) return;
    shop->CheckInfoForScroll(SeclectableIndex);
    // Lit through the shop so that the previously lit button goes dark.
    if (SelectionGlow) shop->SetGlowOnButton(SelectionGlow);
}

}  // namespace sk
