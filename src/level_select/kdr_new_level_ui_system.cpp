/*
 * Dresses one button of a grid whose buttons are reused for different levels, and pulses the one
 * that shows the current level. LevelNumber has to be set before SetLevelUIOnButton, which reads
 * the progress, replaces the pulse tween and stores the lock flag that SelectLevel checks. The
 * tween stays with the button between dressings and is killed in OnDestroy.
 */
#include "level_select/kdr_new_level_ui_system.h"

#include "level_select/level_progress.h"
#include "platform/engine/log.h"
#include "platform/tween/tween_helpers.h"

namespace sk {

void KDR_NewLevelUiSystem::Describe(TypeBuilder<KDR_NewLevelUiSystem>& t) {
    t.About("A button of the wrapping level grid: locked levels cannot be chosen; the current level pulses.");
    using B = KDR_NewLevelUiSystem;
    t.Field("LevelNumber", &B::LevelNumber)
        .Doc("The level's index, from 0.")
        .Field("levelNumnerUIText", &B::levelNumnerUIText)
        .Doc("The level number shown.")
        .Field("LockImage", &B::LockImage)
        .Doc("The lock mark.")
        .Field("ShowLevelNumberIfLocked", &B::ShowLevelNumberIfLocked)
        .Doc("Keeps the number visible on a locked level.")
        .Op("SetLevelUIOnButton", &B::SetLevelUIOnButton)
        .Op("SelectLevel", &B::SelectLevel);
}

void KDR_NewLevelUiSystem::SetLevelUIOnButton() {
    lastUnlockLevel = LevelProgress::LastUnlockLevel();
    // The last pulse goes back to its start (the button's own scale) and is let go; keeping
    // every page's pulse would pile up tweens on the button.
    if (LastLevelThatUnlock) {
        // Rewind has to come before Kill: otherwise the new pulse would set out from whatever
        // scale the old one had reached.
        LastLevelThatUnlock.Rewind();
        LastLevelThatUnlock.Kill();
    }
    // Swings without end between the button's own scale and 1.2, 0.4 seconds each way. It is
    // paused at once, and only the branch for unlocked levels may start it.
    LastLevelThatUnlock = DOScale(transform(), {1.2f, 1.2f, 1.2f}, 0.4f).SetLoops(-1, LoopType::Yoyo);
    LastLevelThatUnlock.Pause();
    const std::string number = std::to_string(LevelNumber + 1);
    // Index from 0 against a level from 1: with level 3 unlocked, indexes 0 to 2 are open and
    // index 3 is locked.
    if (LevelNumber >= lastUnlockLevel) {
        if (LockImage) LockImage->SetActive(true);
        isLocked = true;
        if (levelNumnerUIText) {
            levelNumnerUIText->text = number;
            levelNumnerUIText->set_enabled(ShowLevelNumberIfLocked);
        }
        LevelProgress::SetInteractable(gameObject(), false);
    } else {
        if (LockImage) LockImage->SetActive(false);
        isLocked = false;
        if (levelNumnerUIText) {
            levelNumnerUIText->set_enabled(true);
            levelNumnerUIText->text = number;
        }
        LevelProgress::SetInteractable(gameObject(), true);
        // With level 3 as the last unlocked, index 2 pulses and indexes 0 and 1 stay still.
        if (LevelNumber + 1 == lastUnlockLevel) LastLevelThatUnlock.Play();
    }
}

// The flag is tested here too, since SetInteractable has no effect on an object without a Button.
void KDR_NewLevelUiSystem::SelectLevel() {
    if (isLocked) {
        Log::Info("Level " + std::to_string(LevelNumber + 1) + " is locked");
        return;
    }
    LevelProgress::ChooseLevel(LevelNumber + 1, "Loading");
}

// The pulse has no end of its own and must not outlive the transform it scales.
void KDR_NewLevelUiSystem::OnDestroy() { LastLevelThatUnlock.Kill(); }

}  // namespace sk
