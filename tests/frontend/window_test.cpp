/*
 * Checks the window front end against the rest of the program: its trace against the headless
 * run's, its recorded input against a replay, and its drawn buttons, controller input and option
 * errors against what is expected. Some tests start the program as a separate process and compare
 * the files and exit codes it leaves. The others drive a TestWindow frame by frame, and those that
 * record a script let it go out of scope before reading the file. Comparing traces needs the same
 * seed and fresh saves on both sides.
 */
#include <nlohmann/json.hpp>

#include "window_fixture.h"

namespace sk::window_test {
namespace {

// The window run stops after 1500 frames while the headless run plays a level with no frame limit,
// so the shorter trace should be the beginning of the longer one.
TEST(WindowTrace, ABotRunInTheWindowWritesTheTraceSkirmishPlayWritesForTheSameSeedAndFrames) {
    const std::string a = TempPath("bot_window.jsonl"), b = TempPath("bot_play.jsonl");
    ASSERT_EQ(Cli("window --bot --hidden --lockstep --frames 1500 --save :memory: --seed 5 --trace " + a), 0);
    ASSERT_EQ(Cli("play --levels 1 --save :memory: --seed 5 --trace " + b + " >/dev/null 2>&1"), 0);
    const auto window = Lines(ReadText(a)), play = Lines(ReadText(b));
    ASSERT_GT(window.size(), 50u);
    // Strictly longer, because the checks below slice play to the window's length and then read
    // the line after it.
    ASSERT_GT(play.size(), window.size());
    // The window's run is the first 1500 frames of the headless one, line for line.
    EXPECT_EQ(window, std::vector<std::string>(play.begin(), play.begin() + static_cast<long>(window.size())));
    // The first line the window's trace lacks must belong to frame 1499 or later, which shows that
    // the shorter trace did not end early.
    EXPECT_GE(nlohmann::json::parse(play[window.size()])["f"].get<long long>(), 1499);
    EXPECT_NE(ReadText(a).find("\"k\":\"level\""), std::string::npos) << "the bot reached a level";
}

TEST(WindowInput, ClicksKeysAndDragsAreRecordedAsAScriptThatReplaysToTheSameTrace) {
    const std::string script = TempPath("recorded.sk"), a = TempPath("rec_window.jsonl"),
                      b = TempPath("rec_replay.jsonl");
    {
        // The inner block ends the session: TestWindow's destructor closes it, and only then are
        // the script and the trace read.
        WindowOptions o;
        o.record = script;
        o.session.trace = a;
        o.session.seed = 11;
        TestWindow t(o);
        ASSERT_TRUE(t.Until([&] { return t.Active("/Canvas/Privacypolicy"); }));
        t.Frames(2);
        ASSERT_TRUE(t.Click("/Canvas/Privacypolicy/Accept"));
        t.Frames(30);
        // A key, a held movement key and a drag on the world.
        t.Key(SDLK_w, true);
        t.Frames(5);
        t.Key(SDLK_w, false);
        // Down and up are queued with no frame between them, so a tap that begins and ends within
        // one turn must still be recorded as a key.
        t.Key(SDLK_l, true);
        t.Key(SDLK_l, false);
        // Each step of the drag gets its own turn, so the press, the move and the release are
        // handled in separate frames.
        t.Mouse(SDL_MOUSEBUTTONDOWN, 1000, 200);
        t.Frames(1);
        t.Mouse(SDL_MOUSEMOTION, 1040, 190);
        t.Frames(1);
        t.Mouse(SDL_MOUSEBUTTONUP, 1040, 190);
        t.Frames(20);
        EXPECT_EQ(t.err.str(), "");
    }
    const std::string recorded = ReadText(script);
    EXPECT_NE(recorded.find("press /Canvas/Privacypolicy/Accept"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("axis Vertical 1"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("key L"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("pointer move"), std::string::npos) << recorded;
    // The seed and the empty in-memory save match the recorded session, so the script is the only
    // source of input that could make the traces differ.
    ASSERT_EQ(Cli("run --script " + script + " --save :memory: --seed 11 --trace " + b), 0);
    const std::string window = ReadText(a), replay = ReadText(b);
    // Makes sure the trace holds the accepted press, so the equality below is not met by two runs
    // in which nothing was clicked.
    EXPECT_NE(window.find("\"op\":\"press\",\"path\":\"/Canvas/Privacypolicy/Accept\",\"accepted\":true"),
              std::string::npos);
    EXPECT_EQ(window, replay);
}

TEST(WindowPictures, TheStartButtonsLabelIsDrawnInsideItsRectAndAPressedButtonLooksPressed) {
    TestWindow t({});
    ASSERT_TRUE(t.Until([&] { return t.Active("/Canvas/Privacypolicy"); }));
    t.Frames(2);
    ASSERT_TRUE(t.Click("/Canvas/Privacypolicy/Accept"));
    // Character selection, then the start screen.
    ASSERT_TRUE(t.Until([&] { return t.Active("/Canvas/CharacterSelection"); }));
    t.Frames(2);
    ASSERT_TRUE(t.Click("/Canvas/CharacterSelection/Cards/Character0"));
    t.Frames(2);
    ASSERT_TRUE(t.Click("/Canvas/CharacterSelection/Continue"));
    ASSERT_TRUE(t.Until([&] { return t.Active("/Canvas/Start"); }, 600));
    t.Frames(2);
    int play[4];
    ASSERT_TRUE(t.WindowBox("/Canvas/Start/Play", play));
    const Picture& p = t.picture();
    const int inside = DarkPixels(p, play);
    const int area = (play[2] - play[0]) * (play[3] - play[1]);
    // The label's strokes: some of the button, far from all of it.
    EXPECT_GT(inside, 40);
    // For a button of 200 by 60 pixels the area is 12000, so fewer than 4000 may be dark. A button
    // that is dark all over would fail here.
    EXPECT_LT(inside, area / 3);
    // Held down, the button darkens.
    const int cx = (play[0] + play[2]) / 2, edge = play[1] + 4;
    // Taken as a number before the press, since p refers to the session's last picture and may
    // show the new frame afterwards.
    const int before = p.at(cx, edge)[0];
    t.Mouse(SDL_MOUSEBUTTONDOWN, cx, (play[1] + play[3]) / 2);
    t.Frames(1);
    EXPECT_LT(t.picture().at(cx, edge)[0], before - 30);
    // Released where it was pressed, which completes the click that the last check waits on.
    t.Mouse(SDL_MOUSEBUTTONUP, cx, (play[1] + play[3]) / 2);
    t.Frames(2);
    EXPECT_TRUE(t.Until([&] { return t.Active("/Canvas/ModesScreen"); }, 120)) << "the click took the player on";
}

}  // namespace
}  // namespace sk::window_test

namespace sk::window_test {
namespace {

TEST(WindowInput, AGameControllersSticksTriggersAndButtonsBecomeTheGamesAxesAndKeys) {
    const std::string script = TempPath("pad.sk");
    {
        WindowOptions o;
        o.record = script;
        TestWindow t(o);
        // Puts the motion straight into SDL's queue, so no real controller is needed. The events
        // wait there until the next turn.
        auto axis = [&](Uint8 which, Sint16 value) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = which;
            e.caxis.value = value;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        };
        // SDL reports a stick pushed up as negative, while the game's Vertical is expected to be
        // +1, so the sign is turned round on the way.
        axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
        axis(SDL_CONTROLLER_AXIS_LEFTX, 1000);    // inside the dead zone
        // About half of full deflection, 16384 / 32767 = 0.50002, expected below as 6 on Mouse X.
        // The small remainder is why that check has a tolerance.
        axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        SDL_Event b{};
        b.type = SDL_CONTROLLERBUTTONDOWN;
        b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        ASSERT_EQ(SDL_PushEvent(&b), 1);
        t.Frames(2);
        EXPECT_FLOAT_EQ(t.world().input().GetAxis("Vertical"), 1);
        EXPECT_FLOAT_EQ(t.world().input().GetAxis("Horizontal"), 0);
        EXPECT_FLOAT_EQ(t.world().input().GetAxis("Fire1"), 1);
        EXPECT_NEAR(t.world().input().GetAxis("Mouse X"), 6, 0.01);
    }
    const std::string recorded = ReadText(script);
    for (const char* line : {"axis Vertical 1", "axis Throttle 1", "axis \"Mouse X\" 6", "axis Fire1 1", "key Space"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in\n" << recorded;
    // No Horizontal line may appear, not even one with the value 0: 1000 of 32767 is about 3
    // percent of the stick's travel.
    EXPECT_EQ(recorded.find("axis Horizontal"), std::string::npos) << "the dead zone";
}

TEST(WindowOptions, BadValuesAreRefusedWithTheirReasonAndNoDisplayIsNamed) {
    struct Case {
        const char* args;
        int exit;
        const char* says;
    };
    // Exit code 2 goes with a refused command line or scene number, while the run without a
    // display further down ends with 1.
    const Case cases[] = {
        {"window --size 12x12", 2, "--size takes WxH"},
        {"window --size 1280x720x", 2, "--size takes WxH"},
        {"window --record mine.txt", 2, "give a FILE.sk"},
        {"window --record mine.sk --bot", 2, "with --bot the bot plays"},
        {"window --record mine.sk --script " SKIRMISH_SOURCE_DIR "/content/scripts/sample.skirmish", 2,
         "would be missing"},
        {"window --fps-cap -1", 2, "--fps-cap takes"},
        {"window --scene 99 --hidden --mute --save :memory:", 2, "no scene with build index 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Run in a folder of their own, so a refusal that came too late would leave its file there.
        const std::string out = TempPath("options.txt");
        const std::string dir = std::filesystem::path(out).parent_path().string();
        // The cd makes the relative mine.sk land in the test's folder, where the next check looks
        // for it. system() returns a wait status with the exit code in the higher byte, so 512 >>
        // 8 gives 2.
        EXPECT_EQ(std::system(("cd " + dir + " && " + SKIRMISH_CLI + " " + c.args +
                               " --content " SKIRMISH_SOURCE_DIR "/content > " + out + " 2>&1")
                                  .c_str()) >>
                      8,
                  c.exit);
        EXPECT_FALSE(std::filesystem::exists(dir + "/mine.sk")) << "a refused run wrote its script";
        EXPECT_NE(ReadText(out).find(c.says), std::string::npos) << ReadText(out);
    }
    // Both display variables are removed from the child's environment, and --hidden is left out,
    // so the run asks for a visible window with nowhere to show it.
    const std::string out = TempPath("nodisplay.txt");
    EXPECT_EQ(std::system(("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(SKIRMISH_CLI) +
                           " window --mute --frames 3 --save :memory: > " + out + " 2>&1")
                              .c_str()) >>
                  8,
              1);
    EXPECT_NE(ReadText(out).find("no display for the window"), std::string::npos) << ReadText(out);
}

}  // namespace
}  // namespace sk::window_test
