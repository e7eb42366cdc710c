// The timeline events of stages 2 to 5: what each code spawns, where, with
// which script start and words; the bosses' entrances with their chains; the
// walls of stage 5 and how they end when the pool runs out.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "bosses/timed_attack.h"
#include "objects/spawn.h"
#include "stages/stage_event_fixture.h"
#include "stages/stage_events.h"

namespace {

// One timeline event to check: the stage that gives the code its meaning, the code, and every
// object it should leave live, listed in slot order.
struct EventCase {
    int stage;
    int code;
    std::vector<Spawned> spawned;
};

// Drives DispatchStageEvent on stages 2 to 5 against a fresh object pool and reads back the
// objects, boss list and scene words it leaves.
class Stage2To5EventsTest : public StageEventTest {
protected:
    // The kind sizes set here feed the spawn positions the cases expect. The crawler nest's width
    // of 568 puts it at the event x minus 284, and the carrier's 2000 by 800 puts it at 1280 -
    // 1000, 1920 - 800.
    void SetUp() override
    {
        WorldTest::SetUp();
        ScrollState.lateralSpeed = 3;
        ScrollState.forwardSpeed = 6;  // drift -3040
        // Ground objects stand on the ground line at y 1920 minus their height, so SoftObstacleA's
        // height of 240 gives the 1920 - 240 of stage 2, event 1.
        SetKindSize(ObjectKind::SoftObstacleA, 400, 240);
        SetKindSize(ObjectKind::GroundTargetA, 320, 160);
        SetKindSize(ObjectKind::CrawlerNest, 568, 200);
        SetKindSize(ObjectKind::PostObstacle, 400, 1200);
        SetKindSize(ObjectKind::WallObstacle, 640, 300);
        SetKindSize(ObjectKind::PostRider, 640, 300);
        SetKindSize(ObjectKind::Boss5Carrier, 2000, 800);
    }

