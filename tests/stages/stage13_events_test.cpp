// Stage 13's events: what each code spawns where, the goal and its vehicle,
// and the controller placing relative entries from the last item or gate.
#include <cstring>
#include <vector>

#include "framework/input.h"
#include "framework/stage_timeline.h"
#include "objects/spawn.h"
#include "objects/world_fixture.h"
#include "stages/stage_controller.h"
#include "stages/stage_events.h"

namespace {

// Sizes registered in SetUp; the expected positions below are derived from them, so changing one
// means changing the matching SetKindSize call.
constexpr int GateWidth = 2560;
constexpr int GateHeight = 504;
constexpr int ItemHeight = 360;
constexpr int PostHeight = 400;

class Stage13EventsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        StageNumber = 13;
        ScrollState.forwardSpeed = 5;
        // The handler reads these sizes back: a gate's left edge sits half its width left of x,
        // and items and posts are lifted by their heights.
        SetKindSize(ObjectKind::RampGate, GateWidth, GateHeight);
        SetKindSize(ObjectKind::BonusItem, 360, ItemHeight);
        SetKindSize(ObjectKind::GroundTargetA, 320, PostHeight);
        // Slot 4 of the scene work counts items placed; it starts at zero so that the tests can
        // read it as that count.
        SceneWork[4] = 0;
    }

    // Returns the occupied slots in ascending order; the cases compare them with spawns in order,
    // which assumes an emptied pool fills from slot 0 upward.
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

    // Resets every slot and the cursor so that each case starts from the same empty pool and its
    // spawns land in the same slots.
    static void EmptyPool()
    {
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
    }
};

// One expected object, listed in the order its slot appears in LiveSlots.
struct Spawned {
    int kind;
    int x;
    int y;
    int z;
    int phase;
    int frameBase;
};

