// Stage 1's timeline events and the frame every ordinary stage handler
// opens with: the drift, the event point, the group starts, the stop at the
// first spawn that finds no room, and the boss's entrance.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "bosses/timed_attack.h"
#include "objects/spawn.h"
#include "objects/world_fixture.h"
#include "stages/stage_events.h"

namespace {

// INT_MIN is a marker in the expected tables, not a coordinate: a case whose pattern is Untouched
// skips the script checks and instead expects stepTimer to stay -1.
constexpr int Untouched = INT_MIN;  // the spawn defaults' script words stay

struct Spawned {
    int kind;
    int x;
    int y;
    int z;
    int pattern;  // Untouched: no script start written
    int step;
    int timer;
};

// One timeline event: the code and timeline point passed to HandleStage1Event, and the objects it
// should leave, listed in ascending slot order to match LiveSlots.
struct EventCase {
    int code;
    int x;
    int y;
    std::vector<Spawned> spawned;
};

// The fixture runs as stage 1, with scroll speeds 3 and 6. Each test may reset the pool or change
// the speeds itself.
class Stage1EventsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        StageNumber = 1;
        ScrollState.lateralSpeed = 3;
        ScrollState.forwardSpeed = 6;  // drift -3040
        // Ground kinds stand on the ground line by their height.
        SetKindSize(ObjectKind::SoftObstacleA, 400, 240);
        SetKindSize(ObjectKind::GroundTargetA, 320, 160);
        SetKindSize(ObjectKind::SoftObstacleB, 480, 320);
        // The bar's width is odd, so half of it rounds down to 1000. The gate case places the bar
        // at the event x minus 1000.
        SetKindSize(ObjectKind::BarObstacle, 2001, 200);
        SetKindSize(ObjectKind::Boss1, 1600, 1200);
    }

    // Each slot is reset to a default GameObject and the cursor goes back to 0. Without the cursor
    // reset, a case would start spawning from wherever the previous case left off.
    static void ClearPool()
    {
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
    }

    // Slots are gathered in ascending order, so group members come back in the order they were
    // spawned into a cleared pool. The expected tables rely on that order.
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

    // Fills the pool but for the last free slots; slot 0 holds the attack clock.
    static void LeaveRoomFor(int freeSlots)
    {
        // Every slot is filled first, so the only room left is the freeSlots slots at the end.
        // With freeSlots = ObjectPoolSize - 1, only slot 0 stays live, and a LiveCount of 1 then
        // means nothing was spawned.
        FillPool(ObjectKind::GroundTargetB);
        // Slot 0 becomes the attack clock, and AttackTimerObject points at it. The boss tests then
        // read the opened attack from ObjectPool[0].timer.
        ObjectPool[0].kind = ObjectKind::AttackTimer;
        AttackTimerObject = 0;
        for (int i = 0; i < freeSlots; i++) {
            ObjectPool[ObjectPoolSize - 1 - i] = GameObject{};
        }
    }
};

