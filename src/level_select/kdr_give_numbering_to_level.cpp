/*
 * Shows the levels of a mode on a fixed set of child buttons, one page at a time.
 * SetAllChildLevelButtons has to run first: it takes the page size from the number of children and
 * picks the opening page. Nextpage then moves L by whole pages, and both pass a first index to
 * DressFrom, which numbers the children and has them redraw.
 */
#include "level_select/kdr_give_numbering_to_level.h"

#include <algorithm>

#include "level_select/kdr_new_level_ui_system.h"
#include "level_select/level_progress.h"
#include "platform/engine/log.h"

namespace sk {

void KDR_GiveNumberingToLevel::Describe(TypeBuilder<KDR_GiveNumberingToLevel>& t) {
    t.About("The wrapping level grid: its children are one page of buttons; pages wrap at both ends.");
    using G = KDR_GiveNumberingToLevel;
    t.Field("lastUnlockLevel", &G::lastUnlockLevel)
        .Doc("The stored last unlocked level; read at run time.")
        .Field("j", &G::j)
        .Doc("Index of the first level of the opening page; set at run time.")
        .Field("k", &G::k)
        .Doc("The child being numbered; set at run time.")
        .Field("L", &G::L)
        .Doc("Index of the first level of the page shown; set at run time.")
        .Field("MaximumNumbersOfLevels", &G::MaximumNumbersOfLevels)
        .Doc("Number of levels in the mode for this grid.")
        .Op("SetAllChildLevelButtons", &G::SetAllChildLevelButtons)
        .Op("Nextpage", &G::Nextpage)
        .Check([](const G& grid, const ContentProblem& problem) {
            const Transform& t = grid.transform();
            if (t.childCount() == 0) problem("children", "the grid has no buttons: its children are its level buttons");
            for (const Transform* c : t.children())
                if (!c->gameObject().GetComponent<KDR_NewLevelUiSystem>())
                    problem("children", "the child " + c->gameObject().path() + " has no KDR_NewLevelUiSystem");
        });
}

void KDR_GiveNumberingToLevel::SetAllChildLevelButtons() {
    const int n = transform().childCount();
    if (n == 0) {
        Log::Error("KDR_GiveNumberingToLevel: the grid has no buttons");
        return;
    }
    TotalNumerOfLevelInPage = n;
    lastUnlockLevel = LevelProgress::LastUnlockLevel();
    // Integer division rounds down to the start of a page: with 15 buttons, last unlocked level 15
    // gives 0 and level 16 gives 15.
    j = n * ((lastUnlockLevel - 1) / n);
    // With every level passed the opening rule points past the last level: open the last page.
    const int lastPage = n * (std::max(0, MaximumNumbersOfLevels - 1) / n);
    // With 45 levels, 15 to a page and a stored level of 46, j is 45 and lastPage is 30, so the
    // page starting at index 30 opens.
    j = std::clamp(j, 0, lastPage);
    DressFrom(j);
    L = j;
}

void KDR_GiveNumberingToLevel::Nextpage(int l) {
    const int n = TotalNumerOfLevelInPage;
    if (n <= 0 || transform().childCount() == 0) return;
    L += l * n;
    if (L >= MaximumNumbersOfLevels) {
        L = 0;
    } else if (L < 0) {
        // 40 levels in pages of 15 give 30, a part-filled last page. 45 levels give 45, which is
        // past the end, so one page is taken off.
        L = n * (MaximumNumbersOfLevels / n);
        if (L == MaximumNumbersOfLevels) L -= n;
    }
    DressFrom(L);
}

void KDR_GiveNumberingToLevel::DressFrom(int first) {
    const int n = std::min(TotalNumerOfLevelInPage, transform().childCount());
    for (k = 0; k < n; ++k) {
        GameObject& child = transform().GetChild(k)->gameObject();
        const int c = first + k;
        // Buttons past the last level are hidden: with 40 levels and a page starting at 30, the
        // last five children go dark.
        child.SetActive(c < MaximumNumbersOfLevels);
        if (auto* b = child.GetComponent<KDR_NewLevelUiSystem>()) {
            b->LevelNumber = c;
            b->SetLevelUIOnButton();
        }
    }
}

}  // namespace sk
