/*
 * Tests the boss object's update routine by running it one frame at a time, outside its script,
 * and checking the shots, decoys, scenery and time-stop flag it produces. The fixture places the
 * player, spawns a still boss at a fixed point and forces its phase and countdown. Frame then
 * plays one dispatcher visit: it bumps the age, calls UpdateBoss17 and ticks the attack clock.
 * TakeShots projects each shot onto the player plane and frees it, so each volley is checked on
 * its own. Random aims are predicted by saving the generator state, repeating the boss's draws in
 * its order and restoring the state. The last test plays the whole stage through the boss list and
 * saves frames at chosen moments.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "boss_fixture.h"
#include "framework/random.h"
#include "objects/collision.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"
#include "stage_boss_run.h"

namespace {

// The boss spawn point that every shot starts from; attack 1 arms must keep this point as their
// anchor, so the boss must never drift from it.
constexpr int BossX = 1000;
constexpr int BossY = 500;
constexpr int BossDepth = 200;
// PlacePlayer uses the player size to turn a centre into a top-left corner, and the crash test
// uses it as the ship's hit box.
constexpr int PlayerWidth = 200;
constexpr int PlayerHeight = 100;

// The step SpawnShotTowardPoint gives a shot for a distance covered in n
// frames: the quotient rounded half away from zero, then truncated.
int StepOf(int delta, int n)
{
    // Rounds half away from zero before truncating, so delta 7 over n 2 gives 0.5 + 3.5 = 4, delta
    // -7 gives -4, and delta 5 over n 3 gives 0.5 + 1.67, truncated to 2.
    const double half = delta > 0 ? 0.5 : (delta < 0 ? -0.5 : 0.0);
    return static_cast<int>(half + static_cast<double>(delta) / n);
}

// One freed shot: its slot, kept for reading its fields after the kind is cleared, and its
// projected meeting point.
struct SeenShot {
    int slot;
    int targetX;   // where it meets the player plane
    int targetY;
};

// Fixture for the boss tests, built on BossTest. Every helper is static and works on the shared
// object pool and globals, so tests may call them in any order after SetUp.
class Boss17Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        // StageNumber comes back as the state of the stage-bound backdrop the attack changes make;
        // the stage-17 entrance test sets 17 itself.
        StageNumber = 18;
        SetKindSize(ObjectKind::PlayerShip, PlayerWidth, PlayerHeight);
        SetKindSize(ObjectKind::Boss17, 400, 560);
        PlacePlayer(1280, 960);
        // With the player on the view plane, TakeShots' depth-to-ViewDepth projection measures the
        // same plane the aims are taken on.
        PlayerRecord.posZ = ViewDepth;
        // Attack 1 arms move at -8 in depth and attack 4 arms at -4, both from this speed; the
        // spray test changes it and sets 8 back at its end.
        EnemyShotSpeed = 8;
    }

    // The player's centre at (x, y).
    static void PlacePlayer(int x, int y)
    {
        // The kind is set as well, so the record also counts as a ship after a test has changed
        // it. Example: a centre of (1500, 700) gives posX 1400 and posY 650.
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = x - PlayerWidth / 2;
        PlayerRecord.posY = y - PlayerHeight / 2;
    }

    static int SpawnBoss(int phase, int countdown)
    {
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
        // returns int; a failed spawn still shows up in the test.
        const int slot = SpawnObject(ObjectKind::Boss17, BossX, BossY, BossDepth);
        EXPECT_GE(slot, 0);
        GameObject& boss = ObjectPool[slot];
        boss.phase = phase;
        boss.countdown = countdown;
        // Still, and without a script, when the dispatcher runs it.
        boss.stepTimer = -1;
        // With no speed or acceleration the boss stays at BossX, BossY and BossDepth, which the
        // tests compare anchors and shot starts against.
        boss.speed = 0;
        boss.accel = 0;
        return slot;
    }

    // One boss update as the dispatcher runs it, without the script.
    static int Frame(int boss)
    {
        // The age goes up before the update. Tests that set age to -1 therefore have the boss see
        // age 0 on their first frame, and the sweep timing counts from there.
        ObjectPool[boss].age++;
        const int result = UpdateBoss17(boss);
        // One clock tick per boss frame keeps the attack limit and the running attack moving as
        // they do in play.
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // Frees the shots of the kind, in slot order, with the point at which
    // each meets the player plane.
    static std::vector<SeenShot> TakeShots(int kind)
    {
        std::vector<SeenShot> shots;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            GameObject& object = ObjectPool[slot];
            if (object.kind != kind) {
                continue;
            }
            // Shots fly toward smaller depth, so velZ is negative and its negation is the
            // per-frame speed.
            const int speed = -object.velZ;
            // Integer division drops the last partial step: 150 depth at speed 8 gives 18 steps. A
            // shot that is not moving closer is projected from where it stands.
            const int steps = speed > 0 ? (object.posZ - ViewDepth) / speed : 0;
            shots.push_back({slot, object.posX + steps * object.velX, object.posY + steps * object.velY});
            // Freeing each shot as it is read means the next call sees only the shots fired after
            // this one.
            object.kind = ObjectKind::FreeSlot;
        }
        return shots;
    }

    // Every object but the clock gone, the holders cleared, time running.
    static void ClearWorld()
    {
        // The attack clock's slot is skipped, so the running attack and its limit survive between
        // the rows of a table test.
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (slot != AttackTimerObject) {
                ObjectPool[slot] = GameObject{};
            }
        }
        // -1 marks an empty scenery holder. The tests use entries 0, 1 and 2 as the dim, the
        // banner and the backdrop of the current attack.
        std::fill(SceneWork, SceneWork + 64, -1);
        // Clearing both flags keeps a stop or a freeze from one row out of the next.
        TimeStopFlag = 0;
        HitFreezeState = 0;
    }

    // The clock's anchors hold the boss number and the attack number, so boss 17 in attack 1 reads
    // 171.
    static int RunningAttack() { return Timer().anchorY * 10 + Timer().anchorZ; }

    // The value the next draw gives once the given draws have been made.
    template <typename Draws>
    static int NextDrawAfter(Draws draws)
    {
        // The draws run on a saved copy of the generator, and the state is restored afterwards. A
        // later PickRandom(99999) in the test then equals this value only if the boss made the
        // same number of draws with the same ranges. The wide range makes a chance match unlikely.
        RandomGeneratorState state{};
        SaveRandomState(&state);
        draws();
        const int next = PickRandom(99999);
        RestoreRandomState(&state);
        return next;
    }
};

TEST_F(Boss17Test, KindsAndTimeLimits)
{
    // Spawning alone fills these fields; no update runs before the checks.
    const int boss = SpawnObject(ObjectKind::Boss17, 1280, 960, SpawnDepth);
    ASSERT_GE(boss, 0);
    const GameObject& b = ObjectPool[boss];
    EXPECT_EQ(b.hitShape, 1);
    EXPECT_EQ(b.collisionClass, CollisionClass::Enemy);
    EXPECT_EQ(b.hitPoints, 52);
    EXPECT_EQ(b.maxHitPoints, 52);
    EXPECT_EQ(b.scoreValue, 100000);
    EXPECT_EQ(b.hitMode, 2);
    EXPECT_EQ(b.animFrameCount, 4);
    EXPECT_EQ(b.animPeriod, 4);
    EXPECT_EQ(b.shotKind, ObjectKind::EnemyBulletB);
    EXPECT_EQ(b.fireTimer, -1);
    EXPECT_EQ(b.appearSound, 21);
    EXPECT_EQ(b.shotSound, 16);
    EXPECT_EQ(b.blockSound, 11);
    EXPECT_EQ(b.damageSound, 12);

    // An arm records its spawn point in the anchor fields, and the boss's own arms are later
    // checked to reach back to the boss this way.
    const int arm = SpawnObject(ObjectKind::AnchoredShot, 300, 400, 500);
    ASSERT_GE(arm, 0);
    const GameObject& a = ObjectPool[arm];
    EXPECT_EQ(a.collisionClass, CollisionClass::EnemyBullet);
    EXPECT_EQ(a.hitMode, 3);
    EXPECT_EQ(a.hitShape, 1);
    EXPECT_EQ(a.spinRate, 10);
    EXPECT_EQ(a.hitPoints, 1);
    EXPECT_EQ(a.anchorX, 300);
    EXPECT_EQ(a.anchorY, 400);
    EXPECT_EQ(a.anchorZ, 500);

    // One limit per attack number in this boss's row of the table. This file drives attacks 1 to
    // 5, and the other entries are expected to stay 0.
    const int limits[8] = {0, 11, 8, 10, 9, 5, 0, 0};
    for (int attack = 0; attack < 8; attack++) {
        EXPECT_EQ(AttackTimeTable[17][attack], limits[attack]) << attack;
    }
}

TEST_F(Boss17Test, OpeningBindsOrbitersAndAStillGlow)
{
    // Phase 1 with countdown 0: the opening runs on the first frame.
    const int boss = SpawnBoss(1, 0);
    GameObject& b = ObjectPool[boss];
    b.age = 33;
    PlacePlayer(1500, 700);
    // The opening frame returns 0, the same value a normal frame returns, while the frozen and
    // out-of-range cases return -1.
    EXPECT_EQ(Frame(boss), 0);
    EXPECT_EQ(RunningAttack(), 171);
    EXPECT_EQ(b.phase, 4);
    // A negative countdown is the wait before the attack's first shot; the boss counts up from
    // -60.
    EXPECT_EQ(b.countdown, -60);
    EXPECT_EQ(b.age, 0);
    EXPECT_EQ(b.anchorX, 0);
    // The sweep height is the player's centre y: posY 650 plus half of PlayerHeight 100 gives 700.
    // anchorX 0 is the left edge the sweep starts from, and anchorZ 1 its direction.
    EXPECT_EQ(b.anchorY, 700);
    EXPECT_EQ(b.anchorZ, 1);
    const std::vector<int> orbiters = SlotsOfKind(ObjectKind::Orbiter);
    ASSERT_EQ(orbiters.size(), 4u);
    for (int slot : orbiters) {
        // Each orbiter names its parent by slot in phase and by kind in state, and starts at the
        // boss's x and depth.
        EXPECT_EQ(ObjectPool[slot].phase, boss);
        EXPECT_EQ(ObjectPool[slot].state, ObjectKind::Boss17);
        EXPECT_EQ(ObjectPool[slot].posX, BossX);
        EXPECT_EQ(ObjectPool[slot].posZ, BossDepth);
    }
    const std::vector<int> glows = SlotsOfKind(ObjectKind::PulsingAttachment);
    ASSERT_EQ(glows.size(), 1u);
    const GameObject& glow = ObjectPool[glows[0]];
    EXPECT_EQ(glow.phase, boss);
    EXPECT_EQ(glow.state, ObjectKind::Boss17);
    EXPECT_EQ(glow.scale, 2.0);
    EXPECT_EQ(glow.spinRate, 0);
    EXPECT_EQ(glow.timer, 0);
    EXPECT_EQ(glow.anchorX, 0);
    EXPECT_EQ(glow.anchorY, 0);
    EXPECT_EQ(glow.anchorZ, 1);
    EXPECT_EQ(glow.posY, BossY);

    // Room for two: two orbiters, then the loop stops and the glow fails.
    ClearWorld();
    const int second = SpawnBoss(1, 0);
    FillPoolLeaving(2, ObjectKind::GroundTrail);
    Frame(second);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 2);
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 0);
    // The phase advances even though the pool could not hold all four orbiters or the glow.
    EXPECT_EQ(ObjectPool[second].phase, 4);
}

// ---- Attack 1 ----

TEST_F(Boss17Test, Attack1SweepsArmsAlongThePlayersHeightFromEdgeToEdge)
{
    const int boss = SpawnBoss(4, -1);
    GameObject& b = ObjectPool[boss];
    // The boss sees age 0 on the first frame, and an arm follows every sixth frame after that.
    b.age = -1;
    b.anchorX = 0;
    b.anchorY = 960;
    // The sweep starts at the left edge moving right, at the height the player was placed at in
    // SetUp.
    b.anchorZ = 1;
    // Aim x of each shot: each edge twice, the player's height taken anew
    // at each edge (the player moves after shots 4 and 12).
    const int aimX[] = {0,    320,  640,  960,  1280, 1600, 1920, 2240, 2560, 2560,
                        2240, 1920, 1600, 1280, 960,  640,  320,  0,    0,    320};
    // Each pair is the shot after which the player moves and the new centre y.
    const int moves[][2] = {{4, 1400}, {12, 300}};
    const int sounds = EffectPlays(16);
    // aimY is the height the boss holds. pendingY is where the player now is; the boss does not
    // read it until its next turn at an edge.
    int aimY = 960;
    int pendingY = 960;
    for (int shot = 0; shot < 20; shot++) {
        for (int f = 0; f < 6; f++) {
            Frame(boss);
            // Countdown -1 also sends attack 1's decoys, and they are discarded so only arms are
            // counted.
            TakeKind(ObjectKind::SmallEnemyA);
        }
        SCOPED_TRACE(shot);
        const std::vector<SeenShot> shots = TakeShots(ObjectKind::AnchoredShot);
        ASSERT_EQ(shots.size(), 1u);
        if (shot == 9 || shot == 18) {
            aimY = pendingY;   // the edge step before this shot read the player
        }
        // A tolerance of 11 covers the rounded per-frame step and the truncated frame count in
        // TakeShots.
        EXPECT_LE(std::abs(shots[0].targetX - aimX[shot]), 11);
        EXPECT_LE(std::abs(shots[0].targetY - aimY), 11);
        const GameObject& arm = ObjectPool[shots[0].slot];
        EXPECT_EQ(arm.frameBase, 6);
        EXPECT_EQ(arm.velZ, -8);
        EXPECT_EQ(arm.anchorX, BossX) << "the arm grows from the boss";
        EXPECT_EQ(arm.anchorY, BossY);
        EXPECT_EQ(arm.anchorZ, BossDepth);
        for (const auto& move : moves) {
            if (move[0] == shot) {
                PlacePlayer(1280, move[1]);
                pendingY = move[1];
            }
        }
        // After shot 7 the stored x has reached 2560, and the direction still points right.
        if (shot == 7) {
            EXPECT_EQ(b.anchorX, 2560) << "2560 itself does not turn the sweep";
            EXPECT_EQ(b.anchorZ, 1);
        }
    }
    // Each arm plays shot sound 16 once: 20 arms, 20 plays.
    EXPECT_EQ(EffectPlays(16), sounds + 20);
}

TEST_F(Boss17Test, Attack1SendsFourDecoysEvery360Frames)
{
    const int boss = SpawnBoss(4, -1);
    // With age 0 the next frame's age, 1, is not an arm frame, so only the decoys appear.
    ObjectPool[boss].age = 0;   // no arm on the decoys' frames
    RandomGeneratorState state{};
    // Four fire timers, each 30 plus a draw below 30, taken in decoy order on a copy of the
    // generator that is then restored.
    SaveRandomState(&state);
    int fire[4];
    for (int& f : fire) {
        f = 30 + PickRandom(30);
    }
    RestoreRandomState(&state);
    Frame(boss);
    const std::vector<int> decoys = SlotsOfKind(ObjectKind::SmallEnemyA);
    ASSERT_EQ(decoys.size(), 4u);
    // Each decoy enters pattern 14 at a different step, five apart. The stored step is one less
    // than the listed one, with a step timer of 1.
    const int steps[4] = {50, 55, 60, 65};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const GameObject& decoy = ObjectPool[decoys[i]];
        EXPECT_EQ(decoy.hitMode, 3);
        EXPECT_EQ(decoy.fireTimer, fire[i]);
        EXPECT_EQ(decoy.animFrameCount, 1);
        EXPECT_EQ(decoy.animPeriod, 900);
        EXPECT_EQ(decoy.animLoop, 1);
        EXPECT_EQ(decoy.scriptPattern, 14);
        EXPECT_EQ(decoy.scriptStep, steps[i] - 1);
        EXPECT_EQ(decoy.stepTimer, 1);
        EXPECT_EQ(decoy.shotKind, ObjectKind::EnemyBulletA);
        EXPECT_EQ(decoy.posX, BossX);
        EXPECT_EQ(decoy.posY, BossY);
        EXPECT_EQ(decoy.posZ, BossDepth);
    }
    TakeKind(ObjectKind::SmallEnemyA);
    // Frames 1 to 359 make no decoys, and frame 360 makes the next four.
    for (int t = 1; t < 360; t++) {
        Frame(boss);
        ASSERT_EQ(TakeKind(ObjectKind::SmallEnemyA), 0) << t;
    }
    Frame(boss);
    EXPECT_EQ(TakeKind(ObjectKind::SmallEnemyA), 4);

    // A full pool makes no decoy and draws no fire timer.
    for (int t = 361; t < 720; t++) {
        Frame(boss);
    }
    // FillPool overwrites every slot, so the boss and the clock get their kinds back before the
    // frame.
    FillPool(ObjectKind::GroundTrail);
    ObjectPool[boss].kind = ObjectKind::Boss17;
    ObjectPool[AttackTimerObject].kind = ObjectKind::AttackTimer;
    // No draws are replayed: the boss must make none when no decoy fits in the pool.
    const int next = NextDrawAfter([] {});
    Frame(boss);
    // A countdown of 720 shows the frame still ran; only the spawns and their draws were skipped.
    EXPECT_EQ(ObjectPool[boss].countdown, 720);
    EXPECT_EQ(PickRandom(99999), next);
}

// ---- Attack changes ----

TEST_F(Boss17Test, AttackChangesCarryTheirCeremony)
{
    // One attack change per row, with the state set up before it and the results expected after
    // it.
    struct Row {
        const char* name;
        int fromPhase;
        int attackBefore;
        int toPhase;
        int attackAfter;
        int countdownAfter;
        // 52 means the change refilled the boss; 25 means it kept what it had.
        int hitPointsAfter;   // from 25
        int banner;
        int portraits;
        std::vector<int> cancelled;
        int keptKind;
        int timeStoppedBefore;
        int oldScenery;   // a dim, banner and backdrop of the last attack
    };
    const Row rows[] = {
        {"attack 1 to 2", 4, 1, 5, 2, -120, 52, 3, 1,
         {ObjectKind::EnemyBulletA, ObjectKind::SmallEnemyA, ObjectKind::AnchoredShot}, ObjectKind::EnemyBulletBlended,
         0, 0},
        {"attack 2 to 3 during the stop", 5, 2, 6, 3, -120, 25, 4, 1,
         {ObjectKind::EnemyBulletBlended, ObjectKind::AnchoredShot}, ObjectKind::EnemyBulletA, 1, 1},
        {"attack 4 to 5", 51, 4, 52, 5, -60, 25, 2, 0, {ObjectKind::AnchoredShot}, ObjectKind::EnemyBulletBlended, 0,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearWorld();
        // Countdown -2 leaves a two-frame wait, so the third frame is the first one after it.
        const int boss = SpawnBoss(row.fromPhase, -2);
        GameObject& b = ObjectPool[boss];
        // The age is far from any shot frame. anchorZ 1 lets the attack-5 row show that its change
        // sets it to 0.
        b.age = 1000;
        b.anchorZ = 1;
        StartTimedAttack(17, row.attackBefore);
        // One shot of each kind. The row says which of them the change cancels and which one it
        // keeps.
        for (int kind : {ObjectKind::EnemyBulletA, ObjectKind::EnemyBulletBlended, ObjectKind::SmallEnemyA,
                         ObjectKind::AnchoredShot}) {
            SpawnObject(kind, 100, 100, 600);
        }
        if (row.oldScenery == 1) {
            // The old scenery sits in the holders so the test can show a change reuses it: each
            // kind must still count once afterwards.
            SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
            SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 3);
            SceneWork[2] = SpawnObject(ObjectKind::StageBoundEffect, 1280, 960, 500);
            ObjectPool[SceneWork[2]].phase = 1;
            ObjectPool[SceneWork[2]].state = StageNumber;
        }
        // TimeStopFlag is set here only in the row that changes during a stop.
        TimeStopFlag = row.timeStoppedBefore;
        const int sounds = EffectPlays(17);

        // Below half during the wait: nothing until the wait is over, and
        // half itself is not below it.
        b.hitPoints = 25;
        Frame(boss);
        EXPECT_EQ(b.phase, row.fromPhase);
        b.hitPoints = 26;
        Frame(boss);
        EXPECT_EQ(b.phase, row.fromPhase);
        b.hitPoints = 25;
        Frame(boss);

        EXPECT_EQ(b.phase, row.toPhase);
        EXPECT_EQ(RunningAttack(), 170 + row.attackAfter);
        // A time is recorded for the attack that ended.
        EXPECT_GT(TimeRecords[Difficulty][17][row.attackBefore], 0) << "the attack that ends is captured";
        EXPECT_EQ(b.countdown, row.countdownAfter);
        EXPECT_EQ(b.hitMode, 2);
        EXPECT_EQ(b.hitPoints, row.hitPointsAfter);
        EXPECT_EQ(TimeStopFlag, 0);
        for (int kind : row.cancelled) {
            EXPECT_EQ(CountKind(kind), 0) << kind;
        }
        EXPECT_EQ(CountKind(row.keptKind), 1);
        // A cancelled shot leaves sparks; each change also adds one flash ring and plays sound 17
        // once.
        EXPECT_GT(CountKind(ObjectKind::CancelSpark), 0);
        EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
        EXPECT_EQ(EffectPlays(17), sounds + 1);

        const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
        ASSERT_NE(dim, nullptr);
        // The dim and the backdrop are reached through their holders, and a change gives them
        // these draw priorities.
        EXPECT_EQ(dim->drawPriority, 20);
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
        const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->frameBase, row.banner);
        EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
        const GameObject* effect = ObjectOfKind(SceneWork[2], ObjectKind::StageBoundEffect);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(CountKind(ObjectKind::StageBoundEffect), 1);
        EXPECT_EQ(effect->posX, 1280);
        EXPECT_EQ(effect->posY, 960);
        EXPECT_EQ(effect->posZ, 500);
        EXPECT_EQ(effect->phase, 1);
        EXPECT_EQ(effect->drawPriority, 25);
        EXPECT_EQ(effect->state, StageNumber);
        EXPECT_EQ(effect->scale, 1.8);
        EXPECT_EQ(effect->alpha, 64);
        const std::vector<int> portraits = SlotsOfKind(ObjectKind::CutInPortrait);
        ASSERT_EQ(static_cast<int>(portraits.size()), row.portraits);
        for (int slot : portraits) {
            // Every portrait uses frame 1 and stands at (2320, 960); the rows differ only in how
            // many there are.
            EXPECT_EQ(ObjectPool[slot].frameBase, 1) << "the set's second portrait";
            EXPECT_EQ(ObjectPool[slot].posX, 2320);
            EXPECT_EQ(ObjectPool[slot].posY, 960);
        }
        if (row.toPhase == 5) {
            // The change into attack 2 resets the age.
            EXPECT_EQ(b.age, 0);
        }
        if (row.toPhase == 52) {
            // The change into attack 5 sets anchorZ to 0.
            EXPECT_EQ(b.anchorZ, 0);
        }
    }
}

// ---- Attacks 2 and 3: the time-stop cycle ----

TEST_F(Boss17Test, TimeStopCycleOfAttacks2And3)
{
    // A span of frame numbers (the boss's countdown) and what each frame in it makes and leaves
    // behind.
    struct Span {
        int from;
        int to;   // inclusive
        int sprays;
        int arms;   // per frame in attack 2; attack 3 lays twice as many
        int stoppedAfter;
        int rings;
    };
    const Span spans[] = {
        {0, 59, 1, 0, 0, 0},   {60, 60, 0, 0, 1, 1},    {61, 119, 0, 0, 1, 0},
        {120, 149, 0, 1, 1, 0}, {150, 179, 0, 0, 1, 0}, {180, 180, 0, 0, 0, 1},
        {181, 419, 0, 0, 0, 0}, {420, 420, 1, 0, 0, 0},
    };
    for (int phase : {5, 6}) {
        SCOPED_TRACE(phase);
        ClearWorld();
        const int boss = SpawnBoss(phase, -1);
        // hitMode is set to 2 so that each frame can show the boss putting it back to 0.
        ObjectPool[boss].hitMode = 2;
        // Attack 3 is the last: it runs on below half.
        ObjectPool[boss].hitPoints = phase == 6 ? 10 : 52;
        const int sounds = EffectPlays(16);
        for (const Span& span : spans) {
            for (int t = span.from; t <= span.to; t++) {
                Frame(boss);
                SCOPED_TRACE(t);
                ASSERT_EQ(TakeKind(ObjectKind::EnemyBulletBlended), span.sprays);
                ASSERT_EQ(TakeKind(ObjectKind::AnchoredShot), span.arms * (phase == 6 ? 2 : 1));
                ASSERT_EQ(TimeStopFlag, span.stoppedAfter);
                ASSERT_EQ(TakeKind(ObjectKind::FlashRing), span.rings);
                ASSERT_EQ(ObjectPool[boss].hitMode, 0);
            }
        }
        // 60 sprays, then one sound for each of the 30 arm frames, then the spray at 420.
        EXPECT_EQ(EffectPlays(16), sounds + 60 + 30 + 1) << "only the first arm of a frame sounds";
        EXPECT_EQ(ObjectPool[boss].phase, phase);
    }
}

TEST_F(Boss17Test, SprayAndFrozenArmsDrawTheirPointsInOrder)
{
    // h is the spray's speed and g the arms' speed. The table's pairs match half and a quarter of
    // the shot speed, each at least 1: speed 5 gives 2 and 1.
    struct Case {
        int shotSpeed;
        int h;
        int g;
    };
    const Case cases[] = {{3, 1, 1}, {8, 4, 2}, {1, 1, 1}, {5, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotSpeed);
        ClearWorld();
        EnemyShotSpeed = c.shotSpeed;
        const int boss = SpawnBoss(6, -1);

        // t = 0: one shot toward a random point at speed h.
        RandomGeneratorState state{};
        SaveRandomState(&state);
        // The spray's target: x in -2560 to 5119, then y in -1920 to 1919, drawn in that order.
        const int x = PickRandom(7680) - 2560;
        const int y = PickRandom(3840) - 1920;
        RestoreRandomState(&state);
        Frame(boss);
        const std::vector<int> sprays = SlotsOfKind(ObjectKind::EnemyBulletBlended);
        ASSERT_EQ(sprays.size(), 1u);
        const GameObject& spray = ObjectPool[sprays[0]];
        // The number of frames the spray needs to reach the player plane at speed h, as the boss
        // divides it.
        const int n = (BossDepth - ViewDepth) / c.h;
        EXPECT_EQ(spray.velZ, -c.h);
        EXPECT_EQ(spray.velX, StepOf(x - BossX, n));
        EXPECT_EQ(spray.velY, StepOf(y - BossY, n));
        EXPECT_EQ(spray.frameBase, 3);
        EXPECT_EQ(spray.spinRate, 5);
        TakeKind(ObjectKind::EnemyBulletBlended);

        // 119 makes the next frame 120, the first arm frame of the stop.
        ObjectPool[boss].countdown = 119;
        SaveRandomState(&state);
        // The draw order of one arm frame: position and depth of the first arm, then of the
        // second, then the second arm's target on the screen.
        const int ax = PickRandom(7680) - 2560;
        const int ay = PickRandom(3840) - 1920;
        const int az = BossDepth - PickRandom(150) + 50;
        const int sx = PickRandom(7680) - 2560;
        const int sy = PickRandom(3840) - 1920;
        const int sz = BossDepth - PickRandom(100) + 50;
        const int tx = PickRandom(2560);
        const int ty = PickRandom(1920);
        RestoreRandomState(&state);
        Frame(boss);
        const std::vector<int> arms = SlotsOfKind(ObjectKind::AnchoredShot);
        ASSERT_EQ(arms.size(), 2u);
        struct Expected {
            int x, y, z, tx, ty, look;
        };
        // The first arm aims at the player's centre (SetUp's 1280, 960) with look 0, and the
        // second at its random point with look 12.
        const Expected expected[2] = {{ax, ay, az, 1280, 960, 0}, {sx, sy, sz, tx, ty, 12}};
        for (int i = 0; i < 2; i++) {
            SCOPED_TRACE(i);
            const GameObject& arm = ObjectPool[arms[i]];
            const Expected& e = expected[i];
            // The frames each arm needs from its own depth to the player plane.
            const int frames = (e.z - ViewDepth) / c.g;
            EXPECT_EQ(arm.posX, e.x);
            EXPECT_EQ(arm.posY, e.y);
            EXPECT_EQ(arm.posZ, e.z);
            EXPECT_EQ(arm.velZ, -c.g);
            EXPECT_EQ(arm.velX, StepOf(e.tx - e.x, frames));
            EXPECT_EQ(arm.velY, StepOf(e.ty - e.y, frames));
            EXPECT_EQ(arm.frameBase, e.look);
            // Its arm reaches one step back.
            EXPECT_EQ(arm.anchorX, arm.posX - arm.velX);
            EXPECT_EQ(arm.anchorY, arm.posY - arm.velY);
            EXPECT_EQ(arm.anchorZ, arm.posZ - arm.velZ);
        }
        TakeKind(ObjectKind::AnchoredShot);

        // A full pool fires nothing but still makes every draw.
        FillPool(ObjectKind::GroundTrail);
        ObjectPool[boss].kind = ObjectKind::Boss17;
        ObjectPool[AttackTimerObject].kind = ObjectKind::AttackTimer;
        // All eight draws of an arm frame are replayed, proving the boss draws even when neither
        // arm fits.
        const int next = NextDrawAfter([] {
            for (int d : {7680, 3840, 150, 7680, 3840, 100, 2560, 1920}) {
                PickRandom(d);
            }
        });
        Frame(boss);
        EXPECT_EQ(PickRandom(99999), next);
        // -1 makes the next frame 0, a spray frame, whose two draws must also happen with the pool
        // full.
        ObjectPool[boss].countdown = -1;
        const int nextSpray = NextDrawAfter([] {
            PickRandom(7680);
            PickRandom(3840);
        });
        Frame(boss);
        EXPECT_EQ(PickRandom(99999), nextSpray);
    }
    // The fixture's shot speed again, so code after this loop sees the value SetUp gave.
    EnemyShotSpeed = 8;
}

// The walk itself: while the boss holds time, only the six kinds move; the
// flag takes hold for the slots after the boss's in the frame it changes.
TEST_F(Boss17Test, OnlySixKindsMoveWhileTimeIsStopped)
{
    // UpdateAllObjects visits slots in order, and the clock's slot 0 comes first.
    ASSERT_EQ(AttackTimerObject, 0) << "the clock runs before the boss";
    // One enemy takes a slot before the boss and one a slot after it, to show which side of the
    // boss the new flag reaches in the frame it changes.
    const int enemyBelow = SpawnObject(ObjectKind::SmallEnemyA, 200, 200, 600);
    // Countdown 59 makes the first full update frame 60, where time stops.
    const int boss = SpawnBoss(5, 59);
    const int enemyAbove = SpawnObject(ObjectKind::SmallEnemyA, 200, 200, 600);
    StartTimedAttack(17, 2);
    struct Watched {
        int kind;
        int runs;
        int slot;
    };
    // runs 1 marks the kinds that must keep updating during the stop, and runs 0 those that must
    // stay exactly as they were.
    std::vector<Watched> watched = {{ObjectKind::FlashRing, 1, -1},       {ObjectKind::AttackNameBanner, 1, -1},
                                    {ObjectKind::Orbiter, 1, -1},         {ObjectKind::PulsingAttachment, 1, -1},
                                    {ObjectKind::StageBoundEffect, 1, -1}, {ObjectKind::EnemyBulletBlended, 0, -1},
                                    {ObjectKind::AnchoredShot, 0, -1},    {ObjectKind::ScreenFade, 0, -1},
                                    {ObjectKind::CutInPortrait, 0, -1},   {ObjectKind::EnemyBulletA, 0, -1}};
    for (Watched& w : watched) {
        w.slot = SpawnObject(w.kind, 640, 640, 300);
        ASSERT_GE(w.slot, 0);
        GameObject& o = ObjectPool[w.slot];
        if (w.kind == ObjectKind::Orbiter || w.kind == ObjectKind::PulsingAttachment) {
            o.phase = boss;
            o.state = ObjectKind::Boss17;
        }
        if (w.kind == ObjectKind::StageBoundEffect) {
            o.state = StageNumber;
        }
        // Every watched object moves in depth, so an unchanged posZ proves it was not updated.
        o.velZ = -2;
    }
    // A step timer of -1 keeps both enemies off their script; only their age is watched.
    ObjectPool[enemyBelow].stepTimer = -1;
    ObjectPool[enemyAbove].stepTimer = -1;
    const int below = ObjectPool[enemyBelow].age;
    const int above = ObjectPool[enemyAbove].age;
    const int bossAge = ObjectPool[boss].age;

    UpdateAllObjects();   // t = 60
    ASSERT_EQ(TimeStopFlag, 1);
    EXPECT_EQ(ObjectPool[enemyBelow].age, below + 1) << "reached before the boss stopped time";
    EXPECT_EQ(ObjectPool[enemyAbove].age, above);
    // The clock's remaining time at the start of the stop; it must not change until time runs
    // again.
    const int limit = Timer().timer;
    std::vector<int> ages;
    std::vector<int> depths;
    for (const Watched& w : watched) {
        ages.push_back(ObjectPool[w.slot].age);
        depths.push_back(ObjectPool[w.slot].posZ);
    }
    // Frames 61 to 179, all still stopped.
    for (int t = 61; t < 180; t++) {
        UpdateAllObjects();
        ASSERT_EQ(TimeStopFlag, 1) << t;
    }
    EXPECT_EQ(Timer().timer, limit) << "the stop is not charged to the attack's limit";
    EXPECT_EQ(ObjectPool[enemyBelow].age, below + 1);
    for (size_t i = 0; i < watched.size(); i++) {
        const GameObject& o = ObjectPool[watched[i].slot];
        if (watched[i].runs == 1) {
            // Some of them free themselves on the way; those that stay ran.
            if (o.kind == watched[i].kind) {
                EXPECT_GT(o.age, ages[i]) << watched[i].kind;
            }
        } else {
            EXPECT_EQ(o.kind, watched[i].kind);
            EXPECT_EQ(o.age, ages[i]) << watched[i].kind;
            EXPECT_EQ(o.posZ, depths[i]) << watched[i].kind;
        }
    }
    // The boss itself runs in each of the 120 stopped frames.
    EXPECT_EQ(ObjectPool[boss].age, bossAge + 120);

    UpdateAllObjects();   // t = 180
    EXPECT_EQ(TimeStopFlag, 0);
    EXPECT_EQ(ObjectPool[enemyBelow].age, below + 1);
    EXPECT_EQ(ObjectPool[enemyAbove].age, above + 1) << "after the boss's slot time runs in the same frame";
    EXPECT_EQ(Timer().timer, limit);
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[enemyBelow].age, below + 2);
    // One frame after the restart, the clock counts down again.
    EXPECT_EQ(Timer().timer, limit - 1);
    for (size_t i = 0; i < watched.size(); i++) {
        if (watched[i].kind == ObjectKind::EnemyBulletBlended || watched[i].kind == ObjectKind::AnchoredShot) {
            EXPECT_LT(ObjectPool[watched[i].slot].posZ, depths[i]) << "frozen shots move on";
        }
    }
}

TEST_F(Boss17Test, DeathWhileTimeIsStoppedEndsTheStop)
{
    const int boss = SpawnBoss(6, 150);
    GameObject& b = ObjectPool[boss];
    b.frameBase = 2;
    b.facing = 40;
    StartTimedAttack(17, 3);
    // Thirty clock ticks before the stop, which the recorded time must match.
    for (int f = 0; f < 30; f++) {
        UpdateAttackTimer(AttackTimerObject);
    }
    // The bonus owed for the time left, taken before the kill so it can be added to the expected
    // score.
    const int bonus = CaptureBonusForFramesLeft(Timer().timer);
    TimeStopFlag = 1;
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 4);
    SceneWork[2] = SpawnObject(ObjectKind::StageBoundEffect, 1280, 960, 500);
    ObjectPool[SceneWork[2]].phase = 1;
    ObjectPool[SceneWork[2]].state = StageNumber;
    // Three sprays and three arms, which must become the six sparks counted below.
    for (int i = 0; i < 3; i++) {
        SpawnObject(ObjectKind::EnemyBulletBlended, 100 * i, 100, 500);
        SpawnObject(ObjectKind::AnchoredShot, 100 * i, 300, 500);
    }
    const int score = PlayerRecord.score;
    b.hitPoints = 0;
    UpdateAllObjects();
    EXPECT_NE(b.kind, ObjectKind::Boss17);
    EXPECT_EQ(TimeStopFlag, 0);
    // The boss's score value from its spawn fields plus the time bonus.
    EXPECT_EQ(PlayerRecord.score, score + 100000 + bonus);
    EXPECT_EQ(TimeRecords[Difficulty][17][3], 30) << "the stopped clock does not count";
    // Death clears all three holders and removes what they pointed at.
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(SceneWork[2], -1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    EXPECT_EQ(CountKind(ObjectKind::StageBoundEffect), 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    EXPECT_EQ(CountKind(ObjectKind::AnchoredShot), 0);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 6);
    const std::vector<int> blasts = SlotsOfKind(ObjectKind::BossExplosion);
    ASSERT_EQ(blasts.size(), 1u);
    const GameObject& blast = ObjectPool[blasts[0]];
    // The explosion takes the boss's sprite set, frame, animation and facing.
    EXPECT_EQ(blast.spriteSet, ObjectKind::Boss17);
    EXPECT_EQ(blast.frameBase, 2);
    EXPECT_EQ(blast.animFrameCount, 4);
    EXPECT_EQ(blast.animPeriod, 4);
    EXPECT_EQ(blast.facing, 40);
}

TEST_F(Boss17Test, StaleHoldersAreLeftAloneAtTheChangeAndTheDeath)
{
    for (int dies : {0, 1}) {
        SCOPED_TRACE(dies);
        ClearWorld();
        const int boss = SpawnBoss(5, 10);
        StartTimedAttack(17, 2);
        const int stranger = SpawnObject(ObjectKind::SmallEnemyA, 0, 0, 500);
        // A backdrop tagged for stage 14, not the running stage.
        const int otherStage = SpawnObject(ObjectKind::StageBoundEffect, 1280, -10400, 500);
        ObjectPool[otherStage].state = 14;
        // The holders point at a plain enemy, at a slot past the pool and at the other stage's
        // backdrop.
        SceneWork[0] = stranger;
        SceneWork[1] = 999;
        SceneWork[2] = otherStage;
        // The first pass goes through an attack change, since one hit point is below half. The
        // second frees the boss's slot before the frame.
        if (dies == 1) {
            ObjectPool[boss].kind = ObjectKind::FreeSlot;
        } else {
            ObjectPool[boss].hitPoints = 1;
        }
        Frame(boss);
        // Neither the enemy nor the other stage's backdrop is removed.
        EXPECT_EQ(ObjectPool[stranger].kind, ObjectKind::SmallEnemyA);
        EXPECT_EQ(ObjectPool[otherStage].kind, ObjectKind::StageBoundEffect);
    }
}

TEST_F(Boss17Test, FrozenWorldAndSlotsOutOfRange)
{
    const int boss = SpawnBoss(5, 30);
    // With state 2 the boss returns -1 and skips its frame, so the countdown keeps 30 and no spray
    // appears.
    HitFreezeState = 2;
    EXPECT_EQ(Frame(boss), -1);
    EXPECT_EQ(ObjectPool[boss].countdown, 30);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    HitFreezeState = 0;
    TimeStopFlag = 1;
    // Slots outside the pool return -1 and leave the stop flag as it was.
    EXPECT_EQ(UpdateBoss17(-1), -1);
    EXPECT_EQ(UpdateBoss17(ObjectPoolSize), -1);
    EXPECT_EQ(TimeStopFlag, 1);
}

// The player hit in the very frame the boss stops time, or later in the
// stop: the crash runs its course while the boss waits, then the stop goes
// on where it was and ends on time.
TEST_F(Boss17Test, AHitDuringTheStopNeverLocksTheGame)
{
    // The crash kind takes the ship's size, so the crash's place matches the ship's.
    SetKindSize(ObjectKind::PlayerCrash, PlayerWidth, PlayerHeight);
    for (int hitAt : {60, 100}) {
        SCOPED_TRACE(hitAt);
        ClearWorld();
        PlayerState.lives = 2;
        CrosshairObject = -1;
        // The ship after the boss: time stops before her first visit.
        const int boss = SpawnBoss(5, 59);
        const int ship = SpawnObject(ObjectKind::PlayerShip, 1180, 910, ViewDepth);
        ASSERT_GT(ship, boss);
        GameObject& player = ObjectPool[ship];
        // The hit box is the whole ship, so an arm placed at its centre must hit it.
        player.hitMode = 0;
        player.hitShape = 0;
        player.hitX1 = 0;
        player.hitY1 = 0;
        player.hitX2 = PlayerWidth;
        player.hitY2 = PlayerHeight;
        FocusObject = ship;
        StartTimedAttack(17, 2);
        // For hitAt 60 no frame runs here; for 100 the stop runs 40 frames first.
        for (int t = 60; t < hitAt; t++) {
            UpdateAllObjects();
            HitTestPlayerAgainstObjects();
        }
        // This frame brings the countdown to hitAt with time stopped.
        UpdateAllObjects();
        ASSERT_EQ(TimeStopFlag, 1);
        ASSERT_EQ(ObjectPool[boss].countdown, hitAt);
        // An arm on the view plane at the ship's centre. offPlane 0 and hitY2 50 make it overlap
        // the box.
        const int arm = SpawnObject(ObjectKind::AnchoredShot, player.posX + PlayerWidth / 2,
                                    player.posY + PlayerHeight / 2, ViewDepth);
        ObjectPool[arm].offPlane = 0;
        ObjectPool[arm].hitY2 = 50;
        HitTestPlayerAgainstObjects();
        ASSERT_EQ(HitFreezeState, 1);
        ASSERT_EQ(player.kind, ObjectKind::PlayerCrash);
        EXPECT_EQ(Timer().timer, -1) << "the attack is failed";
        // The arm is freed so it cannot hit the ship again once the crash is over.
        ObjectPool[arm].kind = ObjectKind::FreeSlot;

        int frames = 0;
        // A thousand frames is the limit on waiting for the crash to end.
        while (frames < 1000 && player.kind == ObjectKind::PlayerCrash) {
            UpdateAllObjects();
            HitTestPlayerAgainstObjects();
            ASSERT_EQ(TimeStopFlag, 1);
            if (player.kind == ObjectKind::PlayerCrash) {
                ASSERT_EQ(ObjectPool[boss].countdown, hitAt) << "the boss waits out the freeze";
            }
            frames++;
        }
        ASSERT_EQ(player.kind, ObjectKind::PlayerShip) << "the crash ends";
        EXPECT_EQ(HitFreezeState, 0);
        EXPECT_EQ(PlayerState.lives, 1);
        // The stop then runs its remaining frames, and the flag must clear when the countdown
        // reaches 180, as in the plain cycle.
        while (frames < 2000 && TimeStopFlag == 1) {
            UpdateAllObjects();
            frames++;
        }
        EXPECT_EQ(TimeStopFlag, 0);
        EXPECT_EQ(ObjectPool[boss].countdown, 180);
    }
}

// ---- Stage 17: approach, attack 4 and attack 5 ----

TEST_F(Boss17Test, ApproachFollowsThePlayersX)
{
    const int boss = SpawnBoss(50, 0);
    GameObject& b = ObjectPool[boss];
    // Each frame sets anchorX to the player's centre x, puts anchorY at 0 and anchorZ at 1,
    // replacing the values given just before.
    for (int x : {1280, 1700, 300}) {
        PlacePlayer(x, 400);
        b.anchorY = 77;
        b.anchorZ = -1;
        Frame(boss);
        EXPECT_EQ(b.anchorX, x);
        EXPECT_EQ(b.anchorY, 0);
        EXPECT_EQ(b.anchorZ, 1);
        EXPECT_EQ(b.phase, 50);
    }
    EXPECT_EQ(CountKind(ObjectKind::AnchoredShot), 0);
}

TEST_F(Boss17Test, Attack4SweepsArmsDownAndUpAlongThePlayersX)
{
    const int boss = SpawnBoss(51, -1);
    GameObject& b = ObjectPool[boss];
    // As in attack 1, the first frame sees age 0; an arm then follows every fourth frame.
    b.age = -1;
    b.anchorX = 1280;
    b.anchorY = 0;
    b.anchorZ = 1;
    b.hitMode = 2;
    // Aim y moves in steps of 320 between 0 and 1920, with each edge taken twice. The player's x
    // is read at the turns, so the moves after shots 3 and 10 show up at shots 7 and 14.
    const int aimY[] = {0, 320, 640, 960, 1280, 1600, 1920, 1920, 1600, 1280, 960, 640, 320, 0, 0, 320};
    const int moves[][2] = {{3, 1900}, {10, 500}};
    const int sounds = EffectPlays(16);
    int aimX = 1280;
    int pendingX = 1280;
    for (int shot = 0; shot < 16; shot++) {
        for (int f = 0; f < 4; f++) {
            Frame(boss);
        }
        SCOPED_TRACE(shot);
        EXPECT_EQ(b.hitMode, 0);
        const std::vector<SeenShot> shots = TakeShots(ObjectKind::AnchoredShot);
        ASSERT_EQ(shots.size(), 1u);
        if (shot == 7 || shot == 14) {
            aimX = pendingX;
        }
        // The slower shot and the 4-frame pitch allow a wider tolerance of 21.
        EXPECT_LE(std::abs(shots[0].targetX - aimX), 21);
        EXPECT_LE(std::abs(shots[0].targetY - aimY[shot]), 21);
        EXPECT_EQ(ObjectPool[shots[0].slot].velZ, -4) << "at half the shot speed";
        EXPECT_EQ(ObjectPool[shots[0].slot].frameBase, 0);
        for (const auto& move : moves) {
            if (move[0] == shot) {
                PlacePlayer(move[1], 960);
                pendingX = move[1];
            }
        }
    }
    // One sound 16 per arm, 16 in all.
    EXPECT_EQ(EffectPlays(16), sounds + 16);
}

TEST_F(Boss17Test, Attack5RainsThreeSlowShotsEveryEighthFrame)
{
    const int boss = SpawnBoss(52, -1);
    GameObject& b = ObjectPool[boss];
    b.age = -1;
    // Below half, yet attack 5 does not change, which the last check confirms.
    b.hitPoints = 5;   // the last attack: no change below half
    RandomGeneratorState state{};
    SaveRandomState(&state);
    // Draw each point in the order the attack does: x, then y, shot by shot.
    int tx[3];
    int ty[3];
    // A range and an offset for x, then for y, for each of the three shots; each later shot's
    // ranges are narrower.
    const int spans[3][4] = {{7680, -2560, 3840, -1920}, {5120, -1280, 1920, 0}, {2560, 0, 1920, 0}};
    for (int i = 0; i < 3; i++) {
        tx[i] = PickRandom(spans[i][0]) + spans[i][1];
        ty[i] = PickRandom(spans[i][2]) + spans[i][3];
    }
    RestoreRandomState(&state);
    const int sounds = EffectPlays(16);
    Frame(boss);
    EXPECT_EQ(b.hitMode, 0);
    const std::vector<int> drops = SlotsOfKind(ObjectKind::EnemyBulletBlended);
    ASSERT_EQ(drops.size(), 3u);
    // At speed 1 the frame count is the whole depth from the boss to the player plane.
    const int n = BossDepth - ViewDepth;
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const GameObject& drop = ObjectPool[drops[i]];
        EXPECT_EQ(drop.velZ, -1);
        EXPECT_EQ(drop.velX, StepOf(tx[i] - BossX, n));
        EXPECT_EQ(drop.velY, StepOf(ty[i] - BossY, n));
        EXPECT_EQ(drop.frameBase, 1);
    }
    // The three shots of one volley share one sound.
    EXPECT_EQ(EffectPlays(16), sounds + 1);
    TakeKind(ObjectKind::EnemyBulletBlended);
    for (int f = 1; f < 8; f++) {
        Frame(boss);
        ASSERT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0) << f;
    }
    Frame(boss);
    EXPECT_EQ(TakeKind(ObjectKind::EnemyBulletBlended), 3);

    // A full pool: six draws, no shot and no sound.
    for (int f = 1; f < 8; f++) {
        Frame(boss);
    }
    FillPool(ObjectKind::GroundTrail);
    b.kind = ObjectKind::Boss17;
    ObjectPool[AttackTimerObject].kind = ObjectKind::AttackTimer;
    // All six draws are made even though the full pool takes no shot.
    const int next = NextDrawAfter([] {
        for (int d : {7680, 3840, 5120, 1920, 2560, 1920}) {
            PickRandom(d);
        }
    });
    const int quiet = EffectPlays(16);
    Frame(boss);
    EXPECT_EQ(PickRandom(99999), next);
    EXPECT_EQ(EffectPlays(16), quiet);
    EXPECT_EQ(b.phase, 52) << "attack 5 runs to the end";
}

// ---- Entrances under the script ----

TEST_F(Boss17Test, Stage17EntranceFliesInAndOpensAttack4)
{
    BuildScriptTable();
    StageNumber = 17;
    StartTimedAttack(17, 4);
    const int boss = SpawnObject(ObjectKind::Boss17, 1280, 960, FarDepthLimit);
    ASSERT_GE(boss, 0);
    GameObject& b = ObjectPool[boss];
    b.phase = 50;
    // The boss starts under script pattern 14, and the loop runs the full dispatcher until the
    // script moves it out of phase 50.
    StartBossScript(b, 14, 80);
    PlacePlayer(1500, 960);
    int frames = 0;
    while (frames < 1000 && b.phase == 50) {
        UpdateAllObjects();
        ASSERT_EQ(CountKind(ObjectKind::AnchoredShot), 0);
        frames++;
    }
    ASSERT_EQ(b.phase, 51);
    EXPECT_EQ(EffectPlays(21), 1) << "the appear sound";
    // It arrives at depth 160 with hit mode 0, already aimed at the player's x of 1500.
    EXPECT_EQ(b.posZ, 160);
    EXPECT_EQ(b.hitMode, 0);
    EXPECT_EQ(b.anchorX, 1500);
    EXPECT_EQ(RunningAttack(), 174);
    // Eight frames are enough for attack 4's first arm.
    for (int f = 0; f < 8; f++) {
        UpdateAllObjects();
    }
    EXPECT_GE(CountKind(ObjectKind::AnchoredShot), 1);
    EXPECT_EQ(b.phase, 51);
}

TEST_F(Boss17Test, InFinalFormItEntersUnderItsScriptAndOpensAttack1)
{
    BuildScriptTable();
    // The final form starts at phase 0 and must reach phase 4 by itself under its script.
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss17, 1280, 960, SpawnDepth - 80, 14, 0);
    ASSERT_GE(boss, 0);
    GameObject& b = ObjectPool[boss];
    EXPECT_EQ(b.phase, 0);
    int frames = 0;
    while (frames < 3000 && b.phase != 4) {
        UpdateAllObjects();
        ASSERT_EQ(b.kind, ObjectKind::Boss17);
        frames++;
    }
    ASSERT_EQ(b.phase, 4);
    EXPECT_EQ(RunningAttack(), 171);
    EXPECT_EQ(b.hitMode, 0);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 1);

    // The decoys come at the end of the wait, shoot and fly off.
    int decoysSeen = 0;
    int decoyShots = 0;
    // Runs until the countdown reaches 359, one short of the next set of decoys, recording the
    // most decoys seen at once and every decoy shot.
    while (frames < 6000 && b.countdown < 359) {
        UpdateAllObjects();
        decoysSeen = std::max(decoysSeen, CountKind(ObjectKind::SmallEnemyA));
        decoyShots += TakeKind(ObjectKind::EnemyBulletA);
        frames++;
    }
    EXPECT_EQ(decoysSeen, 4);
    EXPECT_GT(decoyShots, 0);
    EXPECT_EQ(CountKind(ObjectKind::SmallEnemyA), 0) << "gone before the next four";
    // By then the sweep has arms in flight, or their cancel sparks remain.
    EXPECT_GT(CountKind(ObjectKind::AnchoredShot) + TakeKind(ObjectKind::CancelSpark), 0);
}

}  // namespace

namespace {

// Boss 17 as stage 17 brings it halfway, fought to its end, and then its
// final-stage form with the time stop in the same pictures; frames saved on
// request.
TEST_F(StageBossRun, Boss17FightsAndStopsTime)
{
    StartAtBoss(17, 52);
    // Returns null as soon as the boss's slot no longer holds the boss, which the death checks
    // below rely on.
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss17); };
    ASSERT_TRUE(RunUntil([&] { return boss() != nullptr; }, 10));
    const int slot = BossList[0][0];
    EXPECT_EQ(Controller()->bossSlot, slot);
    EXPECT_EQ(Controller()->state, ControllerState::Boss) << "a mid-stage boss, fought to the main theme";
    // Nothing but the boss from here on: the rest of the timeline stays quiet.
    for (TimelineEntry& entry : StageTimeline) {
        entry = TimelineEntry{};
    }

    // Attack 4 with its countdown at 70, after several arms have been fired.
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 51 && boss()->countdown == 70; }, 600));
    EXPECT_EQ(RunningAttack(), 174);
    Save("boss17_attack4_sweep");
    // Ten hit points puts the boss below half and so starts attack 5.
    boss()->hitPoints = 10;
    // -20 is still inside the wait before the rain, while the banner is shown.
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 52 && boss()->countdown == -20; }, 100));
    EXPECT_EQ(RunningAttack(), 175);
    Save("boss17_attack5_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 200; }, 300));
    Save("boss17_attack5_rain");
    // Two frames after a kill, the boss and all its shots are gone.
    boss()->hitPoints = 0;
    RunFrames(2);
    EXPECT_EQ(ObjectOfKind(slot, ObjectKind::Boss17), nullptr);
    EXPECT_EQ(CountKind(ObjectKind::AnchoredShot) + CountKind(ObjectKind::EnemyBulletBlended), 0);
    ASSERT_TRUE(RunUntil([] { return Controller()->state == ControllerState::SecondTimeline; }, 600))
        << "the stage goes on after its mid-stage boss";

    // The final form is spawned by hand into the same running stage.
    const int final = SpawnBossInFinalForm(ObjectKind::Boss17, 1280, 960, SpawnDepth - 80, 14, 0);
    ASSERT_GE(final, 0);
    SceneWork[2] = -1;
    auto second = [final] { return ObjectOfKind(final, ObjectKind::Boss17); };
    // Attack 1 at countdown 60, when the first decoys are on screen.
    ASSERT_TRUE(RunUntil([&] { return second()->phase == 4 && second()->countdown == 60; }, 1500));
    EXPECT_EQ(RunningAttack(), 171);
    Save("boss17_attack1_decoys");
    second()->hitPoints = 10;
    // The change into attack 2 starts a 120-frame wait; -90 is 30 frames into it.
    ASSERT_TRUE(RunUntil([&] { return second()->phase == 5 && second()->countdown == -90; }, 100));
    EXPECT_EQ(RunningAttack(), 172);
    Save("boss17_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return second()->countdown == 50; }, 300));
    Save("boss17_attack2_spray");
    // 150 is inside the arm-laying stop and 200 is after time runs again.
    ASSERT_TRUE(RunUntil([&] { return second()->countdown == 150; }, 300));
    EXPECT_EQ(TimeStopFlag, 1);
    Save("boss17_attack2_time_stopped");
    ASSERT_TRUE(RunUntil([&] { return second()->countdown == 200; }, 300));
    EXPECT_EQ(TimeStopFlag, 0);
    Save("boss17_attack2_time_runs");
    second()->hitPoints = 10;
    // Below half again, the boss changes into attack 3, its last attack.
    ASSERT_TRUE(RunUntil([&] { return second()->phase == 6 && second()->countdown == -90; }, 500));
    EXPECT_EQ(RunningAttack(), 173);
    Save("boss17_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return second()->countdown == 150; }, 400));
    EXPECT_EQ(TimeStopFlag, 1);
    Save("boss17_attack3_time_stopped");
    // Killing it while time is stopped must clear the flag within two frames.
    second()->hitPoints = 0;
    RunFrames(2);
    EXPECT_EQ(second(), nullptr);
    EXPECT_EQ(TimeStopFlag, 0);
    RunFrames(10);
    Save("boss17_destroyed");
}

}  // namespace
