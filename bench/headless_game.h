// The game on the headless platform, as the benchmarks that play it start
// and step it: a work folder of their own with the build's generated assets
// linked in (../game beside the bench folder, or the folder ZV_ASSET_DIR
// names), every setting as the autoplay tests use them, and the main loop's
// pass taken apart so that its parts can be timed.
#pragma once

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

namespace headless_game {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The time this thread has run, in ms. The machine the benchmarks run on
// may be shared: a frame the scheduler stopped halfway would count the
// other programs' time on a wall clock.
inline double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

inline fs::path AssetFolder()
{
    const char* given = std::getenv("ZV_ASSET_DIR");
    return given != nullptr ? fs::path(given)
                            : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
}

// Made once per program and removed at its exit, so that the game's state
// files never touch the build's.
inline bool EnterWorkFolder()
{
    static std::string folder;
    if (folder.empty()) {
        std::error_code missing;
        if (!fs::is_directory(AssetFolder() / "image", missing)) {
            return false;
        }
        char pattern[] = "/tmp/zv_bench_XXXXXX";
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

// The platform and the game's globals back to the state of a fresh program,
// up to the call of StartGame.
inline bool ResetForStart()
{
    ResetForFreshStart();
    return EnterWorkFolder();
}

// The settings StartGame read from a config file, overruled as the autoplay
// tests have them.
inline void UseCanonicalSettings()
{
    for (int k = 0; k < GameButtonCount; k++) {
        KeyConfig[k] = CanonicalButtonBits[k];
    }
    VoiceMode = 0;
    StickMode = 0;
    PitchInversion = 0;
}

inline bool StartHeadlessGame()
{
    if (!ResetForStart() || StartGame() != 0) {
        return false;
    }
    UseCanonicalSettings();
    return true;
}

inline int LiveObjects()
{
    int n = 0;
    for (const GameObject& o : ObjectPool) {
        n += o.kind != ObjectKind::FreeSlot ? 1 : 0;
    }
    return n;
}

// Time a benchmark sets aside from the frame it falls in (ms of the
// thread's own time): its wrappers of the game's routines add to it.
inline double SetAsideMs = 0;

// In ms of the thread's own time.
struct FrameParts {
    double update = 0;   // input, objects, shots and hit tests
    double paint = 0;    // the painters queueing
    double flush = 0;    // sorting and drawing the queue into the back buffer
    double wall = 0;     // the three on the wall clock
    double Whole() const { return update + paint + flush; }
};

// RunMainLoopPass, step for step, its parts timed, less what was set aside
// in each. The set load the main loop starts with and the system part
// (overlays, pacing, present) run untimed.
inline FrameParts TimedMainLoopPass()
{
    if (RequestedGraphicsSet != LoadedGraphicsSet) {
        LoadGraphicsSet(RequestedGraphicsSet);
    }
    const double aside0 = SetAsideMs;
    const Clock::time_point wall0 = Clock::now();
    const double t0 = CpuMs();
    ClearDrawQueue();
    ReadInputFrame();
    if (PendingMusicRequest != -1) {
        PlayMusicTrack(PendingMusicRequest, 0);
    }
    UpdateAllObjects();
    UpdatePlayerShots();
    HitTestPlayerShots();
    HitTestPlayerAgainstObjects();
    const double t1 = CpuMs();
    const double aside1 = SetAsideMs;
    DrawFrame();
    DrawModeMessage();
    const double t2 = CpuMs();
    const double aside2 = SetAsideMs;
    FlushDrawQueue();
    const double t3 = CpuMs();
    const Clock::time_point wall3 = Clock::now();
    const double aside3 = SetAsideMs;
    RunSystemFrame();
    FrameParts parts;
    parts.update = t1 - t0 - (aside1 - aside0);
    parts.paint = t2 - t1 - (aside2 - aside1);
    parts.flush = t3 - t2 - (aside3 - aside2);
    parts.wall = Ms(wall3 - wall0) - (aside3 - aside0);
    return parts;
}

}  // namespace headless_game
