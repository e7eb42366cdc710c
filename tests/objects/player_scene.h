// The player's side set up by hand the way a stage start sets it up: stage 1's
// set, the ground scroller, pause handler, cursor, ship and score watcher, and
// targets on fixture script patterns. Shared by the headless scene tests and
// the frame benchmark; nothing here needs the test framework.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "flow/flow_globals.h"
#include "flow/static_tables.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_shots.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "scripts/script_table.h"

namespace player_scene {

constexpr int Target = ObjectKind::SmallEnemyA;
constexpr int Bullet = ObjectKind::EnemyBulletA;
constexpr int Mount = ObjectKind::FlyingMount;

// Fixture patterns: the game's own table never uses 80-99.
constexpr int FirstFixturePattern = 80;
constexpr int TargetPattern = 80;    // close in to TargetDepth and hold there
constexpr int ShooterPattern = 81;   // close in, fire one aimed shot, withdraw
constexpr int MountPattern = 82;     // wait, ask for boarding; from step 50 fly off
constexpr int RideEndStep = 50;

constexpr int TargetDepth = 240;
constexpr int TargetApproachSpeed = 8;
constexpr int ShooterDepth = 200;
constexpr int GroundLine = 1920;

// Kinds whose sets are on the stage sheets, which are not made yet: the
// scene gives them their sizes by hand.
struct KindSize {
    int kind;
    int width;
    int height;
};
constexpr KindSize StageSheetSizes[] = {
    {Target, 256, 256},
    {Bullet, 128, 128},
    {Mount, 640, 384},
};

inline uint64_t HashBytes(uint64_t hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; i++) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// Everything the player's side keeps between frames.
inline uint64_t HashWorld()
{
    uint64_t hash = 14695981039346656037ull;
    hash = HashBytes(hash, ObjectPool, sizeof ObjectPool);
    hash = HashBytes(hash, &PlayerRecord, sizeof PlayerRecord);
    hash = HashBytes(hash, &PlayerState, sizeof PlayerState);
    hash = HashBytes(hash, PlayerShots, sizeof PlayerShots);
    hash = HashBytes(hash, PlayerShotTargets, sizeof PlayerShotTargets);
    hash = HashBytes(hash, &ScrollState, sizeof ScrollState);
    hash = HashBytes(hash, SceneWork, sizeof SceneWork);
    const int globals[] = {HorizonY, CursorTargetX, CursorTargetY, HitFreezeState, FocusObject, PoolCursor};
    return HashBytes(hash, globals, sizeof globals);
}

// The world point at depth z that the projection shows at screen point
// (sx, sy) (fine units), the inverse of the painters' projection.
inline void WorldPointSeenAt(int sx, int sy, int z, int* x, int* y)
{
    const double s = LookupPerspectiveScale(ViewDepth, z);
    const double vx = 8.0 * VanishingPointX;
    const double vy = 8.0 * HorizonY;
    *x = static_cast<int>(vx - (vx - sx) / s);
    *y = static_cast<int>(vy - (vy - sy) / s);
}

inline int CountKind(int kind)
{
    return static_cast<int>(std::count_if(std::begin(ObjectPool), std::end(ObjectPool),
                                          [kind](const GameObject& o) { return o.kind == kind; }));
}

inline int FindKind(int kind)
{
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (ObjectPool[slot].kind == kind) {
            return slot;
        }
    }
    return -1;
}

inline int FlyingShots()
{
    return static_cast<int>(std::count_if(std::begin(PlayerShots), std::end(PlayerShots),
                                          [](const PlayerShot& shot) { return shot.type != 0; }));
}

