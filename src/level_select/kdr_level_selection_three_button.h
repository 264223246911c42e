#pragma once
// A button of a paged level grid (layouts A and B): shows one level's number, lock and
// background; a press on a locked level says so instead of choosing it.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_LevelSelectionThreeButton : public Behaviour {
public:
    bool ShowLevelNumberWhenLocked = false;
    Ref<Text> LevelNumberText;
    Ref<Image> BackGroundImage;
    Ref<Image> LockImage;
    Ref<GameObject> ActiveLevelOverlay;  // optional
    std::string LockedSprite;
    std::string UnlockedSprite;
    std::string ActiveLevelSprite;

    void SetLevelButtonUI(int LevelNumber, bool IsLocked, bool IsLastActiveLevelNumber);
    void SelectLevel();

    bool locked() const { return isLocked; }
    int levelNumber() const { return levelnumber; }

    static void Describe(TypeBuilder<KDR_LevelSelectionThreeButton>& t);

private:
    bool isLocked = false;
    int levelnumber = 0;
};

}  // namespace sk
