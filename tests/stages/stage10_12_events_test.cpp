// The timeline events of stages 10 to 12: what each code spawns, where, with
// which script start and words; stage 10's panel walls, bombs, carrier and
// boss 9; stage 11's and 12's first forms and lone bosses; stage 12's
// compound events; and the frame's guard.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/sound.h"
#include "stages/stage_event_fixture.h"
#include "stages/stage_events.h"

namespace {

// One event case: the stage, the code, the timeline point passed to dispatch, and the objects
// expected in slot order after a cleared pool.
struct EventCase {
    int stage;
    int code;
    int x;
    int y;
    std::vector<Spawned> spawned;
};

class Stage10To12EventsTest : public StageEventTest {
protected:
    // Only the world reset runs; then the scroll speeds and kind sizes the expected placements are
    // computed from are fixed. For example, the 568-wide post centred on -2560 has its left edge
    // at -2560 - 284 = -2844.
    void SetUp() override
    {
        WorldTest::SetUp();
        ScrollState.lateralSpeed = 3;
        ScrollState.forwardSpeed = 6;  // drift -3040
        SetKindSize(ObjectKind::SoftObstacleA, 400, 240);
        SetKindSize(ObjectKind::GroundTargetA, 320, 160);
        SetKindSize(ObjectKind::GroundTargetB, 300, 200);
        SetKindSize(ObjectKind::PostObstacle, 568, 1200);
        SetKindSize(ObjectKind::BarObstacle, 928, 280);
        SetKindSize(ObjectKind::PostRider, 928, 1640);
        SetKindSize(ObjectKind::HoppingBomb, 400, 400);
    }

