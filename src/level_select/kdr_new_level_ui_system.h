#pragma once
// A button of the wrapping level grid (layout C): shows the level with index LevelNumber, is not
// interactable while that level is locked, and pulses while it shows the current level.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_NewLevelUiSystem : public Behaviour {
public:
    int LevelNumber = 0;  // the level's index, from 0
    Ref<Text> levelNumnerUIText;
    Ref<GameObject> LockImage;
    bool ShowLevelNumberIfLocked = false;

    void SetLevelUIOnButton();
    void SelectLevel();

    bool locked() const { return isLocked; }
    bool pulsing() const { return LastLevelThatUnlock.IsPlaying(); }

    void OnDestroy() override;

    static void Describe(TypeBuilder<KDR_NewLevelUiSystem>& t);

private:
    int lastUnlockLevel = 0;
    bool isLocked = true;
    Tween LastLevelThatUnlock;
};

}  // namespace sk