    // Slots of the given kind, in slot order.
    static std::vector<int> SlotsOf(int kind)
    {
        std::vector<int> slots;
        // LiveSlots gives slots in ascending order, so the result keeps that order. This lets
        // tests pick a kind's members out of an event that spawns several kinds.
        for (const int slot : LiveSlots()) {
            if (ObjectPool[slot].kind == kind) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // The same code means different events on different stages, so StageNumber must be set before
    // each dispatch. The default timeline point (400, 300) is the one the spawn table's comment
    // works from.
    static int Dispatch(int stage, int code, int x = 400, int y = 300)
    {
        StageNumber = stage;
        return DispatchStageEvent(code, x, y, 0);
    }
};

// Timeline (400, 300): event point (1920 - 3040, 1440) = (-1120, 1440); the
// timeline point (1920, 1440) seen at depth 200 is the world point (4480, -480).
TEST_F(Stage2To5EventsTest, EventsSpawnTheirKindsAtTheirPlacesWithTheirScripts)
{
    // Fliers are given in world space, ground objects in drifted space. For stage 3, event 19, the
    // flier sits at the timeline point (1920, 1440), while stage 2, event 2 puts the ground target
    // at 1920 - 3040 = -1120. Step timers stagger a group's members: 1, 31, 61 and so on for a
    // 30-tick spacing.
    const EventCase cases[] = {
        {2, 1, {{ObjectKind::SoftObstacleA, -1120, 1920 - 240, 800, Untouched, 0, 0}}},
        {2, 2, {{ObjectKind::GroundTargetB, -1120, 1440, 800, Untouched, 0, 0}}},
        {2, 4, {{ObjectKind::PostObstacle, -1120, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, -2400, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 160, 0, 800, Untouched, 0, 0}}},
        {2, 5, {{ObjectKind::PostObstacle, -1120, 0, 800, Untouched, 0, 0}}},
        {2, 10, {{ObjectKind::SmallEnemyD, 27680, -12480, 800, 75, -1, 1},
                 {ObjectKind::SmallEnemyD, 27680, -12480, 800, 75, -1, 31},
                 {ObjectKind::SmallEnemyD, 27680, -12480, 800, 75, -1, 61},
                 {ObjectKind::SmallEnemyD, 27680, -12480, 800, 75, -1, 91},
                 {ObjectKind::SmallEnemyD, 27680, -12480, 800, 75, -1, 121},
                 {ObjectKind::SmallEnemyD, 27680, -12480, 800, 75, -1, 151}}},
        // Stage 2's own left edge, 800 further out than stage 1's.
        {2, 11, {{ObjectKind::SmallEnemyD, -25920, -12480, 800, 75, 19, 1},
                 {ObjectKind::SmallEnemyD, -25920, -12480, 800, 75, 19, 31},
                 {ObjectKind::SmallEnemyD, -25920, -12480, 800, 75, 19, 61},
                 {ObjectKind::SmallEnemyD, -25920, -12480, 800, 75, 19, 91},
                 {ObjectKind::SmallEnemyD, -25920, -12480, 800, 75, 19, 121},
                 {ObjectKind::SmallEnemyD, -25920, -12480, 800, 75, 19, 151}}},
        {2, 12, {{ObjectKind::SmallEnemyE, 1280, -2000, 800, 76, 19, 1},
                 {ObjectKind::SmallEnemyE, 1280, -2000, 800, 76, 19, 31},
                 {ObjectKind::SmallEnemyE, 1280, -2000, 800, 76, 19, 61},
                 {ObjectKind::SmallEnemyE, 1280, -2000, 800, 76, 19, 91}}},
        {2, 13, {{ObjectKind::SmallEnemyE, -16320, -36480, 800, 77, -1, 1},
                 {ObjectKind::SmallEnemyE, 1280, -36480, 800, 77, -1, 1},
                 {ObjectKind::SmallEnemyE, 18880, -36480, 800, 77, -1, 1}}},
        {2, 15, {{ObjectKind::SmallEnemyE, -100, 1870, 1, 72, -1, 1},
                 {ObjectKind::SmallEnemyE, -100, 1870, 1, 72, -1, 31},
                 {ObjectKind::SmallEnemyE, -100, 1870, 1, 72, -1, 61},
                 {ObjectKind::SmallEnemyE, -100, 1870, 1, 72, -1, 91}}},
        {3, 3, {{ObjectKind::PostObstacle, -1120, 0, 800, Untouched, 0, 0}}},
        {3, 4, {{ObjectKind::PostObstacle, -1120, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, -2400, 0, 800, Untouched, 0, 0},
                {ObjectKind::PostObstacle, 160, 0, 800, Untouched, 0, 0}}},
        {3, 10, {{ObjectKind::SmallEnemyD, -8320, -4480, 800, 67, -1, 1}}},
        {3, 11, {{ObjectKind::SmallEnemyD, 1280, -4480, 800, 67, 19, 1}}},
        {3, 12, {{ObjectKind::SmallEnemyD, 10880, -4480, 800, 67, 39, 1}}},
        {3, 14, {{ObjectKind::SmallEnemyE, 2660, 1870, 1, 72, 19, 1},
                 {ObjectKind::SmallEnemyE, 2660, 1870, 1, 72, 19, 31},
                 {ObjectKind::SmallEnemyE, 2660, 1870, 1, 72, 19, 61},
                 {ObjectKind::SmallEnemyE, 2660, 1870, 1, 72, 19, 91}}},
        {3, 16, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 71, -1, 1}}},
        {3, 17, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 71, 19, 1}}},
        {3, 19, {{ObjectKind::SmallEnemyA, 1920, 1440, 800, 66, -1, 1}}},
        {3, 18, {{ObjectKind::CarrierEnemy, 2660, 1870, 1, 70, -1, 1},
                 {ObjectKind::Orbiter, 2660, 1870, 1, Untouched, 0, 0},
                 {ObjectKind::Orbiter, 2660, 1870, 1, Untouched, 0, 0},
                 {ObjectKind::Orbiter, 2660, 1870, 1, Untouched, 0, 0},
                 {ObjectKind::Orbiter, 2660, 1870, 1, Untouched, 0, 0}}},
        // Centred on the event point's x, standing on the ground line.
        {4, 1, {{ObjectKind::CrawlerNest, -1120 - 284, 1920 - 200, 800, Untouched, 0, 0}}},
        {4, 11, {{ObjectKind::SmallEnemyG, -14320, -6080, 800, 66, 39, 1},
                 {ObjectKind::SmallEnemyG, -14320, -6080, 800, 66, 39, 71},
                 {ObjectKind::SmallEnemyG, -14320, -6080, 800, 66, 39, 141}}},
        {4, 12, {{ObjectKind::SmallEnemyG, 16880, -6080, 800, 66, 19, 1},
                 {ObjectKind::SmallEnemyG, 16880, -6080, 800, 66, 19, 71},
                 {ObjectKind::SmallEnemyG, 16880, -6080, 800, 66, 19, 141}}},
        {4, 13, {{ObjectKind::SmallEnemyE, -16320, -36480, 800, 77, -1, 1},
                 {ObjectKind::SmallEnemyE, 1280, -36480, 800, 77, -1, 1},
                 {ObjectKind::SmallEnemyE, 18880, -36480, 800, 77, -1, 1}}},
        {4, 17, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 63, 19, 1},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 63, 19, 21},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 63, 19, 41},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 63, 19, 61},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 63, 19, 81},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 63, 19, 101}}},
        {4, 18, {{ObjectKind::CarrierEnemy, 2660, 1870, 1, 70, -1, 1}}},
        {4, 19, {{ObjectKind::SmallEnemyA, 1920, 1440, 800, 66, -1, 1}}},
        {4, 20, {{ObjectKind::SmallEnemyG, -26320, 1920, 800, 62, -1, 1},
                 {ObjectKind::SmallEnemyG, -26320, 1920, 800, 62, -1, 71},
                 {ObjectKind::SmallEnemyG, -26320, 1920, 800, 62, -1, 141}}},
        {4, 21, {{ObjectKind::SmallEnemyG, 28880, 1920, 800, 62, 19, 1},
                 {ObjectKind::SmallEnemyG, 28880, 1920, 800, 62, 19, 71},
                 {ObjectKind::SmallEnemyG, 28880, 1920, 800, 62, 19, 141}}},
        {4, 22, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 71, -1, 1}}},
        {4, 49, {{ObjectKind::SmallEnemyG, -11520, -15840, 400, 0, -1, 1},
                 {ObjectKind::SmallEnemyG, -11520, 1920, 400, 0, -1, 1},
                 {ObjectKind::SmallEnemyG, 14080, -15840, 400, 0, -1, 1},
                 {ObjectKind::SmallEnemyG, 14080, 1920, 400, 0, -1, 1}}},
        {5, 1, {{ObjectKind::PostObstacle, -1120, 0, 800, Untouched, 0, 0}}},
        // Stage 4's fliers, but the near sixes on a script of their own.
        {5, 12, {{ObjectKind::SmallEnemyG, 16880, -6080, 800, 66, 19, 1},
                 {ObjectKind::SmallEnemyG, 16880, -6080, 800, 66, 19, 71},
                 {ObjectKind::SmallEnemyG, 16880, -6080, 800, 66, 19, 141}}},
        {5, 16, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 57, -1, 1},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, -1, 21},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, -1, 41},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, -1, 61},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, -1, 81},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, -1, 101}}},
        {5, 23, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 71, 19, 1}}},
        {5, 27, {{ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 1},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 21},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 41},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 61},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 81},
                 {ObjectKind::SmallEnemyF, 4480, -480, 200, 57, 59, 101}}},
        {5, 28, {{ObjectKind::SmallEnemyG, 1280, -10880, 800, 55, -1, 1},
                 {ObjectKind::SmallEnemyG, -18320, -10880, 800, 55, 19, 1},
                 {ObjectKind::SmallEnemyG, 20880, -10880, 800, 55, 39, 1}}},
        {5, 24, {{ObjectKind::SmallEnemyA, 1280, -10880, 800, 58, -1, 1},
                 {ObjectKind::PulsingAttachment, 1280, -10880, 800, Untouched, 0, 0},
                 {ObjectKind::SmallEnemyA, 1280, -10880, 800, 58, 29, 1},
                 {ObjectKind::PulsingAttachment, 1280, -10880, 800, Untouched, 0, 0},
                 {ObjectKind::SmallEnemyA, 1280, -10880, 800, 58, 59, 1},
                 {ObjectKind::PulsingAttachment, 1280, -10880, 800, Untouched, 0, 0}}},
        {5, 60, {{ObjectKind::CarrierEnemy, -24320, -36480, 800, 56, -1, 1},
                 {ObjectKind::PulsingAttachment, -24320, -36480, 800, Untouched, 0, 0}}},
    };
    // Each case starts from an empty pool, so slot order matches spawn order and the spawned list
    // can be compared element by element.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code);
        ClearPool();
        // Events that spawn only ordinary objects return -1; only boss entrances return a slot.
        EXPECT_EQ(Dispatch(c.stage, c.code), -1);
        const std::vector<int> slots = LiveSlots();
        // The count must match before indexing into the expected list, so a short or long spawn
        // stops this case rather than reading past the end.
        ASSERT_EQ(slots.size(), c.spawned.size());
        for (size_t i = 0; i < slots.size(); i++) {
            SCOPED_TRACE(i);
            const GameObject& object = ObjectPool[slots[i]];
            const Spawned& want = c.spawned[i];
            EXPECT_EQ(object.kind, want.kind);
            EXPECT_EQ(object.posX, want.x);
            EXPECT_EQ(object.posY, want.y);
            EXPECT_EQ(object.posZ, want.z);
            // Untouched marks objects whose script words are left as the spawn set them, such as
            // obstacles, orbiters and attachments. For these, only kind and position are checked.
            if (want.pattern != Untouched) {
                EXPECT_EQ(object.scriptPattern, want.pattern);
                EXPECT_EQ(object.scriptStep, want.step);
                EXPECT_EQ(object.stepTimer, want.timer);
            }
        }
    }
}

