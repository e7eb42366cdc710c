// The busiest stretch of stage 1 as the autoplay policy plays it (difficulty
// 1, lives refilled, a fixed seed, so every run is the same run): the frames
// around the one with the most live objects, each timed as the main loop
// runs it, in parts (counters in ms a frame): update (input, objects, shots
// and hit tests), paint (the painters queueing), flush (sorting and drawing
// the queue into the back buffer), and their sum, frame_ms. The system part
// (overlays, pacing, present) runs untimed. The budget of a frame at 60
// frames a second is 16.7 ms.
//
// A scouting run finds the busiest frame; each timed stretch starts a new
// game and plays up to it untimed.
//
// The assets are the build's generated folder (../game beside the bench
// folder) unless ZV_ASSET_DIR names another.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "autoplay/autoplay.h"
#include "flow/flow_globals.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/collision.h"
#include "objects/object_pool.h"
#include "objects/player_shots.h"
#include "objects/update_dispatch.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"

namespace {

namespace fs = std::filesystem;

constexpr int Seed = 7;
constexpr int ScoutFrames = 9000;   // the timeline, the boss and the clear
constexpr int HalfStretch = 15;

fs::path AssetFolder()
{
    const char* given = std::getenv("ZV_ASSET_DIR");
    return given != nullptr ? fs::path(given)
                            : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
}

bool EnterWorkFolder()
{
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/zv_stage1_bench_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return false;
        }
        folder = pattern;
        std::error_code error;
        for (const char* name : {"image", "music", "sound", "data", "demo", "LOGO"}) {
            fs::create_directory_symlink(AssetFolder() / name, fs::path(folder) / name, error);
        }
        fs::create_directory(fs::path(folder) / "replay", error);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        });
    }
    return chdir(folder.c_str()) == 0;
}

int LiveObjects()
{
    int n = 0;
    for (const GameObject& o : ObjectPool) {
        n += o.kind != ObjectKind::FreeSlot ? 1 : 0;
    }
    return n;
}

// A new game of stage 1 on a fresh headless platform, every setting as the
// autoplay tests use them.
bool StartRun(AutoplayPolicy* policy)
{
    ShutDownPlatform();
    HeadlessReset();
    ScreenMode() = ScreenModeState();
    Running = 1;
    RequestedGraphicsSet = 0;
    LoadedGraphicsSet = -1;
    WindowedMode = 1;
    WindowScale = 1.0;
    PixelDoubling = 0;
    StereoViewMode = 0;
    FocusObject = -1;
    ReplayState = 0;
    if (!EnterWorkFolder() || StartGame() != 0) {
        return false;
    }
    for (int k = 0; k < GameButtonCount; k++) {
        KeyConfig[k] = CanonicalButtonBits[k];
    }
    VoiceMode = 0;
    StickMode = 0;
    PitchInversion = 0;
    *policy = MakeAutoplayPolicy(Seed);
    StartAutoplayRun(1, 1, AutoplayMode::Play);
    return true;
}

void PlayFrame(AutoplayPolicy& policy)
{
    RefillAutoplayLives();
    FeedAutoplayInput(NextAutoplayInput(policy));
    RunMainLoopPass();
}

// The frame with the most live objects from the start to the clear.
int BusiestFrame(int* objects)
{
    static int busiest = -1;
    static int most = 0;
    if (busiest < 0) {
        AutoplayPolicy policy;
        if (!StartRun(&policy)) {
            return -1;
        }
        for (int frame = 1; frame <= ScoutFrames && StageNumber == 1; frame++) {
            PlayFrame(policy);
            const int n = LiveObjects();
            if (n > most) {
                most = n;
                busiest = frame;
            }
        }
    }
    *objects = most;
    return busiest;
}

void BM_Stage1BusiestFrames(benchmark::State& state)
{
    int most = 0;
    const int busiest = BusiestFrame(&most);
    if (busiest < 0) {
        state.SkipWithError("the game did not start (assets missing?)");
        return;
    }
    const int first = busiest - HalfStretch > 1 ? busiest - HalfStretch : 1;
    const int last = busiest + HalfStretch;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double update = 0;
    double paint = 0;
    double flush = 0;
    double worst = 0;
    AutoplayPolicy policy;
    int frame = last + 1;
    for (auto _ : state) {
        if (frame > last) {
            if (!StartRun(&policy)) {
                state.SkipWithError("the game did not start");
                return;
            }
            for (frame = 1; frame < first; frame++) {
                PlayFrame(policy);
            }
        }
        RefillAutoplayLives();
        FeedAutoplayInput(NextAutoplayInput(policy));
        if (RequestedGraphicsSet != LoadedGraphicsSet) {
            LoadGraphicsSet(RequestedGraphicsSet);
        }
        const Clock::time_point t0 = Clock::now();
        ClearDrawQueue();
        ReadInputFrame();
        if (PendingMusicRequest != -1) {
            PlayMusicTrack(PendingMusicRequest, 0);
        }
        UpdateAllObjects();
        UpdatePlayerShots();
        HitTestPlayerShots();
        HitTestPlayerAgainstObjects();
        const Clock::time_point t1 = Clock::now();
        DrawFrame();
        DrawModeMessage();
        const Clock::time_point t2 = Clock::now();
        FlushDrawQueue();
        const Clock::time_point t3 = Clock::now();
        RunSystemFrame();
        frame++;
        update += ms(t1 - t0);
        paint += ms(t2 - t1);
        flush += ms(t3 - t2);
        const double whole = ms(t3 - t0);
        worst = whole > worst ? whole : worst;
        state.SetIterationTime(whole / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["busiest_frame"] = busiest;
    state.counters["objects"] = most;
    state.counters["update_ms"] = update / n;
    state.counters["paint_ms"] = paint / n;
    state.counters["flush_ms"] = flush / n;
    state.counters["frame_ms"] = (update + paint + flush) / n;
    state.counters["worst_ms"] = worst;
    ShutDownPlatform();
}
BENCHMARK(BM_Stage1BusiestFrames)->UseManualTime()->Iterations(2 * (2 * HalfStretch + 1))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
