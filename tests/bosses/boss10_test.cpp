/*
 * Tests the tenth boss fight by calling UpdateBoss10 and UpdateBoss10FirstForm directly on the
 * object pool, then plays the same fight through stage 11 in the running game. Boss10Test places
 * the player's ship on the view plane and sets the enemy shot speed. Its Frame helper does one
 * update the way the dispatcher does: the age is raised, the boss runs, then the attack clock
 * ticks. Shots are read by calling SetShotTargetDepth and then TakeShots, which measures each
 * flight to that depth and frees the slot, so every frame starts with an empty set of shots.
 * Random draws are checked by saving the generator, replaying the expected draws, and restoring
 * it.
 */
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "boss_fixture.h"
#include "framework/geometry.h"
#include "framework/random.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"
#include "stage_boss_run.h"
#include "stages/stage_events.h"

namespace {

// The boss stands at depth 300, 20 steps of 13 from the player plane.
constexpr int BossX = 1000;
constexpr int BossY = 500;
constexpr int BossDepth = 300;
constexpr int ShotSpeed = 13;
// Integer division, so any remainder of the flight is dropped; this is the step count
// ExpectAimedAt gets for shots that start at the boss's depth.
const int Steps = (BossDepth - ViewDepth) / ShotSpeed;
// The player's centre.
constexpr int PlayerX = 1280;
constexpr int PlayerY = 960;

// A snapshot of one shot taken before its slot is freed. targetX and targetY are where the shot's
// current velocity carries it by the chosen target depth, not where it is now.
struct SeenShot {
    int slot;
    int kind;
    int fromX;
    int fromY;
    int targetX;
    int targetY;
    int speed;
    int frameBase;
    int spinRate;
    int collisionClass;
    int scriptStep;
};

// Every test starts from the BossTest pool and sets only what this fight reads: the kind sizes
// used for centring, the player record, and the enemy shot speed.
class Boss10Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        // Stage 11 is the stage that runs this fight, as the stage run at the end of the file
        // shows.
        StageNumber = 11;
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss10, 600, 400);
        SetKindSize(ObjectKind::EnemyBulletE, 300, 120);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        // The record holds the ship's corner. With the 200 by 100 size set above, this puts the
        // ship's centre at (1280, 960), the point the aimed shots are checked against.
        PlayerRecord.posX = PlayerX - 100;
        PlayerRecord.posY = PlayerY - 50;
        PlayerRecord.posZ = ViewDepth;
        // Every steps count in this file divides by this speed, so it has to match ShotSpeed.
        EnemyShotSpeed = ShotSpeed;
    }

    static int SpawnBoss()
    {
        // A failed spawn is reported, but the negative slot is still returned, so the test carries
        // on.
        const int slot = SpawnObject(ObjectKind::Boss10, BossX, BossY, BossDepth);
        EXPECT_GE(slot, 0);
        return slot;
    }

    // One boss update as the dispatcher runs it, without the script, and the
    // attack clock's tick.
    static int Frame(int boss)
    {
        // The age goes up before the update runs, so a boss that sets its age during the update
        // keeps that value. The hand-over test checks this and reads age 0.
        ObjectPool[boss].age++;
        const int result = UpdateBoss10(boss);
        // The attack clock ticks after the boss, once per Frame. The capture tests read Timer()
        // with this order in place.
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    static void EnterPhase(int boss, int phase, int countdown)
    {
        ObjectPool[boss].phase = phase;
        ObjectPool[boss].countdown = countdown;
        // Each phase starts from hitMode 2. Attacks 2 and 3 are seen to set it to 0 on their first
        // shooting frame.
        ObjectPool[boss].hitMode = 2;
    }

    static bool IsShotKind(int kind)
    {
        // EnemyBulletA and EnemyBulletE are not collected here. The sparks of attack 3 therefore
        // stay in the pool, and those tests count them with CountKind.
        return kind == ObjectKind::EnemyBulletB || kind == ObjectKind::EnemyBulletC ||
               kind == ObjectKind::EnemyBulletD || kind == ObjectKind::EnemyBulletScripted;
    }

    // Frees the shots made since the last call, in slot order, and tells
    // where each was aimed.
    static std::vector<SeenShot> TakeShots()
    {
        std::vector<SeenShot> shots;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            GameObject& object = ObjectPool[slot];
            if (!IsShotKind(object.kind)) {
                continue;
            }
            // A shot moving toward the player has a negative velZ. A shot with speed zero or
            // moving away gets zero steps, so its target is simply where it starts.
            const int speed = -object.velZ;
            // Example: posZ 300, anchorZ 40 and velZ -13 give 260 / 13 = 20 steps. With velX 14
            // the target lies 280 to the right of fromX.
            const int steps = speed > 0 ? (object.posZ - object.anchorZ) / speed : 0;
            shots.push_back({slot, object.kind, object.posX, object.posY, object.posX + steps * object.velX,
                             object.posY + steps * object.velY, speed, object.frameBase, object.spinRate,
                             object.collisionClass, object.scriptStep});
            // Freeing the shot means the next call sees only shots made after this one. Tests that
            // read shots[i] as the i-th shot fired depend on the slot order following the firing
            // order.
            object.kind = ObjectKind::FreeSlot;
        }
        return shots;
    }

    static void ExpectAimedAt(const SeenShot& shot, int x, int y, int steps)
    {
        // The allowance grows with the flight: 20 steps permit an error of 11 on each axis, and 0
        // steps permit 1. This absorbs the whole-number velocity carried over many steps.
        EXPECT_LE(std::abs(shot.targetX - x), steps / 2 + 1) << shot.targetX << " for " << x;
        EXPECT_LE(std::abs(shot.targetY - y), steps / 2 + 1) << shot.targetY << " for " << y;
    }
};