// One word an event writes over its spawn defaults: which live object, by slot-order index, and
// which field, read through a pointer to member.
struct WordCase {
    int stage;
    int code;
    int member;  // in slot order
    // Pointer to an int member of GameObject, so a single loop can check any word; name only
    // labels the trace.
    int GameObject::*word;
    const char* name;
    int value;
};

TEST_F(Stage2To5EventsTest, EventsWriteTheirWordsOverTheSpawnDefaults)
{
    const WordCase cases[] = {
        {3, 5, 0, &GameObject::hitMode, "hitMode", 2},
        {4, 5, 0, &GameObject::hitMode, "hitMode", 2},
        {4, 3, 0, &GameObject::animFrameCount, "animFrameCount", 2},
        {4, 3, 0, &GameObject::animPeriod, "animPeriod", 2},
        {4, 3, 0, &GameObject::animLoop, "animLoop", 1},
        {4, 11, 2, &GameObject::frameBase, "frameBase", 2},
        {4, 11, 2, &GameObject::mirrored, "mirrored", 0},
        {4, 12, 2, &GameObject::mirrored, "mirrored", 1},
        {4, 12, 2, &GameObject::frameBase, "frameBase", 2},
        {4, 20, 1, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearF},
        {4, 21, 2, &GameObject::shotSound, "shotSound", SoundId::EnemyShotD},
        {5, 28, 2, &GameObject::frameBase, "frameBase", 0},
        {5, 24, 2, &GameObject::hitMode, "hitMode", 2},
        {5, 24, 2, &GameObject::animFrameCount, "animFrameCount", 1},
        {5, 24, 2, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletB},
        {5, 24, 2, &GameObject::blockSound, "blockSound", SoundId::HitNoDamage},
        {5, 24, 2, &GameObject::damageSound, "damageSound", -1},
        {5, 24, 2, &GameObject::appearSound, "appearSound", 25},
        {5, 24, 2, &GameObject::shotSound, "shotSound", 26},
        {5, 60, 0, &GameObject::hitPoints, "hitPoints", 20},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code << " " << c.name);
        ClearPool();
        Dispatch(c.stage, c.code);
        const std::vector<int> slots = LiveSlots();
        // Guards the index before the read, so a case whose event spawned fewer objects fails here
        // instead of reading an unrelated slot.
        ASSERT_LT(c.member, static_cast<int>(slots.size()));
        EXPECT_EQ(ObjectPool[slots[c.member]].*c.word, c.value);
    }
}

