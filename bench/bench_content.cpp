// Reading and checking content: the whole validation of the default content with one more
// scene of N box colliders, and the JSON parse of that scene alone, with our reader and with
// the JSON library's callback parser (what the reader used before) side by side. A scene far
// beyond the object limit shows that reading stops at the limit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/register_types.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"

namespace {

using namespace sk;
namespace fs = std::filesystem;
using nlohmann::json;

// A scene of n walls, one box collider each, written the way an editor writes it.
std::string ColliderScene(int n) {
    std::ostringstream o;
    o << "{\n \"objects\": [\n";
    for (int i = 0; i < n; ++i)
        o << (i ? ",\n" : "") << "  {\n   \"name\": \"W" << i << "\",\n   \"position\": [" << i % 1000 << ", 0, "
          << i / 1000 << "],\n   \"components\": [\n    {\n     \"type\": \"BoxCollider\",\n     \"size\": [1, 1, 1]\n"
          << "    }\n   ]\n  }";
    o << "\n ]\n}\n";
    return o.str();
}

// The default content with the collider scene listed last, made once per size.
const fs::path& ContentWith(int n) {
    static std::map<int, fs::path> made;
    if (auto it = made.find(n); it != made.end()) return it->second;
    fs::path dir =
        fs::temp_directory_path() / ("skirmish_bench_content_" + std::to_string(::getpid()) + "_" + std::to_string(n));
    fs::remove_all(dir);
    fs::copy(SKIRMISH_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
    std::ofstream(dir / "scenes" / "big.json") << ColliderScene(n);
    std::ifstream in(dir / "scenes" / "index.json");
    json index = json::parse(in);
    index["scenes"].push_back("big");
    std::ofstream(dir / "scenes" / "index.json") << index.dump();
    return made[n] = dir;
}

// A process's first validation: the scene is parsed too (the process keeps a parse while the
// file's bytes stay the same, so each round gives the file one more trailing blank).
void BM_ValidateColliders(benchmark::State& state) {
    const fs::path& dir = ContentWith(static_cast<int>(state.range(0)));
    const std::string scene = ColliderScene(static_cast<int>(state.range(0)));
    size_t problems = 0, round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(dir / "scenes" / "big.json", std::ios::trunc) << scene << std::string(++round % 4096, ' ');
        state.ResumeTiming();
        World world;
        RegisterAllTypes(world.registry());
        world.Get<Content>().SetRoot(dir);
        problems += world.Get<Content>().ValidateAll().size();
    }
    if (problems) state.SkipWithError("the content has problems");
}
BENCHMARK(BM_ValidateColliders)->Arg(1)->Arg(10000)->Arg(19000)->Unit(benchmark::kMillisecond);

void BM_ParseScene(benchmark::State& state) {
    const std::string text = ColliderScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        json doc;
        std::vector<ContentIssue> issues;
        benchmark::DoNotOptimize(ParseContentJson("big.json", text, doc, issues, JsonDocument::Objects));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseScene)->Arg(10000)->Arg(19000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The library's own reader with a callback that keeps everything, as the content reader was.
void BM_ParseSceneLibraryCallback(benchmark::State& state) {
    const std::string text = ColliderScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        json doc = json::parse(text, [](int, json::parse_event_t, json&) { return true; });
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSceneLibraryCallback)->Arg(10000)->Arg(19000)->Unit(benchmark::kMillisecond);

// The library's reader without a callback: the floor the content reader can reach.
void BM_ParseSceneLibraryPlain(benchmark::State& state) {
    const std::string text = ColliderScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        json doc = json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSceneLibraryPlain)->Arg(10000)->Arg(19000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec))
        if (e.path().filename().string().rfind("skirmish_bench_content_" + std::to_string(::getpid()) + "_", 0) == 0)
            fs::remove_all(e.path(), ec);
    return 0;
}
