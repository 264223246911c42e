// Which weapons the player may use in a shooting level, which one is taken out at the start, and
// how the kind of weapon held is remembered for the next level.
#include "core/progress_keys.h"
#include "manager_fixture.h"

namespace sk::test {
namespace {

using Ints = std::vector<int>;

TEST_F(ShootingLevelTest, TheStartSequenceLeavesOnlyTheDefaultAndTheFreeWeapons) {
    LevelOptions o;
    o.weapons = 6;
    o.ownedWeapons = {1, 2, 5};  // authored as owned: withdrawn
    o.freeWeapons = {2, 4};
    Load(o);
    EXPECT_EQ(Owned(), (Ints{0, 2, 4}));
    EXPECT_EQ(Selected(), (Ints{0}));
    // Taking out a weapon before the level has started records nothing.
    EXPECT_FALSE(w->store().HasKey(ProgressKeys::USING_OBJECT_FROM_MENU));
    EXPECT_FALSE(w->Logged("__Index of this weapon is"));
}

TEST_F(ShootingLevelTest, TheMenusObjectIsHandedOutAndTakenOutWhenTheLevelStarts) {
    KDR_Constants::CurrenlySelectedObject() = 2;
    LevelOptions o;
    o.weapons = 20;
    o.manager["SkipNumberOfDemoWeapons"] = 14;
    Load(o);
    manager()->StartGameButtonpressed();
    w->Seconds(0.3);
    EXPECT_EQ(Owned(), (Ints{0, 17}));
    EXPECT_EQ(Selected(), (Ints{0, 17}));
    EXPECT_EQ(weapons()->currentWeaponIndex, 17);
    EXPECT_TRUE(w->Logged("__Current Weaopn in Start fuction is  17"));
    // The weapon taken out is the menu's: remembered as such.
    EXPECT_TRUE(w->Logged("__Index of this weapon is  17"));
    EXPECT_TRUE(w->store().LoadBool(ProgressKeys::USING_OBJECT_FROM_MENU, false));
}

// The free weapon at entry 3 (s = 1, so offset 1) is taken up in one level; what comes out at
// the next start depends on what the save holds, in this run or a later one.
TEST_F(ShootingLevelTest, AFreeWeaponTakenUpIsTakenOutAgainAtTheNextStartOfTheRunOrOfALaterRun) {
    LevelOptions o;
    o.weapons = 6;
    o.freeWeapons = {3};
    o.manager["SkipNumberOfDemoWeapons"] = 1;
    std::vector<StoreEntry> saved;
    {
        TestWorld first;
        first.Build(LevelScene(o).dump());
        first.Seconds(1.2);
        first.Get<KDR_Shooter_GamePlayManager>("/Manager")->StartGameButtonpressed();
        first.Seconds(0.3);
        first.Get<WeaponList>("/Player/Camera/Weapons")->StartSelectWeapon(3);
        first.Seconds(0.3);
        EXPECT_TRUE(first.Logged("__Index of this weapon is  3"));
        EXPECT_EQ(KDR_Shooter_GamePlayManager::FreeWeaponIndex(), 1);
        EXPECT_FALSE(first.store().LoadBool(ProgressKeys::USING_OBJECT_FROM_MENU, true));
        EXPECT_EQ(first.store().LoadInt(ProgressKeys::FREE_WEAPON_INDEX, -1), 1);
        saved = first.store().All();
    }
    struct Case {
        const char* name;
        bool sameRun;                  // the run's own FreeWeaponIndex is still 1
        std::vector<StoreEntry> save;  // what the save holds at the next start
        int selected;
        bool warned;
    };
    const StoreEntry flagOnly{std::string(ProgressKeys::USING_OBJECT_FROM_MENU), StoreEntry::Type::Bool, 0};
    const StoreEntry notFree{std::string(ProgressKeys::FREE_WEAPON_INDEX), StoreEntry::Type::Int, 3};
    const Case cases[] = {
        {"the next level of the run", true, saved, 3, false},
        {"the next run on the same save", false, saved, 3, false},
        // The menu's object (entry 1 + 0 + 1) when the save names no free weapon of this level.
        {"a save with the flag alone", false, {flagOnly}, 2, true},
        {"a save naming a weapon that is not free here", false, {flagOnly, notFree}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        if (c.sameRun) KDR_Shooter_GamePlayManager::FreeWeaponIndex() = 1;
        for (const StoreEntry& e : c.save) {
            if (e.type == StoreEntry::Type::Bool) w->store().SaveBool(e.key, e.value != 0);
            else w->store().SaveInt(e.key, e.value);
        }
        Load(o);
        manager()->StartGameButtonpressed();
        w->Seconds(0.3);
        // The menu's object (entry 2) is handed out either way.
        EXPECT_EQ(Owned(), (Ints{0, 2, 3}));
        EXPECT_EQ(Selected(), (Ints{0, c.selected}));
        EXPECT_EQ(w->Logged("taking out the menu's object"), c.warned);
        EXPECT_TRUE(w->Logged("__Current Weaopn in Start fuction is  2"));
    }
}

TEST_F(ShootingLevelTest, EveryOwnedCatalogueWeaponIsHandedOutWhenAskedAndAContainerExists) {
    LevelOptions o;
    o.weapons = 8;
    o.container = true;
    o.catalogue = 4;
    o.manager["SkipNumberOfDemoWeapons"] = 2;
    o.manager["GiveAllUnlockedWeapons"] = true;
    w->store().SaveBool(ProgressKeys::ObjectLockKey(1), false);
    w->store().SaveBool(ProgressKeys::ObjectLockKey(3), false);
    w->store().SaveBool(ProgressKeys::ObjectLockKey(2), true);
    Load(o);
    manager()->StartGameButtonpressed();
    EXPECT_EQ(Owned(), (Ints{0, 3, 4, 6}));  // menu's object 0 at 3, owned 1 and 3 at 4 and 6
    for (const char* line : {"__weaon number 0   True", "__weaon number 1   False", "__weaon number 2   True",
                             "__weaon number 3   False", "__4 Have Wapon == true", "__6 Have Wapon == true"})
        EXPECT_TRUE(w->Logged(line)) << line;
    EXPECT_FALSE(w->Logged("__3 Have Wapon"));
}

TEST_F(ShootingLevelTest, OwnedCatalogueWeaponsNeedTheFlagAndTheContainer) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "flag without container" : "container without flag");
        Renew();
        w->store().SaveBool(ProgressKeys::ObjectLockKey(1), false);
        LevelOptions o;
        o.weapons = 6;
        o.container = !flag;
        o.manager["GiveAllUnlockedWeapons"] = flag;
        w->Build(LevelScene(o).dump());
        w->Seconds(1.2);
        w->Get<KDR_Shooter_GamePlayManager>("/Manager")->StartGameButtonpressed();
        auto* list = w->Get<WeaponList>("/Player/Camera/Weapons");
        EXPECT_FALSE(list->WeaponAt(2)->haveWeapon);
        EXPECT_FALSE(w->Logged("__weaon number"));
    }
}

TEST_F(ShootingLevelTest, TestModeTouchesNoWeaponButRunsTheLevel) {
    LevelOptions o;
    o.weapons = 4;
    o.ownedWeapons = {2, 3};
    o.manager["TestMode"] = true;
    Load(o);
    manager()->StartGameButtonpressed();
    w->Seconds(0.5);
    EXPECT_EQ(Owned(), (Ints{2, 3}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(w->Logged("__Current Weaopn"));
    EXPECT_EQ(w->CountEvent("START_SPAWNING"), 1);
    EXPECT_TRUE(countdown()->isRunning());
    EXPECT_EQ(Screens(), (std::vector<std::string>{"shown MissionPannel", "hidden MissionPannel", "shown HeadsUp"}));
}

}  // namespace
}  // namespace sk::test
