/*
 * Checks the eighth boss's two forms: a first form that sweeps in, opens in front of the player
 * and is either destroyed or escapes, and the boss it hands over to, which runs attacks 1 to 6
 * phase by phase with ceremonies between them. The Boss8Test fixture places the player and the
 * boss at fixed points and sizes the kinds involved. It drives single frames either through
 * UpdateBoss8 plus the attack timer, or through UpdateAllObjects when scripts must run. Aiming is
 * checked by comparing shot steps with a probe shot from SpawnShotTowardPoint, so the tests never
 * restate the aiming maths. The last test plays stage 9's fight from start to end and saves
 * snapshots along the way.
 */
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "boss_fixture.h"
#include "stage_boss_run.h"
#include "objects/placement.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"

namespace {

// Fixture shared by all the single-boss tests below; every helper works on the global ObjectPool,
// so each test's spawns and counts see what earlier steps in the same test left behind.
class Boss8Test : public BossTest {
protected:
    // Fixes the geometry every expectation is built on: a 200 by 100 player at (1180, 900) has its
    // centre at (1280, 950), and the boss spawns at (1280, 700, 400) through SpawnBoss.
    void SetUp() override
    {
        // The base setup runs first so that the sizes, player record, shot speed and stage set
        // below are not overwritten by it.
        BossTest::SetUp();
        // Sizes feed the centre and hit-box arithmetic; the first form's 960 by 480 is why the
        // sweep test adds 480 and 240 to its position to find its centre.
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss8, 640, 640);
        SetKindSize(ObjectKind::Boss8FirstForm, 960, 480);
        SetKindSize(ObjectKind::EnemyBulletBlended, 64, 64);
        SetKindSize(ObjectKind::EnemyBulletScripted, 64, 64);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = 1180;
        PlayerRecord.posY = 900;
        // The player sits at ViewDepth, so a shot aimed at the player has the same end depth as
        // the probes, which are aimed at ViewDepth.
        PlayerRecord.posZ = ViewDepth;
        // Speed 3 matches the speedZ of 3 that most StepsToward calls pass; tests that need
        // another speed set EnemyShotSpeed themselves before spawning.
        EnemyShotSpeed = 3;
        // Stage 9 is the stage where the boss withdraws after attack 2; the break test also runs
        // stage 18 to show the other path.
        StageNumber = 9;
    }

    // The boss at (1280, 700, 400) in the phase asked for, its attack clock
    // opened on the attack before that phase's.
    int SpawnBoss(int phase, int attack)
    {
        // Opens boss 8's timed attack before the spawn; the tests pair phases with attacks as 4
        // with 1, 5 with 2 and so on up to 9 with 6, and phase 1 with attack 0.
        StartTimedAttack(8, attack);
        const int slot = SpawnObject(ObjectKind::Boss8, 1280, 700, 400);
        EXPECT_GE(slot, 0);
        // The phase is forced after SpawnObject so the routine starts inside the chosen attack
        // instead of at the opening.
        ObjectPool[slot].phase = phase;
        ObjectPool[slot].stepTimer = -1;
        return slot;
    }

    // The boss's own routine as the dispatcher runs it, without the script.
    static int BossFrame(int slot)
    {
        // Age rises before the routine reads it, so a test that sets age to N - 1 gets N inside:
        // attack 1 with age 30 * 5 + 3 sees 153, which is tick 3 of its 30-frame cycle.
        ObjectPool[slot].age++;
        const int result = UpdateBoss8(slot);
        // One timer update per boss frame, so the time that a change captures for an attack equals
        // the number of frames run.
        UpdateAttackTimer(AttackTimerObject);
        // The routine's result is passed on so that the freeze test can check for -1.
        return result;
    }

    // Runs frames until the countdown reaches the value.
    static void RunBossTo(int slot, int countdown)
    {
        // Stops as soon as the countdown reaches the value, so RunBossTo(slot, 59) leaves the next
        // BossFrame at countdown 60, the first frame after a wait; the 10000-frame guard ends the
        // loop if the countdown never gets there.
        for (int guard = 0; guard < 10000 && ObjectPool[slot].countdown < countdown; guard++) {
            BossFrame(slot);
        }
    }

    // The steps of a shot sent from (x0, y0, z0) to (x1, y1, z1), for
    // comparison with the boss's.
    static std::pair<int, int> StepsToward(int kind, int speedZ, int x0, int y0, int z0, int x1, int y1, int z1)
    {
        // The probe is spawned with the same kind, speed, origin and target as the boss's shot, so
        // its velX and velY are what a correctly aimed shot of the boss must carry.
        const int probe = SpawnShotTowardPoint(kind, speedZ, x0, y0, z0, x1, y1, z1);
        const std::pair<int, int> steps{ObjectPool[probe].velX, ObjectPool[probe].velY};
        // Freeing the probe's slot keeps it out of CountKind, SlotsOfKind and StepsOfKind in the
        // checks that follow.
        ObjectPool[probe].kind = ObjectKind::FreeSlot;
        return steps;
    }

    // Collects the steps of every live shot of a kind into a multiset, so the comparison ignores
    // spawn order but still counts duplicates, as in attack 4, where eight shots from one point
    // share the same steps.
    static std::multiset<std::pair<int, int>> StepsOfKind(int kind)
    {
        std::multiset<std::pair<int, int>> steps;
        for (const GameObject& object : ObjectPool) {
            if (object.kind == kind) {
                steps.insert({object.velX, object.velY});
            }
        }
        return steps;
    }

    // Centre of the player set in SetUp: its x plus half the width of 200, its y plus half the
    // height of 100.
    static int PlayerCentreX() { return 1180 + 100; }
    static int PlayerCentreY() { return 900 + 50; }

    // The first form as stage 9's event leaves it.
    int SpawnFirstForm(int z)
    {
        // The clock opens on attack 0, the first form's attack, which a capture records and an
        // escape leaves at 0.
        StartTimedAttack(8, 0);
        const int slot = SpawnObject(ObjectKind::Boss8FirstForm, 1280, 960, z);
        EXPECT_GE(slot, 0);
        return slot;
    }
};

// Checks the spawn stats of both kinds, boss 8's time table and the hit-point threshold that ends
// an attack.
TEST_F(Boss8Test, KindsTimeLimitsAndThreshold)
{
    struct KindCase {
        int kind;
        int hitPoints;
        int score;
        int collisionClass;
        int hitMode;
        int shotKind;
        int shotSound;
        int hitShape;
    };
    // Both kinds share shot kind 110 and collision values; they differ in hit points, score, shot
    // sound and hit shape.
    const KindCase kinds[] = {
        {ObjectKind::Boss8, 34, 100000, 2, 2, 110, 60, 1},
        {ObjectKind::Boss8FirstForm, 30, 0, 2, 2, 110, 16, 0},
    };
    // SCOPED_TRACE prints the kind with any failure, so a mismatch names which row broke.
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.kind);
        const int slot = SpawnObject(c.kind, 1280, 960, 500);
        const GameObject& o = ObjectPool[slot];
        EXPECT_EQ(o.hitPoints, c.hitPoints);
        // Spawning must fill maxHitPoints from the same value as hitPoints.
        EXPECT_EQ(o.maxHitPoints, c.hitPoints);
        EXPECT_EQ(o.scoreValue, c.score);
        EXPECT_EQ(o.collisionClass, c.collisionClass);
        EXPECT_EQ(o.hitMode, c.hitMode);
        EXPECT_EQ(o.shotKind, c.shotKind);
        EXPECT_EQ(o.shotSound, c.shotSound);
        EXPECT_EQ(o.hitShape, c.hitShape);
        // Frees the slot so the next kind spawns into a pool with no leftovers from this row.
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
    // One limit for each of the eight attack slots of boss 8; the eighth is 0.
    const int limits[8] = {19, 2, 6, 10, 15, 12, 10, 0};
    for (int attack = 0; attack < 8; attack++) {
        EXPECT_EQ(AttackTimeTable[8][attack], limits[attack]) << attack;
    }
    // 34 hit points: the change comes at 16, not at 17.
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    // The threshold is probed after attack 1's 60-frame wait, so the frames at 17 and then 16 hit
    // points run as ordinary attack frames.
    RunBossTo(boss, 59);
    o.hitPoints = 17;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 4);
    o.hitPoints = 16;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 5);
}