// TakeShots measures the flight to the depth kept in anchorZ: the shots of
// the tests start with anchorZ 0, so the target depth is given through it.
void SetShotTargetDepth(int depth)
{
    // This has to run before TakeShots. Otherwise anchorZ is still 0 and the flight is measured
    // all the way to depth 0.
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletB || object.kind == ObjectKind::EnemyBulletC ||
            object.kind == ObjectKind::EnemyBulletD || object.kind == ObjectKind::EnemyBulletScripted) {
            object.anchorZ = depth;
        }
    }
}

TEST_F(Boss10Test, KindsAndClockCarryTheFightsValues)
{
    struct Row {
        int kind;
        int hitPoints;
        int hitMode;
        int shotKind;
        int hitShape;
    };
    // The boss and both first-form kinds are checked for hit points, hitMode, shot kind and hit
    // shape as spawning sets them. maxHitPoints must equal the starting hit points.
    const Row rows[] = {
        {ObjectKind::Boss10, 52, 2, ObjectKind::EnemyBulletB, 1},
        {ObjectKind::Boss10FirstForm, 30, 0, ObjectKind::EnemyBulletA, 1},
        {ObjectKind::Boss10FirstFormFollower, 50, 2, ObjectKind::EnemyBulletA, 1},
    };
    for (const Row& row : rows) {
        const int slot = SpawnObject(row.kind, 1280, 960, SpawnDepth);
        ASSERT_GE(slot, 0);
        const GameObject& object = ObjectPool[slot];
        EXPECT_EQ(object.hitPoints, row.hitPoints) << row.kind;
        EXPECT_EQ(object.maxHitPoints, row.hitPoints) << row.kind;
        EXPECT_EQ(object.hitMode, row.hitMode) << row.kind;
        EXPECT_EQ(object.shotKind, row.shotKind) << row.kind;
        EXPECT_EQ(object.hitShape, row.hitShape) << row.kind;
    }
    // Seconds of the first form and the three attacks.
    const int limits[4] = {11, 5, 9, 30};
    for (int attack = 0; attack < 4; attack++) {
        // Row 10 of AttackTimeTable holds this boss's limits: the first form, then attacks 1 to 3.
        EXPECT_EQ(AttackTimeTable[10][attack], limits[attack]) << attack;
    }
    // The fifth entry is expected to be zero.
    EXPECT_EQ(AttackTimeTable[10][4], 0);
}

// ---- First form ----

class Boss10FirstFormTest : public Boss10Test {
protected:
    void SetUp() override
    {
        Boss10Test::SetUp();
        // The clock is started on attack 0, so the column's fall has an attack it can capture.
        StartTimedAttack(10, 0);
        leader = SpawnObject(ObjectKind::Boss10FirstForm, 1280, 960, 600);
        ASSERT_GE(leader, 0);
        // The leader's slot goes in BossList[0][0]. The first form reads it from there, and later
        // replaces it with the boss's slot.
        BossList[0][0] = leader;
        int previous = leader;
        for (int i = 0; i < 3; i++) {
            followers[i] = SpawnObject(ObjectKind::Boss10FirstFormFollower, 1280, 960, 600);
            ASSERT_GE(followers[i], 0);
            // Each follower's anchorZ holds the slot of the one ahead of it, so the chain runs
            // leader, follower 0, follower 1, follower 2.
            ObjectPool[followers[i]].anchorZ = previous;
            // These marker values let the tests see whether the leader's fall clears a follower's
            // script and motion, or leaves them alone.
            ObjectPool[followers[i]].scriptPattern = 27;
            ObjectPool[followers[i]].velZ = -2;
            ObjectPool[followers[i]].speed = 64;
            previous = followers[i];
        }
    }

    // The generic step's part: an object without hit points is destroyed
    // before its own update runs.
    static void Visit(int slot)
    {
        // This reproduces the dispatcher's generic step. Without it, a follower whose count
        // reaches 0 hit points would never be freed, and the death-frame checks could not pass.
        if (ObjectPool[slot].kind != ObjectKind::FreeSlot && ObjectPool[slot].hitPoints <= 0) {
            ObjectPool[slot].kind = ObjectKind::FreeSlot;
        }
        UpdateBoss10FirstForm(slot);
    }

    int leader = -1;
    int followers[3] = {-1, -1, -1};
};

