// Frames of every stage as the autoplay policy plays them (difficulty 1,
// lives refilled, a fixed seed, so that every run of a stage is the same
// run), from the stage's start on a new game to the start of the next
// stage; row 18 is the final stage, its common part, the boss rush and the
// ending, up to the staff roll. Each frame is timed as the main loop runs it,
// in parts (counters in ms a frame): update (input, objects, shots and hit
// tests), paint (the painters queueing), flush (sorting and drawing the
// queue into the back buffer) and their sum, frame_ms, all in the time the
// program ran (a shared machine's other programs left out); wall_ms is the
// same on the wall clock. The system part (overlays, pacing, present) and
// the policy run untimed.
//
// A graphics set loaded inside a frame (a stage's start, each fight of the
// rush) is timed on its own (load_ms, the slowest; set_switch_bench has
// them all) and left out of its frame's figures, and so is the mixing the
// headless platform catches up with when a sound is touched (audio_ms, on
// average a frame), which the real platform does on its audio thread.
//
// BM_BusiestFrames/N: the frames around the one with the most live objects
// (found by a scouting run, which also gives the stage's length), timed on
// a new game played up to them untimed, twice. Time: the average of those
// frames; worst_ms the slowest frame, each frame's time its smaller of the
// two; raw_worst_ms the slowest of either pass.
// BM_WholeStage/N: every frame of the stage, the stage played three times,
// each frame's time its smallest of the three. Time: the average frame of a
// run; worst_ms the slowest frame, worst_frame its number, over_2ms the
// frames over budget; raw_worst_ms the slowest of any run.
//
// Budgets: 0.5 ms for the average frame, 2 ms for the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "autoplay/autoplay.h"
#include "headless_game.h"

// The game's LoadGraphicsSet and the headless audio's catch-up, reached
// through the linker's --wrap: a set loaded inside a frame is timed on its
// own, and the mixing the headless platform does on the game's thread
// whenever a sound is touched (the real platform mixes on the audio thread,
// a frame's worth at a time) is left out of the frames.
extern "C" void __real__Z15LoadGraphicsSeti(int set);
extern "C" void __real__Z16AudioBackendSyncv();

namespace {

double LoadMsInFrame = 0;
double AudioMsInFrame = 0;

}  // namespace

extern "C" void __wrap__Z15LoadGraphicsSeti(int set)
{
    const double t0 = headless_game::CpuMs();
    __real__Z15LoadGraphicsSeti(set);
    const double ms = headless_game::CpuMs() - t0;
    LoadMsInFrame += ms;
    headless_game::SetAsideMs += ms;
}

extern "C" void __wrap__Z16AudioBackendSyncv()
{
    const double t0 = headless_game::CpuMs();
    __real__Z16AudioBackendSyncv();
    const double ms = headless_game::CpuMs() - t0;
    AudioMsInFrame += ms;
    headless_game::SetAsideMs += ms;
}

