/*
 * Tests the stage-15 boss by stepping it one frame at a time outside the script, then by running
 * the whole stage once. Frame copies the dispatcher's order for a single boss: it ages the boss,
 * runs UpdateBoss13 and then the attack timer. Most tests jump straight into an attack by writing
 * phase and countdown through EnterPhase. TakeShots frees the bullets it reads, so each check sees
 * only new shots. Random draws are predicted by saving the generator's state, drawing the same
 * call and restoring it before the boss draws.
 */
#include <cmath>
#include <cstdlib>
#include <vector>

#include "boss_fixture.h"
#include "framework/random.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"
#include "stage_boss_run.h"

namespace {

// Boss spawn point and depth; ring parts, followers and the pulsing attachment are all expected to
// start here.
constexpr int BossX = 1000;
constexpr int BossY = 500;
constexpr int BossDepth = 300;
// Copied into EnemyShotSpeed. A ring stream holds this many bullets, one per speed from 5 down to
// 1.
constexpr int ShotSpeed = 5;
// Centre of the player ship. SetUp places the record 100 left and 50 up from this point, half of
// the 200 by 100 size given to PlayerShip.
constexpr int PlayerX = 1280;
constexpr int PlayerY = 960;
// Size given to ExtendingBar. Attack 2 spaces its bars one width apart, and the bar's hit box is
// derived from both values.
constexpr int BarWidth = 320;
constexpr int BarHeight = 200;

// One bullet as TakeShots saw it. targetX and targetY give where it would cross the player plane
// at its current velocity.
struct SeenShot {
    int kind;
    int speed;
    int targetX;
    int targetY;
    int frameBase;
    int spinRate;
};

class Boss13Test : public BossTest {
protected:
    // Runs after the base fixture's SetUp, so these values replace its defaults. forwardSpeed 7 is
    // a known baseline, which lets attack 2's change of scroll speed, and its restoring, be seen.
    void SetUp() override
    {
        BossTest::SetUp();
        StageNumber = 15;
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss13, 600, 400);
        SetKindSize(ObjectKind::ExtendingBar, BarWidth, BarHeight);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = PlayerX - 100;
        PlayerRecord.posY = PlayerY - 50;
        // ViewDepth is the player plane that TakeShots projects each shot onto.
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = ShotSpeed;
        ScrollState.forwardSpeed = 7;
    }

    // Uses EXPECT rather than ASSERT, so a failed spawn is recorded and the test goes on with the
    // returned slot.
    static int SpawnBoss()
    {
        const int slot = SpawnObject(ObjectKind::Boss13, BossX, BossY, BossDepth);
        EXPECT_GE(slot, 0);
        return slot;
    }

