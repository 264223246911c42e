/*
 * Builds the plain level list for the chosen mode and handles the choice of a level in it. SetUp
 * reads the mode's record and stored progress, brings the number of buttons under the pivot to the
 * number of levels, then has each button dress itself through Dress. A tap runs
 * SelectLevelAndProceed, which leaves the level number in the globals for the next screen. SetUp
 * can run again after a change of mode or progress, as it reuses the buttons it finds.
 */
#include "level_select/level_list.h"

#include <algorithm>

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/progress_keys.h"
#include "level_select/mission_display.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"
#include "platform/screens/screen_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sk {

void LevelListButton::Describe(TypeBuilder<LevelListButton>& t) {
    t.Field("LevelNumber", &LevelListButton::LevelNumber)
        .Field("LevelNumberText", &LevelListButton::LevelNumberText)
        .Field("LockImage", &LevelListButton::LockImage)
        .Field("Stars", &LevelListButton::Stars)
        .Field("ProceedTo", &LevelListButton::ProceedTo)
        .Op("SelectLevelAndProceed", &LevelListButton::SelectLevelAndProceed);
}

void LevelListButton::Dress(int n, bool locked) {
    LevelNumber = n;
    gameObject().name = "Level" + std::to_string(n);
    if (LevelNumberText) LevelNumberText->text = std::to_string(n);
    // The lock works through this flag alone: SelectLevelAndProceed does not test it, so a call
    // from elsewhere selects a locked level too.
    if (auto* button = gameObject().GetComponent<Button>()) button->interactable = !locked;
    if (LockImage) LockImage->SetActive(locked);
    if (Stars) Stars->SetLevelStarsStatus(n);
}

void LevelListButton::SelectLevelAndProceed() {
    // Stored before the screens change, so that the screen shown next can already read the choice.
    KDR_Constants::CurrentlySelectedLevel = LevelNumber;
    ScreenManager::ShowScreen("Menu", ProceedTo);
    ScreenManager::HideScreen("Menu", "LevelSelection");
}

void LevelList::Describe(TypeBuilder<LevelList>& t) {
    t.Field("LevelButton", &LevelList::LevelButton)
        .Field("ContentPivot", &LevelList::ContentPivot)
        .Field("ModeNameText", &LevelList::ModeNameText)
        .Field("ProceedTo", &LevelList::ProceedTo)
        .Field("CurrentLevelScale", &LevelList::CurrentLevelScale)
        .Op("SetUp", &LevelList::SetUp);
}

void LevelList::SetUp() {
    auto* container = KDR_DataContainerFromMenu::instance.get();
    const int mode = KDR_Constants::ModesNumber;
    // Nothing has been touched yet at this point, so a bad mode or a missing pivot leaves the old
    // buttons and globals as they were.
    if (!container || mode < 0 || static_cast<size_t>(mode) >= container->modeDatas.size() || !ContentPivot) {
        Log::Warning("LevelList: no records for mode " + std::to_string(mode));
        return;
    }
    const ModeData& data = container->modeDatas[static_cast<size_t>(mode)];
    // A negative count becomes 0, which removes all the buttons below instead of upsetting the
    // size comparisons.
    const int total = std::max(0, data.NumberOfLevelsInMode);
    KDR_Constants::TotalLevelsInMode = total;
    if (ModeNameText) ModeNameText->text = data.ModeName;
    const int last = World::Current().store().LoadInt(ProgressKeys::LastUnlockLevelKey(mode),
                                                      KDR_Constants::InitiallyUnlockedLevel);

    // The buttons already there are dressed again; missing ones are copied, extra ones go.
    Transform& pivot = ContentPivot->transform();
    std::vector<LevelListButton*> buttons;
    for (Transform* child : pivot.children())
        if (auto* b = child->gameObject().GetComponent<LevelListButton>()) buttons.push_back(b);
    // Extra buttons go from the end, so the first ones keep their places: 12 buttons for a mode of
    // 10 levels lose the last two.
    while (static_cast<int>(buttons.size()) > total) {
        World::Current().Destroy(&buttons.back()->gameObject());
        buttons.pop_back();
    }
    while (static_cast<int>(buttons.size()) < total && LevelButton) {
        GameObject* copy = World::Current().Instantiate(*LevelButton, std::nullopt, std::nullopt, &pivot);
        auto* b = copy->GetComponent<LevelListButton>();
        if (!b) {
            World::Current().Destroy(copy);
            Log::Warning("LevelList: the level button template has no LevelListButton");
            // Without leaving the loop here the count would never grow, and copies would be made
            // and destroyed forever.
            break;
        }
        buttons.push_back(b);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        LevelListButton* b = buttons[i];
        // The list's own setting replaces whatever the template or an older button held.
        b->ProceedTo = ProceedTo;
        b->Dress(n, n > last);
        // The scale is set on every pass, so a button enlarged earlier returns to 1 once another
        // level is the last unlocked one.
        b->transform().localScale = Vector3::one() * (n == last ? CurrentLevelScale : 1.0f);
    }
}

}  // namespace sk
