// A graphics-set switch as the main loop makes it: LoadGraphicsSet empties
// the sprite sets, lets go of every picture and loads the new set's sheets
// (BMP files, in the page cache after the first run) and cuts them.
//
// BM_StageSet/set:N: the title's set, a stage's set (10-26 for stages 1-17)
// or the staff roll's (108).
// BM_FinalStageBossSet/state:S: the final stage's set (27) as the rush loads
// it for each of its fights: the stage's common part and the boss part its
// controller's state picks (odd states 1-33 the bosses of stages 1-17 in
// rush order, 35 the stage's whole sheet, 37 the common part alone, 50 the
// fight that brings stage 14's boss back).
//
// Budget: 30 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "autoplay/autoplay.h"
#include "headless_game.h"

namespace {

using namespace headless_game;

double Smallest(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

constexpr int FinalStage = 18;

const int StageSets[] = {
    GraphicsSet::Title,   GraphicsSet::Stage1,  GraphicsSet::Stage2,  GraphicsSet::Stage3,
    GraphicsSet::Stage4,  GraphicsSet::Stage5,  GraphicsSet::Stage6,  GraphicsSet::Stage7,
    GraphicsSet::Stage8,  GraphicsSet::Stage9,  GraphicsSet::Stage10, GraphicsSet::Stage11,
    GraphicsSet::Stage12, GraphicsSet::Stage13, GraphicsSet::Stage14, GraphicsSet::Stage15,
    GraphicsSet::Stage16, GraphicsSet::Stage17, GraphicsSet::Stage99,
};

const int RushStates[] = {1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21,
                          23, 25, 27, 29, 31, 33, 35, 37, 50};

void Time(benchmark::State& state, int set)
{
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = CpuMs();
        const Clock::time_point t0 = Clock::now();
        LoadGraphicsSet(set);
        state.SetIterationTime(Ms(Clock::now() - t0) / 1000.0);
        cpu += CpuMs() - c0;
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}

void BM_StageSet(benchmark::State& state)
{
    if (!StartHeadlessGame()) {
        state.SkipWithError("the game did not start (assets missing?)");
        return;
    }
    Time(state, static_cast<int>(state.range(0)));
    ShutDownPlatform();
}
BENCHMARK(BM_StageSet)
    ->ArgName("set")
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const int set : StageSets) {
            b->Arg(set);
        }
    })
    ->UseManualTime()
    ->ComputeStatistics("min", Smallest)
    ->Unit(benchmark::kMillisecond);

void BM_FinalStageBossSet(benchmark::State& state)
{
    if (!StartHeadlessGame()) {
        state.SkipWithError("the game did not start (assets missing?)");
        return;
    }
    StartAutoplayRun(FinalStage, 1, AutoplayMode::Play);
    GameObject* controller = ObjectOfKind(StageControllerObject, ObjectKind::StageController);
    if (controller == nullptr) {
        state.SkipWithError("the final stage has no controller");
        return;
    }
    controller->state = static_cast<int>(state.range(0));
    Time(state, GraphicsSet::Stage18);
    ShutDownPlatform();
}
BENCHMARK(BM_FinalStageBossSet)
    ->ArgName("state")
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const int s : RushStates) {
            b->Arg(s);
        }
    })
    ->UseManualTime()
    ->ComputeStatistics("min", Smallest)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
