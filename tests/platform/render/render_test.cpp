/*
 * Runs frames of a test world and checks what the rendering code reports: when renderers come into
 * and go out of view, what the overlay recorded, and which sounds and effects were traced.
 * Visibility is settled during a frame, so a test changes the scene first, runs `Frames` and then
 * reads the result. Behaviours defined here must be registered with the world before a scene that
 * names them is built. The curve and damping tests need no world.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/animation_curve.h"
#include "platform/kits/effects/highlight_effect.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/gui.h"
#include "platform/render/renderer.h"
#include "test_world.h"

namespace sk::test {
namespace {

class Watcher : public Behaviour {
public:
    std::vector<std::string> seen;
    void OnBecameVisible() override { seen.push_back("visible"); }
    void OnBecameInvisible() override { seen.push_back("invisible"); }
};

TEST(Render, RenderersHearWhenTheyComeIntoAndLeaveEveryCamerasView) {
    TestWorld w;
    w.world.registry().Component<Watcher>("Watcher");
    auto roots = w.Build(R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                             {"name": "Box", "position": [0, 0, 10], "components": [{"type": "MeshRenderer"}, {"type": "Watcher"}]}])");
    Watcher* watcher = roots[1]->GetComponent<Watcher>();
    w.Frames(1);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"visible"}));
    roots[1]->transform().set_position({0, 0, -10});  // behind the camera
    w.Frames(1);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"visible", "invisible"}));
    EXPECT_EQ(Camera::main(), roots[0]->GetComponent<Camera>());
    // The middle of the screen looks straight along the camera's axis, which is +z for a camera
    // that has not been turned.
    Ray r = Camera::main()->ScreenPointToRay({Display::width() / 2.0f, Display::height() / 2.0f});
    EXPECT_NEAR(r.direction.z, 1, 1e-5);
}

// Moves the main camera aside when its renderer comes into view.
class CameraMover : public Behaviour {
public:
    // Runs in the middle of the visibility pass, so renderers checked after this one must be
    // judged from the camera's new place. The move takes the right edge from x = 11.1 to 10.1, and
    // a box at 11 is lost.
    void OnBecameVisible() override { Camera::main()->transform().set_position({-1, 0, 0}); }
};

TEST(Render, VisibilityFollowsEveryChangeOfARendererOrACamera) {
    // A box near the right edge of the view (seen out to x = 11.1 at this depth and size).
    // "Early" is checked before the box in every frame.
    const std::string scene = R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Early", "position": [0, 0, 10], "components": [{"type": "MeshRenderer"}, {"type": "CameraMover"}]},
        {"name": "Holder", "children": [{"name": "Box", "position": [11, 0, 10], "components": [{"type": "MeshRenderer"}]}]}])";
    struct Case {
        const char* change;
        float boxX;  // where the box starts
        std::function<void(TestWorld&)> apply;
    };
    auto box = [](TestWorld& w) { return w.world.FindByPath("/Holder/Box"); };
    auto cam = [](TestWorld& w) { return w.Get<Camera>("/Cam"); };
    const Case cases[] = {
        {"the renderer moved", 11,
         [&](TestWorld& w) {
             box(w)->transform().set_position({12, 0, 10});
         }},
        {"its parent moved", 11,
         [](TestWorld& w) {
             // The parent's shift of 1 puts the box at x = 12 in the world while its local
             // position stays 11.
             w.world.FindByPath("/Holder")->transform().set_position({1, 0, 0});
         }},
        {"its size, written as a field", 11,
         [&](TestWorld& w) {
             // The middle of the box is already outside the view and just its extent reaches in,
             // so shrinking it hides it. The write goes to a plain field, with no setter call to
             // announce the change.
             box(w)->GetComponent<Renderer>()->size = {0.1f, 0.1f, 0.1f};
         }},
        {"its scale", 11,
         [&](TestWorld& w) {
             box(w)->transform().set_localScale({0.1f, 0.1f, 0.1f});
         }},
        {"switched off", 11, [&](TestWorld& w) { box(w)->GetComponent<Renderer>()->set_enabled(false); }},
        {"the camera moved", 11,
         [&](TestWorld& w) {
             cam(w)->transform().set_position({-1, 0, 0});
         }},
        {"the camera turned", 11,
         [&](TestWorld& w) {
             // At x = 11, z = 10 the box stands about 48 degrees to the side; turning the camera 5
             // degrees away makes that about 53.
             cam(w)->transform().set_eulerAngles({0, -5, 0});
         }},
        {"the field of view", 11, [&](TestWorld& w) { cam(w)->fieldOfView = 50; }},
        {"the far plane", 11, [&](TestWorld& w) { cam(w)->farClipPlane = 5; }},
        {"the near plane", 11, [&](TestWorld& w) { cam(w)->nearClipPlane = 12; }},
        {"orthographic", 11, [&](TestWorld& w) { cam(w)->orthographic = true; }},
        {"the screen's shape", 11, [](TestWorld&) { Display::SetSize(1000, 1000); }},
        {"a second camera", 12,
         [](TestWorld& w) {
             // From x = 5 the box at 12 is 7 to the side, inside the 11.1 the view reaches. This
             // is the one case that goes from unseen to seen.
             w.Build(R"({"name": "Cam2", "position": [5, 0, 0], "components": [{"type": "Camera"}]})");
         }},
        {"a behaviour told of an earlier renderer moved the camera", 11,
         [](TestWorld& w) { w.Get<Renderer>("/Early")->set_enabled(true); }},
    };
    // Once at the first frame, and once after the box has rested among many renderers that
    // stay put (behind the camera), so that groups of them answer for it.
    for (bool rested : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(rested ? "rested" : "fresh");
            TestWorld w;
            w.world.registry().Component<CameraMover>("CameraMover");
            w.Build(scene);
            if (rested) {
                // A grid of 10 by 10, spaced 3 apart at z = -40: number 57 stands at x = 21, y =
                // 15.
                nlohmann::json still = nlohmann::json::array();
                for (int i = 0; i < 100; ++i)
                    still.push_back({{"name", "Still" + std::to_string(i)},
                                     {"position", {i % 10 * 3, i / 10 * 3, -40}},
                                     {"components", {{{"type", "MeshRenderer"}}}}});
                w.Build(still.dump());
            }
            // Early must be off during the starting frames, or its CameraMover would shift the
            // camera before the change under test.
            w.Get<Renderer>("/Early")->set_enabled(false);
            box(w)->transform().set_position({c.boxX, 0, 10});
            w.Frames(rested ? 40 : 1);
            Renderer* r = box(w)->GetComponent<Renderer>();
            const bool before = r->isVisible();
            c.apply(w);
            w.Frames(1);
            // The expected answer is worked out after the frame by asking every camera about the
            // renderer's present bounds. A renderer that is switched off counts as unseen whatever
            // the cameras say.
            bool seen = false;
            if (r->isActiveAndEnabled())
                for (Camera* camera : w.world.FindObjectsOfType<Camera>())
                    seen = seen || camera->Sees(r->boundsCenter(), r->boundsSize());
            // Guards the table itself: if a change left the answer as it was, a stale result would
            // pass unnoticed.
            EXPECT_NE(seen, before) << c.change << ": the change matters";
            EXPECT_EQ(r->isVisible(), seen) << c.change;
            // The display size is not part of the TestWorld, so the 1000 by 1000 of one case would
            // carry over into the next.
            Display::SetSize(1920, 1080);
        }
}

TEST(Render, CurveHitsItsKeysAndHoldsOutsideThem) {
    AnimationCurve fade({{0, 1, 0, 0}, {0.6f, 0.7f, -1.8f, -1.2f}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(fade.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.6f), 0.7f);
    EXPECT_FLOAT_EQ(fade.Evaluate(1), 0);
    // Time 4 is past the last key, whose value 0 holds; time -1 is before the first, whose value 1
    // holds.
    EXPECT_FLOAT_EQ(fade.Evaluate(4), 0);
    EXPECT_FLOAT_EQ(fade.Evaluate(-1), 1);
    float mid = fade.Evaluate(0.8f);
    EXPECT_LT(mid, 0.7f);
    EXPECT_GT(mid, 0.0f);
}

TEST(Render, SmoothDampApproachesWithoutOvershoot) {
    float v = 0, x = 0;
    // `v` carries the speed from call to call. The bound is checked at each step, because a swing
    // past 10 that settled back would escape the final check.
    for (int i = 0; i < 200; ++i) {
        x = SmoothDamp(x, 10, v, 0.2f, 0.02f);
        EXPECT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3);
}

TEST(Render, OverlayKeepsTheFramesDrawsAndSoundAndEffectsAreTraced) {
    TestWorld w;
    Texture2D t(1, 1);
    t.SetPixel(0, 0, Color{0, 0, 0, 0.5f});
    GUI::DrawTexture({0, 0, 1920, 1080}, t);  // not applied yet: white
    t.Apply();
    GUI::DrawTexture({0, 0, 1920, 1080}, t);
    auto& draws = w.world.Get<Overlay>().draws();
    ASSERT_EQ(draws.size(), 2u);
    // The first draw keeps alpha 1 although Apply ran before this check: its colour was fixed when
    // it was drawn.
    EXPECT_FLOAT_EQ(draws[0].color.a, 1);
    EXPECT_FLOAT_EQ(draws[1].color.a, 0.5f);
    w.Frames(1);
    // Running a frame empties the list, so draws have to be read before it.
    EXPECT_TRUE(w.world.Get<Overlay>().draws().empty());

    auto roots = w.Build(R"({"name": "Gun", "components": [{"type": "AudioSource", "clip": "shot", "volume": 0.5},
                                                             {"type": "HighlightEffect"}]})");
    roots[0]->GetComponent<AudioSource>()->PlayOneShot("reload", 0.5f);
    AudioSource::PlayClipAtPoint("boom", {1, 2, 3}, 0.8f);
    roots[0]->GetComponent<HighlightEffect>()->SetHighlighted(true);
    auto sounds = w.Trace("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["clip"], "reload");
    // The one-shot's 0.5 is multiplied by the source's own volume of 0.5.
    EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.25f);
    EXPECT_EQ(sounds[1]["op"], "at_point");
    auto fx = w.Trace("effect");
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0]["object"], "/Gun");
}

}  // namespace
}  // namespace sk::test
