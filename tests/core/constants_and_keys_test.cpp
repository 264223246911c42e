/*
 * Checks how progress is kept: how keys are spelled, how coin sums stop at their ends, how typed
 * text is parsed, how values out of range are read and when a first value is written. The first
 * three tests are plain tables with no world. The later ones go through a world's store and
 * compare the value read with what the store holds, what its trace recorded and what was warned.
 */
#include "core/progress_keys.h"
#include "core_fixture.h"

#include <nlohmann/json.hpp>

namespace sk::test {
namespace {

// Numbers go into the key as given, without padding or shift: level 9 gives LEVEL9 and 105 gives
// LEVEL105. A caller that counts levels from one has to subtract first.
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

// Coins stop at the ends instead of wrapping round: 2147483647 plus a bonus of 121 stays there.
TEST(ProgressKeys, CoinSumsStopAtTheTopAndAtZero) {
    struct Case {
        int32_t balance;
        int64_t amount;
        int32_t expected;
    };
    // The amount is 64 bits wide and can pass the balance's range by itself. INT32_MAX plus
    // INT64_MAX overflows even a 64-bit sum, so that row rules out adding first and limiting
    // afterwards. At the other end 500 - 501 would be -1 and gives 0.
    const Case cases[] = {
        {1000, 121, 1121},
        {INT32_MAX, 121, INT32_MAX},
        {INT32_MAX - 50, 121, INT32_MAX},
        {INT32_MAX, int64_t{INT32_MAX} * 2, INT32_MAX},
        {INT32_MAX, INT64_MAX, INT32_MAX},
        {500, -500, 0},
        {500, -501, 0},
        {0, INT64_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.amount);
        EXPECT_EQ(ProgressKeys::AddCoins(c.balance, c.amount), c.expected);
    }
}

// One spelling per type, as `store set` and scripts take values.
TEST(ProgressKeys, ValuesAreSpelledOneWayPerType) {
    using T = StoreEntry::Type;
    // The value counts only where ok is true; a bool is expected as 1 or 0.
    struct Case {
        T type;
        const char* text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {T::Bool, "true", true, 1},
        {T::Bool, "false", true, 0},
        {T::Bool, "1", false, 0},
        {T::Bool, "0", false, 0},
        {T::Bool, "True", false, 0},
        {T::Bool, "yes", false, 0},
        {T::Int, "42", true, 42},
        {T::Int, "-2147483648", true, INT32_MIN},
        {T::Int, "2147483647", true, INT32_MAX},
        {T::Int, "2147483648", false, 0},
        {T::Int, "+5", false, 0},
        {T::Int, "5 ", false, 0},
        {T::Int, "-", false, 0},
        {T::Int, "", false, 0},
        {T::Int, "0x10", false, 0},
        {T::Int, "true", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(StoreTypeName(c.type)) + " \"" + c.text + "\"");
        // No accepted row expects -99, so a parse that reports success without writing the value
        // is caught.
        int32_t v = -99;
        const std::string why = ProgressKeys::ParseValue("K", c.type, c.text, v);
        EXPECT_EQ(why.empty(), c.ok) << why;
        if (c.ok) EXPECT_EQ(v, c.value);
        else EXPECT_NE(why.find("\"K\" holds a"), std::string::npos) << why;
    }
}

std::vector<std::string> Warnings(const TestWorld& w) {
    std::vector<std::string> out;
    for (auto& l : w.Trace("log"))
        if (l["level"] == "warning") out.push_back(l["text"].get<std::string>());
    return out;
}

TEST(StoredRanges, AnOutOfRangeValueIsReadAsTheNearestSoundOneWithAWarning) {
    struct Case {
        std::string key;
        int32_t stored;
        bool container;
        int32_t read;
    };
    // With a container the top is the mode's level count plus one: mode 0 has ten levels, so 99 is
    // read as 11 and 11 stands; mode 1 has five, so 7 is read as 6. Without one 99 stays, but the
    // bottom of 1 still holds.
    const Case cases[] = {
        {"LAST_UNLOCK_LEVEL0", 0, true, 1},     {"LAST_UNLOCK_LEVEL0", -5, true, 1},
        {"LAST_UNLOCK_LEVEL0", 99, true, 11},   {"LAST_UNLOCK_LEVEL0", 11, true, 11},
        {"LAST_UNLOCK_LEVEL1", 7, true, 6},     {"LAST_UNLOCK_LEVEL0", 99, false, 99},
        {"LAST_UNLOCK_LEVEL0", 0, false, 1},    {"COINS", -5, false, 0},
        {"COINS", INT32_MAX, false, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.stored) + (c.container ? " with a container" : ""));
        // A world per row keeps one row's warnings and container out of the next.
        TestWorld w;
        // A data container whose mode 0 has ten levels and mode 1 five.
        if (c.container)
            w.Build(R"({"name": "Container", "components": [{"type": "KDR_DataContainerFromMenu",
                        "modeDatas": [{"NumberOfLevelsInMode": 10}, {"NumberOfLevelsInMode": 5}],
                        "modeBaseLevelInfos": [{"LevelInfo": []}, {"LevelInfo": []}]}]})");
        w.store().SaveInt(c.key, c.stored);
        // The mode is the key's last character, '1' - '0' giving 1, so the table can only use
        // modes of one digit.
        const int32_t read = c.key == "COINS" ? ProgressKeys::LoadCoins(w.store())
                                              : ProgressKeys::LoadLastUnlockLevel(w.store(), c.key.back() - '0');
        EXPECT_EQ(read, c.read);
        // Reading does not repair the store: the value out of range stays as it was saved.
        EXPECT_EQ(w.store().LoadInt(c.key), c.stored);
        const auto warnings = Warnings(w);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        if (read == c.stored) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("\"" + c.key + "\""), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("not " + std::to_string(c.stored) + "; read as " + std::to_string(c.read)),
                      std::string::npos)
                << warnings[0];
        }
    }
}