    // One boss update as the dispatcher runs it, without the script.
    static int Frame(int boss)
    {
        // Age goes up before the update, as in the dispatcher, so a boss that resets age during
        // the frame reads 0 afterward.
        ObjectPool[boss].age++;
        const int result = UpdateBoss13(boss);
        // Runs after the boss so that an attack opened this frame is already reflected by
        // RunningAttack.
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // hitMode 2 is the boss's value at spawn. Setting it here lets tests see attacks 2 and 3 drop
    // it to 0.
    static void EnterPhase(int boss, int phase, int countdown)
    {
        ObjectPool[boss].phase = phase;
        ObjectPool[boss].countdown = countdown;
        ObjectPool[boss].hitMode = 2;
    }

    // Frees the shots of the kind and tells where each was aimed at the
    // player plane.
    static std::vector<SeenShot> TakeShots(int kind)
    {
        std::vector<SeenShot> shots;
        for (GameObject& object : ObjectPool) {
            if (object.kind != kind) {
                continue;
            }
            // Shots fly toward smaller depth, so speed is the negated depth velocity.
            const int speed = -object.velZ;
            // Whole frames left to reach ViewDepth. For example, a shot 100 beyond the plane with
            // velZ -5 takes 20 steps, and its target is posX + 20 velX. A shot that is stopped or
            // moving away is read where it stands.
            const int steps = speed > 0 ? (object.posZ - ViewDepth) / speed : 0;
            shots.push_back({object.kind, speed, object.posX + steps * object.velX, object.posY + steps * object.velY,
                             object.frameBase, object.spinRate});
            // Freeing the shot keeps later counts and pool space free of old bullets.
            object.kind = ObjectKind::FreeSlot;
        }
        return shots;
    }

    // Packs the running timed attack as boss × 10 + attack. Boss 13 at attack 0 reads 130, and at
    // attack 3 it reads 133.
    static int RunningAttack() { return Timer().anchorY * 10 + Timer().anchorZ; }
};

TEST_F(Boss13Test, KindsClockAndOrbitTableCarryTheFightsValues)
{
    struct Row {
        int kind;
        int hitPoints;
        int hitMode;
        int collisionClass;
        int scoreValue;
    };
    // Expected spawn values for each kind. maxHitPoints must equal hitPoints, so a fresh boss is
    // at full health.
    const Row rows[] = {
        {ObjectKind::Boss13, 52, 2, 2, 100000},
        {ObjectKind::Boss13Segment, 5, 0, 2, 5000},
        {ObjectKind::ExtendingBar, 1, 2, 1, 100},
    };
    for (const Row& row : rows) {
        const int slot = SpawnObject(row.kind, 1280, 960, SpawnDepth);
        ASSERT_GE(slot, 0);
        const GameObject& object = ObjectPool[slot];
        EXPECT_EQ(object.hitPoints, row.hitPoints) << row.kind;
        EXPECT_EQ(object.maxHitPoints, row.hitPoints) << row.kind;
        EXPECT_EQ(object.hitMode, row.hitMode) << row.kind;
        EXPECT_EQ(object.collisionClass, row.collisionClass) << row.kind;
        EXPECT_EQ(object.scoreValue, row.scoreValue) << row.kind;
        if (row.kind == ObjectKind::Boss13) {
            // The boss registers its own slot as the first entry of BossList[0].
            EXPECT_EQ(BossList[0][0], slot);
            EXPECT_EQ(object.hitShape, 1);
        }
    }
    // Expected frame limits of boss 13's four attacks. The zero after them marks the end of the
    // row.
    const int limits[4] = {30, 5, 17, 22};
    for (int attack = 0; attack < 4; attack++) {
        EXPECT_EQ(AttackTimeTable[13][attack], limits[attack]) << attack;
    }
    EXPECT_EQ(AttackTimeTable[13][4], 0);
    // The orbit: 800 sideways at 90 degrees, 15 deep at 0 and 180.
    EXPECT_EQ(BossList[62][0], 0);
    // Index 15 is 90 degrees, so the table steps 6 degrees per index and 60 indices make a full
    // turn.
    EXPECT_EQ(BossList[62][15], 800);
    EXPECT_EQ(BossList[62][45], -800);
    // The depth row is -15 × cos: -15 at index 0 and +15 at index 30, which is 180 degrees.
    EXPECT_EQ(BossList[63][0], -15);
    EXPECT_EQ(BossList[63][30], 15);
    // Index 5 is 30 degrees, and 800 × sin 30° is 400. The small 1e-9 keeps the floating result
    // from truncating to 399.
    EXPECT_EQ(BossList[62][5], static_cast<int>(800 * std::sin(30 * M_PI / 180) + 1e-9));
}

// ---- Attack 0: the rings ----

TEST_F(Boss13Test, OpeningSpawnsEighteenBoundPartsAndStartsTheClock)
{
    // Bosses are spawned in SetUp's empty pool. The single Frame is the opening frame, which forms
    // the rings and starts attack (13, 0).
    const int boss = SpawnBoss();
    Frame(boss);
    const GameObject& b = ObjectPool[boss];
    EXPECT_EQ(RunningAttack(), 130);
    EXPECT_EQ(b.phase, 1);
    EXPECT_EQ(b.countdown, 0);
    // timer holds the ring radius in thousandths. 1000 is the resting radius.
    EXPECT_EQ(b.timer, 1000);
    ASSERT_EQ(CountKind(ObjectKind::Boss13Segment), 18);
    for (int j = 0; j < 18; j++) {
        // BossList[1] holds the slots of the 18 parts. Each part is tied back to the boss through
        // anchorX and anchorY, and to its own index through anchorZ.
        const GameObject* part = ObjectOfKind(BossList[1][j], ObjectKind::Boss13Segment);
        ASSERT_NE(part, nullptr) << j;
        EXPECT_EQ(part->anchorX, boss);
        EXPECT_EQ(part->anchorY, ObjectKind::Boss13);
        EXPECT_EQ(part->anchorZ, j);
        EXPECT_EQ(part->hitMode, 0);
        EXPECT_EQ(part->lockState, 3);
        EXPECT_EQ(part->scriptPattern, 0);
        EXPECT_EQ(part->scriptStep, -1);
        EXPECT_EQ(part->stepTimer, 1);
        EXPECT_EQ(part->posX, BossX);
        EXPECT_EQ(part->posY, BossY);
        EXPECT_EQ(part->posZ, BossDepth);
    }
}

TEST_F(Boss13Test, RingsTurnAndBreathe)
{
    const int boss = SpawnBoss();
    Frame(boss);
    GameObject& b = ObjectPool[boss];
    // The index into the orbit and the ring of sample parts, t = 7 (m = 7).
    struct Case {
        int j;
        int index;
        double factor;
        int offsetY;
    };
    // Part j belongs to ring j / 6. The outer rings use half the radius and sit 400 above or below
    // the boss; the middle ring uses the full radius. With m = t mod 60, k = (m + 10(j + 1)) mod
    // 60. The outer rings read the orbit at 59 - k, so they turn opposite to the middle ring. For
    // example, j = 6 gives k = 77 mod 60 = 17, which is read as is.
    const Case cases[] = {
        {0, 59 - 17, 0.5, -400},   // k = (7 + 10) mod 60
        {5, 59 - 7, 0.5, -400},    // k = (7 + 60) mod 60
        {6, 17, 1.0, 0},           // k = (7 + 70) mod 60
        {11, 7 + 0, 1.0, 0},       // k = (7 + 120) mod 60
        {12, 59 - 17, 0.5, 400},   // k = (7 + 130) mod 60
        {17, 59 - 7, 0.5, 400},    // k = (7 + 180) mod 60
    };
    b.countdown = 7;
    Frame(boss);
    for (const Case& c : cases) {
        const GameObject& part = ObjectPool[BossList[1][c.j]];
        EXPECT_EQ(part.posX, static_cast<int>(BossX + BossList[62][c.index] * c.factor)) << c.j;
        EXPECT_EQ(part.posY, BossY + c.offsetY) << c.j;
        EXPECT_EQ(part.posZ, static_cast<int>(BossDepth + BossList[63][c.index] * c.factor)) << c.j;
    }
    // The radius: at rest until t = 180, five times wider 20 frames on,
    // back at rest after 200 more, and never below.
    b.countdown = 0;
    int widest = 0;
    for (int t = 0; t < 480; t++) {
        Frame(boss);
        EXPECT_GE(b.timer, 1000) << t;
        if (t < 180) {
            EXPECT_EQ(b.timer, 1000) << t;
        }
        if (t == 199) {
            EXPECT_EQ(b.timer, 5000);
        }
        if (t == 200) {
            EXPECT_EQ(b.timer, 4980);
        }
        if (t == 399) {
            EXPECT_EQ(b.timer, 1000);
        }
        widest = b.timer > widest ? b.timer : widest;
        // Ring streams fire during this loop. Freeing them keeps the pool from filling over 480
        // frames.
        TakeShots(ObjectKind::EnemyBulletD);
    }
    EXPECT_EQ(widest, 5000);
    // Wide open, the middle ring's part j = 6 lies five times further out.
    b.countdown = 190;
    // Puts the rings mid-breath. After one rise of 200 the radius is 3200, a factor of 3.2 on the
    // orbit offsets. For j = 6 at t = 190: m = 10, k = (10 + 70) mod 60 = 20.
    b.timer = 3000;
    b.state = 200;
    Frame(boss);   // t = 190, m = 10, k = 20: radius 3.2
    const GameObject& part = ObjectPool[BossList[1][6]];
    EXPECT_EQ(part.posX, static_cast<int>(BossX + BossList[62][20] * 1.0 * 3.2));
    EXPECT_EQ(part.posZ, static_cast<int>(BossDepth + BossList[63][20] * 1.0 * 3.2));
}

TEST_F(Boss13Test, StreamEveryHalfSecondFromTheWaitOn)
{
    const int boss = SpawnBoss();
    Frame(boss);
    int streams = 0;
    // After the opening frame, the frame run in iteration t leaves countdown at t + 1, so streams
    // are checked against t + 1.
    for (int t = 0; t < 180; t++) {
        Frame(boss);
        const std::vector<SeenShot> shots = TakeShots(ObjectKind::EnemyBulletD);
        if (shots.empty()) {
            continue;
        }
        streams++;
        EXPECT_GE(t + 1, 120);
        EXPECT_EQ((t + 1) % 30, 0);
        // One bullet per speed, from ShotSpeed down to 1, in that order.
        ASSERT_EQ(shots.size(), static_cast<size_t>(ShotSpeed));
        for (size_t i = 0; i < shots.size(); i++) {
            EXPECT_EQ(shots[i].speed, ShotSpeed - static_cast<int>(i));
            EXPECT_EQ(shots[i].spinRate, 10);
            EXPECT_EQ(shots[i].frameBase, 0);
            const int steps = (BossDepth - ViewDepth) / shots[i].speed;
            // Each bullet must reach the player's centre within half a unit per remaining step
            // plus one. This allows for integer velocities drifting over the flight.
            EXPECT_LE(std::abs(shots[i].targetX - PlayerX), steps / 2 + 1);
            EXPECT_LE(std::abs(shots[i].targetY - PlayerY), steps / 2 + 1);
        }
    }
    EXPECT_EQ(streams, 3);   // t = 120, 150, 180
}

TEST_F(Boss13Test, TheLastPartGoneEndsAttack0FromTheWaitOn)
{
    const int boss = SpawnBoss();
    Frame(boss);
    GameObject& b = ObjectPool[boss];
    // All but one part shot down early: the attack goes on.
    for (int j = 1; j < 18; j++) {
        ObjectPool[BossList[1][j]].kind = ObjectKind::FreeSlot;
    }
    for (int t = 0; t < 200; t++) {
        Frame(boss);
    }
    EXPECT_EQ(b.phase, 1);
    for (int j = 1; j < 18; j++) {
        // Each part found gone has its list entry cleared to -1.
        EXPECT_EQ(BossList[1][j], -1) << j;
    }
    // The last goes before the wait ends: the end comes at t = 120.
    b.countdown = 10;
    ObjectPool[BossList[1][0]].kind = ObjectKind::FreeSlot;
    // A stray ring bullet that the end of the attack must cancel.
    const int stray = SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 500);
    // 109 frames take countdown from 10 to 119. The next Frame reaches 120.
    for (int t = 10; t < 119; t++) {
        Frame(boss);
        ASSERT_EQ(b.phase, 1) << t;
    }
    const int score = PlayerRecord.score;
    Frame(boss);
    EXPECT_EQ(b.phase, 3);
    EXPECT_EQ(b.countdown, 0);
    EXPECT_EQ(b.age, 0);
    // After the capture the boss hands control to the script at pattern 25, step 9, one frame
    // away.
    EXPECT_EQ(b.scriptPattern, 25);
    EXPECT_EQ(b.scriptStep, 9);
    EXPECT_EQ(b.stepTimer, 1);
    EXPECT_GT(PlayerRecord.score, score) << "the capture pays";
    // A captured attack records its time for the current difficulty.
    EXPECT_GT(TimeRecords[Difficulty][13][0], 0);
    EXPECT_NE(ObjectPool[stray].kind, ObjectKind::EnemyBulletD);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    // No ceremony, and the pulsing attachment follows the boss.
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    ASSERT_EQ(CountKind(ObjectKind::PulsingAttachment), 1);
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::PulsingAttachment) {
            // The attachment stores the boss slot in phase and the boss kind in state, and sits at
            // the boss's position.
            EXPECT_EQ(object.phase, boss);
            EXPECT_EQ(object.state, ObjectKind::Boss13);
            EXPECT_EQ(object.spinRate, 355);
            EXPECT_EQ(object.anchorZ, 1);
            EXPECT_EQ(object.posX, BossX);
            EXPECT_EQ(object.posZ, BossDepth);
        }
    }
    // Waiting for the script, it does nothing.
    for (int t = 0; t < 50; t++) {
        Frame(boss);
    }
    EXPECT_EQ(b.phase, 3);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
}

