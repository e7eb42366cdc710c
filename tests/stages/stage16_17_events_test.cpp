// The timeline events of stages 16 and 17: what each code spawns, where, with
// which script start and words; boss 14's first form with its boxes and
// links, boss 15's two chains, the mid-stage bosses 16 and 17, the lone
// stage bosses and stage 17's backdrop; a full pool.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "framework/random.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/spawn.h"
#include "stages/stage_event_fixture.h"
#include "stages/stage_events.h"

namespace {

// One table row: the stage and code dispatched at timeline point (x, y), and the objects expected
// in ascending slot order. The loop matches these one to one against LiveSlots.
struct EventCase {
    int stage;
    int code;
    int x;
    int y;
    std::vector<Spawned> spawned;
};

// Boss 14's first form's size groups: 0 a unit, 10 the centre, 20 a link's
// look; group 30, on which the links are centred, is left empty.
constexpr int UnitWidth = 568;
constexpr int UnitHeight = 896;
// With these sizes the centre object is placed at x 1280 - 892 = 388, and each unit at (1280 -
// 284, 960 - 448) = (996, 512).
constexpr int CentreWidth = 1784;
constexpr int CentreHeight = 1352;

// Fixture for stage 16 and 17 events. SetUp fixes the speeds and every size a placement depends
// on, so the table positions stay exact. The helpers set the stage, read what an event opened,
// find the slots a nearly full pool gave out, and seed the boss cells with numbers from before.
class Stage16And17EventsTest : public StageEventTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ScrollState.lateralSpeed = 3;
        ScrollState.forwardSpeed = 6;  // drift -3040
        SetKindSize(ObjectKind::SoftObstacleA, 400, 240);
        SetKindSize(ObjectKind::GroundTargetA, 320, 160);
        SetKindSize(ObjectKind::GroundTargetB, 300, 200);
        SetKindSize(ObjectKind::PostObstacle, 568, 1200);
        // The nest and the scripted bullet are sized so their centring shows in the table. The
        // nest lands at x -1120 - 100 = -1220 and y 1920 - 100 = 1820, and the bullet at x 1920 -
        // 250 = 1670.
        SetKindSize(ObjectKind::CrawlerNest, 200, 100);
        SetKindSize(ObjectKind::EnemyBulletScripted, 500, 300);
        // Only groups 0, 10 and 20 get sizes here. Group 30, left empty, centres the links on the
        // screen centre itself.
        int* form = SpriteSetTable[ObjectKind::Boss14FirstForm].frames;
        const int sizes[3][3] = {{0, UnitWidth, UnitHeight}, {10, CentreWidth, CentreHeight}, {20, 568, 200}};
        for (const auto& s : sizes) {
            form[s[0] + 5] = s[1];
            form[s[0] + 6] = s[2];
        }
    }

    // The slots LeaveRoomFor left free that are taken now, in spawn order.
    static std::vector<int> TakenOfRoom(int freeSlots)
    {
        std::vector<int> slots;
        // Counting i down makes the slot index count up from ObjectPoolSize - freeSlots, so the
        // result is in ascending slot order, and free slots are skipped.
        for (int i = freeSlots - 1; i >= 0; i--) {
            const int slot = ObjectPoolSize - 1 - i;
            if (ObjectPool[slot].kind != ObjectKind::FreeSlot) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // The stage reaches the dispatcher only through the global StageNumber, so it is set on every
    // call. The result is -1 for plain events, and the main object's slot in the boss tests.
    static int Dispatch(int stage, int code, int x = 400, int y = 300)
    {
        StageNumber = stage;
        return DispatchStageEvent(code, x, y, 0);
    }

    // Slot 0's anchorY and anchorZ hold the boss and attack numbers an event opens; -1 in anchorY
    // means none was opened.
    static int OpenedBoss() { return ObjectPool[0].anchorY; }
    static int OpenedAttack() { return ObjectPool[0].anchorZ; }

    // Cells of a fight long over, which no cell of a new form may keep.
    static void FillBossListWithFormerSlots()
    {
        // Rows 0 to 6, columns 0 to 6 get 250 + k. A cell the event neither filled nor cleared
        // therefore still reads 250 to 256.
        for (int row = 0; row <= 6; row++) {
            for (int k = 0; k <= 6; k++) {
                BossList[row][k] = 250 + k;
            }
        }
    }
};

// Timeline (400, 300): event point (1920, 1440), with the drift (-1120, 1440).
// The point seen at depth 200 is (4480, -480). Screen corners at 800:
// x 400 -> -16320, 2160 -> 18880; y 800 -> -20480, 1600 -> -4480, 0 -> -36480.
TEST_F(Stage16And17EventsTest, EventsSpawnTheirKindsAtTheirPlacesWithTheirScripts)
{
    // at() leaves the script unchecked, and run() checks pattern, step and a timer that defaults
    // to 1.
    const auto at = [](int kind, int x, int y, int z = 800) { return Spawned{kind, x, y, z, Untouched, 0, 0}; };
    const auto run = [](int kind, int x, int y, int z, int pattern, int step, int timer = 1) {
        return Spawned{kind, x, y, z, pattern, step, timer};
    };
    constexpr int A = ObjectKind::SmallEnemyA;
    constexpr int C = ObjectKind::SmallEnemyC;
    constexpr int D = ObjectKind::SmallEnemyD;
    constexpr int F = ObjectKind::SmallEnemyF;
    constexpr int G = ObjectKind::SmallEnemyG;
    constexpr int Post = ObjectKind::PostObstacle;
    // Eight members at x, y 1870, depth 1 and pattern 72, with timers 1 + 30i, so 1, 31 and so on
    // up to 211.
    const auto eight = [&](int kind, int x, int step) {
        std::vector<Spawned> group;
        for (int i = 0; i < 8; i++) {
            group.push_back(run(kind, x, 1870, 1, 72, step, 1 + 30 * i));
        }
        return group;
    };
    // Six members at the depth-200 point (4480, -480), with timers 1 + 20i from 1 to 101.
    const auto six = [&](int kind, int pattern, int step) {
        std::vector<Spawned> group;
        for (int i = 0; i < 6; i++) {
            group.push_back(run(kind, 4480, -480, 200, pattern, step, 1 + 20 * i));
        }
        return group;
    };
    // Four pattern-35 members at screen x 400 or 2160 and y 800 or 1600 seen at depth 800, in the
    // order the comment above the test lists those values, each with its own start step.
    const auto corners = [&](int kind, int s0, int s1, int s2, int s3) {
        return std::vector<Spawned>{run(kind, -16320, -20480, 800, 35, s0), run(kind, -16320, -4480, 800, 35, s1),
                                    run(kind, 18880, -4480, 800, 35, s2), run(kind, 18880, -20480, 800, 35, s3)};
    };
    // Four G at depth 400 with pattern 0 and step -1, shared by code 49 of both stages.
    const std::vector<Spawned> parked = {run(G, -11520, -15840, 400, 0, -1), run(G, -11520, 1920, 400, 0, -1),
                                         run(G, 14080, -15840, 400, 0, -1), run(G, 14080, 1920, 400, 0, -1)};
    // 16/2's target B keeps the event y 1440, because its bottom at 1640 is above the ground line.
    // 17/1's target A is set on the line at 1920 - 160 = 1760.
    const EventCase cases[] = {
        // The nest is centred on the drifted x and stands on the ground.
        {16, 1, 400, 300, {at(ObjectKind::CrawlerNest, -1220, 1820)}},
        {16, 2, 400, 300, {at(ObjectKind::GroundTargetB, -1120, 1440)}},
        {16, 3, 400, 300, {at(Post, -1120, 0)}},
        // Each post from the one before: -1280, then +2560.
        {16, 4, 400, 300, {at(Post, -1120, 0), at(Post, -2400, 0), at(Post, 160, 0)}},
        // Middle at the undrifted x, far above the screen.
        {16, 5, 400, 300, {run(ObjectKind::EnemyBulletScripted, 1670, -34600, 800, 32, 89)}},
        {16, 7, 400, 300, {run(A, 1920, 1440, 800, 66, 49)}},
        {16, 11, 400, 300,
         {run(A, -14320, -6080, 800, 66, 39, 1), run(A, -14320, -6080, 800, 66, 39, 71),
          run(A, -14320, -6080, 800, 66, 39, 141)}},
        {16, 13, 400, 300,
         {run(A, -16320, -36480, 800, 77, -1), run(A, 1280, -36480, 800, 77, -1),
          run(A, 18880, -36480, 800, 77, -1)}},
        {16, 15, 400, 300, eight(C, -100, -1)},
        {16, 17, 400, 300, six(C, 63, 19)},
        {16, 21, 400, 300,
         {run(C, 28880, 1920, 800, 62, 19, 1), run(C, 28880, 1920, 800, 62, 19, 71),
          run(C, 28880, 1920, 800, 62, 19, 141)}},
        {16, 23, 400, 300, {run(C, 4480, -480, 200, 71, 19)}},
        {16, 26, 400, 300, six(C, 57, 39)},
        {16, 49, 400, 300, parked},
        {16, 70, 400, 300, corners(C, -1, 35, 23, 11)},
        {16, 71, 400, 300, corners(C, 47, 83, 71, 59)},
        {16, 72, 400, 300, {run(C, 1280, 1600, 5, 34, 19)}},
        {16, 77, 400, 300, {run(C, 1920, 1440, 5, 33, 29)}},

        {17, 1, 400, 300, {at(ObjectKind::GroundTargetA, -1120, 1760)}},
        {17, 2, 400, 300, {at(ObjectKind::SoftObstacleA, -1120, 1680)}},
        {17, 3, 400, 300, {at(Post, -1120, 0)}},
        {17, 4, 400, 300, {at(Post, -1120, 0), at(Post, -2400, 0), at(Post, 160, 0)}},
        {17, 5, 400, 300, {at(ObjectKind::GroundTargetB, -1120, 1440)}},
        {17, 7, 400, 300, {run(A, 1920, 1440, 800, 66, 49)}},
        // Twice as far apart as code 4's: -2560, then +5120.
        {17, 8, 400, 300, {at(Post, -1120, 0), at(Post, -3680, 0), at(Post, 1440, 0)}},
        {17, 11, 400, 300,
         {run(A, -14320, -6080, 800, 66, 39, 1), run(A, -14320, -6080, 800, 66, 39, 71),
          run(A, -14320, -6080, 800, 66, 39, 141)}},
        {17, 12, 400, 300,
         {run(A, 16880, -6080, 800, 66, 19, 1), run(A, 16880, -6080, 800, 66, 19, 71),
          run(A, 16880, -6080, 800, 66, 19, 141)}},
        {17, 13, 400, 300,
         {run(D, -16320, -36480, 800, 77, -1), run(D, 1280, -36480, 800, 77, -1),
          run(D, 18880, -36480, 800, 77, -1)}},
        {17, 14, 400, 300, eight(C, 2660, 19)},
        {17, 15, 400, 300, eight(C, -100, -1)},
        {17, 16, 400, 300, six(F, 63, -1)},
        {17, 17, 400, 300, six(F, 63, 19)},
        {17, 19, 400, 300, {run(A, 1920, 1440, 800, 66, -1)}},
        {17, 20, 400, 300,
         {run(G, -26320, 1920, 800, 62, -1, 1), run(G, -26320, 1920, 800, 62, -1, 71),
          run(G, -26320, 1920, 800, 62, -1, 141)}},
        {17, 21, 400, 300,
         {run(G, 28880, 1920, 800, 62, 19, 1), run(G, 28880, 1920, 800, 62, 19, 71),
          run(G, 28880, 1920, 800, 62, 19, 141)}},
        {17, 22, 400, 300, {run(F, 4480, -480, 200, 71, -1)}},
        {17, 23, 400, 300, {run(F, 4480, -480, 200, 71, 19)}},
        {17, 26, 400, 300, six(F, 57, 39)},
        {17, 27, 400, 300, six(F, 57, 59)},
        {17, 28, 400, 300, {run(F, 4480, -480, 200, 76, 59)}},
        // The point seen at depth 160.
        {17, 29, 400, 300, {run(F, 3840, 0, 160, 76, 39)}},
        {17, 30, 400, 300, {run(F, 4480, -480, 200, 71, -1)}},
        {17, 31, 400, 300, {run(F, 4480, -480, 200, 71, 19)}},
        {17, 32, 400, 300,
         {run(D, -16320, -20480, 800, 13, -1), run(D, -16320, 1920, 800, 13, 19), run(D, 18880, -20480, 800, 13, 39),
          run(D, 18880, 1920, 800, 13, 59)}},
        {17, 33, 400, 300, {run(D, -26320, -5500, 800, 79, -1)}},
        {17, 34, 400, 300, {run(D, 28880, -5500, 800, 79, 19)}},
        {17, 35, 400, 300, {run(D, -26320, -5500, 800, 79, 39)}},
        {17, 36, 400, 300, {run(D, 28880, -5500, 800, 79, 69)}},
        {17, 49, 400, 300, parked},
        {17, 70, 400, 300, corners(D, -1, 35, 23, 11)},
        {17, 71, 400, 300, corners(D, 47, 83, 71, 59)},
        {17, 72, 400, 300, {run(C, 1280, 1600, 5, 34, 19)}},
        {17, 73, 400, 300, {run(C, 1280, 1600, 5, 34, 29)}},
        {17, 74, 400, 300, {run(C, 1920, 1440, 5, 33, -1)}},
        {17, 75, 400, 300, {run(C, 1920, 1440, 5, 33, 9)}},
        {17, 76, 400, 300, {run(C, 1920, 1440, 5, 33, 19)}},
        {17, 77, 400, 300, {run(C, 1920, 1440, 5, 33, 29)}},
    };
    // Each case empties the pool, dispatches, and compares kind, place and, for run() rows, the
    // script words of every object in slot order.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code);
        ClearPool();
        EXPECT_EQ(Dispatch(c.stage, c.code, c.x, c.y), -1);
        const std::vector<int> slots = LiveSlots();
        ASSERT_EQ(slots.size(), c.spawned.size());
        for (size_t i = 0; i < slots.size(); i++) {
            SCOPED_TRACE(i);
            const GameObject& object = ObjectPool[slots[i]];
            const Spawned& want = c.spawned[i];
            EXPECT_EQ(object.kind, want.kind);
            EXPECT_EQ(object.posX, want.x);
            EXPECT_EQ(object.posY, want.y);
            EXPECT_EQ(object.posZ, want.z);
            if (want.pattern != Untouched) {
                EXPECT_EQ(object.scriptPattern, want.pattern);
                EXPECT_EQ(object.scriptStep, want.step);
                EXPECT_EQ(object.stepTimer, want.timer);
            }
        }
    }
}

