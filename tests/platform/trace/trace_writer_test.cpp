/*
 * Publishes observation records into a world and compares the text that its trace writes to a
 * sink, character by character. A table pairs each record with its exact JSON line, and each pair
 * gets a new world, so frame and time are zero in every expected line. A second test checks that
 * attaching or removing the sink decides whether the world wants records at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "platform/engine/world.h"

namespace sk::test {
namespace {

// Each record as the trace writes it: the fields a line has depend on the record's values.
TEST(TraceWriter, EachRecordBecomesItsLineWithTheFieldsItsValuesCallFor) {
    // The two reports are captured by reference in the table's lambdas, so they have to live until
    // the loop below has run. This one sets the shooting figures and the missions, and all of them
    // must appear in its line.
    observed::LevelReport onFoot;
    onFoot.mode = 0;
    onFoot.level = 3;
    onFoot.outcome = observed::LevelOutcome::Passed;
    onFoot.stars = {true, true, false};
    onFoot.time = 41.5;
    onFoot.kills = 6;
    onFoot.headShots = 2;
    onFoot.damageTaken = 12.5f;
    onFoot.missions = std::vector<observed::LevelMission>{{"clear the wave", true}, {"take no damage", false}};
    // Leaves kills, headshots, damage and missions unset, and those fields are then absent from
    // the line rather than written as zero. Mode, stars and time are written even when nothing set
    // them.
    observed::LevelReport bare;
    bare.level = 1;
    bare.outcome = observed::LevelOutcome::TimeUp;
    struct Case {
        const char* what;
        std::function<void(Observations&)> publish;
        const char* line;
    };
    const Case cases[] = {
        {"a shot that hit nothing, by its place in the list",
         [](Observations& o) {
             // A place in the list of 0 or more is written as the number, here 1, and the name
             // "Pistol" is dropped. With nothing hit, the path becomes null and the damage and hit
             // points are left out.
             o.Publish(observed::ShotFired{1, "Pistol", "", false, 0, 0});
         },
         R"({"f":0,"t":0.0,"k":"player","op":"shot","weapon":1,"hit":null})"},
        {"a shot of a weapon outside a list that hurt",
         [](Observations& o) {
             // The place of -1 means there is no list entry to point to, so the name is written in
             // the same field, as a string.
             o.Publish(observed::ShotFired{-1, "Knife", "/Enemy/Head", true, 25, 75});
         },
         R"({"f":0,"t":0.0,"k":"player","op":"shot","weapon":"Knife","hit":"/Enemy/Head","damage":25.0,"hitPoints":75.0})"},
        {"a bool saved",
         [](Observations& o) {
             // The value is held as a number for both types; the flag before it decides that 1 is
             // written as true.
             o.Publish(observed::StoreSaved{"Sound", true, 1});
         },
         R"({"f":0,"t":0.0,"k":"store","key":"Sound","type":"bool","value":true})"},
        {"an int saved",
         [](Observations& o) {
             o.Publish(observed::StoreSaved{"Coins", false, 250});
         },
         R"({"f":0,"t":0.0,"k":"store","key":"Coins","type":"int","value":250})"},
        {"a press refused",
         [](Observations& o) {
             // The empty optional leaves "value" out altogether, and a refusal adds its reason.
             // The accepted toggle below is the reverse: it has a value and no reason.
             o.Publish(observed::UiTapped{"press", "/Canvas/Play", std::nullopt, false, "inactive"});
         },
         R"({"f":0,"t":0.0,"k":"ui","op":"press","path":"/Canvas/Play","accepted":false,"reason":"inactive"})"},
        {"a toggle switched",
         [](Observations& o) {
             o.Publish(observed::UiTapped{"toggle", "/Canvas/Sound", true, true, ""});
         },
         R"({"f":0,"t":0.0,"k":"ui","op":"toggle","path":"/Canvas/Sound","value":true,"accepted":true})"},
        {"a level's end with the shooting figures", [&](Observations& o) { o.Publish(observed::LevelEnded{onFoot}); },
         R"({"f":0,"t":0.0,"k":"level","op":"end","mode":0,"level":3,"outcome":"passed","stars":[true,true,false],"time":41.5,"kills":6,"headShots":2,"damageTaken":12.5,"missions":[{"mission":"clear the wave","done":true},{"mission":"take no damage","done":false}]})"},
        {"a level's end that no manager added to", [&](Observations& o) { o.Publish(observed::LevelEnded{bare}); },
         R"({"f":0,"t":0.0,"k":"level","op":"end","mode":0,"level":1,"outcome":"time up","stars":[false,false,false],"time":0.0})"},
        {"the next load steered to fail",
         [](Observations& o) {
             // The line has no field for anything this record leaves unset, such as a load or
             // watch time.
             o.Publish(observed::AdSteered{.what = observed::AdSteered::What::NextLoad,
                                           .fail = true,
                                           .format = AdFormat::Rewarded,
                                           .message = "no fill"});
         },
         R"({"f":0,"t":0.0,"k":"ad","sdk":"steer","next_load":"fail","format":"rewarded","message":"no fill"})"},
        {"an ad call with its turn",
         [](Observations& o) {
             o.Publish(observed::AdCalled{.call = "ShowinterstitalAds", .turn = 3, .to = "network"});
         },
         R"({"f":0,"t":0.0,"k":"ad","call":"ShowinterstitalAds","turn":3,"to":"network"})"},
        {"a field edited, its value's keys in the order the field reads them",
         [](Observations& o) {
             // The text gives y before x and the line must give x before y, so the value is not
             // copied through as text. The numbers keep their form: 2 does not become 2.0.
             o.Publish(observed::FieldEdited{"/Enemy", "CharacterDamage", "spawn", R"({"y": 2, "x": 1.5})"});
         },
         R"({"f":0,"t":0.0,"k":"inspector","op":"edit","object":"/Enemy","component":"CharacterDamage","field":"spawn","value":{"x":1.5,"y":2}})"},
    };
    for (const Case& c : cases) {
        // A world shared between cases would carry state from one record to the next; a new one
        // also keeps each sink to a single line.
        World world;
        std::ostringstream out;
        world.trace().SetSink(&out);
        c.publish(world.observations());
        // Comparing the whole output also catches an extra line, an extra field or a changed field
        // order, which looking up single fields would miss.
        EXPECT_EQ(out.str(), std::string(c.line) + "\n") << c.what;
    }
}

// Wants lets a publisher find out whether anyone is listening for a kind of record. The answer has
// to follow the sink both ways: false before one is set, true while it is there, and false again
// once it is set to null.
TEST(TraceWriter, NothingIsWrittenOrWantedWithoutASinkACaptureOrATap) {
    World world;
    EXPECT_FALSE(world.observations().Wants<observed::PlayerMoved>());
    std::ostringstream out;
    world.trace().SetSink(&out);
    EXPECT_TRUE(world.observations().Wants<observed::PlayerMoved>()) << "the trace records every kind of record";
    world.trace().SetSink(nullptr);
    EXPECT_FALSE(world.observations().Wants<observed::PlayerMoved>());
}

}  // namespace
}  // namespace sk::test
