#include "window_fixture.h"

namespace sk::window_test {
namespace {

// A person's click as the X server delivers it: xdotool moves the real pointer over the window
// and clicks the privacy policy's Accept; the recorded script replays to the same trace.
TEST(WindowXdotool, ARealClickOnTheXWindowIsTakenRecordedAndReplays) {
    ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool (Debian xdotool) is needed";
    const std::string script = TempPath("xdotool.sk"), a = TempPath("xdotool_window.jsonl"),
                      b = TempPath("xdotool_replay.jsonl");
    // The window runs in real time: the privacy policy shows after 3.5 s, the click comes at
    // 5.5 s where its Accept button is drawn, and the run ends at 8 s.
    const std::string cmd = std::string(SKIRMISH_CLI) + " window --save :memory: --seed 3 --frames 480 --record " +
                            script + " --trace " + a +
                            " & pid=$!; sleep 5.5; xdotool mousemove 640 569 click 1; wait $pid";
    ASSERT_EQ(std::system(("sh -c '" + cmd + "'").c_str()) >> 8, 0);
    const std::string recorded = ReadText(script);
    EXPECT_NE(recorded.find("press /Canvas/Privacypolicy/Accept"), std::string::npos) << recorded;
    ASSERT_EQ(Cli("run --script " + script + " --save :memory: --seed 3 --trace " + b), 0);
    EXPECT_EQ(ReadText(a), ReadText(b));
}

}  // namespace
}  // namespace sk::window_test
