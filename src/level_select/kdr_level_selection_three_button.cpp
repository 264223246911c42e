/*
 * Draws one button of a paged level grid and answers presses on it. The grid calls
 * SetLevelButtonUI whenever it shows a page; besides drawing, that call stores the level number
 * and the lock flag. SelectLevel acts on these two stored values without reading the progress
 * again, so a press follows what the button was last dressed as.
 */
#include "level_select/kdr_level_selection_three_button.h"

#include "core/kdr_notification.h"
#include "level_select/level_progress.h"
#include "level_select/mission_display.h"

namespace sk {

void KDR_LevelSelectionThreeButton::Describe(TypeBuilder<KDR_LevelSelectionThreeButton>& t) {
    t.About("A button of a paged level grid: number, lock and background.");
    using B = KDR_LevelSelectionThreeButton;
    t.Field("ShowLevelNumberWhenLocked", &B::ShowLevelNumberWhenLocked)
        .Doc("Keeps the number visible on a locked level.")
        .Field("LevelNumberText", &B::LevelNumberText)
        .Doc("The level number.")
        .Field("BackGroundImage", &B::BackGroundImage)
        .Doc("The button's background.")
        .Field("LockImage", &B::LockImage)
        .Doc("The lock mark.")
        .Field("ActiveLevelOverlay", &B::ActiveLevelOverlay)
        .Doc("Extra mark of the current level.")
        .Field("LockedSprite", &B::LockedSprite)
        .Doc("Background of locked levels.")
        .Field("UnlockedSprite", &B::UnlockedSprite)
        .Doc("Background of unlocked levels.")
        .Field("ActiveLevelSprite", &B::ActiveLevelSprite)
        .Doc("Background of the current level.")
        .Op("SelectLevel", &B::SelectLevel);
}

// The same button shows other levels as the pages turn, so both branches set the lock mark, the
// background and the number's visibility; anything set in one branch only would linger from the
// level shown before.
void KDR_LevelSelectionThreeButton::SetLevelButtonUI(int LevelNumber, bool IsLocked, bool IsLastActiveLevelNumber) {
    if (LevelNumberText) LevelNumberText->text = std::to_string(LevelNumber);
    isLocked = IsLocked;
    levelnumber = LevelNumber;
    if (IsLocked) {
        if (LockImage) LockImage->set_enabled(true);
        if (BackGroundImage) BackGroundImage->set_sprite(LockedSprite);
        if (LevelNumberText) LevelNumberText->set_enabled(ShowLevelNumberWhenLocked);
    } else {
        if (LockImage) LockImage->set_enabled(false);
        if (LevelNumberText) LevelNumberText->set_enabled(true);
        if (BackGroundImage) BackGroundImage->set_sprite(UnlockedSprite);
    }
    // Has to follow the branches above, because the active sprite replaces the unlocked one just
    // set. With level 5 as the last unlocked, the grid dresses button 4 as unlocked, button 5 as
    // unlocked and active, and button 6 as locked.
    if (IsLastActiveLevelNumber) {
        if (BackGroundImage) BackGroundImage->set_sprite(ActiveLevelSprite);
        if (ActiveLevelOverlay) ActiveLevelOverlay->SetActive(true);
    } else if (ActiveLevelOverlay) {
        ActiveLevelOverlay->SetActive(false);
    }
    // A button that carries the mission display shows the level's stars; a hidden button (past
    // the mode's last level) is left alone.
    if (gameObject().activeInHierarchy())
        if (auto* stars = gameObject().GetComponentInChildren<KDR_MissionStarsStatus>(false))
            stars->SetLevelStarsStatus(LevelNumber);
}

// This class does not switch off the Button of a locked level, so the lock is enforced here. The
// player is told through the notification object; when there is none, the press is dropped without
// a message.
void KDR_LevelSelectionThreeButton::SelectLevel() {
    if (isLocked) {
        if (KDR_Notification* n = KDR_Notification::instance().get())
            n->ShowNotification("Selected Level is Locked", 0, 0.5f);
        return;
    }
    // The stored number already counts from 1, as ChooseLevel expects.
    LevelProgress::ChooseLevel(levelnumber, "Loading");
}

}  // namespace sk
