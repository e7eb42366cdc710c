// The timeline events of stages 14 and 15: what each code spawns, where, with
// which script start and words; stage 14's gates and three boss events,
// stage 15's walls, launched walls, floor fades and boss 13; a full pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "framework/sound.h"
#include "objects/ground_plane.h"
#include "objects/spawn.h"
#include "stages/stage_event_fixture.h"
#include "stages/stage_events.h"

namespace {

struct EventCase {
    int stage;
    int code;
    int x;
    int y;
    std::vector<Spawned> spawned;
};

class Stage14And15EventsTest : public StageEventTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The expected x values in the tables assume these speeds: with forward speed 6, the drift
        // noted on the next line moves the event point's x from 1920 to -1120. A forward speed of
        // 0 stops every event, as the last test checks.
        ScrollState.lateralSpeed = 3;
        ScrollState.forwardSpeed = 6;  // drift -3040
        // Kinds placed by their size. A grounded object gets the y that puts its bottom on the
        // ground line at 1920: the 1200-high post sits at 720, target A (160 high) at 1760 and
        // soft obstacle A (240 high) at 1680.
        SetKindSize(ObjectKind::SoftObstacleA, 400, 240);
        SetKindSize(ObjectKind::GroundTargetA, 320, 160);
        SetKindSize(ObjectKind::GroundTargetB, 300, 200);
        SetKindSize(ObjectKind::PostObstacle, 568, 1200);
        SetKindSize(ObjectKind::BarObstacle, 928, 280);
        SetKindSize(ObjectKind::WallObstacle, 600, 500);
        // Boss 12's first form keeps its parts' sizes in frames. Size group g has its width at
        // frames[g + 5] and its height at frames[g + 6], so groups 0, 10, 20 and 30 give each part
        // its own size to be centred by.
        SpriteSet& parts = SpriteSetTable[ObjectKind::Boss12FirstForm];
        const int sizes[4][3] = {{0, 400, 300}, {10, 800, 600}, {20, 240, 160}, {30, 120, 100}};
        for (const auto& s : sizes) {
            parts.frames[s[0] + 5] = s[1];
            parts.frames[s[0] + 6] = s[2];
        }
    }

    // The slots LeaveRoomFor left free that are taken now, in spawn order.
    static std::vector<int> TakenOfRoom(int freeSlots)
    {
        std::vector<int> slots;
        // The free slots are the top freeSlots of the pool. Counting i down makes the slot count
        // up from ObjectPoolSize - freeSlots to the last slot, so the result is in ascending slot
        // order.
        for (int i = freeSlots - 1; i >= 0; i--) {
            const int slot = ObjectPoolSize - 1 - i;
            // Slots still free are skipped, so the size of the result is the number of objects the
            // event managed to spawn in that room.
            if (ObjectPool[slot].kind != ObjectKind::FreeSlot) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // The stage reaches the dispatcher only through the global StageNumber, so each call sets it
    // first; the same code is a different event in stage 14 and stage 15. The result is the
    // dispatcher's own: -1 for plain events, and the boss slot in the boss tests.
    static int Dispatch(int stage, int code, int x = 400, int y = 300)
    {
        StageNumber = stage;
        return DispatchStageEvent(code, x, y, 0);
    }

    // Slot 0's anchorY and anchorZ hold the boss number and attack number an event opens. The
    // tests expect anchorY to read -1 when no event has opened one.
    static int OpenedBoss() { return ObjectPool[0].anchorY; }
    static int OpenedAttack() { return ObjectPool[0].anchorZ; }
};

// Timeline (400, 300): event point (1920, 1440), with the drift (-1120, 1440).
// The point seen at depth 200 is (4480, -480), at 800 (14080, -7680).
// Post 568 x 1200, bar 928 x 280, targets B 300 x 200, wall obstacle 600 x 500.
TEST_F(Stage14And15EventsTest, EventsSpawnTheirKindsAtTheirPlacesWithTheirScripts)
{
    // Builders for expected rows. at() carries Untouched so the script words go unchecked, and
    // effect() is a pulsing attachment at depth 800. run() checks pattern, step and step timer;
    // its default timer of 1 is the first member's in a staggered group.
    const auto at = [](int kind, int x, int y, int z = 800) { return Spawned{kind, x, y, z, Untouched, 0, 0}; };
    const auto effect = [](int x, int y) {
        return Spawned{ObjectKind::PulsingAttachment, x, y, 800, Untouched, 0, 0};
    };
    const auto run = [](int kind, int x, int y, int z, int pattern, int step, int timer = 1) {
        return Spawned{kind, x, y, z, pattern, step, timer};
    };
    constexpr int A = ObjectKind::SmallEnemyA;
    constexpr int D = ObjectKind::SmallEnemyD;
    constexpr int E = ObjectKind::SmallEnemyE;
    constexpr int F = ObjectKind::SmallEnemyF;
    constexpr int G = ObjectKind::SmallEnemyG;
    constexpr int H = ObjectKind::SmallEnemyH;
    constexpr int Post = ObjectKind::PostObstacle;
    constexpr int Bar = ObjectKind::BarObstacle;
    constexpr int TargetB = ObjectKind::GroundTargetB;
    constexpr int Follower = ObjectKind::FollowerEnemy;
    // Rows traced from the point in the comment above the test. 14/1 sets target A at the drifted
    // x -1120 and y 1920 - 160 = 1760, and 14/3 centres the 568-wide post on -1120 at -1404.
    // Groups share one place and script, but their timers start 70, 30 or 20 frames apart, such as
    // 1, 71, 141.
    const EventCase cases[] = {
        {14, 1, 400, 300, {at(ObjectKind::GroundTargetA, -1120, 1760)}},
        {14, 2, 400, 300, {at(Post, -1120, 0)}},
        // The post's middle at the drifted point, on the ground; its bar up and to the left.
        {14, 3, 400, 300, {at(Post, -1404, 720), at(Bar, -2364, -424)}},
        {14, 5, 400, 300, {at(Post, -5884, 720), at(Bar, -6844, -424), at(Post, 1796, 720), at(Bar, 836, -424)}},
        {14, 6, 400, 300, {at(Post, -2844, 720), at(Bar, -3804, -424), at(Post, 4836, 720), at(Bar, 3876, -424)}},
        {14, 8, 400, 300, {at(TargetB, -1120, 1440)}},
        {14, 9, 400, 300, {at(ObjectKind::SoftObstacleA, -1120, 1680)}},
        {14, 7, 400, 300, {run(A, 1920, 1440, 800, 66, 49)}},
        {14, 10, 400, 300,
         {run(H, -16320, -20480, 800, 69, -1), run(H, -16320, -4480, 800, 69, 19),
          run(H, 18880, -4480, 800, 69, 39), run(H, 18880, -20480, 800, 69, 59)}},
        {14, 11, 400, 300, {run(D, 5760, 1440, 800, 48, -1)}},
        {14, 12, 400, 300,
         {run(D, 16880, -6080, 800, 48, -1, 1), run(D, 16880, -6080, 800, 48, -1, 71),
          run(D, 16880, -6080, 800, 48, -1, 141)}},
        {14, 14, 400, 300,
         {run(D, 2660, 1870, 1, 72, 19, 1), run(D, 2660, 1870, 1, 72, 19, 31), run(D, 2660, 1870, 1, 72, 19, 61),
          run(D, 2660, 1870, 1, 72, 19, 91)}},
        {14, 27, 400, 300,
         {run(F, 4480, -480, 200, 57, 59, 1), run(F, 4480, -480, 200, 57, 59, 21), run(F, 4480, -480, 200, 57, 59, 41),
          run(F, 4480, -480, 200, 57, 59, 61), run(F, 4480, -480, 200, 57, 59, 81),
          run(F, 4480, -480, 200, 57, 59, 101)}},
        {14, 21, 400, 300,
         {run(G, 28880, 1920, 800, 62, 69, 1), run(G, 28880, 1920, 800, 62, 69, 71),
          run(G, 28880, 1920, 800, 62, 69, 141)}},
        // y is the depth: the ground line below x seen at 350.
        {14, 22, 400, 350,
         {run(E, 6880, 1920, 350, 71, 39), run(Follower, 6880, 1920, 350, 28, -1),
          run(Follower, 6880, 1920, 350, 28, 9), run(Follower, 6880, 1920, 350, 28, 19),
          run(Follower, 6880, 1920, 350, 28, 29)}},
        {14, 23, 240, 100,
         {run(D, -320, 1920, 100, 71, 59), run(Follower, -320, 1920, 100, 28, -1),
          run(Follower, -320, 1920, 100, 28, 9), run(Follower, -320, 1920, 100, 28, 19),
          run(Follower, -320, 1920, 100, 28, 29)}},
        {14, 24, 400, 300,
         {run(A, 1280, -10880, 800, 58, -1), effect(1280, -10880), run(A, 1280, -10880, 800, 58, 29),
          effect(1280, -10880), run(A, 1280, -10880, 800, 58, 59), effect(1280, -10880)}},
        {14, 28, 400, 300,
         {run(G, 1280, -10880, 800, 55, -1), run(G, -18320, -10880, 800, 55, 19),
          run(G, 20880, -10880, 800, 55, 39)}},
        {14, 32, 400, 300, {run(D, 10880, -4480, 800, 67, 39)}},
        {14, 36, 400, 300, {run(ObjectKind::RepeatSpawner, 1920, 1440, 200, 42, 22)}},
        {14, 44, 400, 300, {run(ObjectKind::RepeatSpawner, 1920, 1440, 200, 42, 34)}},
        {14, 46, 400, 300, {run(D, -21120, -12480, 800, 41, 19)}},
        {14, 47, 400, 300, {run(D, 2400, 400, 0, 40, -1)}},
        {14, 71, 400, 300,
         {run(E, -16320, -20480, 800, 35, 47), effect(-16320, -20480), run(E, -16320, -4480, 800, 35, 83),
          effect(-16320, -4480), run(E, 18880, -4480, 800, 35, 71), effect(18880, -4480),
          run(E, 18880, -20480, 800, 35, 59), effect(18880, -20480)}},
        {14, 73, 400, 300, {run(E, 1280, 1600, 5, 34, 29)}},
        {14, 76, 400, 300, {run(D, 1920, 1440, 5, 33, 19)}},

        {15, 1, 400, 300, {at(Post, -1120, 0)}},
        // Set 102's half width puts the bars out; neither the event's x nor the drift moves them.
        {15, 2, 400, 300, {at(Bar, -2844, 0), at(Bar, 5404, 0)}},
        {15, 5, 400, 300, {at(TargetB, 1920, 0)}},
        {15, 6, 400, 300, {at(TargetB, 1920, 1720)}},
        {15, 8, 400, 300, {at(TargetB, 1620, 1720), at(TargetB, 1920, 1720), at(TargetB, 2220, 1720)}},
        {15, 9, 400, 300, {at(ObjectKind::SoftObstacleA, -1120, 1680)}},
        {15, 10, 400, 300,
         {run(E, -16320, -20480, 800, 69, -1), effect(-16320, -20480), run(E, -16320, -4480, 800, 69, 19),
          effect(-16320, -4480), run(E, 18880, -4480, 800, 69, 39), effect(18880, -4480),
          run(E, 18880, -20480, 800, 69, 59), effect(18880, -20480)}},
        {15, 15, 400, 300,
         {run(D, -100, 1870, 1, 72, -1, 1), run(D, -100, 1870, 1, 72, -1, 31), run(D, -100, 1870, 1, 72, -1, 61),
          run(D, -100, 1870, 1, 72, -1, 91)}},
        {15, 18, 400, 300, {run(E, 14080, -7680, 800, 24, 19)}},
        {15, 19, 400, 300, {run(D, 1920, 1440, 10, 24, -1)}},
        {15, 20, 400, 300,
         {run(G, -26320, 1920, 800, 62, -1, 1), run(G, -26320, 1920, 800, 62, -1, 71),
          run(G, -26320, 1920, 800, 62, -1, 141)}},
        {15, 23, 400, 300, {run(F, 4480, -480, 200, 71, 19)}},
        {15, 25, 400, 300,
         {run(D, -24320, -12480, 800, 78, 59, 1), run(D, -24320, -12480, 800, 78, 59, 31),
          run(D, -24320, -12480, 800, 78, 59, 61), run(D, -24320, -12480, 800, 78, 59, 91)}},
        {15, 33, 400, 300, {run(D, 1920, 1440, 800, 0, 9)}},
        {15, 34, 400, 300, {run(G, 14080, -7680, 800, 24, 39)}},
        {15, 36, 400, 300, {at(ObjectKind::WallObstacle, 1920, 1670)}},
        {15, 37, 400, 300, {at(ObjectKind::WallObstacle, 1920, 250)}},
        {15, 38, 400, 300, {at(ObjectKind::WallObstacle, 1920, 1440)}},
        {15, 48, 400, 300, {run(D, 160, 400, 0, 40, 19)}},
    };
    // Each case starts from an empty pool, so LiveSlots sees only this event's objects. Plain
    // events return -1 rather than a slot, and a count mismatch stops the row before either list
    // is indexed past its end.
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
            // Rows built with at() carry Untouched, so only kind and position are compared for
            // them.
            if (want.pattern != Untouched) {
                EXPECT_EQ(object.scriptPattern, want.pattern);
                EXPECT_EQ(object.scriptStep, want.step);
                EXPECT_EQ(object.stepTimer, want.timer);
            }
        }
    }
}