    // The slots LeaveRoomFor left free that are taken now, in spawn order.
    static std::vector<int> TakenOfRoom(int freeSlots)
    {
        // i counts down from freeSlots - 1 to 0, so the slots are visited upward from
        // ObjectPoolSize - freeSlots to the last slot; with 5 free slots that is the last five in
        // ascending order.
        std::vector<int> slots;
        for (int i = freeSlots - 1; i >= 0; i--) {
            const int slot = ObjectPoolSize - 1 - i;
            if (ObjectPool[slot].kind != ObjectKind::FreeSlot) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // The handler depends on the stage, so StageNumber is set first. The return value is the
    // spawned object's slot for cue events (a boss, a bomb or a first form's leader) and -1
    // otherwise.
    static int Dispatch(int stage, int code, int x = 400, int y = 300)
    {
        StageNumber = stage;
        return DispatchStageEvent(code, x, y, 0);
    }

    // Slot 0's anchorY and anchorZ record which boss and which attack an event opened, and -1 in
    // anchorY means none was opened.
    static int OpenedBoss() { return ObjectPool[0].anchorY; }
    static int OpenedAttack() { return ObjectPool[0].anchorZ; }
};

// Timeline (400, 300): event point (1920 - 3040, 1440) = (-1120, 1440); the
// timeline point (1920, 1440) seen at depth 200 is the world point (4480, -480).
// Post 568 x 1200, bar 928 x 280, soft obstacle 400 x 240.
TEST_F(Stage10To12EventsTest, EventsSpawnTheirKindsAtTheirPlacesWithTheirScripts)
{
    // at and effect use Untouched for the pattern, so the loop skips the script fields for props
    // and effects; run checks pattern, step and timer, with the timer defaulting to 1.
    const auto at = [](int kind, int x, int y, int z = 800) { return Spawned{kind, x, y, z, Untouched, 0, 0}; };
    const auto effect = [](int x, int y) {
        return Spawned{ObjectKind::PulsingAttachment, x, y, 800, Untouched, 0, 0};
    };
    const auto run = [](int kind, int x, int y, int z, int pattern, int step, int timer = 1) {
        return Spawned{kind, x, y, z, pattern, step, timer};
    };
    constexpr int E = ObjectKind::SmallEnemyE;
    constexpr int D = ObjectKind::SmallEnemyD;
    constexpr int F = ObjectKind::SmallEnemyF;
    constexpr int G = ObjectKind::SmallEnemyG;
    constexpr int H = ObjectKind::SmallEnemyH;
    // A scriptStep of -1 starts a pattern from its first step, and groups stagger their members by
    // step (-1, 19, 39, 59) or by timer (1, 71, 141). Code 81 places 400-wide obstacles with left
    // edges at -2560 and 5120 - 400 = 4720, each shifted by the -3040 drift to -5600 and 1680. For
    // stage 11 code 3, the post is centred on -1120 at -1404, and its bar is at -1404 - 1144 =
    // -2548 and 720 - 1144 = -424.
    const EventCase cases[] = {
        {10, 1, 400, 300, {at(ObjectKind::GroundTargetA, -1120, 1760)}},
        {10, 2, 400, 300, {at(ObjectKind::PostObstacle, -1120, 0)}},
        // The left post centred on -2560, the right one's left edge half a post past 5120.
        {10, 3, 400, 300, {at(ObjectKind::PostObstacle, -2844, 0), at(ObjectKind::PostObstacle, 5404, 0)}},
        {10, 6, 400, 300,
         {at(ObjectKind::PostObstacle, 1352, 0), at(ObjectKind::PostObstacle, 1920, 0),
          at(ObjectKind::PostObstacle, 3624, 0)}},
        {10, 8, 400, 300, {at(ObjectKind::GroundTargetB, -1120, 1440)}},
        {10, 9, 400, 300, {at(ObjectKind::SoftObstacleA, -1120, 1680)}},
        {10, 10, 400, 300,
         {run(E, -16320, -20480, 800, 69, -1), effect(-16320, -20480), run(E, -16320, -4480, 800, 69, 19),
          effect(-16320, -4480), run(E, 18880, -4480, 800, 69, 39), effect(18880, -4480),
          run(E, 18880, -20480, 800, 69, 59), effect(18880, -20480)}},
        {10, 11, 400, 300, {run(D, 5760, 1440, 800, 48, -1)}},
        {10, 12, 400, 300,
         {run(D, 16880, -6080, 800, 48, -1, 1), run(D, 16880, -6080, 800, 48, -1, 71),
          run(D, 16880, -6080, 800, 48, -1, 141)}},
        {10, 15, 400, 300,
         {run(D, -100, 1870, 1, 72, -1, 1), run(D, -100, 1870, 1, 72, -1, 31), run(D, -100, 1870, 1, 72, -1, 61),
          run(D, -100, 1870, 1, 72, -1, 91)}},
        {10, 18, 400, 300, {run(E, 1920, 1440, 800, 66, 19)}},
        {10, 21, 400, 300,
         {run(G, 28880, 1920, 800, 62, 69, 1), run(G, 28880, 1920, 800, 62, 69, 71),
          run(G, 28880, 1920, 800, 62, 69, 141)}},
        {10, 22, 400, 300, {run(E, 4480, -480, 200, 71, -1)}},
        {10, 23, 400, 300, {run(E, 4480, -480, 200, 71, 19)}},
        {10, 24, 400, 300,
         {run(ObjectKind::SmallEnemyA, 1280, -10880, 800, 58, -1), effect(1280, -10880),
          run(ObjectKind::SmallEnemyA, 1280, -10880, 800, 58, 29), effect(1280, -10880),
          run(ObjectKind::SmallEnemyA, 1280, -10880, 800, 58, 59), effect(1280, -10880)}},
        {10, 28, 400, 300,
         {run(G, 1280, -10880, 800, 55, -1), run(G, -18320, -10880, 800, 55, 19),
          run(G, 20880, -10880, 800, 55, 39)}},
        {10, 32, 400, 300, {run(D, 10880, -4480, 800, 67, 39)}},
        // Warp-ins at the timeline point, 50 deeper for every code.
        {10, 33, 400, 300, {run(ObjectKind::WarpInSpawner, 1920, 1440, 100, 32, -1)}},
        {10, 36, 400, 300, {run(ObjectKind::WarpInSpawner, 1920, 1440, 250, 32, -1)}},
        {10, 39, 400, 300, {run(ObjectKind::WarpInSpawner, 1920, 1440, 400, 32, -1)}},
        {10, 40, 400, 300, {run(E, 1920, 1440, 800, 0, 9)}},
        {10, 45, 400, 300, {run(D, 23680, -12480, 800, 41, -1)}},
        {10, 48, 400, 300, {run(D, 160, 400, 0, 40, 19)}},
        {10, 52, 400, 300,
         {run(ObjectKind::CarrierEnemy, 23680, -20480, 800, 31, -1), at(ObjectKind::Orbiter, 2660, 1870, 1),
          at(ObjectKind::Orbiter, 2660, 1870, 1), at(ObjectKind::Orbiter, 2660, 1870, 1),
          at(ObjectKind::Orbiter, 2660, 1870, 1)}},
        {10, 71, 400, 300,
         {run(E, -16320, -20480, 800, 35, 47), effect(-16320, -20480), run(E, -16320, -4480, 800, 35, 83),
          effect(-16320, -4480), run(E, 18880, -4480, 800, 35, 71), effect(18880, -4480),
          run(E, 18880, -20480, 800, 35, 59), effect(18880, -20480)}},
        {10, 73, 400, 300, {run(E, 1280, 1600, 5, 34, 29)}},
        {10, 76, 400, 300, {run(D, 1920, 1440, 5, 33, 19)}},
        {10, 80, 400, 300, {at(ObjectKind::SoftObstacleA, -1120, 1680)}},
        // Left edge at -2560, right edge at 5120: with the drift, then without.
        {10, 81, 400, 300, {at(ObjectKind::SoftObstacleA, -5600, 1680), at(ObjectKind::SoftObstacleA, 1680, 1680)}},
        {10, 82, 400, 300, {at(ObjectKind::SoftObstacleA, -2560, 1680), at(ObjectKind::SoftObstacleA, 4720, 1680)}},
        // Posts standing on the ground, each with a bar 1144 up and left of it.
        {11, 3, 400, 300, {at(ObjectKind::PostObstacle, -1404, 720), at(ObjectKind::BarObstacle, -2548, -424)}},
        {11, 4, 400, 300, {at(ObjectKind::SoftObstacleA, -1120, 1680)}},
        {11, 5, 400, 300,
         {at(ObjectKind::PostObstacle, -5884, 720), at(ObjectKind::BarObstacle, -7028, -424),
          at(ObjectKind::PostObstacle, 1796, 720), at(ObjectKind::BarObstacle, 652, -424)}},
        {11, 6, 400, 300,
         {at(ObjectKind::PostObstacle, -2844, 720), at(ObjectKind::BarObstacle, -3988, -424),
          at(ObjectKind::PostObstacle, 4836, 720), at(ObjectKind::BarObstacle, 3692, -424)}},
        {11, 7, 400, 300, {run(ObjectKind::SmallEnemyA, 1920, 1440, 800, 66, 49)}},
        {11, 9, 400, 300, {at(ObjectKind::SoftObstacleA, -1120, 1680)}},
        {11, 10, 400, 300,
         {run(H, -16320, -20480, 800, 69, -1), run(H, -16320, -4480, 800, 69, 19), run(H, 18880, -4480, 800, 69, 39),
          run(H, 18880, -20480, 800, 69, 59)}},
        {11, 14, 400, 300,
         {run(D, 2660, 1870, 1, 72, 19, 1), run(D, 2660, 1870, 1, 72, 19, 31), run(D, 2660, 1870, 1, 72, 19, 61),
          run(D, 2660, 1870, 1, 72, 19, 91)}},
        {11, 20, 400, 300,
         {run(G, -26320, 1920, 800, 62, 39, 1), run(G, -26320, 1920, 800, 62, 39, 71),
          run(G, -26320, 1920, 800, 62, 39, 141)}},
        // y 350 is the depth: the ground line below x at depth 350.
        {11, 22, 400, 350,
         {run(E, 6880, 1920, 350, 71, 39), run(ObjectKind::FollowerEnemy, 6880, 1920, 350, 28, -1),
          run(ObjectKind::FollowerEnemy, 6880, 1920, 350, 28, 9),
          run(ObjectKind::FollowerEnemy, 6880, 1920, 350, 28, 19),
          run(ObjectKind::FollowerEnemy, 6880, 1920, 350, 28, 29)}},
        {11, 23, 320, 700,
         {run(D, 1280, 1920, 700, 71, 59), run(ObjectKind::FollowerEnemy, 1280, 1920, 700, 28, -1),
          run(ObjectKind::FollowerEnemy, 1280, 1920, 700, 28, 9),
          run(ObjectKind::FollowerEnemy, 1280, 1920, 700, 28, 19),
          run(ObjectKind::FollowerEnemy, 1280, 1920, 700, 28, 29)}},
        {11, 37, 400, 300, {run(ObjectKind::WarpInSpawner, 1920, 1440, 300, 32, -1)}},
        {11, 40, 400, 300, {run(E, 1920, 1440, 800, 0, 89)}},
        {11, 52, 400, 300, {run(ObjectKind::CarrierEnemy, 23680, 1280, 800, 29, -1), effect(23680, 1280)}},
        {11, 77, 400, 300, {run(D, 1920, 1440, 5, 33, 29)}},
        // A gate: the bar centred on the event's x high up, posts below it.
        {12, 3, 400, 300,
         {at(ObjectKind::BarObstacle, -1584, -696), at(ObjectKind::PostObstacle, -960, -8),
          at(ObjectKind::PostObstacle, 1184, -8)}},
        {12, 4, 400, 300, {at(ObjectKind::SoftObstacleA, -1120, 1680)}},
        // Three gates: bars centred on 0, -6400 and 6400, each plus the drift.
        {12, 5, 160, 300,
         {at(ObjectKind::BarObstacle, -3504, -696), at(ObjectKind::PostObstacle, -2880, -8),
          at(ObjectKind::PostObstacle, -736, -8), at(ObjectKind::BarObstacle, -9904, -696),
          at(ObjectKind::PostObstacle, -9280, -8), at(ObjectKind::PostObstacle, -7136, -8),
          at(ObjectKind::BarObstacle, 2896, -696), at(ObjectKind::PostObstacle, 3520, -8),
          at(ObjectKind::PostObstacle, 5664, -8)}},
        {12, 6, 400, 300,
         {at(ObjectKind::PostObstacle, -2844, 720), at(ObjectKind::BarObstacle, -3988, -424),
          at(ObjectKind::PostObstacle, 4836, 720), at(ObjectKind::BarObstacle, 3692, -424)}},
        {12, 9, 400, 300,
         {at(ObjectKind::GroundTargetA, -1120, 1760), at(ObjectKind::GroundTargetA, -2720, 1760),
          at(ObjectKind::GroundTargetA, 480, 1760)}},
        {12, 10, 400, 300,
         {run(H, -16320, -20480, 800, 69, -1), run(H, -16320, -4480, 800, 69, 19), run(H, 18880, -4480, 800, 69, 39),
          run(H, 18880, -20480, 800, 69, 59)}},
        {12, 12, 400, 300,
         {run(D, 16880, -6080, 800, 48, -1, 1), run(D, 16880, -6080, 800, 48, -1, 71),
          run(D, 16880, -6080, 800, 48, -1, 141)}},
        {12, 13, 400, 300,
         {run(D, -7520, -17280, 400, 77, 9), run(D, 1280, -17280, 400, 77, 9), run(D, 10080, -17280, 400, 77, 9)}},
        {12, 14, 400, 300, {run(E, 2660, 1870, 1, 74, 39)}},
        {12, 15, 400, 300, {run(E, -100, 1870, 1, 74, 59)}},
        {12, 16, 400, 300, {run(F, 4480, -480, 200, 76, 59)}},
        {12, 17, 400, 300, {run(F, 3840, 0, 160, 76, 39)}},
        {12, 20, 400, 300, {run(G, -26320, 1920, 800, 22, -1)}},
        {12, 21, 400, 300, {run(G, 28880, 1920, 800, 22, 29)}},
        {12, 22, 400, 350,
         {run(E, 6880, 1920, 350, 71, 39), run(ObjectKind::FollowerEnemy, 6880, 1920, 350, 28, -1),
          run(ObjectKind::FollowerEnemy, 6880, 1920, 350, 28, 9),
          run(ObjectKind::FollowerEnemy, 6880, 1920, 350, 28, 19),
          run(ObjectKind::FollowerEnemy, 6880, 1920, 350, 28, 29)}},
        {12, 40, 400, 300, {run(E, 1920, 1440, 800, 0, 89)}},
        {12, 70, 400, 300,
         {run(E, -16320, -20480, 800, 35, -1), effect(-16320, -20480), run(E, -16320, -4480, 800, 35, 35),
          effect(-16320, -4480), run(E, 18880, -4480, 800, 35, 23), effect(18880, -4480),
          run(E, 18880, -20480, 800, 35, 11), effect(18880, -20480)}},
    };
    // The pool is cleared for every case, so LiveSlots lists only this event's spawns, in slot
    // order; every code in the table is a non-cue event and returns -1.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code);
        ClearPool();
        EXPECT_EQ(Dispatch(c.stage, c.code, c.x, c.y), -1);
        const std::vector<int> slots = LiveSlots();
        // A count mismatch stops the case, so the index loop below never reads past either vector.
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

// word is a pointer to a GameObject member, so one table can check any int field; member indexes
// the event's live slots in slot order.
struct WordCase {
    int stage;
    int code;
    int member;  // in slot order
    int GameObject::*word;
    const char* name;
    int value;
};

TEST_F(Stage10To12EventsTest, EventsWriteTheirWordsOverTheSpawnDefaults)
{
    const WordCase cases[] = {
        // A warp-in looks, shoots and sounds like the flier it turns into.
        {10, 35, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletB},
        {10, 35, 0, &GameObject::shotSound, "shotSound", SoundId::BossShot},
        {10, 35, 0, &GameObject::anchorZ, "anchorZ", ObjectKind::SmallEnemyE},
        {10, 35, 0, &GameObject::spriteSet, "spriteSet", ObjectKind::SmallEnemyE},
        {10, 40, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletB},
        {10, 40, 0, &GameObject::shotSound, "shotSound", SoundId::BossShot},
        {10, 40, 0, &GameObject::velZ, "velZ", -6},
        {10, 52, 0, &GameObject::deathVariant, "deathVariant", ObjectKind::CarrierEnemy},
        {10, 70, 2, &GameObject::fireTimer, "fireTimer", 60},
        {10, 20, 1, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearF},
        {10, 24, 2, &GameObject::shotSound, "shotSound", SoundId::EnemyShotC},
        {11, 3, 1, &GameObject::hitX1, "hitX1", 232},
        {11, 3, 1, &GameObject::hitY1, "hitY1", 93},
        {11, 3, 1, &GameObject::hitX2, "hitX2", 696},
        {11, 3, 1, &GameObject::hitY2, "hitY2", 186},
        {11, 7, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletA},
        {11, 10, 3, &GameObject::hitPoints, "hitPoints", 5},
        {11, 10, 3, &GameObject::maxHitPoints, "maxHitPoints", 5},
        {11, 22, 0, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearG},
        {11, 23, 0, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearG},
        {11, 40, 0, &GameObject::shotSound, "shotSound", SoundId::BossShot},
        {11, 40, 0, &GameObject::velZ, "velZ", 0},
        // The glowing carrier leaves a harmless flier; its effect spins.
        {11, 52, 0, &GameObject::deathVariant, "deathVariant", ObjectKind::SmallEnemyA},
        {11, 52, 0, &GameObject::hitPoints, "hitPoints", 20},
        {11, 52, 0, &GameObject::maxHitPoints, "maxHitPoints", 20},
        {11, 52, 0, &GameObject::frameBase, "frameBase", 4},
        {11, 52, 0, &GameObject::hitMode, "hitMode", 2},
        {11, 52, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletA},
        {11, 52, 0, &GameObject::appearSound, "appearSound", SoundId::EnemyAppearF},
        {11, 52, 1, &GameObject::spinRate, "spinRate", 355},
        {12, 16, 0, &GameObject::frameBase, "frameBase", 0},
        {12, 16, 0, &GameObject::animFrameCount, "animFrameCount", 1},
        {12, 16, 0, &GameObject::spinRate, "spinRate", 330},
        {12, 16, 0, &GameObject::shotKind, "shotKind", ObjectKind::EnemyBulletB},
        {12, 17, 0, &GameObject::frameBase, "frameBase", 1},
        {12, 21, 0, &GameObject::shotSound, "shotSound", SoundId::EnemyShotD},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " event " << c.code << " " << c.name);
        ClearPool();
        Dispatch(c.stage, c.code);
        const std::vector<int> slots = LiveSlots();
        // Stops the case when the event spawned fewer objects than the member index needs.
        ASSERT_LT(static_cast<size_t>(c.member), slots.size());
        EXPECT_EQ(ObjectPool[slots[c.member]].*c.word, c.value);
    }
    // Stage 12's heavy squad keeps the kind's own toughness.
    ClearPool();
    Dispatch(11, 10);
    const int toughened = ObjectPool[LiveSlots()[0]].hitPoints;
    ClearPool();
    Dispatch(12, 10);
    EXPECT_NE(ObjectPool[LiveSlots()[0]].hitPoints, toughened);
}

// Every linked effect and orbiter names the parent spawned before it, by
// slot and kind.
TEST_F(Stage10To12EventsTest, AttachedObjectsFollowTheObjectSpawnedBeforeThem)
{
    // Lone-boss codes 50 of stages 11 and 12 appear too, because each boss is followed by its
    // pulsing effect.
    const int events[][2] = {{10, 10}, {10, 24}, {10, 52}, {10, 71}, {11, 52}, {11, 50}, {12, 50}};
    for (const auto& e : events) {
        SCOPED_TRACE(testing::Message() << "stage " << e[0] << " event " << e[1]);
        ClearPool();
        Dispatch(e[0], e[1]);
        int parent = -1;
        int attached = 0;
        // Walks the slots in order: any object that is not an attachment becomes the current
        // parent, and each attachment must carry that parent's slot in phase and its kind in
        // state.
        for (const int slot : LiveSlots()) {
            const GameObject& object = ObjectPool[slot];
            if (object.kind == ObjectKind::PulsingAttachment || object.kind == ObjectKind::Orbiter) {
                // An attachment must never come before the first parent.
                ASSERT_GE(parent, 0);
                EXPECT_EQ(object.phase, parent);
                EXPECT_EQ(object.state, ObjectPool[parent].kind);
                if (object.kind == ObjectKind::PulsingAttachment) {
                    EXPECT_EQ(object.anchorX, 0);
                    EXPECT_EQ(object.anchorY, 0);
                    EXPECT_EQ(object.anchorZ, 1);
                }
                attached++;
            } else {
                parent = slot;
            }
        }
        // Each listed event must have spawned at least one attachment, or the loop above would
        // check nothing.
        EXPECT_GT(attached, 0);
    }
}

// Post 568 wide, bar and panel 928 wide: the rows stand 4280 apart and the
// posts close the gaps between and beside them.
TEST_F(Stage10To12EventsTest, PanelWallStandsWholeAndOpensTheEventsPanels)
{
    // steps gives the first step of the pattern-50 script a panel is opened with (stored as step -
    // 1), or -1 for a panel left closed. Code 4 opens only the centre row's -1 and 0 pairs, with
    // steps 60 and 50.
    struct WallCase {
        int code;
        int lateral;
        int forward;
        int shift;        // the wall's centre minus 1280
        int steps[3][4];  // per row (centre, right, left), per pair (-2, +1, -1, 0): first step or -1
    };
    constexpr int N = -1;
    const WallCase cases[] = {
        {4, 3, 6, 0, {{N, N, 60, 50}, {N, N, N, N}, {N, N, N, N}}},
        {60, 5, 8, -3800, {{N, N, 40, 30}, {N, N, 40, 30}, {N, N, 40, 30}}},
        {61, 5, 8, -3800, {{N, 40, 40, N}, {N, 40, 40, N}, {N, 40, 40, N}}},
        {62, 0, 8, 0, {{30, N, N, 30}, {30, N, N, 30}, {30, N, N, 30}}},
        {63, 5, 8, -3800, {{30, 40, N, N}, {30, 40, N, N}, {30, 40, N, N}}},
    };
    // Rows of 4 pairs ordered (-2, +1, -1, 0) around centres 1280, 5560 and -3000, 928 apart: 1280
    // - 2 * 928 = -576, 1280 + 928 = 2208, 352 and 1280. Taking posX as a left edge, the centre
    // row spans -576 to 3136, and the posts at -1144 and 3136 (568 wide) end and begin exactly on
    // its edges.
    const int bars[12] = {-576, 2208, 352, 1280, 3704, 6488, 4632, 5560, -4856, -2072, -3928, -3000};
    const int posts[4] = {-5424, -1144, 3136, 7416};
    const int frameBases[4] = {1, 0, 0, 1};
    for (const WallCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.code);
        ClearPool();
        ScrollState.lateralSpeed = c.lateral;
        ScrollState.forwardSpeed = c.forward;
        EXPECT_EQ(Dispatch(10, c.code), -1);
        const std::vector<int> slots = LiveSlots();
        // 28 objects are 12 bar-and-panel pairs in slots 0 to 23, then 4 posts.
        ASSERT_EQ(slots.size(), 28u);
        for (int i = 0; i < 12; i++) {
            SCOPED_TRACE(testing::Message() << "pair " << i);
            const GameObject& bar = ObjectPool[slots[2 * i]];
            const GameObject& panel = ObjectPool[slots[2 * i + 1]];
            EXPECT_EQ(bar.kind, ObjectKind::BarObstacle);
            EXPECT_EQ(bar.posX, bars[i] + c.shift);
            EXPECT_EQ(bar.posY, 0);
            EXPECT_EQ(bar.posZ, 800);
            EXPECT_EQ(panel.kind, ObjectKind::PostRider);
            EXPECT_EQ(panel.posX, bars[i] + c.shift);
            // The panel starts at 280, the bar's height, and its hit box covers its full 928 x
            // 1640 size.
            EXPECT_EQ(panel.posY, 280);
            EXPECT_EQ(panel.frameBase, frameBases[i % 4]);
            EXPECT_EQ(panel.hitX1, 0);
            EXPECT_EQ(panel.hitY1, 0);
            EXPECT_EQ(panel.hitX2, 928);
            EXPECT_EQ(panel.hitY2, 1640);
            const int step = c.steps[i / 4][i % 4];
            if (step >= 0) {
                EXPECT_EQ(panel.scriptPattern, 50);
                EXPECT_EQ(panel.scriptStep, step - 1);
                EXPECT_EQ(panel.stepTimer, 1);
            } else {
                EXPECT_NE(panel.scriptPattern, 50);
            }
        }
        for (int i = 0; i < 4; i++) {
            const GameObject& post = ObjectPool[slots[24 + i]];
            EXPECT_EQ(post.kind, ObjectKind::PostObstacle);
            EXPECT_EQ(post.posX, posts[i] + c.shift);
            EXPECT_EQ(post.posY, 0);
        }
    }
    // A wall cut short by the pool keeps a bar without its panel.
    LeaveRoomFor(5);
    ScrollState.lateralSpeed = 0;
    EXPECT_EQ(Dispatch(10, 4), -1);
    const std::vector<int> taken = TakenOfRoom(5);
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_EQ(ObjectPool[taken[4]].kind, ObjectKind::BarObstacle);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);
}

TEST_F(Stage10To12EventsTest, StageTenCuesWithBombsAndBossNineAndNotWithTheCarrier)
{
    // The sentinels 5 and 6 show which cues reset the fight's holders: the bomb leaves them alone,
    // and boss 9 sets both to -1.
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    const int bomb = Dispatch(10, 51);
    ASSERT_NE(ObjectOfKind(bomb, ObjectKind::HoppingBomb), nullptr);
    // The 400 x 400 bomb is centred on the timeline point (1920, 1440): 1920 - 200 = 1720 and 1440
    // - 200 = 1240.
    EXPECT_EQ(ObjectPool[bomb].posX, 1720);  // centred on the timeline point
    EXPECT_EQ(ObjectPool[bomb].posY, 1240);
    EXPECT_EQ(ObjectPool[bomb].posZ, 720);
    EXPECT_EQ(SceneWork[0], 5);
    // The carrier of code 52 spawns but is not a cue, so dispatch returns -1.
    EXPECT_EQ(Dispatch(10, 52), -1);

    const int boss = Dispatch(10, 50);
    const GameObject* object = ObjectOfKind(boss, ObjectKind::Boss9);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->posX, 1280);
    EXPECT_EQ(object->posY, 960);
    EXPECT_EQ(object->posZ, 720);
    EXPECT_EQ(object->scriptPattern, 30);
    EXPECT_EQ(object->scriptStep, -1);
    EXPECT_EQ(BossList[0][0], boss);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);

    // No room: neither cues, and the boss list names no boss of old.
    LeaveRoomFor(0);
    // A stale 17 in the boss list must be replaced by -1 when the boss finds no room.
    BossList[0][0] = 17;
    EXPECT_EQ(Dispatch(10, 50), -1);
    EXPECT_EQ(BossList[0][0], -1);
    EXPECT_EQ(Dispatch(10, 51), -1);
    EXPECT_EQ(OpenedBoss(), -1) << "boss 9 opens its own attacks";
}