TEST_F(Boss13Test, StaleOrStrangePartSlotsAreDroppedAndNeverMoved)
{
    const int boss = SpawnBoss();
    Frame(boss);
    // Part 3's slot now holds a bullet; part 4's word was damaged.
    const int reused = BossList[1][3];
    ObjectPool[reused].kind = ObjectKind::EnemyBulletA;
    ObjectPool[reused].posX = 77;
    BossList[1][4] = 300;
    BossList[1][5] = 123456;
    Frame(boss);
    EXPECT_EQ(BossList[1][3], -1);
    EXPECT_EQ(BossList[1][4], -1);
    EXPECT_EQ(BossList[1][5], -1);
    // A stale entry is only cleared. The object now in that slot keeps its position and kind.
    EXPECT_EQ(ObjectPool[reused].posX, 77);
    EXPECT_EQ(ObjectPool[reused].kind, ObjectKind::EnemyBulletA);
}

TEST_F(Boss13Test, FullPoolFormsFewerPartsAndClearsTheRestOfTheList)
{
    const int boss = SpawnBoss();
    // A list left over from another fight names live slots of other kinds.
    for (int j = 0; j < 18; j++) {
        // Slots 120 to 137 hold live objects of other kinds once the pool is filled, so these
        // entries must not be taken as parts.
        BossList[1][j] = 120 + j;
    }
    // Five free slots give exactly five parts. Entries 5 to 17 must be cleared rather than left
    // pointing at the old slots.
    FillPoolLeaving(5, ObjectKind::BlockObstacle);
    Frame(boss);
    EXPECT_EQ(CountKind(ObjectKind::Boss13Segment), 5);
    for (int j = 0; j < 5; j++) {
        EXPECT_NE(ObjectOfKind(BossList[1][j], ObjectKind::Boss13Segment), nullptr) << j;
    }
    for (int j = 5; j < 18; j++) {
        EXPECT_EQ(BossList[1][j], -1) << j;
    }
    // Those five gone, the attack ends at the wait.
    for (int j = 0; j < 5; j++) {
        ObjectPool[BossList[1][j]].kind = ObjectKind::FreeSlot;
    }
    // With the opening frame at countdown 0, 120 more frames reach the wait's end, where the empty
    // formation ends the attack.
    for (int t = 0; t < 120; t++) {
        Frame(boss);
    }
    EXPECT_EQ(ObjectPool[boss].phase, 3);
}