// One word an event writes: the member'th object in ascending slot order, the member pointer read
// there, and the value expected; name only labels the trace.
struct WordCase {
    int stage;
    int code;
    int member;  // in spawn order
    int GameObject::*word;
    const char* name;
    int value;
};

TEST_F(Stage16And17EventsTest, EventsWriteTheirWordsOverTheSpawnDefaults)
{
    constexpr int Bullet = ObjectKind::EnemyBulletB;
    // Members count in spawn order. 16/12 member 2 is the third of a three-member group, and 17/32
    // member 3 is the fourth of its four corner enemies.
    const WordCase cases[] = {
        {16, 2, 0, &GameObject::animFrameCount, "animFrameCount", 2},
        {16, 2, 0, &GameObject::animPeriod, "animPeriod", 2},
        {16, 2, 0, &GameObject::animLoop, "animLoop", 1},
        {16, 3, 0, &GameObject::animLoop, "animLoop", 1},
        // The dropped obstacle hits in the middle three fifths of its 500 x 300.
        {16, 5, 0, &GameObject::facing, "facing", 180},
        {16, 5, 0, &GameObject::spinRate, "spinRate", 0},
        {16, 5, 0, &GameObject::animFrameCount, "animFrameCount", 2},
        {16, 5, 0, &GameObject::hitMode, "hitMode", 2},
        {16, 5, 0, &GameObject::collisionClass, "collisionClass", 2},
        {16, 5, 0, &GameObject::hitShape, "hitShape", 0},
        {16, 5, 0, &GameObject::hitX1, "hitX1", 100},
        {16, 5, 0, &GameObject::hitY1, "hitY1", 0},
        {16, 5, 0, &GameObject::hitX2, "hitX2", 400},
        {16, 5, 0, &GameObject::hitY2, "hitY2", 300},
        {16, 7, 0, &GameObject::shotKind, "shotKind", Bullet},
        {16, 12, 2, &GameObject::mirrored, "mirrored", 1},
        {16, 12, 2, &GameObject::shotKind, "shotKind", Bullet},
        {16, 14, 7, &GameObject::shotKind, "shotKind", Bullet},
        {16, 20, 2, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearF},
        {16, 21, 1, &GameObject::shotSound, "shotSound", SoundId::EnemyShotD},
        {16, 21, 1, &GameObject::shotKind, "shotKind", Bullet},
        {16, 70, 3, &GameObject::fireTimer, "fireTimer", 60},
        {16, 70, 3, &GameObject::shotKind, "shotKind", Bullet},
        {16, 76, 0, &GameObject::shotKind, "shotKind", Bullet},
        {17, 3, 0, &GameObject::animFrameCount, "animFrameCount", 2},
        {17, 3, 0, &GameObject::animPeriod, "animPeriod", 2},
        {17, 3, 0, &GameObject::animLoop, "animLoop", 1},
        {17, 7, 0, &GameObject::shotKind, "shotKind", Bullet},
        {17, 11, 2, &GameObject::shotKind, "shotKind", Bullet},
        {17, 12, 2, &GameObject::mirrored, "mirrored", 1},
        {17, 12, 2, &GameObject::shotKind, "shotKind", Bullet},
        {17, 13, 2, &GameObject::shotKind, "shotKind", Bullet},
        {17, 15, 7, &GameObject::shotKind, "shotKind", Bullet},
        {17, 17, 5, &GameObject::shotKind, "shotKind", Bullet},
        {17, 19, 0, &GameObject::shotKind, "shotKind", Bullet},
        {17, 20, 2, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearF},
        {17, 20, 2, &GameObject::shotSound, "shotSound", SoundId::EnemyShotD},
        {17, 20, 2, &GameObject::shotKind, "shotKind", Bullet},
        {17, 21, 0, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearF},
        {17, 21, 1, &GameObject::shotSound, "shotSound", SoundId::EnemyShotD},
        {17, 23, 0, &GameObject::shotKind, "shotKind", Bullet},
        {17, 26, 5, &GameObject::shotKind, "shotKind", Bullet},
        {17, 28, 0, &GameObject::frameBase, "frameBase", 0},
        {17, 28, 0, &GameObject::animFrameCount, "animFrameCount", 1},
        {17, 28, 0, &GameObject::spinRate, "spinRate", 330},
        {17, 28, 0, &GameObject::shotKind, "shotKind", Bullet},
        {17, 29, 0, &GameObject::animFrameCount, "animFrameCount", 1},
        {17, 29, 0, &GameObject::spinRate, "spinRate", 330},
        {17, 29, 0, &GameObject::shotKind, "shotKind", Bullet},
        {17, 32, 3, &GameObject::hitPoints, "hitPoints", 3},
        {17, 32, 3, &GameObject::maxHitPoints, "maxHitPoints", 3},
        {17, 32, 3, &GameObject::blockSound, "blockSound", SoundId::HitNoDamage},
        {17, 32, 3, &GameObject::damageSound, "damageSound", SoundId::HitDamage},
        {17, 70, 0, &GameObject::fireTimer, "fireTimer", 60},
        {17, 70, 0, &GameObject::shotKind, "shotKind", Bullet},
        {17, 71, 2, &GameObject::fireTimer, "fireTimer", 60},
        {17, 75, 0, &GameObject::shotKind, "shotKind", Bullet},
        {17, 77, 0, &GameObject::shotKind, "shotKind", Bullet},
        // Unarmed rows keep the shot of their kind's defaults.
        {17, 30, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletC},
        {17, 32, 1, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletC},
        {17, 34, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletC},
        {17, 49, 3, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletC},
        {17, 72, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletA},
    };
    // The dispatch result is ignored; ASSERT_GT stops a row whose event made too few members
    // before slots is indexed.
    for (const WordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code << " " << c.name);
        ClearPool();
        Dispatch(c.stage, c.code);
        const std::vector<int> slots = LiveSlots();
        ASSERT_GT(static_cast<int>(slots.size()), c.member);
        EXPECT_EQ(ObjectPool[slots[c.member]].*c.word, c.value);
    }
}