TEST_F(Stage10To12EventsTest, LoneBossesStartTheirPatternFromTheFirstStep)
{
    // Codes 50 of stages 11 and 12 spawn the boss at depth 720, then a pulsing effect at (1280,
    // 960, 800) spinning at 355, two slots in all.
    struct BossCase {
        int stage;
        int kind;
        int pattern;
    };
    const BossCase cases[] = {{11, ObjectKind::Boss10, 26}, {12, ObjectKind::Boss11, 21}};
    for (const BossCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        ClearPool();
        SceneWork[0] = 5;
        SceneWork[1] = 6;
        const int boss = Dispatch(c.stage, 50);
        const GameObject* object = ObjectOfKind(boss, c.kind);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->posZ, 720);
        EXPECT_EQ(object->scriptPattern, c.pattern);
        EXPECT_EQ(object->scriptStep, -1);
        EXPECT_EQ(object->stepTimer, 1);
        EXPECT_EQ(BossList[0][0], boss);
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
        const std::vector<int> slots = LiveSlots();
        ASSERT_EQ(slots.size(), 2u);
        const GameObject& effect = ObjectPool[slots[1]];
        EXPECT_EQ(effect.kind, ObjectKind::PulsingAttachment);
        EXPECT_EQ(effect.posX, 1280);
        EXPECT_EQ(effect.posY, 960);
        EXPECT_EQ(effect.posZ, 800);
        EXPECT_EQ(effect.spinRate, 355);

        // Room for the boss alone: still the cue, and the fight's holders
        // are forgotten all the same.
        LeaveRoomFor(1);
        SceneWork[0] = 5;
        SceneWork[1] = 6;
        const int alone = Dispatch(c.stage, 50);
        EXPECT_NE(ObjectOfKind(alone, c.kind), nullptr);
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
        EXPECT_EQ(OpenedBoss(), -1);

        LeaveRoomFor(0);
        BossList[0][0] = 17;
        EXPECT_EQ(Dispatch(c.stage, 50), -1);
        EXPECT_EQ(BossList[0][0], -1);
    }
}

