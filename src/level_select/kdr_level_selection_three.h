#pragma once
// A paged level grid (layout A; layout B, KDR_LevelSelectionAll, is the same): a fixed set of
// buttons shows one page of the chosen mode's levels; it opens on the page of the current level
// and the page buttons step through the pages, stopping at both ends.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_LevelSelectionThreeButton;

class KDR_LevelSelectionThree : public Behaviour {
public:
    std::vector<Ref<KDR_LevelSelectionThreeButton>> kDR_LevelSelectionThreeButtons;
    int ActivePageNumber = 0;
    Ref<GameObject> NextButton;
    Ref<GameObject> PriviousButton;

    void SetAllChildLevelButtons();
    void NextPage();
    void PreviousPage();

    int maximumPagesAllowed() const { return MaximumPagesAllowed; }

    static void Describe(TypeBuilder<KDR_LevelSelectionThree>& t);

private:
    void DressPage();
    void ShowPageButtons();

    int lastUnlockLevel = 0;
    int MaximumPagesAllowed = 0;
    int levelsInMode_ = 0;
};

// Layout B: the same grid under its own name, for screens built for it.
class KDR_LevelSelectionAll : public KDR_LevelSelectionThree {
public:
    // Registered after KDR_LevelSelectionThree, whose fields and operations it takes.
    static void Describe(TypeBuilder<KDR_LevelSelectionAll>& t) {
        t.About("The paged level grid under another name, for screens built for it.");
        t.Base<KDR_LevelSelectionThree>();
    }
};

}  // namespace sk