// The first form fires only while deeper than 140, on ticks 10, 20 and 30 of
// each 60 frames, and lifts a shot speed below 3 to 3 for good.
TEST_F(Boss8Test, FirstFormFiresFarOutOnThreeTicksOfEachSecond)
{
    // A speed below 3 shows the lift; the check at the end expects 3 to remain after all 120
    // calls.
    EnemyShotSpeed = 2;
    const int form = SpawnFirstForm(500);
    GameObject& o = ObjectPool[form];
    std::vector<int> firedAt;
    // Age is set directly and the routine is called bare, so each call sees exactly the age
    // written; ages 70, 80 and 90 fire because they are 10, 20 and 30 of the second 60-frame
    // block.
    for (int age = 1; age <= 120; age++) {
        o.age = age;
        const int before = CountKind(ObjectKind::EnemyBulletA);
        UpdateBoss8FirstForm(form);
        if (CountKind(ObjectKind::EnemyBulletA) > before) {
            firedAt.push_back(age);
        }
    }
    EXPECT_EQ(firedAt, (std::vector<int>{10, 20, 30, 70, 80, 90}));
    EXPECT_EQ(EnemyShotSpeed, 3);
    // Sound 16 is the first form's shotSound from the kind table; six plays match the six shots.
    EXPECT_EQ(EffectPlays(16), 6);
    // The timer rises by one per call, from 0 to 120 over the 120 calls.
    EXPECT_EQ(o.timer, 120);

    int cx = 1280;
    int cy = 960;
    // The first shot must be aimed from the form's spawn point at depth 500 toward the player's
    // centre at the lifted speed 3.
    const std::pair<int, int> expected = StepsToward(ObjectKind::EnemyBulletA, 3, cx, cy, 500, PlayerCentreX(),
                                                     PlayerCentreY(), ViewDepth);
    EXPECT_EQ(ObjectPool[SlotsOfKind(ObjectKind::EnemyBulletA)[0]].velX, expected.first);
    EXPECT_EQ(ObjectPool[SlotsOfKind(ObjectKind::EnemyBulletA)[0]].velY, expected.second);

    // Clears the first loop's shots so the count below sees only what the next calls fire.
    TakeKind(ObjectKind::EnemyBulletA);
    o.posZ = 140;
    // Age 70 is a firing tick, so at depth 140 only the depth keeps it quiet; at 141 the same tick
    // fires once.
    o.age = 70;
    UpdateBoss8FirstForm(form);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletA), 0) << "not at 140";
    o.posZ = 141;
    UpdateBoss8FirstForm(form);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletA), 1);

    // Open or leaving, it never fires.
    for (const int phase : {1, 2}) {
        // Each phase gets an empty field and the deep position 500, so only the phase can stop the
        // shot at firing age 70.
        TakeKind(ObjectKind::EnemyBulletA);
        o.phase = phase;
        o.posZ = 500;
        UpdateBoss8FirstForm(form);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletA), 0) << phase;
    }
}

// In the opening phase the look in state is chosen from the timer before the frame, and the timer
// still rises by one per call.
TEST_F(Boss8Test, FirstFormOpeningShowsItsLooksFromItsTimer)
{
    const int form = SpawnFirstForm(100);
    GameObject& o = ObjectPool[form];
    o.phase = 1;
    // timer before the frame -> look after it
    const std::pair<int, int> cases[] = {{0, 15},  {3, 15},  {4, 14},  {58, 1},   {59, 1},  {62, 1},
                                         {63, 2},  {119, 16}, {122, 16}, {123, 0}, {500, 0}, {-200, 0}};
    for (const auto& [timer, look] : cases) {
        // The timer is rewritten for each pair, so the cases do not depend on one another even
        // though the routine raises it.
        o.timer = timer;
        UpdateBoss8FirstForm(form);
        EXPECT_EQ(o.state, look) << "timer " << timer;
        EXPECT_EQ(o.timer, timer + 1);
    }
}

// Pattern 36 run by the game: three passes that each end open in front of
// the player for 120 frames, shootable only then, and an escape that removes
// the first form at SpawnDepth or beyond; the boss then comes with attack 0
// lost.
TEST_F(Boss8Test, PatternThirtySixSweepsThreeTimesAndEscapes)
{
    // UpdateAllObjects runs scripts here, so the script table must exist before the first frame.
    BuildScriptTable();
    // Starts 80 short of SpawnDepth, as a form coming in from far out would.
    const int form = SpawnFirstForm(SpawnDepth - 80);
    GameObject& o = ObjectPool[form];
    o.scriptPattern = 36;
    // Step -1 with stepTimer 1 are the same start values that the hand-over test expects the new
    // boss to get for its pattern.
    o.scriptStep = -1;
    o.stepTimer = 1;

    // One record per opening: where it began, its length in frames, its depth, the form's centre
    // and the range of looks seen.
    struct Opening {
        int start;
        int length;
        int depth;
        int centreX;
        int centreY;
        int lowestLook;
        int highestLook;
    };
    std::vector<Opening> openings;
    int frame = 0;
    int previousPhase = 0;
    int leftAt = -1;
    bool shootableWhileShut = false;
    int lastZ = o.posZ;
    // Counted only on the frame a shut form crosses into SpawnDepth or deeper after the first
    // opening, so one pass that stays deep counts once.
    int backOut = 0;   // passes that went back to SpawnDepth
    bool deep = false;
    // The 20000-frame cap ends the loop if the form never leaves.
    while (frame < 20000 && o.kind == ObjectKind::Boss8FirstForm) {
        UpdateAllObjects();
        frame++;
        // Once the slot's kind changes the form is gone; breaking here keeps lastZ from the last
        // frame it was alive.
        if (o.kind != ObjectKind::Boss8FirstForm) {
            break;
        }
        lastZ = o.posZ;
        if (o.phase == 1 && previousPhase != 1) {
            // A new opening starts on the frame the phase turns 1; its centre adds half the 960 by
            // 480 size.
            openings.push_back({frame, 0, o.posZ, o.posX + 480, o.posY + 240, 99, -1});
        }
        // Only phase 0 counts, so the escape in phase 2 is not a return: three passes give two
        // returns.
        if (o.phase == 0 && !openings.empty() && o.posZ >= SpawnDepth && !deep) {
            backOut++;
        }
        deep = o.posZ >= SpawnDepth;
        if (o.phase == 1) {
            Opening& opening = openings.back();
            opening.length++;
            opening.lowestLook = std::min(opening.lowestLook, o.state);
            opening.highestLook = std::max(opening.highestLook, o.state);
            // Each open frame must sit at depth 100, the depth the looks test also uses.
            EXPECT_EQ(o.posZ, 100);
        } else {
            // hitMode 0 is the shootable value the stage test sees while the form is open; frame 1
            // is left out of this check.
            shootableWhileShut = shootableWhileShut || (o.hitMode == 0 && frame > 1);
        }
        if (o.phase == 2 && leftAt < 0) {
            leftAt = frame;
        }
        previousPhase = o.phase;
    }
    // ASSERTs stop the test here, since the per-opening checks below would index openings that do
    // not exist.
    ASSERT_NE(o.kind, ObjectKind::Boss8FirstForm) << "it leaves in the end";
    ASSERT_EQ(openings.size(), 3u);
    for (const Opening& opening : openings) {
        EXPECT_EQ(opening.length, 120);
        EXPECT_EQ(opening.depth, 100);
        EXPECT_NEAR(opening.centreX, 1280, 100) << "open in front of the player";
        EXPECT_NEAR(opening.centreY, 960, 100);
        EXPECT_EQ(opening.lowestLook, 1);
        EXPECT_EQ(opening.highestLook, 16);
    }
    // Two returns to SpawnDepth, since the third pass ends in the escape instead.
    EXPECT_EQ(backOut, 2) << "the first two passes go back to SpawnDepth";
    EXPECT_NEAR(o.posY + 240, -8000, 200) << "it escapes upwards";
    EXPECT_FALSE(shootableWhileShut);
    EXPECT_GT(leftAt, openings[2].start);
    // The last live frame is within 6 of SpawnDepth and the final depth lies between SpawnDepth
    // and SpawnDepth + 6, so the form is removed when it reaches that depth.
    EXPECT_GE(lastZ, SpawnDepth - 6);
    EXPECT_GE(o.posZ, SpawnDepth);
    EXPECT_LE(o.posZ, SpawnDepth + 6);

    // The escape failed attack 0: nothing paid, nothing recorded.
    EXPECT_EQ(TimeRecords[1][8][0], 0);
    EXPECT_EQ(PlayerRecord.score, 0);
    EXPECT_EQ(Timer().anchorY, 8);
    const GameObject* boss = ObjectOfKind(BossList[0][0], ObjectKind::Boss8);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->scriptPattern, 39);
    // The boss must appear within 4 of the depth at which the form left.
    EXPECT_NEAR(boss->posZ, o.posZ, 4) << "it comes where the first form left";
}

