/*
 * Runs the shop around one number, objectNumber, the catalogue index of the object on display.
 * Paging, object buttons and the screen's opening change or reuse it and then go through
 * ShowObject, which swaps the showcase model, fills in the texts and bars and lets SetStateButtons
 * choose the buttons from the saved lock and the install offer. Purchases and finished videos
 * refresh the display the same way. Start prepares the saved locks, the installed-game flags and
 * the offers, in that order, before it builds the object buttons.
 */
#include "menus/kdr_selectable_info.h"

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "core/kdr_notification.h"
#include "core/progress_keys.h"
#include "menus/kdr_menu_manager.h"
#include "menus/kdr_property_fill.h"
#include "menus/kdr_selectable_button_properties.h"
#include "platform/app/application.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/scroll_snap.h"
#include "services/android_calls.h"
#include "services/kdr_advertisement.h"
#include "services/services_events.h"

namespace sk {

namespace PK = ProgressKeys;

// The registered names are written out as strings beside the member pointers, so renaming a member
// leaves its registered name as it was.
void KDR_Selectable_Info::Describe(TypeBuilder<KDR_Selectable_Info>& t) {
    t.About("The shop: one catalogue object at a time with the buttons its state allows.");
    using S = KDR_Selectable_Info;
    t.Field("objectSeclectionType", &S::objectSeclectionType)
        .Doc("Layout of the shop: object buttons on screen, or a scrolling row.")
        .Field("buyBtnWithCoin", &S::buyBtnWithCoin)
        .Doc("The buy-with-coins button.")
        .Field("UseBtn", &S::UseBtn)
        .Doc("The use button.")
        .Field("DemoUseItWithAds", &S::DemoUseItWithAds)
        .Doc("The try-with-a-video button.")
        .Field("BuyWithGameInstallOfferBtn", &S::BuyWithGameInstallOfferBtn)
        .Doc("The install-offer button.")
        .Field("YouHaveSupperOfferText", &S::YouHaveSupperOfferText)
        .Doc("Note that the object is free because the offered game is installed.")
        .Field("PriceText", &S::PriceText)
        .Doc("The object's price.")
        .Field("SelectableName", &S::SelectableName)
        .Doc("The object's name.")
        .Field("kDR_PropertyFills", &S::kDR_PropertyFills)
        .Doc("The property bars, one per property of an object.")
        .Field("_Data", &S::_Data)
        .Doc("The studio's other games, for the install offer.")
        .Field("ScrollingButton", &S::ScrollingButton)
        .Doc("Template of an object button for the scrolling row.")
        .Templates()
        .Field("ContentPivot", &S::ContentPivot)
        .Doc("The scrolling row's content.")
        .Field("scrollRect", &S::scrollRect)
        .Doc("The scrolling row.")
        .Field("OnScreenButtons", &S::OnScreenButtons)
        .Doc("The authored object buttons, by catalogue index.")
        .Field("ButtonParentWithLayout", &S::ButtonParentWithLayout)
        .Doc("The layout group that holds the state buttons.")
        .Field("CoinsDefficencyPart1", &S::CoinsDefficencyPart1)
        .Doc("First part of the not-enough-coins message.")
        .Field("CoinsDefficencyPart2", &S::CoinsDefficencyPart2)
        .Doc("Last part of the not-enough-coins message.")
        .Op("NextPrivious", &S::NextPrivious)
        .Op("CheckInfoForScroll", &S::CheckInfoForScroll)
        .Op("MenuIn", &S::MenuIn)
        .Op("MenuOut", &S::MenuOut)
        .Op("BuyObjectWithCoinButtonPressed", &S::BuyObjectWithCoinButtonPressed)
        .Op("WatchRewardedVideoToUseThisVehicalButtonPressed", &S::WatchRewardedVideoToUseThisVehicalButtonPressed)
        .Op("GetSupperOfferButtonPressed", &S::GetSupperOfferButtonPressed)
        .Op("UseObject", &S::UseObject)
        .Op("UpdateTheListOfInstalledPackages", &S::UpdateTheListOfInstalledPackages)
        .Op("SetGlowOnButton", &S::SetGlowOnButton);
}

namespace {

// Null when there is no data container; the helpers below then treat the catalogue as empty. The
// pointer looks into the container and is not owned by the caller.
const std::vector<PlayerSelectable>* Catalogue() {
    auto* c = KDR_DataContainerFromMenu::instance().get();
    return c ? &c->PlayerSelectables : nullptr;
}

int CatalogueSize() {
    const auto* cat = Catalogue();
    return cat ? static_cast<int>(cat->size()) : 0;
}

// Lets a scene leave out any of the shop's optional widgets.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// ---- the main menu's showcase

std::vector<GameObject*> KDR_Selectable_Info::ShowcaseModels() const {
    // A model that is gone keeps its slot as a null pointer, so a position in this list still
    // equals the catalogue index that ShowObject looks up.
    std::vector<GameObject*> out;
    if (KDR_MenuManager* menu = KDR_MenuManager::instance().get())
        for (const Ref<GameObject>& m : menu->SelectableObjects) out.push_back(m.get());  // null when gone
    return out;
}

int KDR_Selectable_Info::ShowcaseCount() const {
    // The main menu places the models one at a time: this counts those placed so far (all of
    // the catalogue in a scene without a main menu).
    if (KDR_MenuManager* menu = KDR_MenuManager::instance().get())
        return static_cast<int>(menu->SelectableObjects.size());
    return CatalogueSize();
}

// The bounds check for catalogue access: callers get null for a negative index, one past the end
// or a missing catalogue, and must test for it unless their index comes from CatalogueSize.
const PlayerSelectable* KDR_Selectable_Info::Entry(int n) const {
    const auto* cat = Catalogue();
    if (!cat || n < 0 || static_cast<size_t>(n) >= cat->size()) return nullptr;
    return &(*cat)[static_cast<size_t>(n)];
}

// ---- lifecycle

int KDR_Selectable_Info::StoredSelection() const {
    const int stored = world().store().LoadInt(PK::SELECTED_OBJECT, PK::kSelectedObjectDefault);
    // A selection stored by a build with a longer catalogue falls back to the first object.
    return stored >= 0 && stored < CatalogueSize() ? stored : 0;
}

void KDR_Selectable_Info::Awake() {
    // The screen's showing (MenuIn) comes before the shop's first frame: the object it shows
    // must already be the stored one that the buttons act on.
    if (objectSeclectionType != ObjectSeclectionType::Select_With_Next_Previous_Button)
        objectNumber = StoredSelection();
}

// Paired with OnDisable, so a finished video reaches the shop only while it is enabled.
void KDR_Selectable_Info::OnEnable() {
    KDR_EventManager::StartListening(ServicesEvents::REWARDED_VIDEO_COMPLETED, this,
                                     &KDR_Selectable_Info::RewardedVideoCompleted);
}

void KDR_Selectable_Info::OnDisable() {
    KDR_EventManager::StopListening(ServicesEvents::REWARDED_VIDEO_COMPLETED, this,
                                    &KDR_Selectable_Info::RewardedVideoCompleted);
}

void KDR_Selectable_Info::Start() {
    SaveStore& store = world().store();
    // Writes only absent keys, so objects already bought stay unlocked. A model not yet placed
    // gets no key here, but it still counts as locked because the lock is read with a default of
    // true.
    for (int i = 0; i < ShowcaseCount(); ++i) PK::SaveBoolIfAbsent(store, PK::ObjectLockKey(i), true);
    // Offers are handed out from the last game down to the first. With no game data, or an empty
    // list, this is -1 and AssignOffers finds no game to give.
    VehicalOfferIndexIndex = _Data ? static_cast<int>(_Data->gamesDatas.size()) - 1 : -1;
    // Must run before AssignOffers, which passes over games flagged as installed.
    UpdateTheListOfInstalledPackages();
    if (!store.HasKey(PK::SUPPER_OFFER_SET)) AssignOffers();

    const int count = CatalogueSize();
    // What the player moved to before this first frame stays on display.
    const int selected = objectShown_ ? objectNumber : StoredSelection();
    switch (objectSeclectionType) {
        case ObjectSeclectionType::Select_With_Scrollview: {
            if (ScrollingButton && ContentPivot) {
                // Every catalogue entry gets a copy, so an index into AllChildObjectButtons is
                // also a catalogue index in this layout; the lookup of the snap target below
                // depends on it.
                for (int i = 0; i < count; ++i) {
                    GameObject* copy =
                        world().Instantiate(*ScrollingButton, std::nullopt, std::nullopt, &ContentPivot->transform());
                    // Named by its object, so that scripts and authors can point at it by path.
                    copy->name = "Object" + std::to_string(i);
                    copy->SetActive(true);
                    if (auto* b = copy->GetComponent<KDR_SelectableButtonProperties>()) b->UpdateSelectableInfo(i);
                    AllChildObjectButtons.push_back(copy);
                }
            }
            // A row button that is itself a scene object would otherwise stand among its own
            // copies.
            if (ScrollingButton && !ScrollingButton->isTemplate()) ScrollingButton->SetActive(false);
            objectNumber = selected;
            // An empty catalogue gives selection 0 with no buttons, hence the check before
            // indexing.
            if (static_cast<size_t>(objectNumber) < AllChildObjectButtons.size())
                targetScrollReact = RectTransformOf(*AllChildObjectButtons[static_cast<size_t>(objectNumber)]);
            SnapRow();
            break;
        }
        case ObjectSeclectionType::Select_With_Buttons_On_Screen: {
            for (int i = 0; i < count && static_cast<size_t>(i) < OnScreenButtons.size(); ++i) {
                const Ref<GameObject>& button = OnScreenButtons[static_cast<size_t>(i)];
                // Skipped slots make AllChildObjectButtons shorter than OnScreenButtons, so the
                // lookup below uses OnScreenButtons, where the position is still the catalogue
                // index.
                if (!button) continue;
                if (auto* b = button->GetComponent<KDR_SelectableButtonProperties>()) b->UpdateSelectableInfo(i);
                AllChildObjectButtons.push_back(button);
            }
            if (ScrollingButton && !ScrollingButton->isTemplate()) ScrollingButton->SetActive(false);
            objectNumber = selected;
            if (static_cast<size_t>(objectNumber) < OnScreenButtons.size() &&
                OnScreenButtons[static_cast<size_t>(objectNumber)])
                targetScrollReact = RectTransformOf(*OnScreenButtons[static_cast<size_t>(objectNumber)]);
            break;
        }
        case ObjectSeclectionType::Select_With_Next_Previous_Button: break;
    }
}

// ---- installed games and offers

void KDR_Selectable_Info::UpdateTheListOfInstalledPackages() {
    if (world().Get<Application>().platform() != RuntimePlatform::Android) return;
    // When the query fails, the flags from the last successful one are left alone.
    if (!AndroidCalls::ListInstalledPackages(InstalledPackagesNames)) return;
    MarkInstalledGames();
}

void KDR_Selectable_Info::MarkInstalledGames() {
    // An empty name list leaves the flags unchanged instead of marking every game as not
    // installed.
    if (!_Data || InstalledPackagesNames.empty()) return;
    auto& games = _Data->gamesDatas;
    for (size_t g = games.size(); g-- > 0;) {
        // Cleared before the search so that a game removed from the device loses its flag on the
        // next refresh.
        games[g].IsPackageAlreadyIntalled = false;
        for (const std::string& name : InstalledPackagesNames) {
            if (name != games[g].BundleID) continue;
            games[g].IsPackageAlreadyIntalled = true;
            Log::Info("Package Already Installed ___" + name);
            break;
        }
    }
}

// An index outside the game list, or missing game data, counts as not installed, so callers can
// pass a stored value without checking it.
bool KDR_Selectable_Info::GameInstalled(int g) const {
    return _Data && g >= 0 && static_cast<size_t>(g) < _Data->gamesDatas.size() &&
           _Data->gamesDatas[static_cast<size_t>(g)].IsPackageAlreadyIntalled;
}

// Gives each object open to an install offer its own game that is not installed, walking the games
// downwards. With games 0 to 2 and game 2 installed, the first such object gets game 1, the second
// game 0, and a third gets none and no key.
void KDR_Selectable_Info::AssignOffers() {
    // The flag and the games it stands for go in as one change: a flag saved without its
    // games would leave the offers unassigned for good.
    std::vector<StoreEntry> change{StoreEntry::Bool(PK::SUPPER_OFFER_SET, true)};
    const int count = CatalogueSize();
    for (int v = 0; v < count; ++v) {
        const PlayerSelectable& e = *Entry(v);
        if (!e.AvailableForAppInstallOffer && !e.OnlyAvailableForAppInstallOffer) continue;
        int g = VehicalOfferIndexIndex;
        while (g >= 0 && GameInstalled(g)) --g;
        if (g < 0) continue;
        change.push_back(StoreEntry::Int(PK::SelectedObjectOffKey(v), g));
        // Steps below the game just given, so no game is offered for two objects.
        VehicalOfferIndexIndex = g - 1;
    }
    world().store().SaveTogether(change);
}

// ---- showing an object

void KDR_Selectable_Info::NextPrivious(int i) {
    // Paged over the whole catalogue: the main menu may still be placing the models (one every
    // 0.1 s), and counting only those would send a purchase's NextPrivious(0) back to object 0.
    const int count = CatalogueSize();
    // Stepping past either end lands on the opposite end, whatever the size of the step: with 5
    // objects, 4 + 1 gives 0 and 0 - 1 gives 4. A step of 0 keeps the object and refreshes its
    // display from the saved state.
    objectNumber += i;
    if (objectNumber < 0) objectNumber = count - 1;
    else if (objectNumber >= count) objectNumber = 0;
    ShowObject();
}

// Takes the index as it comes, without wrapping; ShowObject deals with one outside the catalogue.
void KDR_Selectable_Info::CheckInfoForScroll(int i) {
    objectNumber = i;
    ShowObject();
}

void KDR_Selectable_Info::MenuIn() { NextPrivious(0); }

// Leaves objectNumber alone, so the next MenuIn brings back the same object.
void KDR_Selectable_Info::MenuOut() {
    for (GameObject* m : ShowcaseModels())
        if (m) m->SetActive(false);
}

void KDR_Selectable_Info::ShowObject() {
    // Tells Start that an object is already on display, so that it keeps objectNumber instead of
    // returning to the stored selection.
    objectShown_ = true;
    const PlayerSelectable* e = Entry(objectNumber);
    if (!e) {
        // An index from a button or a script past the catalogue: nothing to show.
        Log::Warning("KDR_Selectable_Info: no catalogue object " + std::to_string(objectNumber));
        return;
    }
    std::vector<GameObject*> models = ShowcaseModels();
    // All models are hidden, not just the last one shown, so at most one is visible whichever was
    // active before.
    for (GameObject* m : models)
        if (m) m->SetActive(false);
    // Models still being placed (or gone) are skipped; the rest of the object is shown.
    if (static_cast<size_t>(objectNumber) < models.size())
        if (GameObject* model = models[static_cast<size_t>(objectNumber)]) {
            if (KDR_MenuManager* menu = KDR_MenuManager::instance().get(); menu && menu->ShowCasePivot)
                model->transform().set_position(menu->ShowCasePivot->transform().position());
            model->SetActive(true);
        }
    if (SelectableName) SelectableName->text = e->SelectableName;
    // Stops at the shorter of the two lists; bars beyond the object's properties keep their
    // earlier fill.
    for (size_t k = 0; k < e->SelectableProperty.size() && k < kDR_PropertyFills.size(); ++k) {
        KDR_PropertyFill* bar = kDR_PropertyFills[k].get();
        if (!bar) continue;
        bar->ShakeLabel();
        // The property value is measured against 100, which gives a fill of 1, a full bar.
        if (bar->FG_Fill) bar->FG_Fill->set_fillAmount(e->SelectableProperty[k].HavingValue / 100);
    }
    SetStateButtons();
}

void KDR_Selectable_Info::SetStateButtons() {
    const PlayerSelectable* e = Entry(objectNumber);
    if (!e) return;
    SaveStore& store = world().store();
    // A missing key reads as locked. The lines that follow set the buttons of a plain locked
    // object, and the offer branches then correct them.
    if (store.LoadBool(PK::ObjectLockKey(objectNumber), true)) {
        SetShown(UseBtn, false);
        SetShown(buyBtnWithCoin, true);
        SetShown(DemoUseItWithAds, true);
        SetShown(BuyWithGameInstallOfferBtn, true);
        SetShown(YouHaveSupperOfferText, false);
        if (PriceText) PriceText->text = std::to_string(e->SelectablePrice);
        if (e->AvailableForAppInstallOffer) {
            const int g = store.LoadInt(PK::SelectedObjectOffKey(objectNumber), PK::kSelectedObjectOffDefault);
            // The lock key is not changed here: the object is usable because its game is
            // installed, and this is worked out again on each display.
            if (GameInstalled(g)) {
                SetShown(YouHaveSupperOfferText, true);
                MakeUsable();
            } else if (e->OnlyAvailableForAppInstallOffer) {
                // An object obtainable only through the offer keeps just the install button, so
                // the buy and video buttons shown above are taken away again.
                SetShown(UseBtn, false);
                SetShown(buyBtnWithCoin, false);
                SetShown(DemoUseItWithAds, false);
                SetShown(BuyWithGameInstallOfferBtn, true);
                SetShown(YouHaveSupperOfferText, false);
            }
        } else {
            SetShown(BuyWithGameInstallOfferBtn, false);
            SetShown(YouHaveSupperOfferText, false);
        }
    } else {
        MakeUsable();
        SetShown(YouHaveSupperOfferText, false);
    }
    // Buttons have been shown or hidden above, so the group is laid out again at once rather than
    // left with the old spacing.
    RebuildButtonLayout();
}

// Does not touch the super-offer note, because that depends on why the object is usable;
// SetStateButtons sets it separately.
void KDR_Selectable_Info::MakeUsable() {
    SetShown(UseBtn, true);
    SetShown(buyBtnWithCoin, false);
    SetShown(DemoUseItWithAds, false);
    SetShown(BuyWithGameInstallOfferBtn, false);
}

void KDR_Selectable_Info::RebuildButtonLayout() {
    if (ButtonParentWithLayout) LayoutRebuilder::ForceRebuildLayoutImmediate(*ButtonParentWithLayout);
}

// ---- buying, trying, offers, using

void KDR_Selectable_Info::BuyObjectWithCoinButtonPressed() {
    const PlayerSelectable* e = Entry(objectNumber);
    if (!e) return;
    SaveStore& store = world().store();
    const std::string lockKey = PK::ObjectLockKey(objectNumber);
    // Paying again for an object already owned would only take coins.
    if (!store.LoadBool(lockKey, true)) return;
    const int c = PK::LoadCoins(store);
    const int p = e->SelectablePrice;
    // Having exactly the price is enough. With 300 coins and a price of 500 the message names the
    // missing 200, and nothing is saved.
    if (c < p) {
        KDR_Constants::EnoughCoinToBuy() = false;
        if (KDR_Notification* n = KDR_Notification::instance().get())
            n->ShowNotification(CoinsDefficencyPart1 + std::to_string(p - c) + CoinsDefficencyPart2, 0, 2.5f);
        return;
    }
    KDR_Constants::EnoughCoinToBuy() = true;
    // The object and its price in one change: never coins taken without the object or the
    // object without the coins.
    store.SaveTogether(
        {StoreEntry::Bool(lockKey, false), StoreEntry::Int(PK::COINS, PK::AddCoins(c, -static_cast<int64_t>(p)))});
    // Has to follow the save: the refresh reads the lock key from the store and would otherwise
    // show the object as still locked.
    NextPrivious(0);
    if (KDR_MenuManager* menu = KDR_MenuManager::instance().get()) menu->SetCoins();
    MakeUsable();
}

void KDR_Selectable_Info::WatchRewardedVideoToUseThisVehicalButtonPressed() {
    // Without the advertising manager there is no video, so no demo.
    if (KDR_Advertisement* ads = KDR_Advertisement::instance().get()) ads->ShowRewarded();
}

void KDR_Selectable_Info::RewardedVideoCompleted() {
    // The refresh comes first because for a locked object it hides the use button; MakeUsable then
    // brings it back. Nothing is saved as unlocked, so paging away and back shows the locked
    // buttons again.
    NextPrivious(0);
    KDR_Constants::UsingTemporayVehical() = true;
    MakeUsable();
}

void KDR_Selectable_Info::GetSupperOfferButtonPressed() {
    // Set before the offer screen opens, so the object the offer is for is already known when it
    // appears.
    KDR_Constants::SupperOfferIndex() = objectNumber;
    ScreenManager::ShowScreen("Menu", "OfferScreen");
    RebuildButtonLayout();
}

void KDR_Selectable_Info::UseObject() {
    SaveStore& store = world().store();
    // A demo leaves the stored selection as it was, so StoredSelection does not return an object
    // that was only tried. The current selection below is set in both cases.
    if (!KDR_Constants::UsingTemporayVehical()) store.SaveInt(PK::SELECTED_OBJECT, objectNumber);
    store.SaveBool(PK::USING_OBJECT_FROM_MENU, true);
    KDR_Constants::CurrenlySelectedObject() = objectNumber;
}

void KDR_Selectable_Info::SetGlowOnButton(Ref<GameObject> Glow) {
    // The old glow goes out before the new one is lit, so pressing the same button twice leaves it
    // lit. A null Glow just puts out the current one.
    if (GlowOnButton) GlowOnButton->SetActive(false);
    GlowOnButton = Glow;
    if (GlowOnButton) GlowOnButton->SetActive(true);
}

// ---- the scrolling row

void KDR_Selectable_Info::SnapRow() {
    if (!ContentPivot) return;
    // Shown first, in the same frame: a hidden row takes no part in layout, so its buttons
    // would not stand where they will be seen.
    ContentPivot->gameObject().SetActive(true);
    // Needs targetScrollReact, which Start sets just before the call; without a target the row is
    // shown but not moved.
    if (scrollRect && targetScrollReact) SnapScrollContentTo(*scrollRect, *ContentPivot, *targetScrollReact);
}

}  // namespace sk
