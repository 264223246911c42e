/*
 * Draws one level button from the stored progress and hands the chosen level on when it is
 * pressed. SetLevelButtonUI writes the number and stars, then treats the level as locked, passed
 * or current, and only the current one gets the endless pulse. SelectLevel relies on the index and
 * lock state left by that call. Level indices count from 0 here, while the last unlocked level
 * counts from 1.
 */
#include "level_select/kdr_level_menu_two_button.h"

#include "core/kdr_data_container_from_menu.h"
#include "level_select/level_progress.h"
#include "platform/engine/log.h"
#include "platform/tween/tween_helpers.h"

namespace sk {

void KDR_LevelMenuTwoButton::Describe(TypeBuilder<KDR_LevelMenuTwoButton>& t) {
    t.About("A level button of the environment level menu: number, lock, stars and the current level's glow.");
    using B = KDR_LevelMenuTwoButton;
    t.Field("TotalLevelNumber", &B::TotalLevelNumber)
        .Doc("Index of the level shown, from 0, over all environments.")
        .Field("TotalLevelNumberUIText", &B::TotalLevelNumberUIText)
        .Doc("The number shown.")
        .Field("LockImage", &B::LockImage)
        .Doc("The lock mark.")
        .Field("star1", &B::star1)
        .Doc("First star of the level.")
        .Field("star2", &B::star2)
        .Doc("Second star of the level.")
        .Field("star3", &B::star3)
        .Doc("Third star of the level.")
        .Field("CheckForStarsWithMissions", &B::CheckForStarsWithMissions)
        .Doc("Shows the stars won in the level.")
        .Field("ShowLevelNumberOnLockedLevel", &B::ShowLevelNumberOnLockedLevel)
        .Doc("Keeps the number visible on a locked level.")
        .Field("UseEnveromentLevelNumber", &B::UseEnveromentLevelNumber)
        .Doc("Shows the environment number and the level within it instead of the total number.")
        .Field("GlowOrbit", &B::GlowOrbit)
        .Doc("The current level's glow.")
        .Op("SelectLevel", &B::SelectLevel);
}

void KDR_LevelMenuTwoEnvieroment::Describe(TypeBuilder<KDR_LevelMenuTwoEnvieroment>& t) {
    t.About("One environment panel: its level buttons in order and its name.");
    t.Field("kDR_LevelMenuTwoButtons", &KDR_LevelMenuTwoEnvieroment::kDR_LevelMenuTwoButtons)
        .Doc("The panel's level buttons, in order.")
        .Field("EnveromentName", &KDR_LevelMenuTwoEnvieroment::EnveromentName)
        .Doc("Name of the environment.");
}

void KDR_LevelMenuTwoButton::SetLevelButtonUI(int TotallevelNumber, int EnvieronmentNumbr, int envieromentlevelNumber) {
    lastUnlockLevel = LevelProgress::LastUnlockLevel();
    TotalLevelNumber = TotallevelNumber;
    // Environment 1 with level 4 reads "2-5"; without that option, total index 14 reads "15".
    if (TotalLevelNumberUIText)
        TotalLevelNumberUIText->text = UseEnveromentLevelNumber ? std::to_string(EnvieronmentNumbr + 1) + "-" +
                                                                      std::to_string(envieromentlevelNumber + 1)
                                                                : std::to_string(TotallevelNumber + 1);
    if (CheckForStarsWithMissions) {
        // The flags start as false, so without a data container all three stars are switched off.
        bool s[3] = {false, false, false};
        if (auto* c = KDR_DataContainerFromMenu::instance().get())
            c->GetLevelStarsStatus(TotallevelNumber, s[0], s[1], s[2]);
        const Ref<GameObject>* stars[3] = {&star1, &star2, &star3};
        for (int i = 0; i < 3; ++i)
            if (*stars[i]) (*stars[i])->SetActive(s[i]);
    }
    // A second set-up of the same environment starts from the button's own scale again.
    if (pulse_) {
        // Rewind has to come before Kill, since Kill leaves the scale where the pulse had got to,
        // and the next pulse would start from that size.
        pulse_.Rewind();
        pulse_.Kill();
    }
    // With last unlocked level 5, indices 0 to 3 are passed, 4 is the current level, and 5 and up
    // are locked.
    if (TotallevelNumber >= lastUnlockLevel) {
        if (LockImage) LockImage->SetActive(true);
        if (TotalLevelNumberUIText) TotalLevelNumberUIText->set_enabled(ShowLevelNumberOnLockedLevel);
        isLocked = true;
        return;
    }
    if (LockImage) LockImage->SetActive(false);
    isLocked = false;
    LevelProgress::SetInteractable(gameObject(), true);
    if (TotallevelNumber + 1 == lastUnlockLevel) {
        if (GlowOrbit) GlowOrbit->SetActive(true);
        // The pulse swings between the button's own scale and 1.1 without end, so its handle is
        // kept in pulse_ for the next set-up or OnDestroy to stop it.
        pulse_ = DOScale(transform(), {1.1f, 1.1f, 1.1f}, 0.4f).SetEase(Ease::InBounce).SetLoops(-1, LoopType::Yoyo);
    } else if (GlowOrbit) {
        GlowOrbit->SetActive(false);
    }
}

void KDR_LevelMenuTwoButton::SelectLevel() {
    // The locked branch of SetLevelButtonUI does not switch interaction off, so this test is what
    // refuses a locked level. It also refuses a button that has not been set up, because isLocked
    // starts as true.
    if (isLocked) {
        Log::Info("Level " + std::to_string(TotalLevelNumber + 1) + " is locked");
        return;
    }
    // The index from 0 becomes a level number from 1.
    LevelProgress::ChooseLevel(TotalLevelNumber + 1, "FinalPlaySubMenu");
}

// An endless tween never finishes by itself, so it has to be stopped before the transform it
// scales is gone.
void KDR_LevelMenuTwoButton::OnDestroy() { pulse_.Kill(); }

}  // namespace sk
