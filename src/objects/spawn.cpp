/*
 * Brings pool objects into being: SpawnObject takes a free slot, resets it and fills it from the
 * kind's spawn defaults. Only when the kind has a row does it run that kind's side effects, and
 * then it registers the slot's depth key. The side effects write shared state: the requested
 * graphics set, the ground scroller slot, the player record, BossList rows 0, 1, 62 and 63, and
 * SceneWork[3]. Boss companions come through SpawnObject as well, so they get their own defaults,
 * effects and depth keys.
 */
#include "objects/spawn.h"

#include <cstdint>

#include "flow/flow_globals.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn_defaults.h"
#include "objects/word_arithmetic.h"

namespace {

// Sixty points six degrees apart on a flat ellipse, read by bosses 6 and 13.
void FillOrbitTable(double halfWidth, double halfHeight)
{
    // Index 6*i runs from 0 to 354; i = 0 gives x 0 and y -halfHeight. Rows 62 and 63 are shared,
    // so boss 6 and boss 13 each overwrite the other's table.
    for (int i = 0; i < 60; i++) {
        BossList[62][i] = static_cast<int>(SinTable[6 * i] * halfWidth);
        BossList[63][i] = static_cast<int>(-CosTable[6 * i] * halfHeight);
    }
}

void SpawnBoss1Part(const GameObject& boss)
{
    // Offsets from the boss's own words, wrapping like every placement.
    const int part = SpawnObject(ObjectKind::Boss1Part, WrapWord(int64_t{boss.posX} + 1464),
                                 WrapWord(int64_t{boss.posY} + 448), WrapWord(int64_t{boss.posZ} - 10));
    if (part < 0) {
        SceneWork[3] = -1;   // no stale gun of an earlier fight
        return;
    }
    // Replaces the row's NoScript start (stepTimer -1), so pattern 0 runs from its first step.
    ObjectPool[part].scriptPattern = 0;
    ObjectPool[part].scriptStep = -1;
    ObjectPool[part].stepTimer = 1;
    SceneWork[3] = part;
}

// Boss 2's companions in stage 2: its part and two guards, each attempted
// whether or not the one before found room.
void SpawnBoss2Companions(int x, int y, int z)
{
    // The part is placed one depth unit off the boss and wrapped.
    const int part = SpawnObject(ObjectKind::Boss2Part, x, y, WrapWord(int64_t{z} - 1));
    if (part >= 0) {
        // Column 1 of row 0 holds the slot and column 1 of row 1 holds its kind; both are -1 when
        // no slot was free.
        BossList[0][1] = part;
        BossList[1][1] = ObjectPool[part].kind;
        ObjectPool[part].anchorX = 0;
        ObjectPool[part].anchorY = 0;
        ObjectPool[part].anchorZ = -1;
    } else {
        BossList[0][1] = -1;
        BossList[1][1] = -1;
    }
    // Both guards spawn at the boss's point; anchorX keeps their offsets of -150 and +150.
    const int guardOffsets[2] = {-150, 150};
    for (int i = 0; i < 2; i++) {
        const int guard = SpawnObject(ObjectKind::SmallEnemyD, x, y, z);
        if (guard < 0) {
            BossList[0][2 + i] = -1;
            BossList[1][2 + i] = -1;
            continue;
        }
        GameObject& object = ObjectPool[guard];
        BossList[0][2 + i] = guard;
        BossList[1][2 + i] = object.kind;
        // Raises the row's single hit point to 20; hitMode 2 blocks shots.
        object.hitPoints = 20;
        object.maxHitPoints = 20;
        object.hitMode = 2;
        object.anchorX = guardOffsets[i];
        object.anchorY = 0;
        object.anchorZ = 0;
        // Replaces the row's pattern 1 with pattern 0, starting at its first step.
        object.scriptPattern = 0;
        object.scriptStep = -1;
        object.stepTimer = 1;
    }
}

// What a spawn does outside its own object, after the object's words.
void RunSpawnEffects(int slot, int x, int y, int z)
{
    // Runs only after the kind's defaults were applied, so kind and position are already set.
    GameObject& object = ObjectPool[slot];
    switch (object.kind) {
    case ObjectKind::LogoScene:
        RequestedGraphicsSet = 0;
        // Clearing LoadedGraphicsSet applies only to these two scenes; the menu screens below only
        // change the request.
        LoadedGraphicsSet = -1;
        break;
    case ObjectKind::TitleScreen:
        RequestedGraphicsSet = 1;
        LoadedGraphicsSet = -1;
        break;
    case ObjectKind::OptionsScreen:
    case ObjectKind::TimeRecordScreen:
    case ObjectKind::SoundTest:
    case ObjectKind::ReplayMenu:
    case ObjectKind::MusicPositionTest:
    case ObjectKind::StageSelect:
    case ObjectKind::TimelineEditor:
    case ObjectKind::TuningScreen:
        RequestedGraphicsSet = 1;
        break;
    case ObjectKind::StageController:
        RequestedGraphicsSet = 10;
        break;
    case ObjectKind::GroundScroller:
        GroundScrollerObject = slot;
        break;
    case ObjectKind::PlayerShip:
    case ObjectKind::PlayerCrash:
        CopyObjectToPlayerRecord(object);
        break;
    case ObjectKind::Boss1:
        // The boss's slot is recorded before its part is spawned.
        BossList[0][0] = slot;
        SpawnBoss1Part(object);
        break;
    case ObjectKind::Boss2:
        BossList[0][0] = slot;
        // Outside stage 2, columns 1 to 3 of BossList keep whatever they held.
        if (StageNumber == 2) {
            SpawnBoss2Companions(x, y, z);
        }
        break;
    case ObjectKind::Boss3:
    case ObjectKind::Boss4:
    case ObjectKind::Boss5Carrier:
    case ObjectKind::Boss6FirstForm:
    case ObjectKind::Boss9:
    case ObjectKind::Boss10:
    case ObjectKind::Boss11:
    case ObjectKind::Boss12:
    case ObjectKind::Boss13:
    case ObjectKind::Boss14:
    case ObjectKind::Boss15:
    case ObjectKind::Boss18:
        BossList[0][0] = slot;
        if (object.kind == ObjectKind::Boss13) {
            // Boss 13 uses an ellipse of 800 by 15; boss 6 below uses 1600 by 30.
            FillOrbitTable(100.0 * 8, 15.0);
        }
        break;
    case ObjectKind::Boss5:
    case ObjectKind::Boss6:
    case ObjectKind::Boss7:
    case ObjectKind::Boss8:
        // These bosses go into column 1, not column 0.
        BossList[0][1] = slot;
        if (object.kind == ObjectKind::Boss6) {
            FillOrbitTable(200.0 * 8, 30.0);
        }
        break;
    case ObjectKind::Boss6Satellite:
        // The fire timer is at least 60 ticks plus one random draw, taken only when the spawn
        // succeeded.
        object.fireTimer = 60 + PickRandom(EnemyFireInterval);
        break;
    default:
        break;
    }
}

}  // namespace

int SpawnObject(int kind, int x, int y, int z)
{
    const int slot = AllocObjectSlot();
    if (slot < 0) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];
    ResetGameObject(object);
    // A kind without a row leaves the slot reset and skips the side effects.
    if (ApplySpawnDefaults(object, kind, x, y, z)) {
        RunSpawnEffects(slot, x, y, z);
    }
    // Reads posZ after the defaults have placed the object, so Origin kinds use their reset depth.
    AppendDepthKey(ObjectPool[slot].posZ, slot);
    return slot;
}
