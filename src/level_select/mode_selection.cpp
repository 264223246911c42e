/*
 * Runs the screen where a player picks a mode, and tells content checks which modes and levels a
 * scene can play. A mode button works out its lock in Start from the saved progress of another
 * mode; a tap then goes through Choose, which either asks for a notification or writes the mode
 * and scene into KDR_Constants before the next screen is shown. The paging component turns on one
 * page object at a time and disables the arrow at the end it reaches. The two functions for checks
 * work on authored components: LevelsPlayedInScene asks ModesPlayedInScene for the modes, then
 * walks the containers' level lists.
 */
#include "level_select/mode_selection.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_notification.h"
#include "core/progress_keys.h"
#include "platform/content/content.h"
#include "platform/content/content_check.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace sk {

namespace {
constexpr const char* kMenu = "Menu";
}

// The result follows the order of the buttons, and a mode with several buttons for the same scene
// appears once.
std::vector<int> ModesPlayedInScene(ContentChecker& c, int scene) {
    std::vector<int> modes;
    const auto buttons = c.Components<KDR_ModeSeletion_Button>();
    // With no mode button to narrow the choice, scene is ignored and the numbers come from the
    // container with the most modes: containers of 2 and 4 modes give 0, 1, 2 and 3.
    if (buttons.empty()) {
        size_t n = 0;
        for (auto [container, at] : c.Components<KDR_DataContainerFromMenu>())
            n = std::max(n, container->modeBaseLevelInfos.size());
        for (size_t m = 0; m < n; ++m) modes.push_back(static_cast<int>(m));
        return modes;
    }
    for (auto [button, at] : buttons)
        if (button->ModeSceneNumberInBuiltSetting == scene &&
            std::find(modes.begin(), modes.end(), button->ModeUniqueNumber) == modes.end())
            modes.push_back(button->ModeUniqueNumber);
    return modes;
}

std::vector<PlayedLevel> LevelsPlayedInScene(ContentChecker& c, int scene) {
    std::vector<PlayedLevel> out;
    // The key pairs mode and level, so two containers that list a level under the same mode yield
    // one entry, while a level shared by two modes yields one for each.
    std::set<std::pair<int, const KDR_LevelInfo*>> seen;
    for (int m : ModesPlayedInScene(c, scene))
        for (auto [container, at] : c.Components<KDR_DataContainerFromMenu>()) {
            // Mode numbers come from authored buttons, so one that this container does not have is
            // passed over instead of indexing outside its list.
            if (m < 0 || static_cast<size_t>(m) >= container->modeBaseLevelInfos.size()) continue;
            const auto& levels = container->modeBaseLevelInfos[static_cast<size_t>(m)].LevelInfo;
            // The number is the place in the list, empty entries included: a list of A, an empty
            // entry and B gives A number 1 and B number 3.
            for (size_t i = 0; i < levels.size(); ++i)
                if (levels[i] && seen.insert({m, levels[i].get()}).second)
                    out.push_back({m, static_cast<int>(i) + 1, levels[i].get()});
        }
    return out;
}

void KDR_ModeSeletion_Button::Describe(TypeBuilder<KDR_ModeSeletion_Button>& t) {
    t.About("A mode button: locked until another mode has unlocked enough levels; chooses the mode and its scene.");
    using M = KDR_ModeSeletion_Button;
    t.Field("ModeUniqueNumber", &M::ModeUniqueNumber)
        .Doc("The mode's number, which picks its records and progress keys.")
        .Field("ModeSceneNumberInBuiltSetting", &M::ModeSceneNumberInBuiltSetting)
        .Doc("Index of the mode's gameplay scene.")
        .Field("IsLockedByDefault", &M::IsLockedByDefault)
        .Doc("The mode can be locked at all.")
        .Field("PreQuieredModeIndex", &M::PreQuieredModeIndex)
        .Doc("Number of the mode whose progress unlocks this one.")
        .Field("HowManyLevelsUnlockThis", &M::HowManyLevelsUnlockThis)
        .Doc("Last unlocked level the prerequisite mode must reach.")
        .Field("LockedImage", &M::LockedImage)
        .Doc("The lock overlay.")
        .Field("UseAlphaHit", &M::UseAlphaHit)
        .Doc("The button's image takes touches only where it is opaque enough.")
        .Op("SelectMode", &M::SelectMode)
        .Op("DirectLoadScene", &M::DirectLoadScene)
        // The prerequisite is read on every button, locked or not: it must be one of the modes
        // of the scene's data container.
        .Check([](const M& b, const ContentProblem& problem) {
            World* world = b.gameObject().world();
            if (!world) return;
            // The return at the end of the loop body makes this a comparison with the first
            // container found; a world without one reports nothing.
            for (auto* container : world->FindObjectsOfType<KDR_DataContainerFromMenu>(true)) {
                const int modes = static_cast<int>(container->modeDatas.size());
                if (b.PreQuieredModeIndex < 0 || b.PreQuieredModeIndex >= modes)
                    problem("PreQuieredModeIndex", "mode " + std::to_string(b.PreQuieredModeIndex) +
                                                       " is not a mode: the data container has " +
                                                       std::to_string(modes) + " (modeDatas 0 to " +
                                                       std::to_string(modes - 1) + ")");
                return;
            }
        });
}