// One word an event writes. It names the member'th object in ascending slot order, read through a
// pointer to a GameObject member, and the value expected there; name only labels the failure
// trace.
struct WordCase {
    int stage;
    int code;
    int member;  // in spawn order
    int GameObject::*word;
    const char* name;
    int value;
};

TEST_F(Stage14And15EventsTest, EventsWriteTheirWordsOverTheSpawnDefaults)
{
    // Each row dispatches at the default point (400, 300) into an empty pool, so member counts
    // objects in spawn order. 14/3's bar, 928 x 280, hits from a quarter to three quarters of its
    // width, 232 to 696, and from 93 to 186 down its height.
    const WordCase cases[] = {
        {14, 3, 1, &GameObject::hitX1, "hitX1", 232},
        {14, 3, 1, &GameObject::hitY1, "hitY1", 93},
        {14, 3, 1, &GameObject::hitX2, "hitX2", 696},
        {14, 3, 1, &GameObject::hitY2, "hitY2", 186},
        {14, 7, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletA},
        {14, 10, 3, &GameObject::hitPoints, "hitPoints", 5},
        {14, 10, 3, &GameObject::maxHitPoints, "maxHitPoints", 5},
        {14, 20, 2, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearF},
        {14, 21, 1, &GameObject::shotSound, "shotSound", SoundId::EnemyShotD},
        {14, 22, 0, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearG},
        {14, 23, 0, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearG},
        {14, 24, 4, &GameObject::hitMode, "hitMode", 2},
        {14, 24, 4, &GameObject::animFrameCount, "animFrameCount", 1},
        {14, 24, 4, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletB},
        {14, 24, 4, &GameObject::blockSound, "blockSound", SoundId::HitNoDamage},
        {14, 24, 4, &GameObject::damageSound, "damageSound", -1},
        {14, 24, 4, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearC},
        {14, 24, 4, &GameObject::shotSound, "shotSound", SoundId::EnemyShotC},
        {14, 28, 2, &GameObject::frameBase, "frameBase", 0},
        {14, 40, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletB},
        {14, 40, 0, &GameObject::shotSound, "shotSound", SoundId::BossShot},
        {14, 40, 0, &GameObject::anchorZ, "anchorZ", ObjectKind::SmallEnemyE},
        {14, 70, 6, &GameObject::fireTimer, "fireTimer", 60},
        {15, 5, 0, &GameObject::hitMode, "hitMode", 2},
        {15, 8, 2, &GameObject::hitMode, "hitMode", 2},
        {15, 8, 2, &GameObject::frameBase, "frameBase", 1},
        {15, 28, 1, &GameObject::frameBase, "frameBase", 0},
        {15, 33, 0, &GameObject::velZ, "velZ", -6},
        {15, 33, 0, &GameObject::fireTimer, "fireTimer", 40},
        {15, 35, 0, &GameObject::mirrored, "mirrored", 1},
        // The launched wall hits as a circle about its middle.
        {15, 38, 0, &GameObject::graphicHandle, "graphicHandle", -1},
        {15, 38, 0, &GameObject::animFrameCount, "animFrameCount", 4},
        {15, 38, 0, &GameObject::animPeriod, "animPeriod", 2},
        {15, 38, 0, &GameObject::hitShape, "hitShape", 1},
        {15, 38, 0, &GameObject::hitX1, "hitX1", 300},
        {15, 38, 0, &GameObject::hitY1, "hitY1", 250},
        {15, 38, 0, &GameObject::hitX2, "hitX2", 291},  // distance to (300, 500) is 583
        {15, 38, 0, &GameObject::hitY2, "hitY2", 300},
    };
    // The dispatch result is ignored here because only the words left in the pool matter.
    // ASSERT_GT stops a row whose event made too few members before slots is indexed with member.
    for (const WordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code << " " << c.name);
        ClearPool();
        Dispatch(c.stage, c.code);
        const std::vector<int> slots = LiveSlots();
        ASSERT_GT(static_cast<int>(slots.size()), c.member);
        EXPECT_EQ(ObjectPool[slots[c.member]].*c.word, c.value);
    }
}

