// The UI's per-frame work (rect settling, layout change checks) and a full list layout.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

using namespace sk;

// The size goes into sizeDelta only; anchors stay as the component sets them unless the caller
// changes them, as BuildList does for the content.
RectTransform* AddRect(World& w, const char* name, Transform* parent, Vector2 size) {
    RectTransform* rt = w.CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->set_sizeDelta(size);
    return rt;
}

// A level list: a canvas, a column of `rows` rows, each with an icon and a label.
RectTransform* BuildList(World& w, int rows) {
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* content = AddRect(w, "Content", &canvas->transform(), {0, 0});
    content->SetLayout({0, 1}, {1, 1}, {0, 0}, {0, 0});
    // The layout group and the size fitter sit on the content object itself, which is the one
    // returned, so a caller can rebuild the list from it.
    content->gameObject().AddComponent<VerticalLayoutGroup>()->spacing = 8;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < rows; ++i) {
        // Each row adds three rects: the row and, as its children, the icon and the label.
        // BM_UiSteadyFrame relies on that number.
        RectTransform* row = AddRect(w, "Row", &content->transform(), {600, 120});
        AddRect(w, "Icon", &row->transform(), {96, 96})->gameObject().AddComponent<Image>();
        AddRect(w, "Label", &row->transform(), {400, 60})->gameObject().AddComponent<Text>()->text = "Level";
    }
    return content;
}

void BM_UiSteadyFrame(benchmark::State& state) {
    World world;
    const int rows = static_cast<int>(state.range(0));
    BuildList(world, rows);
    // The first layout of the new list happens before counting starts, so the loop sees frames in
    // which nothing changes.
    world.RunFrames(2);
    long long before = bench::g_allocations.load();
    for (auto _ : state) world.Step();
    // Three rects a row plus the canvas and the content: 100 rows give 302, 1000 give 3002. A
    // change to BuildList must be carried over here and into the counter below.
    state.counters["rects"] = rows * 3 + 2;
    // The rate is rects per second, and inverting it gives seconds per rect: a frame of 30.2
    // microseconds over 302 rects is 1e-7, shown as 100n.
    state.counters["ns_per_rect"] = benchmark::Counter(static_cast<double>(state.iterations()) * (rows * 3 + 2),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}
// Two sizes show whether the cost per rect stays level as the list grows tenfold.
BENCHMARK(BM_UiSteadyFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ForceRebuildList(benchmark::State& state) {
    World world;
    const int rows = static_cast<int>(state.range(0));
    RectTransform* content = BuildList(world, rows);
    world.Step();
    long long before = bench::g_allocations.load();
    // No frame is stepped and nothing is changed between calls, so each iteration times just the
    // forced layout of the same, already settled list.
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    state.counters["allocs_per_rebuild"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ForceRebuildList)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