void KDR_ModeSeletion_Button::Start() {
    if (UseAlphaHit)
        if (auto* image = gameObject().GetComponent<Image>()) image->alphaHitTestMinimumThreshold = 0.1f;
    // An index outside modeDatas leaves modeData as constructed. It supplies the mode name for the
    // locked notification, so it is the required mode's record, not this button's own.
    auto* container = KDR_DataContainerFromMenu::instance().get();
    if (container && PreQuieredModeIndex >= 0 && static_cast<size_t>(PreQuieredModeIndex) < container->modeDatas.size())
        modeData = container->modeDatas[static_cast<size_t>(PreQuieredModeIndex)];
    lastUnlockLevel = ProgressKeys::LoadLastUnlockLevel(world().store(), PreQuieredModeIndex);
    // With HowManyLevelsUnlockThis at 5, a last unlocked level of 4 keeps the mode locked and 5
    // opens it. When IsLockedByDefault is clear, progress does not lock the mode.
    IsLocked = lastUnlockLevel < HowManyLevelsUnlockThis && IsLockedByDefault;
    // A mode whose gameplay scene the game does not have yet cannot be played: choosing it
    // would leave the player on a loading screen that never ends.
    const int scenes = world().Get<Content>().sceneCount();
    // This must follow the progress rule, because it overrides an open result. With 3 scenes the
    // valid indexes are 0 to 2, so index 3 locks the button.
    if (ModeSceneNumberInBuiltSetting < 0 || ModeSceneNumberInBuiltSetting >= scenes) IsLocked = true;
    if (LockedImage) LockedImage->SetActive(IsLocked);
}

// Both ways into a mode pass through here. A locked mode leaves the globals untouched, so the
// earlier choice stays current. lockedMiddle brings its own spaces: with 5 levels and " in ", the
// text is "you have to unlock 5 in " followed by the required mode's name.
bool KDR_ModeSeletion_Button::Choose(const char* lockedMiddle) {
    if (IsLocked) {
        if (auto* note = KDR_Notification::instance().get())
            note->ShowNotification(
                "you have to unlock " + std::to_string(HowManyLevelsUnlockThis) + lockedMiddle + modeData.ModeName, 0,
                3);
        return false;
    }
    KDR_Constants::ModesNumber() = ModeUniqueNumber;
    KDR_Constants::ModeSceneIndex() = ModeSceneNumberInBuiltSetting;
    return true;
}

// The globals already hold the new mode when the level selection is shown.
void KDR_ModeSeletion_Button::SelectMode() {
    if (!Choose(" Levels in ")) return;
    ScreenManager::ShowScreen(kMenu, "LevelSelection");
    ScreenManager::HideScreen(kMenu, "ModesScreen");
}

// Goes to the loading screen without a level choice in between; this method sets the mode and
// scene but no level.
void KDR_ModeSeletion_Button::DirectLoadScene() {
    if (!Choose(" in ")) return;
    ScreenManager::ShowScreen(kMenu, "Loading");
    ScreenManager::HideScreen(kMenu, "ModesScreen");
}

void KDR_ModesSelection::Describe(TypeBuilder<KDR_ModesSelection>& t) {
    t.About("The paging of the mode buttons.");
    using M = KDR_ModesSelection;
    t.Field("Pages", &M::Pages)
        .Doc("The pages of mode buttons, in order.")
        .Field("NextPage", &M::NextPage)
        .Doc("Goes one page forward.")
        .Field("PreviousPage", &M::PreviousPage)
        .Doc("Goes one page back.")
        .Field("CurrentPageIndex", &M::CurrentPageIndex)
        .Doc("Index of the page shown at the start.")
        .Op("Next", &M::Next)
        .Op("Previous", &M::Previous);
}

// Hiding all pages first makes the result independent of which one was on; an index outside Pages
// leaves them all hidden. Both arrows are enabled again here, so Next and Previous must disable
// the end arrow after this call, not before it.
void KDR_ModesSelection::ShowPage() {
    for (auto& p : Pages)
        if (p) p->SetActive(false);
    if (CurrentPageIndex >= 0 && static_cast<size_t>(CurrentPageIndex) < Pages.size())
        if (GameObject* page = Pages[static_cast<size_t>(CurrentPageIndex)].get()) page->SetActive(true);
    if (NextPage) NextPage->interactable = true;
    if (PreviousPage) PreviousPage->interactable = true;
}

void KDR_ModesSelection::Next() {
    // The page buttons keep to the ends; a tap past the last page (a scripted call) changes nothing.
    if (CurrentPageIndex + 1 >= static_cast<int>(Pages.size())) return;
    // With 3 pages, a call at index 1 moves to 2, and as 2 + 1 equals the page count, the forward
    // arrow is disabled.
    ++CurrentPageIndex;
    ShowPage();
    if (CurrentPageIndex + 1 == static_cast<int>(Pages.size()) && NextPage) NextPage->interactable = false;
}

void KDR_ModesSelection::Previous() {
    // The first page has nothing before it. A call at index 1 moves to 0 and disables the back
    // arrow.
    if (CurrentPageIndex <= 0) return;
    --CurrentPageIndex;
    ShowPage();
    if (CurrentPageIndex == 0 && PreviousPage) PreviousPage->interactable = false;
}

}  // namespace sk