TEST_F(Stage14And15EventsTest, AttachmentsFollowTheEnemySpawnedJustBeforeThem)
{
    // Codes 24 and 70 spawn enemy and attachment pairs, so every odd position in ascending slot
    // order is an attachment. Its phase names the slot just before it, and its state copies that
    // object's kind.
    for (const int code : {24, 70}) {
        SCOPED_TRACE(code);
        ClearPool();
        Dispatch(14, code);
        const std::vector<int> slots = LiveSlots();
        for (size_t i = 1; i < slots.size(); i += 2) {
            const GameObject& attachment = ObjectPool[slots[i]];
            EXPECT_EQ(attachment.phase, slots[i - 1]);
            EXPECT_EQ(attachment.state, ObjectPool[slots[i - 1]].kind);
            EXPECT_EQ(attachment.anchorZ, 1);
        }
    }
}

TEST_F(Stage14And15EventsTest, WallsCrossTheScreenWithBlocksAtTheirPlaces)
{
    // blocks lists the offsets k, from -10 to 10, whose piece is a block obstacle rather than a
    // bar.
    struct WallCase {
        int code;
        std::vector<int> blocks;
    };
    const WallCase walls[] = {{3, {-4, 0, 4}}, {4, {-2, 2}}};
    for (const WallCase& wall : walls) {
        SCOPED_TRACE(wall.code);
        // Two timeline x values with opposite lateral speeds must give the same 21 pieces. Each
        // piece stands at 816 + 928k, 928 being the bar width, whatever the event's x or the
        // drift: k = -10 lands at -8464 and k = 10 at 10096.
        for (const int x : {160, 480}) {
            ClearPool();
            ScrollState.lateralSpeed = x == 160 ? 3 : -5;
            Dispatch(15, wall.code, x);
            const std::vector<int> slots = LiveSlots();
            ASSERT_EQ(slots.size(), 21u);
            for (int k = -10; k <= 10; k++) {
                const GameObject& piece = ObjectPool[slots[k + 10]];
                const bool block = std::find(wall.blocks.begin(), wall.blocks.end(), k) != wall.blocks.end();
                EXPECT_EQ(piece.kind, block ? ObjectKind::BlockObstacle : ObjectKind::BarObstacle) << k;
                EXPECT_EQ(piece.posX, 816 + 928 * k) << k;
                EXPECT_EQ(piece.posY, 0);
            }
        }
    }
    // A full pool keeps the wall's left pieces.
    LeaveRoomFor(5);
    // With five free slots the wall is laid from the left and keeps pieces k = -10 to -6. The
    // first taken slot is therefore at 816 - 9280 = -8464 and the fifth at 816 - 928 * 6 = -4752.
    Dispatch(15, 3);
    const std::vector<int> pieces = TakenOfRoom(5);
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(ObjectPool[pieces[0]].posX, 816 - 9280);
    EXPECT_EQ(ObjectPool[pieces[4]].posX, 816 - 928 * 6);
}

