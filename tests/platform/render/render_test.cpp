#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/animation_curve.h"
#include "platform/kits/effects/highlight_effect.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/gui.h"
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
    Ray r = Camera::main()->ScreenPointToRay({Display::width() / 2.0f, Display::height() / 2.0f});
    EXPECT_NEAR(r.direction.z, 1, 1e-5);
}

TEST(Render, CurveHitsItsKeysAndHoldsOutsideThem) {
    AnimationCurve fade({{0, 1, 0, 0}, {0.6f, 0.7f, -1.8f, -1.2f}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(fade.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.6f), 0.7f);
    EXPECT_FLOAT_EQ(fade.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(fade.Evaluate(4), 0);
    EXPECT_FLOAT_EQ(fade.Evaluate(-1), 1);
    float mid = fade.Evaluate(0.8f);
    EXPECT_LT(mid, 0.7f);
    EXPECT_GT(mid, 0.0f);
}

TEST(Render, SmoothDampApproachesWithoutOvershoot) {
    float v = 0, x = 0;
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
    EXPECT_FLOAT_EQ(draws[0].color.a, 1);
    EXPECT_FLOAT_EQ(draws[1].color.a, 0.5f);
    w.Frames(1);
    EXPECT_TRUE(w.world.Get<Overlay>().draws().empty());

    auto roots = w.Build(R"({"name": "Gun", "components": [{"type": "AudioSource", "clip": "shot", "volume": 0.5},
                                                             {"type": "HighlightEffect"}]})");
    roots[0]->GetComponent<AudioSource>()->PlayOneShot("reload", 0.5f);
    AudioSource::PlayClipAtPoint("boom", {1, 2, 3}, 0.8f);
    roots[0]->GetComponent<HighlightEffect>()->SetHighlighted(true);
    auto sounds = w.Trace("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["clip"], "reload");
    EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.25f);
    EXPECT_EQ(sounds[1]["op"], "at_point");
    auto fx = w.Trace("effect");
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0]["object"], "/Gun");
}

}  // namespace
}  // namespace sk::test
