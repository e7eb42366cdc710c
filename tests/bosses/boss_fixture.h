// A boss fight world: the object world with a running attack timer, empty
// records and full cut-ins.
#pragma once

#include <cstring>
#include <vector>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_updates.h"
#include "bosses/time_records.h"
#include "bosses/timed_attack.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "objects/spawn.h"
#include "objects/world_fixture.h"

// Each test starts with zeroed TimeRecords, an idle replay, CutInDetail 2, Difficulty 1 and a
// freshly spawned AttackTimer object whose slot is kept in AttackTimerObject. Timer() is only
// valid while that slot is set.
class BossTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Tests read TimeRecords back directly, so values from an earlier test must not carry
        // over.
        std::memset(TimeRecords, 0, sizeof TimeRecords);
        ReplayState = ReplayStateValue::Idle;
        CutInDetail = 2;
        Difficulty = 1;
        AttackTimerObject = SpawnObject(ObjectKind::AttackTimer, 0, 0, 0);
        ASSERT_GE(AttackTimerObject, 0);
    }

    void TearDown() override
    {
        // Cleared before the world is torn down so the global does not go on naming a slot of the
        // discarded pool.
        AttackTimerObject = -1;
        WorldTest::TearDown();
    }

    static GameObject& Timer() { return ObjectPool[AttackTimerObject]; }

    static int CountKind(int kind)
    {
        int count = 0;
        for (const GameObject& object : ObjectPool) {
            count += object.kind == kind ? 1 : 0;
        }
        return count;
    }

    static std::vector<int> SlotsOfKind(int kind)
    {
        std::vector<int> slots;
        // Slots come back in ascending order.
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (ObjectPool[slot].kind == kind) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // Frees every object of the kind; how many there were.
    static int TakeKind(int kind)
    {
        int count = 0;
        for (GameObject& object : ObjectPool) {
            if (object.kind == kind) {
                object.kind = ObjectKind::FreeSlot;
                count++;
            }
        }
        return count;
    }

    // Takes every free slot but the given number.
    static void FillPoolLeaving(int freeSlots, int kind)
    {
        // Free slots are counted in pool order, so the first freeSlots of them stay free. With 2
        // and five free slots, the first two stay free and the other three take the kind. Zero or
        // less fills them all.
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::FreeSlot) {
                if (freeSlots > 0) {
                    freeSlots--;
                } else {
                    object.kind = kind;
                }
            }
        }
    }
};
