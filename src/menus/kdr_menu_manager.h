#pragma once
// The main menu of the menu scene: coin, lives and bullet labels, the one-time fake loading of
// a run, the opening screen, the showcase models of the catalogue and their first locked state,
// coins for a rewarded video, the store buttons, and the stack of visited screens.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"

namespace sk {

class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;

class KDR_MenuManager : public Behaviour {
public:
    static Ref<KDR_MenuManager>& instance();  // the current world's (MenusRunState)

    Ref<Text> CoinsText;
    Ref<Text> LivesText;
    Ref<Text> BulletsText;
    bool ShowLevelSelectionScreenAtStart = false;
    bool ShowObjectSelectionScreenAtStart = false;
    bool ShowCharacterSelectionScreenAfterPrivacy = false;
    // The showcase models, one per catalogue entry, in catalogue order.
    std::vector<Ref<GameObject>> SelectableObjects;
    Ref<GameObject> ShowCasePivot;
    // Names of the visited screens; the back of the list is the top of the stack.
    std::vector<std::string> UIElementsInStack;
    float FakeDelay = 3;
    Ref<GameObject> StartFakeLoadingObjects;
    Ref<Image> FakeLoadingImage;
    Ref<Text> LoadingScenePersentageText;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void SetCoins();
    void SetLives();
    void SetBullets();
    void AddCoins(int i);
    void WatchVideoAddCoins(int i);
    void ShowInterStialADMainMen();
    void SkipFakeLoading();
    void PrivacyPolicyAccepted();
    void RateUs();
    void OpenURl(std::string url);
    void ShareGameLink();
    void Exit();

    bool coinRewardArmed() const { return AddCoinWactchVideo; }
    int coinReward() const { return coinsToadd; }

    static void Describe(TypeBuilder<KDR_MenuManager>& t);

private:
    Sequence StartUp();
    Sequence FakeLoading();
    void ShowOpeningScreen();
    void ReturnToFinishedMode();
    void OnRewardedVideoCompleted();
    void OnRewardedVideoSkipped();

    bool AddCoinWactchVideo = false;
    int coinsToadd = 0;
};

}  // namespace sk