TEST_F(Stage16And17EventsTest, BlinkingTargetsNeverReachBelowTheGroundLine)
{
    // y is the timeline y, height the target's and placedY the y expected. Each timeline unit of y
    // is 8 world units here: 300 gives 1440 and 334 gives 1712.
    struct Case {
        int y;
        int height;
        int placedY;
    };
    const Case cases[] = {
        {240, 1200, 720},   // 960 + 1200 reaches below: lowered onto the line
        {300, 200, 1440},
        {334, 200, 1712},   // bottom at 1912, above the line
        {335, 200, 1720},   // bottom on the line: put there
        {340, 200, 1720},   // bottom at 1960: lowered
        {359, 200, 1720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        ClearPool();
        // The height is set per row so the same event can meet the ground line both with a tall
        // target and with the usual 200.
        SetKindSize(ObjectKind::GroundTargetB, 300, c.height);
        Dispatch(16, 2, 400, c.y);
        const std::vector<int> slots = LiveSlots();
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_EQ(ObjectPool[slots[0]].posY, c.placedY);
        // x stays the drifted -1120 whatever the y.
        EXPECT_EQ(ObjectPool[slots[0]].posX, -1120);
    }
}

TEST_F(Stage16And17EventsTest, BossFourteensFirstFormHangsSixLinksFromEachOfSixUnits)
{
    // Sixty free slots for 43 parts. The cells and SceneWork holders are seeded so the test can
    // see what the event rewrites.
    LeaveRoomFor(60);
    FillBossListWithFormerSlots();
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    // The random state is saved around the dispatch so the draws it made can be replayed below.
    RandomGeneratorState before{};
    SaveRandomState(&before);
    const int centre = Dispatch(16, 51);
    RandomGeneratorState after{};
    SaveRandomState(&after);
    EXPECT_EQ(OpenedBoss(), 14);
    EXPECT_EQ(OpenedAttack(), 0);
    const std::vector<int> parts = TakenOfRoom(60);
    ASSERT_EQ(parts.size(), 43u);
    ASSERT_EQ(centre, parts[0]);
    EXPECT_EQ(BossList[0][0], centre);

    const GameObject& form = ObjectPool[centre];
    EXPECT_EQ(form.kind, ObjectKind::Boss14FirstForm);
    // The centre is placed by its group 10 size at 1280 - 892 = 388. Its 42 hit points are one for
    // each unit and link made, as the next test shows.
    EXPECT_EQ(form.posX, 1280 - CentreWidth / 2);
    EXPECT_EQ(form.posY, -15360);
    EXPECT_EQ(form.posZ, 100);
    EXPECT_EQ(form.state, 10);
    EXPECT_EQ(form.frameBase, 10);
    EXPECT_EQ(form.velY, 80);
    EXPECT_EQ(form.scoreValue, 10000);
    EXPECT_EQ(form.hitPoints, 42);
    EXPECT_EQ(form.maxHitPoints, 42);

    // One draw per box, each the age of the box's unit.
    RestoreRandomState(&before);
    int ages[6];
    for (int& age : ages) {
        age = PickRandom(120);
    }
    // Equal output indexes show the event consumed exactly as many numbers as six PickRandom(120)
    // calls.
    RandomGeneratorState expected{};
    SaveRandomState(&expected);
    EXPECT_EQ(after.outputIndex, expected.outputIndex) << "six draws, no more";

    // Parts run centre first, then for each box its unit followed by its six links. Box b's unit
    // is part 1 + 7b and its link j is part 1 + 7b + j, and row b + 1 of BossList holds them in
    // that order.
    for (int box = 0; box < 6; box++) {
        SCOPED_TRACE(testing::Message() << "box " << box);
        const int unitSlot = parts[1 + 7 * box];
        const GameObject& unit = ObjectPool[unitSlot];
        EXPECT_EQ(BossList[box + 1][0], unitSlot);
        // Units are centred by group 0, at 1280 - 284 = 996 and 960 - 448 = 512, and hit over
        // their whole 568 x 896.
        EXPECT_EQ(unit.posX, 1280 - UnitWidth / 2);
        EXPECT_EQ(unit.posY, 960 - UnitHeight / 2);
        EXPECT_EQ(unit.posZ, 800);
        EXPECT_EQ(unit.state, 0);
        EXPECT_EQ(unit.frameBase, 0);
        EXPECT_EQ(unit.hitMode, 2);
        EXPECT_EQ(unit.phase, box);
        EXPECT_EQ(unit.anchorX, 0);
        EXPECT_EQ(unit.anchorY, 0);
        EXPECT_EQ(unit.anchorZ, -7);
        EXPECT_EQ(unit.hitX1, 0);
        EXPECT_EQ(unit.hitY1, 0);
        EXPECT_EQ(unit.hitX2, UnitWidth);
        EXPECT_EQ(unit.hitY2, UnitHeight);
        // Every unit starts its countdown at -120. Its age is the draw made for its box, in box
        // order, which is why the replayed ages line up box by box.
        EXPECT_EQ(unit.countdown, -120);
        EXPECT_EQ(unit.age, ages[box]);
        for (int j = 1; j <= 6; j++) {
            SCOPED_TRACE(testing::Message() << "link " << j);
            const int linkSlot = parts[1 + 7 * box + j];
            const GameObject& link = ObjectPool[linkSlot];
            EXPECT_EQ(BossList[box + 1][j], linkSlot);
            EXPECT_EQ(link.kind, ObjectKind::Boss14FirstForm);
            // Centred on the empty size group: the screen's centre point.
            EXPECT_EQ(link.posX, 1280);
            EXPECT_EQ(link.posY, 960);
            EXPECT_EQ(link.posZ, 800);
            EXPECT_EQ(link.state, 20);
            EXPECT_EQ(link.frameBase, 20);
            EXPECT_EQ(link.phase, box);
            // A link's countdown is its place 1 to 6 in its box, and its phase is the box number,
            // like its unit's.
            EXPECT_EQ(link.countdown, j);
        }
    }
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
}

// The centre falls only when every unit and link made is gone, one hit
// point each: a form cut short by the pool must not hold more.
TEST_F(Stage16And17EventsTest, BossFourteensFirstFormCutShortHoldsWhatWasMade)
{
    // room is the free slots given and hitPoints is room - 1, one for each part but the centre.
    // draws counts units made, one number each. The last two fields give the last BossList row
    // holding a unit and how many links it got.
    struct Case {
        int room;
        int hitPoints;
        int draws;
        int lastBoxRow;      // the last row with a unit
        int linksOfLastBox;  // its links made
    };
    // Room 12 makes the centre, box 0's unit and six links (8 parts), then box 1's unit and three
    // links, 12 in all. That gives 11 hit points and two draws, with row 2 holding columns 0 to 3.
    const Case cases[] = {
        {43, 42, 6, 6, 6},
        {12, 11, 2, 2, 3},   // box 1 gets three links, then no unit for box 2
        {9, 8, 2, 2, 0},     // box 1's unit alone
        {8, 7, 1, 1, 6},
        {2, 1, 1, 1, 0},
        {1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room);
        LeaveRoomFor(c.room);
        FillBossListWithFormerSlots();
        SceneWork[0] = 5;
        RandomGeneratorState before{};
        SaveRandomState(&before);
        const int centre = Dispatch(16, 51);
        RandomGeneratorState after{};
        SaveRandomState(&after);
        ASSERT_NE(ObjectOfKind(centre, ObjectKind::Boss14FirstForm), nullptr);
        EXPECT_EQ(ObjectPool[centre].hitPoints, c.hitPoints);
        EXPECT_EQ(ObjectPool[centre].maxHitPoints, c.hitPoints);
        // Unlike boss 12's form, this form clears the holder even when the pool cuts it short.
        EXPECT_EQ(SceneWork[0], -1);

        RestoreRandomState(&before);
        for (int i = 0; i < c.draws; i++) {
            PickRandom(120);
        }
        RandomGeneratorState expected{};
        SaveRandomState(&expected);
        EXPECT_EQ(after.outputIndex, expected.outputIndex);

        // Every cell names an object of this form, or nothing.
        for (int row = 1; row <= 6; row++) {
            for (int k = 0; k <= 6; k++) {
                SCOPED_TRACE(testing::Message() << "cell " << row << ", " << k);
                // A cell counts as made when its row comes before the last unit's row, or when it
                // is in that row at a column up to its links made. Column 0 is the unit.
                const bool made = row < c.lastBoxRow || (row == c.lastBoxRow && k <= c.linksOfLastBox);
                if (made) {
                    EXPECT_NE(ObjectOfKind(BossList[row][k], ObjectKind::Boss14FirstForm), nullptr);
                } else {
                    EXPECT_EQ(BossList[row][k], -1);
                }
            }
        }
    }

    // With no room at all the event returns -1, and the root cell reads -1 rather than the 250
    // seeded by the last case.
    LeaveRoomFor(0);
    EXPECT_EQ(Dispatch(16, 51), -1);
    EXPECT_EQ(OpenedBoss(), 14) << "the attack opens before anything is spawned";
    EXPECT_EQ(BossList[0][0], -1);
}

TEST_F(Stage16And17EventsTest, BossFourteensLinksStartAtTheCentreWithTheLoadedSheets)
{
    // The working directory is switched to the assets only for the load and restored before any
    // assertion. A failing ASSERT therefore cannot leave later tests in that directory.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(ZV_ASSET_DIR);
    // Only the form's sizes are read after this call. The unit's expected x follows whatever width
    // the loaded table holds, and the links rely on group 30 reading 0 there.
    LoadGraphicsSet(16 + 9);
    std::filesystem::current_path(previous);
    const int* form = SpriteSetTable[ObjectKind::Boss14FirstForm].frames;
    ASSERT_GT(form[5], 0) << "the unit's size is loaded";
    ASSERT_GT(form[15], 0) << "the centre's size is loaded";
    EXPECT_EQ(form[35], 0);
    EXPECT_EQ(form[36], 0);

    // A full form with the loaded sizes: box 0's first link, BossList[1][1], sits on the screen
    // centre, and its unit is centred by the loaded unit width.
    LeaveRoomFor(60);
    Dispatch(16, 51);
    const int link = BossList[1][1];
    ASSERT_NE(ObjectOfKind(link, ObjectKind::Boss14FirstForm), nullptr);
    EXPECT_EQ(ObjectPool[link].posX, 1280);
    EXPECT_EQ(ObjectPool[link].posY, 960);
    EXPECT_EQ(ObjectPool[BossList[1][0]].posX, 1280 - form[5] / 2);
}

TEST_F(Stage16And17EventsTest, BossFifteensChainsTrailTheirLeaders)
{
    // Thirty free slots for two chains of ten, each a leader followed by nine segments.
    LeaveRoomFor(30);
    FillBossListWithFormerSlots();
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    const int result = Dispatch(17, 51);
    EXPECT_EQ(OpenedBoss(), 15);
    EXPECT_EQ(OpenedAttack(), 0);
    const std::vector<int> parts = TakenOfRoom(30);
    ASSERT_EQ(parts.size(), 20u);
    const int first = parts[0];
    const int second = parts[10];
    // The event returns the second leader. BossList[0] holds both leaders and, in column 2, how
    // many leaders were made.
    EXPECT_EQ(result, second);
    EXPECT_EQ(BossList[0][0], first);
    EXPECT_EQ(BossList[0][1], second);
    EXPECT_EQ(BossList[0][2], 2);
    struct Chain {
        int leader;
        int leaderFrameBase;  // the second leader's; the first keeps its default
        int leaderAge;
        int segmentFrameBase;
        int step;
    };
    // Chain 0 starts at part 0 with step 29; chain 1 starts at part 10 with step 59, and its
    // leader has age 40.
    const Chain chains[2] = {{first, 0, 0, 2, 29}, {second, 1, 40, 3, 59}};
    for (int c = 0; c < 2; c++) {
        SCOPED_TRACE(testing::Message() << "chain " << c);
        const Chain& chain = chains[c];
        const GameObject& leader = ObjectPool[chain.leader];
        EXPECT_EQ(leader.kind, ObjectKind::Boss15FirstForm);
        EXPECT_EQ(leader.posX, 1280);
        EXPECT_EQ(leader.posY, 960);
        EXPECT_EQ(leader.posZ, 800);
        // Leaders carry phase 0 and segments phase 1; the cut-short test checks the phase again on
        // a second leader with few segments.
        EXPECT_EQ(leader.hitMode, 0);
        EXPECT_EQ(leader.phase, 0);
        if (c == 1) {
            EXPECT_EQ(leader.frameBase, chain.leaderFrameBase);
            EXPECT_EQ(leader.age, chain.leaderAge);
        }
        EXPECT_EQ(leader.scriptPattern, 61);
        EXPECT_EQ(leader.scriptStep, chain.step);
        EXPECT_EQ(leader.stepTimer, 1);
        // Each segment follows the part just before it through anchorZ and its leader through
        // anchorX. Its timer starts 3 frames after that part's, so segment 1 gets 4 and segment 9
        // gets 28.
        for (int i = 1; i <= 9; i++) {
            SCOPED_TRACE(testing::Message() << "segment " << i);
            const GameObject& segment = ObjectPool[parts[10 * c + i]];
            EXPECT_EQ(segment.kind, ObjectKind::Boss15FirstForm);
            EXPECT_EQ(segment.phase, 1);
            EXPECT_EQ(segment.frameBase, chain.segmentFrameBase);
            EXPECT_EQ(segment.anchorZ, parts[10 * c + i - 1]);
            EXPECT_EQ(segment.anchorX, chain.leader);
            EXPECT_EQ(segment.scriptPattern, 61);
            EXPECT_EQ(segment.scriptStep, chain.step);
            EXPECT_EQ(segment.stepTimer, 1 + 3 * i);
        }
    }
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
}

// The hand-over comes when the last leader alive falls: the leader count
// and the second cell are this fight's as soon as a leader exists.
TEST_F(Stage16And17EventsTest, BossFifteensChainsCutShortCountOnlyTheirLeaders)
{
    // room is the free slots, leaders the leaders made. Room 12 fills the first chain (10) plus
    // the second leader and one segment; room 10 fills the first chain only.
    struct Case {
        int room;
        int leaders;
        int segmentsOfSecond;  // -1: no second leader
    };
    const Case cases[] = {
        {12, 2, 1},
        {11, 2, 0},
        {10, 1, -1},
        {1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room);
        LeaveRoomFor(c.room);
        FillBossListWithFormerSlots();
        // With one leader the event returns the first leader, and the second leader's cell reads
        // -1 rather than the seeded 251.
        const int result = Dispatch(17, 51);
        const std::vector<int> parts = TakenOfRoom(c.room);
        ASSERT_EQ(static_cast<int>(parts.size()), c.room);
        EXPECT_EQ(BossList[0][0], parts[0]);
        EXPECT_EQ(BossList[0][2], c.leaders);
        if (c.leaders == 2) {
            EXPECT_EQ(result, parts[10]);
            EXPECT_EQ(BossList[0][1], parts[10]);
            EXPECT_EQ(ObjectPool[parts[10]].phase, 0);
        } else {
            EXPECT_EQ(result, parts[0]);
            EXPECT_EQ(BossList[0][1], -1);
        }
    }
    // With no room the event returns -1 and clears the 17 put in the first cell.
    LeaveRoomFor(0);
    BossList[0][0] = 17;
    EXPECT_EQ(Dispatch(17, 51), -1);
    EXPECT_EQ(BossList[0][0], -1);
}

TEST_F(Stage16And17EventsTest, MidStageBossesComeFromFarWithTheirEffects)
{
    // Boss 16 from far off to the right, with a glow riding on it.
    LeaveRoomFor(5);
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    // The seeded 250 in the glow's cell shows the event writes the glow's slot there, and -1 when
    // the glow finds no room.
    BossList[0][1] = 250;
    const int sixteen = Dispatch(16, 52);
    std::vector<int> slots = TakenOfRoom(5);
    ASSERT_EQ(slots.size(), 2u);
    ASSERT_EQ(sixteen, slots[0]);
    const GameObject& boss16 = ObjectPool[sixteen];
    EXPECT_EQ(boss16.kind, ObjectKind::Boss16);
    EXPECT_EQ(boss16.posX, 20480);
    EXPECT_EQ(boss16.posZ, 1000);
    EXPECT_EQ(boss16.scriptPattern, 16);
    EXPECT_EQ(boss16.scriptStep, -1);
    EXPECT_EQ(boss16.stepTimer, 1);
    EXPECT_EQ(BossList[0][0], sixteen);
    const GameObject& glow = ObjectPool[slots[1]];
    EXPECT_EQ(glow.kind, ObjectKind::AttachedEffect);
    EXPECT_EQ(glow.posX, boss16.posX);
    EXPECT_EQ(glow.posY, boss16.posY - 160);
    EXPECT_EQ(glow.posZ, boss16.posZ);
    EXPECT_EQ(glow.phase, sixteen);
    EXPECT_EQ(glow.state, ObjectKind::Boss16);
    EXPECT_EQ(glow.anchorX, 0);
    EXPECT_EQ(glow.anchorY, 0);
    EXPECT_EQ(glow.anchorZ, 1);
    EXPECT_EQ(glow.alpha, 200);
    EXPECT_EQ(BossList[0][1], slots[1]);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(OpenedBoss(), -1) << "boss 16 opens its own attack";

    // Without room for the glow: the cue all the same, the holders forgotten.
    LeaveRoomFor(1);
    SceneWork[0] = 5;
    BossList[0][1] = 250;
    EXPECT_NE(ObjectOfKind(Dispatch(16, 52), ObjectKind::Boss16), nullptr);
    EXPECT_EQ(BossList[0][1], -1);
    EXPECT_EQ(SceneWork[0], -1);

    // Boss 17 in its stage mode, with its pulsing attachment.
    LeaveRoomFor(5);
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    SceneWork[2] = 7;
    // Boss 17, unlike boss 16, opens boss 17's attack 4 here and clears three SceneWork holders.
    const int seventeen = Dispatch(17, 52);
    EXPECT_EQ(OpenedBoss(), 17);
    EXPECT_EQ(OpenedAttack(), 4);
    slots = TakenOfRoom(5);
    ASSERT_EQ(slots.size(), 2u);
    ASSERT_EQ(seventeen, slots[0]);
    const GameObject& boss17 = ObjectPool[seventeen];
    EXPECT_EQ(boss17.kind, ObjectKind::Boss17);
    EXPECT_EQ(boss17.posX, 1280);
    EXPECT_EQ(boss17.posY, 960);
    EXPECT_EQ(boss17.posZ, 1000);
    EXPECT_EQ(boss17.phase, 50);
    EXPECT_EQ(boss17.scriptPattern, 14);
    EXPECT_EQ(boss17.scriptStep, 79);
    EXPECT_EQ(BossList[0][0], seventeen);
    const GameObject& pulse = ObjectPool[slots[1]];
    EXPECT_EQ(pulse.kind, ObjectKind::PulsingAttachment);
    EXPECT_EQ(pulse.posZ, 800);
    EXPECT_EQ(pulse.phase, seventeen);
    EXPECT_EQ(pulse.state, ObjectKind::Boss17);
    EXPECT_EQ(pulse.anchorZ, 1);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(SceneWork[i], -1) << i;
    }

    LeaveRoomFor(1);
    EXPECT_NE(ObjectOfKind(Dispatch(17, 52), ObjectKind::Boss17), nullptr);
    // In both stages, no room means -1 and a cleared boss cell.
    for (const int stage : {16, 17}) {
        LeaveRoomFor(0);
        BossList[0][0] = 17;
        EXPECT_EQ(Dispatch(stage, 52), -1) << stage;
        EXPECT_EQ(BossList[0][0], -1) << stage;
    }
}