TEST_F(Boss10FirstFormTest, LeaderFiresItsRingOnlyWhileComingOnAndDeep)
{
    struct Case {
        int velZ;
        int posZ;
        int age;
        int shots;
        int look;
    };
    // The rows change one condition at a time around a firing case. The ring needs velZ below 0,
    // posZ above 100, and an age that falls on the beat: 100 fires but 101 does not. velZ 2 only
    // changes the picture.
    const Case cases[] = {
        {-2, 600, 100, 8, 0},  // coming on, deep, on the beat
        {-2, 600, 101, 0, 0},  // off the beat
        {-2, 101, 50, 8, 0},   // just deeper than 100
        {-2, 100, 50, 0, 0},   // at 100: too close
        {0, 600, 50, 0, 0},    // standing
        {2, 600, 50, 0, 1},    // going away, the other picture
    };
    for (const Case& c : cases) {
        GameObject& form = ObjectPool[leader];
        form.velZ = c.velZ;
        form.posZ = c.posZ;
        form.age = c.age;
        const int before = EffectPlays(SoundId::BossShot);
        EXPECT_EQ(UpdateBoss10FirstForm(leader), 0);
        // The ring's shots are measured to the player plane, because that is where their aim is
        // checked.
        SetShotTargetDepth(ViewDepth);
        const std::vector<SeenShot> shots = TakeShots();
        EXPECT_EQ(static_cast<int>(shots.size()), c.shots) << c.velZ << " " << c.posZ << " " << c.age;
        // A ring plays exactly one BossShot sound, and a silent frame plays none.
        EXPECT_EQ(EffectPlays(SoundId::BossShot) - before, c.shots > 0 ? 1 : 0);
        EXPECT_EQ(form.frameBase, c.look);
        for (const SeenShot& shot : shots) {
            EXPECT_EQ(shot.kind, ObjectKind::EnemyBulletB);
        }
        if (c.shots == 8) {
            // Up first, then clockwise by 45 degrees, 500 out from the leader.
            const int steps = (c.posZ - ViewDepth) / ShotSpeed;
            for (int i = 0; i < 8; i++) {
                // Example: shot 2 has a = 90, so the target is (1280 + 500, 960 - 0) = (1780,
                // 960), directly to the right. Shot 0, with a = 0, aims at (1280, 460), straight
                // up.
                const int a = 45 * i;
                ExpectAimedAt(shots[i], 1280 + static_cast<int>(500 * SinTable[a]),
                              960 + static_cast<int>(-500 * CosTable[a]), steps);
            }
        }
    }
}

// The ring sounds once whether or not any of its shots found room.
TEST_F(Boss10FirstFormTest, RingSoundsEvenWhenNoShotIsMade)
{
    GameObject& form = ObjectPool[leader];
    form.velZ = -2;
    form.posZ = 600;
    form.age = 100;
    // Filling the pool leaves no room for any shot, yet the sound check below still expects one
    // play.
    FillPoolLeaving(0, ObjectKind::Explosion);
    const int before = EffectPlays(SoundId::BossShot);
    EXPECT_EQ(UpdateBoss10FirstForm(leader), 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletB), 0);
    EXPECT_EQ(EffectPlays(SoundId::BossShot) - before, 1);
}

TEST_F(Boss10FirstFormTest, FollowersStayQuietWhileTheLeaderLives)
{
    // Thirty visits while the leader lives: none of them may start a follower's countdown or touch
    // its markers.
    for (int i = 0; i < 30; i++) {
        for (int follower : followers) {
            Visit(follower);
        }
    }
    for (int follower : followers) {
        EXPECT_EQ(ObjectPool[follower].kind, ObjectKind::Boss10FirstFormFollower);
        EXPECT_EQ(ObjectPool[follower].scriptPattern, 27);
        EXPECT_EQ(ObjectPool[follower].velZ, -2);
        EXPECT_EQ(ObjectPool[follower].timer, 0);
    }
}

TEST_F(Boss10FirstFormTest, LeadersFallBringsInTheBossAndTheColumnFallsApartFromTheFront)
{
    // A running clock of 300 lets the test see the capture empty it.
    Timer().timer = 300;
    const int scoreBefore = PlayerRecord.score;
    // A leftover shot from the first form, which the capture is expected to clear.
    const int leftover = SpawnObject(ObjectKind::EnemyBulletB, 0, 0, 300);
    ObjectPool[leader].posX = 1500;
    ObjectPool[leader].posY = 700;
    ObjectPool[leader].posZ = 400;
    ObjectPool[leader].hitPoints = 0;
    // The two scene holders are given values so the test can see the boss's entry reset both of
    // them to -1.
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    Visit(leader);

    // Attack 0 captured: the bonus paid, the clock emptied.
    EXPECT_GT(PlayerRecord.score, scoreBefore);
    EXPECT_EQ(Timer().timer, 0);
    EXPECT_NE(ObjectPool[leftover].kind, ObjectKind::EnemyBulletB);
    // The boss takes over BossList[0][0] and the leader's place. Its script starts at pattern 26
    // with step -1 and stepTimer 1.
    const GameObject* boss = ObjectOfKind(BossList[0][0], ObjectKind::Boss10);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->posX, 1500);
    EXPECT_EQ(boss->posY, 700);
    EXPECT_EQ(boss->posZ, 400);
    EXPECT_EQ(boss->scriptPattern, 26);
    EXPECT_EQ(boss->scriptStep, -1);
    EXPECT_EQ(boss->stepTimer, 1);
    ASSERT_EQ(CountKind(ObjectKind::PulsingAttachment), 1);
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::PulsingAttachment) {
            // The attachment is tied to the boss by its slot in phase and its kind in state, plus
            // spin 355 and anchorZ 1.
            EXPECT_EQ(object.phase, BossList[0][0]);
            EXPECT_EQ(object.state, ObjectKind::Boss10);
            EXPECT_EQ(object.spinRate, 355);
            EXPECT_EQ(object.anchorZ, 1);
        }
    }
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);

    // The column stops at once and dies from the front, 7 frames apart.
    std::map<int, int> deathFrame;
    // Forty frames is enough room for the third death, which comes at frame 22.
    for (int frame = 1; frame <= 40; frame++) {
        // The followers are visited front to back within each frame. That order is what lets the
        // one behind notice its predecessor's death in the same frame and begin counting.
        for (int i = 0; i < 3; i++) {
            const int slot = followers[i];
            if (ObjectPool[slot].kind != ObjectKind::Boss10FirstFormFollower) {
                continue;
            }
            Visit(slot);
            if (ObjectPool[slot].kind == ObjectKind::FreeSlot) {
                deathFrame[i] = frame;
            } else {
                EXPECT_EQ(ObjectPool[slot].velZ, 0);
                EXPECT_EQ(ObjectPool[slot].speed, 0);
                EXPECT_EQ(ObjectPool[slot].scriptPattern, 0);
                EXPECT_EQ(ObjectPool[slot].scriptStep, -1);
                EXPECT_EQ(ObjectPool[slot].stepTimer, 999);
            }
        }
    }
    // Hit points 0 on the 7th count; the next visit destroys it, and the one
    // behind starts counting in that same frame.
    EXPECT_EQ(deathFrame[0], 8);
    // The count is 7 frames per follower and restarts in the frame the one ahead is freed: 8 + 7 =
    // 15, then 15 + 7 = 22.
    EXPECT_EQ(deathFrame[1], 15);
    EXPECT_EQ(deathFrame[2], 22);
}

