// One whole headless frame of the painted player scene: the main loop's pass
// (input, object updates, shots and hit tests, the painters, the flush of the
// draw queue into the 320 x 240 frame, pacing and present) with the heroine
// in the air holding the auto shot at a target under her sight, targets
// blowing up and coming back, and a boss's big explosion throwing debris.
// The budget of a frame at 60 frames a second is 16.7 ms.
//
// BM_ScenePass: the scene as the painted-scene test plays it, a little
// busier (one target under the sight, four around it, one big explosion).
// BM_BusyScenePass: sixty targets in the depth and four big explosions.
// BM_ScenePassParts: the same pass as BM_ScenePass taken apart, each part
// timed on its own (counters in ms a frame): update (input, objects, shots
// and hit tests), paint (the painters queueing), flush (sorting and drawing
// the queue into the back buffer) and system (overlays, music fade, pacing
// and the present, which on the headless backend copies the frame out).
//
// The assets are the build's generated folder (../game beside the bench
// folder) unless ZV_ASSET_DIR names another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "../tests/objects/player_scene.h"
#include "autoplay/autoplay.h"
#include "framework/draw_queue.h"
#include "framework/frame_pacing.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/replay.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "objects/collision.h"
#include "objects/update_dispatch.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"
#include "headless_game.h"

