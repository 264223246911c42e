// What `skirmish run` holds while a long script runs: the heap in use after 20,000 log lines (a
// toast each, one a frame) less what was in use before them, per line. The script runner keeps of
// the log only what `expect log` reads, so a run that restarts a level for hours stays its size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "app/script.h"
#include "app/session.h"

namespace {

using namespace sk;

constexpr int kLines = 20000;

std::string ToastScript() {
    std::string text = "frames 2\n";
    for (int i = 0; i < kLines; ++i)
        text += "call KDR_Advertisement ShowToast \"toast " + std::to_string(i) + " of a long run\"\nframes 1\n";
    return text + "expect log \"never said\"\n";
}

void BM_ScriptHeapPerLogLine(benchmark::State& state) {
    const std::string text = ToastScript();
    double grown = 0;
    for (auto _ : state) {
        SessionOptions o;
        o.content = SKIRMISH_SOURCE_DIR "/content";
        o.save = ":memory:";
        Session session(o);
        session.Start(0);
        const Script script = Script::Parse(text, "long.sk");
        ScriptRunner runner(session.world());
        std::string err;
        const size_t before = mallinfo2().uordblks;
        if (runner.Run(script, err) != ScriptResult::ExpectFailed) {
            state.SkipWithError(("the script did not end at its expect: " + err).c_str());
            break;
        }
        grown += static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
    }
    state.counters["heap_B_per_log_line"] = grown / static_cast<double>(state.iterations()) / kLines;
}
BENCHMARK(BM_ScriptHeapPerLogLine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
