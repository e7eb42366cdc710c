// What the stage-event tests share: a row of what an event spawned, and a
// world whose pool can be emptied, counted or filled but for a few slots.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "objects/object_pool.h"
#include "objects/world_fixture.h"

constexpr int Untouched = INT_MIN;  // no script start written

struct Spawned {
    int kind;
    int x;
    int y;
    int z;
    int pattern;  // Untouched: the spawn defaults' script words stay
    int step;
    int timer;
};

class StageEventTest : public WorldTest {
protected:
    static void ClearPool()
    {
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
    }

    static std::vector<int> LiveSlots()
    {
        std::vector<int> slots;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (ObjectPool[slot].kind != ObjectKind::FreeSlot) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    static int LiveCount() { return static_cast<int>(LiveSlots().size()); }

    // Fills the pool but for the last free slots; slot 0 holds the attack
    // clock, with no dim or banner.
    static void LeaveRoomFor(int freeSlots)
    {
        FillPool(ObjectKind::GroundTargetB);
        ObjectPool[0] = GameObject{};
        ObjectPool[0].kind = ObjectKind::AttackTimer;
        ObjectPool[0].anchorY = -1;
        ObjectPool[0].anchorZ = -1;
        AttackTimerObject = 0;
        for (int i = 0; i < freeSlots; i++) {
            ObjectPool[ObjectPoolSize - 1 - i] = GameObject{};
        }
        PoolCursor = 0;
    }
};