inline void Step(int pattern, int step, int opcode, int duration, std::initializer_list<int> operands = {})
{
    int p[9] = {};
    int i = 0;
    for (int value : operands) {
        p[i++] = value;
    }
    SetScriptStep(pattern, step, opcode, duration, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
}

inline void WriteFixturePatterns()
{
    Step(TargetPattern, 0, ScriptOp::SetMotion, 0, {0, 0, 0, -1});
    Step(TargetPattern, 1, ScriptOp::SetDepthSpeed, 0, {-TargetApproachSpeed});
    Step(TargetPattern, 2, ScriptOp::WaitUntil, 999, {ScriptWait::DepthAtMostSnap, TargetDepth});
    Step(TargetPattern, 3, ScriptOp::SetDepthSpeed, 999, {0});
    Step(TargetPattern, 4, ScriptOp::Remove, 0);

    Step(ShooterPattern, 0, ScriptOp::SetMotion, 0, {0, 0, 0, -1});
    Step(ShooterPattern, 1, ScriptOp::SetDepthSpeed, 0, {-10});
    Step(ShooterPattern, 2, ScriptOp::WaitUntil, 999, {ScriptWait::DepthAtMostSnap, ShooterDepth});
    Step(ShooterPattern, 3, ScriptOp::SetDepthSpeed, 20, {0});
    Step(ShooterPattern, 4, ScriptOp::FireAimedShot, 60, {0, 0});
    Step(ShooterPattern, 5, ScriptOp::SetDepthSpeed, 999, {10});   // gone past the far limit

    Step(MountPattern, 0, ScriptOp::SetMotion, 30, {0, 0, 0, -1});
    Step(MountPattern, 1, ScriptOp::SetPhaseWords, 999, {1, -1, -1});
    Step(MountPattern, RideEndStep, ScriptOp::SetMotion, 60, {0, 40, 0, -1});
    Step(MountPattern, RideEndStep + 1, ScriptOp::Remove, 0);
}

inline void ClearFixturePatterns()
{
    for (int pattern = FirstFixturePattern; pattern < ScriptPatternCount; pattern++) {
        for (int step = 0; step < ScriptStepCount; step++) {
            SetScriptStep(pattern, step, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
    }
}

// As a stage's event handler starts an object's script.
inline void StartScript(int slot, int pattern, int step)
{
    ObjectPool[slot].scriptPattern = pattern;
    ObjectPool[slot].scriptStep = step - 1;
    ObjectPool[slot].stepTimer = 1;
}

inline int SpawnScripted(int kind, int pattern, int x, int y, int z)
{
    const int slot = SpawnObject(kind, x, y, z);
    if (IsPoolSlot(slot)) {
        StartScript(slot, pattern, 0);
    }
    return slot;
}

// The objects of the stage start that the scene keeps hold of.
struct StageSlots {
    int ship = -1;
    int pause = -1;
};

// What the stage start does for a new game, by hand, with the score carried
// into the stage: the stage sheets do not exist yet, so their kinds get their
// sizes here.
inline StageSlots StartStageByHand(int startScore)
{
    StageSequenceCounter = StageNumber;
    ResetGameState();
    ResetAllObjectsExcept(-1);
    ResetPlayerShots();
    std::fill(&BossList[0][0], &BossList[0][0] + 64 * 64, -1);
    std::fill(SceneWork, SceneWork + 64, -1);
    RequestedGraphicsSet = GraphicsSet::Stage1;
    LoadGraphicsSet(RequestedGraphicsSet);
    for (const KindSize& size : StageSheetSizes) {
        SpriteSetTable[size.kind].width = size.width;
        SpriteSetTable[size.kind].height = size.height;
    }
    // The transfer object shows the heroine's figure.
    SpriteSetTable[ObjectKind::MountTransfer].width = KindWidth(ObjectKind::PlayerShip);
    SpriteSetTable[ObjectKind::MountTransfer].height = KindHeight(ObjectKind::PlayerShip);

    StageSlots slots;
    SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
    slots.pause = SpawnObject(ObjectKind::PauseHandler, 0, 0, 0);
    CrosshairObject = SpawnObject(ObjectKind::DigitalCursor, 1280, 1912, 0);
    FocusObject = SpawnObject(ObjectKind::PlayerShip, 1280, 1920, ViewDepth);
    ScoreWatcherObject = SpawnObject(ObjectKind::ScoreWatcher, 0, 0, 0);
    ComputeLevelParameters();
    MissInStageFlag = 0;
    PlayerRecord.score = startScore;
    slots.ship = FocusObject;
    return slots;
}

// Takes back the sizes StartStageByHand gave the stage-sheet kinds.
inline void ForgetStageSheetSizes()
{
    for (const KindSize& size : StageSheetSizes) {
        SpriteSetTable[size.kind].width = 0;
        SpriteSetTable[size.kind].height = 0;
    }
    SpriteSetTable[ObjectKind::MountTransfer].width = 0;
    SpriteSetTable[ObjectKind::MountTransfer].height = 0;
}

}  // namespace player_scene
