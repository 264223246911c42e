/*
 * Lets the player pick a character, saves the pick and shows the matching profile panel. A card
 * tap calls SelectedCharacter, which stores the number under CHARACTER_ID, marks the card by glow,
 * scale or both, enables the continue button and passes the number to the heads-up component. That
 * component can also restore the panel from the saved number when it starts. The character number
 * is the shared index into the glows, the cards and the panels, so the three lists must keep the
 * same order.
 */
#include "menus/character_selection.h"

#include "core/progress_keys.h"
#include "menus/kdr_menu_manager.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"
#include "platform/tween/tween_helpers.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk {

namespace {
// The panel shown before any character has been picked.
constexpr int kDefaultProfile = 2;

// An index outside the list or an empty entry is ignored, so callers can pass a stored or authored
// number without testing it first.
void SetActiveAt(const std::vector<Ref<GameObject>>& list, int i, bool on) {
    if (i >= 0 && static_cast<size_t>(i) < list.size() && list[static_cast<size_t>(i)])
        list[static_cast<size_t>(i)]->SetActive(on);
}
}  // namespace

void KDR_HeadsUpScreen::Describe(TypeBuilder<KDR_HeadsUpScreen>& t) {
    t.About("Shows the profile panel of the picked character.");
    t.Field("PlayerProfiles", &KDR_HeadsUpScreen::PlayerProfiles)
        .Doc("One profile panel per character, by character number.")
        .Op("ChangeCharacterProfile", &KDR_HeadsUpScreen::ChangeCharacterProfile)
        .Check([](const KDR_HeadsUpScreen& h, const ContentProblem& problem) {
            // The size must exceed the default index: with the default at 2, a list of 2 panels
            // fails and one of 3 passes.
            if (h.PlayerProfiles.size() <= static_cast<size_t>(kDefaultProfile))
                problem("PlayerProfiles", "needs at least " + std::to_string(kDefaultProfile + 1) +
                                              " profile panels: panel " + std::to_string(kDefaultProfile) +
                                              " shows before a character is picked");
        });
}

void KDR_HeadsUpScreen::Start() {
    KDR_MenuManager* menu = KDR_MenuManager::instance().get();
    // Without a menu manager, or with its character selection flag clear, the panels stay as
    // authored and playerID keeps its initial -1.
    if (!menu || !menu->ShowCharacterSelectionScreenAfterPrivacy) return;
    playerID = world().store().LoadInt(ProgressKeys::CHARACTER_ID, ProgressKeys::kCharacterIdDefault);
    for (auto& p : PlayerProfiles)
        if (p) p->SetActive(false);
    // A stored -1 stands for no pick and shows panel 2; a stored 0 or 1 shows the panel of that
    // number.
    SetActiveAt(PlayerProfiles, playerID == -1 ? kDefaultProfile : playerID, true);
}

// Hides every panel before showing one, so at most one is left on. An id without a panel leaves
// them all hidden.
void KDR_HeadsUpScreen::ChangeCharacterProfile(int id) {
    for (auto& p : PlayerProfiles)
        if (p) p->SetActive(false);
    SetActiveAt(PlayerProfiles, id, true);
}

