/*
 * Shows which of a level's three stars are won, both on level buttons and on the mission lines of
 * the level being played. Both displays read the same saved flags through StarOf, which wants a
 * level index from 0 and a star number from 1, so callers holding a level number from 1 or a
 * mission ID from 0 convert first. KDR_MissionStatmentsAndProgress collects the mission lines in
 * Start and fills them on each update.
 */
#include "level_select/mission_display.h"

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/progress_keys.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"
#include "platform/ui/text.h"

namespace sk {

namespace {
// The mode is not a parameter: the flag read belongs to the mode chosen at the time of the call. A
// flag that was never saved reads as kStarDefault.
bool StarOf(int levelIndex, int star) {
    return World::Current().store().LoadBool(ProgressKeys::StarKey(KDR_Constants::ModesNumber(), levelIndex, star),
                                             ProgressKeys::kStarDefault);
}
}  // namespace

void KDR_MissionStarsStatus::Describe(TypeBuilder<KDR_MissionStarsStatus>& t) {
    t.About("Shows the three stars won in a level.");
    t.Field("Star1", &KDR_MissionStarsStatus::Star1)
        .Doc("Shown when star 1 is won.")
        .Field("Star2", &KDR_MissionStarsStatus::Star2)
        .Doc("Shown when star 2 is won.")
        .Field("Star3", &KDR_MissionStarsStatus::Star3)
        .Doc("Shown when star 3 is won.")
        .Op("SetLevelStarsStatus", &KDR_MissionStarsStatus::SetLevelStarsStatus);
}

// n is a level number from 1: n = 5 reads index 4, stars 1 to 3. Each mark is written both ways,
// so a button reused for another level does not keep old stars; an unset mark is skipped.
void KDR_MissionStarsStatus::SetLevelStarsStatus(int n) {
    const Ref<GameObject>* stars[] = {&Star1, &Star2, &Star3};
    for (int s = 0; s < 3; ++s)
        if (GameObject* star = stars[s]->get()) star->SetActive(StarOf(n - 1, s + 1));
}

void KDR_MissionStatementText::Describe(TypeBuilder<KDR_MissionStatementText>& t) {
    t.About("One mission line of the level being played: its text and its tick.");
    using M = KDR_MissionStatementText;
    t.Field("MissionTextID", &M::MissionTextID)
        .Doc("Which mission the line shows: 0, 1 or 2.")
        .Field("MissionStatusTick", &M::MissionStatusTick)
        .Doc("The tick shown when the mission's star is won.")
        .Field("MissionText", &M::MissionText)
        .Doc("The mission's text.")
        .Op("WhenStarIsSecuredForThisID", &M::WhenStarIsSecuredForThisID)
        .Op("WhenStarIsNotSecuredForThisID", &M::WhenStarIsNotSecuredForThisID)
        .Op("writeMissionStatement", &M::writeMissionStatement);
}

void KDR_MissionStatementText::WhenStarIsSecuredForThisID() {
    if (MissionStatusTick) MissionStatusTick->SetActive(true);
}
void KDR_MissionStatementText::WhenStarIsNotSecuredForThisID() {
    if (MissionStatusTick) MissionStatusTick->SetActive(false);
}
// Taken by value so that the text can be moved into the label while the caller's level record
// keeps its own.
void KDR_MissionStatementText::writeMissionStatement(std::string s) {
    if (MissionText) MissionText->text = std::move(s);
}

void KDR_MissionStatmentsAndProgress::Describe(TypeBuilder<KDR_MissionStatmentsAndProgress>& t) {
    t.About("Fills the mission lines of the level being played.");
    t.Op("UpdateTheMissionStatmentsAndProgress",
         &KDR_MissionStatmentsAndProgress::UpdateTheMissionStatmentsAndProgress);
}

// The list is gathered afresh here; lines created later are not reached by the update.
void KDR_MissionStatmentsAndProgress::Start() {
    kDR_MissionStatementText.clear();
    for (KDR_MissionStatementText* line : world().FindObjectsOfType<KDR_MissionStatementText>())
        kDR_MissionStatementText.push_back(line);
}

void KDR_MissionStatmentsAndProgress::UpdateTheMissionStatmentsAndProgress() {
    auto level = KDR_DataContainerFromMenu::CurrentLevel();
    // The selected level counts from 1 and the star flags from 0: level 7 reads index 6.
    const int index = KDR_Constants::CurrentlySelectedLevel() - 1;
    for (const auto& ref : kDR_MissionStatementText) {
        KDR_MissionStatementText* line = ref.get();
        if (!line) continue;
        // Mission IDs 0 to 2 become star numbers 1 to 3. The range test also protects the array
        // below: ID 3 would give k = 4 and read texts[3], past its end.
        const int k = line->MissionTextID + 1;
        if (k < 1 || k > 3) continue;
        // A scene played without the menu has no level records: the ticks still follow the store.
        if (level) {
            const std::string* texts[] = {&level->Mission_1_statment, &level->Mission_2_statment,
                                          &level->Mission_3_statment};
            line->writeMissionStatement(*texts[k - 1]);
        }
        // The tick is set either way, so one left on by an earlier level is cleared.
        if (StarOf(index, k)) line->WhenStarIsSecuredForThisID();
        else line->WhenStarIsNotSecuredForThisID();
    }
}

}  // namespace sk