TEST_F(Stage10To12EventsTest, FirstFormsAreChainsTiedToTheirPredecessors)
{
    // room is the number of free slots, and members is how many chain links fit: the stage 11
    // chain stops at 8 and the stage 12 chain at 17, so fewer slots cut them short (4 or 3).
    struct FormCase {
        int stage;
        int room;
        int boss;  // of the opened attack
        int leaderKind;
        int followerKind;
        int members;
        int x;
        int y;
        int z;
    };
    const FormCase cases[] = {
        {11, 4, 10, ObjectKind::Boss10FirstForm, ObjectKind::Boss10FirstFormFollower, 4, 1280, 960, 800},
        {11, 20, 10, ObjectKind::Boss10FirstForm, ObjectKind::Boss10FirstFormFollower, 8, 1280, 960, 800},
        {12, 30, 11, ObjectKind::Boss11FirstForm, ObjectKind::Boss11FirstForm, 17, 1280, 2920, 300},
        {12, 3, 11, ObjectKind::Boss11FirstForm, ObjectKind::Boss11FirstForm, 3, 1280, 2920, 300},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " room " << c.room);
        LeaveRoomFor(c.room);
        SceneWork[0] = 5;
        SceneWork[1] = 6;
        const int leader = Dispatch(c.stage, 51);
        EXPECT_EQ(OpenedBoss(), c.boss);
        EXPECT_EQ(OpenedAttack(), 0);
        const std::vector<int> chain = TakenOfRoom(c.room);
        ASSERT_EQ(static_cast<int>(chain.size()), c.members);
        ASSERT_EQ(leader, chain[0]);
        EXPECT_EQ(BossList[0][0], leader);
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
        for (int i = 0; i < c.members; i++) {
            SCOPED_TRACE(i);
            const GameObject& member = ObjectPool[chain[i]];
            EXPECT_EQ(member.kind, i == 0 ? c.leaderKind : c.followerKind);
            EXPECT_EQ(member.posX, c.x);
            EXPECT_EQ(member.posY, c.y);
            EXPECT_EQ(member.posZ, c.z);
            EXPECT_EQ(member.scriptPattern, c.stage == 11 ? 27 : 20);
            EXPECT_EQ(member.scriptStep, -1);
            // Members start 4 frames apart: link i waits 4 * i + 1 frames, e.g. link 3 waits 13.
            EXPECT_EQ(member.stepTimer, 4 * i + 1);
            if (i > 0) {
                // Each follower's anchorZ holds the slot of the link spawned just before it, which
                // forms the chain.
                EXPECT_EQ(member.anchorZ, chain[i - 1]);
            }
            // In stage 12 every link uses hit mode 3; the leader has frameBase 2 and phase 0, and
            // the followers have frameBase 1 and phase 1.
            if (c.stage == 12) {
                EXPECT_EQ(member.hitMode, 3);
                EXPECT_EQ(member.frameBase, i == 0 ? 2 : 1);
                EXPECT_EQ(member.phase, i == 0 ? 0 : 1);
            } else if (i == 0) {
                EXPECT_EQ(member.hitMode, 0);
            }
        }
    }
    // No room: the attack is opened all the same, but nothing cues.
    for (const int stage : {11, 12}) {
        LeaveRoomFor(0);
        BossList[0][0] = 17;
        EXPECT_EQ(Dispatch(stage, 51), -1);
        EXPECT_EQ(OpenedBoss(), stage - 1);
        EXPECT_EQ(BossList[0][0], -1);
    }
}