TEST_F(Stage1EventsTest, EveryGroupAndGroundEventSpawnsItsObjectsWithTheirScripts)
{
    // Timeline (400, 300): event point (1920 - 3040, 1440) = (-1120, 1440).
    const EventCase cases[] = {
        {1, 400, 300, {{ObjectKind::SoftObstacleA, -1120, 1920 - 240, 800, Untouched, 0, 0}}},
        {2, 400, 300, {{ObjectKind::GroundTargetB, -1120, 1440, 800, Untouched, 0, 0}}},
        {3, 400, 300, {{ObjectKind::GroundTargetA, -1120, 1920 - 160, 800, Untouched, 0, 0}}},
        {5, 400, 300, {{ObjectKind::SoftObstacleB, -1120, 1920 - 320, 800, Untouched, 0, 0}}},
        {10, 400, 300, {{ObjectKind::SmallEnemyD, 27680, -12480, 800, 78, -1, 1},
                        {ObjectKind::SmallEnemyD, 27680, -12480, 800, 78, -1, 21},
                        {ObjectKind::SmallEnemyD, 27680, -12480, 800, 78, -1, 41},
                        {ObjectKind::SmallEnemyD, 27680, -12480, 800, 78, -1, 61},
                        {ObjectKind::SmallEnemyD, 27680, -12480, 800, 78, -1, 81},
                        {ObjectKind::SmallEnemyD, 27680, -12480, 800, 78, -1, 101}}},
        {11, 400, 300, {{ObjectKind::SmallEnemyD, -25120, -12480, 800, 78, 19, 1},
                        {ObjectKind::SmallEnemyD, -25120, -12480, 800, 78, 19, 21},
                        {ObjectKind::SmallEnemyD, -25120, -12480, 800, 78, 19, 41},
                        {ObjectKind::SmallEnemyD, -25120, -12480, 800, 78, 19, 61},
                        {ObjectKind::SmallEnemyD, -25120, -12480, 800, 78, 19, 81},
                        {ObjectKind::SmallEnemyD, -25120, -12480, 800, 78, 19, 101}}},
        {12, 400, 300, {{ObjectKind::SmallEnemyC, 1280, -2000, 800, 76, 19, 1},
                        {ObjectKind::SmallEnemyC, 1280, -2000, 800, 76, 19, 31},
                        {ObjectKind::SmallEnemyC, 1280, -2000, 800, 76, 19, 61},
                        {ObjectKind::SmallEnemyC, 1280, -2000, 800, 76, 19, 91}}},
        {13, 400, 300, {{ObjectKind::SmallEnemyC, 1280, -2000, 800, 76, -1, 1},
                        {ObjectKind::SmallEnemyC, 1280, -2000, 800, 76, -1, 31},
                        {ObjectKind::SmallEnemyC, 1280, -2000, 800, 76, -1, 61},
                        {ObjectKind::SmallEnemyC, 1280, -2000, 800, 76, -1, 91}}},
        {14, 400, 300, {{ObjectKind::SmallEnemyB, 2660, 1870, 1, 74, 19, 1},
                        {ObjectKind::SmallEnemyB, 2660, 1870, 1, 74, 19, 31},
                        {ObjectKind::SmallEnemyB, 2660, 1870, 1, 74, 19, 61},
                        {ObjectKind::SmallEnemyB, 2660, 1870, 1, 74, 19, 91}}},
        {15, 400, 300, {{ObjectKind::SmallEnemyB, -100, 1870, 1, 74, -1, 1},
                        {ObjectKind::SmallEnemyB, -100, 1870, 1, 74, -1, 31},
                        {ObjectKind::SmallEnemyB, -100, 1870, 1, 74, -1, 61},
                        {ObjectKind::SmallEnemyB, -100, 1870, 1, 74, -1, 91}}},
        {16, 400, 300, {{ObjectKind::SmallEnemyA, -16320, -20480, 800, 69, -1, 1},
                        {ObjectKind::SmallEnemyA, -16320, -4480, 800, 69, 19, 1},
                        {ObjectKind::SmallEnemyA, 18880, -4480, 800, 69, 39, 1},
                        {ObjectKind::SmallEnemyA, 18880, -20480, 800, 69, 59, 1}}},
        // The gate: a bar 2001 wide centred on the event point, posts under it.
        {4, 400, 300, {{ObjectKind::BarObstacle, -1120 - 1000, -696, 800, Untouched, 0, 0},
                       {ObjectKind::PostObstacle, -2120 + 624, -8, 800, Untouched, 0, 0},
                       {ObjectKind::PostObstacle, -2120 + 2768, -8, 800, Untouched, 0, 0}}},
    };
    // Each case starts from an empty pool. Every non-boss event returns -1.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.code);
        ClearPool();
        EXPECT_EQ(HandleStage1Event(c.code, c.x, c.y), -1);
        const std::vector<int> slots = LiveSlots();
        // This is an ASSERT so that a count mismatch stops the case before the loop indexes past
        // c.spawned.
        ASSERT_EQ(slots.size(), c.spawned.size());
        for (size_t i = 0; i < slots.size(); i++) {
            SCOPED_TRACE(i);
            const GameObject& object = ObjectPool[slots[i]];
            const Spawned& want = c.spawned[i];
            EXPECT_EQ(object.kind, want.kind);
            EXPECT_EQ(object.posX, want.x);
            EXPECT_EQ(object.posY, want.y);
            EXPECT_EQ(object.posZ, want.z);
            // Ground kinds have no script words to compare, so only the -1 step timer is checked.
            if (want.pattern == Untouched) {
                EXPECT_EQ(object.stepTimer, -1);  // ground kinds run no script
            } else {
                EXPECT_EQ(object.scriptPattern, want.pattern);
                EXPECT_EQ(object.scriptStep, want.step);
                EXPECT_EQ(object.stepTimer, want.timer);
            }
        }
    }
}

struct DriftCase {
    int lateralSpeed;
    int forwardSpeed;
    int drift;
};