TEST_F(Boss10FirstFormTest, FollowersFallBringsNothing)
{
    // A follower that dies from its own hit points brings in no boss, and BossList still names the
    // leader.
    ObjectPool[followers[1]].hitPoints = 0;
    Visit(followers[1]);
    EXPECT_EQ(CountKind(ObjectKind::Boss10), 0);
    EXPECT_EQ(BossList[0][0], leader);
    // The one behind it counts on only once the leader is gone.
    Visit(followers[2]);
    EXPECT_EQ(ObjectPool[followers[2]].timer, 0);
}

TEST_F(Boss10FirstFormTest, BossThatFindsNoRoomLeavesNoSlotInTheBossList)
{
    // Freeing the leader's slot is enough for UpdateBoss10FirstForm to treat the leader as fallen.
    // With the pool full, the boss's spawn fails.
    ObjectPool[leader].kind = ObjectKind::FreeSlot;
    FillPoolLeaving(0, ObjectKind::Explosion);
    EXPECT_EQ(UpdateBoss10FirstForm(leader), -1);
    // With no room, BossList[0][0] ends up -1 instead of naming a slot that holds no boss.
    EXPECT_EQ(BossList[0][0], -1);
    EXPECT_EQ(CountKind(ObjectKind::Boss10), 0);
    // Later visits of that slot bring in nothing.
    ObjectPool[leader].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss10FirstForm(leader), -1);
    EXPECT_EQ(CountKind(ObjectKind::Boss10), 0);
}

TEST_F(Boss10FirstFormTest, AttachmentWithoutRoomKeepsTheHolders)
{
    ObjectPool[leader].kind = ObjectKind::FreeSlot;
    // One free slot means the boss fits but its attachment does not, so the holders keep 7 and 8.
    FillPoolLeaving(1, ObjectKind::Explosion);
    SceneWork[0] = 7;
    SceneWork[1] = 8;
    EXPECT_EQ(UpdateBoss10FirstForm(leader), -1);
    EXPECT_NE(ObjectOfKind(BossList[0][0], ObjectKind::Boss10), nullptr);
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 0);
    EXPECT_EQ(SceneWork[0], 7);
    EXPECT_EQ(SceneWork[1], 8);
}

TEST_F(Boss10FirstFormTest, StaleAnchorIsNoPredecessor)
{
    // The first follower's anchor names a slot now held by something else,
    // or nothing at all: it counts as gone.
    ObjectPool[leader].kind = ObjectKind::FreeSlot;
    BossList[0][0] = -1;
    // The anchors are: none, a number from the rejected slots tested below, a number far past the
    // pool, and a live follower. Only the live follower counts as a predecessor.
    const int anchors[] = {-1, 300, 99999, followers[1]};
    for (int anchor : anchors) {
        GameObject& first = ObjectPool[followers[0]];
        first.anchorZ = anchor;
        first.timer = 0;
        UpdateBoss10FirstForm(followers[0]);
        // Timer 1 shows the follower judged its predecessor gone and started its death count.
        EXPECT_EQ(first.timer, anchor == followers[1] ? 0 : 1) << anchor;
    }
}

TEST_F(Boss10FirstFormTest, FrozenWorldStopsTheColumn)
{
    // Age 50 at depth 600 while coming on would fire a ring; the frozen world returns -1 and fires
    // nothing.
    HitFreezeState = 2;
    ObjectPool[leader].age = 50;
    ObjectPool[leader].velZ = -2;
    EXPECT_EQ(UpdateBoss10FirstForm(leader), -1);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletB), 0);
}

// ---- The boss ----

TEST_F(Boss10Test, OpeningStartsAttack1AndWaits60Frames)
{
    const int boss = SpawnBoss();
    // Age 40 and countdown 77 are set to check that the opening resets the countdown to 0, moves
    // to phase 4, and sets the clock to boss 10, attack 1 in anchorY and anchorZ.
    EnterPhase(boss, 1, 77);
    ObjectPool[boss].age = 40;
    Frame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 4);
    EXPECT_EQ(ObjectPool[boss].countdown, 0);
    EXPECT_EQ(Timer().anchorY, 10);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 0);
    // Counting the opening frame, 60 frames pass without a shot; the hand-over test shows phase 4
    // also holds still through those same frames.
    for (int i = 0; i < 59; i++) {
        Frame(boss);
    }
    EXPECT_TRUE(TakeShots().empty());
}