TEST_F(Stage2To5EventsTest, AttachedObjectsNameTheirParentsSlotAndKind)
{
    // The orbiters store their carrier's slot in phase and its kind in state, so each can find its
    // parent and check that the slot still holds that kind.
    Dispatch(3, 18);
    const int carrier = SlotsOf(ObjectKind::CarrierEnemy).at(0);
    for (const int orbiter : SlotsOf(ObjectKind::Orbiter)) {
        EXPECT_EQ(ObjectPool[orbiter].phase, carrier);
        EXPECT_EQ(ObjectPool[orbiter].state, ObjectKind::CarrierEnemy);
    }

    ClearPool();
    Dispatch(5, 24);
    const std::vector<int> enemies = SlotsOf(ObjectKind::SmallEnemyA);
    const std::vector<int> effects = SlotsOf(ObjectKind::PulsingAttachment);
    // Event 5/24 spawns enemy, effect, enemy, effect, enemy, effect. The i-th effect must name the
    // i-th enemy, and anchorZ is 1 on each.
    ASSERT_EQ(effects.size(), 3u);
    for (size_t i = 0; i < effects.size(); i++) {
        EXPECT_EQ(ObjectPool[effects[i]].phase, enemies[i]);
        EXPECT_EQ(ObjectPool[effects[i]].state, ObjectKind::SmallEnemyA);
        EXPECT_EQ(ObjectPool[effects[i]].anchorZ, 1);
    }
}

TEST_F(Stage2To5EventsTest, ACarrierWithRoomForThreeBringsTwoOrbiters)
{
    // With only the last three slots free, the carrier takes the first free one and the orbiters
    // fill the other two.
    LeaveRoomFor(3);
    Dispatch(3, 18);
    // The carrier spawns first, so with three slots left it sits three from the end.
    const int carrier = ObjectPoolSize - 3;
    EXPECT_EQ(ObjectPool[carrier].kind, ObjectKind::CarrierEnemy);
    for (const int orbiter : {ObjectPoolSize - 2, ObjectPoolSize - 1}) {
        EXPECT_EQ(ObjectPool[orbiter].kind, ObjectKind::Orbiter);
        EXPECT_EQ(ObjectPool[orbiter].phase, carrier);
    }
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);  // the fourth orbiter is not tried
}

TEST_F(Stage2To5EventsTest, FliersAtTheTimelinePointIgnoreTheDriftWhileGroundObjectsFollowIt)
{
    // The drift follows the lateral speed, here 0, 3 and -7. Only the ground object should move
    // with it.
    for (const int lateral : {0, 3, -7}) {
        SCOPED_TRACE(lateral);
        ScrollState.lateralSpeed = lateral;
        ClearPool();
        Dispatch(3, 19);
        Dispatch(3, 2);
        // Slot 0 holds the flier from 3/19, dispatched first, and slot 1 holds the ground object
        // from 3/2.
        EXPECT_EQ(ObjectPool[0].posX, 1920);
        EXPECT_EQ(ObjectPool[1].posX, 1920 + StageEventDrift(lateral, 6));
    }
    // Timeline (160, 120) is the screen's corner, seen at depth 200.
    ClearPool();
    // At depth 200 the corner (160, 120) and the default (400, 300) differ by 240 and 180 timeline
    // units, and by 9600 and 7200 world units: 40 world units per timeline unit.
    Dispatch(3, 16, 160, 120);
    EXPECT_EQ(ObjectPool[0].posX, -5120);
    EXPECT_EQ(ObjectPool[0].posY, -7680);
}

TEST_F(Stage2To5EventsTest, CodesWithoutAnEntryOrWithoutForwardMotionSpawnNothing)
{
    struct Unknown {
        int stage;
        int code;
    };
    // Includes zero, a negative code and INT_MAX, as well as codes that have entries on other
    // stages, such as 4/10 and 3/20.
    const Unknown unknown[] = {
        {2, 0}, {2, -1}, {2, 6}, {2, 16}, {2, 50}, {3, 20}, {3, 9}, {3, 49}, {4, 10},
        {4, 24}, {4, 60}, {5, 25}, {5, 29}, {5, 40}, {5, 61}, {5, 71}, {5, INT_MAX},
    };
    // One object stays live, so any spawn would raise LiveCount above 1.
    LeaveRoomFor(ObjectPoolSize - 1);
    for (const Unknown& u : unknown) {
        SCOPED_TRACE(testing::Message() << "stage " << u.stage << " event " << u.code);
        // LiveCount stays 1 each time, so one unknown code spawns nothing and leaves nothing for
        // the next.
        EXPECT_EQ(Dispatch(u.stage, u.code), -1);
        EXPECT_EQ(LiveCount(), 1);
    }

    // With forward speed 0, even codes that have entries must do nothing. Slot 0's timer and
    // SceneWork[0] are primed so that a boss entrance writing its cue or attack would show.
    ScrollState.forwardSpeed = 0;
    ObjectPool[0].timer = 0;
    SceneWork[0] = 7;
    // Covers ordinary spawns, group events and the boss entrances of all four stages.
    const Unknown stopped[] = {{2, 10}, {2, 20}, {3, 18}, {3, 50}, {4, 16}, {4, 50}, {5, 6}, {5, 24}, {5, 50}};
    for (const Unknown& u : stopped) {
        SCOPED_TRACE(testing::Message() << "stage " << u.stage << " event " << u.code);
        EXPECT_EQ(Dispatch(u.stage, u.code), -1);
        EXPECT_EQ(LiveCount(), 1);
    }
    EXPECT_EQ(ObjectPool[0].timer, 0);
    EXPECT_EQ(SceneWork[0], 7);
}