TEST_F(Stage1EventsTest, DriftCarriesGroundObjectsToTheirTimelinePoint)
{
    // Each row pairs a lateral speed and a forward speed with the drift expected for them. For
    // example, (3, 6) gives -3040, the fixture's default. A lateral speed of 0 gives no drift,
    // whatever the forward speed.
    const DriftCase cases[] = {
        {0, 6, 0},
        {3, 6, -3040},
        {-1, 7, 864},
        {1, 3, -2024},
        {10, 1, -60800},
        {5, 8, -3800},
        {-3, 7, 2600},
        // Speeds no stage sets still give a word, never an overflow.
        {INT_MAX, 1, 6080},
        {1 << 28, -1, 0},
        {INT_MIN, 3, 0},
    };
    // The speeds are traced together because the drift depends on both.
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lateralSpeed << " / " << c.forwardSpeed);
        EXPECT_EQ(StageEventDrift(c.lateralSpeed, c.forwardSpeed), c.drift);
    }

    // The drift moves x only; the timeline point keeps x without it.
    ScrollState.lateralSpeed = -1;
    ScrollState.forwardSpeed = 7;
    // With speeds (-1, 7), timeline (320, 360) maps to (1280, 1920). The drift of 864 then lands
    // only on eventX, giving 2144, while eventY stays equal to timelineY.
    StageEventPoint point{};
    ASSERT_TRUE(OpenStageEvent(320, 360, &point));
    EXPECT_EQ(point.timelineX, 1280);
    EXPECT_EQ(point.timelineY, 1920);
    EXPECT_EQ(point.eventX, 1280 + 864);
    EXPECT_EQ(point.eventY, 1920);
}

TEST_F(Stage1EventsTest, EventsWithoutAnEntryOrWithoutForwardMotionSpawnNothing)
{
    // Only slot 0 stays live. Its timer is zeroed so a boss event that opened an attack anyway
    // would show up in the check after the second loop.
    LeaveRoomFor(ObjectPoolSize - 1);
    ObjectPool[0].timer = 0;
    // None of these codes has an entry in stage 1's table. This includes negative codes, gaps
    // between handled codes, and INT_MAX.
    for (const int code : {0, -1, -20, 6, 9, 17, 19, 21, 50, INT_MAX}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(HandleStage1Event(code, 400, 300), -1);
        EXPECT_EQ(LiveCount(), 1);
    }

    // With forward speed 0, even the handled codes, the boss code 20 among them, spawn nothing.
    // SceneWork[0] is set to 7 so that any clearing of the fight's holders would be visible.
    ScrollState.forwardSpeed = 0;
    SceneWork[0] = 7;
    for (const int code : {1, 4, 10, 16, 20}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(HandleStage1Event(code, 400, 300), -1);
        EXPECT_EQ(LiveCount(), 1);
    }
    // The dropped boss event opened no timed attack and kept the fight's holders.
    EXPECT_EQ(ObjectPool[0].timer, 0);
    EXPECT_EQ(SceneWork[0], 7);
}

TEST_F(Stage1EventsTest, AGroupCutShortByAFullPoolKeepsItsFirstMembers)
{
    // Four free slots take the first four of event 10's six SmallEnemyD. The fifth finds no room,
    // plays one Refused sound, and ends the group, so the sixth is never tried. The surviving
    // timers run 1, 21, 41, 61.
    LeaveRoomFor(4);
    EXPECT_EQ(HandleStage1Event(10, 400, 300), -1);
    std::vector<int> timers;
    for (const int slot : LiveSlots()) {
        if (ObjectPool[slot].kind == ObjectKind::SmallEnemyD) {
            EXPECT_EQ(ObjectPool[slot].scriptPattern, 78);
            timers.push_back(ObjectPool[slot].stepTimer);
        }
    }
    EXPECT_EQ(timers, (std::vector<int>{1, 21, 41, 61}));
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);  // the sixth member is not tried
}

TEST_F(Stage1EventsTest, AGateWhoseFirstPostFindsNoRoomLeavesTheBarAlone)
{
    // The one free slot goes to the bar. The first post is refused, and the handler stops there,
    // so only one Refused sound plays.
    LeaveRoomFor(1);
    EXPECT_EQ(HandleStage1Event(4, 400, 300), -1);
    EXPECT_EQ(ObjectPool[ObjectPoolSize - 1].kind, ObjectKind::BarObstacle);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);  // the second post is not tried
}

