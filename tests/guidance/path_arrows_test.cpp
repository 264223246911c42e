#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "guidance/kdr_arrow_manager.h"
#include "guidance/kdr_arrow_renderer.h"
#include "platform/content/content.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "test_world.h"

namespace sk::test {
namespace {

// A path of way points along +x at the given places, a player whose arrow point is at the
// origin, and the content's segment and head templates.
struct Path {
    explicit Path(const std::vector<float>& xs, const std::string& managerFields = "",
                  const std::string& rendererFields = "") {
        w.UseContent();
        std::ostringstream s;
        s << R"([{"name": "Player", "layer": 8, "components": [{"type": "KDR_ArrowPlayerManager", "PointRenderDirectionalArrows": "/Player/Point"}],
                  "children": [{"name": "Point"}]},
                 {"name": "Path", "components": [{"type": "KDR_ArrowManager", "TargetLayer": 8,
                    "segmentTemplate": "template:guidance/arrow_segment", "arrowTemplate": "template:guidance/arrow_head",
                    "AllRenderesOnGround": [)";
        for (size_t i = 0; i < xs.size(); ++i) s << (i ? ", " : "") << "\"/Path/P" << i << "\"";
        s << "]" << managerFields << R"(}], "children": [)";
        for (size_t i = 0; i < xs.size(); ++i)
            s << (i ? ", " : "") << R"({"name": "P)" << i << R"(", "position": [)" << xs[i]
              << R"(, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                     {"type": "KDR_ArrowRenderer")"
              << rendererFields << "}]}";
        s << "]}]";
        w.Build(s.str());
        manager = w.Get<KDR_ArrowManager>("/Path");
        point = w.world.FindByPath("/Player/Point");
    }
    KDR_ArrowRenderer* R(int i) { return w.Get<KDR_ArrowRenderer>("/Path/P" + std::to_string(i)); }
    GameObject* P(int i) { return w.world.FindByPath("/Path/P" + std::to_string(i)); }
    int ActiveSegments(int i) {
        int n = 0;
        for (auto& s : R(i)->segments) n += s && s->activeSelf();
        return n;
    }
    void Start() { w.Get<KDR_ArrowPlayerManager>("/Player")->RegesterAsPlayer(); }
    // A collider on `layer` walks into way point i's trigger volume.
    void Reach(int i, int layer = 8) {
        GameObject* car = w.Build(R"({"name": "Car", "layer": )" + std::to_string(layer) +
                                  R"(, "components": [{"type": "SphereCollider", "isTrigger": true}]})")[0];
        R(i)->OnTriggerEnter(*car->GetComponent<Collider>());
    }
    std::vector<bool> ActiveWayPoints() {
        std::vector<bool> out;
        for (auto& wp : manager->AllRenderesOnGround) out.push_back(wp->activeSelf());
        return out;
    }

    TestWorld w;
    KDR_ArrowManager* manager = nullptr;
    GameObject* point = nullptr;
};

// The arc worked out here in double precision from its description: a circle through both
// ends rising `height` in the middle; segments one segment length apart from a scrolled start.
struct Arc {
    double D, r, k, a, s, F;
    int m;
    Arc(double D_, double h, double seg) : D(D_) {
        r = h / 2 + D * D / (8 * h);
        k = r - h;
        a = std::acos(k / r);
        m = static_cast<int>(2 * a * r / seg) + 1;
        s = seg / r * 180 / M_PI;
        F = Point(s / 2)[2];
    }
    // The point reached from the arc's start by turning `deg` degrees about the centre (0, -k, D/2).
    std::vector<double> Point(double deg) const {
        const double t = deg * M_PI / 180, y = k, z = -D / 2;
        return {0, -k + y * std::cos(t) - z * std::sin(t), D / 2 + y * std::sin(t) + z * std::cos(t)};
    }
};

double Alpha(double d0, double d1, double dmax) {
    auto c = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return c(c(d0 / dmax) + c(d1 / dmax) - 1);
}

TEST(PathArrows, ArcSegmentsSitOnTheCircleScrollWithTimeAndFadeAtBothEnds) {
    struct Case {
        float D, height, seg;
        int m;  // by hand: about 2D + 1 on the flat default arcs
    };
    // The last arc rises far above its short chord, nearly a whole circle: its first segments
    // stand upside down.
    for (Case c : {Case{3.3f, 0.01f, 0.5f, 7}, Case{10, 0.5f, 0.5f, 21}, Case{6, 2, 0.75f, 11},
                   Case{1.2f, 0.01f, 0.5f, 3}, Case{0.002f, 10, 0.5f, 63}}) {
        SCOPED_TRACE(c.D);
        Path p({0, c.D}, R"(, "segmentLength": )" + std::to_string(c.seg),
               R"(, "height": )" + std::to_string(c.height));
        p.Start();
        p.w.Seconds(1.37);  // some scroll under way
        KDR_ArrowRenderer* r = p.R(0);
        p.w.Frames(1);
        const double time = static_cast<float>(p.w.world.time());
        const Arc arc(c.D, c.height, c.seg);
        ASSERT_EQ(arc.m, c.m);
        ASSERT_EQ(p.ActiveSegments(0), c.m);
        ASSERT_EQ(r->segments.size(), static_cast<size_t>(c.m));
        const double scroll = std::fmod(arc.s * time * 1.0, arc.s);
        if (c.D == 3.3f) {  // the worked figures
            EXPECT_NEAR(arc.r, 136, 0.5);
            EXPECT_NEAR(arc.s, 0.21, 0.005);
            EXPECT_NEAR(arc.F, 0.25, 0.005);
        }
        for (int i = 0; i < c.m; ++i) {
            SCOPED_TRACE(i);
            const auto pt = arc.Point(scroll + arc.s * i);
            const Vector3 got = r->segments[static_cast<size_t>(i)]->transform().localPosition();
            const double tol = 2e-6 * arc.r + 1e-5;
            EXPECT_NEAR(got.x, 0, tol);
            EXPECT_NEAR(got.y, pt[1], tol);
            EXPECT_NEAR(got.z, pt[2], tol);
            const float alpha = r->renderers[static_cast<size_t>(i)]->material->color.a;
            EXPECT_NEAR(alpha, Alpha(pt[2], (c.D - 0.35) - pt[2], arc.F), 2e-3);
            // Each segment stands square to the arc: its up axis points away from the centre.
            const Vector3 up = r->segments[static_cast<size_t>(i)]->transform().localRotation() * Vector3::up();
            const double len = std::hypot(pt[1] + arc.k, pt[2] - c.D / 2);
            EXPECT_NEAR(up.y, (pt[1] + arc.k) / len, 1e-4);
            EXPECT_NEAR(up.z, (pt[2] - c.D / 2) / len, 1e-4);
        }
        // Past D - fadeDistance a segment is fully transparent; the head sits at the far end.
        const auto last = arc.Point(scroll + arc.s * (c.m - 1));
        if (last[2] > c.D - 0.35) {
            EXPECT_EQ(r->renderers.back()->material->color.a, 0.0f);
        }
        ASSERT_TRUE(r->arrow);
        EXPECT_NEAR(r->arrow->transform().localPosition().z, c.D, 1e-4);
        EXPECT_NEAR(r->arrow->transform().localPosition().y, 0, 1e-4);
        // The way point travels with the player's point and faces the next way point (+x).
        EXPECT_NEAR((p.P(0)->transform().rotation() * Vector3::forward()).x, 1, 1e-5);
    }
}

// An arc between way points that stay put is worked out once; whatever it depends on changing
// (either end, the height, the segment length) redraws it from the new values.
TEST(PathArrows, AnArcFollowsEachChangeOfWhatItIsWorkedOutFrom) {
    struct Case {
        const char* what;
        std::function<void(Path&)> change;
        float D, height, seg;
    };
    const Case cases[] = {
        {"nothing", [](Path&) {}, 5, 0.01f, 0.5f},
        {"the far end",
         [](Path& p) {
             p.P(2)->transform().set_position({13, 0, 0});
         },
         8, 0.01f, 0.5f},
        {"the near end",
         [](Path& p) {
             p.P(1)->transform().set_position({7, 0, 0});
         },
         3, 0.01f, 0.5f},
        {"the height", [](Path& p) { p.R(1)->height = 1.5f; }, 5, 1.5f, 0.5f},
        {"the segment length", [](Path& p) { p.R(1)->segmentLength = 0.8f; }, 5, 0.01f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Path p({0, 5, 10});
        p.Start();
        p.w.Seconds(0.5);
        c.change(p);
        p.w.Seconds(0.73);
        KDR_ArrowRenderer* r = p.R(1);
        const double time = static_cast<float>(p.w.world.time());
        const Arc arc(c.D, c.height, c.seg);
        ASSERT_EQ(p.ActiveSegments(1), arc.m);
        const double scroll = std::fmod(arc.s * time, arc.s);
        for (int i = 0; i < arc.m; ++i) {
            const auto pt = arc.Point(scroll + arc.s * i);
            const Vector3 got = r->segments[static_cast<size_t>(i)]->transform().localPosition();
            const double tol = 2e-6 * arc.r + 1e-5;
            EXPECT_NEAR(got.y, pt[1], tol) << i;
            EXPECT_NEAR(got.z, pt[2], tol) << i;
        }
        EXPECT_NEAR(r->arrow->transform().localPosition().z, c.D, 1e-4);
        EXPECT_NEAR((p.P(1)->transform().rotation() * Vector3::forward()).x, 1, 1e-5);
    }
}

// Content bounds the arcs between way points, not the one from wherever the player stands: an
// arc that would need more segments than any authored one draws the first of them and says so.
TEST(PathArrows, AnArcTooLongForItsSegmentsDrawsTheBoundAndSaysSoOnce) {
    Path p({0, 5});
    p.point->transform().set_position({-5000, 0, 0});
    ASSERT_GT(Arc(5000, 10, 0.5).m, KDR_ArrowRenderer::kMaxArcSegments);
    p.Start();
    p.R(0)->height = 10;
    p.w.Seconds(0.5);
    EXPECT_EQ(p.ActiveSegments(0), KDR_ArrowRenderer::kMaxArcSegments);
    EXPECT_EQ(p.R(0)->segments.size(), static_cast<size_t>(KDR_ArrowRenderer::kMaxArcSegments));
    EXPECT_TRUE(p.w.Logged("needs more than 2000 segments; drawing the first 2000"));
}

TEST(PathArrows, SegmentsArePooledAndEachFadesOnItsOwnMaterial) {
    Path p({0, 4.1f});
    p.Start();
    p.w.Frames(1);
    ASSERT_EQ(p.ActiveSegments(0), 9);
    auto* r = p.R(0);
    EXPECT_NE(r->renderers[0]->material.get(), r->renderers[1]->material.get());
    // The player's point comes closer: the arc shrinks to 4 segments, the rest wait switched off.
    p.point->transform().set_position({2.5f, 0, 0});
    p.w.Frames(1);
    EXPECT_EQ(r->segments.size(), 9u);
    EXPECT_EQ(p.ActiveSegments(0), 4);
    p.point->transform().set_position({0, 0, 0});
    p.w.Frames(1);
    EXPECT_EQ(r->segments.size(), 9u);
    EXPECT_EQ(p.ActiveSegments(0), 9);

    // fadeDistance 0: no alpha is touched.
    Path still({0, 3}, R"(, "fadeDistance": 0)");
    still.Start();
    still.w.Frames(3);
    ASSERT_FALSE(still.R(0)->renderers.empty());
    for (auto& mr : still.R(0)->renderers) EXPECT_EQ(mr->material->color.a, 1.0f);
}

TEST(PathArrows, WayPointsSwitchOffAsTheyAreReachedAndTheLastEndsThePath) {
    Path p({0, 10, 20, 30, 40});
    p.w.Frames(2);
    EXPECT_EQ(p.R(1)->segments.size(), 0u);  // nothing drawn before the path starts
    p.Start();
    p.w.Frames(1);
    EXPECT_EQ(p.R(0)->startpos.get(), p.point);
    EXPECT_EQ(p.R(0)->endpos.get(), p.P(1));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(p.R(k)->startpos.get(), p.P(k)) << k;
    EXPECT_FALSE(p.R(4)->UpadteArrows);

    p.Reach(1, 3);  // another layer reaches nothing
    EXPECT_EQ(p.ActiveWayPoints(), (std::vector<bool>{true, true, true, true, true}));
    // A short cut: way point 2 before way point 1.
    p.Reach(2);
    EXPECT_EQ(p.ActiveWayPoints(), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(p.manager->ActiveArrowRendere.get(), p.R(2));
    EXPECT_EQ(p.R(2)->startpos.get(), p.point);
    EXPECT_EQ(p.R(2)->endpos.get(), p.P(3));
    EXPECT_FALSE(p.P(2)->GetComponent<Collider>()->enabled());  // reached once only
    p.w.Frames(1);
    EXPECT_NEAR(p.P(2)->transform().position().x, 0, 1e-5);  // it now travels with the player
    p.Reach(3);
    EXPECT_EQ(p.ActiveWayPoints(), (std::vector<bool>{false, false, false, true, true}));
    p.Reach(4);
    EXPECT_EQ(p.ActiveWayPoints(), (std::vector<bool>{false, false, false, false, false}));
}

TEST(PathArrows, ASecondStartLeavesWayPointZeroAndRedrawsTheRestFromTheirOwnPlaces) {
    Path p({0, 10, 20, 30});
    p.w.Frames(1);  // the manager hands its settings (the target layer) to the way points
    p.Start();
    p.Reach(1);
    EXPECT_EQ(p.R(1)->startpos.get(), p.point);
    p.Start();
    EXPECT_EQ(p.R(0)->startpos.get(), p.point);
    EXPECT_EQ(p.R(1)->startpos.get(), p.P(1));  // the active arc no longer starts at the player

    // A path of one way point (made in code: content rejects it) is never started.
    TestWorld w;
    GameObject* path = w.world.CreateObject("Path");
    auto* m = path->AddComponent<KDR_ArrowManager>();
    GameObject* only = w.world.CreateObject("P0", &path->transform());
    auto* r = only->AddComponent<KDR_ArrowRenderer>();
    m->AllRenderesOnGround.emplace_back(only);
    w.Frames(1);
    m->StartRenderingArrows(path);
    w.Frames(1);
    EXPECT_FALSE(r->UpadteArrows);
    EXPECT_FALSE(m->ActiveArrowRendere);
}

TEST(PathArrows, DesignerToolsAddWayPointsTwoMetresOnAndClearThePath) {
    TestWorld w;
    w.UseContent();
    w.Build(
        R"([{"name": "Proto", "active": false, "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "KDR_ArrowRenderer"}]}])");
    // The designer starts from an empty path, which content would not accept yet.
    GameObject* path = w.world.CreateObject("Path");
    path->transform().set_position({5, 0, 5});
    auto* m = path->AddComponent<KDR_ArrowManager>();
    m->arrowRenderer = w.Get<KDR_ArrowRenderer>("/Proto");
    m->AddWayPoint();
    m->AddWayPoint();
    m->AllRenderesOnGround.back()->GetComponent<KDR_ArrowRenderer>()->AddNextWayPoint();
    ASSERT_EQ(m->AllRenderesOnGround.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject* wp = m->AllRenderesOnGround[static_cast<size_t>(i)].get();
        EXPECT_EQ(wp->name, "Path Point " + std::to_string(i));
        EXPECT_EQ(wp->transform().parent(), &m->transform());
        EXPECT_EQ(wp->transform().localPosition(), (Vector3{2.0f * i, 0, 2.0f * i}));
    }
    GameObject* first = m->AllRenderesOnGround[0].get();
    m->ResetAllDataOfPath();
    EXPECT_TRUE(m->AllRenderesOnGround.empty());
    EXPECT_TRUE(first->destroyed());
}

TEST(PathArrows, APathOfOneWayPointOrAWayPointWithoutRendererIsAContentError) {
    TestWorld w;
    try {
        w.content().BuildFromText(
            R"([{"name": "Path", "components": [{"type": "KDR_ArrowManager", "AllRenderesOnGround": ["/Path/A"]}],
                                       "children": [{"name": "A"}]}])",
            "driving.json");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        std::string all;
        for (auto& i : e.issues()) all += i.Format() + "\n";
        EXPECT_NE(all.find("driving.json"), std::string::npos) << all;
        EXPECT_NE(all.find("/Path"), std::string::npos) << all;
        EXPECT_NE(all.find("KDR_ArrowManager"), std::string::npos) << all;
        EXPECT_NE(all.find("AllRenderesOnGround"), std::string::npos) << all;
        EXPECT_NE(all.find("at least 2 way points"), std::string::npos) << all;
        EXPECT_NE(all.find("carries no KDR_ArrowRenderer"), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace sk::test
