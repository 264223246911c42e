#include "core/progress_keys.h"
#include "core_fixture.h"

#include <nlohmann/json.hpp>

namespace sk::test {
namespace {

TEST(ProgressKeys, CompositeKeysAreThePrefixAndTheDecimalNumber) {
    struct Case {
        std::string key, expected;
    };
    const Case cases[] = {
        {ProgressKeys::StarKey(0, 0, 1), "MODE0LEVEL0STAR1"},
        {ProgressKeys::StarKey(0, 9, 3), "MODE0LEVEL9STAR3"},
        {ProgressKeys::StarKey(1, 4, 2), "MODE1LEVEL4STAR2"},
        {ProgressKeys::StarKey(12, 105, 1), "MODE12LEVEL105STAR1"},
        {ProgressKeys::LastUnlockLevelKey(2), "LAST_UNLOCK_LEVEL2"},
        {ProgressKeys::LastUnlockLevelKey(0), "LAST_UNLOCK_LEVEL0"},
        {ProgressKeys::ObjectLockKey(7), "OBJECT_LOCK7"},
        {ProgressKeys::ObjectLockKey(10), "OBJECT_LOCK10"},
        {ProgressKeys::SelectedObjectOffKey(3), "SELECTED_OBJECT_OFF3"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

class FirstValues : public CoreTest {};

TEST_F(FirstValues, AFirstValueIsWrittenOnlyWhenTheKeyIsAbsent) {
    EXPECT_TRUE(ProgressKeys::SaveIntIfAbsent(w.store(), ProgressKeys::COINS, KDR_Constants::InitialCoins));
    w.store().SaveInt(ProgressKeys::COINS, 250);
    EXPECT_FALSE(ProgressKeys::SaveIntIfAbsent(w.store(), ProgressKeys::COINS, KDR_Constants::InitialCoins));
    EXPECT_TRUE(ProgressKeys::SaveBoolIfAbsent(w.store(), ProgressKeys::SOUND, true));
    // A stored false is a value too: it is kept.
    w.store().SaveBool(ProgressKeys::ObjectLockKey(0), false);
    EXPECT_FALSE(ProgressKeys::SaveBoolIfAbsent(w.store(), ProgressKeys::ObjectLockKey(0), true));
    EXPECT_EQ(StoreWrites(), (std::vector<std::string>{"COINS=1000", "COINS=250", "SOUND=true", "OBJECT_LOCK0=false"}));
}

TEST_F(FirstValues, AFreshInstallationReadsItsDefaults) {
    SaveStore& s = w.store();
    EXPECT_EQ(s.LoadInt(ProgressKeys::COINS, KDR_Constants::InitialCoins), 1000);
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(s.LoadInt(ProgressKeys::LastUnlockLevelKey(mode), KDR_Constants::InitiallyUnlockedLevel), 1);
    EXPECT_FALSE(s.LoadBool(ProgressKeys::StarKey(0, 0, 1), ProgressKeys::kStarDefault));
    EXPECT_TRUE(s.LoadBool(ProgressKeys::AUTOSHOOT, ProgressKeys::kAutoShootDefault));
    EXPECT_EQ(s.LoadInt(ProgressKeys::CHARACTER_ID, ProgressKeys::kCharacterIdDefault), -1);
    EXPECT_EQ(s.LoadInt(ProgressKeys::RATE_INDEX, ProgressKeys::kRateIndexDefault), 1);
    EXPECT_TRUE(w.Trace("store").empty());
}

}  // namespace
}  // namespace sk::test