namespace {

using namespace headless_game;

constexpr int Seed = 7;
constexpr int HalfStretch = 15;
constexpr int FinalStage = 18;
constexpr double WorstFrameBudgetMs = 2.0;
constexpr int WholeStageRuns = 3;

struct StageRow {
    int stage;
    int frameBound;   // the next stage starts before this
};

const StageRow StageRows[] = {
    {1, 9000},   {2, 9000},   {3, 10000},  {4, 10000},  {5, 12000},  {6, 6000},
    {7, 10000},  {8, 10000},  {9, 12000},  {10, 10000}, {11, 10000}, {12, 10000},
    {13, 6000},  {14, 12000}, {15, 12000}, {16, 12000}, {17, 12000}, {FinalStage, 120000},
};

const StageRow* RowOf(int stage)
{
    for (const StageRow& row : StageRows) {
        if (row.stage == stage) {
            return &row;
        }
    }
    return nullptr;
}

bool StartRun(int stage, AutoplayPolicy* policy)
{
    if (!StartHeadlessGame()) {
        return false;
    }
    *policy = MakeAutoplayPolicy(Seed);
    StartAutoplayRun(stage, 1, AutoplayMode::Play);
    return true;
}

void FeedNextInput(AutoplayPolicy& policy)
{
    RefillAutoplayLives();
    FeedAutoplayInput(NextAutoplayInput(policy));
}

struct Scouting {
    bool done = false;
    bool started = false;
    int frames = 0;        // up to and with the first frame of the next stage
    int busiest = -1;
    int objects = 0;
};

// One quick run of the stage, nothing drawn: its length and its busiest
// frame (the first with the most live objects).
const Scouting& Scout(int stage)
{
    static Scouting scouted[FinalStage + 1];
    Scouting& s = scouted[stage];
    if (s.done) {
        return s;
    }
    s.done = true;
    const StageRow* row = RowOf(stage);
    AutoplayPolicy policy;
    if (row == nullptr || !StartRun(stage, &policy)) {
        return s;
    }
    s.started = true;
    HeadlessSkipDrawing(true);
    for (int frame = 1; frame <= row->frameBound && Running != 0; frame++) {
        FeedNextInput(policy);
        RunMainLoopPass();
        s.frames = frame;
        if (StageNumber != stage) {
            break;
        }
        const int n = LiveObjects();
        if (n > s.objects) {
            s.objects = n;
            s.busiest = frame;
        }
    }
    ShutDownPlatform();
    return s;
}

// One frame timed, the set loads and the audio's catch-up taken out.
struct TimedFrame {
    FrameParts parts;
    double load = 0;
    double audio = 0;
};

TimedFrame PlayTimedFrame(AutoplayPolicy& policy)
{
    FeedNextInput(policy);
    LoadMsInFrame = 0;
    AudioMsInFrame = 0;
    TimedFrame t;
    t.parts = TimedMainLoopPass();
    t.load = LoadMsInFrame;
    t.audio = AudioMsInFrame;
    return t;
}

void BM_BusiestFrames(benchmark::State& state)
{
    const int stage = static_cast<int>(state.range(0));
    const Scouting& scouted = Scout(stage);
    if (!scouted.started || scouted.busiest < 0) {
        state.SkipWithError("the game did not start (assets missing?)");
        return;
    }
    const int first = std::max(1, scouted.busiest - HalfStretch);
    const int last = std::min(scouted.frames, scouted.busiest + HalfStretch);
    FrameParts sum;
    std::vector<double> fastest(static_cast<size_t>(last - first + 1), -1.0);   // per frame, over the passes
    double rawWorst = 0;
    double wallWorst = 0;
    double atBusiest = 1e9;
    int objectsAtBusiest = -1;
    AutoplayPolicy policy;
    int frame = last + 1;
    for (auto _ : state) {
        if (frame > last) {
            state.PauseTiming();
            if (!StartRun(stage, &policy)) {
                state.SkipWithError("the game did not start");
                return;
            }
            HeadlessSkipDrawing(true);
            for (frame = 1; frame < first; frame++) {
                FeedNextInput(policy);
                RunMainLoopPass();
            }
            HeadlessSkipDrawing(false);
            state.ResumeTiming();
        }
        const TimedFrame t = PlayTimedFrame(policy);
        double& best = fastest[static_cast<size_t>(frame - first)];
        best = best < 0 ? t.parts.Whole() : std::min(best, t.parts.Whole());
        if (frame == scouted.busiest) {
            atBusiest = std::min(atBusiest, t.parts.Whole());
            objectsAtBusiest = LiveObjects();
        }
        frame++;
        sum.update += t.parts.update;
        sum.paint += t.parts.paint;
        sum.flush += t.parts.flush;
        sum.wall += t.parts.wall;
        rawWorst = std::max(rawWorst, t.parts.Whole());
        wallWorst = std::max(wallWorst, t.parts.wall);
        state.SetIterationTime(t.parts.Whole() / 1000.0);
    }
    if (objectsAtBusiest != scouted.objects) {
        state.SkipWithError("the timed run did not play as the scouting run");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["busiest_frame"] = scouted.busiest;
    state.counters["objects"] = scouted.objects;
    state.counters["update_ms"] = sum.update / n;
    state.counters["paint_ms"] = sum.paint / n;
    state.counters["flush_ms"] = sum.flush / n;
    state.counters["frame_ms"] = sum.Whole() / n;
    state.counters["at_busiest_ms"] = atBusiest;
    state.counters["worst_ms"] = *std::max_element(fastest.begin(), fastest.end());
    state.counters["raw_worst_ms"] = rawWorst;
    state.counters["wall_ms"] = sum.wall / n;
    state.counters["wall_worst_ms"] = wallWorst;
    ShutDownPlatform();
}

// Each iteration plays the whole stage; a frame's time is its smallest
// over the iterations, so that a stall that hits one run only falls out.
void BM_WholeStage(benchmark::State& state)
{
    const int stage = static_cast<int>(state.range(0));
    const StageRow* row = RowOf(stage);
    std::vector<FrameParts> best;   // per frame, the parts of its fastest run
    std::vector<double> loadsInFrame;
    double rawWorst = 0;
    double audio = 0;
    int framesPlayed = 0;
    bool cleared = true;
    for (auto _ : state) {
        AutoplayPolicy policy;
        if (row == nullptr || !StartRun(stage, &policy)) {
            state.SkipWithError("the game did not start (assets missing?)");
            return;
        }
        double whole = 0;
        int frame = 0;
        while (frame < row->frameBound && Running != 0) {
            const TimedFrame t = PlayTimedFrame(policy);
            if (frame == static_cast<int>(best.size())) {
                best.push_back(t.parts);
                loadsInFrame.push_back(t.load);
            } else if (t.parts.Whole() < best[frame].Whole()) {
                best[frame] = t.parts;
            }
            loadsInFrame[frame] = std::min(loadsInFrame[frame], t.load);
            rawWorst = std::max(rawWorst, t.parts.Whole());
            audio += t.audio;
            framesPlayed++;
            whole += t.parts.Whole();
            frame++;
            if (StageNumber != stage) {
                break;
            }
        }
        cleared = cleared && StageNumber != stage;
        if (frame != static_cast<int>(best.size())) {
            state.SkipWithError("the runs of the stage did not play alike");
            return;
        }
        state.SetIterationTime(whole / frame / 1000.0);
    }
    FrameParts sum;
    FrameParts worstParts;
    int worstFrame = 0;
    int overBudget = 0;
    double slowestLoad = 0;
    int loads = 0;
    std::vector<double> wholes;
    for (size_t i = 0; i < best.size(); i++) {
        const FrameParts& p = best[i];
        sum.update += p.update;
        sum.paint += p.paint;
        sum.flush += p.flush;
        sum.wall += p.wall;
        wholes.push_back(p.Whole());
        if (p.Whole() > worstParts.Whole()) {
            worstParts = p;
            worstFrame = static_cast<int>(i) + 1;
        }
        overBudget += p.Whole() > WorstFrameBudgetMs ? 1 : 0;
        if (loadsInFrame[i] > 0) {
            loads++;
            slowestLoad = std::max(slowestLoad, loadsInFrame[i]);
        }
    }
    const double n = static_cast<double>(best.size());
    std::sort(wholes.begin(), wholes.end());
    state.counters["frames"] = n;
    state.counters["cleared"] = cleared ? 1 : 0;
    state.counters["update_ms"] = sum.update / n;
    state.counters["paint_ms"] = sum.paint / n;
    state.counters["flush_ms"] = sum.flush / n;
    state.counters["frame_ms"] = sum.Whole() / n;
    state.counters["wall_ms"] = sum.wall / n;
    state.counters["p99_ms"] = wholes.empty() ? 0 : wholes[wholes.size() * 99 / 100];
    state.counters["worst_ms"] = worstParts.Whole();
    state.counters["worst_frame"] = worstFrame;
    state.counters["worst_update_ms"] = worstParts.update;
    state.counters["worst_paint_ms"] = worstParts.paint;
    state.counters["worst_flush_ms"] = worstParts.flush;
    state.counters["over_2ms"] = overBudget;
    state.counters["raw_worst_ms"] = rawWorst;
    state.counters["audio_ms"] = framesPlayed > 0 ? audio / framesPlayed : 0;
    state.counters["loads"] = loads;
    state.counters["load_ms"] = slowestLoad;
    ShutDownPlatform();
}

void StageArguments(benchmark::internal::Benchmark* b)
{
    for (const StageRow& row : StageRows) {
        b->Arg(row.stage);
    }
}

double Smallest(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_BusiestFrames)
    ->Apply(StageArguments)
    ->ArgName("stage")
    ->UseManualTime()
    ->Iterations(2 * (2 * HalfStretch + 1))
    ->ComputeStatistics("min", Smallest)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_WholeStage)
    ->Apply(StageArguments)
    ->ArgName("stage")
    ->UseManualTime()
    ->Iterations(WholeStageRuns)
    ->ComputeStatistics("min", Smallest)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