TEST_F(Stage2To5EventsTest, BossesTwoAndThreeEnterWithoutATimedAttack)
{
    struct BossCase {
        int stage;
        int code;
        int kind;
        int pattern;
    };
    // Bosses 2 and 3 share the entrance layout: slot returned, position (1280, 0) at SpawnDepth,
    // script from step -1 with timer 1.
    const BossCase cases[] = {
        {2, 20, ObjectKind::Boss2, 68},
        {3, 50, ObjectKind::Boss3, 65},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.stage);
        ClearPool();
        // One live object remains in slot 0. Its timer starts at 0 so that a timed attack being
        // opened would change it.
        LeaveRoomFor(ObjectPoolSize - 1);
        ObjectPool[0].timer = 0;
        SceneWork[0] = 7;
        SceneWork[1] = 8;
        // For a boss entrance, Dispatch returns the boss's slot, and ObjectOfKind confirms that
        // slot holds the expected kind.
        const int boss = Dispatch(c.stage, c.code);
        ASSERT_NE(ObjectOfKind(boss, c.kind), nullptr);
        EXPECT_EQ(ObjectPool[boss].posX, 1280);
        EXPECT_EQ(ObjectPool[boss].posY, 0);
        EXPECT_EQ(ObjectPool[boss].posZ, SpawnDepth);
        EXPECT_EQ(ObjectPool[boss].scriptPattern, c.pattern);
        EXPECT_EQ(ObjectPool[boss].scriptStep, -1);
        EXPECT_EQ(ObjectPool[boss].stepTimer, 1);
        // The boss is recorded as entry 0 of the first boss list, and both scene words are reset
        // to -1.
        EXPECT_EQ(BossList[0][0], boss);
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
        // The timer staying 0 shows that these two entrances open no timed attack, unlike bosses 4
        // and 5.
        EXPECT_EQ(ObjectPool[0].timer, 0);
    }
    // Boss 2 brings its part and two guards.
    ClearPool();
    Dispatch(2, 20);
    // Boss 2 spawns one part and two SmallEnemyD guards along with itself.
    EXPECT_EQ(SlotsOf(ObjectKind::Boss2Part).size(), 1u);
    EXPECT_EQ(SlotsOf(ObjectKind::SmallEnemyD).size(), 2u);

    // No room: no boss, no cue, the holders stay.
    LeaveRoomFor(0);
    SceneWork[0] = 7;
    // With no room the boss itself is refused, so both entrances return -1 and SceneWork[0] keeps
    // its 7.
    EXPECT_EQ(Dispatch(2, 20), -1);
    EXPECT_EQ(Dispatch(3, 50), -1);
    EXPECT_EQ(SceneWork[0], 7);
}

TEST_F(Stage2To5EventsTest, BossFourLeadsSixteenSegmentsEachFollowingTheOneBefore)
{
    // SceneWork[0] is primed so that the entrance's reset of it can be seen.
    LeaveRoomFor(ObjectPoolSize - 1);
    SceneWork[0] = 7;
    const int head = Dispatch(4, 50);
    ASSERT_NE(ObjectOfKind(head, ObjectKind::Boss4FirstForm), nullptr);
    EXPECT_EQ(ObjectPool[head].hitMode, 0);
    EXPECT_EQ(ObjectPool[head].posX, 1280);
    EXPECT_EQ(ObjectPool[head].posY, 960);
    EXPECT_EQ(ObjectPool[head].scriptPattern, 10);
    EXPECT_EQ(ObjectPool[head].stepTimer, 1);
    EXPECT_EQ(BossList[0][0], head);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(ObjectPool[0].anchorY, 4);  // boss 4's attack 0 runs
    EXPECT_EQ(ObjectPool[0].anchorZ, 0);

    // The head and its segments share the kind Boss4FirstForm, so the head plus sixteen segments
    // make 17, and slot order is chain order from the head.
    const std::vector<int> chain = SlotsOf(ObjectKind::Boss4FirstForm);
    ASSERT_EQ(chain.size(), 17u);
    for (int i = 1; i <= 16; i++) {
        SCOPED_TRACE(i);
        const GameObject& segment = ObjectPool[chain[i]];
        EXPECT_EQ(segment.phase, 1);
        EXPECT_EQ(segment.hitMode, 2);
        // Segments 5 and 11 get frame base 3; every other segment gets 2.
        EXPECT_EQ(segment.frameBase, i == 5 || i == 11 ? 3 : 2);
        // Each segment's anchorZ holds the slot of the one before it, so segment 1 follows the
        // head.
        EXPECT_EQ(segment.anchorZ, chain[i - 1]);
        EXPECT_EQ(segment.scriptPattern, 10);
        // Timers step by 4 from the head's 1, so segment i starts its script 4·i ticks after the
        // head: 5, 9, 13 and so on.
        EXPECT_EQ(segment.stepTimer, 1 + 4 * i);
    }
}