TEST_F(Stage10To12EventsTest, CompoundEventsTryEveryPartWhateverTheOthersDid)
{
    // Room for two targets: the third part finds the pool full.
    LeaveRoomFor(2);
    EXPECT_EQ(Dispatch(12, 9), -1);
    const std::vector<int> targets = TakenOfRoom(2);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(ObjectPool[targets[0]].posX, -1120);
    EXPECT_EQ(ObjectPool[targets[1]].posX, -2720);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);

    // Room for four: the first gate whole, the second cut after its bar,
    // the third tried and refused.
    LeaveRoomFor(4);
    // With x 160 the gates' bars are centred on 0, -6400 and 6400, so the first bar is at -464 -
    // 3040 = -3504 and the second at -6400 - 464 - 3040 = -9904.
    EXPECT_EQ(Dispatch(12, 5, 160), -1);
    const std::vector<int> parts = TakenOfRoom(4);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(ObjectPool[parts[3]].kind, ObjectKind::BarObstacle);
    EXPECT_EQ(ObjectPool[parts[3]].posX, -9904);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 3);
}

TEST_F(Stage10To12EventsTest, NothingHappensWhileTheGroundStandsStillOrForUnknownCodes)
{
    // With forward speed 0, no code spawns anything or opens a boss, including the cue codes; the
    // 40 free slots would show any spawn.
    ScrollState.forwardSpeed = 0;
    for (const int stage : {10, 11, 12}) {
        for (int code = -2; code <= 90; code++) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " event " << code);
            LeaveRoomFor(40);
            EXPECT_EQ(Dispatch(stage, code), -1);
            EXPECT_TRUE(TakenOfRoom(40).empty());
            EXPECT_EQ(OpenedBoss(), -1);
        }
    }
    ScrollState.forwardSpeed = 6;
    // With the ground moving again, codes without a handler, down to INT_MIN, must still return -1
    // and spawn nothing.
    const int unknown[][2] = {{10, 0},  {10, 5},  {10, 7},  {10, 25}, {10, 41}, {10, 53}, {10, 64},
                              {10, 83}, {10, -1}, {11, 25}, {11, 29}, {11, 49}, {11, 60}, {11, 78},
                              {11, 80}, {12, 52}, {12, 60}, {12, 81}, {12, INT_MIN}};
    for (const auto& u : unknown) {
        SCOPED_TRACE(testing::Message() << "stage " << u[0] << " event " << u[1]);
        ClearPool();
        EXPECT_EQ(Dispatch(u[0], u[1]), -1);
        EXPECT_TRUE(LiveSlots().empty());
    }
}

}  // namespace
