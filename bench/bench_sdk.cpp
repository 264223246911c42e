// What the SDK stand-ins add to a frame: nothing while idle, and one hand-off to the SDK
// thread and back in a frame where a notification falls due.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine/world.h"
#include "platform/sdk/ads_sdk.h"

namespace {

using namespace sk;

void BM_FrameNoSdk(benchmark::State& state) {
    World world;
    world.Step();
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameNoSdk)->Unit(benchmark::kMicrosecond);

// Banners, an interstitial and a rewarded ad loaded; nothing due: the frame checks two flags.
void BM_FrameIdleAds(benchmark::State& state) {
    World world;
    world.MakeCurrent();
    AdsSdk& sdk = world.Get<AdsSdk>();
    sdk.SetLoadSeconds(0.01);
    auto banner = BannerView::Create("b", AdSize::Banner, AdPosition::Top);
    auto inter = InterstitialAd::Create("i");
    auto rewarded = RewardedAd::Create("r");
    banner->LoadAd({});
    inter->LoadAd({});
    rewarded->LoadAd({});
    world.RunFrames(10);
    long long before = bench::Allocations();
    for (auto _ : state) world.Step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameIdleAds)->Unit(benchmark::kMicrosecond);

// A load falls due every frame: the frame hands a tick to the SDK thread, waits for it at the
// start of the next, and delivers the notification.
void BM_FrameWithNotification(benchmark::State& state) {
    World world;
    world.MakeCurrent();
    AdsSdk& sdk = world.Get<AdsSdk>();
    sdk.SetLoadSeconds(0);
    auto inter = InterstitialAd::Create("i");
    long long heard = 0;
    inter->OnAdLoaded = [&] { ++heard; };
    world.RunFrames(2);
    for (auto _ : state) {
        inter->LoadAd({});
        world.Step();
    }
    world.Step();
    state.counters["notifications"] = static_cast<double>(heard);
}
BENCHMARK(BM_FrameWithNotification)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