void KDR_CharacterSelectionScreen::Describe(TypeBuilder<KDR_CharacterSelectionScreen>& t) {
    t.About("The character selection screen: profile cards, the pick, and its glow or scale mark.");
    using M = KDR_CharacterSelectionScreen;
    t.Field("SelectAndContinueButton", &M::SelectAndContinueButton)
        .Doc("Confirms the pick.")
        .Field("SelectGlow", &M::SelectGlow)
        .Doc("One glow per character, by character number.")
        .Field("SelectCharacterProfile", &M::SelectCharacterProfile)
        .Doc("One card per character, by character number.")
        .Field("kDR_HeadsUpScreen", &M::kDR_HeadsUpScreen)
        .Doc("The profile panel to update.")
        .Field("UseGlow", &M::UseGlow)
        .Doc("Marks the pick with its glow.")
        .Field("UseScaleAnimation", &M::UseScaleAnimation)
        .Doc("Marks the pick by scaling its card.")
        .Field("ScaleObjectTo", &M::ScaleObjectTo)
        .Doc("Scale of the picked card.")
        .Op("SelectedCharacter", &M::SelectedCharacter)
        // Every character number a card button under the screen passes has its glow, card and
        // profile panel.
        .Check([](const M& screen, const ContentProblem& problem) {
            const std::string self = screen.gameObject().path();
            for (Button* b : screen.gameObject().GetComponentsInChildren<Button>(true))
                for (const BindingCall& call : b->onClick.calls) {
                    // Calls of other operations or on other objects are passed over. The name here
                    // must equal the one given to Op above; if only one were renamed, the check
                    // would skip every card and report nothing.
                    if (!call.op || call.op->name != "SelectedCharacter" || call.targetPath != self) continue;
                    // get_if yields null when the argument is not an int, and such a call has no
                    // character number to compare.
                    const int* n = std::get_if<int>(&call.arg);
                    if (!n) continue;
                    // The number is an index, so it must be below the size: a card that passes 3
                    // to a list of 3 entries is reported, while 2 is accepted.
                    auto need = [&](const char* field, const std::string& list, size_t size) {
                        if (*n < 0 || static_cast<size_t>(*n) >= size)
                            problem(field, "the card " + b->gameObject().path() + " passes character " +
                                               std::to_string(*n) + ", but " + list + " has " + std::to_string(size) +
                                               " entries");
                    };
                    // Glows and cards are both checked, whichever of UseGlow and UseScaleAnimation
                    // is set.
                    need("SelectGlow", "SelectGlow", screen.SelectGlow.size());
                    need("SelectCharacterProfile", "SelectCharacterProfile", screen.SelectCharacterProfile.size());
                    if (screen.kDR_HeadsUpScreen)
                        need("kDR_HeadsUpScreen",
                             "the PlayerProfiles of " + screen.kDR_HeadsUpScreen->gameObject().path(),
                             screen.kDR_HeadsUpScreen->PlayerProfiles.size());
                }
        });
}

void KDR_CharacterSelectionScreen::Start() {
    for (auto& g : SelectGlow)
        if (g) g->SetActive(false);
    // The button waits for a pick made on this screen; a number saved earlier does not enable it.
    // The two marking branches of SelectedCharacter are what turn it on, so the screen needs
    // UseGlow or UseScaleAnimation set.
    if (SelectAndContinueButton) SelectAndContinueButton->interactable = false;
}

void KDR_CharacterSelectionScreen::SelectedCharacter(int i) {
    world().store().SaveInt(ProgressKeys::CHARACTER_ID, i);
    if (UseGlow) {
        // The old glow goes off before the new one comes on, so changing the pick does not leave
        // two cards lit.
        for (auto& g : SelectGlow)
            if (g) g->SetActive(false);
        SetActiveAt(SelectGlow, i, true);
        if (SelectAndContinueButton) SelectAndContinueButton->interactable = true;
        if (kDR_HeadsUpScreen) kDR_HeadsUpScreen->ChangeCharacterProfile(i);
    }
    if (UseScaleAnimation) {
        // Every card, the picked one included, first goes to 0.9 in 0.1 seconds, which also
        // shrinks the card picked before.
        for (auto& card : SelectCharacterProfile)
            if (card) DOScale(card->transform(), Vector3::one() * 0.9f, 0.1f);
        // The delay of 0.1 seconds lets the shrink finish first, so two tweens do not drive the
        // same scale at once. With ScaleObjectTo at 1.1, the picked card grows from 0.9 to 1.1 and
        // is done 0.4 seconds after the tap.
        if (i >= 0 && static_cast<size_t>(i) < SelectCharacterProfile.size())
            if (GameObject* card = SelectCharacterProfile[static_cast<size_t>(i)].get())
                DOScale(card->transform(), Vector3::one() * ScaleObjectTo, 0.3f).SetDelay(0.1f);
        if (SelectAndContinueButton) SelectAndContinueButton->interactable = true;
        if (kDR_HeadsUpScreen) kDR_HeadsUpScreen->ChangeCharacterProfile(i);
    }
}

void KDR_TeamMemberData::Describe(TypeBuilder<KDR_TeamMemberData>& t) {
    t.About("The labels of one profile card.");
    t.Field("JobTitle", &KDR_TeamMemberData::JobTitle)
        .Doc("The job title label.")
        .Field("MemberName", &KDR_TeamMemberData::MemberName)
        .Doc("The name label.")
        .Field("ProfilePicture", &KDR_TeamMemberData::ProfilePicture)
        .Doc("The picture.");
}

}  // namespace sk
