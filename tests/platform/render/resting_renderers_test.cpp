#include "platform/render/resting_renderers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/random.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "test_world.h"

namespace sk::test {
namespace {

// A sphere anywhere inside a group's sphere: when the group is surely outside (or inside) a
// view, the pass's own test must find the sphere unseen (or seen), for views of every kind.
TEST(RestingRenderers, AGroupSurelyOutsideOrInsideAViewAnswersForEverySphereInIt) {
    RandomGenerator rng(7);
    int outside = 0, inside = 0;
    for (int i = 0; i < 200000; ++i) {
        CameraView v;
        v.position = {rng.Range(-20.0f, 20.0f), rng.Range(-20.0f, 20.0f), rng.Range(-20.0f, 20.0f)};
        v.toLocal = Quaternion::Euler(rng.Range(-180.0f, 180.0f), rng.Range(-180.0f, 180.0f), 0);
        v.nearClip = rng.Range(0.01f, 2.0f);
        v.farClip = rng.Range(5.0f, 200.0f);
        v.aspect = rng.Range(0.3f, 3.0f);
        v.orthographic = rng.Range(0, 4) == 0;
        if (v.orthographic) v.orthographicSize = rng.Range(1.0f, 30.0f);
        else v.halfViewSlope = std::tan(rng.Range(5.0f, 170.0f) * 0.5f * kDeg2Rad);
        const Vector3 c{rng.Range(-80.0f, 80.0f), rng.Range(-80.0f, 80.0f), rng.Range(-80.0f, 80.0f)};
        const float radius = rng.Range(0.1f, 20.0f);
        const bool out = RestingRenderers::SurelyOutside(v, c, radius);
        const bool in = RestingRenderers::SurelyInside(v, c, radius);
        ASSERT_FALSE(out && in);
        if (!out && !in) continue;
        (out ? outside : inside)++;
        // Spheres inside, many of them touching the group's sphere from within.
        for (int k = 0; k < 20; ++k) {
            const float r = rng.Range(0.0f, radius);
            Vector3 d{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
            if (d.sqrMagnitude() < 1e-6f) continue;
            const float reach = (radius - r) * (k % 2 ? 1.0f : rng.Range(0.0f, 1.0f));
            const Vector3 p = c + d.normalized() * reach;
            ASSERT_EQ(v.SeesSphere(p, r), in) << "view " << i << ", sphere " << k;
        }
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(outside, 10000);
    EXPECT_GT(inside, 1000);
}

// Records the order in which renderers' objects are told, frame by frame.
class Teller : public Behaviour {
public:
    static std::vector<std::pair<long long, int>>* log;
    int index = 0;
    void OnBecameVisible() override { log->push_back({World::Current().frame(), index}); }
    void OnBecameInvisible() override { log->push_back({World::Current().frame(), -index - 1}); }
};
std::vector<std::pair<long long, int>>* Teller::log = nullptr;

// Hundreds of renderers that mostly stay put, a camera that turns and moves through them, and
// now and then one renderer moved, resized, switched off or on, or destroyed: after every frame
// each renderer shows what a check of its own against every camera says, and within a frame
// the objects were told in scene order.
TEST(RestingRenderers, ATurningCameraAmongRestingRenderersShowsWhatEachOneChecksToSee) {
    TestWorld w;
    std::vector<std::pair<long long, int>> log;
    Teller::log = &log;
    nlohmann::json scene = nlohmann::json::array();
    scene.push_back({{"name", "Cam"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}});
    constexpr int kSide = 20;
    for (int i = 0; i < kSide * kSide; ++i)
        scene.push_back({{"name", "R" + std::to_string(i)},
                         {"position", {(i % kSide - kSide / 2) * 6, (i * 7 % 5) - 2, (i / kSide - kSide / 2) * 6}},
                         {"components", {{{"type", "MeshRenderer"}}}}});
    std::vector<GameObject*> objects = w.Build(scene.dump());
    Camera* cam = objects[0]->GetComponent<Camera>();
    cam->farClipPlane = 60;
    std::vector<Renderer*> renderers;
    for (size_t i = 1; i < objects.size(); ++i) {
        auto* t = objects[i]->AddComponent<Teller>();
        t->index = static_cast<int>(i - 1);
        renderers.push_back(objects[i]->GetComponent<Renderer>());
    }
    RandomGenerator rng(3);
    for (int frame = 0; frame < 400; ++frame) {
        cam->transform().set_eulerAngles({10 * std::sin(frame * 0.05f), frame * 2.5f, 0});
        if (frame > 200) cam->transform().set_position({std::sin(frame * 0.02f) * 30, 0, frame * 0.1f - 30});
        if (frame % 7 == 0) {
            const size_t at = static_cast<size_t>(rng.Range(0, static_cast<int>(renderers.size())));
            Renderer* r = renderers[at];
            switch (rng.Range(0, 5)) {
                case 0:
                    r->transform().set_position(r->transform().position() + Vector3{rng.Range(-9.0f, 9.0f), 0, 0});
                    break;
                case 1: r->size = Vector3{1, 1, 1} * rng.Range(0.5f, 8.0f); break;
                case 2: r->set_enabled(!r->enabled()); break;
                case 3: r->gameObject().SetActive(!r->gameObject().activeSelf()); break;
                default:
                    if (renderers.size() > 300) {
                        w.world.Destroy(&r->gameObject());
                        renderers.erase(renderers.begin() + static_cast<std::ptrdiff_t>(at));
                    }
            }
        }
        const size_t before = log.size();
        w.Frames(1);
        for (Renderer* r : renderers) {
            const bool seen = r->isActiveAndEnabled() && cam->Sees(r->boundsCenter(), r->boundsSize());
            ASSERT_EQ(r->isVisible(), seen) << "frame " << frame << ", " << r->gameObject().name;
        }
        for (size_t i = before + 1; i < log.size(); ++i) {
            auto index = [](int v) { return v < 0 ? -v - 1 : v; };
            ASSERT_LT(index(log[i - 1].second), index(log[i].second)) << "told out of order in frame " << frame;
        }
    }
    Teller::log = nullptr;
}

}  // namespace
}  // namespace sk::test