TEST_F(Stage14And15EventsTest, LaunchedWallsAreHeardOnlyWhenTheyCome)
{
    // Two free slots take the walls of codes 36 and 37, each playing the launch sound once. Code
    // 38 then finds the pool full, plays no launch sound and plays the refused sound once.
    LeaveRoomFor(2);
    Dispatch(15, 36);
    Dispatch(15, 37);
    EXPECT_EQ(EffectPlays(SoundId::ObstacleLaunch), 2);
    Dispatch(15, 38);
    EXPECT_EQ(EffectPlays(SoundId::ObstacleLaunch), 2);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);
}

TEST_F(Stage14And15EventsTest, TintsSetTheTargetsAndRestartTheScrollersFadeOnlyWhenItIsThere)
{
    ClearPool();
    // The scroller is spawned and registered in GroundScrollerObject so the tint events can reach
    // it. Its state is reset to 0 before every dispatch, which shows each tint sets it to 3
    // afresh.
    const int scroller = SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
    ASSERT_GE(scroller, 0);
    GroundScrollerObject = scroller;
    // Each row is a code followed by the three target values it writes to both floor and ceiling.
    // The values fall evenly from code 60 to 63: 188, 141, 94, 47 in the second place.
    const int tints[][4] = {{60, 0, 188, 236}, {61, 0, 141, 177}, {62, 0, 94, 118}, {63, 0, 47, 59}};
    for (const auto& t : tints) {
        SCOPED_TRACE(t[0]);
        ObjectPool[scroller].state = 0;
        EXPECT_EQ(Dispatch(15, t[0]), -1);
        EXPECT_EQ(ObjectPool[scroller].state, 3);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(GroundTints.floorTarget[i], t[i + 1]);
            EXPECT_EQ(GroundTints.ceilingTarget[i], t[i + 1]);
        }
    }
    // A holder left over from another scene: the object there keeps its state.
    const int other = SpawnObject(ObjectKind::SmallEnemyD, 0, 0, 800);
    ObjectPool[other].state = 7;
    // The holders tried are a live object of another kind, -1, one past the last slot and INT_MIN.
    // For each, the targets are still written, and other keeps its state 7 throughout.
    for (const int holder : {other, -1, ObjectPoolSize, INT_MIN}) {
        GroundScrollerObject = holder;
        EXPECT_EQ(Dispatch(15, 60), -1);
        EXPECT_EQ(GroundTints.floorTarget[1], 188);
    }
    EXPECT_EQ(ObjectPool[other].state, 7);
}

