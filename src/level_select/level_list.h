#pragma once
// The plain level selection: one button per level of the chosen mode, copied from a template
// under the list, playable up to the stored last unlocked level, with the level's stars; the
// last unlocked level's button is drawn larger, as the level to play next.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class GameObject;
class KDR_MissionStarsStatus;
class Text;
template <class T>
class TypeBuilder;

class LevelListButton : public Behaviour {
public:
    int LevelNumber = 1;  // from 1
    Ref<Text> LevelNumberText;
    Ref<GameObject> LockImage;
    Ref<KDR_MissionStarsStatus> Stars;
    // The screen the choice leads to: "Loading" plays at once, "FinalPlaySubMenu" first offers
    // lives and bullets.
    std::string ProceedTo = "Loading";

    // Dresses the button for level n; locked buttons take no taps.
    void Dress(int n, bool locked);
    void SelectLevelAndProceed();

    static void Describe(TypeBuilder<LevelListButton>& t);
};

class LevelList : public Behaviour {
public:
    Ref<GameObject> LevelButton;  // template with a Button and a LevelListButton
    Ref<GameObject> ContentPivot;
    Ref<Text> ModeNameText;
    std::string ProceedTo = "Loading";
    float CurrentLevelScale = 1.2f;

    // Bound to the showing of the level selection: builds or re-dresses the buttons.
    void SetUp();

    static void Describe(TypeBuilder<LevelList>& t);
};

}  // namespace sk
