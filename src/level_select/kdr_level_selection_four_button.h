#pragma once
// A level button of the scrolling level list: number, background, lock mark; pressing it
// chooses its level and opens the loading screen (or the authored screen before it).
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_LevelSelectionFourButton : public Behaviour {
public:
    Ref<Image> LockImage;
    Ref<Image> BGImage;
    Ref<Text> LevelNumberText;
    // Automatic list: the level number (from 1); manual list: the level's index (from 0).
    int LevelNumber = 0;
    bool HideLevelNumberWhenLocked = false;
    // The screen a chosen level opens: the loading screen, or a screen before it (the final
    // play menu, whose play button then shows "Loading").
    std::string ProceedTo = "Loading";

    void SetLevelNumberUI(int _LevelNumber, const std::string& ModeBGImage, bool isLocked);
    void SetLevelNumberUIManual(int _LevelNumber, const std::string& ModeBGImage, bool ShowLevelNumberWhenLocked);
    void SelectLevelAndProceedAutomatic();
    void SelectLevelAndProceedManual();

    static void Describe(TypeBuilder<KDR_LevelSelectionFourButton>& t);

private:
    // A locked button is not interactable; a call made round the button is refused the same way.
    bool Chooseable() const;
};

}  // namespace sk
