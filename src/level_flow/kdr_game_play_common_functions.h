#pragma once
// The command buttons of a gameplay scene: pause, resume, restart, next, skip, home, start.
// Leaving the level never loads a scene here: the command sets ModeSceneIndex and shows the
// loading screen, which loads it.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class GameObject;
template <class T>
class TypeBuilder;

class KDR_GamePlayCommonFunctions : public Behaviour {
public:
    static Ref<KDR_GamePlayCommonFunctions>& instance();  // the current world's (LevelFlowRunState)

    int MenuScenIndex = 0;
    std::vector<std::string> ScreensToHideWhenGameIsPaused;
    std::vector<std::string> ScreensToHideWhenGameEnd;
    std::vector<Ref<GameObject>> ObjectToHideWhenGameIsPaused;

    void Awake() override;
    void OnDestroy() override;

    void RestartLevel();
    void NextLevel();
    void SkipLevel();
    void HomeScreen();
    void PauseGame();
    void ResumeGame();
    void HideallScreenOnNext();
    void StratGamebuttonPressed();

    static void Describe(TypeBuilder<KDR_GamePlayCommonFunctions>& t);

private:
    // Steps 3 to 6 shared by NextLevel and SkipLevel.
    void GoToNextLevel();
    void LoadActiveSceneAgain();
};

}  // namespace sk