// Without room for a single part the formation never forms: the boss holds
// its opening, quietly, and opens attack 0 once a slot frees up. A list left
// over from another fight must not read as "every part destroyed".
TEST_F(Boss13Test, NoRoomForAnyPartHoldsTheOpeningInsteadOfCapturing)
{
    const int boss = SpawnBoss();
    for (int j = 0; j < 18; j++) {
        BossList[1][j] = -1;
    }
    // Marks attack (12, 3) as running. If attack (13, 0) had opened, anchorY would read 13.
    StartTimedAttack(12, 3);
    const int score = PlayerRecord.score;
    FillPoolLeaving(0, ObjectKind::BlockObstacle);
    for (int t = 0; t < 200; t++) {
        Frame(boss);
        ASSERT_EQ(ObjectPool[boss].phase, 0) << t;
    }
    EXPECT_EQ(Timer().anchorY, 12) << "attack (13, 0) not opened";
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0) << "no beep every frame";
    EXPECT_EQ(PlayerRecord.score, score);
    // TimeRecords[1] is checked rather than Difficulty, since nothing here is recorded for any
    // difficulty index.
    EXPECT_EQ(TimeRecords[1][13][0], 0);

    // One slot frees up: the formation opens with that one part.
    ObjectPool[250].kind = ObjectKind::FreeSlot;
    Frame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 1);
    EXPECT_EQ(Timer().anchorY * 10 + Timer().anchorZ, 130);
    EXPECT_EQ(BossList[1][0], 250);
    EXPECT_EQ(CountKind(ObjectKind::Boss13Segment), 1);
    for (int t = 0; t < 150; t++) {
        Frame(boss);
    }
    EXPECT_EQ(ObjectPool[boss].phase, 1) << "the part still flies";
    EXPECT_EQ(PlayerRecord.score, score);
    EXPECT_EQ(TimeRecords[1][13][0], 0);
}

// ---- Attack 1 ----