TEST_F(Stage16And17EventsTest, LoneStageBossesCueWithOrWithoutTheirAnimation)
{
    // Three free slots: boss 14 takes two, itself and a linked animation anchored 400 above it.
    // Boss 15, later, takes only one.
    LeaveRoomFor(3);
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    const int fourteen = Dispatch(16, 50);
    std::vector<int> slots = TakenOfRoom(3);
    ASSERT_EQ(slots.size(), 2u);
    ASSERT_EQ(fourteen, slots[0]);
    EXPECT_EQ(ObjectPool[fourteen].kind, ObjectKind::Boss14);
    EXPECT_EQ(ObjectPool[fourteen].posZ, 800);
    EXPECT_EQ(ObjectPool[fourteen].scriptPattern, 17);
    EXPECT_EQ(ObjectPool[fourteen].scriptStep, -1);
    EXPECT_EQ(BossList[0][0], fourteen);
    const GameObject& animation = ObjectPool[slots[1]];
    EXPECT_EQ(animation.kind, ObjectKind::LinkedAnimation);
    EXPECT_EQ(animation.posX, 1280);
    EXPECT_EQ(animation.posY, 960);
    EXPECT_EQ(animation.posZ, 720);
    EXPECT_EQ(animation.phase, fourteen);
    EXPECT_EQ(animation.state, ObjectKind::Boss14);
    EXPECT_EQ(animation.anchorX, 0);
    EXPECT_EQ(animation.anchorY, -400);
    EXPECT_EQ(animation.anchorZ, 0);
    EXPECT_EQ(animation.animPeriod, 2);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(OpenedBoss(), -1);

    // With one slot boss 14 still comes, without its animation.
    LeaveRoomFor(1);
    EXPECT_NE(ObjectOfKind(Dispatch(16, 50), ObjectKind::Boss14), nullptr);

    LeaveRoomFor(3);
    SceneWork[0] = 5;
    const int fifteen = Dispatch(17, 50);
    slots = TakenOfRoom(3);
    ASSERT_EQ(slots.size(), 1u);
    ASSERT_EQ(fifteen, slots[0]);
    EXPECT_EQ(ObjectPool[fifteen].kind, ObjectKind::Boss15);
    EXPECT_EQ(ObjectPool[fifteen].posZ, 800);
    EXPECT_EQ(ObjectPool[fifteen].scriptPattern, 15);
    EXPECT_EQ(ObjectPool[fifteen].scriptStep, -1);
    EXPECT_EQ(BossList[0][0], fifteen);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(OpenedBoss(), -1) << "boss 15 alone opens no attack";

    for (const int stage : {16, 17}) {
        LeaveRoomFor(0);
        BossList[0][0] = 17;
        EXPECT_EQ(Dispatch(stage, 50), -1) << stage;
        EXPECT_EQ(BossList[0][0], -1) << stage;
    }
}

