// The object world with a player to aim at, objects written straight into
// the pool (so that no kind's spawn defaults matter), fixture script
// patterns 80-99 (never used by the game's own table) and a way to tell where
// a routine spawned an object whatever the kind's placement rule.
#pragma once

#include <initializer_list>

#include "objects/spawn.h"
#include "scripts/script_table.h"
#include "world_fixture.h"

class ScriptWorldTest : public WorldTest {
protected:
    static constexpr int Enemy = ObjectKind::SmallEnemyA;   // 64 x 48
    static constexpr int Bullet = ObjectKind::EnemyBulletA;
    static constexpr int Player = ObjectKind::PlayerShip;   // 80 x 40
    static constexpr int FirstFixturePattern = 80;
    static constexpr int PatternA = 80;
    static constexpr int PatternB = 81;

    void SetUp() override
    {
        WorldTest::SetUp();
        ClearFixturePatterns();
        SetKindSize(Enemy, 64, 48);
        SetKindSize(Player, 80, 40);
        PlayerRecord.kind = Player;
        PlayerRecord.posX = 1000;
        PlayerRecord.posY = 800;
        PlayerRecord.posZ = 40;
    }

    void TearDown() override
    {
        ClearFixturePatterns();
        WorldTest::TearDown();
    }

    static void ClearFixturePatterns()
    {
        for (int pattern = FirstFixturePattern; pattern < ScriptPatternCount; pattern++) {
            for (int step = 0; step < ScriptStepCount; step++) {
                SetScriptStep(pattern, step, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            }
        }
    }

    // One cell of a fixture pattern; operands not given are 0.
    static void Step(int pattern, int step, int opcode, int duration, std::initializer_list<int> operands = {})
    {
        int p[9] = {};
        int i = 0;
        for (int value : operands) {
            p[i++] = value;
        }
        SetScriptStep(pattern, step, opcode, duration, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    }

    // A live object that stands still: no speed, no animation, no script,
    // no fire, free to go below the ground line.
    static GameObject& Place(int slot, int kind, int x, int y, int z)
    {
        GameObject& object = ObjectPool[slot];
        object = GameObject{};
        object.kind = kind;
        object.spriteSet = kind;
        object.posX = x;
        object.posY = y;
        object.posZ = z;
        object.speed = 0;
        object.accel = 0;
        object.animPeriod = 0;
        object.waitType = 0;
        return object;
    }

    // Step `step` of `pattern` runs in the object's next script call.
    static void StartScript(GameObject& object, int pattern, int step)
    {
        object.scriptPattern = pattern;
        object.scriptStep = step - 1;
        object.stepTimer = 1;
    }

    static int CountKind(int kind)
    {
        int count = 0;
        for (const GameObject& object : ObjectPool) {
            count += object.kind == kind ? 1 : 0;
        }
        return count;
    }

    // The lowest slot holding kind, or -1.
    static int FindKind(int kind, int from = 0)
    {
        for (int slot = from; slot < ObjectPoolSize; slot++) {
            if (ObjectPool[slot].kind == kind) {
                return slot;
            }
        }
        return -1;
    }

    static int AllEffectPlays()
    {
        int count = 0;
        for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
            count += call.name == "PlaySoundHandle" ? 1 : 0;
        }
        return count;
    }

    // What SpawnObject(kind, x, y, z) makes, spawned aside in the highest
    // free slot and taken back out again.
    static GameObject ReferenceSpawn(int kind, int x, int y, int z)
    {
        const int savedCursor = PoolCursor;
        int scratch = ObjectPoolSize - 1;
        while (scratch > 0 && ObjectPool[scratch].kind != ObjectKind::FreeSlot) {
            scratch--;
        }
        PoolCursor = scratch;
        const int slot = SpawnObject(kind, x, y, z);
        EXPECT_EQ(slot, scratch);
        const GameObject reference = ObjectPool[slot];
        ObjectPool[slot] = GameObject{};
        PoolCursor = savedCursor;
        return reference;
    }

    // The object was spawned as kind at the point (x, y, z): its placement
    // words are those the kind's spawn gives for that point.
    static void ExpectSpawnedAt(int slot, int kind, int x, int y, int z)
    {
        ASSERT_TRUE(IsPoolSlot(slot)) << slot;
        const GameObject reference = ReferenceSpawn(kind, x, y, z);
        const GameObject& object = ObjectPool[slot];
        EXPECT_EQ(object.kind, kind);
        EXPECT_EQ(object.posX, reference.posX);
        EXPECT_EQ(object.posY, reference.posY);
        EXPECT_EQ(object.posZ, reference.posZ);
        EXPECT_EQ(object.anchorX, reference.anchorX);
        EXPECT_EQ(object.anchorY, reference.anchorY);
        EXPECT_EQ(object.anchorZ, reference.anchorZ);
    }
};