class FirstValues : public CoreTest {};

TEST_F(FirstValues, AFirstValueIsWrittenOnlyWhenTheKeyIsAbsent) {
    EXPECT_TRUE(ProgressKeys::SaveIntIfAbsent(w.store(), ProgressKeys::COINS, KDR_Constants::InitialCoins()));
    w.store().SaveInt(ProgressKeys::COINS, 250);
    EXPECT_FALSE(ProgressKeys::SaveIntIfAbsent(w.store(), ProgressKeys::COINS, KDR_Constants::InitialCoins()));
    EXPECT_TRUE(ProgressKeys::SaveBoolIfAbsent(w.store(), ProgressKeys::SOUND, true));
    // A stored false is a value too: it is kept.
    w.store().SaveBool(ProgressKeys::ObjectLockKey(0), false);
    EXPECT_FALSE(ProgressKeys::SaveBoolIfAbsent(w.store(), ProgressKeys::ObjectLockKey(0), true));
    // Of the six saves above, the two refused ones leave no write in the trace.
    EXPECT_EQ(StoreWrites(), (std::vector<std::string>{"COINS=1000", "COINS=250", "SOUND=true", "OBJECT_LOCK0=false"}));
}

TEST_F(FirstValues, AFreshInstallationReadsItsDefaults) {
    SaveStore& s = w.store();
    EXPECT_EQ(s.LoadInt(ProgressKeys::COINS, KDR_Constants::InitialCoins()), 1000);
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(s.LoadInt(ProgressKeys::LastUnlockLevelKey(mode), KDR_Constants::InitiallyUnlockedLevel()), 1);
    EXPECT_FALSE(s.LoadBool(ProgressKeys::StarKey(0, 0, 1), ProgressKeys::kStarDefault));
    EXPECT_TRUE(s.LoadBool(ProgressKeys::AUTOSHOOT, ProgressKeys::kAutoShootDefault));
    EXPECT_EQ(s.LoadInt(ProgressKeys::CHARACTER_ID, ProgressKeys::kCharacterIdDefault), -1);
    EXPECT_EQ(s.LoadInt(ProgressKeys::RATE_INDEX, ProgressKeys::kRateIndexDefault), 1);
    // A missing key gives the default passed with the call, and reading it writes nothing.
    EXPECT_TRUE(w.Trace("store").empty());
}

}  // namespace
}  // namespace sk::test
