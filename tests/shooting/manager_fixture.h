/*
 * Turns a LevelOptions value into one JSON scene and runs it in a TestWorld, so that a test states
 * only what it changes. LevelScene ties the objects together with path strings such as
 * /Player/Camera/Weapons, and the accessors of ShootingLevelTest look up the same paths, so both
 * have to change together. A test either calls Load, which runs past the start sequence, or builds
 * the scene itself and steps time to look in between. Saved values and globals that a level starts
 * from have to be set after Renew and before the build.
 */
#pragma once
// A shooting level as the manager sees it: event bus, spawner with spawn points, the shooter
// kit's player with its camera and weapon list, the HUD, the gameplay screens, the level outcome
// with its countdown, and the manager itself. Options say what differs from one test to the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "core/kdr_data_container_from_menu.h"
#include "core/kdr_event_manager.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "platform/kits/feedback/countdown.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/kits/shooter/player_input.h"
#include "platform/kits/shooter/weapon.h"
#include "platform/kits/shooter/weapon_list.h"
#include "shooting/kdr_npc_spawning_system.h"
#include "shooting/kdr_shooter_game_play_manager.h"
#include "test_world.h"

namespace sk::test {

using nlohmann::json;

// The three json members are applied with merge_patch: nested objects merge key by key, an array
// replaces the default array whole, and a null removes the key. Setting
// MissionCompletionTimeInMinutes to 3 therefore keeps the ten enemies.
struct LevelOptions {
    // KDR_LevelInfo fields of the level played (merged over a 2-minute, 10-enemy level).
    json level = json::object();
    int spawnPoints = 6;
    int weapons = 3;
    std::vector<int> freeWeapons;   // entries carrying a free KDR_WeaponBehavior
    std::vector<int> ownedWeapons;  // entries authored with haveWeapon
    json manager = json::object();  // extra manager fields
    json gui = json::object();      // extra level outcome fields
    bool container = false;
    int catalogue = 3;  // catalogue entries of the container
    // Starting value only. The scene keeps maximumHitPoints at 100, so 50 here makes a player who
    // starts at half the maximum.
    float playerHitPoints = 100;
};

inline const std::vector<std::string> kGamePlayScreens = {"MissionPannel", "HeadsUp",          "Pause", "TimesUp",
                                                          "LevelCleared",  "LevelFailedFinal", "RateUs"};

// The extra braces around the component matter: in nlohmann's syntax a list of string-led pairs is
// an object, and one more pair of braces makes it an array holding that object.
inline json ScreenObject(const std::string& category, const std::string& name) {
    return {{"name", name},
            {"active", false},
            {"components", {{{"type", "Screen"}, {"Category", category}, {"Name", name}}}}};
}

inline json LevelScene(const LevelOptions& o) {
    json level = {{"SigleWaveSettings", {{"TotalNumberOfEnemiesToSpawn", 10}}},
                  {"levelInfoForShootingGames", {{"MissionCompletionTimeInMinutes", 2}}}};
    level.merge_patch(o.level);

    json objects = json::array();
    objects.push_back(
        {{"name", "Events"}, {"components", {{{"type", "KDR_EventManager"}}, {{"type", "KDR_EventRaser"}}}}});
    if (o.container) {
        json selectables = json::array();
        for (int i = 0; i < o.catalogue; ++i)
            selectables.push_back({{"SelectableName", "Object" + std::to_string(i)},
                                   {"SlectableTemplate", json::array({"template:showcase/carbine"})}});
        objects.push_back({{"name", "Container"},
                           {"components",
                            {{{"type", "KDR_DataContainerFromMenu"},
                              {"PlayerSelectables", selectables},
                              {"modeBaseLevelInfos", {{{"LevelInfo", {level}}}}},
                              {"modeDatas", {json::object()}}}}}});
    }
    objects.push_back(
        {{"name", "Spawner"},
         {"components",
          {{{"type", "KDR_NPC_Spawning_System"}, {"Current_LevelInfo", level}, {"DebugSpawningAndKilling", false}}}}});
    json points = json::array();
    // P0 stands at x = 10 with yaw 0, P3 at x = 40 with yaw 90. The different x tells the points
    // apart, the yaw shows whose facing was taken, and starting at 10 keeps every point off the
    // origin, where the player begins.
    for (int i = 0; i < o.spawnPoints; ++i)
        points.push_back({{"name", "P" + std::to_string(i)},
                          {"position", {10 * (i + 1), 0, 5}},
                          {"rotation", {0, 30 * i, 0}},
                          {"components", {{{"type", "KDR_Spawnpoint"}, {"UnderplayerView", true}}}}});
    objects.push_back({{"name", "SpawnPoints"}, {"children", points}});

    // Filled side by side: entry i of the list refers to child Wi, so an index in the options and
    // an index in the weapon list mean the same weapon. Made as arrays so that zero weapons gives
    // [] and not null.
    json weaponRefs = json::array(), weaponObjects = json::array();
    for (int i = 0; i < o.weapons; ++i) {
        const std::string name = "W" + std::to_string(i);
        weaponRefs.push_back("/Player/Camera/Weapons/" + name);
        bool owned = std::find(o.ownedWeapons.begin(), o.ownedWeapons.end(), i) != o.ownedWeapons.end();
        bool free = std::find(o.freeWeapons.begin(), o.freeWeapons.end(), i) != o.freeWeapons.end();
        json comps = {{{"type", "Weapon"}, {"haveWeapon", owned}, {"fireRate", 0}}};
        comps.push_back({{"type", "KDR_WeaponBehavior"}, {"IsWeaponAvailableforFree", free}});
        weaponObjects.push_back({{"name", name}, {"active", false}, {"components", comps}});
    }
    // The nesting has to give /Player/Camera/Weapons, the path used in weaponRefs and weaponObj. A
    // longer switchTime would call for longer waits in the tests that check a weapon change.
    objects.push_back(
        {{"name", "Player"},
         {"components",
          {{{"type", "PlayerController"}, {"hitPoints", o.playerHitPoints}, {"maximumHitPoints", 100}},
           {{"type", "PlayerInput"}, {"driven", true}}}},
         {"children",
          {{{"name", "Camera"},
            {"tag", "MainCamera"},
            {"components",
             {{{"type", "Camera"}},
              {{"type", "CameraControl"}, {"playerObj", "/Player"}, {"weaponObj", "/Player/Camera/Weapons"}}}},
            {"children",
             {{{"name", "Weapons"},
               {"components", {{{"type", "WeaponList"}, {"weapons", weaponRefs}, {"switchTime", 0.1}}}},
               {"children", weaponObjects}}}}}}}});

    // The toggle calls /Manager and the manager refers back to the toggle, so no order of the
    // objects could put each target before its user.
    objects.push_back(
        {{"name", "HUD"},
         {"children",
          {{{"name", "HeadShotHolder"}, {"children", {{{"name", "HeadShots"}, {"components", {{{"type", "Text"}}}}}}}},
           {{"name", "Health"}, {"components", {{{"type", "Text"}}}}},
           {{"name", "HealthFill"}, {"components", {{{"type", "Image"}}}}},
           {{"name", "Touch"}},
           {{"name", "AutoPanelOn"}},
           {{"name", "AutoPanelOff"}},
           {{"name", "AutoUIOn"}},
           {{"name", "AutoUIOff"}},
           {{"name", "AutoToggle"},
            {"components",
             {{{"type", "Toggle"},
               {"onValueChanged",
                {{{"target", "/Manager"}, {"op", "KDR_Shooter_GamePlayManager.AutoShootValueChange"}}}}}}}}}}});

    json screens = json::array();
    for (const auto& n : kGamePlayScreens) screens.push_back(ScreenObject("GamePlay", n));
    screens.push_back(ScreenObject("Menu", "Loading"));
    objects.push_back({{"name", "Screens"}, {"children", screens}});

    // Starts disabled, so that the start test can see the start sequence enable it. Its end is
    // reported through the KDR_EventRaser on /Events, with the event name passed as the argument.
    objects.push_back(
        {{"name", "Countdown"},
         {"components",
          {{{"type", "Countdown"},
            {"enabled", false},
            {"onCountdownEnd",
             {{{"target", "/Events"}, {"op", "KDR_EventRaser.RaseEventViaString"}, {"arg", "TimmerComplete"}}}}}}}});
    json gui = {{"type", "KDR_General_GUI_Manager"}, {"CounterTime", "/Countdown:Countdown"}};
    gui.merge_patch(o.gui);
    objects.push_back({{"name", "GUI"}, {"components", {gui}}});

    // A bare path refers to an object, a name after the colon to a component on it. With
    // SkipNumberOfDemoWeapons at n the tests expect the menu's object k at entry 1 + n + k: object
    // 2 with 14 skipped is entry 17.
    json manager = {{"type", "KDR_Shooter_GamePlayManager"},
                    {"ShooterPlayer", "/Player"},
                    {"HeadShortCount", "/HUD/HeadShotHolder/HeadShots:Text"},
                    {"HeadShortCountParent", "/HUD/HeadShotHolder"},
                    {"PlayerHealth", "/HUD/Health:Text"},
                    {"HeathFillImage", "/HUD/HealthFill:Image"},
                    {"TouchControlsCanvas", "/HUD/Touch"},
                    {"AutoShootToggle", "/HUD/AutoToggle:Toggle"},
                    {"AutoShootPanelOn", "/HUD/AutoPanelOn"},
                    {"AutoshootPanelOff", "/HUD/AutoPanelOff"},
                    {"AutoShootUIOn", "/HUD/AutoUIOn"},
                    {"AutoshootUIOff", "/HUD/AutoUIOff"},
                    {"SkipNumberOfDemoWeapons", 0}};
    manager.merge_patch(o.manager);
    objects.push_back({{"name", "Manager"}, {"components", {manager}}});
    return {{"objects", objects}};
}

class ShootingLevelTest : public ::testing::Test {
public:
    // Builds the level and runs its start sequence and the patrol routes to the end.
    void Load(const LevelOptions& o = {}, double seconds = 1.2) {
        w->Build(LevelScene(o).dump());
        // The default 1.2 s lies just past 0.6 s of start sequence plus the 0.5 s the patrol
        // routes wait after it, 1.1 s together.
        w->Seconds(seconds);
    }