// Destroyed in front of the player the first form pays the capture; removed
// at SpawnDepth or beyond it has escaped and attack 0 is lost, also at
// exactly SpawnDepth.
TEST_F(Boss8Test, HandOverCapturesOnlyAFirstFormThatDidNotEscape)
{
    // 799 and 800 bracket the escape boundary, 100 is the open depth, and 802 is past the
    // boundary.
    struct Case {
        int depth;
        bool captured;
    };
    const Case cases[] = {{100, true}, {799, true}, {800, false}, {802, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // Each case restarts from no records, no score, no boss, no sparks and an empty boss list,
        // so counts belong to this case alone.
        std::memset(TimeRecords, 0, sizeof TimeRecords);
        PlayerRecord.score = 0;
        TakeKind(ObjectKind::Boss8);
        TakeKind(ObjectKind::CancelSpark);
        BossList[0][0] = -1;
        const int form = SpawnFirstForm(c.depth);
        // 300 timer frames give a capture time of 300 when the form is destroyed in front.
        for (int frame = 0; frame < 300; frame++) {
            UpdateAttackTimer(AttackTimerObject);
        }
        // A live enemy shot, used to show that the hand-over cancels shots whether or not anything
        // is captured.
        const int shot = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
        // Setting the slot's kind to FreeSlot is how the form's death reaches the routine; it then
        // returns -1 and hands over.
        ObjectPool[form].kind = ObjectKind::FreeSlot;
        EXPECT_EQ(UpdateBoss8FirstForm(form), -1);
        EXPECT_EQ(TimeRecords[1][8][0], c.captured ? 300 : 0);
        // 19 + 7 seconds less 300 frames leave 1260 frames: 22 seconds' bonus.
        EXPECT_EQ(PlayerRecord.score, c.captured ? 1000 * 22 * 23 / 2 : 0);
        EXPECT_EQ(ObjectPool[shot].kind, ObjectKind::FreeSlot);
        // One spark for the cancel, in both the captured and the escaped cases.
        EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
        const GameObject* boss = ObjectOfKind(BossList[0][0], ObjectKind::Boss8);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->posX, 1280);
        // The boss appears 264 above the form's y of 960, at 696, with the same x and depth, and
        // starts pattern 39 at step -1.
        EXPECT_EQ(boss->posY, 960 - 264);
        EXPECT_EQ(boss->posZ, c.depth);
        EXPECT_EQ(boss->scriptPattern, 39);
        EXPECT_EQ(boss->scriptStep, -1);
        EXPECT_EQ(boss->stepTimer, 1);
    }
}

TEST_F(Boss8Test, HandOverWithoutRoomLeavesNoSlotInTheBossList)
{
    const int form = SpawnFirstForm(100);
    // A stale 42 in the boss list shows that a failed spawn writes -1 instead of leaving it.
    BossList[0][0] = 42;
    // With no free slot left, the boss spawn in the hand-over must be refused.
    FillPoolLeaving(0, ObjectKind::EnemyBulletE);
    // Gone from its slot, which something else took at once.
    ObjectPool[form].kind = ObjectKind::EnemyBulletE;
    const int beeps = EffectPlays(SoundId::Refused);
    EXPECT_EQ(UpdateBoss8FirstForm(form), -1);
    EXPECT_EQ(BossList[0][0], -1);
    // The refused spawn plays exactly one beep, and no boss is created.
    EXPECT_EQ(EffectPlays(SoundId::Refused), beeps + 1);
    EXPECT_EQ(CountKind(ObjectKind::Boss8), 0);
}

TEST_F(Boss8Test, FrozenWorldStopsBothFormsButNotTheHandOver)
{
    const int form = SpawnFirstForm(500);
    const int boss = SpawnBoss(1, 1);
    // Freeze state 2 stops both routines; each returns -1 without advancing.
    HitFreezeState = 2;
    // Age 10 is a firing tick for the first form, so any shot would show that the freeze did not
    // hold.
    ObjectPool[form].age = 10;
    EXPECT_EQ(UpdateBoss8FirstForm(form), -1);
    EXPECT_EQ(BossFrame(boss), -1);
    EXPECT_EQ(ObjectPool[form].timer, 0);
    // Phase 1 would otherwise move to 2 on this frame, as the opening test shows.
    EXPECT_EQ(ObjectPool[boss].phase, 1);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletA), 0);
    // The form is marked dead while still frozen, and the hand-over must happen anyway.
    ObjectPool[form].kind = ObjectKind::FreeSlot;
    UpdateBoss8FirstForm(form);
    EXPECT_NE(ObjectOfKind(BossList[0][0], ObjectKind::Boss8), nullptr);
}

TEST_F(Boss8Test, OpeningStartsAttackOneWithOrbitersAndNoCeremony)
{
    const int boss = SpawnBoss(1, 0);
    GameObject& o = ObjectPool[boss];
    // Age 77 shows that entering phase 4 resets age to 0.
    o.age = 77;
    // Two frames: 1 to 2 with the attack still 0, then 2 to 4 with attack 1 opened and its
    // countdown at 0.
    BossFrame(boss);
    EXPECT_EQ(o.phase, 2);
    EXPECT_EQ(Timer().anchorZ, 0);
    BossFrame(boss);
    EXPECT_EQ(o.phase, 4);
    EXPECT_EQ(o.countdown, 0);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(Timer().anchorY, 8);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    // Each orbiter links back to the boss by slot in phase and by kind in state.
    for (const int orbiter : SlotsOfKind(ObjectKind::Orbiter)) {
        EXPECT_EQ(ObjectPool[orbiter].phase, boss);
        EXPECT_EQ(ObjectPool[orbiter].state, ObjectKind::Boss8);
    }
    // None of the ceremony objects appear for the first attack.
    EXPECT_EQ(CountKind(ObjectKind::FlashRing) + CountKind(ObjectKind::ScreenFade) +
                  CountKind(ObjectKind::AttackNameBanner) + CountKind(ObjectKind::CutInPortrait),
              0);
    EXPECT_EQ(o.hitMode, 2) << "left to the script";
}

// Attack 1 by the age's 30-frame cycle: a shot at the player, then rings of
// twelve at growing radii around the player, after a 60-frame wait.
TEST_F(Boss8Test, AttackOneRingsTheDepthAroundThePlayer)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    // 59 frames run the countdown to 59, still inside the 60-frame wait.
    for (int frame = 0; frame < 59; frame++) {
        BossFrame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0) << "quiet through the wait";
    ASSERT_EQ(o.countdown, 59);

    struct Volley {
        int tick;
        int count;
        int radius;
        int firstAngle;
        int variant;
    };
    // Tick 0 is one aimed shot; ticks 4 to 16 are rings of 12 at radius 800 per step, with the
    // first angle switching between 0 and 15 and the picture between 3 and 2.
    const Volley volleys[] = {
        {0, 1, 0, 0, 2}, {4, 12, 800, 0, 3}, {8, 12, 1600, 15, 2}, {12, 12, 2400, 0, 3}, {16, 12, 3200, 15, 2},
    };
    for (const Volley& v : volleys) {
        SCOPED_TRACE(v.tick);
        // Each volley is counted on an empty field of its kind.
        TakeKind(ObjectKind::EnemyBulletBlended);
        const int sounds = EffectPlays(60);
        // The cycle number 5 is arbitrary; only age mod 30 picks the volley. For tick 8 the
        // routine sees 158, and 158 mod 30 = 8.
        o.age = 30 * 5 + v.tick - 1;
        BossFrame(boss);
        ASSERT_EQ(CountKind(ObjectKind::EnemyBulletBlended), v.count);
        EXPECT_EQ(EffectPlays(60), sounds + 1);
        std::multiset<std::pair<int, int>> expected;
        for (int n = 0; n < v.count; n++) {
            // Angles 30 apart cover the circle in 12 shots: the tick 8 ring uses 15, 45, up to
            // 345, at radius 1600.
            const int a = v.firstAngle + 30 * n;
            // Truncation toward zero in static_cast<int> sets the target pixel the routine is
            // expected to reach.
            const int tx = PlayerCentreX() + static_cast<int>(SinTable[a] * v.radius);
            const int ty = PlayerCentreY() + static_cast<int>(-CosTable[a] * v.radius);
            // Every ring shot leaves from the boss's own position at speed 3 and ends at
            // ViewDepth.
            expected.insert(StepsToward(ObjectKind::EnemyBulletBlended, 3, 1280, 700, 400, tx, ty, ViewDepth));
        }
        EXPECT_EQ(StepsOfKind(ObjectKind::EnemyBulletBlended), expected);
        for (const int shot : SlotsOfKind(ObjectKind::EnemyBulletBlended)) {
            EXPECT_EQ(ObjectPool[shot].frameBase, v.variant);
            EXPECT_EQ(ObjectPool[shot].spinRate, 0);
        }
    }
    TakeKind(ObjectKind::EnemyBulletBlended);
    // Ticks between and after the volleys fire nothing; the volleys stop after 16.
    for (const int tick : {1, 2, 3, 5, 17, 20, 29}) {
        o.age = 30 * 7 + tick - 1;
        BossFrame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
}

// One attack change: phases and attacks before and after, the banner picture, whether hit points
// refill, the age after the frame, the glow's scale and the shot kinds cancelled.
struct CeremonyCase {
    int fromPhase;
    int fromAttack;
    int toPhase;
    int toAttack;
    int bannerIndex;
    bool refilled;
    int age;
    double attachmentScale;
    std::vector<int> cancelled;
};

