/*
 * Dresses one button of the scrolling level list and turns a press on it into a level choice. Two
 * numbering schemes share the LevelNumber field: SetLevelNumberUI stores a number counted from 1
 * and pairs with SelectLevelAndProceedAutomatic, while SetLevelNumberUIManual stores an index from
 * 0 and pairs with SelectLevelAndProceedManual. Crossing the pairs would choose a neighbouring
 * level. Both press handlers ask Chooseable first and hand LevelProgress::ChooseLevel a number
 * counted from 1.
 */
#include "level_select/kdr_level_selection_four_button.h"

#include "level_select/level_progress.h"
#include "level_select/mission_display.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"

namespace sk {

void KDR_LevelSelectionFourButton::Describe(TypeBuilder<KDR_LevelSelectionFourButton>& t) {
    t.About("A button of the scrolling level list: number, background and lock; chooses its level.");
    using B = KDR_LevelSelectionFourButton;
    t.Field("LockImage", &B::LockImage)
        .Doc("The lock mark, shown on locked levels.")
        .Field("BGImage", &B::BGImage)
        .Doc("The button's background.")
        .Field("LevelNumberText", &B::LevelNumberText)
        .Doc("The level number shown.")
        .Field("LevelNumber", &B::LevelNumber)
        .Doc("Built from a template: the level number (from 1); authored: the level's index (from 0).")
        .Field("HideLevelNumberWhenLocked", &B::HideLevelNumberWhenLocked)
        .Doc("Hides the number on locked levels (buttons built from a template).")
        .Field("ProceedTo", &B::ProceedTo)
        .Doc("Screen a chosen level opens: the loading screen, or a screen before it.")
        .Op("SelectLevelAndProceedAutomatic", &B::SelectLevelAndProceedAutomatic)
        .Op("SelectLevelAndProceedManual", &B::SelectLevelAndProceedManual);
}

// Both branches write the lock mark and the interactable flag, so a button can be dressed again
// after its level has been unlocked.
void KDR_LevelSelectionFourButton::SetLevelNumberUI(int _LevelNumber, const std::string& ModeBGImage, bool isLocked) {
    if (LevelNumberText) LevelNumberText->text = std::to_string(_LevelNumber);
    if (BGImage) BGImage->set_sprite(ModeBGImage);
    LevelNumber = _LevelNumber;
    if (isLocked) {
        LevelProgress::SetInteractable(gameObject(), false);
        if (LockImage) LockImage->set_enabled(true);
        // With the flag off, the text's enabled state is left as it was, not switched on.
        if (HideLevelNumberWhenLocked && LevelNumberText) LevelNumberText->set_enabled(false);
    } else {
        if (LevelNumberText) LevelNumberText->set_enabled(true);
        LevelProgress::SetInteractable(gameObject(), true);
        if (LockImage) LockImage->set_enabled(false);
    }
    // A button that carries the mission display shows the level's stars of the chosen mode.
    if (auto* stars = gameObject().GetComponentInChildren<KDR_MissionStarsStatus>(true))
        stars->SetLevelStarsStatus(_LevelNumber);
}

// Index 4 shows "5" but is stored as 4. The lock state is not known here: the flag goes to the
// text as it is, and the lock mark and interactable flag are left alone.
void KDR_LevelSelectionFourButton::SetLevelNumberUIManual(int _LevelNumber, const std::string& ModeBGImage,
                                                          bool ShowLevelNumberWhenLocked) {
    if (LevelNumberText) {
        LevelNumberText->text = std::to_string(_LevelNumber + 1);
        LevelNumberText->set_enabled(ShowLevelNumberWhenLocked);
    }
    if (BGImage) BGImage->set_sprite(ModeBGImage);
    LevelNumber = _LevelNumber;
}

// The lock is read from the Button itself, not from a field of this class; an object without a
// Button counts as chooseable.
bool KDR_LevelSelectionFourButton::Chooseable() const {
    auto* b = gameObject().GetComponent<Button>();
    if (b && !b->IsInteractable()) {
        Log::Warning("Level " + std::to_string(LevelNumber) + " is locked");
        return false;
    }
    return true;
}

void KDR_LevelSelectionFourButton::SelectLevelAndProceedAutomatic() {
    if (Chooseable()) LevelProgress::ChooseLevel(LevelNumber, ProceedTo.c_str());
}

void KDR_LevelSelectionFourButton::SelectLevelAndProceedManual() {
    // Turns the stored index into a level number: index 4 chooses level 5.
    if (Chooseable()) LevelProgress::ChooseLevel(LevelNumber + 1, ProceedTo.c_str());
}

}  // namespace sk
