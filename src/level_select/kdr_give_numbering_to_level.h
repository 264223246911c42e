#pragma once
// The wrapping level grid (layout C): its children are the buttons of one page; it opens on the
// page of the current level and Nextpage steps pages forward or back, wrapping at both ends.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_GiveNumberingToLevel : public Behaviour {
public:
    int lastUnlockLevel = 1;
    int j = 0;  // index of the first level of the opening page
    int k = 0;  // the child being numbered
    int L = 0;  // index of the first level of the page on display
    int MaximumNumbersOfLevels = 0;

    void SetAllChildLevelButtons();
    void Nextpage(int l);

    int pageSize() const { return TotalNumerOfLevelInPage; }

    static void Describe(TypeBuilder<KDR_GiveNumberingToLevel>& t);

private:
    void DressFrom(int first);

    int TotalNumerOfLevelInPage = 15;
};

}  // namespace sk