// The changes with the full ceremony: the flash ring, sound 17, the dim,
// the banner, the portrait and the rotating backdrop, the glow behind the
// boss new or grown, and the scenery of the attack before freed.
TEST_F(Boss8Test, AttackChangesWithTheirCeremonies)
{
    // Age after the frame is 23 going into attack 2 and 1 in the later changes, and only the
    // change into attack 6 keeps the 10 hit points instead of refilling to 34.
    const CeremonyCase cases[] = {
        {4, 1, 5, 2, 0, true, 23, 2.0, {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended}},
        {6, 3, 7, 4, 1, true, 1, 3.0, {ObjectKind::EnemyBulletBlended}},
        {7, 4, 8, 5, 2, true, 1, 4.0, {ObjectKind::EnemyBulletScripted}},
        {8, 5, 9, 6, 3, false, 1, 5.0, {ObjectKind::EnemyBulletBlended, ObjectKind::EnemyBulletScripted}},
    };
    for (const CeremonyCase& c : cases) {
        SCOPED_TRACE(c.toAttack);
        // Each case rebuilds the pool, the cursor, the 64 SceneWork entries, the timer object and
        // the records, so slots and counts start afresh.
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
        std::fill(SceneWork, SceneWork + 64, -1);
        AttackTimerObject = SpawnObject(ObjectKind::AttackTimer, 0, 0, 0);
        std::memset(TimeRecords, 0, sizeof TimeRecords);
        const int boss = SpawnBoss(c.fromPhase, c.fromAttack);
        // One timer frame gives the running attack a capture of 1, which the change must record.
        UpdateAttackTimer(AttackTimerObject);
        GameObject& o = ObjectPool[boss];
        // A countdown of 300 puts the boss past any wait, and the 10 hit points set below are
        // under the threshold of 16, so this frame makes the change.
        o.countdown = 300;
        o.age = 11;
        // The glow and the scenery of the running attack, where it has them.
        int oldGlow = -1;
        int oldDim = -1;
        int oldBanner = -1;
        int oldBackdrop = -1;
        // From attack 4 on, the running attack already has a glow and scenery, so the change must
        // free or reuse them instead of adding more.
        if (c.fromAttack >= 4) {
            oldGlow = SpawnObject(ObjectKind::PulsingAttachment, 1280, 700, 401);
            ObjectPool[oldGlow].phase = boss;
            ObjectPool[oldGlow].state = ObjectKind::Boss8;
            o.state = oldGlow;
            // SceneWork 0, 1 and 2 name the dim, the banner and the backdrop; the backdrop is
            // marked with phase 1 and the stage, the marks the stale-entry test depends on.
            oldDim = SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
            oldBanner = SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
            oldBackdrop = SceneWork[2] = SpawnObject(ObjectKind::StageBoundEffect, 1280, 960, 500);
            ObjectPool[oldBackdrop].phase = 1;
            ObjectPool[oldBackdrop].state = StageNumber;
        }
        std::vector<int> bullets;
        // One shot of each kind; the list in the case says which must be cancelled and which must
        // survive.
        for (const int kind : {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended,
                               ObjectKind::EnemyBulletScripted}) {
            bullets.push_back(SpawnObject(kind, 100, 100, 900));
            ObjectPool[bullets.back()].stepTimer = -1;
        }
        o.hitPoints = 10;
        const int sounds = EffectPlays(17);
        BossFrame(boss);
        ASSERT_EQ(o.phase, c.toPhase);
        EXPECT_EQ(TimeRecords[1][8][c.fromAttack], 1);
        EXPECT_EQ(Timer().anchorZ, c.toAttack);
        EXPECT_EQ(o.hitPoints, c.refilled ? 34 : 10);
        EXPECT_EQ(o.age, c.age);
        EXPECT_EQ(o.countdown, 0);
        EXPECT_EQ(o.hitMode, 2);
        for (size_t i = 0; i < bullets.size(); i++) {
            const int kind = i == 0 ? ObjectKind::EnemyBulletD
                             : i == 1 ? ObjectKind::EnemyBulletBlended
                                      : ObjectKind::EnemyBulletScripted;
            const bool cancelled = std::find(c.cancelled.begin(), c.cancelled.end(), kind) != c.cancelled.end();
            // A cancelled shot changes kind; one not listed must keep its kind.
            EXPECT_EQ(ObjectPool[bullets[i]].kind == kind, !cancelled) << kind;
        }
        // Exactly one of each ceremony object, so the old dim, banner and backdrop were replaced,
        // not joined.
        EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
        EXPECT_EQ(EffectPlays(17), sounds + 1);
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
        EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
        EXPECT_EQ(CountKind(ObjectKind::StageBoundEffect), 1);
        EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
        const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->drawPriority, 20);
        const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->frameBase, c.bannerIndex);
        const GameObject* portrait = ObjectOfKind(SlotsOfKind(ObjectKind::CutInPortrait)[0], ObjectKind::CutInPortrait);
        EXPECT_EQ(portrait->phase, 2);
        EXPECT_EQ(portrait->posX, 2320) << "start point 4 comes from the right at full detail";
        const GameObject* backdrop = ObjectOfKind(SceneWork[2], ObjectKind::StageBoundEffect);
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->posX, 1280);
        EXPECT_EQ(backdrop->posY, 960);
        EXPECT_EQ(backdrop->posZ, 500);
        EXPECT_EQ(backdrop->phase, 1);
        EXPECT_EQ(backdrop->drawPriority, 25);
        // The backdrop's state takes the stage number, 9 here, and its spin of 359 is checked as
        // given.
        EXPECT_EQ(backdrop->spinRate, 359);
        EXPECT_EQ(backdrop->state, 9);
        EXPECT_DOUBLE_EQ(backdrop->scale, 1.8);
        EXPECT_EQ(backdrop->alpha, 64);
        if (oldDim >= 0) {
            EXPECT_NE(ObjectPool[oldDim].kind, ObjectKind::ScreenFade);
            EXPECT_NE(ObjectPool[oldBanner].kind, ObjectKind::AttackNameBanner);
            EXPECT_NE(ObjectPool[oldBackdrop].kind, ObjectKind::StageBoundEffect);
        }
        const std::vector<int> glows = SlotsOfKind(ObjectKind::PulsingAttachment);
        ASSERT_EQ(glows.size(), 1u);
        // The boss's state word must name the one glow there is.
        EXPECT_EQ(o.state, glows[0]);
        const GameObject& glow = ObjectPool[glows[0]];
        EXPECT_DOUBLE_EQ(glow.scale, c.attachmentScale);
        EXPECT_EQ(glow.phase, boss);
        EXPECT_EQ(glow.state, ObjectKind::Boss8);
        // A first glow spawns one unit behind the boss at depth 401 with fixed picture, spin and
        // anchors; a later change keeps the same slot and only its scale grows.
        if (oldGlow < 0) {
            EXPECT_EQ(glow.posX, 1280);
            EXPECT_EQ(glow.posY, 700);
            EXPECT_EQ(glow.posZ, 401);
            EXPECT_EQ(glow.frameBase, 1);
            EXPECT_EQ(glow.spinRate, 2);
            EXPECT_EQ(glow.anchorX, 0);
            EXPECT_EQ(glow.anchorY, 0);
            EXPECT_EQ(glow.anchorZ, 1);
        } else {
            EXPECT_EQ(glows[0], oldGlow) << "the glow grows";
        }
        // Attack 6 also sends the boss into pattern 39 at step 49.
        if (c.toPhase == 9) {
            EXPECT_EQ(o.scriptPattern, 39);
            EXPECT_EQ(o.scriptStep, 49);
            EXPECT_EQ(o.stepTimer, 1);
        }
    }
}

