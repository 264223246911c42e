/*
 * Spreads a mode's levels over pages of n buttons, n being the size of the button list.
 * SetAllChildLevelButtons has to run first: it reads the last unlocked level and the level count
 * and works out the opening page and the last page. NextPage and PreviousPage then move
 * ActivePageNumber within those bounds, and every page change ends in DressPage. Paging does not
 * read the progress again, so a newly unlocked level shows only after the next
 * SetAllChildLevelButtons.
 */
#include "level_select/kdr_level_selection_three.h"

#include <algorithm>

#include "core/kdr_constants.h"
#include "level_select/kdr_level_selection_three_button.h"
#include "level_select/level_progress.h"
#include "platform/engine/log.h"

namespace sk {

void KDR_LevelSelectionThree::Describe(TypeBuilder<KDR_LevelSelectionThree>& t) {
    t.About("A paged level grid: a fixed set of buttons shows one page of the chosen mode's levels.");
    using G = KDR_LevelSelectionThree;
    // The page size is the button count: a grid without buttons has no pages.
    t.Field("kDR_LevelSelectionThreeButtons", &G::kDR_LevelSelectionThreeButtons)
        .Doc("The grid's buttons in reading order; their count is the page size.")
        .NonEmpty()
        .Field("ActivePageNumber", &G::ActivePageNumber)
        .Doc("The page shown, from 0.")
        .Field("NextButton", &G::NextButton)
        .Doc("Next-page button, hidden on the last page.")
        .Field("PriviousButton", &G::PriviousButton)
        .Doc("Previous-page button, hidden on the first page.")
        .Op("SetAllChildLevelButtons", &G::SetAllChildLevelButtons)
        .Op("NextPage", &G::NextPage)
        .Op("PreviousPage", &G::PreviousPage);
}

void KDR_LevelSelectionThree::SetAllChildLevelButtons() {
    const int n = static_cast<int>(kDR_LevelSelectionThreeButtons.size());
    if (n == 0) {
        Log::Error("KDR_LevelSelectionThree: the grid has no buttons");
        return;
    }
    lastUnlockLevel = LevelProgress::LastUnlockLevel();
    levelsInMode_ = LevelProgress::LevelsInMode("KDR_LevelSelectionThree");
    // Levels count from 1, so an exact multiple of n closes its page instead of opening the next.
    // With n = 9, level 9 gives 1 - 1 = page 0 and level 10 gives 1 - 0 = page 1.
    ActivePageNumber = lastUnlockLevel / n - (lastUnlockLevel % n == 0 ? 1 : 0);
    // Index of the last page: with n = 9, 18 levels give 17 / 9 = 1 and 19 levels give 2. The
    // floor of 0 keeps the upper bound of the clamp below from falling under its lower bound.
    MaximumPagesAllowed = std::max(0, (levelsInMode_ - 1) / n);
    // With every level passed the current level lies past the last page: open the last page.
    ActivePageNumber = std::clamp(ActivePageNumber, 0, MaximumPagesAllowed);
    KDR_Constants::TotalLevelsInMode() = levelsInMode_;
    // The page buttons follow the opening page, so no empty page can be reached from it.
    ShowPageButtons();
    DressPage();
}

void KDR_LevelSelectionThree::ShowPageButtons() {
    if (NextButton) NextButton->SetActive(ActivePageNumber < MaximumPagesAllowed);
    if (PriviousButton) PriviousButton->SetActive(ActivePageNumber > 0);
}

void KDR_LevelSelectionThree::NextPage() {
    if (ActivePageNumber >= MaximumPagesAllowed) return;
    ActivePageNumber += 1;
    // After a step forward there is a page to go back to, so no test is needed.
    if (PriviousButton) PriviousButton->SetActive(true);
    if (NextButton && ActivePageNumber >= MaximumPagesAllowed) NextButton->SetActive(false);
    DressPage();
}

void KDR_LevelSelectionThree::PreviousPage() {
    if (ActivePageNumber <= 0) return;
    ActivePageNumber -= 1;
    if (NextButton) NextButton->SetActive(true);
    if (PriviousButton && ActivePageNumber <= 0) PriviousButton->SetActive(false);
    DressPage();
}

void KDR_LevelSelectionThree::DressPage() {
    const int n = static_cast<int>(kDR_LevelSelectionThreeButtons.size());
    for (int i = 0; i < n; ++i) {
        KDR_LevelSelectionThreeButton* b = kDR_LevelSelectionThreeButtons[static_cast<size_t>(i)].get();
        // An unset slot still uses up its level number; the buttons after it keep theirs.
        if (!b) continue;
        // With n = 9 on page 2, the first button shows 9 * 2 + 0 + 1 = level 19.
        const int m = n * ActivePageNumber + i + 1;
        b->SetLevelButtonUI(m, lastUnlockLevel < m, m == lastUnlockLevel);
        b->gameObject().SetActive(m <= levelsInMode_);
    }
}

}  // namespace sk