TEST_F(Boss13Test, ScriptOpensAttack1ColumnsOnBothSidesOfARandomLine)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    // Phase 10, set directly, is turned into phase 4 by the next update, with attack (13, 1)
    // opened and the countdown restarted.
    b.phase = 10;
    Frame(boss);
    EXPECT_EQ(RunningAttack(), 131);
    EXPECT_EQ(b.phase, 4);
    EXPECT_EQ(b.countdown, 0);
    for (int t = 1; t < 60; t++) {
        Frame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    // Makes the same draw the boss will make at t = 60, then restores the state, so u is the
    // curtain's centre line.
    RandomGeneratorState state{};
    SaveRandomState(&state);
    const int u = PickRandom(1760) + 400;
    RestoreRandomState(&state);
    // Exactly one play of effect 16 is expected per curtain.
    const int sounds = EffectPlays(16);
    Frame(boss);   // t = 60
    EXPECT_EQ(EffectPlays(16), sounds + 1);
    const std::vector<SeenShot> shots = TakeShots(ObjectKind::EnemyBulletD);
    ASSERT_EQ(shots.size(), static_cast<size_t>(12 * ShotSpeed));
    // Speed n from ES down, six to the right then six to the left.
    size_t index = 0;
    for (int n = ShotSpeed; n >= 1; n--) {
        for (int side : {1, -1}) {
            for (int i = 0; i < 6; i++) {
                const SeenShot& shot = shots[index++];
                EXPECT_EQ(shot.speed, n);
                EXPECT_EQ(shot.frameBase, 0);
                const int steps = (BossDepth - ViewDepth) / n;
                EXPECT_LE(std::abs(shot.targetX - (u + side * 320 * n)), steps / 2 + 1) << n << " " << side;
                EXPECT_LE(std::abs(shot.targetY - 360 * i), steps / 2 + 1) << n << " " << i;
            }
        }
    }
    // Next curtain 150 frames later.
    for (int t = 61; t < 210; t++) {
        Frame(boss);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0) << t;
    }
    Frame(boss);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 12 * ShotSpeed);
}

TEST_F(Boss13Test, Attack1EndsBelowHalfIntoAttack2WithCeremonyAndSavedScroll)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    EnterPhase(boss, 4, 0);
    StartTimedAttack(13, 1);
    // 26 is exactly half of 52. The threshold is strictly below half, so 26 keeps attack 1
    // running.
    b.hitPoints = 26;
    for (int t = 0; t < 70; t++) {
        Frame(boss);
    }
    EXPECT_EQ(b.phase, 4) << "26 is half, not below";
    b.hitPoints = 25;
    Frame(boss);
    EXPECT_EQ(b.phase, 5);
    EXPECT_EQ(RunningAttack(), 132);
    // The switch to attack 2 refills the boss to full health.
    EXPECT_EQ(b.hitPoints, 52);
    EXPECT_EQ(b.hitMode, 2);
    EXPECT_EQ(b.countdown, 0);
    EXPECT_EQ(b.age, 0);
    // anchorZ now holds the scroll speed of 7 from before attack 2, for restoring when the attack
    // ends.
    EXPECT_EQ(b.anchorZ, 7);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
    // SceneWork[1] holds the banner's slot. frameBase 0 is the first banner of this fight.
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 0);
}

// ---- Attack 2 ----

TEST_F(Boss13Test, Attack2SlowsTheScrollAndRaisesRowsWithOneGapAndOneSound)
{
    struct Case {
        int shotSpeed;
        int period;
        int lateral;
    };
    // Shot speed, expected row period and lateral scroll. The periods fit 110 minus 10 per unit of
    // shot speed, floored at 50, and speed 0 in the next test gives 110 the same way.
    const Case cases[] = {{3, 80, 0}, {5, 60, 2}, {8, 50, -3}, {12, 50, 1}};
    for (const Case& c : cases) {
        // Clears the pool before each case, except the attack timer object, which must survive for
        // the next boss.
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
        EnemyShotSpeed = c.shotSpeed;
        ScrollState.forwardSpeed = 7;
        ScrollState.lateralSpeed = c.lateral;
        const int boss = SpawnBoss();
        GameObject& b = ObjectPool[boss];
        EnterPhase(boss, 5, 0);
        for (int t = 1; t < 120; t++) {
            Frame(boss);
        }
        EXPECT_EQ(ScrollState.forwardSpeed, 7) << "untouched during the wait";
        EXPECT_EQ(b.hitMode, 2);
        int rows = 0;
        int expectedRows = 0;
        // Rows are expected on each multiple of the period from 120 on. Running two periods
        // guarantees at least two rows.
        for (int t = 120; t <= 120 + 2 * c.period; t++) {
            expectedRows += t % c.period == 0 ? 1 : 0;
            RandomGeneratorState state{};
            SaveRandomState(&state);
            // Predicts the gap's index for this frame's row in the same way as the curtain's line.
            const int r = PickRandom(5);
            RestoreRandomState(&state);
            Frame(boss);
            // From the wait on, the forward scroll is set to the shot speed and the boss stops
            // taking hits.
            EXPECT_EQ(ScrollState.forwardSpeed, c.shotSpeed);
            EXPECT_EQ(b.hitMode, 0);
            TakeShots(ObjectKind::EnemyBulletD);
            if (CountKind(ObjectKind::ExtendingBar) == 0) {
                continue;
            }
            EXPECT_EQ(t % c.period, 0) << c.shotSpeed;
            rows++;
            // Bars are shifted against the lateral scroll over the distance to depth 400. With
            // lateral 0 the lead is 0, and bar i stands at 1280 - 320(i - 3): 2240 for i = 0 and
            // 640 for i = 5.
            const int lead = -8 * ((400 - ViewDepth) * c.lateral / c.shotSpeed);
            int bars = 0;
            int sounding = 0;
            for (GameObject& bar : ObjectPool) {
                if (bar.kind != ObjectKind::ExtendingBar) {
                    continue;
                }
                // Bar i stands at 1280 - w (i - 3) + lead.
                const int offset = bar.posX - 1280 - lead;
                EXPECT_EQ(offset % BarWidth, 0);
                const int i = 3 - offset / BarWidth;
                EXPECT_TRUE(i >= 0 && i < 6) << i;
                EXPECT_EQ(bar.posY, 1920 - BarHeight);
                EXPECT_EQ(bar.posZ, 400);
                // The gap bar is raised as phase 3, which the bar test below shows never rises.
                EXPECT_EQ(bar.phase, i == r ? 3 : 0) << i;
                if (bar.appearSound == SoundId::BarExtend) {
                    sounding++;
                    // The sounding bar is the mirror of the gap, 5 - r. It can never be the gap,
                    // since 5 - r = r has no whole solution.
                    EXPECT_EQ(i, 5 - r);
                    EXPECT_NE(i, r);
                } else {
                    EXPECT_EQ(bar.appearSound, -1);
                }
                bar.kind = ObjectKind::FreeSlot;
                bars++;
            }
            EXPECT_EQ(bars, 6);
            EXPECT_EQ(sounding, 1);
        }
        EXPECT_GT(expectedRows, 1);
        EXPECT_EQ(rows, expectedRows) << c.shotSpeed;
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
    }
}