TEST_F(Boss10Test, Attack1AimsAcrossThePlayerThenRingsThePlayerEndingAt325)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 4, 179);   // the next frame is t = 180, a cycle start
    // The map is keyed by loop index, so key 0 is the frame that begins the cycle.
    std::map<int, std::vector<SeenShot>> byTick;
    for (int i = 0; i < 90; i++) {
        const int plays = EffectPlays(SoundId::BossShot);
        Frame(boss);
        SetShotTargetDepth(ViewDepth);
        std::vector<SeenShot> shots = TakeShots();
        // Each line shot and each ring shot plays its own BossShot sound.
        EXPECT_EQ(EffectPlays(SoundId::BossShot) - plays, static_cast<int>(shots.size()));
        if (!shots.empty()) {
            byTick[i] = shots;
        }
    }
    const int lineTicks[5] = {0, 4, 8, 12, 16};
    // The line sweeps across the player, from 800 to the right to 800 to the left, in steps of
    // 400.
    const int lineOffsets[5] = {800, 400, 0, -400, -800};
    const int ringTicks[8] = {30, 34, 38, 42, 46, 50, 54, 58};
    // The last ring angle is checked as 325, not 315.
    const int ringAngles[8] = {0, 45, 90, 135, 180, 225, 270, 325};
    // Five line shots plus eight ring shots, each on its own frame.
    EXPECT_EQ(byTick.size(), 13u);
    for (int i = 0; i < 5; i++) {
        ASSERT_EQ(byTick[lineTicks[i]].size(), 1u) << lineTicks[i];
        const SeenShot& shot = byTick[lineTicks[i]][0];
        EXPECT_EQ(shot.kind, ObjectKind::EnemyBulletD);
        EXPECT_EQ(shot.frameBase, 0);
        EXPECT_EQ(shot.fromX, BossX);
        ExpectAimedAt(shot, PlayerX + lineOffsets[i], PlayerY, Steps);
    }
    for (int i = 0; i < 8; i++) {
        ASSERT_EQ(byTick[ringTicks[i]].size(), 1u) << ringTicks[i];
        const SeenShot& shot = byTick[ringTicks[i]][0];
        EXPECT_EQ(shot.kind, ObjectKind::EnemyBulletD);
        EXPECT_EQ(shot.frameBase, 1);
        EXPECT_EQ(shot.spinRate, 0);
        const int a = ringAngles[i];
        ExpectAimedAt(shot, static_cast<int>(PlayerX + 800 * SinTable[a]),
                      static_cast<int>(PlayerY - 800 * CosTable[a]), Steps);
    }
}

TEST_F(Boss10Test, Attack1HandsOverToAttack2BelowHalfOnlyAfterTheWait)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 4, 0);
    StartTimedAttack(10, 1);
    // 25 is below half of 52. The hand-over waits for the end of the 60-frame wait even so.
    ObjectPool[boss].hitPoints = 25;
    for (int i = 0; i < 59; i++) {
        Frame(boss);
    }
    EXPECT_EQ(ObjectPool[boss].phase, 4);
    const int leftover = SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 300);
    // On this 60th frame, attack 2 starts. The boss is refilled to 52, the clock moves to attack
    // 2, and leftover EnemyBulletD shots are cleared.
    Frame(boss);
    GameObject& b = ObjectPool[boss];
    EXPECT_EQ(b.phase, 5);
    EXPECT_EQ(b.countdown, 0);
    // Age is 0 here even though Frame raised it first, so this hand-over resets it during the
    // update.
    EXPECT_EQ(b.age, 0);
    EXPECT_EQ(b.hitMode, 2);
    EXPECT_EQ(b.hitPoints, 52);
    EXPECT_EQ(Timer().anchorZ, 2);
    EXPECT_NE(ObjectPool[leftover].kind, ObjectKind::EnemyBulletD);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 0);
    const GameObject* portrait = nullptr;
    for (const GameObject& object : ObjectPool) {
        portrait = object.kind == ObjectKind::CutInPortrait ? &object : portrait;
    }
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->phase, 3);
    EXPECT_NE(ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade), nullptr);
    // Exactly one portrait is made, with phase 3, together with a fade held in SceneWork[0] and a
    // banner held in SceneWork[1] showing picture 0.
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
}

// The curtain's draws: y and x every curtain frame; picture and spin only
// for an object that found room.
struct CurtainDraw {
    int y;
    int x;
    int look;
    int spin;
};

CurtainDraw DrawCurtain()
{
    // The draws happen in the same order as the boss's own draws. Replaying them from the saved
    // generator state therefore yields the values the curtain shot should carry.
    CurtainDraw d{};
    d.y = PickRandom(1920);
    d.x = PickRandom(2560);
    d.look = PickRandom(1);
    d.spin = PickRandom(9) + 1;
    return d;
}

TEST_F(Boss10Test, Attack2CurtainDrawsYThenXAndNeverCollides)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 5, 60 + 600 * 2);   // next frame u = 61, t odd: no curtain
    // 60 + 1200 = 1260, so the first Frame reaches 1261, and 1261 % 600 = 61.
    RandomGeneratorState state{};
    SaveRandomState(&state);
    Frame(boss);
    // Attack 2 sets hitMode to 0 on its first frame, even on a frame that fires nothing.
    EXPECT_EQ(ObjectPool[boss].hitMode, 0);
    EXPECT_TRUE(TakeShots().empty());

    const int appear = EffectPlays(SoundId::EnemyAppearG);
    Frame(boss);   // u = 62
    EXPECT_EQ(EffectPlays(SoundId::EnemyAppearG) - appear, 1);
    RandomGeneratorState after{};
    SaveRandomState(&after);
    RestoreRandomState(&state);
    const CurtainDraw d = DrawCurtain();
    RestoreRandomState(&after);

    // The curtain shot is measured to a depth 4 short of the player plane, and the steps count
    // below uses the same depth.
    SetShotTargetDepth(ViewDepth - 4);
    const std::vector<SeenShot> shots = TakeShots();
    ASSERT_EQ(shots.size(), 1u);
    const SeenShot& shot = shots[0];
    EXPECT_EQ(shot.kind, ObjectKind::EnemyBulletScripted);
    // Collision class 0 is the reason the name says this shot never collides. Script step 49 then
    // takes over its movement.
    EXPECT_EQ(shot.collisionClass, 0);
    EXPECT_EQ(shot.frameBase, d.look);
    EXPECT_EQ(shot.spinRate, d.spin);
    EXPECT_EQ(shot.scriptStep, 49);
    ExpectAimedAt(shot, d.x, d.y, (BossDepth - (ViewDepth - 4)) / ShotSpeed);

    // A full pool draws only y and x and still plays the cycle's sound.
    EnterPhase(boss, 5, 60 + 600 * 3);   // next frame u = 61: nothing
    Frame(boss);
    // Once the pool is full, the curtain frame has no room for its shot, but it still plays one
    // EnemyAppearG.
    FillPoolLeaving(0, ObjectKind::Explosion);
    SaveRandomState(&state);
    const int appear2 = EffectPlays(SoundId::EnemyAppearG);
    Frame(boss);
    EXPECT_EQ(EffectPlays(SoundId::EnemyAppearG) - appear2, 1);
    SaveRandomState(&after);
    RestoreRandomState(&state);
    // Only y and x are drawn. If the picture and spin draws had been used up, the generator's next
    // value would differ from expectedNext.
    PickRandom(1920);
    PickRandom(2560);
    const int expectedNext = PickRandom(1000000);
    RestoreRandomState(&after);
    EXPECT_EQ(PickRandom(1000000), expectedNext);
}