// The end of attack 2: in stage 9 the boss breaks off and withdraws without
// opening attack 3; elsewhere attack 3 follows at once. Neither has a flash,
// dim, banner or portrait, and both drop the glow and the attack's scenery.
TEST_F(Boss8Test, BreakAfterAttackTwoWithdrawsOnlyInStageNine)
{
    // Stage 9 takes the withdrawal path; stage 18 goes straight on into attack 3.
    for (const int stage : {9, 18}) {
        SCOPED_TRACE(stage);
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
        AttackTimerObject = SpawnObject(ObjectKind::AttackTimer, 0, 0, 0);
        std::memset(TimeRecords, 0, sizeof TimeRecords);
        StageNumber = stage;
        const int boss = SpawnBoss(5, 2);
        UpdateAttackTimer(AttackTimerObject);
        GameObject& o = ObjectPool[boss];
        // frameBase 2 shows the look change to 8 in stage 9 and no change in stage 18.
        o.countdown = 100;
        o.age = 40;
        o.frameBase = 2;
        const int glow = SpawnObject(ObjectKind::PulsingAttachment, 1280, 700, 401);
        ObjectPool[glow].phase = boss;
        ObjectPool[glow].state = ObjectKind::Boss8;
        o.state = glow;
        SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
        SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
        SceneWork[2] = SpawnObject(ObjectKind::StageBoundEffect, 1280, 960, 500);
        ObjectPool[SceneWork[2]].phase = 1;
        ObjectPool[SceneWork[2]].state = stage;
        const int wallShot = SpawnObject(ObjectKind::EnemyBulletScripted, 100, 100, 900);
        const int blended = SpawnObject(ObjectKind::EnemyBulletBlended, 100, 100, 900);
        ObjectPool[wallShot].stepTimer = -1;
        // 16 hit points is exactly the threshold the first test finds, so this frame ends attack
        // 2.
        o.hitPoints = 16;
        BossFrame(boss);
        EXPECT_EQ(TimeRecords[1][8][2], 1);
        EXPECT_EQ(o.hitPoints, 34);
        EXPECT_EQ(o.age, 1);
        EXPECT_NE(ObjectPool[wallShot].kind, ObjectKind::EnemyBulletScripted);
        EXPECT_NE(ObjectPool[blended].kind, ObjectKind::EnemyBulletBlended);
        // Stage 9 plays the break sound once and stage 18 twice.
        EXPECT_EQ(EffectPlays(SoundId::Boss8Break), stage == 9 ? 1 : 2);
        EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 0);
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade) + CountKind(ObjectKind::AttackNameBanner) +
                      CountKind(ObjectKind::StageBoundEffect) + CountKind(ObjectKind::FlashRing) +
                      CountKind(ObjectKind::CutInPortrait),
                  0);
        // All three SceneWork entries end at -1 after the scenery is freed.
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
        EXPECT_EQ(SceneWork[2], -1);
        if (stage == 9) {
            EXPECT_EQ(o.phase, 99);
            EXPECT_EQ(Timer().anchorZ, 2) << "attack 3 waits for the call-back";
            // In stage 9 the countdown goes on from 100 to 101 instead of resetting, and attack 3
            // is not opened.
            EXPECT_EQ(o.countdown, 101) << "the clock runs on into attack 3";
            EXPECT_EQ(o.frameBase, 8);
            EXPECT_EQ(o.scriptPattern, 39);
            EXPECT_EQ(o.scriptStep, 19);
            EXPECT_EQ(o.stepTimer, 1);
        } else {
            EXPECT_EQ(o.phase, 6);
            EXPECT_EQ(Timer().anchorZ, 3);
            EXPECT_EQ(o.countdown, 0);
            EXPECT_EQ(o.hitMode, 2);
            EXPECT_EQ(o.frameBase, 2);
        }
    }
}

// Attack 2: after its wait it is shootable, fires at the player every 8
// frames late in its 700-frame cycle, and at tick 70 builds the walls: 44
// shots along the screen's edges and 12 around its centre.
TEST_F(Boss8Test, AttackTwoBuildsTheShotWalls)
{
    // An odd hitY2 of 41 comes through the spawn, so the walls' halved radius of 20 shows integer
    // division.
    SpriteSetTable[ObjectKind::EnemyBulletScripted].hitY2 = 41;
    const int probe = SpawnObject(ObjectKind::EnemyBulletScripted, 0, 0, 500);
    const int radius = ObjectPool[probe].hitY2;
    ObjectPool[probe].kind = ObjectKind::FreeSlot;
    ASSERT_GT(radius, 1);
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    RunBossTo(boss, 59);
    // At countdown 59 the boss is not yet shootable; the frame at 60 sets hitMode 0.
    EXPECT_EQ(o.hitMode, 2);
    BossFrame(boss);
    EXPECT_EQ(o.hitMode, 0);
    // Stops one frame before 70, so the next frame is the one that builds the walls.
    RunBossTo(boss, 69);
    ASSERT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
    BossFrame(boss);
    ASSERT_EQ(o.countdown, 70);
    EXPECT_EQ(EffectPlays(SoundId::ShotWall), 1);
    const std::vector<int> walls = SlotsOfKind(ObjectKind::EnemyBulletScripted);
    // 56 = 4 edges of 11 shots for indices -5 to 5, plus 4 sides of 3 for indices -1 to 1 around
    // the centre.
    ASSERT_EQ(walls.size(), 56u);
    std::multiset<std::pair<int, int>> targets;
    int facingCounts[360] = {};
    for (const int slot : walls) {
        const GameObject& w = ObjectPool[slot];
        targets.insert({w.anchorX, w.anchorY});
        EXPECT_EQ(w.anchorZ, ViewDepth);
        // Each of the four facings 0, 90, 180 and 270 gets 14 shots: 11 on an edge plus 3 on the
        // inner square.
        facingCounts[w.facing]++;
        EXPECT_EQ(w.frameBase, 4);
        EXPECT_EQ(w.animFrameCount, 4);
        EXPECT_EQ(w.animPeriod, 2);
        EXPECT_EQ(w.spinRate, 0);
        EXPECT_EQ(w.scriptPattern, 52);
        EXPECT_EQ(w.scriptStep, 69);
        EXPECT_EQ(w.stepTimer, 1);
        EXPECT_EQ(w.hitY2, radius / 2);
        EXPECT_EQ(w.velZ, -2);
    }
    EXPECT_EQ(facingCounts[90], 14);
    EXPECT_EQ(facingCounts[270], 14);
    EXPECT_EQ(facingCounts[0], 14);
    EXPECT_EQ(facingCounts[180], 14);
    std::multiset<std::pair<int, int>> expected;
    for (int i = -5; i <= 5; i++) {
        // Edges lie 168 apart on rows 36 and 1884 and columns 356 and 2204; the inner square lies
        // 252 from the screen centre, at 708 and 1212 down and 1028 and 1532 across.
        expected.insert({1280 - 168 * i, 36});
        expected.insert({1280 - 168 * i, 1884});
        expected.insert({356, 960 + 168 * i});
        expected.insert({2204, 960 + 168 * i});
    }
    for (int j = -1; j <= 1; j++) {
        expected.insert({1280 - 168 * j, 708});
        expected.insert({1280 - 168 * j, 1212});
        expected.insert({1028, 960 + 168 * j});
        expected.insert({1532, 960 + 168 * j});
    }
    EXPECT_EQ(targets, expected);
    // The pictures start by the index, its sign kept: -5 gives -1.
    for (const int slot : walls) {
        const GameObject& w = ObjectPool[slot];
        // x = 1280 + 840 comes from index -5, and -5 % 4 in C++ is -1; index -4 gives 0 and index
        // 3 gives 3.
        if (w.anchorX == 1280 + 168 * 5 && w.anchorY == 36) {
            EXPECT_EQ(w.animFrame, -1);
        }
        if (w.anchorX == 1280 + 168 * 4 && w.anchorY == 36) {
            EXPECT_EQ(w.animFrame, 0);
        }
        if (w.anchorX == 356 && w.anchorY == 960 + 168 * 3) {
            EXPECT_EQ(w.animFrame, 3);
        }
        // Inner-square index -1 keeps its sign, so the picture is -1 here too.
        if (w.anchorX == 1028 && w.anchorY == 960 - 168) {
            EXPECT_EQ(w.animFrame, -1);
        }
    }

    // Late in the cycle one aimed shot every 8 frames.
    TakeKind(ObjectKind::EnemyBulletScripted);
    // Runs to 180; the next 40 frames cover countdowns 181 to 220.
    RunBossTo(boss, 180);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    std::vector<int> firedAt;
    for (int frame = 0; frame < 40; frame++) {
        const int before = CountKind(ObjectKind::EnemyBulletBlended);
        BossFrame(boss);
        if (CountKind(ObjectKind::EnemyBulletBlended) > before) {
            firedAt.push_back(o.countdown);
        }
    }
    // Aimed shots from 184 on, 8 apart, in the 40 frames watched.
    EXPECT_EQ(firedAt, (std::vector<int>{184, 192, 200, 208, 216}));
}

// The stage controller's call-back: attack 3's clock, the boss's own look
// and the return flight of pattern 39, which ends in phase 6.
TEST_F(Boss8Test, CallBackReturnsTheBossIntoAttackThree)
{
    BuildScriptTable();
    // Phase 90 set directly is the state the controller's call-back leaves; attack 2 is still on
    // the clock.
    const int boss = SpawnBoss(90, 2);
    GameObject& o = ObjectPool[boss];
    o.frameBase = 8;
    o.posZ = SpawnDepth - 20;
    // 30 frames already counted in attack 2, which the check at the end expects to carry over.
    o.countdown = 30;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 99);
    EXPECT_EQ(Timer().anchorZ, 3);
    // The look goes back to 0, and pattern 39 takes over at step 29 with no dim, banner or
    // portrait.
    EXPECT_EQ(o.frameBase, 0);
    EXPECT_EQ(o.scriptPattern, 39);
    EXPECT_EQ(o.scriptStep, 29);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade) + CountKind(ObjectKind::AttackNameBanner) +
                  CountKind(ObjectKind::CutInPortrait),
              0);
    int nearest = o.posZ;
    int frame = 0;
    // Runs the full dispatcher so pattern 39 flies the return; the loop ends at phase 6 or after
    // 3000 frames.
    for (; frame < 3000 && o.phase != 6; frame++) {
        UpdateAllObjects();
        nearest = std::min(nearest, o.posZ);
    }
    ASSERT_EQ(o.phase, 6);
    // The closest point of the flight is depth 44, and the boss comes to rest at 200.
    EXPECT_EQ(nearest, 44);
    EXPECT_EQ(o.posZ, 200);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    // The 30 frames of attack 2 count: 90 more and attack 3 fires.
    EXPECT_GE(o.countdown, 31);
}

