/*
 * Fills a scrolling list with level buttons and places its content by the button of the last
 * unlocked level. SetModeInfoAutomatic copies a template for each level of the mode, while
 * SetModeInfoManual dresses buttons that are already there. Both choose targetScrollReact, record
 * in targetIsCurrent_ whether it is the current level, and start a sequence that calls SnapOffset
 * and then reveals the list. The automatic path hides the list by opacity, the manual one by
 * switching the content off.
 */
#include "level_select/kdr_level_selection_four.h"

#include <algorithm>

#include "core/kdr_constants.h"
#include "core/mode_data.h"
#include "level_select/kdr_level_selection_four_button.h"
#include "level_select/level_progress.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_snap.h"

namespace sk {

void KDR_LevelSelectionFour::Describe(TypeBuilder<KDR_LevelSelectionFour>& t) {
    t.About("The scrolling level list: one button per level of the chosen mode, scrolled to the last unlocked.");
    using L = KDR_LevelSelectionFour;
    t.Field("ModeNameText", &L::ModeNameText)
        .Doc("Shows the mode's name.")
        .Field("LevelButton", &L::LevelButton)
        .Doc("Template of a level button.")
        .Templates()
        .Field("ContentPivot", &L::ContentPivot)
        .Doc("Scroll content that holds the buttons.")
        .Field("scrollRect", &L::scrollRect)
        .Doc("The scroll view.")
        .Field("targetScrollReact", &L::targetScrollReact)
        .Doc("Button to scroll to; set to the last unlocked level's button.")
        .Field("LevelButtonManualInScrolView", &L::LevelButtonManualInScrolView)
        .Doc("The authored level buttons, level 1 first.")
        .Field("LevelNumberBG", &L::LevelNumberBG)
        .Doc("Background sprite of every button; replaced by the mode's background.")
        .Field("UnlockedSprite", &L::UnlockedSprite)
        .Doc("Background of passed levels.")
        .Field("ActiveSprite", &L::ActiveSprite)
        .Doc("Background of the last unlocked level.")
        .Field("LockedSprite", &L::LockedSprite)
        .Doc("Background of locked levels.")
        .Op("SetModeInfoAutomatic", &L::SetModeInfoAutomatic)
        .Op("SetModeInfoManual", &L::SetModeInfoManual)
        .Op("DestroyAllLevelChilds", &L::DestroyAllLevelChilds)
        .Check([](const L& list, const ContentProblem& problem) {
            for (size_t b = 0; b < list.LevelButtonManualInScrolView.size(); ++b) {
                const GameObject* go = list.LevelButtonManualInScrolView[b].get();
                // Null entries pass, because SetModeInfoManual skips them.
                if (go && !go->GetComponent<KDR_LevelSelectionFourButton>())
                    problem("LevelButtonManualInScrolView", "button " + std::to_string(b) + " (" + go->path() +
                                                                ") has no KDR_LevelSelectionFourButton");
            }
            if (list.LevelButton && !list.LevelButton->GetComponent<KDR_LevelSelectionFourButton>())
                problem("LevelButton", "the level button template has no KDR_LevelSelectionFourButton");
        });
}

namespace {
// The current level's button is first set to 1.3; SnapToAutomatic later brings it down to 1.2,
// while the manual path leaves it at 1.3.
constexpr Vector3 kCurrentScale{1.3f, 1.3f, 1.3f};
constexpr Vector3 kSettledScale{1.2f, 1.2f, 1.2f};
}  // namespace

void KDR_LevelSelectionFour::SetContentOpacity(float alpha) {
    if (!ContentPivot) return;
    // Without a CanvasGroup on the content this does nothing, and the list stays visible while it
    // is filled and placed.
    if (auto* g = ContentPivot->gameObject().GetComponent<CanvasGroup>()) g->alpha = alpha;
}

void KDR_LevelSelectionFour::SetModeInfoAutomatic() {
    const ModeData* mode = LevelProgress::CurrentMode("KDR_LevelSelectionFour");
    // Returns before anything is changed, so the list keeps its previous state when there is no
    // mode.
    if (!mode) return;
    LevelNumberBG = mode->ModeBGImage;
    NumberOfMaximumlevels = mode->NumberOfLevelsInMode;
    if (ModeNameText) ModeNameText->text = mode->ModeName;
    KDR_Constants::TotalLevelsInMode() = NumberOfMaximumlevels;
    // Made transparent instead of inactive, so that the new buttons still take part in layout
    // while SnapToAutomatic waits.
    SetContentOpacity(0);
    lastUnlockLevel = LevelProgress::LastUnlockLevel();
    targetIsCurrent_ = false;
    // With every level passed (or a stored value below 1) no button is the current one; the
    // list then snaps to the nearest level it has, so it is still placed and shown.
    const int snapLevel = std::clamp(lastUnlockLevel, 1, std::max(1, NumberOfMaximumlevels));
    // With 10 levels and a stored value of 11, no button matches the current level. Then snapLevel
    // is 10, so button 10 becomes the target, but targetIsCurrent_ stays false and the button is
    // not enlarged.
    if (LevelButton && ContentPivot) {
        // Copies are added to whatever the content already holds, so a caller that refills the
        // list has to clear it with DestroyAllLevelChilds first.
        for (int i = 1; i <= NumberOfMaximumlevels; ++i) {
            GameObject* copy =
                world().Instantiate(*LevelButton, std::nullopt, std::nullopt, &ContentPivot->transform());
            // Named by its level, so that scripts and authors can point at a button by path.
            copy->name = "Level" + std::to_string(i);
            copy->SetActive(true);
            LevelProgress::SetInteractable(*copy, true);
            auto* button = copy->GetComponent<KDR_LevelSelectionFourButton>();
            if (i == lastUnlockLevel) {
                if (button) button->SetLevelNumberUI(i, LevelNumberBG, false);
                targetScrollReact = RectTransformOf(*copy);
                targetIsCurrent_ = true;
                copy->transform().set_localScale(kCurrentScale);
            } else {
                // The last argument is true for a locked level. SetLevelNumberUIManual is given
                // the opposite sense, true for an open one.
                if (button) button->SetLevelNumberUI(i, LevelNumberBG, lastUnlockLevel < i);
                if (i == snapLevel) targetScrollReact = RectTransformOf(*copy);
            }
        }
    }
    StartSequence(SnapToAutomatic());
}

void KDR_LevelSelectionFour::SetModeInfoManual() {
    lastUnlockLevel = LevelProgress::LastUnlockLevel();
    // Turns the level number, counted from 1, into an index into the authored buttons.
    const int c = lastUnlockLevel - 1;
    const int count = static_cast<int>(LevelButtonManualInScrolView.size());
    targetIsCurrent_ = false;
    // With 4 buttons and a stored level of 5, c is 4 and the list snaps to index 3. A stored 0
    // makes c -1, so every button is locked and the list snaps to index 0.
    const int snapIndex = std::clamp(c, 0, std::max(0, count - 1));
    for (int b = 0; b < count; ++b) {
        GameObject* go = LevelButtonManualInScrolView[static_cast<size_t>(b)].get();
        // A missing button still uses up its index, so the buttons after it keep their own level
        // numbers.
        if (!go) continue;
        auto* button = go->GetComponent<KDR_LevelSelectionFourButton>();
        Image* lock = button ? button->LockImage.get() : nullptr;
        // Interaction is switched on for every button first, and the locked branch below takes it
        // away again.
        LevelProgress::SetInteractable(*go, true);
        if (b == c) {
            if (button) button->SetLevelNumberUIManual(b, ActiveSprite, true);
            targetScrollReact = RectTransformOf(*go);
            targetIsCurrent_ = true;
            if (lock) lock->set_enabled(false);
            go->transform().set_localScale(kCurrentScale);
        } else if (b > c) {
            if (button) button->SetLevelNumberUIManual(b, LockedSprite, false);
            LevelProgress::SetInteractable(*go, false);
            if (lock) lock->set_enabled(true);
        } else {
            if (button) button->SetLevelNumberUIManual(b, UnlockedSprite, true);
            if (lock) lock->set_enabled(false);
        }
        // Used only when no current button has been found; otherwise the target set above stands.
        if (b == snapIndex && !targetIsCurrent_) targetScrollReact = RectTransformOf(*go);
    }
    // The total is the length of the authored list, null entries included, not the mode's own
    // number of levels.
    KDR_Constants::TotalLevelsInMode() = count;
    StartSequence(SnapTo());
}

void KDR_LevelSelectionFour::DestroyAllLevelChilds() {
    if (!ContentPivot) return;
    const TransformList children = ContentPivot->transform().children();
    for (Transform* child : children) world().Destroy(&child->gameObject());
}

void KDR_LevelSelectionFour::SnapOffset() {
    // Placing needs the content, the scroll view and a target; if one is missing, the content
    // stays where it is.
    if (!ContentPivot || !scrollRect || !targetScrollReact) return;
    SnapScrollContentTo(*scrollRect, *ContentPivot, *targetScrollReact);
}

Sequence KDR_LevelSelectionFour::SnapTo() {
    // Placed before it is hidden, in the same frame: a hidden list takes no part in layout.
    SnapOffset();
    if (ContentPivot) ContentPivot->gameObject().SetActive(false);
    co_await WaitSeconds(0.5f);
    // Tested again after the wait, since the content may have been destroyed in the meantime.
    if (!ContentPivot) co_return;
    // Only the horizontal part of the snap is kept; the vertical position goes back to 0.
    ContentPivot->set_anchoredPosition({ContentPivot->anchoredPosition().x, 0});
    ContentPivot->gameObject().SetActive(true);
}

Sequence KDR_LevelSelectionFour::SnapToAutomatic() {
    // The copies were made just before this sequence started, so layout gets a quarter of a second
    // to place them before SnapOffset uses their positions. SnapTo needs no such wait for its
    // authored buttons.
    co_await WaitSeconds(0.25f);
    if (!ContentPivot) co_return;
    SnapOffset();
    ContentPivot->set_anchoredPosition({ContentPivot->anchoredPosition().x, 0});
    ContentPivot->gameObject().SetActive(true);
    co_await WaitSeconds(0.25f);
    // A target that merely stands in for the current level keeps its normal size.
    if (targetScrollReact && targetIsCurrent_) targetScrollReact->transform().set_localScale(kSettledScale);
    // The list appears only now, about half a second after it was filled, when it is placed and
    // the scale has settled.
    SetContentOpacity(1);
}

}  // namespace sk