TEST_F(Boss10Test, Attack2CurtainAndStreamWindows)
{
    const int boss = SpawnBoss();
    // Countdown 59 means the 600 frames cover t from 60 to 659. The last 60 of them wrap to 0..59,
    // where nothing fires.
    EnterPhase(boss, 5, 59);
    std::map<int, int> curtain;
    std::map<int, int> stream;
    for (int i = 0; i < 600; i++) {
        Frame(boss);
        const int t = ObjectPool[boss].countdown;
        for (const SeenShot& shot : TakeShots()) {
            if (shot.kind == ObjectKind::EnemyBulletScripted) {
                curtain[t % 600]++;
            } else {
                EXPECT_EQ(shot.kind, ObjectKind::EnemyBulletC);
                EXPECT_EQ(shot.frameBase, 0);
                EXPECT_EQ(shot.spinRate, 5);
                stream[t % 600]++;
            }
        }
    }
    // Even frames of 61..179; every fourth of 241..539.
    EXPECT_EQ(curtain.size(), 59u);
    // The even values from 62 to 178 give (178 - 62) / 2 + 1 = 59 curtain frames.
    EXPECT_EQ(curtain.begin()->first, 62);
    EXPECT_EQ(curtain.rbegin()->first, 178);
    // Every fourth frame from 244 to 536 gives (536 - 244) / 4 + 1 = 74 stream shots, each an
    // EnemyBulletC with spin 5.
    EXPECT_EQ(stream.size(), 74u);
    EXPECT_EQ(stream.begin()->first, 244);
    EXPECT_EQ(stream.rbegin()->first, 536);
}

TEST_F(Boss10Test, Attack2HandsOverToTheDashesWithoutRefill)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 5, 300);
    StartTimedAttack(10, 2);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
    const int stream = SpawnObject(ObjectKind::EnemyBulletC, 0, 0, 300);
    const int curtain = SpawnObject(ObjectKind::EnemyBulletScripted, 0, 0, 300);
    // 20 is below half, so the hand-over happens on the very next frame.
    ObjectPool[boss].hitPoints = 20;
    Frame(boss);
    const GameObject& b = ObjectPool[boss];
    EXPECT_EQ(b.phase, 6);
    EXPECT_EQ(b.countdown, 0);
    // Unlike the hand-over from attack 1, age keeps the raise Frame gave it. Hit points stay at
    // 20, and the script restarts at pattern 26, step 29.
    EXPECT_EQ(b.age, 1);
    EXPECT_EQ(b.hitPoints, 20);
    EXPECT_EQ(b.hitMode, 2);
    EXPECT_EQ(b.scriptPattern, 26);
    EXPECT_EQ(b.scriptStep, 29);
    EXPECT_EQ(b.stepTimer, 1);
    EXPECT_EQ(Timer().anchorZ, 3);
    EXPECT_NE(ObjectPool[stream].kind, ObjectKind::EnemyBulletC);
    EXPECT_NE(ObjectPool[curtain].kind, ObjectKind::EnemyBulletScripted);
    // The fade and banner that already exist are reused, not doubled, and the banner switches to
    // picture 1.
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 1);
}