TEST_F(Stage14And15EventsTest, BossTwelvesFirstFormHangsEveryPartFromItsParent)
{
    // Sixty free slots hold the whole form. The SceneWork holders are set first to show the event
    // clears both to -1 once the form is complete.
    LeaveRoomFor(60);
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    // The dispatch returns the root, the first part taken, and opens boss 12's attack 0.
    const int root = Dispatch(14, 51);
    EXPECT_EQ(OpenedBoss(), 12);
    EXPECT_EQ(OpenedAttack(), 0);
    const std::vector<int> parts = TakenOfRoom(60);
    // 43 parts: the 19 of row 0, then four rows of six links.
    ASSERT_EQ(parts.size(), 43u);
    ASSERT_EQ(root, parts[0]);
    // An expected part. part indexes row 0, role is its state, and parent is the row 0 column its
    // phase names. x and y are the screen centre less half its size group: part 1, in group 30
    // (120 x 100), sits at 1280 - 60 = 1220 and 960 - 50 = 910.
    struct PartCase {
        int part;
        int role;
        int frameBase;
        int parent;  // column of row 0, -1 none
        int ax;
        int ay;
        int az;
        int x;  // centred by the size group
        int y;
    };
    const PartCase cases[] = {
        {0, 10, 10, -1, 0, 0, 0, 880, 660},      {1, 30, 30, 0, 0, -216, 1, 1220, 910},
        {3, 11, 11, 2, 0, 216, 1, 880, 660},     {8, 0, 0, 7, 0, 0, -1, 1080, 810},
        {9, 30, 31, 3, 0, -216, 1, 1220, 910},   {12, 30, 32, 11, 0, 0, 1, 1220, 910},
        {15, 20, 20, 0, -1128, -240, -4, 1160, 880}, {18, 23, 20, 3, 1128, -240, 4, 1160, 880},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.part);
        const GameObject& part = ObjectPool[parts[c.part]];
        EXPECT_EQ(BossList[0][c.part], parts[c.part]);
        EXPECT_EQ(part.kind, ObjectKind::Boss12FirstForm);
        EXPECT_EQ(part.state, c.role);
        EXPECT_EQ(part.frameBase, c.frameBase);
        EXPECT_EQ(part.posX, c.x);
        EXPECT_EQ(part.posY, c.y);
        EXPECT_EQ(part.posZ, 800);
        if (c.parent >= 0) {
            EXPECT_EQ(part.phase, parts[c.parent]);
            EXPECT_EQ(part.anchorX, c.ax);
            EXPECT_EQ(part.anchorY, c.ay);
            EXPECT_EQ(part.anchorZ, c.az);
        }
    }
    EXPECT_EQ(ObjectPool[root].scriptPattern, 18);
    EXPECT_EQ(ObjectPool[root].scriptStep, -1);
    EXPECT_EQ(ObjectPool[root].scoreValue, 10000);
    // The head, part 8, is in group 0 and hits over that group's whole 400 x 300.
    const GameObject& head = ObjectPool[parts[8]];
    EXPECT_EQ(head.hitMode, 2);
    EXPECT_EQ(head.hitX2, 400);
    EXPECT_EQ(head.hitY2, 300);
    // Parts 16 and 18 are drawn mirrored, and part 17 hits with hitMode 2 like the head.
    EXPECT_EQ(ObjectPool[parts[16]].mirrored, 1);
    EXPECT_EQ(ObjectPool[parts[17]].hitMode, 2);
    EXPECT_EQ(ObjectPool[parts[18]].mirrored, 1);
    // The links are taken right after the 19 parts, six per row. Row r's links hang from part 14 +
    // r, so rows 1 to 4 hang from parts 15 to 18.
    for (int row = 1; row <= 4; row++) {
        for (int k = 0; k < 6; k++) {
            SCOPED_TRACE(testing::Message() << "link " << row << ", " << k);
            const int slot = parts[19 + 6 * (row - 1) + k];
            EXPECT_EQ(BossList[row][k], slot);
            EXPECT_EQ(ObjectPool[slot].state, 31);
            EXPECT_EQ(ObjectPool[slot].frameBase, 33);
            EXPECT_EQ(ObjectPool[slot].phase, parts[14 + row]);
        }
    }
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
}