TEST_F(Stage16And17EventsTest, BackdropIsKeptForTheClearAndEndsNothing)
{
    LeaveRoomFor(2);
    // SceneWork[3] is seeded so the test shows the event overwrites it with the backdrop's slot,
    // even though the dispatch itself returns -1.
    SceneWork[3] = 7;
    EXPECT_EQ(Dispatch(17, 53), -1);
    const std::vector<int> slots = TakenOfRoom(2);
    ASSERT_EQ(slots.size(), 1u);
    const GameObject& backdrop = ObjectPool[slots[0]];
    EXPECT_EQ(backdrop.kind, ObjectKind::VanishingPointSprite);
    EXPECT_EQ(backdrop.posX, 480);
    EXPECT_EQ(backdrop.posY, -1920);
    EXPECT_EQ(backdrop.posZ, 0);
    EXPECT_EQ(backdrop.scriptPattern, 15);
    EXPECT_EQ(backdrop.scriptStep, 89);
    EXPECT_EQ(SceneWork[3], slots[0]);

    // No room: the word names nothing, not a slot from before.
    LeaveRoomFor(0);
    EXPECT_EQ(Dispatch(17, 53), -1);
    EXPECT_EQ(SceneWork[3], -1);
}

TEST_F(Stage16And17EventsTest, GroupsCutShortKeepTheirFirstMembersWithScripts)
{
    // Three slots cut code 14's group of eight. The third member keeps its staggered timer 1 + 30
    // * 2 = 61 and its armed shot.
    LeaveRoomFor(3);
    Dispatch(16, 14);
    std::vector<int> group = TakenOfRoom(3);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(ObjectPool[group[2]].stepTimer, 61);
    EXPECT_EQ(ObjectPool[group[2]].shotKind, ObjectKind::EnemyBulletB);

    LeaveRoomFor(2);
    // Two slots for code 70's four: the second member keeps start step 35 and its fire timer 60.
    Dispatch(17, 70);
    group = TakenOfRoom(2);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(ObjectPool[group[1]].scriptStep, 35);
    EXPECT_EQ(ObjectPool[group[1]].fireTimer, 60);

    LeaveRoomFor(2);
    // Code 8 with two slots keeps the first post and the one 2560 to its left, at -1120 - 2560 =
    // -3680.
    Dispatch(17, 8);
    group = TakenOfRoom(2);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(ObjectPool[group[1]].posX, -3680);
}