TEST_F(Boss10Test, Attack3LeavesAfterimagesAtCruiseAndSparksInADash)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    EnterPhase(boss, 6, 118);
    b.screenX = -50;   // off the screen: no bursts
    b.speed = 100;
    b.animFrame = 2;
    b.frameBase = 1;
    b.mirrored = 1;
    // At t = 119 no afterimage appears. The next frame, t = 120, leaves one.
    Frame(boss);
    EXPECT_EQ(CountKind(ObjectKind::Afterimage), 0);   // t = 119
    // At cruise speed 100 the afterimage copies the boss's sprite set, frame, picture, mirroring
    // and position.
    Frame(boss);
    EXPECT_EQ(b.hitMode, 0);
    ASSERT_EQ(CountKind(ObjectKind::Afterimage), 1);
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::Afterimage) {
            EXPECT_EQ(object.spriteSet, ObjectKind::Boss10);
            EXPECT_EQ(object.animFrame, 2);
            EXPECT_EQ(object.frameBase, 1);
            EXPECT_EQ(object.mirrored, 1);
            EXPECT_EQ(object.posX, BossX);
        }
    }
    // At dash speed a spark appears in place of a new afterimage.
    b.speed = 2100;
    b.angle = 300;
    Frame(boss);
    EXPECT_EQ(CountKind(ObjectKind::Afterimage), 1);
    ASSERT_EQ(CountKind(ObjectKind::EnemyBulletE), 1);
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        const GameObject& spark = ObjectPool[slot];
        if (spark.kind != ObjectKind::EnemyBulletE) {
            continue;
        }
        EXPECT_EQ(spark.posX, BossX - 150);
        EXPECT_EQ(spark.posY, BossY - 60);
        EXPECT_EQ(spark.posZ, BossDepth);
        EXPECT_EQ(spark.animFrameCount, 14);
        EXPECT_EQ(spark.animPeriod, 1);
        EXPECT_EQ(spark.animLoop, 0);
        // With angle 300, the spark is expected to face 30.
        EXPECT_EQ(spark.facing, 30);
        // A spark in a slot after the boss's slot is expected to start at frame -1. One in a slot
        // before it starts at 0.
        EXPECT_EQ(spark.animFrame, slot > boss ? -1 : 0);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletC), 0);
}

TEST_F(Boss10Test, Attack3BurstsOnlyWhileOnScreenOneOrThreeByTheDraw)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    EnterPhase(boss, 6, 119);
    b.speed = 100;
    struct Place {
        int sx;
        int sy;
        bool fires;
    };
    const Place places[] = {
        {1280, 960, true}, {0, 960, false}, {2560, 960, false}, {1280, 0, false}, {1280, 1920, false}, {1, 1919, true},
    };
    EnemyShotSpeed = 13;   // q = 3
    for (const Place& place : places) {
        b.countdown = 119 + 6 * 10;   // the next frame is a burst frame
        b.screenX = place.sx;
        b.screenY = place.sy;
        RandomGeneratorState state{};
        SaveRandomState(&state);
        // Reading the draw ahead of time predicts the burst size: r == 0 gives three shots at
        // speed 3, and any other r gives one shot at speed 4.
        const int r = PickRandom(1);
        RestoreRandomState(&state);
        Frame(boss);
        RandomGeneratorState after{};
        SaveRandomState(&after);
        RestoreRandomState(&state);
        // A burst frame off screen must not consume the draw. In either case, the generator's next
        // value must match the count of draws expected.
        if (place.fires) {
            PickRandom(1);
        }
        const int next = PickRandom(1000);
        RestoreRandomState(&after);
        EXPECT_EQ(PickRandom(1000), next) << "one draw only on screen";
        SetShotTargetDepth(ViewDepth);
        const std::vector<SeenShot> shots = TakeShots();
        if (!place.fires) {
            EXPECT_TRUE(shots.empty()) << place.sx << "," << place.sy;
            continue;
        }
        // The shots are read in slot order: the centre shot first, then the one 400 to the right,
        // then the one 400 to the left.
        ASSERT_EQ(shots.size(), r == 0 ? 3u : 1u);
        const int offsets[3] = {0, 400, -400};
        for (size_t i = 0; i < shots.size(); i++) {
            EXPECT_EQ(shots[i].kind, ObjectKind::EnemyBulletC);
            EXPECT_EQ(shots[i].speed, 3 + r);
            EXPECT_EQ(shots[i].fromX, BossX + offsets[i]);
            ExpectAimedAt(shots[i], PlayerX + offsets[i], PlayerY, (BossDepth - ViewDepth) / (3 + r));
        }
    }
    // Both sizes come up over a run of burst frames.
    int singles = 0;
    int triples = 0;
    b.screenX = 1280;
    b.screenY = 960;
    // 120 frames past t = 180 contain 20 burst frames, one in every six.
    for (int i = 0; i < 120; i++) {
        Frame(boss);
        const size_t n = TakeShots().size();
        singles += n == 1 ? 1 : 0;
        triples += n == 3 ? 1 : 0;
    }
    // Each burst frame fires one or three shots, and over 20 draws both sizes are expected to
    // appear.
    EXPECT_EQ(singles + triples, 20);
    EXPECT_GT(singles, 0);
    EXPECT_GT(triples, 0);
}

TEST_F(Boss10Test, DeathInAnAttackCapturesCancelsStreamAndFreesSparks)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 6, 500);
    StartTimedAttack(10, 3);
    const int shot = SpawnObject(ObjectKind::EnemyBulletC, 100, 100, 300);
    const int spark = SpawnObject(ObjectKind::EnemyBulletE, 100, 100, 300);
    const int score = PlayerRecord.score;
    // Freeing the boss's slot is enough for UpdateBoss10 to run its death.
    ObjectPool[boss].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss10(boss), -1);
    EXPECT_GT(PlayerRecord.score, score);
    EXPECT_EQ(Timer().timer, 0);
    // Both the stream shot and the spark are removed.
    EXPECT_EQ(ObjectPool[shot].kind == ObjectKind::EnemyBulletC, false);
    EXPECT_EQ(ObjectPool[spark].kind == ObjectKind::EnemyBulletE, false);
    // One cancel spark, for the shot only.
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    // The boss leaves exactly one BossExplosion.
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1);
}

TEST_F(Boss10Test, DeathBeforeAnyAttackOpenedLeavesTheClockAlone)
{
    for (int phase : {0, 1}) {
        const int boss = SpawnBoss();
        EnterPhase(boss, phase, 0);
        // Whatever the clock holds is not this boss's attack.
        StartTimedAttack(9, 3);
        Timer().timer = 400;
        Timer().anchorX = 77;
        const int score = PlayerRecord.score;
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
        EXPECT_EQ(UpdateBoss10(boss), -1);
        EXPECT_EQ(PlayerRecord.score, score) << phase;
        EXPECT_EQ(Timer().timer, 400) << phase;
        EXPECT_EQ(TimeRecords[Difficulty][9][3], 0) << phase;
        EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1) << phase;
        // This iteration's explosion is freed so that the next iteration can check for exactly one
        // again.
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::BossExplosion) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }
}