TEST_F(Stage1EventsTest, TheBossEventOpensTheAttackAndReturnsTheBoss)
{
    // With timeline (0, 0), the boss still stands at x 1280 and sits on the ground line by its
    // 1200 height. SceneWork[0] and SceneWork[1] are seeded so their reset to -1 can be seen.
    LeaveRoomFor(ObjectPoolSize - 1);
    SceneWork[0] = 7;
    SceneWork[1] = 8;
    const int boss = HandleStage1Event(20, 0, 0);
    ASSERT_GE(boss, 0);
    const GameObject& object = ObjectPool[boss];
    EXPECT_EQ(object.kind, ObjectKind::Boss1);
    EXPECT_EQ(object.posX, 1280);
    EXPECT_EQ(object.posY, 1920 - 1200);
    EXPECT_EQ(object.posZ, SpawnDepth);
    EXPECT_EQ(object.scriptPattern, 73);
    EXPECT_EQ(object.scriptStep, -1);
    EXPECT_EQ(object.stepTimer, 1);
    EXPECT_EQ(BossList[0][0], boss);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    // The timed attack is opened on the clock in slot 0 with (16 + 8 - Difficulty) * 60.
    EXPECT_EQ(ObjectPool[0].timer, (16 + 8 - Difficulty) * 60);  // boss 1's attack 1
}

TEST_F(Stage1EventsTest, TheBossIsTheCueEvenWithoutRoomForItsPart)
{
    // With one free slot, the boss takes the last slot. Its index is still returned even though
    // nothing else the event tries to spawn finds room.
    LeaveRoomFor(1);
    const int boss = HandleStage1Event(20, 0, 0);
    EXPECT_EQ(boss, ObjectPoolSize - 1);
    EXPECT_EQ(ObjectPool[ObjectPoolSize - 1].kind, ObjectKind::Boss1);
}

TEST_F(Stage1EventsTest, ABossEventWithAFullPoolStillOpensTheAttack)
{
    // With no room at all, the event returns -1, but it still sets the attack clock. SceneWork[0]
    // keeps 7, so the holders are reset only when the boss spawned.
    LeaveRoomFor(0);
    SceneWork[0] = 7;
    EXPECT_EQ(HandleStage1Event(20, 0, 0), -1);
    EXPECT_EQ(ObjectPool[0].timer, (16 + 8 - Difficulty) * 60);
    EXPECT_EQ(SceneWork[0], 7);
}

TEST_F(Stage1EventsTest, StagesWithoutHandlersOfTheirOwnPlayStageOnesTable)
{
    // These stage numbers fall back to stage 1's table. Event 3 in each leaves exactly one
    // GroundTargetA.
    for (const int stage : {1, 0, -3, 19, 97, 100}) {
        SCOPED_TRACE(stage);
        ClearPool();
        StageNumber = stage;
        EXPECT_EQ(DispatchStageEvent(3, 400, 300, 0), -1);
        const std::vector<int> slots = LiveSlots();
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_EQ(ObjectPool[slots[0]].kind, ObjectKind::GroundTargetA);
    }
}

TEST_F(Stage1EventsTest, TheFinalStageAndTheBossRushGiveNoCue)
{
    // For stages 18 and 98, the dispatcher ignores event 20: nothing spawns and the attack clock
    // stays 0.
    LeaveRoomFor(ObjectPoolSize - 1);
    ObjectPool[0].timer = 0;
    for (const int stage : {18, 98}) {
        SCOPED_TRACE(stage);
        StageNumber = stage;
        EXPECT_EQ(DispatchStageEvent(20, 320, 360, 0), -1);
        EXPECT_EQ(LiveCount(), 1);
        EXPECT_EQ(ObjectPool[0].timer, 0);
    }
}

TEST_F(Stage1EventsTest, ALinkedEffectFollowsItsParentByRecordedSlotAndKind)
{
    // The effect records its parent's slot in phase and its parent's kind in state. It keeps posZ
    // from the arguments and starts with anchors (0, 0, 1).
    const int parent = SpawnObject(ObjectKind::SmallEnemyA, 100, 200, 300);
    const int effect = SpawnLinkedEffect(parent, 100, 200, 300);
    ASSERT_GE(effect, 0);
    const GameObject& object = ObjectPool[effect];
    EXPECT_EQ(object.kind, ObjectKind::PulsingAttachment);
    EXPECT_EQ(object.posZ, 300);
    EXPECT_EQ(object.phase, parent);
    EXPECT_EQ(object.state, ObjectKind::SmallEnemyA);
    EXPECT_EQ(object.anchorX, 0);
    EXPECT_EQ(object.anchorY, 0);
    EXPECT_EQ(object.anchorZ, 1);

    // No parent, no effect.
    for (const int missing : {-1, ObjectPoolSize, 250}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(SpawnLinkedEffect(missing, 0, 0, 0), -1);
    }
    EXPECT_EQ(LiveCount(), 2);
}

}  // namespace