namespace {

using namespace player_scene;

constexpr int StartScore = 12000;
constexpr int ShootingTarget = ObjectKind::SmallEnemyA;
constexpr int BigExplosionTicks = 120;

std::vector<HeadlessInput> Held(std::vector<int> keys, int frames)
{
    HeadlessInput input;
    input.keys = std::move(keys);
    return std::vector<HeadlessInput>(2 * static_cast<size_t>(frames), input);
}

void Pass(std::vector<int> keys = {})
{
    HeadlessSetInputScript(Held(std::move(keys), 1));
    RunMainLoopPass();
}

struct Scene {
    int ship = -1;
    std::vector<int> targets;   // slots of the targets kept in the scene
    std::vector<int> offsets;   // their screen offsets from the sight, pixels x, y
    std::vector<int> bigOnes;   // slots of the big explosions
};

Scene TheScene;

int ShipCentreX()
{
    const GameObject& ship = ObjectPool[TheScene.ship];
    return ship.posX + KindWidth(ship.kind) / 2;
}

int ShipCentreY()
{
    const GameObject& ship = ObjectPool[TheScene.ship];
    return ship.posY + KindHeight(ship.kind) / 2;
}

int SpawnTargetSeenAt(int dx, int dy)
{
    int x = 0;
    int y = 0;
    WorldPointSeenAt(ShipCentreX() + 8 * dx, ShipCentreY() + 8 * dy, TargetDepth, &x, &y);
    return SpawnScripted(ShootingTarget, TargetPattern, x, y, TargetDepth + 30 * TargetApproachSpeed);
}

// Brings back what the frames used up: targets shot down and big explosions
// burnt out.
void Replenish()
{
    for (size_t i = 0; i < TheScene.targets.size(); i++) {
        if (ObjectOfKind(TheScene.targets[i], ShootingTarget) == nullptr) {
            TheScene.targets[i] = SpawnTargetSeenAt(TheScene.offsets[2 * i], TheScene.offsets[2 * i + 1]);
        }
    }
    for (size_t i = 0; i < TheScene.bigOnes.size(); i++) {
        if (ObjectOfKind(TheScene.bigOnes[i], ObjectKind::BossExplosion) == nullptr) {
            int x = 0;
            int y = 0;
            const int dx = 60 * static_cast<int>(i) - 90;
            WorldPointSeenAt(ShipCentreX() + 8 * dx, ShipCentreY() - 8 * 40, 2 * TargetDepth, &x, &y);
            const int big = SpawnObject(ObjectKind::BossExplosion, x, y, 2 * TargetDepth);
            if (IsPoolSlot(big)) {
                ObjectPool[big].spriteSet = ShootingTarget;
                ObjectPool[big].hitShape = 1;
                // Spread over its life, so that the debris is steady.
                ObjectPool[big].timer = (BigExplosionTicks / 4) * static_cast<int>(i % 4);
            }
            TheScene.bigOnes[i] = big;
        }
    }
}

// The game started on the headless platform, stage 1 set up by hand, the
// heroine in the air, and the scene's targets and explosions placed.
bool StartScene(int targets, int bigOnes)
{
    if (!headless_game::StartHeadlessGame()) {
        return false;
    }
    StageNumber = 1;
    Difficulty = 1;
    WriteFixturePatterns();
    TheScene = Scene();
    TheScene.ship = player_scene::StartStageByHand(StartScore).ship;
    // The stage sheets are not made yet: the targets show the spark's pictures.
    SpriteSetTable[ShootingTarget] = SpriteSetTable[SpriteSetId::CancelSpark];

    Pass();
    for (int i = 0; i < 15; i++) {
        Pass({KeyUp});
    }
    for (int i = 0; i < 120; i++) {
        Pass();
    }
    if (ObjectOfKind(TheScene.ship, ObjectKind::PlayerShip) == nullptr) {
        return false;
    }

    // The first target right under the sight, the others in rings of eight
    // around it.
    static const int Dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int Dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    TheScene.offsets = {0, 0};
    for (int i = 1; i < targets; i++) {
        const int ring = 1 + (i - 1) / 8;
        const int spoke = (i - 1) % 8;
        TheScene.offsets.push_back(24 * ring * Dx[spoke]);
        TheScene.offsets.push_back(16 * ring * Dy[spoke]);
    }
    TheScene.targets.assign(static_cast<size_t>(targets), -1);
    TheScene.bigOnes.assign(static_cast<size_t>(bigOnes), -1);
    Replenish();
    // Into its stride: shots flying, blasts and debris about.
    for (int i = 0; i < 120; i++) {
        Replenish();
        Pass({KeyX});
    }
    return true;
}

void Report(benchmark::State& state)
{
    state.counters["objects"] = static_cast<double>(ObjectPoolSize - std::count_if(std::begin(ObjectPool),
                                                                                    std::end(ObjectPool),
                                                                                    [](const GameObject& o) {
                                                                                        return o.kind == 0;
                                                                                    }));
    state.counters["requests"] = DrawRequestCount;
    state.counters["blasts"] = CountKind(ObjectKind::Explosion);
    state.counters["debris"] = CountKind(ObjectKind::Debris);
    state.counters["shots"] = FlyingShots();
}

void RunScenePasses(benchmark::State& state, int targets, int bigOnes)
{
    if (!StartScene(targets, bigOnes)) {
        state.SkipWithError("the scene did not start (assets missing?)");
        return;
    }
    const std::vector<HeadlessInput> held = Held({KeyX}, 1);
    for (auto _ : state) {
        Replenish();
        HeadlessSetInputScript(held);
        RunMainLoopPass();
    }
    Report(state);
    ShutDownPlatform();
}

void BM_ScenePass(benchmark::State& state)
{
    RunScenePasses(state, 5, 1);
}
BENCHMARK(BM_ScenePass)->Unit(benchmark::kMicrosecond);

void BM_BusyScenePass(benchmark::State& state)
{
    RunScenePasses(state, 60, 4);
}
BENCHMARK(BM_BusyScenePass)->Unit(benchmark::kMicrosecond);

// RunMainLoopPass piece by piece, as it runs them.
void BM_ScenePassParts(benchmark::State& state)
{
    if (!StartScene(5, 1)) {
        state.SkipWithError("the scene did not start (assets missing?)");
        return;
    }
    using Clock = std::chrono::steady_clock;
    const std::vector<HeadlessInput> held = Held({KeyX}, 1);
    double update = 0;
    double paint = 0;
    double flush = 0;
    double system = 0;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        Replenish();
        HeadlessSetInputScript(held);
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
        const Clock::time_point t4 = Clock::now();
        update += ms(t1 - t0);
        paint += ms(t2 - t1);
        flush += ms(t3 - t2);
        system += ms(t4 - t3);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_ms"] = update / n;
    state.counters["paint_ms"] = paint / n;
    state.counters["flush_ms"] = flush / n;
    state.counters["system_ms"] = system / n;
    Report(state);
    ShutDownPlatform();
}
BENCHMARK(BM_ScenePassParts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
