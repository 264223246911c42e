// The default driving scene's outcome: a passed level pays its fixed bonus, and the triple-bonus
// video on the cleared screen makes it three times that.
#include "../menus/menu_fixture.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/save/save_store.h"
#include "platform/ui/text.h"
#include "services/kdr_advertisement.h"

namespace sk::test {
namespace {

TEST_F(MenuTest, TheDrivingTripleBonusVideoPaysThreeTimesTheBonus) {
    w.world.Get<SceneManager>().LoadSceneNow(3);
    w.Seconds(1.5);  // the rewarded video has loaded
    ASSERT_TRUE(KDR_Advertisement::instance() && KDR_Advertisement::instance()->IsRewardedAdReady());
    auto* gui = KDR_General_GUI_Manager::instance().get();
    ASSERT_NE(gui, nullptr);
    const int before = w.store().LoadInt("COINS", KDR_Constants::InitialCoins());
    gui->LevelPassed();
    const int bonus = w.store().LoadInt("COINS") - before;
    EXPECT_GT(bonus, 0);
    w.Seconds(2.5);
    gui->TripEarningVideoButtonPressed();
    w.Seconds(6);  // the video runs to its end
    EXPECT_EQ(w.store().LoadInt("COINS") - before, 3 * bonus);
    for (const auto& label : gui->BonusTexts) EXPECT_EQ(label->text, "You Earned : " + std::to_string(3 * bonus));
}

}  // namespace
}  // namespace sk::test