TEST_F(Stage2To5EventsTest, BossFoursChainCutShortKeepsItsHeadAsTheCue)
{
    // Room for six gives the head and five segments. The sixth segment is refused, and that ends
    // the chain.
    LeaveRoomFor(6);
    SceneWork[1] = 8;
    const int head = Dispatch(4, 50);
    // The head spawns first, so it takes the first of the six free slots and is still returned.
    EXPECT_EQ(head, ObjectPoolSize - 6);
    std::vector<int> timers;
    for (const int slot : SlotsOf(ObjectKind::Boss4FirstForm)) {
        timers.push_back(ObjectPool[slot].stepTimer);
    }
    EXPECT_EQ(timers, (std::vector<int>{1, 5, 9, 13, 17, 21}));
    EXPECT_EQ(ObjectPool[ObjectPoolSize - 1].frameBase, 3);  // segment 5
    EXPECT_EQ(SceneWork[1], -1);
    // Only the first refused segment is tried, so the refusal sound plays once.
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);

    LeaveRoomFor(0);
    // Stands in for a boss slot left from earlier, to show the entrance clears it even when the
    // head cannot spawn.
    BossList[0][0] = 17;  // an earlier fight's boss
    EXPECT_EQ(Dispatch(4, 50), -1);
    EXPECT_EQ(ObjectPool[0].anchorY, 4);  // the attack opens all the same
    // Entry 0 is reset to -1, so no earlier boss stays recorded when this one fails.
    EXPECT_EQ(BossList[0][0], -1);
}

TEST_F(Stage2To5EventsTest, BossFiveRidesItsCarrierAtTheHeadOfATenSegmentChain)
{
    LeaveRoomFor(ObjectPoolSize - 1);
    // The boss list is filled in this order: carrier at 0, rider at 1, chain segments at 2 to 11.
    const int result = Dispatch(5, 50);
    const int carrier = BossList[0][0];
    const int rider = BossList[0][1];
    EXPECT_EQ(result, carrier);  // spawned in order: no exchange
    ASSERT_NE(ObjectOfKind(carrier, ObjectKind::Boss5Carrier), nullptr);
    ASSERT_NE(ObjectOfKind(rider, ObjectKind::Boss5), nullptr);
    // The carrier stands centred on x 1280 and on the ground line, at depth 640. The rider sits
    // deeper, at 780.
    EXPECT_EQ(ObjectPool[carrier].posX, 1280 - 1000);
    EXPECT_EQ(ObjectPool[carrier].posY, 1920 - 800);
    EXPECT_EQ(ObjectPool[carrier].posZ, 640);
    EXPECT_EQ(ObjectPool[carrier].hitMode, 0);
    EXPECT_EQ(ObjectPool[carrier].scriptPattern, 9);
    EXPECT_EQ(ObjectPool[rider].posZ, 780);
    EXPECT_EQ(ObjectPool[rider].hitMode, 3);
    EXPECT_EQ(ObjectPool[rider].scriptPattern, 0);
    EXPECT_EQ(ObjectPool[0].anchorY, 5);
    int previous = carrier;
    // Ten chain segments, each linked by anchorZ to the entry before it, with the first linked to
    // the carrier.
    for (int entry = 2; entry <= 11; entry++) {
        SCOPED_TRACE(entry);
        const GameObject* segment = ObjectOfKind(BossList[0][entry], ObjectKind::Boss5ChainSegment);
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->anchorZ, previous);
        // Entry 6 is marked phase 1 and the last, entry 11, phase 2 with frame base 0; all the
        // rest are phase 0 with frame base 1.
        EXPECT_EQ(segment->phase, entry == 6 ? 1 : entry == 11 ? 2 : 0);
        EXPECT_EQ(segment->frameBase, entry == 11 ? 0 : 1);
        EXPECT_EQ(segment->posZ, SpawnDepth);
        previous = BossList[0][entry];
    }
    EXPECT_EQ(SceneWork[0], -1);
}

TEST_F(Stage2To5EventsTest, BossFivesCarrierTakesTheLowerSlotWhenTheCursorWraps)
{
    // Room at 250 to 260 and at 3: carrier 250, chain 251 to 260, rider 3.
    LeaveRoomFor(0);
    // Frees slots 250 to 260 and slot 3 in a full pool, so the eleventh free slot after the cursor
    // wraps around to 3.
    for (int slot = 250; slot <= 260; slot++) {
        ObjectPool[slot] = GameObject{};
    }
    ObjectPool[3] = GameObject{};
    // The cursor sets where the search for a free slot begins, so the carrier and the chain land
    // in 250 to 260 and the rider wraps to 3.
    PoolCursor = 250;
    const int result = Dispatch(5, 50);
    // The returned slot is the first one spawned, 250. After the exchange that slot holds the
    // rider.
    EXPECT_EQ(result, 250);
    EXPECT_EQ(ObjectPool[3].kind, ObjectKind::Boss5Carrier);
    EXPECT_EQ(ObjectPool[3].posZ, 640);
    EXPECT_EQ(ObjectPool[3].scriptPattern, 9);
    // The carrier and rider exchange slots, so the carrier sits in the lower slot 3 and the boss
    // list names it first.
    EXPECT_EQ(ObjectPool[250].kind, ObjectKind::Boss5);
    EXPECT_EQ(ObjectPool[250].posZ, 780);
    EXPECT_EQ(ObjectPool[250].hitMode, 3);
    EXPECT_EQ(BossList[0][0], 3);
    EXPECT_EQ(BossList[0][1], 250);
    // The first segment still names slot 250, which now holds the rider.
    EXPECT_EQ(ObjectPool[251].anchorZ, 250);  // the links are not changed
    EXPECT_EQ(BossList[0][2], 251);
    EXPECT_EQ(SceneWork[0], -1);
}