TEST_F(Stage14And15EventsTest, BossTwelvesFirstFormCutShortLeavesNoFormerSlotInItsCells)
{
    // Cells of an earlier fight.
    for (int row = 0; row <= 4; row++) {
        // Every cell starts with a slot number from 200 to 218, so a cell the event cleared can be
        // told from one it never wrote.
        for (int k = 0; k < 19; k++) {
            BossList[row][k] = 200 + k;
        }
    }
    // Ten free slots cut the form inside row 0, so only parts 0 to 9 are made.
    LeaveRoomFor(10);
    SceneWork[0] = 5;
    const int root = Dispatch(14, 51);
    const std::vector<int> parts = TakenOfRoom(10);
    ASSERT_EQ(parts.size(), 10u);
    EXPECT_EQ(root, parts[0]);
    EXPECT_EQ(ObjectPool[parts[8]].state, 0) << "the head is among the first ten";
    for (int k = 0; k < 10; k++) {
        EXPECT_EQ(BossList[0][k], parts[k]);
    }
    // Cells past the last part made, and every link cell, must read -1 rather than the numbers
    // left from the earlier fight.
    for (int k = 10; k < 19; k++) {
        EXPECT_EQ(BossList[0][k], -1) << k;
    }
    for (int row = 1; row <= 4; row++) {
        for (int k = 0; k < 6; k++) {
            EXPECT_EQ(BossList[row][k], -1) << row << ", " << k;
        }
    }
    EXPECT_EQ(SceneWork[0], 5) << "a form cut short leaves the holders";

    // Room for the 19 parts and two links: the first row is cut, the others
    // are tried and refused.
    LeaveRoomFor(21);
    // Refusals are counted from here because the sound count runs on across the test. Row 1's
    // third link gives one refusal and each of rows 2 to 4 is tried once, which makes four.
    const int refusedBefore = EffectPlays(SoundId::Refused);
    Dispatch(14, 51);
    const std::vector<int> taken = TakenOfRoom(21);
    ASSERT_EQ(taken.size(), 21u);
    EXPECT_EQ(BossList[1][0], taken[19]);
    EXPECT_EQ(BossList[1][1], taken[20]);
    EXPECT_EQ(BossList[1][2], -1);
    EXPECT_EQ(BossList[4][0], -1);
    EXPECT_EQ(EffectPlays(SoundId::Refused) - refusedBefore, 4);
    // Unlike the ten-slot case, all 19 parts of row 0 were made here, so the holders are cleared
    // though some links were refused.
    EXPECT_EQ(SceneWork[0], -1);

    // With no room at all the event returns -1 and leaves -1 in the root's cell.
    LeaveRoomFor(0);
    EXPECT_EQ(Dispatch(14, 51), -1);
    EXPECT_EQ(BossList[0][0], -1);
}