TEST_F(Stage13EventsTest, CodesSpawnTheirObjectsAtTheirPlaces)
{
    constexpr int X = 1000;
    constexpr int Y = 800;
    // Kept apart from SpawnDepth, so each case shows whether an object takes the entry's depth or
    // the spawn depth.
    constexpr int Depth = 797;
    // The gate is centred on X: 1000 - 2560 / 2 = -280.
    constexpr int GateX = X - GateWidth / 2;
    // Posts stand on the ground line at 1920, so 1920 - 400 = 1520 whatever y is passed.
    constexpr int PostY = 1920 - PostHeight;
    constexpr int Item = ObjectKind::BonusItem;
    constexpr int Gate = ObjectKind::RampGate;
    constexpr int Post = ObjectKind::GroundTargetA;
    struct Case {
        int code;
        bool answersFirst;  // the first object's slot comes back
        int itemsPlaced;
        std::vector<Spawned> spawned;
    };
    // Example: code 12 gives a gate at (-280, 800, 797), then an item at (1000, 800 - 360 = 440,
    // 797) with phase 1 and frameBase 1, and it adds one to the item count.
    const Case cases[] = {
        // Loose items come in at the spawn depth whatever the entry's depth.
        {1, true, 1, {{Item, X, Y, SpawnDepth, 0, 0}}},
        {3, true, 1, {{Item, X, Y, SpawnDepth, 2, 2}}},
        // Posts keep y 0 for their ground placement and answer nothing.
        {5, false, 0, {{Post, X, PostY, SpawnDepth, 0, 0}}},
        {8, false, 0, {{Post, X, PostY, SpawnDepth, 0, 3}}},
        {10, true, 0, {{Gate, GateX, Y, Depth, 0, 0}}},
        {12, true, 1, {{Gate, GateX, Y, Depth, 0, 0}, {Item, X, Y - ItemHeight, Depth, 1, 1}}},
        {16, true, 0,
         {{Gate, GateX, Y, Depth, 0, 0}, {Post, X - 2560, PostY, SpawnDepth, 0, 1},
          {Post, X + 2560, PostY, SpawnDepth, 0, 1}}},
        {22, true, 1, {{Gate, GateX, Y, Depth, 0, 1}, {Item, X, Y - ItemHeight, Depth, 1, 1}}},
        {25, true, 0,
         {{Gate, GateX, Y, Depth, 0, 1}, {Post, X - 2560, PostY, SpawnDepth, 0, 0},
          {Post, X + 2560, PostY, SpawnDepth, 0, 0}}},
        {33, true, 1, {{Gate, GateX, Y, Depth, 0, 2}, {Item, X, Y - ItemHeight, Depth, 2, 2}}},
        // On the ground line under the gate, whatever y says.
        {34, true, 1, {{Gate, GateX, Y, Depth, 0, 2}, {Item, X, 1920 - ItemHeight, Depth, 2, 2}}},
        {38, true, 0,
         {{Gate, GateX, Y, Depth, 0, 2}, {Post, X - 2560, PostY, SpawnDepth, 0, 2},
          {Post, X + 2560, PostY, SpawnDepth, 0, 3}}},
        // No row: nothing, -1. Codes above 50 reach the handler only after
        // the controller took 50 off them.
        {0, false, 0, {}},
        {4, false, 0, {}},
        {9, false, 0, {}},
        {14, false, 0, {}},
        {37, false, 0, {}},
        {49, false, 0, {}},
        {51, false, 0, {}},
        {60, false, 0, {}},
        {-3, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        EmptyPool();
        // Nonzero on purpose: the check below shows that the handler adds to the count rather than
        // setting it.
        SceneWork[4] = 7;
        const int result = HandleStage13Event(c.code, X, Y, Depth);
        const std::vector<int> slots = LiveSlots();
        // Asserted first so that slots[0] and slots[i] are never read past the end.
        ASSERT_EQ(slots.size(), c.spawned.size());
        // Codes that spawn nothing, and posts, must give -1; every other case gives the first slot
        // filled.
        EXPECT_EQ(result, c.answersFirst ? slots[0] : -1);
        EXPECT_EQ(SceneWork[4], 7 + c.itemsPlaced);
        for (size_t i = 0; i < slots.size(); i++) {
            const GameObject& object = ObjectPool[slots[i]];
            const Spawned& want = c.spawned[i];
            SCOPED_TRACE(testing::Message() << "object " << i);
            EXPECT_EQ(object.kind, want.kind);
            EXPECT_EQ(object.posX, want.x);
            EXPECT_EQ(object.posY, want.y);
            EXPECT_EQ(object.posZ, want.z);
            EXPECT_EQ(object.phase, want.phase);
            EXPECT_EQ(object.frameBase, want.frameBase);
            if (object.kind == Post) {
                EXPECT_EQ(object.collisionClass, 0) << "posts never collide";
            }
        }
    }
}

TEST_F(Stage13EventsTest, GoalSendsOnlyTheStagesOwnVehicleDownTheLastStretch)
{
    const int vehicle = SpawnObject(ObjectKind::GroundVehicle, 1280, 1600, SpawnDepth);
    const int mount = SpawnObject(ObjectKind::FlyingMount, 1280, 960, SpawnDepth);
    ASSERT_NE(ObjectOfKind(vehicle, ObjectKind::GroundVehicle), nullptr);
    ASSERT_NE(ObjectOfKind(mount, ObjectKind::FlyingMount), nullptr);
    // -1 and ObjectPoolSize are out-of-range guides; with them, and with the mount as guide, the
    // vehicle must stay untouched.
    for (const int guide : {vehicle, mount, -1, ObjectPoolSize}) {
        SCOPED_TRACE(guide);
        for (const int slot : {vehicle, mount}) {
            // Cleared on each pass so that what one guide sets cannot carry over to the next.
            ObjectPool[slot].phase = 0;
            ObjectPool[slot].scriptPattern = 0;
        }
        // Slot 0 of the scene work names the vehicle the goal may send on; only a GroundVehicle in
        // that slot is moved.
        SceneWork[0] = guide;
        // Code 50 is the goal; the coordinates passed are ignored, as the tally is checked at the
        // origin.
        const int goal = HandleStage13Event(50, 900, 700, 790);
        const GameObject* tally = ObjectOfKind(goal, ObjectKind::BonusTally);
        ASSERT_NE(tally, nullptr);
        EXPECT_EQ(tally->posX, 0);
        EXPECT_EQ(tally->posY, 0);
        EXPECT_EQ(tally->posZ, 0);
        // When the guide is the vehicle, it is set to phase 4, pattern 49, step 89 with a timer of
        // 1; in every other case it keeps its zeroes.
        EXPECT_EQ(ObjectPool[vehicle].phase, guide == vehicle ? 4 : 0);
        EXPECT_EQ(ObjectPool[vehicle].scriptPattern, guide == vehicle ? 49 : 0);
        if (guide == vehicle) {
            EXPECT_EQ(ObjectPool[vehicle].scriptStep, 89);
            EXPECT_EQ(ObjectPool[vehicle].stepTimer, 1);
        }
        // An old flying mount in the word is left alone.
        EXPECT_EQ(ObjectPool[mount].phase, 0);
        EXPECT_EQ(ObjectPool[mount].scriptPattern, 0);
        // Frees the tally's slot so that each pass spawns into the same pool.
        ObjectPool[goal].kind = ObjectKind::FreeSlot;
    }
}

TEST_F(Stage13EventsTest, StandingStillOrAFullPoolCutsTheEventShort)
{
    // With no forward speed, every code checked here, the goal included, returns -1 and spawns
    // nothing.
    ScrollState.forwardSpeed = 0;
    for (const int code : {1, 12, 16, 50}) {
        EXPECT_EQ(HandleStage13Event(code, 1000, 800, 797), -1) << code;
    }
    EXPECT_TRUE(LiveSlots().empty());
    EXPECT_EQ(SceneWork[4], 0);

    ScrollState.forwardSpeed = 5;
    // With every slot taken, both the item and the goal fail and return -1.
    FillPool(ObjectKind::Explosion);
    EXPECT_EQ(HandleStage13Event(1, 1000, 800, 797), -1);
    EXPECT_EQ(HandleStage13Event(50, 1000, 800, 797), -1);
    EXPECT_EQ(SceneWork[4], 0) << "only items that came are counted";

    // A gate that finds room answers its slot, whatever its extra found.
    ObjectPool[40].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(HandleStage13Event(12, 1000, 800, 797), 40);
    EXPECT_EQ(SceneWork[4], 0);
    ObjectPool[40].kind = ObjectKind::FreeSlot;
    ObjectPool[41].kind = ObjectKind::FreeSlot;
    // Resets the cursor, as EmptyPool does, so that this spawn starts from the same point as in a
    // fresh pool.
    PoolCursor = 0;
    // With 40 and 41 free, the gate takes 40, the left post takes 41, and the right post finds no
    // room.
    EXPECT_EQ(HandleStage13Event(16, 1000, 800, 797), 40);
    EXPECT_EQ(ObjectPool[41].kind, ObjectKind::GroundTargetA);
    EXPECT_EQ(ObjectPool[41].posX, 1000 - 2560) << "the left post comes first";
}

// The controller reads one entry per 15 units: at forward speed 15 one
// entry a frame, each at depth SpawnDepth - 15.
class Stage13TimelineTest : public Stage13EventsTest {
protected:
    void SetUp() override
    {
        Stage13EventsTest::SetUp();
        // The controller starts at posZ 0 with anchor -1, meaning no anchor; the zeroed timeline
        // holds code 0, which spawns nothing.
        ReplayState = 0;
        ScrollState.forwardSpeed = 15;
        controller_ = SpawnObject(ObjectKind::StageController, 0, 0, 0);
        ASSERT_NE(ObjectOfKind(controller_, ObjectKind::StageController), nullptr);
        ObjectPool[controller_].state = ControllerState::Timeline;
        ObjectPool[controller_].posZ = 0;
        ObjectPool[controller_].anchorZ = -1;
        std::memset(StageTimeline, 0, sizeof(StageTimeline));
    }

    // Plays the next entry; the one slot it filled, or -1.
    int Play(TimelineEntry entry)
    {
        // Writes the entry at the index the controller reads next, so each call plays exactly the
        // entry given.
        const int index = ObjectPool[controller_].posZ / 15;
        StageTimeline[index] = entry;
        // Takes a snapshot of the free slots, so that only slots filled by this update are
        // reported, not objects that were already there.
        bool wasFree[ObjectPoolSize];
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            wasFree[slot] = ObjectPool[slot].kind == ObjectKind::FreeSlot;
        }
        UpdateStage13(controller_);
        int filled = -1;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (wasFree[slot] && ObjectPool[slot].kind != ObjectKind::FreeSlot) {
                EXPECT_EQ(filled, -1) << "one object per entry";
                filled = slot;
            }
        }
        return filled;
    }

    GameObject& Controller() { return ObjectPool[controller_]; }

    int controller_ = -1;
};