// Attack 3 by the age's 30-frame cycle: one shot at the player, a square of
// four around it, a cross of four around it.
TEST_F(Boss8Test, AttackThreeFiresTheSquareAndTheCross)
{
    const int boss = SpawnBoss(6, 3);
    GameObject& o = ObjectPool[boss];
    o.countdown = 118;
    o.age = 3;
    BossFrame(boss);
    // Countdown 118 turns 119 and age 3 turns 4, which would be a volley tick, yet nothing fires
    // while the wait lasts.
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0) << "4 at countdown 119 is still the wait";
    EXPECT_EQ(o.hitMode, 2);
    struct Volley {
        int tick;
        std::vector<std::pair<int, int>> offsets;
    };
    const Volley volleys[] = {
        {0, {{0, 0}}},
        {4, {{-300, -300}, {-300, 300}, {300, -300}, {300, 300}}},
        {8, {{0, -500}, {0, 500}, {-500, 0}, {500, 0}}},
    };
    for (const Volley& v : volleys) {
        SCOPED_TRACE(v.tick);
        TakeKind(ObjectKind::EnemyBulletBlended);
        const int sounds = EffectPlays(60);
        // Age 60 + tick - 1 makes the routine see 60 + tick, which is tick mod 30 of the cycle.
        o.age = 60 + v.tick - 1;
        BossFrame(boss);
        EXPECT_EQ(o.hitMode, 0);
        std::multiset<std::pair<int, int>> expected;
        for (const auto& [dx, dy] : v.offsets) {
            // Square shots aim 300 off the player's centre on both axes, cross shots 500 along one
            // axis.
            expected.insert(StepsToward(ObjectKind::EnemyBulletBlended, 3, 1280, 700, 400, PlayerCentreX() + dx,
                                        PlayerCentreY() + dy, ViewDepth));
        }
        EXPECT_EQ(StepsOfKind(ObjectKind::EnemyBulletBlended), expected);
        EXPECT_EQ(EffectPlays(60), sounds + 1);
    }
}

// Attack 4: every 20 frames nine points around the player each burst eight
// ways at depth 100, many more shots than the pool holds: the shots that
// find no room are skipped one by one with the pool's beep, and the volley's
// sound still plays.
TEST_F(Boss8Test, AttackFourBurstsBeyondWhatThePoolHolds)
{
    const int boss = SpawnBoss(7, 4);
    GameObject& o = ObjectPool[boss];
    // One frame takes the countdown to 120, where the first burst fires.
    o.countdown = 119;
    BossFrame(boss);
    ASSERT_EQ(o.countdown, 120);
    const std::vector<int> bursts = SlotsOfKind(ObjectKind::EnemyBulletScripted);
    // 72 = 9 points times 8 shots.
    ASSERT_EQ(bursts.size(), 72u);
    int perStep[8] = {};
    std::multiset<std::pair<int, int>> expected;
    const std::pair<int, int> points[9] = {{0, 0},      {-1600, -1600}, {0, -1600}, {1600, -1600}, {-1600, 0},
                                           {1600, 0},   {-1600, 1600},  {0, 1600},  {1600, 1600}};
    for (const auto& [dx, dy] : points) {
        // All 8 shots of a point share the same steps toward that point at depth 100; their
        // scripts, not their steps, set them apart.
        const std::pair<int, int> steps = StepsToward(ObjectKind::EnemyBulletScripted, 3, 1280, 700, 400,
                                                      PlayerCentreX() + dx, PlayerCentreY() + dy, 100);
        for (int k = 0; k < 8; k++) {
            expected.insert(steps);
        }
    }
    EXPECT_EQ(StepsOfKind(ObjectKind::EnemyBulletScripted), expected);
    for (const int slot : bursts) {
        const GameObject& b = ObjectPool[slot];
        EXPECT_EQ(b.scriptPattern, 38);
        // Script steps run -1, 4, 9 and on to 34, so (step + 1) / 5 gives direction indices 0 to
        // 7, each used once per point.
        ASSERT_EQ((b.scriptStep + 1) % 5, 0);
        perStep[(b.scriptStep + 1) / 5]++;
        EXPECT_EQ(b.frameBase, 2);
        EXPECT_EQ(b.facing, 0);
        EXPECT_EQ(b.spinRate, 0);
    }
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(perStep[k], 9) << k;
    }
    // The first shot of each point takes direction 0, the next 45, ...
    EXPECT_EQ(ObjectPool[bursts[0]].scriptStep, -1);
    EXPECT_EQ(ObjectPool[bursts[1]].scriptStep, 4);
    EXPECT_EQ(EffectPlays(60), 1);

    // Five more volleys fill the pool; the rest are refused one by one.
    const int beeps = EffectPlays(SoundId::Refused);
    for (int frame = 0; frame < 100; frame++) {
        BossFrame(boss);
    }
    int used = 0;
    for (const GameObject& object : ObjectPool) {
        used += object.kind != ObjectKind::FreeSlot ? 1 : 0;
    }
    EXPECT_EQ(used, ObjectPoolSize);
    // Free slots after the first burst are the pool less the boss, the timer and 72 shots; every
    // shot of the five bursts that does not fit is refused with one beep.
    const int refused = 5 * 72 - (ObjectPoolSize - 2 - 72);
    EXPECT_EQ(EffectPlays(SoundId::Refused) - beeps, refused);
    // The volley sound plays for all six bursts, including those partly refused.
    EXPECT_EQ(EffectPlays(60), 6);
    EXPECT_EQ(o.phase, 7);

    // After 3200 frames also a shot at the player every 10 frames.
    TakeKind(ObjectKind::EnemyBulletScripted);
    // 3209 becomes 3210: past 3200 and a multiple of 10, so an aimed shot fires; 3210 is not a
    // multiple of 20, so no burst.
    o.countdown = 3209;
    BossFrame(boss);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 1);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
    // 3199 becomes 3200: a burst of 72 fires, but 3200 itself adds no aimed shot, leaving the one
    // from before.
    o.countdown = 3199;
    BossFrame(boss);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 1) << "not at 3200 itself";
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 72);
}

// Attack 5: the pinwheel's period shrinks with the shot speed down to 2.
TEST_F(Boss8Test, AttackFivePinwheelPeriodFollowsTheShotSpeed)
{
    // The pairs fit 23 less the speed, held at 2 from speed 21 up: speed 3 gives 20.
    const std::pair<int, int> cases[] = {{1, 22}, {3, 20}, {20, 3}, {21, 2}, {30, 2}};
    for (const auto& [speed, period] : cases) {
        SCOPED_TRACE(speed);
        TakeKind(ObjectKind::Boss8);
        TakeKind(ObjectKind::EnemyBulletBlended);
        EnemyShotSpeed = speed;
        // A new boss for each speed, after the previous one and its shots are taken away.
        const int boss = SpawnBoss(8, 5);
        GameObject& o = ObjectPool[boss];
        int fires = 0;
        // Countdown 3680 is 180 into the sixth 700-frame cycle, the edge of the firing stretch.
        o.countdown = 700 * 5 + 180;
        for (int frame = 0; frame < 2 * period; frame++) {
            BossFrame(boss);
            if (CountKind(ObjectKind::EnemyBulletBlended) > 0) {
                fires++;
                EXPECT_EQ(o.countdown % period, 0);
                // Each firing gives 29 shots: one at the centre and 7 steps times 2 arms times a
                // pair.
                EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 29);
            }
            TakeKind(ObjectKind::EnemyBulletBlended);
        }
        EXPECT_EQ(fires, 2);
    }
}