TEST_F(Boss13Test, Attack2UnderAStoppedShotSpeedTakesNoLead)
{
    // The scroll follows the shot speed down to 0: the lead of the bars
    // would divide by it.
    EnemyShotSpeed = 0;
    ScrollState.lateralSpeed = 3;
    const int boss = SpawnBoss();
    EnterPhase(boss, 5, 219);
    // Countdown 219 becomes 220, a multiple of 110. With speed 0 the lead term is left out, so the
    // leftmost bar is i = 5 at 640 even though lateral is 3.
    Frame(boss);   // t = 220, a multiple of the period 110
    EXPECT_EQ(ScrollState.forwardSpeed, 0);
    ASSERT_EQ(CountKind(ObjectKind::ExtendingBar), 6);
    int leftmost = 1 << 30;
    for (const GameObject& bar : ObjectPool) {
        if (bar.kind == ObjectKind::ExtendingBar) {
            leftmost = bar.posX < leftmost ? bar.posX : leftmost;
        }
    }
    EXPECT_EQ(leftmost, 1280 - BarWidth * 2);
}

TEST_F(Boss13Test, Attack2AimsAShotEveryHalfSecond)
{
    const int boss = SpawnBoss();
    // From 120, shots come at 120, 150, 180 and 210: four shots in the 120 frames checked.
    EnterPhase(boss, 5, 119);
    int shots = 0;
    for (int t = 120; t < 240; t++) {
        Frame(boss);
        const std::vector<SeenShot> seen = TakeShots(ObjectKind::EnemyBulletD);
        if (!seen.empty()) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(t % 30, 0);
            EXPECT_EQ(seen[0].speed, ShotSpeed);
            shots++;
        }
    }
    EXPECT_EQ(shots, 4);
}

TEST_F(Boss13Test, Attack2EndsWithoutRefillAndTheScrollComesBack)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    EnterPhase(boss, 5, 200);
    StartTimedAttack(13, 2);
    // Saved scroll speed that the end of attack 2 must put back. Using 9 instead of 7 shows it
    // comes from anchorZ.
    b.anchorZ = 9;
    const int oldDim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    const int oldBanner = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
    SceneWork[0] = oldDim;
    SceneWork[1] = oldBanner;
    const int bar = SpawnObject(ObjectKind::ExtendingBar, 1280, 1720, 300);
    // 20 is below half of 52, which ends attack 2. The boss keeps its 20 hit points because there
    // is no refill this time.
    b.hitPoints = 20;
    Frame(boss);
    EXPECT_EQ(b.phase, 6);
    EXPECT_EQ(RunningAttack(), 133);
    EXPECT_EQ(b.hitPoints, 20);
    // Age 1 is only Frame's own increment, so this switch does not reset age.
    EXPECT_EQ(b.age, 1);
    EXPECT_EQ(b.hitMode, 2);
    EXPECT_EQ(ScrollState.forwardSpeed, 9);
    EXPECT_NE(ObjectPool[bar].kind, ObjectKind::ExtendingBar);
    EXPECT_EQ(CountKind(ObjectKind::ExtendingBar), 0);
    // The old fade and banner are replaced, and one of each remains. The new banner's frameBase 1
    // marks the second banner.
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 1);
}

// ---- Attack 3 ----

