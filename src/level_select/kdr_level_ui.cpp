/*
 * Runs the buttons of a fixed level grid, whose level indexes come from their order under the
 * holder. GiveNumberingToLevels::Awake writes the indexes, and KDR_Level_UI::Start then compares
 * its index with the stored progress to set lock and label, so the numbering has to come first.
 * SelectLevel relies on the lock flag that Start stored.
 */
#include "level_select/kdr_level_ui.h"

#include "level_select/level_progress.h"
#include "platform/engine/log.h"

namespace sk {

void KDR_Level_UI::Describe(TypeBuilder<KDR_Level_UI>& t) {
    t.About("A button of the fixed level grid, numbered by its place among its siblings.");
    using B = KDR_Level_UI;
    t.Field("LevelNumber", &B::LevelNumber)
        .Doc("The level's index, from 0.")
        .Field("levelNumnerUIText", &B::levelNumnerUIText)
        .Doc("The level number shown.")
        .Field("LockImage", &B::LockImage)
        .Doc("The lock mark.")
        .Op("SelectLevel", &B::SelectLevel);
}

void KDR_Level_UI::Start() {
    lastUnlockLevel = LevelProgress::LastUnlockLevel();
    // The index counts from 0 and the stored level from 1, hence >=: with level 5 unlocked, index
    // 4 (level 5) is open and index 5 (level 6) is locked.
    if (LevelNumber >= lastUnlockLevel) {
        if (LockImage) LockImage->SetActive(true);
        isLocked = true;
        if (levelNumnerUIText) levelNumnerUIText->set_enabled(false);
    } else {
        if (LockImage) LockImage->SetActive(false);
        isLocked = false;
        if (levelNumnerUIText) {
            levelNumnerUIText->set_enabled(true);
            levelNumnerUIText->text = std::to_string(LevelNumber + 1);
        }
    }
}

// The lock flag starts as true, so a call before Start has run is refused.
void KDR_Level_UI::SelectLevel() {
    if (isLocked) {
        Log::Info("Level " + std::to_string(LevelNumber + 1) + " is locked");
        return;
    }
    LevelProgress::ChooseLevel(LevelNumber + 1, "FinalPlaySubMenu");
}

void GiveNumberingToLevels::Describe(TypeBuilder<GiveNumberingToLevels>& t) {
    t.About("The holder of a fixed level grid: numbers its children in order.");
    // A child without a KDR_Level_UI still uses up an index in Awake, which would leave a gap in
    // the level numbers.
    t.Check([](const GiveNumberingToLevels& grid, const ContentProblem& problem) {
        const Transform& tr = grid.transform();
        if (tr.childCount() == 0) problem("children", "the grid has no buttons: its children are its level buttons");
        for (const Transform* c : tr.children())
            if (!c->gameObject().GetComponent<KDR_Level_UI>())
                problem("children", "the child " + c->gameObject().path() + " has no KDR_Level_UI");
    });
}

// Replaces any authored LevelNumber; reordering the children therefore renumbers the levels.
void GiveNumberingToLevels::Awake() {
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* b = transform().GetChild(i)->gameObject().GetComponent<KDR_Level_UI>()) b->LevelNumber = i;
}

}  // namespace sk
