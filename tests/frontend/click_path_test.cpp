/*
 * Plays the game through its window as a person would, from the privacy screen to a level and back
 * to the menu, and checks separately that a toast is drawn and goes away. Synthetic mouse events
 * go in between frames, and the results are read back from two sides: the world's trace says what
 * the game did, the kept pictures say what reached the screen. Trace capture has to be on before
 * the first click, because the later checks search the lines gathered since then. Object paths are
 * the link between the world's objects and the boxes the renderer drew for them.
 */
#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "window_fixture.h"

namespace sk::window_test {
namespace {

// Searches the whole captured trace, so an earlier accepted press of the same path also counts. A
// press that the game refused does not.
bool Pressed(TestWindow& t, const std::string& path) {
    for (const auto& l : t.Trace("ui"))
        if (l.value("op", "") == "press" && l.value("path", "") == path && l.value("accepted", false)) return true;
    return false;
}

// The first button under the object that takes taps now.
std::string FirstTappable(TestWindow& t, const std::string& under) {
    GameObject* go = t.world().FindByPath(under);
    if (!go) return {};
    // Two views must agree: the component accepts a tap, and the renderer has a drawn hit box for
    // its path. Click needs that box to aim at. An empty result means no such button yet, which
    // lets Until poll this.
    for (Button* b : go->GetComponentsInChildren<Button>())
        if (b->CheckTap().accepted && t.w->renderer().ui().HitOf(b->gameObject().path())) return b->gameObject().path();
    return {};
}

// The HUD's countdown: the label that reads minutes:seconds.
std::string CountdownPath(TestWindow& t) {
    // Tells the countdown by its shape: "2:05" has four characters and its colon at index 4 - 3 =
    // 1. The length is tested first, since a shorter text could make the unsigned subtraction wrap
    // round.
    for (Text* text : t.world().FindObjectsOfType<Text>())
        if (text->text.size() >= 4 && text->text[text->text.size() - 3] == ':') return text->gameObject().path();
    return {};
}

TEST(WindowClickPath, LaunchPrivacyCharacterStartModeLevelAShotAKillAndBackToTheMenu) {
    TestWindow t({});
    t.world().trace().SetCapture(true);
    // Waits for both the active screen and the button's drawn box, as a screen can be active
    // before a frame has drawn it. The checks here are EXPECTs, so a failed step is reported and
    // the walk goes on.
    auto clickWhenShown = [&](const std::string& screen, const std::string& button) {
        EXPECT_TRUE(t.Until([&] { return t.Active(screen) && t.w->renderer().ui().HitOf(button); }))
            << screen << " never showed " << button;
        t.Frames(3);
        EXPECT_TRUE(t.Click(button)) << button;
        t.Frames(3);
        EXPECT_TRUE(Pressed(t, button)) << button << " was not pressed by the click";
    };
    clickWhenShown("/Canvas/Privacypolicy", "/Canvas/Privacypolicy/Accept");
    clickWhenShown("/Canvas/CharacterSelection", "/Canvas/CharacterSelection/Cards/Character0");
    clickWhenShown("/Canvas/CharacterSelection", "/Canvas/CharacterSelection/Continue");
    clickWhenShown("/Canvas/Start", "/Canvas/Start/Play");
    clickWhenShown("/Canvas/ModesScreen", "/Canvas/ModesScreen/Page1/Mode0");
    // Which level can be tapped is decided by the running game, so its path is looked up, not
    // written here.
    ASSERT_TRUE(t.Until([&] { return !FirstTappable(t, "/Canvas/LevelSelection/List").empty(); }, 600));
    const std::string level = FirstTappable(t, "/Canvas/LevelSelection/List");
    t.Frames(3);
    ASSERT_TRUE(t.Click(level));
    clickWhenShown("/Canvas/FinalPlaySubMenu", "/Canvas/FinalPlaySubMenu/Play");
    clickWhenShown("/Canvas/MissionPannel", "/Canvas/MissionPannel/Start");
    ASSERT_FALSE(t.Trace("level").empty()) << "the level started";

    // The HUD's countdown is drawn, and its picture changes as the seconds go.
    const std::string countdown = CountdownPath(t);
    ASSERT_FALSE(countdown.empty());
    t.Frames(2);
    int box[4];
    ASSERT_TRUE(t.DrawnBox(countdown, box));
    // Kept as a copy, because picture() returns a reference to the session's last picture and the
    // frames below bring new ones.
    const Picture before = t.picture();
    t.Frames(130);
    EXPECT_GT(ChangedPixels(before, t.picture(), box), 20) << "the countdown's digits changed on screen";

    // A click on the world fires the weapon.
    const size_t shots = t.Trace("player").size();
    t.Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    t.Frames(20);
    t.Mouse(SDL_MOUSEBUTTONUP, 640, 360);
    t.Frames(2);
    // Only entries from index shots on are read, so a shot traced before this click cannot pass
    // the test.
    bool shot = false;
    const auto player = t.Trace("player");
    for (size_t i = shots; i < player.size(); ++i) shot = shot || player[i].value("op", "") == "shot";
    EXPECT_TRUE(shot);

    // The bot takes the aim for a kill, then hands back.
    t.world().Get<Autoplay>().SetEnabled(true);
    auto killed = [&] {
        for (const auto& e : t.Trace("event"))
            if (e.value("name", "") == "AI_KILLED") return true;
        return false;
    };
    EXPECT_TRUE(t.Until(killed, 3600));
    t.world().Get<Autoplay>().SetEnabled(false);

    // Pause, Home, past the ads, to the menu.
    clickWhenShown("/Canvas/HeadsUp", "/Canvas/HeadsUp/PauseButton");
    clickWhenShown("/Canvas/Pause", "/Canvas/Pause/Home");
    auto atMenu = [&] { return t.world().FindByPath("/MenuManager") != nullptr && t.Active("/Canvas/Start"); };
    // The limit counts passes, not frames: a pass that clicks takes two turns, any other takes
    // one. Ads may come in either form or not at all, so each pass looks afresh at what is shown.
    for (int i = 0; i < 3000 && !atMenu(); ++i) {
        UiRenderer& ui = t.w->renderer().ui();
        if (ui.adCloseShown()) {
            const UiRenderer::Box b = ui.adCloseBox();
            int x, y;
            // The box is in display coordinates while mouse events take window pixels, so its
            // middle is converted before the click.
            t.w->DisplayToWindow({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}, x, y);
            t.ClickAt(x, y);
        } else if (t.Active("/Canvas/InterstialAd") && ui.HitOf("/Canvas/InterstialAd/Close")) {
            t.Click("/Canvas/InterstialAd/Close");
        } else {
            t.Frames(1);
        }
    }
    EXPECT_TRUE(atMenu()) << "back at the menu's start screen";
    EXPECT_EQ(t.err.str(), "");
}

TEST(WindowPictures, AToastAppearsOnScreenWhenTheGameShowsOne) {
    TestWindow t({});
    t.Frames(30);
    int area[4] = {340, 560, 940, 640};  // where toasts stand, above the banner
    const Picture before = t.picture();
    t.w->RunCommand("call KDR_Advertisement ShowToast \"Sorry No Ads Are Available\"");
    t.Frames(2);
    EXPECT_GT(ChangedPixels(before, t.picture(), area), 500);
    // The toast's plate is a dark grey of its own.
    auto plate = [&](const Picture& p) {
        // Counts pixels whose channels all lie within 33 to 43. Unlike ChangedPixels this does not
        // clamp the area, so the picture must cover it.
        int n = 0;
        for (int y = area[1]; y < area[3]; ++y)
            for (int x = area[0]; x < area[2]; ++x) {
                const unsigned char* c = p.at(x, y);
                n += std::abs(c[0] - 38) < 6 && std::abs(c[1] - 38) < 6 && std::abs(c[2] - 38) < 6;
            }
        return n;
    };
    EXPECT_GT(plate(t.picture()), 5000);
    // Gone after its time.
    t.Frames(200);
    // A few hundred matches are allowed, since the scene behind may hold some pixels of the same
    // grey.
    EXPECT_LT(plate(t.picture()), 300);
}

}  // namespace
}  // namespace sk::window_test