TEST_F(Stage2To5EventsTest, BossFiveWithRoomForTheCarrierOnlyLeavesNoStaleChain)
{
    // Fills all twelve entries with another fight's slots, so any entry the entrance leaves
    // unwritten would show.
    for (int entry = 0; entry < 12; entry++) {
        BossList[0][entry] = 100 + entry;  // an earlier fight's slots
    }
    SceneWork[0] = 7;
    // With one free slot, the carrier spawns; the first segment and then the rider are refused.
    LeaveRoomFor(1);
    const int result = Dispatch(5, 50);
    // The carrier's slot is returned even though the rest of the boss is missing.
    EXPECT_EQ(result, ObjectPoolSize - 1);
    EXPECT_EQ(BossList[0][0], ObjectPoolSize - 1);
    // Every entry after the carrier is cleared to -1, so no segment or rider from the earlier
    // fight is left in the list.
    for (int entry = 1; entry < 12; entry++) {
        EXPECT_EQ(BossList[0][entry], -1) << entry;
    }
    EXPECT_EQ(SceneWork[0], 7);
    // After the chain is refused at its first segment, the rider is still tried, giving two
    // refusals. SceneWork[0] keeps its 7, so no cue is written.
    EXPECT_EQ(EffectPlays(SoundId::Refused), 2);  // the first segment and the rider

    // No room for the carrier: no cue, and no entry left of the earlier fight.
    for (int entry = 0; entry < 12; entry++) {
        BossList[0][entry] = 100 + entry;
    }
    LeaveRoomFor(0);
    EXPECT_EQ(Dispatch(5, 50), -1);
    EXPECT_EQ(ObjectPool[0].anchorY, 5);
    for (int entry = 0; entry < 12; entry++) {
        EXPECT_EQ(BossList[0][entry], -1) << entry;
    }
    EXPECT_EQ(SceneWork[0], 7);
}

// Post width 400 and bar width 640: posts 2912 apart, gap g beginning at
// (g - 2) x 2912 + 176.
TEST_F(Stage2To5EventsTest, WallsStandSixPostsAndFillTheirGapsGroupByGroup)
{
    // Six posts, 2912 apart from -6024, at y 0; every wall code stands these same posts first.
    const std::vector<int> posts = {-6024, -3112, -200, 2712, 5624, 8536};
    struct Bar {
        int x;
        int y;
    };
    struct WallCase {
        int code;
        int kind;
        std::vector<Bar> bars;
    };
    // The two bar heights: up and low.
    const int up = 184;
    const int low = 960;
    // Code 9 fills the last two bar places of gaps 2 and 3, both heights: gap 2 starts at 176, so
    // 176 + 2·640 = 1456. Codes 41 and 45 fill gaps 1 and 3 at one height each. Code 70 fills gaps
    // 2 and 1 with riders.
    const WallCase cases[] = {
        {5, ObjectKind::WallObstacle, {}},
        {9, ObjectKind::WallObstacle,
         {{1456, up}, {1456, low}, {2096, up}, {2096, low}, {4368, up}, {4368, low}, {5008, up}, {5008, low}}},
        {41, ObjectKind::WallObstacle,
         {{-2736, up}, {-2096, up}, {-1456, up}, {-816, up}, {3088, up}, {3728, up}, {4368, up}, {5008, up}}},
        {45, ObjectKind::WallObstacle,
         {{3088, up}, {3728, up}, {4368, up}, {5008, up}, {-2736, low}, {-2096, low}, {-1456, low}, {-816, low}}},
        {70, ObjectKind::PostRider,
         {{176, up}, {176, low}, {816, up}, {816, low}, {-2736, up}, {-2736, low}, {-2096, up}, {-2096, low}}},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.code);
        ClearPool();
        EXPECT_EQ(Dispatch(5, c.code), -1);
        const std::vector<int> slots = LiveSlots();
        // Posts come before bars in slot order, so bar i sits at slot index 6 + i.
        ASSERT_EQ(slots.size(), posts.size() + c.bars.size());
        for (size_t i = 0; i < posts.size(); i++) {
            EXPECT_EQ(ObjectPool[slots[i]].kind, ObjectKind::PostObstacle);
            EXPECT_EQ(ObjectPool[slots[i]].posX, posts[i]);
            EXPECT_EQ(ObjectPool[slots[i]].posY, 0);
        }
        for (size_t i = 0; i < c.bars.size(); i++) {
            SCOPED_TRACE(i);
            const GameObject& bar = ObjectPool[slots[posts.size() + i]];
            EXPECT_EQ(bar.kind, c.kind);
            EXPECT_EQ(bar.posX, c.bars[i].x);
            EXPECT_EQ(bar.posY, c.bars[i].y);
            EXPECT_EQ(bar.posZ, SpawnDepth);
            // Riders carry script 50 from step -1 with timer 1; plain bars carry no script check.
            if (c.kind == ObjectKind::PostRider) {
                EXPECT_EQ(bar.scriptPattern, 50);
                EXPECT_EQ(bar.scriptStep, -1);
                EXPECT_EQ(bar.stepTimer, 1);
            }
        }
    }
    // The riders of event 69 slide from step 10.
    ClearPool();
    // Event 69 places the same eight riders but starts their script at step 9.
    Dispatch(5, 69);
    for (const int slot : SlotsOf(ObjectKind::PostRider)) {
        EXPECT_EQ(ObjectPool[slot].scriptStep, 9);
    }
    EXPECT_EQ(SlotsOf(ObjectKind::PostRider).size(), 8u);
}