TEST_F(Stage14And15EventsTest, BossSevenComesBackAsAMidStageBoss)
{
    // Ten free slots, six used: the boss, a linked animation, then four orbiters whose phase and
    // state name the boss slot and its kind.
    LeaveRoomFor(10);
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    const int boss = Dispatch(14, 52);
    EXPECT_EQ(OpenedBoss(), 7);
    EXPECT_EQ(OpenedAttack(), 4);
    const std::vector<int> slots = TakenOfRoom(10);
    ASSERT_EQ(slots.size(), 6u);
    ASSERT_EQ(boss, slots[0]);
    const GameObject& object = ObjectPool[boss];
    EXPECT_EQ(object.kind, ObjectKind::Boss7);
    EXPECT_EQ(object.posX, 2560);
    EXPECT_EQ(object.posY, 960);
    EXPECT_EQ(object.posZ, 39);
    EXPECT_EQ(object.phase, 99);
    EXPECT_EQ(object.hitPoints, 25);
    EXPECT_EQ(object.maxHitPoints, 25);
    EXPECT_EQ(object.frameBase, 16);
    EXPECT_EQ(object.animPeriod, 60);
    EXPECT_EQ(object.hitMode, 2);
    EXPECT_EQ(object.appearSound, SoundId::EnemyAppearF);
    EXPECT_EQ(object.scriptPattern, 19);
    EXPECT_EQ(object.scriptStep, 49);
    const GameObject& animation = ObjectPool[slots[1]];
    EXPECT_EQ(animation.kind, ObjectKind::LinkedAnimation);
    EXPECT_EQ(animation.posZ, 720);
    EXPECT_EQ(animation.phase, boss);
    EXPECT_EQ(animation.state, ObjectKind::Boss7);
    EXPECT_EQ(animation.anchorX, 200);
    EXPECT_EQ(animation.anchorY, -400);
    EXPECT_EQ(animation.anchorZ, 5);
    EXPECT_EQ(animation.animPeriod, 2);
    for (size_t i = 2; i < slots.size(); i++) {
        EXPECT_EQ(ObjectPool[slots[i]].kind, ObjectKind::Orbiter);
        EXPECT_EQ(ObjectPool[slots[i]].phase, boss);
        EXPECT_EQ(ObjectPool[slots[i]].state, ObjectKind::Boss7);
    }
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);

    // Room for the boss alone: still the cue.
    LeaveRoomFor(1);
    // With one slot the boss alone is made and its slot is still returned, though the animation
    // and orbiters find no room.
    EXPECT_GE(Dispatch(14, 52), 0);
    LeaveRoomFor(0);
    EXPECT_EQ(Dispatch(14, 52), -1);
}