// One turn of the pinwheel: a shot at the screen centre and seven pairs on
// each of two arms a quarter turn apart, each step bent back 10 degrees.
TEST_F(Boss8Test, AttackFivePinwheelArmsAndWalls)
{
    // Speed 21 gives the period of 2, so countdown 900 is a firing frame.
    EnemyShotSpeed = 21;
    const int boss = SpawnBoss(8, 5);
    GameObject& o = ObjectPool[boss];
    o.countdown = 700 + 199;
    // 899 becomes 900, which is 200 into the second 700-frame cycle.
    BossFrame(boss);
    ASSERT_EQ(o.countdown, 900);
    std::multiset<std::pair<int, int>> expected;
    expected.insert(StepsToward(ObjectKind::EnemyBulletBlended, 21, 1280, 700, 400, 1280, 960, ViewDepth));
    // The arms start at 900 mod 360 = 180 and a quarter turn on at 270.
    int a1 = 900 % 360;
    int a2 = (900 + 90) % 360;
    for (int k = 1; k <= 7; k++) {
        for (const int a : {a1, a2}) {
            // Step k reaches 360 k pixels from the screen centre along the arm's angle, with a
            // mirrored shot on the other side.
            const int dx = static_cast<int>(k * SinTable[a] * 45 * 8);
            const int dy = static_cast<int>(-CosTable[a] * k * 45 * 8);
            expected.insert(StepsToward(ObjectKind::EnemyBulletBlended, 21, 1280, 700, 400, 1280 + dx, 960 + dy,
                                        ViewDepth));
            expected.insert(StepsToward(ObjectKind::EnemyBulletBlended, 21, 1280, 700, 400, 1280 - dx, 960 - dy,
                                        ViewDepth));
        }
        // Adding 350 mod 360 turns each next step 10 degrees back.
        a1 = (a1 + 350) % 360;
        a2 = (a2 + 350) % 360;
    }
    EXPECT_EQ(StepsOfKind(ObjectKind::EnemyBulletBlended), expected);
    int variantOne = 0;
    for (const int shot : SlotsOfKind(ObjectKind::EnemyBulletBlended)) {
        variantOne += ObjectPool[shot].frameBase == 1 ? 1 : 0;
    }
    // 14 of the 29 shots use picture 1.
    EXPECT_EQ(variantOne, 14);
    EXPECT_EQ(EffectPlays(60), 1);

    // Quiet from 0 to 180 of the cycle but for the walls at 70.
    TakeKind(ObjectKind::EnemyBulletBlended);
    // 1460 is 60 into the third cycle; 120 frames end at 1580, that is 180 into the cycle, with no
    // pinwheel yet, though 1580 is a multiple of the period of 2.
    o.countdown = 1400 + 60;
    for (int frame = 0; frame < 120; frame++) {
        BossFrame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    // The walls fire at 1470, 70 into the cycle, as in attack 2.
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 56);
    EXPECT_EQ(EffectPlays(SoundId::ShotWall), 1);
}

// Attack 6: after 90 frames an afterimage every frame and every 16 frames a
// wing of ten shots flying in formation, pictures 2 and 3 by turns of 128.
TEST_F(Boss8Test, AttackSixFliesTheWingWithAfterimages)
{
    const int boss = SpawnBoss(9, 6);
    GameObject& o = ObjectPool[boss];
    // A distinct look on the boss shows that the afterimage copies it.
    o.animFrame = 2;
    o.frameBase = 4;
    o.animPeriod = 4;
    o.mirrored = 1;
    // Countdown 89 is the last frame with no afterimage; the next frame makes one.
    RunBossTo(boss, 89);
    EXPECT_EQ(CountKind(ObjectKind::Afterimage), 0);
    BossFrame(boss);
    ASSERT_EQ(o.countdown, 90);
    ASSERT_EQ(CountKind(ObjectKind::Afterimage), 1);
    const GameObject& image = ObjectPool[SlotsOfKind(ObjectKind::Afterimage)[0]];
    EXPECT_EQ(image.posX, o.posX);
    EXPECT_EQ(image.posY, o.posY);
    EXPECT_EQ(image.posZ, o.posZ);
    EXPECT_EQ(image.animFrame, 2);
    EXPECT_EQ(image.frameBase, 4);
    EXPECT_EQ(image.animPeriod, 4);
    EXPECT_EQ(image.mirrored, 1);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);

    struct WingCase {
        int countdown;
        int variant;
    };
    // Wing frames are multiples of 16; dividing by 128 gives 0 at 96, 1 at 128 and 240, 2 at 256,
    // and the picture is 2 for an even result and 3 for an odd one.
    for (const WingCase& c : {WingCase{96, 2}, WingCase{128, 3}, WingCase{240, 3}, WingCase{256, 2}}) {
        SCOPED_TRACE(c.countdown);
        TakeKind(ObjectKind::EnemyBulletBlended);
        TakeKind(ObjectKind::Afterimage);
        o.countdown = c.countdown - 1;
        BossFrame(boss);
        const std::vector<int> wing = SlotsOfKind(ObjectKind::EnemyBulletBlended);
        ASSERT_EQ(wing.size(), 10u);
        // Each row holds an offset from the boss, reused from the player's centre as the target,
        // so all ten fly in parallel; the third value is the facing, -1 where it goes unchecked.
        const int offsets[10][3] = {{0, 0, -1},      {0, -232, -1},     {216, 48, 20},    {288, -184, 20},
                                    {400, 152, 40},  {536, -32, 40},    {-216, 48, 340},  {-288, -184, 340},
                                    {-400, 152, 320}, {-536, -32, 320}};
        for (int i = 0; i < 10; i++) {
            const GameObject& shot = ObjectPool[wing[i]];
            EXPECT_EQ(shot.posX, 1280 + offsets[i][0]) << i;
            EXPECT_EQ(shot.posY, 700 + offsets[i][1]) << i;
            const std::pair<int, int> steps =
                StepsToward(ObjectKind::EnemyBulletBlended, 3, 1280 + offsets[i][0], 700 + offsets[i][1], 400,
                            PlayerCentreX() + offsets[i][0], PlayerCentreY() + offsets[i][1], ViewDepth);
            EXPECT_EQ(std::make_pair(shot.velX, shot.velY), steps) << i;
            if (offsets[i][2] >= 0) {
                EXPECT_EQ(shot.facing, offsets[i][2]) << i;
            }
            EXPECT_EQ(shot.frameBase, c.variant);
        }
    }
    // No threshold in the last attack.
    o.hitPoints = 1;
    for (int frame = 0; frame < 50; frame++) {
        BossFrame(boss);
    }
    EXPECT_EQ(o.phase, 9);
}

// The death captures the last attack, frees its scenery, leaves the big
// explosion with the boss's look and cancels its shots.
TEST_F(Boss8Test, DeathFreesTheSceneryAndExplodesWithTheBossLook)
{
    // Stage 18 is a stage that does not withdraw, so the death is reached directly.
    StageNumber = 18;
    const int boss = SpawnBoss(9, 6);
    GameObject& o = ObjectPool[boss];
    // A distinct look, which the explosion must copy field by field.
    o.spriteSet = 156;
    o.frameBase = 4;
    o.animFrameCount = 4;
    o.animPeriod = 3;
    o.facing = 30;
    const int dim = SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    const int banner = SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 3);
    const int backdrop = SceneWork[2] = SpawnObject(ObjectKind::StageBoundEffect, 1280, 960, 500);
    ObjectPool[backdrop].phase = 1;
    ObjectPool[backdrop].state = 18;
    const int shot = SpawnObject(ObjectKind::EnemyBulletBlended, 0, 0, 300);
    // 100 timer frames become attack 6's capture of 100.
    for (int frame = 0; frame < 100; frame++) {
        UpdateAttackTimer(AttackTimerObject);
    }
    // The death is given as a freed slot before the routine runs, as for the first form.
    o.kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss8(boss), -1);
    EXPECT_EQ(TimeRecords[1][8][6], 100);
    for (const int slot : {dim, banner, backdrop}) {
        EXPECT_EQ(ObjectPool[slot].kind, ObjectKind::FreeSlot);
    }
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(SceneWork[2], -1);
    EXPECT_EQ(ObjectPool[shot].kind, ObjectKind::FreeSlot);
    // One spark for the cancelled shot.
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    const std::vector<int> blasts = SlotsOfKind(ObjectKind::BossExplosion);
    ASSERT_EQ(blasts.size(), 1u);
    const GameObject& blast = ObjectPool[blasts[0]];
    EXPECT_EQ(blast.posX, 1280);
    EXPECT_EQ(blast.posY, 700);
    EXPECT_EQ(blast.posZ, 400);
    EXPECT_EQ(blast.spriteSet, 156);
    EXPECT_EQ(blast.frameBase, 4);
    EXPECT_EQ(blast.animFrameCount, 4);
    EXPECT_EQ(blast.animPeriod, 3);
    EXPECT_EQ(blast.facing, 30);
}