TEST_F(Boss13Test, Attack3OpensItsLoopAfterTheShieldAndStorms)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    // Phase 6 is a 120-frame wait. Attack 3 itself runs in phase 7.
    EnterPhase(boss, 6, 0);
    for (int t = 1; t < 120; t++) {
        Frame(boss);
    }
    EXPECT_EQ(b.phase, 6);
    EXPECT_EQ(EffectPlays(SoundId::Boss13Loop), 0);
    Frame(boss);
    EXPECT_EQ(b.phase, 7);
    EXPECT_EQ(b.countdown, 0);
    EXPECT_EQ(b.hitMode, 0);
    EXPECT_EQ(EffectPlays(SoundId::Boss13Loop), 1);
    // The loop sound is started with PlayLoop, and its last argument is 0.
    EXPECT_EQ(HeadlessSoundCalls().back().b, SoundPlayType::PlayLoop);
    EXPECT_EQ(HeadlessSoundCalls().back().c, 0);

    RandomGeneratorState state{};
    SaveRandomState(&state);
    // The follower draws its angle first and then its look, so the predictions must be made in
    // that order.
    const int angle = PickRandom(359);
    const int look = PickRandom(1);
    RestoreRandomState(&state);
    Frame(boss);
    ASSERT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 1);
    ASSERT_EQ(CountKind(ObjectKind::FollowerEnemy), 1);
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletBlended) {
            EXPECT_EQ(object.alpha, 100);
            EXPECT_EQ(object.blendMode, 1);
        }
        if (object.kind == ObjectKind::FollowerEnemy) {
            EXPECT_EQ(object.angle, angle);
            EXPECT_EQ(object.frameBase, look);
            EXPECT_EQ(object.speed, 40);
            EXPECT_EQ(object.accel, 0);
            EXPECT_EQ(object.spinRate, 20);
            EXPECT_EQ(object.scriptPattern, 28);
            EXPECT_EQ(object.scriptStep, 39);
            EXPECT_EQ(object.posX, BossX);
            EXPECT_EQ(object.posZ, BossDepth);
        }
    }
    // Two objects a frame, and no threshold.
    b.hitPoints = 1;
    for (int t = 0; t < 10; t++) {
        Frame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 11);
    EXPECT_EQ(CountKind(ObjectKind::FollowerEnemy), 11);
    EXPECT_EQ(b.phase, 7);
}

// The debris draws its angle and look only when it was made.
TEST_F(Boss13Test, StormOnAFullPoolDrawsNothing)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 7, 0);
    FillPoolLeaving(0, ObjectKind::BlockObstacle);
    RandomGeneratorState state{};
    SaveRandomState(&state);
    // The next draw the generator would give now. If the boss drew nothing, the test's own draw
    // must still match it.
    const int next = PickRandom(1000);
    RestoreRandomState(&state);
    EXPECT_EQ(Frame(boss), 0);
    EXPECT_EQ(PickRandom(1000), next);
    EXPECT_EQ(CountKind(ObjectKind::FollowerEnemy), 0);
}

// ---- Death, freeze, final form ----

TEST_F(Boss13Test, DeathStopsTheLoopCancelsTheFaintShotsAndExplodes)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 7, 40);
    StartTimedAttack(13, 3);
    const int faint = SpawnObject(ObjectKind::EnemyBulletBlended, 100, 100, 300);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    const int score = PlayerRecord.score;
    // Freeing the boss's slot stands for its destruction. The update then runs the death path and
    // returns -1.
    ObjectPool[boss].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss13(boss), -1);
    EXPECT_GT(PlayerRecord.score, score);
    EXPECT_NE(ObjectPool[faint].kind, ObjectKind::EnemyBulletBlended);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    bool stopped = false;
    for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
        // A stopped loop is seen as a StopSoundHandle call on the fake handle for Boss13Loop.
        stopped = stopped || (call.name == "StopSoundHandle" && call.a == FakeHandleBase + SoundId::Boss13Loop);
    }
    EXPECT_TRUE(stopped);
}

TEST_F(Boss13Test, FrozenWorldAndStrangeSlots)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 4, 59);
    // While HitFreezeState is set, both updates return -1 and leave their objects unchanged.
    HitFreezeState = 2;
    EXPECT_EQ(UpdateBoss13(boss), -1);
    EXPECT_EQ(ObjectPool[boss].countdown, 59);
    const int bar = SpawnObject(ObjectKind::ExtendingBar, 1280, 1720, 300);
    EXPECT_EQ(UpdateExtendingBar(bar), -1);
    EXPECT_EQ(ObjectPool[bar].phase, 0);
    HitFreezeState = 0;
    // -1 and 300 are rejected as slots by both updates.
    for (int slot : {-1, 300}) {
        EXPECT_EQ(UpdateBoss13(slot), -1);
        EXPECT_EQ(UpdateExtendingBar(slot), -1);
    }
}

