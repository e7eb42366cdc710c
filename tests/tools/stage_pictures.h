// What a stage's own event handler places that the stage's own graphics set
// draws no picture for. The stage is started as a run starts it (its
// graphics set loaded, its fixed objects and speeds set up); each event is
// then dispatched through the game's handler into the pool as the start left
// it, and every object the event spawned is looked at: it shows when the
// sprite set of its kind or the one its sprite-set word names holds a loaded
// picture, or when its painter queues one (the bonus tally draws with the
// items' pictures).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "flow/flow_globals.h"
#include "flow/stage_start.h"
#include "framework/input.h"
#include "framework/draw_queue.h"
#include "framework/replay.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/paint_dispatch.h"
#include "objects/shared_tables.h"
#include "platform/platform.h"
#include "stages/stage_events.h"
#include "support/test_support.h"
#include "timeline_compiler/timeline_source.h"

struct UndrawnSpawn {
    int kind;
    int spriteSet;
};

inline bool SpriteSetHasPicture(int set)
{
    if (set < 0 || set >= SpriteSetCount) {
        return false;
    }
    const int* frames = SpriteSetTable[set].frames;
    return std::any_of(frames, frames + SpriteSetFrames,
                       [](int handle) { return GetImageSize(handle, nullptr, nullptr) == 0; });
}

inline bool PainterQueuesAPicture(int slot)
{
    ClearDrawQueue();
    PaintObjectOfKind(slot, ObjectPool[slot].kind);
    for (int i = 0; i < DrawRequestCount; i++) {
        const DrawRequest& request = DrawRequestPool[i];
        const bool picture = request.kind == DrawRequestKind::Sprite ||
                             request.kind == DrawRequestKind::SpriteRotatedAbout ||
                             request.kind == DrawRequestKind::SpriteStretched ||
                             request.kind == DrawRequestKind::SpriteBlended ||
                             request.kind == DrawRequestKind::SpriteRotatedAboutBlended;
        if (picture && GetImageSize(request.handle, nullptr, nullptr) == 0) {
            ClearDrawQueue();
            return true;
        }
    }
    ClearDrawQueue();
    return false;
}

// The world right after the stage's start, restored before every event.
struct StageStartWorld {
    GameObject pool[ObjectPoolSize];
    int poolCursor;
    decltype(BossList) bossList;
    decltype(SceneWork) sceneWork;
};

inline StageStartWorld& StartedWorld()
{
    static StageStartWorld world;
    return world;
}

// Starts the stage as a new run does and keeps the world it leaves.
inline void StartStageForPictures(int stage)
{
    StartQuietGame();
    StageNumber = stage;
    Difficulty = 1;
    ReplayState = ReplayStateValue::Idle;
    StartStage(0, 1);
    StageStartWorld& world = StartedWorld();
    std::copy(ObjectPool, ObjectPool + ObjectPoolSize, world.pool);
    world.poolCursor = PoolCursor;
    std::memcpy(world.bossList, BossList, sizeof BossList);
    std::memcpy(world.sceneWork, SceneWork, sizeof SceneWork);
}

// Plays one event into the world of the stage's start and returns what it
// spawned that shows nothing.
inline std::vector<UndrawnSpawn> UndrawnSpawnsOfEvent(int code, int x, int y)
{
    const StageStartWorld& world = StartedWorld();
    std::copy(world.pool, world.pool + ObjectPoolSize, ObjectPool);
    PoolCursor = world.poolCursor;
    std::memcpy(BossList, world.bossList, sizeof BossList);
    std::memcpy(SceneWork, world.sceneWork, sizeof SceneWork);
    DispatchStageEvent(code, x, y, 0);
    std::vector<UndrawnSpawn> undrawn;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        const GameObject& object = ObjectPool[slot];
        const bool spawned = object.kind != ObjectKind::FreeSlot && world.pool[slot].kind == ObjectKind::FreeSlot;
        if (spawned && !SpriteSetHasPicture(object.kind) && !SpriteSetHasPicture(object.spriteSet) &&
            !PainterQueuesAPicture(slot)) {
            undrawn.push_back(UndrawnSpawn{object.kind, object.spriteSet});
        }
    }
    return undrawn;
}

// The codes of the stage's table whose event places something the stage
// does not draw; leaves the stage started.
inline std::set<int> CodesPlacingUndrawn(int stage)
{
    std::set<int> codes;
    const TimelineStageCodes* table = FindTimelineStage(stage);
    if (table == nullptr) {
        ADD_FAILURE() << "no event table for stage " << stage;
        return codes;
    }
    StartStageForPictures(stage);
    for (int i = 0; i < table->eventCount; i++) {
        // y 300 is a position on the screen and, for the groups that take y
        // as their depth, a depth the compiler allows.
        if (!UndrawnSpawnsOfEvent(table->events[i].code, 320, 300).empty()) {
            codes.insert(table->events[i].code);
        }
    }
    return codes;
}
