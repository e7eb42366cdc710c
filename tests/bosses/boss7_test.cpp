/*
 * Checks the seventh boss's update routine and its helper objects, the afterimages and the repeat
 * spawner, by driving single frames and then reading the shared object pool, the attack timer and
 * the log of sound calls. Boss7Test places a player ship and the boss at fixed points. Its Frame
 * helper copies one dispatcher step: raise the boss's age, run UpdateBoss7, then tick the attack
 * clock. Tests that set phase, countdown and age with EnterPhase can therefore name the exact
 * frame of each event. TakeShots reports the enemy shots made so far and frees them, so each call
 * sees only new shots and the pool never fills. Later tests run the real dispatcher, the script
 * table and stage events, and a StageBossRun test plays stage 8's fight end to end, saving named
 * snapshots.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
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
// SetUp copies this into EnemyShotSpeed. Every aim check divides the boss's depth gap by the
// shot's own speed, so changing this changes both the step count and the tolerance the checks
// allow.
constexpr int ShotSpeed = 13;
// The player's centre.
constexpr int PlayerX = 1280;
// SetUp puts the ship record half of its 200 by 100 kind size back from these values, at (1180,
// 910), so that its centre is (1280, 960). The aimed shots are checked against that centre.
constexpr int PlayerY = 960;

// One shot as TakeShots records it: its origin, the point it reaches at ViewDepth if it keeps its
// velocity, its approach speed as a positive number, and the look and script fields copied from
// the object.
struct SeenShot {
    int kind;
    int fromX;
    int fromY;
    int targetX;
    int targetY;
    int speed;
    int frameBase;
    int spinRate;
    int scriptStep;
};

// The fixture holds the boss's pool slot in boss. Every helper that touches Boss() needs SetUp's
// spawn to have succeeded.
class Boss7Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        StageNumber = 8;
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss7, 912, 640);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        // The record's position is the ship's corner, offset by half its size, so the centre falls
        // on PlayerX and PlayerY.
        PlayerRecord.posX = PlayerX - 100;
        PlayerRecord.posY = PlayerY - 50;
        PlayerRecord.posZ = ViewDepth;
        // Tests that need another speed overwrite EnemyShotSpeed before EnterPhase or Frame. The
        // routine reads it when it fires, not when it spawns.
        EnemyShotSpeed = ShotSpeed;
        boss = SpawnObject(ObjectKind::Boss7, BossX, BossY, BossDepth);
        // ASSERT in SetUp stops the test if the pool had no room, so boss is a valid index in
        // every test body.
        ASSERT_GE(boss, 0);
    }

    GameObject& Boss() { return ObjectPool[boss]; }

    // One boss update as the dispatcher runs it, without the script, and the
    // attack clock's tick.
    int Frame()
    {
        // The age rises before the update, so a phase entered with age N first runs at N + 1. For
        // example, EnterPhase(4, 59, 59) reaches age 60 on its first frame, which is the lunge
        // frame.
        Boss().age++;
        const int result = UpdateBoss7(boss);
        // The clock ticks after the boss. That is why the opening test reads 19 * 60 - 1 right
        // after the frame that starts attack 0.
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; i++) {
            Frame();
        }
    }

    // Writes the fields directly and skips any transition work, so a test can start in the middle
    // of an attack. Resetting hitMode to 2 gives a known baseline that the later hit-mode checks
    // compare against.
    void EnterPhase(int phase, int countdown, int age)
    {
        Boss().phase = phase;
        Boss().countdown = countdown;
        Boss().age = age;
        Boss().hitMode = 2;
    }

    // Only these three kinds count as shots. EnemyBulletA is left alone, which lets the
    // attack-change test keep one as the shot that must survive.
    static bool IsShotKind(int kind)
    {
        return kind == ObjectKind::EnemyBulletD || kind == ObjectKind::EnemyBulletBlended ||
               kind == ObjectKind::EnemyBulletScripted;
    }

    // Frees the shots made since the last call, in slot order, and tells
    // where each was aimed: its position plus the steps it needs to the
    // player's depth.
    static std::vector<SeenShot> TakeShots()
    {
        std::vector<SeenShot> shots;
        for (GameObject& object : ObjectPool) {
            if (!IsShotKind(object.kind)) {
                continue;
            }
            // Shots that approach the view have a negative velZ, so the speed comes out positive.
            const int speed = -object.velZ;
            // Integer division of the depth gap. A shot at depth 300 moving 13 per frame gives the
            // 20 steps of the constants' comment, and a velX of 14 then aims 280 to the right. A
            // shot that is not approaching gets 0 steps, so its target equals its origin.
            const int steps = speed > 0 ? (object.posZ - ViewDepth) / speed : 0;
            shots.push_back({object.kind, object.posX, object.posY, object.posX + steps * object.velX,
                             object.posY + steps * object.velY, speed, object.frameBase, object.spinRate,
                             object.scriptStep});
            // Freeing inside the scan is what limits each call to the shots made since the
            // previous one. It also keeps long runs of volleys from exhausting the pool.
            object.kind = ObjectKind::FreeSlot;
        }
        return shots;
    }

    // The aimed point to within the rounding of the steps.
    static void ExpectAimedAt(const SeenShot& shot, int x, int y)
    {
        // The steps come from BossDepth, so this helper only fits shots that leave at the boss's
        // depth. The tolerance allows half a unit of velocity error per step plus one. At speed 13
        // that is 20 steps and up to 11 units either way.
        const int steps = (BossDepth - ViewDepth) / shot.speed;
        EXPECT_LE(std::abs(shot.targetX - x), steps / 2 + 1) << shot.targetX << " for " << x;
        EXPECT_LE(std::abs(shot.targetY - y), steps / 2 + 1) << shot.targetY << " for " << y;
    }

    // Runs the frames and keeps the shots of each by the clock given.
    std::map<int, std::vector<SeenShot>> RunCollecting(int frames, bool byAge)
    {
        // Keyed by the clock value after each frame. A later frame with the same key would replace
        // the earlier list. The map iterates in ascending clock order, which the countdown lists
        // in later tests rely on.
        std::map<int, std::vector<SeenShot>> shots;
        for (int i = 0; i < frames; i++) {
            Frame();
            std::vector<SeenShot> made = TakeShots();
            if (!made.empty()) {
                shots[byAge ? Boss().age : Boss().countdown] = made;
            }
        }
        return shots;
    }

    // The number the next PickRandom(max) gives, the sequence left as it was.
    static int PeekRandom(int max)
    {
        // Saves the generator, draws once and restores it, so the frame under test draws the same
        // number that was peeked.
        RandomGeneratorState state{};
        SaveRandomState(&state);
        const int value = PickRandom(max);
        RestoreRandomState(&state);
        return value;
    }

    int boss = -1;
};

TEST_F(Boss7Test, KindsHitPointsAndTimeLimits)
{
    struct KindCase {
        int kind;
        int spriteSet;
        int collisionClass;
        int hitShape;
        int hitMode;
        int hitPoints;
        int alpha;
        int blendMode;
    };
    // One row per kind spawned by SpawnObject. The boss's afterimage borrows the Boss7 sprite set,
    // and the plain Afterimage borrows the Boss8 set.
    const KindCase kinds[] = {
        {ObjectKind::Boss7, ObjectKind::Boss7, 2, 1, 2, 34, 255, 0},
        {ObjectKind::Boss7Afterimage, ObjectKind::Boss7, 0, 1, 3, 0, 240, 1},
        {ObjectKind::RepeatSpawner, ObjectKind::RepeatSpawner, 0, 1, 3, 1, 255, 1},
        {ObjectKind::Afterimage, ObjectKind::Boss8, 0, 1, 3, 0, 240, 1},
    };
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.kind);
        const int slot = SpawnObject(c.kind, 0, 0, 100);
        ASSERT_GE(slot, 0);
        const GameObject& object = ObjectPool[slot];
        EXPECT_EQ(object.spriteSet, c.spriteSet);
        EXPECT_EQ(object.collisionClass, c.collisionClass);
        EXPECT_EQ(object.hitShape, c.hitShape);
        EXPECT_EQ(object.hitMode, c.hitMode);
        EXPECT_EQ(object.hitPoints, c.hitPoints);
        EXPECT_EQ(object.alpha, c.alpha);
        EXPECT_EQ(object.blendMode, c.blendMode);
    }
    // These values belong to the boss that SetUp spawned, not to the rows spawned in the loop.
    EXPECT_EQ(Boss().maxHitPoints, 34);
    EXPECT_EQ(Boss().scoreValue, 100000);
    EXPECT_EQ(Boss().shotSound, 16);

    // Attacks 0-3 in stage 8, 4 and 5 in stage 14; normal difficulty adds 7 s.
    const int seconds[6] = {12, 3, 9, 3, 8, 4};
    // Row 7 of the table holds this boss. Its six attacks use columns 0 to 5, and columns 6 and 7
    // must stay zero.
    for (int attack = 0; attack < 8; attack++) {
        EXPECT_EQ(AttackTimeTable[7][attack], attack < 6 ? seconds[attack] : 0) << attack;
    }
    for (int attack = 0; attack < 6; attack++) {
        StartTimedAttack(7, attack);
        // Each start adds 7 seconds at 60 frames per second. Attack 0 gets (12 + 7) * 60 = 1140
        // frames, the clock that the opening test sees one tick later.
        EXPECT_EQ(Timer().timer, (seconds[attack] + 7) * 60) << attack;
    }
}

TEST_F(Boss7Test, ApproachEndsInTheOpeningOfAttackZeroAFrameLater)
{
    // The countdown of 5 does not delay anything. Phase 1 moves to 2 on the next frame, and attack
    // 0 opens only on the frame after that.
    EnterPhase(1, 5, 300);
    Frame();
    EXPECT_EQ(Boss().phase, 2);
    EXPECT_EQ(Timer().anchorY, 0) << "no clock yet";
    Frame();
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(Timer().anchorY, 7);
    EXPECT_EQ(Timer().anchorZ, 0);
    EXPECT_EQ(Timer().timer, 19 * 60 - 1) << "a tick after the start";
    EXPECT_EQ(Boss().scriptPattern, 43);
    EXPECT_EQ(Boss().scriptStep, 19);
    EXPECT_EQ(Boss().stepTimer, 1);
    EXPECT_EQ(Boss().countdown, 0);
    EXPECT_EQ(Boss().age, 0);
    EXPECT_EQ(Boss().hitMode, 2) << "the script decides when attack 0 can be hit";
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
    EXPECT_EQ(EffectPlays(17), 0);
    // Each orbiter points back at the boss, with the slot in phase and the boss's kind in state,
    // and starts at the boss's position.
    int orbiters = 0;
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::Orbiter) {
            orbiters++;
            EXPECT_EQ(object.phase, boss);
            EXPECT_EQ(object.state, ObjectKind::Boss7);
            EXPECT_EQ(object.posX, BossX);
            EXPECT_EQ(object.posY, BossY);
        }
    }
    EXPECT_EQ(orbiters, 4);
}

TEST_F(Boss7Test, OpeningOnAFullPoolStopsAtTheFirstMissingOrbiter)
{
    EnterPhase(2, 0, 0);
    // Two free slots are left, so only two of the four orbiters fit. The phase change and the
    // clock still happen.
    FillPoolLeaving(2, ObjectKind::BonusItem);
    Frame();
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 2);
    EXPECT_EQ(Timer().anchorY, 7);
}

TEST_F(Boss7Test, AttackZeroFiresSquareAndCrossVolleysFromEitherSide)
{
    // Age 10 ahead of the countdown keeps the lunge (age mod 60) out of the
    // first fifty frames of fire.
    EnterPhase(4, 0, 10);
    // Keyed by countdown. Within 100 frames the volleys come at countdown 60 and 90, and each is
    // followed 8 frames later by the other side's volley.
    const auto shots = RunCollecting(100, false);
    struct Expected {
        int countdown;
        int fromDx;
        int frameBase;
        int aims[5][2];
    };
    // The first volley comes from 800 to the right: one shot at the player plus four on the
    // diagonals, 280 out on each axis. The second comes from 800 to the left as a cross, 500 out
    // on each axis, with frame base 1.
    const Expected expected[] = {
        {60, 800, 0, {{0, 0}, {-280, -280}, {280, -280}, {-280, 280}, {280, 280}}},
        {68, -800, 1, {{0, 0}, {0, -500}, {0, 500}, {-500, 0}, {500, 0}}},
        {90, 800, 0, {{0, 0}, {-280, -280}, {280, -280}, {-280, 280}, {280, 280}}},
        {98, -800, 1, {{0, 0}, {0, -500}, {0, 500}, {-500, 0}, {500, 0}}},
    };
    ASSERT_EQ(shots.size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.countdown);
        ASSERT_EQ(shots.count(e.countdown), 1u);
        const std::vector<SeenShot>& list = shots.at(e.countdown);
        ASSERT_EQ(list.size(), 5u);
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(list[i].kind, ObjectKind::EnemyBulletD);
            EXPECT_EQ(list[i].fromX, BossX + e.fromDx);
            EXPECT_EQ(list[i].fromY, BossY);
            EXPECT_EQ(list[i].speed, ShotSpeed);
            EXPECT_EQ(list[i].frameBase, e.frameBase);
            ExpectAimedAt(list[i], PlayerX + e.aims[i][0], PlayerY + e.aims[i][1]);
        }
    }
    // One sound per complete volley. Four volleys give four plays.
    EXPECT_EQ(EffectPlays(16), 4);
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(Boss().hitMode, 2) << "attack 0 leaves the hit mode to the script";
}

TEST_F(Boss7Test, VolleyWithoutItsFifthShotIsSilent)
{
    // Countdown 59 becomes 60 on this frame, the first volley. Age 10 becomes 11, so no lunge
    // interferes.
    EnterPhase(4, 59, 10);
    // Four free slots leave room for only four of the volley's five shots. The sound needs the
    // fifth, so none plays.
    FillPoolLeaving(4, ObjectKind::BonusItem);
    Frame();
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 4);
    EXPECT_EQ(EffectPlays(16), 0);
}

TEST_F(Boss7Test, LungeFliesAtTheDrawnPointBesideThePlayerOnItsScriptStep)
{
    struct Lunge {
        int dx;
        int dy;
        int step;
    };
    // Indexed by the number drawn. The set has to reach four values, so PickRandom(3) must give
    // each of 0 to 3.
    const Lunge lunges[4] = {{-160, -400, 40}, {160, -400, 55}, {-400, 0, 70}, {400, 0, 85}};
    std::set<int> seen;
    for (int i = 0; i < 40 && seen.size() < 4; i++) {
        // Age 60 is a lunge frame (age mod 60 is 0), and countdown 60 also fires a volley.
        // TakeShots clears that volley so the pool stays free across the forty tries.
        EnterPhase(4, 59, 59);
        // Nonzero velocities that the lunge must clear, so a lunge that left them alone would
        // show.
        Boss().velX = 7;
        Boss().velY = 7;
        const int r = PeekRandom(3);
        Frame();
        TakeShots();
        SCOPED_TRACE(r);
        seen.insert(r);
        int dz = 0;
        int angle = 0;
        int speed = 0;
        // The expected flight comes from the same polar step routine, aimed at the drawn point
        // beside the player at ViewDepth. A nonzero return would mean no depth step exists.
        ASSERT_EQ(ComputePolarStepTowards(ShotSpeed, BossX, BossY, BossDepth, PlayerX + lunges[r].dx,
                                          PlayerY + lunges[r].dy, ViewDepth, &dz, &angle, &speed),
                  0);
        EXPECT_EQ(Boss().phase, 3);
        EXPECT_EQ(Boss().velX, 0);
        EXPECT_EQ(Boss().velY, 0);
        EXPECT_EQ(Boss().velZ, dz);
        EXPECT_EQ(Boss().angle, angle);
        EXPECT_EQ(Boss().speed, speed);
        EXPECT_EQ(Boss().scriptPattern, 43);
        // The script is left one step before the lunge's step with a timer of 1, so the boss's
        // script moves to that step on its next tick.
        EXPECT_EQ(Boss().scriptStep, lunges[r].step - 1);
        EXPECT_EQ(Boss().stepTimer, 1);
    }
    EXPECT_EQ(seen.size(), 4u);
}

// With no depth step the lunge is dropped and the frame ends there, so not
// even a passed threshold changes the attack before the next frame.
TEST_F(Boss7Test, LungeWithoutADepthStepEndsTheFrameInPhaseFour)
{
    // With no shot speed there is no depth step toward the target, which is what drops the lunge.
    EnemyShotSpeed = 0;
    EnterPhase(4, 59, 59);
    // Below half of 34, so the attack would change if the threshold were checked on this frame.
    Boss().hitPoints = 10;
    // Records the generator state after one draw, then rewinds, so the check after the frame shows
    // that exactly one number was drawn.
    RandomGeneratorState before{};
    SaveRandomState(&before);
    PickRandom(3);
    RandomGeneratorState afterOneDraw{};
    SaveRandomState(&afterOneDraw);
    RestoreRandomState(&before);
    Frame();
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(Timer().anchorZ, 0);
    RandomGeneratorState now{};
    SaveRandomState(&now);
    EXPECT_EQ(now.outputIndex, afterOneDraw.outputIndex) << "the lunge's number is drawn all the same";
    Frame();
    // The threshold takes effect on the following frame.
    EXPECT_EQ(Boss().phase, 5);
}

TEST_F(Boss7Test, LungingLeavesACopyOfEachPictureAndNothingElse)
{
    EnterPhase(3, 30, 120);
    // Even at 1 hit point the lunge does not change attacks.
    Boss().hitPoints = 1;
    Boss().frameBase = 8;
    Boss().animFrame = 2;
    Boss().animPeriod = 0;
    Boss().timer = 50;
    // One afterimage per lunging frame. Each copies the boss's position and current picture
    // fields.
    Frames(3);
    EXPECT_EQ(Boss().phase, 3) << "no change while lunging";
    // The lunge zeroes the countdown it was entered with.
    EXPECT_EQ(Boss().countdown, 0);
    EXPECT_EQ(TakeShots().size(), 0u);
    int copies = 0;
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::Boss7Afterimage) {
            copies++;
            EXPECT_EQ(object.posX, BossX);
            EXPECT_EQ(object.posY, BossY);
            EXPECT_EQ(object.posZ, BossDepth);
            EXPECT_EQ(object.frameBase, 8);
            EXPECT_EQ(object.animFrame, 2);
            EXPECT_EQ(object.animPeriod, 0);
            EXPECT_EQ(object.spriteSet, ObjectKind::Boss7);
        }
    }
    EXPECT_EQ(copies, 3);
}

// A lunge damages the boss below half; back in phase 4 the attack still
// waits its sixty frames before the threshold counts.
TEST_F(Boss7Test, DamageTakenInALungeChangesTheAttackAfterTheOpeningWait)
{
    // Runs through the dispatcher with the real script table, starting the boss's pattern 43 at
    // step 20, so the lunge and the return come from the script.
    BuildScriptTable();
    Boss().posX = 1280;
    Boss().posY = -800;
    Boss().posZ = 200;
    StartBossScript(Boss(), 43, 20);
    EnterPhase(4, 0, 0);
    bool lunged = false;
    for (int i = 0; i < 200 && !lunged; i++) {
        Boss().age++;
        // UpdateObjectOfKind also runs the script, which Frame leaves out.
        UpdateObjectOfKind(boss, ObjectKind::Boss7);
        lunged = Boss().phase == 3;
    }
    ASSERT_TRUE(lunged);
    // 10 is below half of 34, set while the boss is lunging.
    Boss().hitPoints = 10;
    int back = -1;
    for (int i = 0; i < 400 && back < 0; i++) {
        Boss().age++;
        UpdateObjectOfKind(boss, ObjectKind::Boss7);
        if (Boss().phase == 4) {
            back = i;
        }
    }
    ASSERT_GE(back, 0);
    // The return sets the countdown to 1. The wait below counts that frame as the first of sixty.
    EXPECT_EQ(Boss().countdown, 1);
    EXPECT_EQ(Boss().posZ, 200);
    // Starts at 1 to include the return frame.
    int frames = 1;
    while (Boss().phase == 4 && frames < 200) {
        Boss().age++;
        UpdateObjectOfKind(boss, ObjectKind::Boss7);
        frames++;
    }
    // The change comes only when sixty phase-4 frames have passed, even though the damage was done
    // before the return.
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(Boss().phase, 5);
    EXPECT_EQ(Timer().anchorZ, 1);
}

TEST_F(Boss7Test, AttackChangesWithTheirCeremonies)
{
    struct Case {
        int fromPhase;
        int wait;          // countdown at which the threshold first counts
        int startCountdown;
        int cancelled;
        int hitPoints;
        int nextAttack;
        int nextPhase;
        int nextAge;
        int nextCountdown;
        int nextHitPoints;
        int scriptStep;    // -1: unchanged
        int attachments;
        int banner;        // -1: no dim or banner
        bool freesPrevious;
        int cutIns;
    };
    // Rows go from attack 0 to 1, 1 to 2, 2 to 3 and 4 to 5. Hit points stay one above the
    // threshold through the wait, then drop to it. The half of 34 is 17, so 17 holds and 16
    // changes. The phase 10 row sets 12 during the wait and expects no change, so the half of 25
    // counts as 12 and 11 changes. Attack 5's countdown of -60 is its minute wait.
    const Case cases[] = {
        {4, 60, 0, ObjectKind::EnemyBulletD, 16, 1, 5, 23, 0, 34, 22, 0, -1, false, 0},
        {5, 60, 0, ObjectKind::EnemyBulletBlended, 16, 2, 6, 1, 0, 34, -1, 1, 0, false, 1},
        {6, 60, 0, ObjectKind::EnemyBulletScripted, 16, 3, 8, 1, 0, 16, -1, 0, 2, true, 1},
        {10, 40, 0, ObjectKind::EnemyBulletD, 11, 5, 11, 1, -60, 11, -1, 1, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromPhase);
        // Only the boss and the clock survive between rows, so each row counts its own sparks,
        // rings and banners.
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::Boss7 && object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
        HeadlessClearSoundCalls();
        // Stale dim and banner left in SceneWork. Rows without a banner must leave them in place.
        // Other rows replace them and either free them or leave them beside the new ones.
        const int leftoverDim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
        const int leftoverBanner = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 7);
        SceneWork[0] = leftoverDim;
        SceneWork[1] = leftoverBanner;
        // One shot of the kind the attack cancels, and one EnemyBulletA that no change may touch.
        const int doomed = SpawnObject(c.cancelled, 1280, 960, 200);
        const int spared = SpawnObject(ObjectKind::EnemyBulletA, 1280, 960, 200);
        EnterPhase(c.fromPhase, c.startCountdown, 7);
        Boss().scriptPattern = 43;
        Boss().scriptStep = 21;
        // Attack 4 is checked against a maximum of 25, the others against 34.
        Boss().maxHitPoints = c.fromPhase == 10 ? 25 : 34;
        Boss().hitPoints = c.hitPoints + 1;
        // The first wait - 1 frames run at one point above the threshold, so only the last frame
        // of the wait sees the drop.
        Frames(c.wait - 1);
        Boss().hitPoints = c.hitPoints;
        Frame();
        ASSERT_EQ(Boss().phase, c.nextPhase) << "strictly below half at the end of the wait";
        EXPECT_EQ(Timer().anchorY, 7);
        EXPECT_EQ(Timer().anchorZ, c.nextAttack);
        EXPECT_EQ(Boss().age, c.nextAge);
        EXPECT_EQ(Boss().countdown, c.nextCountdown);
        // Attacks 1 and 2 start with full 34 points. The change to attack 3 keeps 16, and the
        // change to attack 5 keeps 11.
        EXPECT_EQ(Boss().hitPoints, c.nextHitPoints);
        EXPECT_EQ(Boss().hitMode, 2);
        EXPECT_EQ(Boss().scriptStep, c.scriptStep == -1 ? 21 : c.scriptStep);
        EXPECT_EQ(ObjectPool[doomed].kind, ObjectKind::FreeSlot);
        EXPECT_GE(CountKind(ObjectKind::CancelSpark), 1);
        EXPECT_EQ(ObjectPool[spared].kind, ObjectKind::EnemyBulletA);
        EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
        EXPECT_EQ(EffectPlays(17), 1);
        EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), c.attachments);
        for (const GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::PulsingAttachment) {
                EXPECT_EQ(object.phase, boss);
                EXPECT_EQ(object.state, ObjectKind::Boss7);
                EXPECT_EQ(object.frameBase, 1);
                EXPECT_EQ(object.scale, 5.0);
                EXPECT_EQ(object.spinRate, 2);
                EXPECT_EQ(object.anchorZ, 1);
                EXPECT_EQ(object.posZ, Boss().posZ + 1);
            }
        }
        EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), c.cutIns);
        for (const GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::CutInPortrait) {
                EXPECT_EQ(object.phase, 1);
                EXPECT_EQ(object.posX, 2320);
                EXPECT_EQ(object.posY, 960);
            }
        }
        if (c.banner < 0) {
            EXPECT_EQ(SceneWork[0], leftoverDim);
            EXPECT_EQ(SceneWork[1], leftoverBanner);
            continue;
        }
        const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
        const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
        ASSERT_NE(dim, nullptr);
        ASSERT_NE(banner, nullptr);
        EXPECT_NE(SceneWork[0], leftoverDim);
        EXPECT_EQ(dim->drawPriority, 20);
        EXPECT_EQ(banner->frameBase, c.banner);
        // When the previous dim and banner are freed, only the new pair remains. Otherwise the
        // stale pair is still counted.
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade), c.freesPrevious ? 1 : 2);
        EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), c.freesPrevious ? 1 : 2);
    }
}

TEST_F(Boss7Test, LastAttacksNeverChange)
{
    // Attacks 3 and 5 run to the end. Three hundred frames at 1 hit point still leave the phase as
    // it is.
    for (const int phase : {8, 11}) {
        SCOPED_TRACE(phase);
        EnterPhase(phase, 0, 1);
        Boss().hitPoints = 1;
        Frames(300);
        TakeShots();
        EXPECT_EQ(Boss().phase, phase);
    }
}

TEST_F(Boss7Test, SwingPoseShowsItsPicturesTenFourFourAndSixtyFrames)
{
    struct Case {
        int phase;
        int endLook;
        int endCount;
        int endPeriod;
    };
    // Attack 5 stays quiet while its countdown is below 0.
    const Case cases[] = {{0, 0, 4, 4}, {99, 0, 4, 4}, {11, 12, 1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // The negative countdown keeps each phase from firing during the 78 frames.
        EnterPhase(c.phase, -100, 1);
        Boss().frameBase = 16;
        Boss().animFrame = 0;
        Boss().animFrameCount = 4;
        Boss().animPeriod = 0;
        // Ten frames on the first picture make its run nine frames long, because the first
        // decrement happens on the entry frame. Then frames 1 and 2 show four frames each, frame 3
        // shows sixty, and 0 returns on the 78th frame.
        Boss().timer = 10;
        std::vector<int> frames;
        for (int i = 0; i < 78; i++) {
            Frame();
            frames.push_back(Boss().animFrame);
        }
        const std::vector<int> expected = [] {
            std::vector<int> v(9, 0);
            v.insert(v.end(), 4, 1);
            v.insert(v.end(), 4, 2);
            v.insert(v.end(), 60, 3);
            v.push_back(0);
            return v;
        }();
        EXPECT_EQ(frames, expected);
        // After the pose the look falls back to frame base 0 with four pictures at period 4. In
        // phase 11 it instead becomes frame base 12, one picture held for 60.
        EXPECT_EQ(Boss().frameBase, c.endLook);
        EXPECT_EQ(Boss().animFrameCount, c.endCount);
        EXPECT_EQ(Boss().animPeriod, c.endPeriod);
        TakeShots();
    }
    // A still picture that is no swing pose ends at its first tick.
    EnterPhase(0, 0, 1);
    Boss().frameBase = 2;
    Boss().animPeriod = 0;
    // The timer of 1 runs out on the first tick.
    Boss().timer = 1;
    Frame();
    EXPECT_EQ(Boss().frameBase, 0);
    EXPECT_EQ(Boss().animPeriod, 4);
}

TEST_F(Boss7Test, AttackOneSwingsAndThrowsRowsOfNineAcrossThePlayer)
{
    EnterPhase(5, 0, 0);
    // Sixty frames from age 0: hit mode and the swing sound stay unchanged until age 60.
    Frames(59);
    EXPECT_EQ(Boss().hitMode, 2);
    EXPECT_EQ(EffectPlays(57), 0);
    Frame();
    EXPECT_EQ(Boss().hitMode, 0);
    EXPECT_EQ(Boss().frameBase, 12) << "age 60 swings";
    EXPECT_EQ(Boss().animPeriod, 0);
    EXPECT_EQ(Boss().timer, 10);
    EXPECT_EQ(EffectPlays(57), 1);
    // Keyed by age: rows of nine leave at ages 70 and 100, and a second swing pose comes at age
    // 90.
    const auto shots = RunCollecting(59, true);
    EXPECT_EQ(EffectPlays(57), 2);
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_EQ(shots.count(70), 1u);
    ASSERT_EQ(shots.count(100), 1u);
    // The end shots of each row use distinct variants. The second row uses 3 to 5 and runs the
    // other way.
    const int firstVariants[9] = {0, 1, 1, 1, 1, 1, 1, 1, 2};
    const int secondVariants[9] = {5, 4, 4, 4, 4, 4, 4, 4, 3};
    for (int i = 0; i < 9; i++) {
        SCOPED_TRACE(i);
        const SeenShot& first = shots.at(70)[i];
        EXPECT_EQ(first.kind, ObjectKind::EnemyBulletBlended);
        EXPECT_EQ(first.frameBase, firstVariants[i]);
        EXPECT_EQ(first.fromX, BossX);
        // Shot i of the first row aims 300 * (i - 4) from the player, from -1200 to +1200. The
        // second row is mirrored.
        ExpectAimedAt(first, PlayerX + 300 * (i - 4), PlayerY);
        const SeenShot& second = shots.at(100)[i];
        EXPECT_EQ(second.frameBase, secondVariants[i]);
        ExpectAimedAt(second, PlayerX + 300 * (4 - i), PlayerY);
    }
    EXPECT_EQ(EffectPlays(16), 2);
    EXPECT_EQ(Boss().frameBase, 16) << "age 90 swings the other way";
}

TEST_F(Boss7Test, AttackTwoPeriodFollowsTheShotSpeed)
{
    // The first stream leaves at age mod P = 10, the second at P / 2 + 10.
    struct Case {
        int shotSpeed;
        int period;
    };
    // The cases fit a period of 80 - 5 * speed with a floor of 22: speed 3 gives 65, speed 11
    // gives 25, and speed 12 would give 20 but gets 22.
    const Case cases[] = {{1, 75}, {3, 65}, {11, 25}, {12, 22}, {20, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotSpeed);
        EnemyShotSpeed = c.shotSpeed;
        EnterPhase(6, 60, 0);
        std::vector<int> ages;
        for (int i = 0; i < 2 * c.period; i++) {
            Frame();
            if (!TakeShots().empty()) {
                ages.push_back(Boss().age);
            }
        }
        // The half is an integer: a period of 25 fires the second stream at age 12 + 10 = 22.
        const std::vector<int> expected = {10, c.period / 2 + 10, c.period + 10, c.period + c.period / 2 + 10};
        EXPECT_EQ(ages, expected);
    }
}

TEST_F(Boss7Test, AttackTwoThrowsOneCurvingShotPerSpeedToEachSide)
{
    EnemyShotSpeed = 3;
    EnterPhase(6, 60, 0);
    // Speed 3 gives a period of 65, so the streams leave at ages 10 and 65 / 2 + 10 = 42.
    const auto shots = RunCollecting(65, true);
    ASSERT_EQ(shots.size(), 2u);
    struct Side {
        int age;
        int targetX;
        int frameBase;
        int step;
    };
    // Each side aims at a fixed x rather than at the player's x. The two sides differ in frame
    // base and script step.
    const Side sides[2] = {{10, 10240 - PlayerX, 0, 89}, {42, -5120 - PlayerX, 1, 94}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.age);
        ASSERT_EQ(shots.count(side.age), 1u);
        const std::vector<SeenShot>& list = shots.at(side.age);
        ASSERT_EQ(list.size(), 3u);
        std::vector<int> speeds;
        for (const SeenShot& shot : list) {
            speeds.push_back(shot.speed);
            EXPECT_EQ(shot.kind, ObjectKind::EnemyBulletScripted);
            EXPECT_EQ(shot.frameBase, side.frameBase);
            EXPECT_EQ(shot.scriptStep, side.step);
            EXPECT_EQ(shot.fromX, BossX);
            const int steps = (BossDepth - ViewDepth) / shot.speed;
            EXPECT_LE(std::abs(shot.targetX - side.targetX), steps / 2 + 1);
            EXPECT_LE(std::abs(shot.targetY - PlayerY), steps / 2 + 1);
        }
        std::sort(speeds.begin(), speeds.end());
        // One shot at each speed from 1 to the shot speed, so a speed of 3 gives three shots.
        EXPECT_EQ(speeds, (std::vector<int>{1, 2, 3}));
    }
    // These streams make no sound 16. Only the two swings at half periods sound.
    EXPECT_EQ(EffectPlays(16), 0);
    EXPECT_EQ(EffectPlays(57), 2);
}

TEST_F(Boss7Test, AttackThreeFansSevenStreamsAcrossThePlayer)
{
    struct PeriodCase {
        int shotSpeed;
        int period;
    };
    // The cases fit 160 - 10 * speed with a floor of 22: speed 4 gives 120, speed 12 gives 40, and
    // speed 14 would give 20 but gets 22.
    const PeriodCase periods[] = {{1, 150}, {4, 120}, {12, 40}, {14, 22}};
    for (const PeriodCase& c : periods) {
        SCOPED_TRACE(c.shotSpeed);
        EnemyShotSpeed = c.shotSpeed;
        EnterPhase(8, 60, 0);
        std::vector<int> ages;
        for (int i = 0; i < c.period; i++) {
            const int swings = EffectPlays(57);
            Frame();
            if (EffectPlays(57) > swings) {
                ages.push_back(Boss().age);
            }
            TakeShots();
        }
        EXPECT_EQ(ages, (std::vector<int>{c.period / 2, c.period}));
    }

    EnemyShotSpeed = 4;
    HeadlessClearSoundCalls();
    // Age 119 becomes 120, one full period at speed 4, so this frame swings and fans.
    EnterPhase(8, 60, 119);
    // Setting the cursor to the boss's slot makes the fan's shots take slots in the order they are
    // made, the order TakeShots reports.
    PoolCursor = boss;
    Frame();
    EXPECT_EQ(Boss().frameBase, 4);
    std::vector<SeenShot> fan = TakeShots();
    // Streams n = 6 .. 0, each with speeds 4, 3, 2.
    ASSERT_EQ(fan.size(), 21u);
    for (int i = 0; i < 21; i++) {
        SCOPED_TRACE(i);
        const int n = 6 - i / 3;
        EXPECT_EQ(fan[i].kind, ObjectKind::EnemyBulletD);
        EXPECT_EQ(fan[i].speed, 4 - i % 3);
        EXPECT_EQ(fan[i].frameBase, n + 1);
        EXPECT_EQ(fan[i].spinRate, 10);
        const int steps = (BossDepth - ViewDepth) / fan[i].speed;
        // Stream n aims 400 * n from 1200 left of the player: n = 0 aims at -1200 and n = 6 at
        // +1200.
        EXPECT_LE(std::abs(fan[i].targetX - (PlayerX - 1200 + 400 * n)), steps / 2 + 1);
    }
    EXPECT_EQ(EffectPlays(16), 1);
    EXPECT_EQ(EffectPlays(57), 1);
    // Sixty frames reach age 180, the half-period swing, which uses frame base 8 and fans the
    // streams in the opposite order.
    Frames(60);
    EXPECT_EQ(Boss().frameBase, 8);
    fan = TakeShots();
    ASSERT_EQ(fan.size(), 21u);
    EXPECT_EQ(fan.front().frameBase, 7) << "n = 0 first, variant 7 - n";
    EXPECT_EQ(fan.back().frameBase, 1);
}

TEST_F(Boss7Test, AttackFourSweepsSingleShotsAcrossTheBoss)
{
    EnterPhase(10, 0, 1);
    // Keyed by countdown, starting at countdown 1, so 119 frames cover countdowns 2 to 120.
    const auto shots = RunCollecting(119, false);
    std::vector<int> countdowns;
    for (const auto& entry : shots) {
        countdowns.push_back(entry.first);
        ASSERT_EQ(entry.second.size(), 1u);
    }
    // Seven shots 4 frames apart from countdown 50, then seven more from 90.
    EXPECT_EQ(countdowns, (std::vector<int>{50, 54, 58, 62, 66, 70, 74, 90, 94, 98, 102, 106, 110, 114}));
    // Each shot's origin moves 640 across the boss, from 1920 on one side to 1920 on the other.
    // The second sweep is mirrored with frame base 0.
    const int offsets[7] = {1920, 1280, 640, 0, -640, -1280, -1920};
    for (int i = 0; i < 7; i++) {
        SCOPED_TRACE(i);
        const SeenShot& right = shots.at(50 + 4 * i)[0];
        EXPECT_EQ(right.fromX, BossX + offsets[i]);
        EXPECT_EQ(right.frameBase, 1);
        ExpectAimedAt(right, PlayerX, PlayerY);
        const SeenShot& left = shots.at(90 + 4 * i)[0];
        EXPECT_EQ(left.fromX, BossX - offsets[i]);
        EXPECT_EQ(left.frameBase, 0);
    }
    EXPECT_EQ(EffectPlays(16), 0);
    EXPECT_EQ(EffectPlays(57), 2) << "poses at countdown 40 and 80";
    EXPECT_EQ(Boss().hitMode, 2) << "attack 4 leaves the hit mode to its script";
}

TEST_F(Boss7Test, AttackFiveTurnsShrinkingRingsAfterItsMinuteWait)
{
    EnemyShotSpeed = 13;
    // Countdown -60 reaches -1 after 59 frames. The next 81 frames cover countdowns 0 to 80.
    EnterPhase(11, -60, 1);
    Frames(59);
    EXPECT_EQ(Boss().hitMode, 2);
    EXPECT_EQ(TakeShots().size(), 0u);
    const auto shots = RunCollecting(81, false);
    EXPECT_EQ(Boss().hitMode, 0);
    std::vector<int> countdowns;
    for (const auto& entry : shots) {
        countdowns.push_back(entry.first);
        EXPECT_EQ(entry.second.size(), 8u);
    }
    std::vector<int> expected;
    for (int c = 10; c <= 19; c++) {
        expected.push_back(c);
    }
    for (int c = 50; c <= 59; c++) {
        expected.push_back(c);
    }
    // Ten rings in a row from countdown 10 and from 50, eight shots each.
    EXPECT_EQ(countdowns, expected);
    // The first ring: radius 2400 straight up, turned by 45 degrees a shot.
    const std::vector<SeenShot>& ring = shots.at(10);
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        int rx = 0;
        int ry = 0;
        RotateVector(0, -2400, 45 * i, &rx, &ry);
        EXPECT_EQ(ring[i].fromX, BossX + rx);
        EXPECT_EQ(ring[i].fromY, BossY + ry);
        // 13 / 2 gives 6.
        EXPECT_EQ(ring[i].speed, 6) << "half the shot speed";
        EXPECT_EQ(ring[i].frameBase, 0);
        const int steps = (BossDepth - ViewDepth) / 6;
        // Each shot aims at the player shifted against its ring offset by one eighth, so the ring
        // closes in as it approaches.
        EXPECT_LE(std::abs(ring[i].targetX - (PlayerX - rx / 8)), steps / 2 + 1);
        EXPECT_LE(std::abs(ring[i].targetY - (PlayerY - ry / 8)), steps / 2 + 1);
    }
    // The last ring of a burst starts from the anchor moved nine times.
    int rx = 0;
    int ry = 0;
    // Each ring moves its anchor by (-240, +240). The tenth ring, nine moves on, starts from
    // (-2160, -240) before turning.
    RotateVector(-9 * 240, -2400 + 9 * 240, 0, &rx, &ry);
    EXPECT_EQ(shots.at(19)[0].fromX, BossX + rx);
    EXPECT_EQ(shots.at(19)[0].fromY, BossY + ry);
    EXPECT_EQ(EffectPlays(16), 0);
    EXPECT_EQ(EffectPlays(57), 3) << "poses at countdown 0, 40 and 80";

    // The half speed never drops below 1.
    EnemyShotSpeed = 1;
    // Countdown 9 becomes 10, a ring frame. With speed 1 the half would be 0.
    EnterPhase(11, 9, 1);
    Frame();
    const std::vector<SeenShot> slow = TakeShots();
    ASSERT_EQ(slow.size(), 8u);
    EXPECT_EQ(slow[0].speed, 1);
}

TEST_F(Boss7Test, DeathSortsTheBulletsAndCentresTheSetOnTheLastPicture)
{
    struct Case {
        int frameBase;
        int animFrame;
        int centreX;
        int centreY;
    };
    // The centre depends on frame base and picture. Base 4 or 8 with picture 1 or 2, and base 12
    // with picture 0 or base 16 with picture 3, set the centres listed. The other rows keep the
    // 33, 44 preset.
    const Case cases[] = {{4, 1, 216, 520}, {8, 1, 216, 520}, {4, 2, 216, 312}, {8, 2, 216, 312},
                          {12, 0, 456, 288}, {16, 3, 456, 288}, {0, 3, 33, 44},  {8, 3, 33, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameBase << "+" << c.animFrame);
        // The pool is cleared down to the clock each row, so the bullets and explosion counted are
        // this row's.
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
        ObjectPool[boss].kind = ObjectKind::Boss7;
        SpriteSetTable[ObjectKind::Boss7].centreX = 33;
        SpriteSetTable[ObjectKind::Boss7].centreY = 44;
        // Attack 3's clock, with 77 as the value to capture.
        StartTimedAttack(7, 3);
        Timer().anchorX = 77;
        SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
        SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 2);
        const int kinds[4] = {ObjectKind::EnemyBulletA, ObjectKind::EnemyBulletScripted, ObjectKind::EnemyBulletD,
                              ObjectKind::EnemyBulletBlended};
        int bullets[4];
        for (int i = 0; i < 4; i++) {
            bullets[i] = SpawnObject(kinds[i], 1280, 960, 200);
        }
        GameObject& dead = ObjectPool[boss];
        // Zeroes every field first, so only the look set below reaches the explosion.
        dead = GameObject{};
        dead.posX = BossX;
        dead.posY = BossY;
        dead.posZ = BossDepth;
        dead.spriteSet = ObjectKind::Boss7;
        dead.frameBase = c.frameBase;
        dead.animFrame = c.animFrame;
        dead.animFrameCount = 4;
        dead.animPeriod = 0;
        dead.facing = 30;
        // A free slot marks the boss as already destroyed. UpdateBoss7 then runs only its death
        // work and returns -1.
        dead.kind = ObjectKind::FreeSlot;
        EXPECT_EQ(UpdateBoss7(boss), -1);
        // The clock's anchorX is stored under row 7, attack 3.
        EXPECT_EQ(TimeRecords[1][7][3], 77) << "captured";
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
        EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(ObjectPool[bullets[0]].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(ObjectPool[bullets[1]].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(ObjectPool[bullets[2]].kind, ObjectKind::FreeSlot);
        // The blended bullets survive, while the other three kinds are cancelled with a single
        // spark between them.
        EXPECT_EQ(ObjectPool[bullets[3]].kind, ObjectKind::EnemyBulletBlended);
        EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
        ASSERT_EQ(CountKind(ObjectKind::BossExplosion), 1);
        for (const GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::BossExplosion) {
                EXPECT_EQ(object.posX, BossX);
                EXPECT_EQ(object.posZ, BossDepth);
                EXPECT_EQ(object.frameBase, c.frameBase);
                EXPECT_EQ(object.animPeriod, 0);
                EXPECT_EQ(object.facing, 30);
            }
        }
        EXPECT_EQ(SpriteSetTable[ObjectKind::Boss7].centreX, c.centreX);
        EXPECT_EQ(SpriteSetTable[ObjectKind::Boss7].centreY, c.centreY);
    }
}

// The pool's last free slot is the one the boss has just left: its explosion
// takes it and still wears the boss's look.
TEST_F(Boss7Test, ExplosionInTheBossesOwnSlotKeepsTheBossesLook)
{
    SpriteSetTable[ObjectKind::Boss7].centreX = 33;
    SpriteSetTable[ObjectKind::Boss7].centreY = 44;
    // Slot 5 now holds a bonus item that must survive the death's cleanup of SceneWork.
    SceneWork[0] = 5;   // stale: no longer a dim
    ObjectPool[5].kind = ObjectKind::BonusItem;
    // No free slot is left except the boss's own, freed below.
    FillPoolLeaving(0, ObjectKind::BonusItem);
    Boss().frameBase = 12;
    Boss().animFrame = 1;
    Boss().facing = 45;
    Boss().kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss7(boss), -1);
    ASSERT_EQ(Boss().kind, ObjectKind::BossExplosion);
    EXPECT_EQ(Boss().spriteSet, ObjectKind::Boss7);
    EXPECT_EQ(Boss().frameBase, 12);
    EXPECT_EQ(Boss().facing, 45);
    EXPECT_EQ(Boss().posX, BossX);
    // Frame base 12 with picture 1 sets the 456 centre, the same as picture 0 in the previous
    // test.
    EXPECT_EQ(SpriteSetTable[ObjectKind::Boss7].centreX, 456);
    EXPECT_EQ(ObjectPool[5].kind, ObjectKind::BonusItem);
}

TEST_F(Boss7Test, DeathWithoutRoomForTheExplosionLeavesTheSetAlone)
{
    SpriteSetTable[ObjectKind::Boss7].centreX = 33;
    SpriteSetTable[ObjectKind::Boss7].centreY = 44;
    Boss().frameBase = 12;
    FillPoolLeaving(0, ObjectKind::BonusItem);
    // No free slot is left for the explosion anywhere.
    Boss().kind = ObjectKind::BonusItem;   // taken again before the routine ran
    EXPECT_EQ(UpdateBoss7(boss), -1);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 0);
    EXPECT_EQ(SpriteSetTable[ObjectKind::Boss7].centreX, 33);
    EXPECT_EQ(SpriteSetTable[ObjectKind::Boss7].centreY, 44);
    // Indices outside the pool return -1.
    EXPECT_EQ(UpdateBoss7(-1), -1);
    EXPECT_EQ(UpdateBoss7(ObjectPoolSize), -1);
}

TEST_F(Boss7Test, ShotDownThroughTheDispatcherExplodesScoresAndCaptures)
{
    StartTimedAttack(7, 3);
    EnterPhase(8, 100, 5);
    // Zero hit points let the dispatcher's hit handling destroy the boss on this update.
    Boss().hitPoints = 0;
    UpdateObjectOfKind(boss, ObjectKind::Boss7);
    EXPECT_EQ(Boss().kind, ObjectKind::FreeSlot);
    // The score gains 100000 plus the clock's phase, the bonus for the time left, and the test
    // needs that bonus to be positive.
    EXPECT_EQ(PlayerRecord.score, 100000 + Timer().phase);
    EXPECT_GT(Timer().phase, 0) << "the bonus of the time left";
    EXPECT_EQ(CountKind(ObjectKind::Explosion), 1);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1);
}

TEST_F(Boss7Test, FrozenWorldStopsTheBossButNotItsAfterimages)
{
    EnterPhase(5, 100, 9);
    const int image = SpawnObject(ObjectKind::Boss7Afterimage, 0, 0, 100);
    const int spawner = SpawnObject(ObjectKind::RepeatSpawner, 0, 0, 200);
    ObjectPool[spawner].age = 8;
    // While the world is frozen, the boss and the spawner return -1 without acting.
    HitFreezeState = 2;
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(Boss().countdown, 100);
    EXPECT_EQ(TakeShots().size(), 0u);
    // Age 8 would normally make a copy, so the unchanged count shows the freeze.
    EXPECT_EQ(UpdateRepeatSpawner(spawner), -1);
    EXPECT_EQ(CountKind(ObjectKind::RepeatSpawner), 1);
    EXPECT_EQ(UpdateAfterimage(image), 0);
    // The afterimage still fades: 240 down to 224, 16 per update.
    EXPECT_EQ(ObjectPool[image].alpha, 224);
}

TEST_F(Boss7Test, AfterimagesFadeOutInFifteenFrames)
{
    for (const int kind : {ObjectKind::Boss7Afterimage, ObjectKind::Afterimage}) {
        SCOPED_TRACE(kind);
        const int image = SpawnObject(kind, 0, 0, 100);
        int frames = 0;
        while (ObjectPool[image].kind == kind && frames < 100) {
            UpdateAfterimage(image);
            frames++;
        }
        // Both kinds start at alpha 240 and lose 16 per update, so the fifteenth update empties
        // them.
        EXPECT_EQ(frames, 15);
    }
    const int other = SpawnObject(ObjectKind::BonusItem, 0, 0, 100);
    ObjectPool[other].alpha = 10;
    // Other kinds are ignored and keep their alpha.
    EXPECT_EQ(UpdateAfterimage(other), -1);
    EXPECT_EQ(ObjectPool[other].alpha, 10);
    EXPECT_EQ(UpdateAfterimage(-1), -1);
}

TEST_F(Boss7Test, RepeatSpawnerTrailsCopiesThatFadeInSixtyFourFrames)
{
    const int spawner = SpawnObject(ObjectKind::RepeatSpawner, 640, 320, 200);
    std::vector<int> copyAges;
    for (int age = 1; age <= 16; age++) {
        ObjectPool[spawner].age = age;
        const int before = CountKind(ObjectKind::RepeatSpawner);
        UpdateRepeatSpawner(spawner);
        if (CountKind(ObjectKind::RepeatSpawner) > before) {
            copyAges.push_back(age);
        }
    }
    // A copy every eighth age.
    EXPECT_EQ(copyAges, (std::vector<int>{8, 16}));
    int copy = -1;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (slot != spawner && ObjectPool[slot].kind == ObjectKind::RepeatSpawner) {
            copy = slot;
            // Copies take phase 1 and a script pattern of 0 with step -1, so they trail without
            // flying the route.
            EXPECT_EQ(ObjectPool[slot].phase, 1);
            EXPECT_EQ(ObjectPool[slot].posX, 640);
            EXPECT_EQ(ObjectPool[slot].posY, 320);
            EXPECT_EQ(ObjectPool[slot].posZ, 200);
            EXPECT_EQ(ObjectPool[slot].scriptPattern, 0);
            EXPECT_EQ(ObjectPool[slot].scriptStep, -1);
            EXPECT_EQ(ObjectPool[slot].stepTimer, 1);
        }
    }
    ASSERT_GE(copy, 0);
    std::map<int, int> lookFrom;
    int frames = 0;
    while (ObjectPool[copy].kind == ObjectKind::RepeatSpawner && frames < 100) {
        UpdateRepeatSpawner(copy);
        frames++;
        if (ObjectPool[copy].kind == ObjectKind::RepeatSpawner && lookFrom.count(ObjectPool[copy].frameBase) == 0) {
            lookFrom[ObjectPool[copy].frameBase] = frames;
        }
    }
    // Copies start at 255 and lose 4 per update. They change look at 255 - 96 = 159 after 24
    // updates and 255 - 176 = 79 after 44, and fall below zero on the 64th.
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(lookFrom[0], 1);
    EXPECT_EQ(lookFrom[1], 24) << "alpha 159";
    EXPECT_EQ(lookFrom[2], 44) << "alpha 79";

    // A full pool skips the copy.
    FillPoolLeaving(0, ObjectKind::BonusItem);
    // Age 24 is a copy age, but the full pool has no slot. The spawner goes on and returns 0.
    ObjectPool[spawner].age = 24;
    EXPECT_EQ(UpdateRepeatSpawner(spawner), 0);
    EXPECT_EQ(ObjectPool[spawner].kind, ObjectKind::RepeatSpawner);
}

TEST_F(Boss7Test, RepeatSpawnerHandsItsScriptToTheEnemyItDelivers)
{
    struct Case {
        int kind;
        int freeSlots;
        bool delivered;
    };
    // Delivery needs both a nonzero kind in anchorZ and a free slot.
    const Case cases[] = {
        {ObjectKind::SmallEnemyE, 10, true},
        {ObjectKind::SmallEnemyE, 0, false},
        {0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " with " << c.freeSlots);
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
        const int spawner = SpawnObject(ObjectKind::RepeatSpawner, -700, 1100, 200);
        GameObject& s = ObjectPool[spawner];
        // Phase 2 is the delivering state. Whatever the case, the spawner is spent on this update.
        s.phase = 2;
        s.anchorZ = c.kind;
        s.shotKind = ObjectKind::EnemyBulletB;
        s.shotSound = 16;
        s.scriptPattern = 42;
        s.scriptStep = 72;
        s.stepTimer = 1;
        FillPoolLeaving(c.freeSlots, ObjectKind::BonusItem);
        EXPECT_EQ(UpdateRepeatSpawner(spawner), -1);
        EXPECT_NE(ObjectPool[spawner].kind, ObjectKind::RepeatSpawner) << "the spawner is spent";
        if (!c.delivered) {
            EXPECT_EQ(CountKind(ObjectKind::SmallEnemyE), 0);
            continue;
        }
        int found = 0;
        for (const GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::SmallEnemyE) {
                found++;
                EXPECT_EQ(object.posX, -700);
                EXPECT_EQ(object.posY, 1100);
                EXPECT_EQ(object.posZ, 200);
                EXPECT_EQ(object.shotKind, ObjectKind::EnemyBulletB);
                EXPECT_EQ(object.shotSound, 16);
                EXPECT_EQ(object.scriptPattern, 42);
                EXPECT_EQ(object.scriptStep, 72);
                EXPECT_EQ(object.stepTimer, 1);
            }
        }
        EXPECT_EQ(found, 1);
    }
    EXPECT_EQ(UpdateRepeatSpawner(-1), -1);
    EXPECT_EQ(UpdateRepeatSpawner(ObjectPoolSize), -1);
}

// Stage 8's spawner as the event leaves it, run by the dispatcher: it flies
// its route, trailing copies, and turns into a flier that fires and leaves.
TEST_F(Boss7Test, StageSpawnerFliesTrailsAndDelivers)
{
    BuildScriptTable();
    ScrollState.forwardSpeed = 5;
    // The event returns -1. The test then finds the spawner through the dispatcher's run.
    ASSERT_EQ(HandleStage8Event(33, 160, 120), -1);
    int copiesSeen = 0;
    int frames = 0;
    while (CountKind(ObjectKind::SmallEnemyE) == 0 && frames < 600) {
        UpdateAllObjects();
        // Subtracting one leaves out the moving spawner itself.
        copiesSeen = std::max(copiesSeen, CountKind(ObjectKind::RepeatSpawner) - 1);
        frames++;
    }
    ASSERT_EQ(CountKind(ObjectKind::SmallEnemyE), 1);
    EXPECT_GE(copiesSeen, 7);
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::SmallEnemyE) {
            EXPECT_EQ(object.scriptPattern, 42);
            EXPECT_EQ(object.shotKind, ObjectKind::EnemyBulletB);
            EXPECT_EQ(object.posZ, 200);
        }
        if (object.kind == ObjectKind::RepeatSpawner) {
            // Once delivered, the flying spawner is gone and only phase 1 copies are left.
            EXPECT_EQ(object.phase, 1) << "only fading copies are left";
        }
    }
}

// Stage 8's event and the final stage bring the boss in the same way: its
// approach script ends in phase 1 and the boss opens attack 0 itself.
TEST_F(Boss7Test, StageEventAndFinalFormEntryOpenAttackZero)
{
    BuildScriptTable();
    for (const bool finalStage : {false, true}) {
        SCOPED_TRACE(finalStage ? "final stage" : "stage 8");
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
        // A clock from another boss, which the opening must replace with row 7.
        StartTimedAttack(1, 1);
        ScrollState.forwardSpeed = 5;
        // Stale values that both entries must clear to -1.
        SceneWork[0] = 17;
        SceneWork[1] = 18;
        const int slot = finalStage ? SpawnBossInFinalForm(ObjectKind::Boss7, 1280, 960, SpawnDepth - 80, 43, 0)
                                    : HandleStage8Event(50, 160, 120);
        ASSERT_NE(ObjectOfKind(slot, ObjectKind::Boss7), nullptr);
        EXPECT_EQ(ObjectPool[slot].posZ, SpawnDepth - 80);
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
        bool opened = false;
        int frames = 0;
        for (; frames < 2000 && !opened; frames++) {
            UpdateAllObjects();
            opened = ObjectPool[slot].phase == 4;
        }
        ASSERT_TRUE(opened);
        EXPECT_EQ(Timer().anchorY, 7);
        EXPECT_EQ(Timer().anchorZ, 0);
        EXPECT_EQ(ObjectPool[slot].posZ, 200);
        // The approach script leaves hit mode 1, unlike the 2 set by EnterPhase in the earlier
        // tests.
        EXPECT_EQ(ObjectPool[slot].hitMode, 1) << "shots bounce off until a lunge";
        EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
        bool lunged = false;
        for (int i = 0; i < 200 && !lunged; i++) {
            UpdateAllObjects();
            lunged = ObjectPool[slot].phase == 3;
        }
        EXPECT_TRUE(lunged);
        UpdateAllObjects();
        EXPECT_GT(CountKind(ObjectKind::Boss7Afterimage), 0);
    }
}

}  // namespace

namespace {

// Stage 8's boss in the game as it runs: the approach, the lunges of attack
// 0, and attacks 1 to 3 with their banners and cut-ins.
TEST_F(StageBossRun, Boss7FightsItsFourAttacksInStageEight)
{
    StartAtBoss(8, 50);
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss7); };
    ASSERT_TRUE(RunUntil([&] { return boss() != nullptr; }, 200));
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4; }, 2000));
    // The clock's running attack numbers 70 to 73 follow attacks 0 to 3.
    EXPECT_EQ(RunningAttack(), 70);
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 62; }, 300));
    Save("boss7_attack0_volley");
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 3 && CountKind(ObjectKind::Boss7Afterimage) >= 6; }, 300));
    Save("boss7_attack0_lunge");
    ASSERT_TRUE(RunUntil([&] { return boss()->frameBase != 0; }, 300)) << "the swing on the player's plane";
    // The swing happens on the player's plane at ViewDepth, after the lunge reaches it.
    EXPECT_EQ(boss()->posZ, ViewDepth);
    RunFrames(12);
    Save("boss7_attack0_swing");
    RunFrames(8);
    Save("boss7_attack0_dash");

    // Ten points are below half of 34 and force each change in turn without firing at the boss.
    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5; }, 600));
    EXPECT_EQ(RunningAttack(), 71);
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown > 60 && CountKind(ObjectKind::EnemyBulletBlended) >= 9; }, 200));
    RunFrames(20);
    Save("boss7_attack1_rows");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6 && boss()->countdown == 30; }, 300));
    EXPECT_EQ(RunningAttack(), 72);
    Save("boss7_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 150; }, 300));
    Save("boss7_attack2_streams");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 8 && boss()->countdown == 30; }, 300));
    EXPECT_EQ(RunningAttack(), 73);
    Save("boss7_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown > 60 && CountKind(ObjectKind::EnemyBulletD) > 20; }, 400));
    RunFrames(12);
    Save("boss7_attack3_fans");

    const int slot = BossList[0][0];
    // Zero hit points destroy the boss within 12 frames, and its death cancels every D bullet left
    // on screen.
    boss()->hitPoints = 0;
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss7);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    Save("boss7_destroyed");
}

}  // namespace
