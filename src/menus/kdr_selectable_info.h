#pragma once
// The shop of the "ObjectSelection" screen: shows one catalogue object at a time (showcase
// model, name, property bars) with the buttons its state allows: use it, buy it with coins, try
// it after a rewarded video until the menu is entered again, or get it by installing another of
// the studio's games. The objects are paged with next/previous, a scrolling row of object
// buttons, or authored buttons on the screen.
#include <memory>
#include <string>
#include <vector>

#include "core/cross_promotion_data.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace sk {

class ContentChecker;
class KDR_PropertyFill;
struct PlayerSelectable;

enum class ObjectSeclectionType {
    Select_With_Next_Previous_Button = 0,
    Select_With_Scrollview = 1,
    Select_With_Buttons_On_Screen = 2
};
inline std::vector<std::string> EnumNames(ObjectSeclectionType) {
    return {"Select_With_Next_Previous_Button", "Select_With_Scrollview", "Select_With_Buttons_On_Screen"};
}

class KDR_Selectable_Info : public Behaviour {
public:
    ObjectSeclectionType objectSeclectionType = ObjectSeclectionType::Select_With_Buttons_On_Screen;
    Ref<GameObject> buyBtnWithCoin;
    Ref<GameObject> UseBtn;
    Ref<GameObject> DemoUseItWithAds;
    Ref<GameObject> BuyWithGameInstallOfferBtn;
    Ref<GameObject> YouHaveSupperOfferText;
    Ref<Text> PriceText;
    Ref<Text> SelectableName;
    std::vector<Ref<KDR_PropertyFill>> kDR_PropertyFills;
    std::shared_ptr<KDR_CrossPromotionData> _Data;
    Ref<GameObject> ScrollingButton;
    Ref<RectTransform> ContentPivot;
    Ref<ScrollRect> scrollRect;
    std::vector<Ref<GameObject>> OnScreenButtons;
    Ref<RectTransform> ButtonParentWithLayout;  // optional
    std::string CoinsDefficencyPart1 = "You need ";
    std::string CoinsDefficencyPart2;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void NextPrivious(int i);
    void CheckInfoForScroll(int i);
    void MenuIn();
    void MenuOut();
    void BuyObjectWithCoinButtonPressed();
    void WatchRewardedVideoToUseThisVehicalButtonPressed();
    void GetSupperOfferButtonPressed();
    void UseObject();
    void UpdateTheListOfInstalledPackages();
    void SetGlowOnButton(Ref<GameObject> Glow);
    // "REWARDED_VIDEO_COMPLETED" while the shop is enabled: the object on display may be tried.
    void RewardedVideoCompleted();

    int shownObjectNumber() const { return objectNumber; }
    const std::vector<std::string>& installedPackagesNames() const { return InstalledPackagesNames; }
    const std::vector<Ref<GameObject>>& allChildObjectButtons() const { return AllChildObjectButtons; }
    RectTransform* snapTarget() const { return targetScrollReact.get(); }

    static void Describe(TypeBuilder<KDR_Selectable_Info>& t);

private:
    // The showcase models of the main menu, and how many exist so far: the models are placed one
    // at a time, and a scene without a main menu shows the catalogue with no models.
    std::vector<GameObject*> ShowcaseModels() const;
    int ShowcaseCount() const;
    const PlayerSelectable* Entry(int n) const;
    void ShowObject();
    void SetStateButtons();
    void MakeUsable();
    void AssignOffers();
    void MarkInstalledGames();
    void SnapRow();
    void RebuildButtonLayout();
    bool GameInstalled(int g) const;
    // The stored selection, or 0 when it lies outside the catalogue.
    int StoredSelection() const;

    int objectNumber = 0;
    // An object has been shown (or chosen) since the shop was created: the first frame keeps it.
    bool objectShown_ = false;
    int VehicalOfferIndexIndex = 0;
    Ref<RectTransform> targetScrollReact;
    std::vector<std::string> InstalledPackagesNames;
    std::vector<Ref<GameObject>> AllChildObjectButtons;
    Ref<GameObject> GlowOnButton;
};

}  // namespace sk
