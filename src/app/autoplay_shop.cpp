// The bot in the shop, as a player spends coins between levels: it looks at every object of the
// row once, then buys the dearest one it can afford when that beats the one it uses, uses it,
// and leaves. It reads what the screen shows: the price, which of use and buy show, the coins.
#include <charconv>

#include "app/autoplay.h"
#include "menus/kdr_menu_manager.h"
#include "menus/kdr_selectable_button_properties.h"
#include "menus/kdr_selectable_info.h"
#include "platform/screens/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sk {

namespace {

bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

int Number(const Ref<Text>& t, int otherwise) {
    if (!t) return otherwise;
    int v = otherwise;
    const std::string& s = t->text;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

Button* ButtonOf(KDR_SelectableButtonProperties* b) {
    Button* button = b ? b->gameObject().GetComponent<Button>() : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

}  // namespace

bool Autoplay::WantsShop() const {
    if (!shopBrowsed_) return true;
    const int using_ = shopUsing_ >= 0 && static_cast<size_t>(shopUsing_) < shopSeen_.size()
                           ? shopSeen_[static_cast<size_t>(shopUsing_)].price
                           : 0;
    for (const ShopSeen& s : shopSeen_)
        if (s.buyable && s.price > using_) return true;
    return false;
}

Button* Autoplay::AnswerShop(Screen& screen) {
    auto* shop = screen.gameObject().GetComponentInChildren<KDR_Selectable_Info>();
    std::vector<KDR_SelectableButtonProperties*> objects =
        screen.gameObject().GetComponentsInChildren<KDR_SelectableButtonProperties>();
    if (!shop || objects.empty()) {
        shopDue_ = false;  // nothing to buy here
        return nullptr;
    }
    // What the last tap showed: the use and buy buttons, and the price of a locked object (the
    // price label keeps the last locked object's price while an owned one is shown).
    if (shopLooking_ >= 0 && static_cast<size_t>(shopLooking_) < shopSeen_.size()) {
        ShopSeen& seen = shopSeen_[static_cast<size_t>(shopLooking_)];
        seen.usable = Shown(shop->UseBtn);
        seen.buyable = Shown(shop->buyBtnWithCoin);
        if (!seen.usable) seen.price = Number(shop->PriceText, seen.price);
        shopLooking_ = -1;
    }
    // Every visit looks at every object again (what is owned changes); prices seen before stay.
    if (shopSeen_.size() < objects.size()) shopSeen_.resize(objects.size());
    if (static_cast<size_t>(shopLooked_) < objects.size()) {
        shopLooking_ = shopLooked_++;
        return ButtonOf(objects[static_cast<size_t>(shopLooking_)]);
    }

    const int coins = KDR_MenuManager::instance() && KDR_MenuManager::instance()->CoinsText
                          ? Number(KDR_MenuManager::instance()->CoinsText, 0)
                          : 0;
    int target = -1;
    for (size_t i = 0; i < shopSeen_.size(); ++i) {
        const ShopSeen& s = shopSeen_[i];
        if (!(s.usable || (s.buyable && s.price <= coins))) continue;
        if (target < 0 || s.price > shopSeen_[static_cast<size_t>(target)].price) target = static_cast<int>(i);
    }
    const bool better = target >= 0 && target != shopUsing_ &&
                        (shopUsing_ < 0 || shopSeen_[static_cast<size_t>(target)].price >
                                               shopSeen_[static_cast<size_t>(shopUsing_)].price);
    // A weapon taken up in a level replaces the shop's choice: every visit uses it again.
    if (!better && !shopUsedThisVisit_ && shopUsing_ >= 0) target = shopUsing_;
    else if (!better) target = -1;
    if (target < 0) {
        shopBrowsed_ = true;
        shopDue_ = false;
        return nullptr;
    }
    if (shop->shownObjectNumber() != target) {
        shopLooking_ = target;
        return ButtonOf(objects[static_cast<size_t>(target)]);
    }
    shopLooking_ = target;
    if (Shown(shop->buyBtnWithCoin)) return shop->buyBtnWithCoin->GetComponent<Button>();
    if (Shown(shop->UseBtn)) {
        shopUsing_ = target;
        shopUsedThisVisit_ = true;
        return shop->UseBtn->GetComponent<Button>();
    }
    shopDue_ = false;
    return nullptr;
}

}  // namespace sk