TEST_F(Stage16And17EventsTest, NothingHappensWhileTheGroundStandsStillOrForCodesWithoutARow)
{
    // With the ground still, no code spawns anything or opens an attack. SceneWork[3] is set to 7
    // before each dispatch to show that even the backdrop code 53 leaves it alone.
    ScrollState.forwardSpeed = 0;
    for (const int stage : {16, 17}) {
        for (int code = -2; code <= 80; code++) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " event " << code);
            LeaveRoomFor(60);
            SceneWork[3] = 7;
            EXPECT_EQ(Dispatch(stage, code), -1);
            EXPECT_TRUE(TakenOfRoom(60).empty());
            EXPECT_EQ(OpenedBoss(), -1);
            EXPECT_EQ(SceneWork[3], 7);
        }
    }
    ScrollState.forwardSpeed = 6;
    // Codes that fall between or beyond each stage's table rows, plus -1 and INT_MIN.
    const int without[][2] = {{16, 0},  {16, 6},  {16, 8},  {16, 9},  {16, 10}, {16, 18}, {16, 24}, {16, 25},
                              {16, 28}, {16, 48}, {16, 53}, {16, 69}, {16, 78}, {16, -1}, {17, 0},  {17, 6},
                              {17, 9},  {17, 10}, {17, 18}, {17, 24}, {17, 25}, {17, 37}, {17, 48}, {17, 54},
                              {17, 69}, {17, 78}, {17, INT_MIN}};
    for (const auto& w : without) {
        SCOPED_TRACE(testing::Message() << "stage " << w[0] << " event " << w[1]);
        LeaveRoomFor(60);
        EXPECT_EQ(Dispatch(w[0], w[1]), -1);
        EXPECT_TRUE(TakenOfRoom(60).empty());
    }
}

}  // namespace
