// Cost of a durable save: every save is its own transaction synced to disk
// (synchronous=FULL), so the figures are bounded by the disk's flush latency.
// The store file lives under $TMPDIR (default /tmp); point TMPDIR at the disk to measure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/save/sqlite_store.h"

namespace {

class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/skirmish_bench_XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File() const { return path_ + "/progress.db"; }

private:
    std::string path_;
};

// Keys a game would write: a few dozen distinct ones, each rewritten many times.
std::string Key(int i) { return "level." + std::to_string(i % 64) + ".best"; }

void BM_SaveInt(benchmark::State& state) {
    BenchDir dir;
    auto store = sk::SqliteStore::Open(dir.File());
    int i = 0;
    for (auto _ : state) {
        store->SaveInt(Key(i), i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
// Real time: a save mostly waits on the disk, which CPU time does not see.
BENCHMARK(BM_SaveInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A level end that writes a burst of progress at once: the time of the whole burst.
void BM_SaveBurst1000(benchmark::State& state) {
    BenchDir dir;
    auto store = sk::SqliteStore::Open(dir.File());
    int base = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) store->SaveInt(Key(i), base + i);
        base += 1000;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SaveBurst1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