    KDR_Shooter_GamePlayManager* manager() { return w->Get<KDR_Shooter_GamePlayManager>("/Manager"); }
    KDR_General_GUI_Manager* gui() { return w->Get<KDR_General_GUI_Manager>("/GUI"); }
    Countdown* countdown() { return w->Get<Countdown>("/Countdown"); }
    PlayerController* player() { return w->Get<PlayerController>("/Player"); }
    WeaponList* weapons() { return w->Get<WeaponList>("/Player/Camera/Weapons"); }
    GameObject* Obj(const std::string& path) { return w->world.FindByPath(path); }

    // Which entries of the weapon list the player may use.
    std::vector<int> Owned() {
        std::vector<int> out;
        for (int i = 0; i < weapons()->Count(); ++i)
            if (weapons()->WeaponAt(i)->haveWeapon) out.push_back(i);
        return out;
    }
    // Weapon list entries taken out, in order.
    std::vector<int> Selected() {
        std::vector<int> out;
        for (auto& l : w->Trace("player"))
            if (l["op"] == "select_weapon") out.push_back(l["index"].get<int>());
        return out;
    }
    // "shown Name" / "hidden Name" of the screen trace, in order.
    std::vector<std::string> Screens() {
        std::vector<std::string> out;
        for (auto& l : w->Trace("screen"))
            out.push_back(std::string(l["shown"].get<bool>() ? "shown " : "hidden ") + l["name"].get<std::string>());
        return out;
    }
    // Values are dumped as JSON, so a stored true reads AUTOSHOOT=true.
    std::vector<std::string> StoreWrites() {
        std::vector<std::string> out;
        for (auto& l : w->Trace("store")) out.push_back(l["key"].get<std::string>() + "=" + l["value"].dump());
        return out;
    }

    // A new world and new globals, for each row of a table.
    void Renew() {
        // The old world goes first. Assigning the new one directly would build it while the old
        // still lived, and the old one's destructor would run last. Pointers into the old world
        // are dead afterwards.
        holder_.reset();
        holder_ = std::make_unique<TestWorld>();
        w = holder_.get();
    }

    // Has to stay above w, since members are initialised in order of declaration and w reads it.
    std::unique_ptr<TestWorld> holder_ = std::make_unique<TestWorld>();
    TestWorld* w = holder_.get();
};

}  // namespace sk::test
