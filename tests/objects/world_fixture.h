// A small object world for tests: an empty pool, built trig and perspective
// tables, sprite sizes chosen by the test, a seeded random generator, and a
// count of the sound effects played.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "flow/flow_globals.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        BuildTrigTables();
        BuildPerspectiveTable();
        SeedRandom(4357);
        std::memset(static_cast<void*>(SpriteSetTable), 0, sizeof(SpriteSet) * SpriteSetCount);
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
        ClearDepthOrderList();
        HitFreezeState = 0;
        TimeStopFlag = 0;
        PlayerRecord = PlayerRecordWords{};
        PlayerState = PlayerStateWords{};
        PlayerState.lockOnTarget = -1;
        ScrollState = ScrollStateRecord{};
        std::fill(&BossList[0][0], &BossList[0][0] + 64 * 64, -1);
        std::fill(SceneWork, SceneWork + 64, -1);
        StageNumber = 1;
        Difficulty = 0;
        EnemyFireInterval = 60;
        EnemyShotSpeed = 8;
        // Every effect gets a handle of its own so that plays can be counted.
        for (int id = 0; id < SoundIdCount; id++) {
            SoundEffectHandles[id] = FakeHandleBase + id;
        }
        HeadlessRecordSoundCalls(true);
    }

    void TearDown() override { HeadlessRecordSoundCalls(false); }

    static void SetKindSize(int kind, int width, int height)
    {
        SpriteSetTable[kind].width = width;
        SpriteSetTable[kind].height = height;
    }

    // How often the effect was played since the test began.
    static int EffectPlays(int soundId)
    {
        return static_cast<int>(std::count_if(HeadlessSoundCalls().begin(), HeadlessSoundCalls().end(),
                                              [soundId](const HeadlessSoundCall& call) {
                                                  return call.name == "PlaySoundHandle" &&
                                                         call.a == FakeHandleBase + soundId;
                                              }));
    }

    // Fills every slot with a live object of the given kind.
    static void FillPool(int kind)
    {
        for (GameObject& object : ObjectPool) {
            object.kind = kind;
        }
    }

    static constexpr int FakeHandleBase = 0x7000;
};