// SceneWork[2] is shared: the bonus stages count items there and stage 14
// keeps its own rotating effect. Whatever the entry names by the time the
// boss frees it, only a backdrop a boss made for its attack is freed.
TEST_F(Boss8Test, StaleBackdropEntryFreesNothingElse)
{
    struct Case {
        int kind;
        int phase;
        int state;
    };
    // A foreign kind, a stage's own effect with phase 0, and a marked backdrop from another stage:
    // none is this boss's.
    const Case cases[] = {
        {ObjectKind::GroundTrail, 0, 0},
        {ObjectKind::StageBoundEffect, 0, 18},   // a stage's own effect
        {ObjectKind::StageBoundEffect, 1, 14},   // left from another stage
    };
    for (const Case& c : cases) {
        // Packs the three fields into one number for the failure trace.
        SCOPED_TRACE(c.kind * 100 + c.phase * 10 + c.state);
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
        std::fill(SceneWork, SceneWork + 64, -1);
        AttackTimerObject = SpawnObject(ObjectKind::AttackTimer, 0, 0, 0);
        StageNumber = 18;
        // stepTimer -1 keeps the planted object as it was set, and SceneWork[2] names it before
        // the boss acts.
        const int other = SpawnObject(c.kind, 1280, 960, 500);
        ObjectPool[other].phase = c.phase;
        ObjectPool[other].state = c.state;
        ObjectPool[other].stepTimer = -1;
        SceneWork[2] = other;
        const int boss = SpawnBoss(8, 5);
        // Five hit points and countdown 100 push attack 5 into attack 6, which makes a backdrop of
        // its own.
        ObjectPool[boss].countdown = 100;
        ObjectPool[boss].hitPoints = 5;
        BossFrame(boss);   // into attack 6
        EXPECT_EQ(ObjectPool[boss].phase, 9);
        EXPECT_EQ(ObjectPool[other].kind, c.kind);
        ASSERT_NE(ObjectOfKind(SceneWork[2], ObjectKind::StageBoundEffect), nullptr);
        // The new backdrop replaces the entry while the planted object keeps its kind.
        EXPECT_NE(SceneWork[2], other);

        // The entry is pointed back at the planted object before the death, which must clear the
        // entry but not free the object.
        SceneWork[2] = other;
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
        UpdateBoss8(boss);
        EXPECT_EQ(ObjectPool[other].kind, c.kind);
        EXPECT_EQ(SceneWork[2], -1);
    }
    // -1 and numbers outside the pool are left alone too.
    for (const int entry : {-1, 300, -7}) {
        SceneWork[2] = entry;
        const int boss = SpawnBoss(9, 6);
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
        UpdateBoss8(boss);
        EXPECT_EQ(SceneWork[2], -1);
    }
}

// A glow word that names no glow of this boss (its spawn failed, or the slot
// went to another object) is neither grown nor freed.
TEST_F(Boss8Test, GlowWordNamingAnotherObjectIsLeftAlone)
{
    StageNumber = 18;
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    // A glow linked to slot 123 and to another boss kind, so it belongs to no glow of this boss.
    const int otherGlow = SpawnObject(ObjectKind::PulsingAttachment, 0, 0, 500);
    ObjectPool[otherGlow].phase = 123;
    ObjectPool[otherGlow].state = ObjectKind::Boss10;
    o.state = otherGlow;
    o.countdown = 100;
    o.hitPoints = 3;
    // In stage 18, attack 2 goes on into attack 3, a change that drops the boss's glow, yet the
    // foreign one survives.
    BossFrame(boss);
    ASSERT_EQ(o.phase, 6);
    EXPECT_EQ(ObjectPool[otherGlow].kind, ObjectKind::PulsingAttachment);

    o.state = otherGlow;
    o.countdown = 200;
    o.hitPoints = 3;
    // Phase 7 is forced so the next frame makes the change that would grow the glow to scale 4,
    // yet the foreign glow keeps 1.0.
    o.phase = 7;
    BossFrame(boss);
    ASSERT_EQ(o.phase, 8);
    EXPECT_DOUBLE_EQ(ObjectPool[otherGlow].scale, 1.0);
}

// With no room for its glow the boss's glow word reads -1, and the later
// changes grow nothing.
TEST_F(Boss8Test, ChangeWithoutRoomForTheGlowKeepsGoing)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    o.countdown = 100;
    o.hitPoints = 3;
    // No free slot, so the glow and every piece of scenery fail to spawn.
    FillPoolLeaving(0, ObjectKind::EnemyBulletE);
    BossFrame(boss);
    // The change goes on to phase 5 anyway, with -1 in the glow word and in all three scenery
    // entries.
    EXPECT_EQ(o.phase, 5);
    EXPECT_EQ(o.state, -1);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(SceneWork[2], -1);
}

// The final stage brings boss 8 alone with pattern 39 from step 0: its
// script brings it in and sets phase 1, and it opens attack 1 itself.
TEST_F(Boss8Test, FinalFormEntryReachesAttackOne)
{
    BuildScriptTable();
    StageNumber = 18;
    // Starts 80 short of SpawnDepth with pattern 39 at step 0, as the final stage places it.
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss8, 1280, 960, SpawnDepth - 80, 39, 0);
    ASSERT_GE(boss, 0);
    GameObject& o = ObjectPool[boss];
    bool opened = false;
    // Stops at the first frame in phase 4, or after 3000 frames.
    for (int frame = 0; frame < 3000 && !opened; frame++) {
        UpdateAllObjects();
        opened = o.phase == 4;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(Timer().anchorY, 8);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    EXPECT_EQ(o.hitMode, 0) << "its script made it shootable";
    // 70 frames pass attack 1's 60-frame wait, so shots must be flying by then.
    for (int frame = 0; frame < 70; frame++) {
        UpdateAllObjects();
    }
    EXPECT_GT(CountKind(ObjectKind::EnemyBulletBlended), 0);
}

}  // namespace

namespace {

// Stage 9's fight in the game as it runs: the first form's sweeps, the boss
// it leaves, the withdrawal after attack 2 while the timeline goes on, the
// recall and the last four attacks.
TEST_F(StageBossRun, Boss8FightsInTwoPartsInStageNine)
{
    // The lambdas below look the objects up again on each call, because the controller's boss slot
    // and BossList change at the hand-over.
    StartAtBoss(9, 51);
    auto form = [] { return ObjectOfKind(Controller()->bossSlot, ObjectKind::Boss8FirstForm); };
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss8); };
    ASSERT_TRUE(RunUntil([&] { return form() != nullptr; }, 200));
    // The running attack rises by one with each attack, from 80 for the first form to 86 for the
    // last.
    EXPECT_EQ(RunningAttack(), 80);
    ASSERT_TRUE(RunUntil([&] { return form()->posZ < 500; }, 600));
    Save("boss8_first_form_sweep");
    // Timer 60 is half-way through the 120-frame opening, when the form must be shootable.
    ASSERT_TRUE(RunUntil([&] { return form()->phase == 1 && form()->timer == 60; }, 2000));
    EXPECT_EQ(form()->hitMode, 0);
    Save("boss8_first_form_open");

    // The slot is kept before the death, since form() returns nothing afterwards.
    const int formSlot = Controller()->bossSlot;
    // Zero hit points while open, then two frames for the death and the hand-over.
    form()->hitPoints = 0;
    RunFrames(2);
    ASSERT_NE(ObjectPool[formSlot].kind, ObjectKind::Boss8FirstForm);
    ASSERT_NE(boss(), nullptr);
    EXPECT_EQ(Controller()->bossSlot, BossList[0][0]) << "the controller follows the hand-over";
    EXPECT_GT(TimeRecords[Difficulty][8][0], 0) << "destroyed while open: captured";
    // Countdown 120 is past attack 1's wait, so the rings are on screen for the snapshot.
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 120; }, 3000));
    EXPECT_EQ(RunningAttack(), 81);
    Save("boss8_attack1_rings");

    // 10 hit points is under the threshold, so the next attack starts; countdown 40 catches its
    // banner for the snapshot.
    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 82);
    Save("boss8_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 110; }, 200));
    Save("boss8_attack2_walls");

    boss()->hitPoints = 10;
    // The controller drops to its between state once the boss withdraws after attack 2.
    ASSERT_TRUE(RunUntil([&] { return Controller()->state == ControllerState::Between; }, 300));
    EXPECT_EQ(boss()->phase, 99);
    EXPECT_EQ(RunningAttack(), 82) << "attack 3 waits for the recall";
    // 400 frames let the withdrawal reach the far depth.
    RunFrames(400);
    EXPECT_GE(boss()->posZ, SpawnDepth - 40);
    Save("boss8_withdrawn");

    // Jumps the timeline to the first entry with code 62 from the cursor on, after which the test
    // expects the second timeline to start, without waiting through the stage.
    int recall = TimelineCursor;
    while (recall < 5000 && StageTimeline[recall].code != 62) {
        recall++;
    }
    ASSERT_LT(recall, 5000);
    TimelineCursor = recall;
    ASSERT_TRUE(RunUntil([&] { return Controller()->state == ControllerState::SecondTimeline; }, 100));
    EXPECT_EQ(RunningAttack(), 83);
    // The return flight ends in phase 6 without a banner.
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6; }, 1000));
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0) << "no ceremony for the return";
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown >= 200; }, 400));
    Save("boss8_attack3_return");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 7 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 84);
    Save("boss8_attack4_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 190; }, 300));
    Save("boss8_attack4_bursts");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 8 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 85);
    Save("boss8_attack5_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 300; }, 400));
    Save("boss8_attack5_pinwheel");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 9 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 86);
    Save("boss8_attack6_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 200; }, 400));
    Save("boss8_attack6_wing");

    // The slot is kept before the death, since boss() returns nothing afterwards.
    const int slot = BossList[0][0];
    boss()->hitPoints = 0;
    // 12 frames for the death, the shot cancel and the freeing of the scenery.
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss8);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    EXPECT_EQ(SceneWork[2], -1);
    Save("boss8_destroyed");
}

}  // namespace
