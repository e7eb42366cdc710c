// Start-up: from StartGame (the config read, the platform started, the
// static tables built, the logo scene placed) to the first frame presented,
// the main loop's passes in between run as they come (the first one loads
// the logo's graphics set). The headless platform stands in for the
// window; the asset files are in the page cache after the first run.
//
// Budget: 300 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "headless_game.h"

namespace {

using namespace headless_game;

double Smallest(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    int passes = 0;
    for (auto _ : state) {
        if (!ResetForStart()) {
            state.SkipWithError("no work folder");
            return;
        }
        const Clock::time_point t0 = Clock::now();
        if (StartGame() != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        passes = 0;
        while (HeadlessPresentCount() == 0 && Running != 0 && passes < 10) {
            RunMainLoopPass();
            passes++;
        }
        state.SetIterationTime(Ms(Clock::now() - t0) / 1000.0);
        if (HeadlessPresentCount() == 0) {
            state.SkipWithError("no frame presented");
            return;
        }
    }
    state.counters["passes"] = passes;
    ShutDownPlatform();
}
BENCHMARK(BM_StartToFirstFrame)
    ->UseManualTime()
    ->ComputeStatistics("min", Smallest)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