TEST_F(Boss13Test, BarRisesOnceWithinReachAndTheGapStaysDown)
{
    const int slot = SpawnObject(ObjectKind::ExtendingBar, 1280, 1720, 600);
    ASSERT_GE(slot, 0);
    GameObject& bar = ObjectPool[slot];
    // The hit box keeps the middle 80 percent of the width (32 to 288) and the full height.
    EXPECT_EQ(bar.hitX1, BarWidth / 10);
    EXPECT_EQ(bar.hitX2, 9 * BarWidth / 10);
    EXPECT_EQ(bar.hitY2, BarHeight);
    bar.appearSound = SoundId::BarExtend;
    UpdateExtendingBar(slot);
    EXPECT_EQ(bar.phase, 0);
    // At depth 600 the bar waits. At 500 it starts rising, playing its sound once.
    bar.posZ = 500;
    UpdateExtendingBar(slot);
    EXPECT_EQ(bar.phase, 1);
    EXPECT_EQ(EffectPlays(SoundId::BarExtend), 1);
    for (int i = 0; i < 10; i++) {
        UpdateExtendingBar(slot);
    }
    EXPECT_EQ(bar.phase, 2);
    EXPECT_EQ(bar.frameBase, 1);
    // After rising, the top has moved up 1600 and the hit box has grown by the same 1600, so the
    // bar still reaches the ground. Further updates leave it in place.
    EXPECT_EQ(bar.posY, 1720 - 1600);
    EXPECT_EQ(bar.hitY2, BarHeight + 1600);
    UpdateExtendingBar(slot);
    EXPECT_EQ(bar.posY, 1720 - 1600);

    // A silent bar, and the gap that never rises.
    const int silent = SpawnObject(ObjectKind::ExtendingBar, 1280, 1720, 400);
    ObjectPool[silent].appearSound = -1;
    UpdateExtendingBar(silent);
    EXPECT_EQ(ObjectPool[silent].phase, 1);
    EXPECT_EQ(EffectPlays(SoundId::BarExtend), 1);
    const int gap = SpawnObject(ObjectKind::ExtendingBar, 1280, 1720, 400);
    ObjectPool[gap].phase = 3;
    for (int i = 0; i < 20; i++) {
        UpdateExtendingBar(gap);
    }
    EXPECT_EQ(ObjectPool[gap].posY, 1720);
}

TEST_F(Boss13Test, InFinalFormItSkipsTheRingsAndOpensAttack1UnderItsScript)
{
    BuildScriptTable();
    // The final-form spawn runs under the real script table. UpdateAllObjects drives it until the
    // script moves the boss from phase 3 to 4.
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss13, 1280, 960, SpawnDepth - 40, 25, 10);
    ASSERT_GE(boss, 0);
    ObjectPool[boss].phase = 3;
    int frames = 0;
    // Stops early if the boss dies. In final form no ring part is ever created.
    while (frames < 3000 && ObjectPool[boss].phase != 4 && ObjectPool[boss].kind == ObjectKind::Boss13) {
        UpdateAllObjects();
        EXPECT_EQ(CountKind(ObjectKind::Boss13Segment), 0);
        frames++;
    }
    ASSERT_EQ(ObjectPool[boss].kind, ObjectKind::Boss13);
    EXPECT_EQ(ObjectPool[boss].phase, 4);
    EXPECT_EQ(RunningAttack(), 131);
    EXPECT_EQ(ObjectPool[boss].hitMode, 0);
    int shots = 0;
    // The first curtain comes at countdown 60, so 70 frames are enough to see shots.
    for (int frame = 0; frame < 70; frame++) {
        UpdateAllObjects();
        shots += CountKind(ObjectKind::EnemyBulletD);
    }
    EXPECT_GT(shots, 0);
}

}  // namespace

namespace {

// Stage 15's fight in the game as it runs: the rings, their end once the
// parts are shot, the boss's return and its three attacks.
TEST_F(StageBossRun, Boss13FightsInStageFifteen)
{
    StartAtBoss(15, 50);
    // Reads BossList each time it is called, so it returns nullptr once that slot no longer holds
    // the boss.
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss13); };
    ASSERT_TRUE(RunUntil([&] { return boss() != nullptr && boss()->phase == 1; }, 200));
    EXPECT_EQ(RunningAttack(), 130);
    EXPECT_EQ(CountKind(ObjectKind::Boss13Segment), 18);
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 150; }, 200));
    Save("boss13_attack0_rings");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 192; }, 100));
    Save("boss13_attack0_rings_open");

    // Zero health on every part stands for the player shooting them all. The rings' attack then
    // ends at its wait.
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::Boss13Segment) {
            object.hitPoints = 0;
        }
    }
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 3; }, 300));
    EXPECT_GT(TimeRecords[Difficulty][13][0], 0) << "the rings' attack captured";
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 1);

    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 75; }, 3000));
    EXPECT_EQ(RunningAttack(), 131);
    Save("boss13_attack1_columns");

    const int stageSpeed = ScrollState.forwardSpeed;
    // 10 is below half of 52, so attack 1 gives way to attack 2.
    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 132);
    Save("boss13_attack2_banner");
    // Waits for the wait to end and a full row of bars to appear. The scroll must then match the
    // shot speed.
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown > 120 && CountKind(ObjectKind::ExtendingBar) >= 6; }, 300));
    EXPECT_EQ(ScrollState.forwardSpeed, EnemyShotSpeed);
    RunFrames(25);
    Save("boss13_attack2_bars");

    // 10 is again below half after the refill, so attack 2 ends. The scroll speed saved at attack
    // 1 must return.
    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6 && boss()->countdown == 40; }, 700));
    EXPECT_EQ(RunningAttack(), 133);
    EXPECT_EQ(ScrollState.forwardSpeed, stageSpeed);
    EXPECT_EQ(CountKind(ObjectKind::ExtendingBar), 0);
    Save("boss13_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 7 && boss()->countdown == 0; }, 200));
    RunFrames(60);
    EXPECT_GT(CountKind(ObjectKind::FollowerEnemy), 10);
    Save("boss13_attack3_storm");

    const int slot = BossList[0][0];
    // Zero health kills the boss. Two frames later its slot holds something else and every faint
    // shot is cancelled.
    boss()->hitPoints = 0;
    RunFrames(2);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss13);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    RunFrames(10);
    Save("boss13_destroyed");
}

}  // namespace