TEST_F(Stage2To5EventsTest, WideGatesStandTwoPostsAndARowOfTwelveBars)
{
    struct GateCase {
        int code;
        int barY;  // 0: no bars
    };
    // Codes 2, 3 and 4 share the two posts; code 2 adds no bars, 3 adds a low row and 4 an upper
    // row.
    for (const GateCase& c : {GateCase{2, 0}, GateCase{3, 960}, GateCase{4, 184}}) {
        SCOPED_TRACE(c.code);
        ClearPool();
        Dispatch(5, c.code);
        const std::vector<int> posts = SlotsOf(ObjectKind::PostObstacle);
        ASSERT_EQ(posts.size(), 2u);
        // 7680 between the posts' inner sides.
        EXPECT_EQ(ObjectPool[posts[0]].posX, -2760);
        // The inner sides are -2760 + 400 = -2360 and 5320, 7680 apart, and the twelve 640-wide
        // bars span that same 7680.
        EXPECT_EQ(ObjectPool[posts[1]].posX, 5320);
        const std::vector<int> bars = SlotsOf(ObjectKind::WallObstacle);
        ASSERT_EQ(bars.size(), c.barY == 0 ? 0u : 12u);
        for (size_t i = 0; i < bars.size(); i++) {
            // Bars go from left to right, each 640 past the one before.
            EXPECT_EQ(ObjectPool[bars[i]].posX, -2384 + 640 * static_cast<int>(i));
            EXPECT_EQ(ObjectPool[bars[i]].posY, c.barY);
        }
    }
}

TEST_F(Stage2To5EventsTest, AWallThatRunsOutOfRoomEndsAtTheNextGroupsFirstElement)
{
    struct RoomCase {
        int code;
        int room;
        int posts;
        int bars;
        int refusals;
    };
    // Each case gives the free room and what should remain: posts, bars and refusal sounds. When
    // one element of a group is refused, the rest of that group is skipped, and one refusal from
    // the next group ends the event.
    const RoomCase cases[] = {
        {6, 2, 2, 0, 2},   // the third post ends the posts, gap 2's first bar the wall
        {6, 0, 0, 0, 1},   // no first post: nothing more is tried
        {7, 11, 6, 5, 2},  // gap 3 ends in its third pair; gap 4's first bar ends the wall
        {7, 7, 6, 1, 1},   // gap 3's first pair has no lower bar: the wall ends there
        {3, 1, 1, 0, 1},   // a gate needs both posts
        {4, 8, 2, 6, 1},   // the bars stop at the first without room
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.code << " room " << c.room);
        LeaveRoomFor(c.room);
        // Clears the recorded sound calls so that each case counts only its own refusals.
        HeadlessClearSoundCalls();
        Dispatch(5, c.code);
        EXPECT_EQ(SlotsOf(ObjectKind::PostObstacle).size(), static_cast<size_t>(c.posts));
        EXPECT_EQ(SlotsOf(ObjectKind::WallObstacle).size(), static_cast<size_t>(c.bars));
        EXPECT_EQ(EffectPlays(SoundId::Refused), c.refusals);
    }
}

TEST_F(Stage2To5EventsTest, GroupsCutShortKeepTheirFirstMembersAndLinkedEffectsNeedTheirParent)
{
    // Room for four of the six fliers in 4/16: the first four stand, keeping their timers of 1,
    // 21, 41 and 61.
    LeaveRoomFor(4);
    Dispatch(4, 16);
    std::vector<int> timers;
    for (const int slot : SlotsOf(ObjectKind::SmallEnemyF)) {
        EXPECT_EQ(ObjectPool[slot].scriptPattern, 63);
        timers.push_back(ObjectPool[slot].stepTimer);
    }
    EXPECT_EQ(timers, (std::vector<int>{1, 21, 41, 61}));

    // Glowing trio with room for three: enemy, effect, enemy; the second
    // effect finds no room and ends the event.
    LeaveRoomFor(3);
    HeadlessClearSoundCalls();
    // The second effect's refusal ends the event, so the third enemy is not tried and only one
    // refusal plays.
    Dispatch(5, 24);
    EXPECT_EQ(SlotsOf(ObjectKind::SmallEnemyA).size(), 2u);
    EXPECT_EQ(SlotsOf(ObjectKind::PulsingAttachment).size(), 1u);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);

    // A glowing carrier without room for its effect still stands.
    LeaveRoomFor(1);
    // The carrier takes the one free slot, and its refused effect does not remove it.
    Dispatch(5, 60);
    EXPECT_EQ(SlotsOf(ObjectKind::CarrierEnemy).size(), 1u);
    EXPECT_EQ(SlotsOf(ObjectKind::PulsingAttachment).size(), 0u);
}

}  // namespace
