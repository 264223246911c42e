#pragma once
// The "ModesScreen": a button per mode, locked until another mode has unlocked enough levels,
// that writes the mode and its gameplay scene into the globals; and the paging of the buttons.
#include <vector>

#include "core/mode_data.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class Button;
class GameObject;
template <class T>
class TypeBuilder;

class ContentChecker;

// For whole-game content checks: the modes whose buttons load the scene with that build index;
// every mode of the container when no content has mode buttons.
std::vector<int> ModesPlayedInScene(ContentChecker& c, int scene);

// The levels of those modes, each once, in mode and level order.
struct PlayedLevel {
    int mode = 0;
    int number = 0;  // 1-based
    const KDR_LevelInfo* level = nullptr;
};
std::vector<PlayedLevel> LevelsPlayedInScene(ContentChecker& c, int scene);

class KDR_ModeSeletion_Button : public Behaviour {
public:
    int ModeUniqueNumber = 0;
    int ModeSceneNumberInBuiltSetting = 1;
    bool IsLockedByDefault = false;
    int PreQuieredModeIndex = 0;
    int HowManyLevelsUnlockThis = 0;
    Ref<GameObject> LockedImage;
    bool UseAlphaHit = false;

    void Start() override;
    void SelectMode();
    void DirectLoadScene();

    bool locked() const { return IsLocked; }

    static void Describe(TypeBuilder<KDR_ModeSeletion_Button>& t);

private:
    // False (after the notification) when the mode cannot be chosen now.
    bool Choose(const char* lockedMiddle);

    bool IsLocked = false;
    ModeData modeData;
    int lastUnlockLevel = 1;
};

class KDR_ModesSelection : public Behaviour {
public:
    std::vector<Ref<GameObject>> Pages;
    Ref<Button> NextPage;
    Ref<Button> PreviousPage;
    int CurrentPageIndex = 0;

    void Next();
    void Previous();

    static void Describe(TypeBuilder<KDR_ModesSelection>& t);

private:
    void ShowPage();
};

}  // namespace sk