TEST_F(Stage14And15EventsTest, LoneBossesCueWithOrWithoutTheirEffects)
{
    // Three free slots. Boss 12 alone, unlike its first form, opens no attack, yet it still clears
    // SceneWork[0].
    LeaveRoomFor(3);
    SceneWork[0] = 5;
    const int twelve = Dispatch(14, 50);
    ASSERT_NE(ObjectOfKind(twelve, ObjectKind::Boss12), nullptr);
    EXPECT_EQ(ObjectPool[twelve].posZ, 720);
    EXPECT_EQ(ObjectPool[twelve].scriptPattern, 19);
    EXPECT_EQ(ObjectPool[twelve].scriptStep, -1);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(OpenedBoss(), -1);

    LeaveRoomFor(2);
    // Two free slots give boss 13 and its glow. The glow sits 160 above the boss, the same offset
    // kept in its anchorY.
    const int thirteen = Dispatch(15, 50);
    const GameObject* boss = ObjectOfKind(thirteen, ObjectKind::Boss13);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(BossList[0][0], thirteen);
    EXPECT_EQ(boss->posZ, 760);
    EXPECT_EQ(boss->scriptPattern, 25);
    const std::vector<int> slots = TakenOfRoom(2);
    ASSERT_EQ(slots.size(), 2u);
    const GameObject& glow = ObjectPool[slots[1]];
    EXPECT_EQ(glow.kind, ObjectKind::AttachedEffect);
    EXPECT_EQ(glow.posX, boss->posX);
    EXPECT_EQ(glow.posY, boss->posY - 160);
    EXPECT_EQ(glow.posZ, boss->posZ);
    EXPECT_EQ(glow.phase, thirteen);
    EXPECT_EQ(glow.anchorY, -160);
    EXPECT_EQ(glow.alpha, 200);
    EXPECT_EQ(OpenedBoss(), -1);

    LeaveRoomFor(1);
    const int alone = Dispatch(15, 50);
    EXPECT_NE(ObjectOfKind(alone, ObjectKind::Boss13), nullptr);
    // With no room, the 17 put in the boss cell is replaced by -1, so the cell never names a slot
    // from before.
    LeaveRoomFor(0);
    BossList[0][0] = 17;
    EXPECT_EQ(Dispatch(15, 50), -1);
    EXPECT_EQ(BossList[0][0], -1);
}

TEST_F(Stage14And15EventsTest, GroupsCutShortKeepTheirFirstMembersWithScripts)
{
    // Three slots cut code 22's group of five to the enemy and two followers. The second follower
    // keeps step 9, as in the full group.
    LeaveRoomFor(3);
    Dispatch(14, 22, 400, 350);
    const std::vector<int> group = TakenOfRoom(3);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(ObjectPool[group[2]].kind, ObjectKind::FollowerEnemy);
    EXPECT_EQ(ObjectPool[group[2]].scriptStep, 9);

    LeaveRoomFor(3);
    // Code 70 with three slots keeps its first pair and the second pair's enemy, which starts at
    // step 35.
    Dispatch(14, 70);
    const std::vector<int> pairs = TakenOfRoom(3);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(ObjectPool[pairs[2]].scriptStep, 35);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 2) << "the second pair's attachment, then nothing further";
}

TEST_F(Stage14And15EventsTest, NothingHappensWhileTheGroundStandsStillOrForUnknownCodes)
{
    // With the ground standing still, every code from -2 to 80, known or not, in either stage,
    // spawns nothing and opens no attack.
    ScrollState.forwardSpeed = 0;
    for (const int stage : {14, 15}) {
        for (int code = -2; code <= 80; code++) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " event " << code);
            LeaveRoomFor(60);
            EXPECT_EQ(Dispatch(stage, code), -1);
            EXPECT_TRUE(TakenOfRoom(60).empty());
            EXPECT_EQ(OpenedBoss(), -1);
        }
    }
    ScrollState.forwardSpeed = 6;
    // Codes with no event while the ground moves, taken from gaps between the known codes and past
    // both ends, plus -1 and INT_MIN.
    const int unknown[][2] = {{14, 0}, {14, 25}, {14, 29}, {14, 49}, {14, 53}, {14, 69}, {14, 78}, {14, -1},
                              {15, 0}, {15, 29}, {15, 39}, {15, 44}, {15, 49}, {15, 51}, {15, 59}, {15, 64},
                              {15, INT_MIN}};
    for (const auto& u : unknown) {
        SCOPED_TRACE(testing::Message() << "stage " << u[0] << " event " << u[1]);
        LeaveRoomFor(60);
        EXPECT_EQ(Dispatch(u[0], u[1]), -1);
        EXPECT_TRUE(TakenOfRoom(60).empty());
    }
}

}  // namespace
