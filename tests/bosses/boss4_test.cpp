/*
 * Checks stage 4's boss in three parts: the snake form that opens the fight, boss 4's three timed
 * attacks, and the crawler nest with its crawlers, ending with a full stage run. Boss4Test sizes
 * the kinds, places the player and drives the update routines directly through helpers that build
 * a boss at a chosen phase or a linked snake without running any script. CrawlerFlight extends
 * that fixture with a nest whose first crawler already exists, and with a tick that updates nests
 * and crawlers in slot order so links between slots resolve as they do in play. The stage run
 * plays the boss event through and saves a snapshot at each step.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "boss_fixture.h"
#include "stage_boss_run.h"
#include "stages/stage_events.h"
#include "framework/random.h"
#include "objects/placement.h"
#include "objects/scripted_motion.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"

namespace {

// Shared fixture: every case starts from the same kind sizes, player record and shot speed, so
// expected positions and velocities can be worked out against fixed numbers.
class Boss4Test : public BossTest {
protected:
    // EnemyShotSpeed 3 is only the starting value; cases that depend on the speed set their own.
    void SetUp() override
    {
        BossTest::SetUp();
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss4, 640, 640);
        SetKindSize(ObjectKind::Boss4FirstForm, 320, 320);
        SetKindSize(ObjectKind::CrawlerNest, 400, 160);
        SetKindSize(ObjectKind::Crawler, 160, 160);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = 1180;
        PlayerRecord.posY = 900;
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = 3;
    }

    // Starts stage 4's timed attack at index 1 and places the boss, then forces its phase: 1 is
    // the opening, and 4, 5 and 6 are the curtain, spiral and minion-stream attacks the later
    // cases exercise.
    int SpawnBoss(int phase)
    {
        StartTimedAttack(4, 1);
        const int slot = SpawnObject(ObjectKind::Boss4, 1280, 600, 400);
        EXPECT_GE(slot, 0);
        ObjectPool[slot].phase = phase;
        return slot;
    }

    // The boss's own routine as the dispatcher runs it, without the script.
    static int BossFrame(int slot)
    {
        // Age is raised before the update because the boss times its shots from it; the attack
        // timer runs afterwards, so Timer() shows the attack the boss has just chosen.
        ObjectPool[slot].age++;
        const int result = UpdateBoss4(slot);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // The snake as the stage event leaves it: the head listed first, each
    // segment hanging on the one before.
    std::vector<int> SpawnSnake(int segments)
    {
        // The loop runs segments + 1 times, so SpawnSnake(3) gives four slots: the head at phase 0
        // with no link, then three segments at phase 1, each with anchorZ holding the slot in
        // front.
        StartTimedAttack(4, 0);
        std::vector<int> slots;
        int previous = -1;
        for (int i = 0; i <= segments; i++) {
            const int slot = SpawnObject(ObjectKind::Boss4FirstForm, 1280, 960, 600);
            ObjectPool[slot].phase = i == 0 ? 0 : 1;
            ObjectPool[slot].anchorZ = previous;
            ObjectPool[slot].stepTimer = -1;   // no script runs
            previous = slot;
            slots.push_back(slot);
        }
        // BossList[0][0] records the head slot; the snake and the stage run both look up the head
        // through it.
        BossList[0][0] = slots[0];
        return slots;
    }

};

TEST_F(Boss4Test, KindsTimeLimitsAndThresholds)
{
    struct KindCase {
        int kind;
        int hitPoints;
        int score;
        int collisionClass;
        int hitMode;
    };
    // Spawn values for each kind; maxHitPoints must start equal to hitPoints.
    const KindCase kinds[] = {
        {ObjectKind::Boss4FirstForm, 30, 0, 2, 2},
        {ObjectKind::Boss4, 34, 100000, 2, 2},
        {ObjectKind::CrawlerNest, 1, 0, 0, 3},
        {ObjectKind::Crawler, 1, 5000, 2, 0},
    };
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.kind);
        const int slot = SpawnObject(c.kind, 1280, 960, 500);
        const GameObject& o = ObjectPool[slot];
        EXPECT_EQ(o.hitPoints, c.hitPoints);
        EXPECT_EQ(o.maxHitPoints, c.hitPoints);
        EXPECT_EQ(o.scoreValue, c.score);
        EXPECT_EQ(o.collisionClass, c.collisionClass);
        EXPECT_EQ(o.hitMode, c.hitMode);
    }
    // AttackTimeTable[4] holds one limit for each of stage 4's attacks: the snake, then the boss's
    // three.
    const int limits[4] = {15, 6, 20, 4};
    for (int attack = 0; attack < 4; attack++) {
        EXPECT_EQ(AttackTimeTable[4][attack], limits[attack]) << attack;
    }
    // 34 hit points: the attack changes below 17.
    const int boss = SpawnBoss(4);
    // A countdown of 200 puts the boss past its 120-frame wait, so only hit points decide the
    // change: 17 is half of 34 and keeps phase 4, while 16 moves it to phase 5.
    ObjectPool[boss].countdown = 200;
    ObjectPool[boss].hitPoints = 17;
    BossFrame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 4);
    ObjectPool[boss].hitPoints = 16;
    BossFrame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 5);
}

TEST_F(Boss4Test, HeadFiresFourShotsPerCycleOnlyWhileApproachingFarOut)
{
    const std::vector<int> snake = SpawnSnake(0);
    GameObject& head = ObjectPool[snake[0]];
    struct Case {
        int velZ;
        int z;
        int shots;
        int frameBase;
    };
    // Only an approaching head (velZ -4) far out (z 600) fires: eight shots in 240 frames. Near (z
    // 100), standing still or receding fire none, and a receding head shows frameBase 1 instead of
    // 0.
    const Case cases[] = {{-4, 600, 8, 0}, {-4, 100, 0, 0}, {0, 600, 0, 0}, {3, 600, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velZ * 1000 + c.z);
        // Reset every case because each shot raises the speed; from 2, eight shots would reach 10,
        // but it stops at 5.
        EnemyShotSpeed = 2;
        int shots = 0;
        std::vector<int> ages;
        for (int age = 1; age <= 240; age++) {
            head.age = age;
            head.velZ = c.velZ;
            head.posZ = c.z;
            UpdateBoss4FirstForm(snake[0]);
            // Counts the shots made this frame and removes them, so every frame starts with none
            // left.
            const int made = TakeKind(ObjectKind::EnemyBulletA);
            shots += made;
            if (made > 0) {
                ages.push_back(age);
            }
        }
        EXPECT_EQ(shots, c.shots);
        EXPECT_EQ(head.frameBase, c.frameBase);
        if (c.shots > 0) {
            // Four shots eight frames apart from the 8th frame of each 120-frame cycle: 8 to 32,
            // then 128 to 152.
            EXPECT_EQ(ages, (std::vector<int>{8, 16, 24, 32, 128, 136, 144, 152}));
            EXPECT_EQ(EnemyShotSpeed, 5) << "raised by one per shot up to 5";
        }
    }
}

// Only the head's loss releases the boss; the segments then break up from the
// head backwards, each some seven frames after the one before it is gone.
TEST_F(Boss4Test, HeadLossBringsTheBossAndTheSnakeBreaksUpFromTheHead)
{
    // Four objects: the head and three segments; the stray bullet shows whether shots are
    // cancelled when the boss arrives.
    const std::vector<int> snake = SpawnSnake(3);
    const int stray = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    // The head is moved off its spawn point so the boss's position proves it takes over the head's
    // position.
    ObjectPool[snake[0]].posX = 1500;
    ObjectPool[snake[0]].posY = 700;
    ObjectPool[snake[0]].posZ = 450;

    // A segment that is destroyed hands over nothing.
    ObjectPool[snake[2]].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss4FirstForm(snake[2]), -1);
    EXPECT_EQ(CountKind(ObjectKind::Boss4), 0);
    // The timer's anchorZ staying 0 shows the attack did not advance when a segment was lost.
    EXPECT_EQ(Timer().anchorZ, 0);
    ObjectPool[snake[2]].kind = ObjectKind::Boss4FirstForm;

    // One hundred timer frames before the head goes, so the record for attack 0 can be checked as
    // 100.
    for (int frame = 0; frame < 100; frame++) {
        UpdateAttackTimer(AttackTimerObject);
    }
    ObjectPool[snake[0]].kind = ObjectKind::FreeSlot;
    // Losing the head cancels the stray bullet into one CancelSpark and spawns boss 4 with script
    // pattern 60, step -1 and stepTimer 1.
    EXPECT_EQ(UpdateBoss4FirstForm(snake[0]), -1);
    EXPECT_EQ(ObjectPool[stray].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    EXPECT_EQ(TimeRecords[1][4][0], 100);
    const std::vector<int> bosses = SlotsOfKind(ObjectKind::Boss4);
    ASSERT_EQ(bosses.size(), 1u);
    const GameObject& boss = ObjectPool[bosses[0]];
    EXPECT_EQ(boss.posX, 1500);
    EXPECT_EQ(boss.posY, 700);
    EXPECT_EQ(boss.posZ, 450);
    EXPECT_EQ(boss.scriptPattern, 60);
    EXPECT_EQ(boss.scriptStep, -1);
    EXPECT_EQ(boss.stepTimer, 1);

    // gone[i] keeps the first frame segment i stopped being a snake piece; index 0, the head,
    // stays unused.
    std::vector<int> gone(4, -1);
    for (int frame = 1; frame <= 40; frame++) {
        for (int i = 1; i <= 3; i++) {
            if (ObjectPool[snake[i]].kind != ObjectKind::Boss4FirstForm) {
                continue;
            }
            ObjectPool[snake[i]].age++;
            // Runs through the kind dispatcher so the segment's own removal takes effect as it
            // would in play.
            UpdateObjectOfKind(snake[i], ObjectKind::Boss4FirstForm);
            const GameObject& segment = ObjectPool[snake[i]];
            if (segment.kind == ObjectKind::Boss4FirstForm) {
                // A segment still waiting stands still, with its script held by a stepTimer of
                // 999.
                EXPECT_EQ(segment.velX, 0);
                EXPECT_EQ(segment.speed, 0);
                EXPECT_EQ(segment.stepTimer, 999);
            } else if (gone[i] < 0) {
                gone[i] = frame;
            }
        }
    }
    // Seven frames apart: segment 1 at frame 8, segment 2 at 15, segment 3 at 22.
    EXPECT_EQ(gone[1], 8);
    EXPECT_EQ(gone[2], 15);
    EXPECT_EQ(gone[3], 22);
    EXPECT_EQ(CountKind(ObjectKind::Boss4), 1) << "segments bring no boss";
}

// Segments whose link in front is missing, out of range or another object
// count it as gone and never read a stranger.
TEST_F(Boss4Test, SegmentWithoutAValidLinkInFrontCountsItAsGone)
{
    const int stranger = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    // Front links tried: no link, 300, 12345 and a live object of another kind; the head record
    // gets the same value so it leads nowhere valid either.
    for (int front : {-1, 300, 12345, stranger}) {
        SCOPED_TRACE(front);
        const int segment = SpawnObject(ObjectKind::Boss4FirstForm, 1280, 960, 600);
        ObjectPool[segment].phase = 1;
        ObjectPool[segment].anchorZ = front;
        BossList[0][0] = front;
        for (int frame = 0; frame < 7; frame++) {
            UpdateBoss4FirstForm(segment);
        }
        // Seven updates with no valid front bring hit points to 0, the same delay as a segment
        // whose front was destroyed.
        EXPECT_EQ(ObjectPool[segment].hitPoints, 0);
        EXPECT_EQ(ObjectPool[stranger].kind, ObjectKind::EnemyBulletA);
        // Freed so each case spawns its own segment.
        ObjectPool[segment].kind = ObjectKind::FreeSlot;
    }
}

TEST_F(Boss4Test, OpeningStartsAttackOneWithItsOrbitersAndNoCeremony)
{
    const int boss = SpawnBoss(1);
    // Restarting the timer at attack 0 after the spawn lets the case see the opening move it on to
    // attack 1.
    StartTimedAttack(4, 0);
    BossFrame(boss);
    const GameObject& o = ObjectPool[boss];
    EXPECT_EQ(Timer().anchorY, 4);
    EXPECT_EQ(Timer().anchorZ, 1);
    // The opening goes straight to phase 4 with age 120 and countdown 0; hitMode 2 lasts through
    // the wait, and script pattern 60 continues at step 19.
    EXPECT_EQ(o.phase, 4);
    EXPECT_EQ(o.countdown, 0);
    EXPECT_EQ(o.age, 120);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(o.scriptPattern, 60);
    EXPECT_EQ(o.scriptStep, 19);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    // No flash ring, banner or portrait: the first attack starts with none of the objects that
    // later changes bring.
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 0);
}

// Curtains: six shots toward (column * 360, row * 360), the first when the
// 120-frame wait ends, then on the listed ticks of the 240-frame cycle.
TEST_F(Boss4Test, CurtainsSweepTheScreenColumnsAfterTheWait)
{
    const int boss = SpawnBoss(1);
    // The opening frame; the loop below counts frames from the start of phase 4.
    BossFrame(boss);
    const GameObject& o = ObjectPool[boss];
    std::vector<std::pair<int, int>> curtains;   // frame, column
    for (int frame = 1; frame <= 360; frame++) {
        BossFrame(boss);
        // The boss stays in hitMode 2 for the 120-frame wait, then takes hitMode 0.
        EXPECT_EQ(o.hitMode, frame < 120 ? 2 : 0) << frame;
        const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletBlended);
        if (shots.empty()) {
            continue;
        }
        ASSERT_EQ(shots.size(), 6u) << frame;
        // Which column: the shots' steps are those of shots sent at the six
        // rows of one column.
        std::vector<std::pair<int, int>> steps;
        for (int slot : shots) {
            steps.push_back({ObjectPool[slot].velX, ObjectPool[slot].velY});
        }
        std::sort(steps.begin(), steps.end());
        int column = -1;
        // For each column 0 to 8, six probe shots are aimed from the boss at the column's six
        // rows; the column whose sorted probe steps equal the real shots' sorted steps is the one
        // fired, and -1 means none matched.
        for (int c = 0; c <= 8 && column < 0; c++) {
            std::vector<std::pair<int, int>> probes;
            for (int row = 0; row < 6; row++) {
                const int probe = SpawnShotTowardPoint(ObjectKind::EnemyBulletA, EnemyShotSpeed, o.posX, o.posY,
                                                       o.posZ, c * 360, row * 360, ViewDepth);
                probes.push_back({ObjectPool[probe].velX, ObjectPool[probe].velY});
                // Each probe is freed at once so it neither fills the pool nor turns up in a later
                // frame's count.
                ObjectPool[probe].kind = ObjectKind::FreeSlot;
            }
            std::sort(probes.begin(), probes.end());
            column = probes == steps ? c : -1;
        }
        for (int slot : shots) {
            EXPECT_EQ(ObjectPool[slot].frameBase, 4);
        }
        curtains.push_back({frame, column});
        // Cleared so the next frame's shots are counted alone.
        TakeKind(ObjectKind::EnemyBulletBlended);
    }
    // Columns 0 to 5 every 15 frames from frame 120, then from frame 240 columns 8, 7, 6, 4, 3, 2
    // every 15 frames, and column 0 at frame 360: thirteen curtains and thirteen plays of effect
    // 16.
    const std::vector<std::pair<int, int>> expected = {
        {120, 0}, {135, 1}, {150, 2}, {165, 3}, {180, 4}, {195, 5}, {240, 8},
        {255, 7}, {270, 6}, {285, 4}, {300, 3}, {315, 2}, {360, 0},
    };
    EXPECT_EQ(curtains, expected);
    EXPECT_EQ(EffectPlays(16), 13);
}

// A curtain sounds once whether or not any of its shots found room.
TEST_F(Boss4Test, CurtainSoundsEvenWhenNoShotIsMade)
{
    const int boss = SpawnBoss(1);
    BossFrame(boss);
    for (int frame = 1; frame < 120; frame++) {
        BossFrame(boss);
    }
    // Called just before the 120th frame of the wait, so the curtain due that frame meets a pool
    // with no free slot.
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    const int sounds = EffectPlays(16);
    BossFrame(boss);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    EXPECT_EQ(EffectPlays(16), sounds + 1);
}

TEST_F(Boss4Test, AttackChangesOnlyAfterTheWaitWithTheirCeremonies)
{
    const int boss = SpawnBoss(1);
    BossFrame(boss);
    GameObject& o = ObjectPool[boss];
    // Hit points below the threshold throughout the wait still leave phase 4 until countdown 120.
    o.hitPoints = 3;
    for (int frame = 1; frame < 120; frame++) {
        BossFrame(boss);
        ASSERT_EQ(o.phase, 4);
    }
    BossFrame(boss);   // countdown 120: the curtain, then the change
    EXPECT_EQ(o.phase, 5);
    EXPECT_EQ(Timer().anchorZ, 2);
    // Entering the spiral refills hit points to 34 and resets age, countdown and the angle in
    // anchorZ to 0; the curtain fired that frame is cleared.
    EXPECT_EQ(o.hitPoints, 34);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.countdown, 0);
    EXPECT_EQ(o.anchorZ, 0);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    // SceneWork[1] holds the banner and SceneWork[0] the screen fade; both are replaced at the
    // next change.
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 0);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
    const int firstDim = SceneWork[0];
    const int firstBanner = SceneWork[1];

    o.hitPoints = 16;
    for (int frame = 1; frame < 120; frame++) {
        BossFrame(boss);
        ASSERT_EQ(o.phase, 5);
    }
    BossFrame(boss);
    EXPECT_EQ(o.phase, 6);
    EXPECT_EQ(Timer().anchorZ, 3);
    // Entering the last attack keeps hit points as they are and leaves age at 1, where the spiral
    // began at 0.
    EXPECT_EQ(o.hitPoints, 16) << "no refill into the last attack";
    EXPECT_EQ(o.age, 1);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD) + CountKind(ObjectKind::EnemyBulletBlended), 0);
    // The earlier fade and banner slots no longer hold those kinds, and exactly one of each is
    // left after the change.
    EXPECT_NE(ObjectPool[firstDim].kind, ObjectKind::ScreenFade);
    EXPECT_NE(ObjectPool[firstBanner].kind, ObjectKind::AttackNameBanner);
    banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);

    // The last attack has no threshold.
    o.hitPoints = 1;
    for (int frame = 0; frame < 200; frame++) {
        BossFrame(boss);
    }
    EXPECT_EQ(o.phase, 6);
}

// The spiral: a shot at the centre and three pairs on a line through it
// every 16 frames, the line turning by half the shot speed (at least 1).
TEST_F(Boss4Test, SpiralTurnsWithTheShotSpeedAndFiresSevenPointLines)
{
    struct Case {
        int shotSpeed;
        int turn;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 1}, Case{6, 3}, Case{9, 4}}) {
        SCOPED_TRACE(c.shotSpeed);
        const int boss = SpawnBoss(5);
        GameObject& o = ObjectPool[boss];
        // Countdown 119 and age 15 make the next frame both the end of the wait and a 16-frame
        // firing tick.
        o.countdown = 119;
        o.age = 15;
        o.anchorZ = 358;
        EnemyShotSpeed = c.shotSpeed;
        BossFrame(boss);
        // Turn is half the shot speed, at least 1: speed 1 and 3 turn 1, 6 turns 3, 9 turns 4.
        // With speed 6 the angle goes 358 + 3 = 361, which wraps to 1.
        const int a = (358 + c.turn) % 360;
        EXPECT_EQ(o.anchorZ, a);
        EXPECT_EQ(o.hitMode, 0);
        const std::vector<int> centre = SlotsOfKind(ObjectKind::EnemyBulletD);
        const std::vector<int> arms = SlotsOfKind(ObjectKind::EnemyBulletBlended);
        ASSERT_EQ(centre.size(), 1u);
        ASSERT_EQ(arms.size(), 6u);
        for (int k = 0; k < 6; k++) {
            const GameObject& shot = ObjectPool[arms[k]];
            // Arms come in pairs: k = 0 and 1 sit at 400 from (1280, 960) on opposite sides, k = 2
            // and 3 at 800, k = 4 and 5 at 1200, with i reused as each shot's frameBase.
            const int i = k / 2 + 1;
            const int sign = k % 2 == 0 ? 1 : -1;
            // Arm targets lie on the line through (1280, 960) at the new angle; each arm's step
            // must match a probe aimed from the boss at the same point.
            const int tx = 1280 + sign * static_cast<int>(i * 400 * SinTable[a]);
            const int ty = 960 + sign * static_cast<int>(-i * 400 * CosTable[a]);
            const int probe = SpawnShotTowardPoint(ObjectKind::EnemyBulletA, EnemyShotSpeed, o.posX, o.posY, o.posZ,
                                                   tx, ty, ViewDepth);
            EXPECT_EQ(shot.velX, ObjectPool[probe].velX) << k;
            EXPECT_EQ(shot.velY, ObjectPool[probe].velY) << k;
            ObjectPool[probe].kind = ObjectKind::FreeSlot;
            EXPECT_EQ(shot.frameBase, i);
            EXPECT_EQ(shot.facing, a);
            EXPECT_EQ(shot.spinRate, 0);
        }
        TakeKind(ObjectKind::EnemyBulletD);
        TakeKind(ObjectKind::EnemyBulletBlended);
        // No centre shot for the next 15 frames, then one on the 16th: the spiral fires once every
        // 16 frames.
        for (int frame = 0; frame < 15; frame++) {
            BossFrame(boss);
        }
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
        BossFrame(boss);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 1);
        o.kind = ObjectKind::FreeSlot;
        TakeKind(ObjectKind::EnemyBulletD);
        TakeKind(ObjectKind::EnemyBulletBlended);
    }
}

TEST_F(Boss4Test, MinionStreamIntervalAndItsRandomPaths)
{
    struct Case {
        int shotSpeed;
        int interval;
    };
    // The expected intervals fit ten frames minus the shot speed, never under 2: speed 1 gives 9,
    // speed 7 gives 3, speeds 8 and 12 give 2.
    for (const Case& c : {Case{1, 9}, Case{3, 7}, Case{7, 3}, Case{8, 2}, Case{12, 2}}) {
        SCOPED_TRACE(c.shotSpeed);
        EnemyShotSpeed = c.shotSpeed;
        const int boss = SpawnBoss(6);
        // Age 0 makes the first minion come on the frame equal to the interval.
        ObjectPool[boss].age = 0;
        std::vector<int> ages;
        for (int frame = 1; frame <= 40; frame++) {
            BossFrame(boss);
            if (TakeKind(ObjectKind::EnemyBulletScripted) > 0) {
                ages.push_back(frame);
            }
        }
        ASSERT_FALSE(ages.empty());
        EXPECT_EQ(ages[0], c.interval);
        EXPECT_EQ(ages[1] - ages[0], c.interval);
        EXPECT_EQ(ObjectPool[boss].hitMode, 0);
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
    }

    // The path is an even step of pattern 59 from the draw.
    EnemyShotSpeed = 3;
    const int boss = SpawnBoss(6);
    // With speed 3 the interval is 7, so age 6 makes the next frame a minion tick.
    ObjectPool[boss].age = 6;
    // Drawing once from seed 77 and seeding again lets the boss's draw be known beforehand; the
    // minion takes pattern 59 at step 2r - 1, so a draw of 1 gives step 1.
    SeedRandom(77);
    const int r = PickRandom(36);
    SeedRandom(77);
    BossFrame(boss);
    const std::vector<int> minions = SlotsOfKind(ObjectKind::EnemyBulletScripted);
    ASSERT_EQ(minions.size(), 1u);
    const GameObject& minion = ObjectPool[minions[0]];
    EXPECT_EQ(minion.posX, ObjectPool[boss].posX);
    EXPECT_EQ(minion.posY, ObjectPool[boss].posY);
    EXPECT_EQ(minion.posZ, ObjectPool[boss].posZ);
    EXPECT_EQ(minion.scriptPattern, 59);
    EXPECT_EQ(minion.scriptStep, 2 * r - 1);
}

// A full pool makes no minion, but the tick still draws its path and sounds.
TEST_F(Boss4Test, MinionStreamOnAFullPoolKeepsItsDrawAndSound)
{
    EnemyShotSpeed = 3;
    const int boss = SpawnBoss(6);
    ObjectPool[boss].age = 6;
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    SeedRandom(77);
    // Records the value after the boss's one draw; if the full pool skipped the draw, the next
    // PickRandom would not match it.
    PickRandom(36);
    const int next = PickRandom(1000);
    SeedRandom(77);
    const int sounds = EffectPlays(16);
    BossFrame(boss);
    EXPECT_EQ(PickRandom(1000), next);
    EXPECT_EQ(EffectPlays(16), sounds + 1);
}

TEST_F(Boss4Test, DeathLeavesTheBigExplosionAndCancelsTheMinions)
{
    const int boss = SpawnBoss(6);
    GameObject& o = ObjectPool[boss];
    // frameBase and facing are set so their copies on the explosion can be checked.
    o.frameBase = 2;
    o.facing = 33;
    const int minion = SpawnObject(ObjectKind::EnemyBulletScripted, 0, 0, 300);
    const int curtainShot = SpawnObject(ObjectKind::EnemyBulletBlended, 0, 0, 300);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    o.hitPoints = 0;
    UpdateObjectOfKind(boss, ObjectKind::Boss4);
    EXPECT_EQ(o.kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[minion].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    // Death cancels scripted minions into one CancelSpark but leaves curtain shots flying; the
    // fade and banner are removed.
    EXPECT_EQ(ObjectPool[curtainShot].kind, ObjectKind::EnemyBulletBlended);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    const std::vector<int> blasts = SlotsOfKind(ObjectKind::BossExplosion);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(ObjectPool[blasts[0]].frameBase, 2);
    EXPECT_EQ(ObjectPool[blasts[0]].facing, 33);
    // The kind's score of 100000 plus the capture bonus for 13 * 60 frames left.
    EXPECT_EQ(PlayerRecord.score, 100000 + CaptureBonusForFramesLeft(13 * 60));
}

// The final stage brings boss 4 directly with pattern 60; its script sets
// the opening phase on arrival.
TEST_F(Boss4Test, FinalFormEntryReachesItsFirstAttack)
{
    // The script table must be built because the boss here runs pattern 60 from the start.
    BuildScriptTable();
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss4, 1280, 0, SpawnDepth, 60, 0);
    ASSERT_GE(boss, 0);
    bool opened = false;
    for (int frame = 0; frame < 3000 && !opened; frame++) {
        ObjectPool[boss].age++;
        UpdateObjectOfKind(boss, ObjectKind::Boss4);
        opened = ObjectPool[boss].phase == 4;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(Timer().anchorY, 4);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    // 130 more frames take the boss past its 120-frame wait, so it is hittable and the curtains
    // have begun.
    for (int frame = 0; frame < 130; frame++) {
        ObjectPool[boss].age++;
        UpdateObjectOfKind(boss, ObjectKind::Boss4);
    }
    EXPECT_EQ(ObjectPool[boss].hitMode, 0);
    EXPECT_GT(CountKind(ObjectKind::EnemyBulletBlended), 0);
}

TEST_F(Boss4Test, NestSendsOneCrawlerTowardThePlayerSide)
{
    struct Case {
        int playerX;
        int turn;
    };
    for (const Case& c : {Case{100, -2}, Case{2000, 2}}) {
        SCOPED_TRACE(c.playerX);
        PlayerRecord.posX = c.playerX;
        const int nest = SpawnObject(ObjectKind::CrawlerNest, 1000, 0, 700);
        GameObject& n = ObjectPool[nest];
        // The nest's stored position differs from the spawn arguments; the crawler later appears
        // at the arguments' x and depth.
        EXPECT_EQ(n.posX, 800);
        EXPECT_EQ(n.posY, 1760);
        // Age 7 is raised to 8 on the first update; the one crawler must appear at age 10, and
        // none in the following 27 frames.
        n.age = 7;
        std::vector<int> spawnedAt;
        for (int frame = 0; frame < 30; frame++) {
            n.age++;
            UpdateCrawlerNest(nest);
            if (CountKind(ObjectKind::Crawler) > static_cast<int>(spawnedAt.size())) {
                spawnedAt.push_back(n.age);
            }
        }
        EXPECT_EQ(spawnedAt, std::vector<int>{10});
        const std::vector<int> crawlers = SlotsOfKind(ObjectKind::Crawler);
        ASSERT_EQ(crawlers.size(), 1u);
        const GameObject& crawler = ObjectPool[crawlers[0]];
        EXPECT_EQ(crawler.posX, 1000);
        EXPECT_EQ(crawler.posY, 1919);
        EXPECT_EQ(crawler.posZ, 700);
        EXPECT_EQ(crawler.speed, 72);
        EXPECT_EQ(crawler.angle, 0);
        // The crawler turns toward the player's side: -2 with the player at x 100, +2 at x 2000.
        EXPECT_EQ(crawler.turnRate, c.turn);
        EXPECT_EQ(crawler.anchorZ, nest);
        TakeKind(ObjectKind::Crawler);
        TakeKind(ObjectKind::CrawlerNest);
    }
}

// Flight cases: the player sits to the right, so the crawler turns by +2, and the scroll speed 2
// is what a crawler without a nest loses in depth per tick.
class CrawlerFlight : public Boss4Test {
protected:
    void SetUp() override
    {
        Boss4Test::SetUp();
        ScrollState.forwardSpeed = 2;
        PlayerRecord.posX = 2000;
        nest = SpawnObject(ObjectKind::CrawlerNest, 1000, 0, 700);
        // Age 9 becomes 10 in the first Tick, the age at which the nest sends its crawler.
        ObjectPool[nest].age = 9;
        Tick();
        const std::vector<int> crawlers = SlotsOfKind(ObjectKind::Crawler);
        ASSERT_EQ(crawlers.size(), 1u);
        head = crawlers[0];
    }

    // One frame of the nest and every crawler, in slot order.
    void Tick()
    {
        // Slot order matters: a piece in a higher slot than the head is updated after it and sees
        // its change in the same frame.
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            const int kind = ObjectPool[slot].kind;
            if (kind == ObjectKind::CrawlerNest || kind == ObjectKind::Crawler) {
                ObjectPool[slot].age++;
                UpdateObjectOfKind(slot, kind);
            }
        }
    }

    // Every crawler but the head is a piece of its trail.
    std::vector<int> TrailPieces() const
    {
        std::vector<int> pieces;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (slot != head && ObjectPool[slot].kind == ObjectKind::Crawler) {
                pieces.push_back(slot);
            }
        }
        return pieces;
    }

    int nest = -1;
    int head = -1;
};

TEST_F(CrawlerFlight, CurvesOverAndLandsLeavingAHarmfulTrail)
{
    const GameObject& h = ObjectPool[head];
    int frames = 0;
    int highest = h.posY;
    while (h.phase == 0 && frames < 400) {
        Tick();
        frames++;
        highest = std::min(highest, h.posY);
        // The head's depth follows its nest every frame of the flight.
        ASSERT_EQ(h.posZ, ObjectPool[nest].posZ) << "the head keeps its nest's depth";
    }
    ASSERT_EQ(h.phase, 1);
    // Velocity is 72 * sin and -72 * cos of the angle, so an angle from 91 to 269 means the head
    // is moving down when it lands.
    EXPECT_GE(h.angle, 91);
    EXPECT_LE(h.angle, 269);
    EXPECT_GT(h.posY + 80, 1919);
    EXPECT_LT(highest, 1000);
    EXPECT_GT(h.posX, 1000) << "it curved over toward the player's side";
    EXPECT_EQ(h.hitMode, 2);
    EXPECT_EQ(h.frameBase, 2);
    EXPECT_EQ(h.speed, 0);
    const std::vector<int> pieces = TrailPieces();
    // One trail piece every six frames of flight.
    EXPECT_EQ(static_cast<int>(pieces.size()), frames / 6);
    for (int slot : pieces) {
        const GameObject& piece = ObjectPool[slot];
        EXPECT_EQ(piece.phase, 1);
        EXPECT_EQ(piece.anchorZ, head);
        EXPECT_EQ(piece.hitMode, 2);
        EXPECT_EQ(piece.collisionClass, 2);
        EXPECT_EQ(piece.facing, piece.angle);
    }
    // Landed, the whole trail stays harmful and moves with the nest's depth.
    for (int frame = 0; frame < 5; frame++) {
        Tick();
    }
    for (int slot : TrailPieces()) {
        EXPECT_EQ(ObjectPool[slot].collisionClass, 2);
        EXPECT_EQ(ObjectPool[slot].posZ, ObjectPool[nest].posZ);
    }
    EXPECT_EQ(ObjectPool[head].phase, 1);
}

TEST_F(CrawlerFlight, ShootingTheHeadDisarmsItsTrail)
{
    // Thirty ticks give five pieces, one every six frames.
    for (int frame = 0; frame < 30; frame++) {
        Tick();
    }
    const std::vector<int> pieces = TrailPieces();
    ASSERT_EQ(pieces.size(), 5u);
    GameObject& h = ObjectPool[head];
    h.hitPoints = 0;
    const int score = PlayerRecord.score;
    Tick();
    // A destroyed head is not freed: it stays a crawler as harmless debris in phase 2, scores 5000
    // and plays effect 5 once.
    EXPECT_EQ(h.kind, ObjectKind::Crawler);
    EXPECT_EQ(h.phase, 2);
    EXPECT_EQ(h.hitPoints, 1);
    EXPECT_EQ(h.collisionClass, 0);
    EXPECT_EQ(h.hitMode, 3);
    EXPECT_EQ(h.frameBase, 4);
    EXPECT_EQ(h.turnRate, 0);
    EXPECT_EQ(PlayerRecord.score, score + 5000);
    EXPECT_EQ(EffectPlays(5), 1);
    for (int slot : pieces) {
        const GameObject& piece = ObjectPool[slot];
        EXPECT_EQ(piece.phase, slot > head ? 2 : 1) << "pieces above the head see it in the same frame";
    }
    // One more tick reaches the pieces in lower slots; all six crawlers remain and debris lays no
    // new pieces.
    Tick();
    for (int slot : pieces) {
        EXPECT_EQ(ObjectPool[slot].phase, 2);
        EXPECT_EQ(ObjectPool[slot].collisionClass, 0);
    }
    EXPECT_EQ(CountKind(ObjectKind::Crawler), 6) << "no new trail from debris";
}

TEST_F(CrawlerFlight, CrawlerWhoseParentSlotIsStaleKeepsItsOwnDepth)
{
    const int stranger = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 123);
    // With no valid parent the head keeps its own depth and only loses the scroll speed, 2 per
    // tick, and never touches the object in that slot.
    for (int parent : {-1, 300, stranger}) {
        SCOPED_TRACE(parent);
        GameObject& h = ObjectPool[head];
        h.anchorZ = parent;
        const int z = h.posZ;
        Tick();
        EXPECT_EQ(h.posZ, z - 2);
        EXPECT_EQ(ObjectPool[stranger].kind, ObjectKind::EnemyBulletA);
    }
}

// A mirrored crawler runs its angle the other way round, also at angle 0,
// where the mirrored angle would be 360.
TEST_F(CrawlerFlight, MirroredCrawlerTurnsTheOtherWay)
{
    GameObject& h = ObjectPool[head];
    h.mirrored = 1;
    h.turnRate = 2;
    for (int angle : {358, 88}) {
        SCOPED_TRACE(angle);
        h.angle = angle;
        Tick();
        // Angle 358 turns to 360, wrapped to 0, and mirrored stays 0 because of the outer modulo;
        // angle 88 turns to 90 and mirrored becomes 270. facing keeps the unmirrored angle.
        const int a = (360 - (angle + 2) % 360) % 360;
        EXPECT_EQ(h.velX, static_cast<int>(72 * SinTable[a]));
        EXPECT_EQ(h.velY, static_cast<int>(-72 * CosTable[a]));
        EXPECT_EQ(h.facing, (angle + 2) % 360);
    }
}

TEST_F(CrawlerFlight, CrawlersLeaveAfterSixHundredFrames)
{
    // Age 600 becomes 601 in the Tick; the crawler leaves and the player's lock-on on it is
    // cleared to -1.
    ObjectPool[head].age = 600;
    PlayerState.lockOnTarget = head;
    Tick();
    EXPECT_NE(ObjectPool[head].kind, ObjectKind::Crawler);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
}

}  // namespace

namespace {

// Stage 4's boss in the game as it runs: a crawler nest on the ground, the
// snake from the boss event, and boss 4 through its three attacks.
TEST_F(StageBossRun, Boss4FightsFromTheSnakeThroughItsThreeAttacksInStageFour)
{
    StartAtBoss(4, 50);
    // The stage's boss event returns -1; four crawlers must appear within 200 frames.
    EXPECT_EQ(HandleStage4Event(1, 200, 0), -1);
    ASSERT_TRUE(RunUntil([] { return CountKind(ObjectKind::Crawler) >= 4; }, 200));
    RunFrames(20);
    Save("boss4_crawler_trail");

    // Looks up the head through BossList[0][0] on every call, so it follows whatever slot is
    // recorded there.
    auto head = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss4FirstForm); };
    ASSERT_TRUE(RunUntil([&] { return head() != nullptr; }, 200));
    EXPECT_EQ(RunningAttack(), 40);
    // Attack 40 is the snake: 17 pieces, the head and sixteen segments.
    EXPECT_EQ(CountKind(ObjectKind::Boss4FirstForm), 17);
    RunFrames(150);
    Save("boss4_snake");

    head()->hitPoints = 0;
    RunFrames(1);
    // The attack stays 40 for the frame the head is lost, while boss 4 already exists.
    EXPECT_EQ(RunningAttack(), 40);
    // The boss's slot is not recorded, so each call searches the pool for the first Boss4.
    auto boss = [] {
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::Boss4) {
                return &object;
            }
        }
        return static_cast<GameObject*>(nullptr);
    };
    ASSERT_NE(boss(), nullptr);
    RunFrames(30);
    Save("boss4_snake_breaking");
    // Countdown 200 in phase 4 is past the 120-frame wait, with the attack at 41 and the snake all
    // gone.
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 200; }, 3000));
    EXPECT_EQ(RunningAttack(), 41);
    EXPECT_EQ(CountKind(ObjectKind::Boss4FirstForm), 0);
    Save("boss4_attack1_curtains");

    // 10 is below the threshold of 17, so the next change happens as soon as the wait allows.
    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 42);
    Save("boss4_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 260; }, 300));
    Save("boss4_attack2_spiral");

    // The spiral refilled hit points to 34, so setting 10 again drops it below the threshold for
    // the last attack.
    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6; }, 300));
    EXPECT_EQ(RunningAttack(), 43);
    RunFrames(40);
    Save("boss4_attack3_banner");
    RunFrames(160);
    EXPECT_GT(CountKind(ObjectKind::EnemyBulletScripted), 0);
    Save("boss4_attack3_minions");

    // Twelve frames after hit points reach 0, the boss is gone and its minions are cancelled.
    boss()->hitPoints = 0;
    RunFrames(12);
    EXPECT_EQ(boss(), nullptr);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
    Save("boss4_destroyed");
}

}  // namespace
