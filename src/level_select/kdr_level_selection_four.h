#pragma once
// The scrolling level list of the "LevelSelection" screen: one button per level of the chosen
// mode, copied from a template (automatic) or authored (manual), scrolled so that the last
// unlocked level's button stands at the list's home position.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_LevelSelectionFour : public Behaviour {
public:
    Ref<Text> ModeNameText;
    Ref<GameObject> LevelButton;
    Ref<RectTransform> ContentPivot;
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> targetScrollReact;
    std::vector<Ref<GameObject>> LevelButtonManualInScrolView;
    std::string LevelNumberBG;
    std::string UnlockedSprite;
    std::string ActiveSprite;
    std::string LockedSprite;

    void SetModeInfoAutomatic();
    void SetModeInfoManual();
    void DestroyAllLevelChilds();

    int numberOfMaximumlevels() const { return NumberOfMaximumlevels; }

    static void Describe(TypeBuilder<KDR_LevelSelectionFour>& t);

private:
    Sequence SnapTo();
    Sequence SnapToAutomatic();
    void SnapOffset();
    void SetContentOpacity(float alpha);

    int NumberOfMaximumlevels = 0;
    int lastUnlockLevel = 0;
    // The snap target is the current level's button, not a stand-in for a list with none.
    bool targetIsCurrent_ = false;
};

}  // namespace sk