TEST_F(Boss10Test, FrozenWorldAndStrangeSlots)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 1, 0);
    HitFreezeState = 2;
    // A frozen world returns -1 and leaves the phase unchanged.
    EXPECT_EQ(UpdateBoss10(boss), -1);
    EXPECT_EQ(ObjectPool[boss].phase, 1);
    HitFreezeState = 0;
    // A slot below 0, or one from the rejected numbers, returns -1 from both updates.
    EXPECT_EQ(UpdateBoss10(-1), -1);
    EXPECT_EQ(UpdateBoss10(300), -1);
    EXPECT_EQ(UpdateBoss10FirstForm(-1), -1);
    EXPECT_EQ(UpdateBoss10FirstForm(300), -1);
}

TEST_F(Boss10Test, InFinalFormItOpensAttack1UnderItsScript)
{
    // The boss's script needs the table built before the first UpdateAllObjects.
    BuildScriptTable();
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss10, 1280, 960, SpawnDepth - 80, 26, 0);
    ASSERT_GE(boss, 0);
    int frames = 0;
    // The loop runs the whole dispatcher, script included, until the opening reaches phase 4. It
    // stops early if the boss is gone, capped at 3000 frames.
    while (frames < 3000 && ObjectPool[boss].phase != 4 && ObjectPool[boss].kind == ObjectKind::Boss10) {
        UpdateAllObjects();
        frames++;
    }
    ASSERT_EQ(ObjectPool[boss].kind, ObjectKind::Boss10);
    EXPECT_EQ(ObjectPool[boss].phase, 4);
    EXPECT_EQ(Timer().anchorY, 10);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_GT(Timer().timer, 0);
    // Its script makes it shootable; the first shots come after the wait.
    int shots = 0;
    for (int frame = 0; frame < 120; frame++) {
        UpdateAllObjects();
        shots += CountKind(ObjectKind::EnemyBulletD) > 0 ? 1 : 0;
    }
    EXPECT_GT(shots, 0);
}

}  // namespace

namespace {

// Stage 11's fight in the game as it runs: the column, its fall once the
// leader is shot, the boss's entry and its three attacks.
TEST_F(StageBossRun, Boss10FightsInStageEleven)
{
    // StartAtBoss puts the game at stage 11's boss. The column and its seven followers come in
    // under the running timeline.
    StartAtBoss(11, 51);
    auto leader = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss10FirstForm); };
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss10); };
    ASSERT_TRUE(RunUntil([&] { return leader() != nullptr; }, 200));
    // RunningAttack reads 100 for the column, then 101, 102 and 103 as each attack opens.
    EXPECT_EQ(RunningAttack(), 100);
    ASSERT_TRUE(RunUntil([&] { return CountKind(ObjectKind::Boss10FirstFormFollower) == 7; }, 60));
    ASSERT_TRUE(RunUntil([&] { return CountKind(ObjectKind::EnemyBulletB) >= 8; }, 1500));
    // The column circles straight ahead: the heroine steps aside for the picture.
    ASSERT_TRUE(RunUntil([&] { return CountKind(ObjectKind::EnemyBulletB) >= 8; }, 1500));
    if (GameObject* ship = ObjectOfKind(FocusObject, ObjectKind::PlayerShip)) {
        ship->posX -= 900;
    }
    RunFrames(12);
    Save("boss10_first_form_rings");

    // Setting the leader's hit points to 0 lets the game's own step destroy it. Two frames later
    // the boss is in, attack 0 has a recorded time, and no EnemyBulletB remain.
    leader()->hitPoints = 0;
    RunFrames(2);
    ASSERT_NE(boss(), nullptr);
    EXPECT_GT(TimeRecords[Difficulty][10][0], 0) << "the column's attack captured";
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletB), 0);
    RunFrames(10);
    Save("boss10_column_stopped");
    ASSERT_TRUE(RunUntil([&] { return CountKind(ObjectKind::Boss10FirstFormFollower) == 0; }, 120));

    // The wait for phase 4 stops at countdown 60, the frame on which attack 1 is first able to
    // fire.
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 60; }, 3000));
    EXPECT_EQ(RunningAttack(), 101);
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 150; }, 100));
    EXPECT_GT(CountKind(ObjectKind::EnemyBulletD), 5);
    Save("boss10_attack1_ring");

    // Hit points of 10 are below half, so each hand-over comes after its attack's wait without any
    // damage being dealt.
    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 102);
    Save("boss10_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 170; }, 300));
    Save("boss10_attack2_curtain");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 400; }, 300));
    Save("boss10_attack2_stream");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6 && boss()->countdown == 40; }, 700));
    EXPECT_EQ(RunningAttack(), 103);
    Save("boss10_attack3_banner");
    // The dash has to be underway, past t = 120 and with more than three sparks in flight, before
    // this picture is saved.
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown > 120 && CountKind(ObjectKind::EnemyBulletE) > 3; }, 2000));
    Save("boss10_attack3_dash");

    // The slot is kept, because after the death BossList may no longer name the boss.
    const int slot = BossList[0][0];
    boss()->hitPoints = 0;
    RunFrames(2);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss10);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletE), 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletC), 0);
    RunFrames(10);
    Save("boss10_destroyed");
}

}  // namespace
