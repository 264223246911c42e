#pragma once
// A level button of the environment level menu: the level's number (total, or environment and
// level within it), lock, stars won and the glowing pulse of the current level.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_LevelMenuTwoButton : public Behaviour {
public:
    int TotalLevelNumber = 0;  // the level's index across environments, from 0
    Ref<Text> TotalLevelNumberUIText;
    Ref<GameObject> LockImage;
    Ref<GameObject> star1;
    Ref<GameObject> star2;
    Ref<GameObject> star3;
    bool CheckForStarsWithMissions = false;
    bool ShowLevelNumberOnLockedLevel = false;
    bool UseEnveromentLevelNumber = false;
    Ref<GameObject> GlowOrbit;

    void SetLevelButtonUI(int TotallevelNumber, int EnvieronmentNumbr, int envieromentlevelNumber);
    void SelectLevel();

    bool locked() const { return isLocked; }
    bool pulsing() const { return pulse_.IsPlaying(); }

    void OnDestroy() override;

    static void Describe(TypeBuilder<KDR_LevelMenuTwoButton>& t);

private:
    int lastUnlockLevel = 1;
    bool isLocked = true;
    Tween pulse_;
};

// One environment panel: its level buttons in order and its name.
class KDR_LevelMenuTwoEnvieroment : public Behaviour {
public:
    std::vector<Ref<KDR_LevelMenuTwoButton>> kDR_LevelMenuTwoButtons;
    std::string EnveromentName;

    static void Describe(TypeBuilder<KDR_LevelMenuTwoEnvieroment>& t);
};

}  // namespace sk