TEST_F(Stage13TimelineTest, RelativeEntriesArePlacedFromTheLastItemOrGate)
{
    // A gate standing on the ground with its left edge at 0: its centre line is 1280.
    const int gate = Play({10, 320, 297});
    ASSERT_NE(ObjectOfKind(gate, ObjectKind::RampGate), nullptr);
    EXPECT_EQ(ObjectPool[gate].posX, 0);
    EXPECT_EQ(ObjectPool[gate].posY, 1416);
    EXPECT_EQ(ObjectPool[gate].posZ, SpawnDepth - 15);
    EXPECT_EQ(Controller().anchorZ, gate);

    // (320, 240) is the gate's centre line at its top.
    const int first = Play({51, 330, 230});
    ASSERT_NE(ObjectOfKind(first, ObjectKind::BonusItem), nullptr);
    EXPECT_EQ(ObjectPool[first].posX, 1280 + 80);
    EXPECT_EQ(ObjectPool[first].posY, 1416 - 80);
    EXPECT_EQ(Controller().anchorZ, first);

    // A post is placed from the item but does not take the anchor over.
    const int post = Play({55, 300, 240});
    ASSERT_NE(ObjectOfKind(post, ObjectKind::GroundTargetA), nullptr);
    EXPECT_EQ(ObjectPool[post].posX, 1360 - 160);
    EXPECT_EQ(Controller().anchorZ, first);

    // Code 52 is item 2, at offset 0 in x and +10 in y from the first item's (1360, 1336), and
    // with frameBase 1.
    const int second = Play({52, 320, 250});
    ASSERT_NE(ObjectOfKind(second, ObjectKind::BonusItem), nullptr);
    EXPECT_EQ(ObjectPool[second].posX, 1360);
    EXPECT_EQ(ObjectPool[second].posY, 1336 + 80);
    EXPECT_EQ(ObjectPool[second].frameBase, 1);

    // An anchor that is gone, or whose slot now holds something else, gives
    // no position: the entry is placed from the origin.
    ObjectPool[second].kind = ObjectKind::FreeSlot;
    // Code 51 placed from the origin: an offset of (+10, +10) gives (80, 80).
    const int fromNothing = Play({51, 330, 250});
    ASSERT_NE(ObjectOfKind(fromNothing, ObjectKind::BonusItem), nullptr);
    EXPECT_EQ(ObjectPool[fromNothing].posX, 80);
    EXPECT_EQ(ObjectPool[fromNothing].posY, 80);
    ObjectPool[fromNothing].kind = ObjectKind::Explosion;
    // Code 60 is gate code 10 at offset 0 from the origin: the centre line lands at 0, so the left
    // edge is at -1280.
    const int fromOther = Play({60, 320, 240});
    ASSERT_NE(ObjectOfKind(fromOther, ObjectKind::RampGate), nullptr);
    EXPECT_EQ(ObjectPool[fromOther].posX, -GateWidth / 2);
    EXPECT_EQ(ObjectPool[fromOther].posY, 0);

    // The goal ends the timeline and never becomes the anchor.
    const int anchor = Controller().anchorZ;
    // The goal switches the controller to its Boss state and keeps the tally's slot as bossSlot.
    const int goal = Play({50, 320, 240});
    ASSERT_NE(ObjectOfKind(goal, ObjectKind::BonusTally), nullptr);
    EXPECT_EQ(Controller().anchorZ, anchor);
    EXPECT_EQ(Controller().state, ControllerState::Boss);
    EXPECT_EQ(Controller().bossSlot, goal);
}

TEST_F(Stage13TimelineTest, NegativeCodesAreEmptyEntries)
{
    // Code 1 is not relative; the item becomes the anchor and is counted once.
    const int item = Play({1, 320, 300});
    ASSERT_NE(ObjectOfKind(item, ObjectKind::BonusItem), nullptr);
    // Negative codes spawn nothing, leave the anchor on the item, and add nothing to the count.
    EXPECT_EQ(Play({-49, 320, 240}), -1);
    EXPECT_EQ(Play({-1, 320, 240}), -1);
    EXPECT_EQ(Controller().anchorZ, item);
    EXPECT_EQ(SceneWork[4], 1);
}

}  // namespace
