/*
 * Tests the stage-18 boss across its spawn values, its opening, its seven timed attacks, the
 * change between attacks and the closing run. That run covers the reward, the finishing blow and
 * the final explosion. The fixture puts the player's centre at (1280, 960), sets sprite sizes and
 * the enemy shot speed, and drives the boss one frame at a time through Frame, which ages it, runs
 * its update and then the attack timer. Most tests jump straight to an attack with EnterPhase,
 * where phases 4 to 10 are attacks 1 to 7. Shot velocities are compared with AimFrom's rounding,
 * and TakeShots frees what it reports so that each later count holds only new shots. A few tests
 * run the whole object dispatch instead, the last inside a full stage that saves pictures.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "boss_fixture.h"
#include "framework/draw_queue.h"
#include "framework/random.h"
#include "framework/settings.h"
#include "objects/ground_plane.h"
#include "objects/placement.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"
#include "stage_boss_run.h"

namespace {

constexpr int BossX = 1000;
constexpr int BossY = 500;
constexpr int BossDepth = 200;
constexpr int ShotSpeed = 6;   // halved: 3
constexpr int PlayerX = 1280;  // the player's centre
constexpr int PlayerY = 960;
constexpr int ShipWidth = 200;
constexpr int ShipHeight = 100;
constexpr int BulletSize = 64;
constexpr int DropperRadius = 300;
constexpr int DebrisWidth = 272;
constexpr int DebrisHeight = 1920;
constexpr int BannerWidth = 1600;

// A copy of a shot's fields, taken before TakeShots frees the slot, so that expectations can still
// read them afterwards.
struct Shot {
    int slot;
    int kind;
    int velX;
    int velY;
    int velZ;
    int frameBase;
    int spinRate;
    int hitY2;
};

// One frame's movement on each axis, in the form the shot objects store it.
struct Step {
    int velX;
    int velY;
    int velZ;
};

// The steps of a shot from (x0, y0, z0) to (x1, y1, z1), as the aimed-shot
// spawn forms them on the slow levels the tests play.
Step AimFrom(int speed, int x0, int y0, int z0, int x1, int y1, int z1)
{
    // Depth distance between the two points; the number of frames n comes from it, so the x and y
    // steps depend only on this gap and on the speed.
    const int gap = std::abs(z1 - z0);
    // Caps the depth step so that the flight lasts at least 12 frames. For example, with a gap of
    // 24 a requested speed of 3 becomes 24 / 12 = 2, and n = 24 / 2 = 12.
    speed = std::min(speed, gap / 12);
    const int n = gap / speed;
    // Rounds d / n to the nearest integer, with halves going away from zero. For n = 200: d = 280
    // gives 1.4 + 0.5 = 1.9, truncated to 1; d = 300 gives 2; d = -300 gives -2.
    auto step = [n](int d) { return static_cast<int>((d > 0 ? 0.5 : d < 0 ? -0.5 : 0.0) + static_cast<double>(d) / n); };
    // The depth step keeps the full speed, with its sign pointing toward the target depth; only x
    // and y are spread over the n frames.
    return {step(x1 - x0), step(y1 - y0), z1 > z0 ? speed : -speed};
}

Step Aim(int speed, int x, int y)
{
    // Every aimed shot in these tests leaves the boss's spawn point and heads for a point on the
    // player plane ViewDepth. Tests that move the boss must use AimFrom instead.
    return AimFrom(speed, BossX, BossY, BossDepth, x, y, ViewDepth);
}

class Boss18Test : public BossTest {
protected:
    // Sprite sizes feed derived values checked later: the debris hit box comes from its width, the
    // dropper radius becomes hitY2 via radius × scale × 0.8, and the banner width places the
    // finishing banner.
    void SetUp() override
    {
        BossTest::SetUp();
        StageNumber = 18;
        SetKindSize(ObjectKind::PlayerShip, ShipWidth, ShipHeight);
        SetKindSize(ObjectKind::Boss18, 432, 576);
        SetKindSize(ObjectKind::EnemyBulletD, BulletSize, BulletSize);
        SetKindSize(ObjectKind::EnemyBulletBlended, BulletSize, BulletSize);
        SetKindSize(ObjectKind::EnemyBulletScripted, BulletSize, BulletSize);
        SetKindSize(ObjectKind::ArmingDebris, DebrisWidth, DebrisHeight);
        SetKindSize(ObjectKind::AttackNameBanner, BannerWidth, 200);
        SpriteSetTable[ObjectKind::Boss18Dropper].radius = DropperRadius;
        PlayerRecord.kind = ObjectKind::PlayerShip;
        // PlayerRecord holds the ship's top-left corner, so subtracting half the ship size puts
        // its centre at PlayerX, PlayerY. That is the point attack 1 and the orbs are checked
        // against.
        PlayerRecord.posX = PlayerX - ShipWidth / 2;
        PlayerRecord.posY = PlayerY - ShipHeight / 2;
        PlayerRecord.posZ = ViewDepth;
        // The shot speed drives the attack periods (see PeriodsFollowTheShotSpeed) and the speed
        // the orbs and attack 4 are aimed with.
        EnemyShotSpeed = ShotSpeed;
        // Cleared so that the closing tests can count all-clears up from a known value.
        std::fill(AllClearCounts, AllClearCounts + 4, 0);
    }

    // Screen shake and all-clear counts are globals that the orb and closing tests change. They
    // are reset before the base teardown so that they cannot carry into the next test.
    void TearDown() override
    {
        ScreenShakeX = 0;
        ScreenShakeY = 0;
        std::fill(AllClearCounts, AllClearCounts + 4, 0);
        BossTest::TearDown();
    }

    static int SpawnBoss()
    {
        // Spawns at the fixed boss point that Aim uses as every shot's origin, so a moved boss
        // breaks Aim-based checks.
        const int slot = SpawnObject(ObjectKind::Boss18, BossX, BossY, BossDepth);
        EXPECT_GE(slot, 0);
        return slot;
    }

    // One boss update as the dispatcher runs it, without the script.
    static int Frame(int boss)
    {
        // Age rises before the update as in the dispatcher, so a boss set to age 100 runs its
        // update at 101. The timer runs afterwards so that RunningAttack and the time records see
        // an attack the boss started in this same frame. The boss's return value is passed on;
        // frozen-world tests expect -1.
        ObjectPool[boss].age++;
        const int result = UpdateBoss18(boss);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // A boss past its opening, with its orbiters and droppers.
    static int OpenedBoss()
    {
        const int boss = SpawnBoss();
        // Phase 1 is the opening. One frame moves it to phase 4, attack 1, with countdown -60 and
        // age 0, as the opening test checks.
        ObjectPool[boss].phase = 1;
        Frame(boss);
        EXPECT_EQ(ObjectPool[boss].phase, 4);
        return boss;
    }

    // Tests set the countdown one below a firing value, because the boss's own frame raises it by
    // one before firing. For example, 39 in attack 3 gives a ring at 40.
    static void EnterPhase(int boss, int phase, int countdown)
    {
        ObjectPool[boss].phase = phase;
        ObjectPool[boss].countdown = countdown;
    }

    // Frees the shots of the kind, in the order they were made.
    static std::vector<Shot> TakeShots(int kind)
    {
        std::vector<Shot> shots;
        // Scans slots in index order and frees every match, so a later call or CountKind sees only
        // shots made after this one.
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            GameObject& o = ObjectPool[slot];
            if (o.kind == kind) {
                shots.push_back({slot, o.kind, o.velX, o.velY, o.velZ, o.frameBase, o.spinRate, o.hitY2});
                o.kind = ObjectKind::FreeSlot;
            }
        }
        return shots;
    }

    static void ExpectAimedAt(const Shot& shot, const Step& step)
    {
        EXPECT_EQ(shot.velX, step.velX);
        EXPECT_EQ(shot.velY, step.velY);
        EXPECT_EQ(shot.velZ, step.velZ);
    }

    // The radius a kind-113 shot is given at its spawn.
    static int FullRadius(int kind)
    {
        // Spawned at depth 500 and freed at once, so the reading leaves the pool as it was. Shot
        // tests compare hitY2 with this value or with half of it.
        const int slot = SpawnObject(kind, 0, 0, 500);
        const int radius = ObjectPool[slot].hitY2;
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
        return radius;
    }

    // Reads the running attack as stage × 10 + attack: StartTimedAttack(18, 7) reads back as 187,
    // and the opening's attack 1 as 181.
    static int RunningAttack() { return Timer().anchorY * 10 + Timer().anchorZ; }
};

// ---- Values ----

TEST_F(Boss18Test, KindsTimeLimitsAndThresholds)
{
    // Expected spawn values per kind. hitPoints is also checked against maxHitPoints, since a
    // fresh object starts full.
    struct KindRow {
        int kind;
        int hitPoints;
        int collisionClass;
        int hitMode;
        int hitShape;
        int frames;
        int period;
        int loop;
        int spin;
    };
    const KindRow kinds[] = {
        {ObjectKind::Boss18, 52, 2, 2, 1, 4, 4, 1, 0},
        {ObjectKind::Boss18Dropper, 1, 4, 3, 1, 1, 4, 1, 45},
        {ObjectKind::ArmingDebris, 1, 0, 3, 0, 7, 2, 0, 0},
        {ObjectKind::BouncingReward, 1, 0, 3, 1, 8, 4, 1, 0},
    };
    for (const KindRow& row : kinds) {
        SCOPED_TRACE(row.kind);
        // Spawned at x 1280, so the debris check below expects its x to be 1280 minus half its
        // width, the left edge of a strip centred there.
        const int slot = SpawnObject(row.kind, 1280, 960, 500);
        ASSERT_GE(slot, 0);
        const GameObject& o = ObjectPool[slot];
        EXPECT_EQ(o.hitPoints, row.hitPoints);
        EXPECT_EQ(o.maxHitPoints, row.hitPoints);
        EXPECT_EQ(o.collisionClass, row.collisionClass);
        EXPECT_EQ(o.hitMode, row.hitMode);
        EXPECT_EQ(o.hitShape, row.hitShape);
        EXPECT_EQ(o.animFrameCount, row.frames);
        EXPECT_EQ(o.animPeriod, row.period);
        EXPECT_EQ(o.animLoop, row.loop);
        EXPECT_EQ(o.spinRate, row.spin);
        if (row.kind == ObjectKind::Boss18) {
            EXPECT_EQ(BossList[0][0], slot);
            EXPECT_EQ(o.scoreValue, 100000);
            EXPECT_EQ(o.shotSound, 60);
            EXPECT_EQ(o.fireTimer, -1);
        }
        if (row.kind == ObjectKind::ArmingDebris) {
            EXPECT_EQ(o.posX, 1280 - DebrisWidth / 2);
            EXPECT_EQ(o.posY, 0);
            // The debris hit box covers the middle three fifths of the strip: 272 / 5 = 54 to 4 ×
            // 272 / 5 = 217. Its height runs the full 1920 from the top of the screen.
            EXPECT_EQ(o.hitX1, DebrisWidth / 5);
            EXPECT_EQ(o.hitX2, 4 * DebrisWidth / 5);
            EXPECT_EQ(o.hitY2, DebrisHeight);
        }
        if (row.kind == ObjectKind::BouncingReward) {
            EXPECT_EQ(o.age, 0);
        }
    }
    // Indexed by attack number 1 to 7, with entry 0 holding 0.
    const int limits[8] = {0, 8, 17, 9, 10, 10, 10, 30};
    for (int attack = 0; attack < 8; attack++) {
        EXPECT_EQ(AttackTimeTable[18][attack], limits[attack]) << attack;
    }

    // Attack 2 runs from two thirds to one third; the others from full to
    // half, and the last keeps what it has left.
    struct Threshold {
        int phase;
        int lastHolding;
        int nextPhase;
        int hitPointsAfter;
    };
    // Worked numbers for 52 hit points. In phase 4, 26 holds and 25 crosses, and entering attack 2
    // sets 52 × 2 / 3 = 34. Attack 2 holds at 17 = 52 / 3 and refills to 52. The 10-to-11 change
    // keeps the 25 it crossed with.
    const Threshold thresholds[] = {
        {4, 26, 5, 34}, {5, 17, 6, 52}, {6, 26, 7, 52}, {7, 26, 8, 52},
        {8, 26, 9, 52}, {9, 26, 10, 52}, {10, 26, 11, 25},
    };
    for (const Threshold& t : thresholds) {
        SCOPED_TRACE(t.phase);
        // The reset keeps the attack timer object, which Frame updates after every boss frame.
        ResetAllObjectsExcept(AttackTimerObject);
        const int boss = SpawnBoss();
        GameObject& b = ObjectPool[boss];
        EnterPhase(boss, t.phase, 114);
        b.hitPoints = t.lastHolding;
        // A frame at exactly the threshold must leave the phase alone; one point lower must change
        // it, with countdown -120 and hitMode 2 whatever the attack.
        Frame(boss);
        EXPECT_EQ(b.phase, t.phase);
        b.hitPoints = t.lastHolding - 1;
        Frame(boss);
        EXPECT_EQ(b.phase, t.nextPhase);
        EXPECT_EQ(b.hitPoints, t.hitPointsAfter);
        EXPECT_EQ(b.hitMode, 2);
        EXPECT_EQ(b.countdown, -120);
    }
}

// ---- The opening ----

// Boss 15 leaves its bomb slots in the list the droppers use: the opening
// writes every entry, and a full pool stops the spawns; only a dropper made
// draws its wait.
TEST_F(Boss18Test, OpeningListsItsDroppersOverWhateverTheListHeld)
{
    struct Case {
        int freeSlots;
        int droppers;
    };
    // With -1 no fill is done, so all four orbiters and four droppers fit. With 6 free slots, four
    // go to orbiters and two to droppers. With 3 free, three orbiters are made and no droppers,
    // which shows the orbiters are made first.
    const Case cases[] = {{-1, 4}, {6, 2}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeSlots);
        ResetAllObjectsExcept(AttackTimerObject);
        // The slots of the mines are written into BossList[1] to stand for what an earlier fight
        // left there, so the opening must overwrite each entry.
        int bombs[4];
        for (int j = 0; j < 4; j++) {
            bombs[j] = SpawnObject(ObjectKind::HomingMine, 300 * j, 300, 500);
            BossList[1][j] = bombs[j];
        }
        const int boss = SpawnBoss();
        ObjectPool[boss].phase = 1;
        if (c.freeSlots >= 0) {
            FillPoolLeaving(c.freeSlots, ObjectKind::BlockObstacle);
        }
        // The random state is saved to predict one PickRandom(120) per dropper made. The following
        // PickRandom(1000) then proves that no draw was made for a dropper that did not fit.
        RandomGeneratorState state{};
        SaveRandomState(&state);
        int waits[4] = {};
        for (int j = 0; j < c.droppers; j++) {
            waits[j] = PickRandom(120);
        }
        const int next = PickRandom(1000);
        RestoreRandomState(&state);

        Frame(boss);
        EXPECT_EQ(PickRandom(1000), next);
        const GameObject& b = ObjectPool[boss];
        EXPECT_EQ(b.phase, 4);
        EXPECT_EQ(b.countdown, -60);
        EXPECT_EQ(b.age, 0);
        EXPECT_EQ(b.anchorX, PlayerX);
        EXPECT_EQ(b.anchorY, PlayerY);
        EXPECT_EQ(b.anchorZ, 0);
        EXPECT_EQ(RunningAttack(), 181);
        // Orbiters are made up to four, or up to the free slots when fewer; each names the boss by
        // slot and kind.
        EXPECT_EQ(CountKind(ObjectKind::Orbiter), std::min(4, c.freeSlots < 0 ? 4 : c.freeSlots));
        for (int slot : SlotsOfKind(ObjectKind::Orbiter)) {
            EXPECT_EQ(ObjectPool[slot].phase, boss);
            EXPECT_EQ(ObjectPool[slot].state, ObjectKind::Boss18);
        }
        EXPECT_EQ(CountKind(ObjectKind::Boss18Dropper), c.droppers);
        for (int j = 0; j < 4; j++) {
            if (j >= c.droppers) {
                EXPECT_EQ(BossList[1][j], -1) << j;
                continue;
            }
            const GameObject* d = ObjectOfKind(BossList[1][j], ObjectKind::Boss18Dropper);
            ASSERT_NE(d, nullptr) << j;
            EXPECT_EQ(d->posX, BossX);
            EXPECT_EQ(d->posY, BossY);
            EXPECT_EQ(d->posZ, BossDepth);
            EXPECT_EQ(d->frameBase, j);
            EXPECT_EQ(d->spinRate, 0);
            EXPECT_EQ(d->phase, 1);
            EXPECT_EQ(d->scale, 1.0);
            EXPECT_EQ(d->alpha, 255);
            // Each dropper waits its random draw plus the 60 the boss itself waits; for example, a
            // draw of 30 gives countdown -90.
            EXPECT_EQ(d->countdown, -waits[j] - 60);
        }
        // The bombs are left where they were, and the end of the fight
        // frees none of them.
        Frame(boss);
        EnterPhase(boss, 10, 114);
        ObjectPool[boss].hitPoints = 1;
        Frame(boss);
        ASSERT_EQ(b.phase, 11);
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(ObjectPool[bombs[j]].kind, ObjectKind::HomingMine);
            EXPECT_EQ(ObjectPool[bombs[j]].posX, 300 * j);
        }
    }
}

TEST_F(Boss18Test, DroppersCircleTheBossOnARingThatOpensAndBreathes)
{
    const int boss = OpenedBoss();
    GameObject& b = ObjectPool[boss];
    // A countdown of -1000 stays negative through all the frames this test runs.
    EnterPhase(boss, 4, -1000);
    b.age = 100;
    Frame(boss);   // age 101, radius 50
    for (int i = 1; i < 20; i++) {
        Frame(boss);
    }
    // Starting from 0 the ring widens by 50 a frame, reaching 1000 after 20 frames; the next frame
    // holds it there and clears the step.
    EXPECT_EQ(b.timer, 1000);
    EXPECT_EQ(b.state, 50);
    Frame(boss);
    EXPECT_EQ(b.timer, 1000);
    EXPECT_EQ(b.state, 0);
    // Age 121: dropper l at 121 + 90 (l + 1) degrees, 800 units out.
    for (int l = 0; l < 4; l++) {
        // Twenty-one frames on from age 100 the boss is at age 121, so each dropper's angle is
        // that age plus a quarter turn per list index.
        const int a = (121 + 90 * (l + 1)) % 360;
        const GameObject& d = ObjectPool[BossList[1][l]];
        EXPECT_EQ(d.posX, static_cast<int>(BossX + SinTable[a] * 1.0 * 800)) << l;
        EXPECT_EQ(d.posY, static_cast<int>(BossY - CosTable[a] * 1.0 * 800)) << l;
        EXPECT_EQ(d.posZ, BossDepth);
    }
    // Never nearer than the player plane.
    b.posZ = 30;
    // Only the boss's depth is moved; the dropper must still be put back to ViewDepth.
    Frame(boss);
    EXPECT_EQ(ObjectPool[BossList[1][0]].posZ, ViewDepth);

    struct Case {
        int phase;
        int timer;
        int state;
        int timerAfter;
        int stateAfter;
    };
    const Case cases[] = {
        {4, 0, 0, 50, 50},       {5, 980, 50, 1000, 0},    {5, 1000, 0, 1000, 0},
        {6, 1990, 20, 2000, -20}, {6, 2000, -20, 1980, -20}, {6, 10, -20, 0, 20},
        {7, 990, 20, 1000, 0},    {9, 10, -20, 0, 20},      {10, 500, 20, 520, 20},
    };
    // One frame per case. Phase 4 starts a step of 50. Phases 5 and 7 clamp at 1000 and stop
    // stepping. Phases 6 and 9 bounce between 0 and 2000 by flipping a step of 20 (1990 + 20 →
    // 2000 with step -20; 10 - 20 → 0 with step 20). Phase 10 keeps adding.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 10000 + c.timer);
        EnterPhase(boss, c.phase, -1000);
        b.timer = c.timer;
        b.state = c.state;
        Frame(boss);
        EXPECT_EQ(b.timer, c.timerAfter);
        EXPECT_EQ(b.state, c.stateAfter);
    }
}

TEST_F(Boss18Test, RingDropsEntriesThatNoLongerNameADropper)
{
    const int boss = OpenedBoss();
    // Four list entries are spoiled in three ways: entry 1 names a live mine, entry 2 names slot
    // 300 (the slot the bad-slot checks use), and entry 3 names a freed slot. Entry 0 is left
    // intact as a control.
    const int mine = SpawnObject(ObjectKind::HomingMine, 77, 88, 500);
    const int gone = BossList[1][3];
    ObjectPool[BossList[1][1]].kind = ObjectKind::FreeSlot;
    BossList[1][1] = mine;
    BossList[1][2] = 300;
    ObjectPool[gone].kind = ObjectKind::FreeSlot;
    Frame(boss);
    EXPECT_NE(BossList[1][0], -1);
    EXPECT_EQ(BossList[1][1], -1);
    EXPECT_EQ(BossList[1][2], -1);
    EXPECT_EQ(BossList[1][3], -1);
    // The mine named by entry 1 must not be pulled onto the ring; the entry is only dropped.
    EXPECT_EQ(ObjectPool[mine].posX, 77);
    EXPECT_EQ(ObjectPool[mine].posY, 88);
}

// ---- The attacks ----

TEST_F(Boss18Test, Attack1AimsAtThePlayerEveryHalfSecondOnceTheOpeningIsOver)
{
    const int boss = OpenedBoss();
    GameObject& b = ObjectPool[boss];
    const int radius = FullRadius(ObjectKind::EnemyBulletD);
    // The opening leaves countdown -60, so 59 frames pass without a shot and the 60th brings it to
    // 0 and fires.
    for (int i = 1; i < 60; i++) {
        Frame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    const int plays = EffectPlays(SoundId::BossShotAlt);
    Frame(boss);
    EXPECT_EQ(b.countdown, 0);
    std::vector<Shot> shots = TakeShots(ObjectKind::EnemyBulletD);
    ASSERT_EQ(shots.size(), 1u);
    // Speed 3 is used here, while the attack 4 and orb checks use ShotSpeed.
    ExpectAimedAt(shots[0], Aim(3, PlayerX, PlayerY));
    EXPECT_EQ(shots[0].frameBase, 0);
    EXPECT_EQ(shots[0].spinRate, 5);
    EXPECT_EQ(shots[0].hitY2, radius);
    EXPECT_EQ(EffectPlays(SoundId::BossShotAlt), plays + 1);
    EXPECT_EQ(b.hitMode, 2) << "attack 1 leaves the shield to the script";

    // Moving the player record 400 to the right shows each shot is aimed anew: 30 frames later the
    // next shot, and the boss's anchor, follow the new centre.
    PlayerRecord.posX += 400;
    for (int i = 1; i < 30; i++) {
        Frame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    Frame(boss);
    shots = TakeShots(ObjectKind::EnemyBulletD);
    ASSERT_EQ(shots.size(), 1u);
    ExpectAimedAt(shots[0], Aim(3, PlayerX + 400, PlayerY));
    EXPECT_EQ(b.anchorX, PlayerX + 400);
    EXPECT_EQ(b.anchorY, PlayerY);
}

TEST_F(Boss18Test, Attack2SpiralsTwoArmsOfShotsAroundTheScreenCentre)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    const int radius = FullRadius(ObjectKind::EnemyBulletD);
    EnterPhase(boss, 5, 33);   // t = 34, a multiple of 23 - 6
    Frame(boss);
    EXPECT_EQ(b.hitMode, 0);
    const std::vector<Shot> shots = TakeShots(ObjectKind::EnemyBulletD);
    // Twenty-nine shots make one volley: one at the screen centre, plus 7 rings × 2 arms × 2
    // mirrored sides.
    ASSERT_EQ(shots.size(), 29u);
    ExpectAimedAt(shots[0], Aim(3, 1280, 960));
    EXPECT_EQ(shots[0].frameBase, 0);
    EXPECT_EQ(shots[0].hitY2, radius);
    // At t = 34 the arms start at 359 - 34 = 325 and 90 degrees behind it, at 235. Each ring turns
    // both by 10 and sits l × 360 units out, where 360 = 45 × 8.
    int b1 = 359 - 34;
    int b2 = 359 - 124;
    size_t i = 1;
    for (int l = 1; l <= 7; l++) {
        const int look = l % 2 == 1 ? 1 : 3;
        for (int b : {b1, b2}) {
            const int dx = static_cast<int>(l * SinTable[b] * 45 * 8);
            const int dy = static_cast<int>(l * -CosTable[b] * 45 * 8);
            for (int side : {1, -1}) {
                SCOPED_TRACE(i);
                ExpectAimedAt(shots[i], Aim(3, 1280 + side * dx, 960 + side * dy));
                EXPECT_EQ(shots[i].frameBase, look);
                EXPECT_EQ(shots[i].spinRate, 5);
                // Arm shots carry half the radius of the centre shot, and their picture alternates
                // 1 and 3 by ring parity.
                EXPECT_EQ(shots[i].hitY2, radius / 2);
                i++;
            }
        }
        b1 = (b1 + 10) % 360;
        b2 = (b2 + 10) % 360;
    }
    // The frame after a volley fires nothing.
    Frame(boss);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
}

// Attack 2 keys its volleys to its countdown, attack 6 its rain to the age.
TEST_F(Boss18Test, PeriodsFollowTheShotSpeed)
{
    struct Case {
        int shotSpeed;
        int spiralPeriod;
        int rainsInFirst60;   // ages 1..60
    };
    // The spiral period equals 23 minus the shot speed in every row (23 - 1 = 22 … 23 - 21 = 2).
    // Countdown -1 makes the first volley fall on t = 0, so three volleys land on 0, one period
    // and two periods.
    const Case cases[] = {
        {1, 22, 5},    // period 180: ages 8, 16, 24, 32, 40
        {6, 17, 5},    // period 120: the same
        {15, 8, 10},   // period 12: 8, 12, 20, 24, ..., 56, 60
        {16, 7, 30},   // period 2: every second age
        {21, 2, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotSpeed);
        ResetAllObjectsExcept(AttackTimerObject);
        EnemyShotSpeed = c.shotSpeed;
        const int boss = SpawnBoss();
        EnterPhase(boss, 5, -1);
        std::vector<int> volleys;
        for (int t = 0; t <= 2 * c.spiralPeriod; t++) {
            Frame(boss);
            if (!TakeShots(ObjectKind::EnemyBulletD).empty()) {
                volleys.push_back(t);
            }
        }
        EXPECT_EQ(volleys, (std::vector<int>{0, c.spiralPeriod, 2 * c.spiralPeriod}));

        // Switching to attack 6 at age 0 counts the rain over ages 1 to 60; the rain is keyed to
        // age, so the countdown value does not matter.
        EnterPhase(boss, 9, 0);
        ObjectPool[boss].age = 0;
        int rains = 0;
        for (int age = 1; age <= 60; age++) {
            Frame(boss);
            rains += static_cast<int>(TakeShots(ObjectKind::EnemyBulletScripted).size());
        }
        EXPECT_EQ(rains, c.rainsInFirst60);
    }
}

TEST_F(Boss18Test, Attack3FiresRingsOfEightIntoTheScreen)
{
    const int boss = SpawnBoss();
    // Countdown 39 puts the first ring at t = 40. The ring's angles start at 319 = 359 - 40, the
    // same turning rule as attack 2, and its targets lie 1600 out from the screen centre.
    EnterPhase(boss, 6, 39);
    const int plays = EffectPlays(SoundId::BossShotAlt);
    Frame(boss);
    EXPECT_EQ(EffectPlays(SoundId::BossShotAlt), plays + 1);
    const std::vector<Shot> shots = TakeShots(ObjectKind::EnemyBulletD);
    ASSERT_EQ(shots.size(), 8u);
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        const int a = (319 + 45 * i) % 360;
        ExpectAimedAt(shots[i], Aim(3, 1280 + static_cast<int>(SinTable[a] * 1600),
                                    960 + static_cast<int>(-CosTable[a] * 1600)));
        EXPECT_EQ(shots[i].frameBase, 2);
        EXPECT_EQ(shots[i].spinRate, 5);
    }
    // Twenty frames separate rings, and the next ring uses picture 3 instead of 2.
    for (int i = 0; i < 19; i++) {
        Frame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    Frame(boss);
    const std::vector<Shot> next = TakeShots(ObjectKind::EnemyBulletD);
    ASSERT_EQ(next.size(), 8u);
    EXPECT_EQ(next[0].frameBase, 3);
}

TEST_F(Boss18Test, Attack4SweepsAWallRightwardThenOneLeftward)
{
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    const int radius = FullRadius(ObjectKind::EnemyBulletD);
    // Countdown -1 makes the next frame t = 0. The anchors are seeded with 999 to show that the
    // first frame overwrites them.
    EnterPhase(boss, 7, -1);
    b.anchorX = 999;
    b.anchorY = 999;
    Frame(boss);   // t = 0
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 1);
    std::vector<Shot> shots = TakeShots(ObjectKind::EnemyBulletD);
    ASSERT_EQ(shots.size(), 3u);
    const int rows[3][2] = {{192, 6}, {960, 8}, {1728, 9}};
    for (int i = 0; i < 3; i++) {
        ExpectAimedAt(shots[i], Aim(ShotSpeed, 0, rows[i][0]));
        EXPECT_EQ(shots[i].frameBase, rows[i][1]);
        EXPECT_EQ(shots[i].hitY2, radius / 2);
    }
    // After t = 0 the rightward wall's next x is 8 × 6 = 48; each frame it moves 48.
    EXPECT_EQ(b.anchorX, 8 * ShotSpeed);

    // Shots a frame over the cycle; the rightward sweep stops at the edge.
    for (int t = 1; t < 120; t++) {
        Frame(boss);
        shots = TakeShots(ObjectKind::EnemyBulletD);
        // Each wall fires for 70 frames: the rightward one with 3 rows from t 0 to 69, the
        // leftward one with 2 rows from t 40 to 109. The overlap gives 5 shots per frame, and
        // nothing is fired from t 110.
        const size_t expected = t < 40 ? 3 : t < 70 ? 5 : t < 110 ? 2 : 0;
        ASSERT_EQ(shots.size(), expected) << t;
        if (t == 40) {
            EXPECT_EQ(EffectPlays(SoundId::ShotStream), 2);
            // At t = 40 the rightward x is 40 × 48 = 1920, and the leftward rows start at the
            // right edge, 2560.
            ExpectAimedAt(shots[0], Aim(ShotSpeed, 40 * 48, 192));
            ExpectAimedAt(shots[3], Aim(ShotSpeed, 2560, 576));
            EXPECT_EQ(shots[3].frameBase, 7);
            ExpectAimedAt(shots[4], Aim(ShotSpeed, 2560, 1344));
            EXPECT_EQ(shots[4].frameBase, 10);
        }
        // By t = 69 the rightward wall stands at 54 steps (2592, the first step past 2560) and
        // holds. The leftward one has taken 29 steps.
        if (t == 69) {
            ExpectAimedAt(shots[0], Aim(ShotSpeed, 54 * 48, 192));
            ExpectAimedAt(shots[3], Aim(ShotSpeed, 2560 - 29 * 48, 576));
        }
    }
    // Both walls stop after 54 steps of 48: the rightward one at 2592, and the leftward one at
    // 2560 - 2592 = -32, its first step below 0.
    EXPECT_EQ(b.anchorX, 54 * 48);
    EXPECT_EQ(b.anchorY, 2560 - 54 * 48);
    EXPECT_EQ(EffectPlays(SoundId::ShotStream), 2);
}

// Attack 5 sends a plain orb, attack 7 a homing one, every five seconds.
TEST_F(Boss18Test, OrbAttacksSendAnOrbEveryFiveSeconds)
{
    struct Case {
        int phase;
        int orbPhase;
    };
    // Both orb attacks send the same aimed orb; only the orb's phase differs, 0 for attack 5 and
    // 10 for attack 7.
    for (const Case& c : {Case{8, 0}, Case{10, 10}}) {
        SCOPED_TRACE(c.phase);
        ResetAllObjectsExcept(AttackTimerObject);
        const int boss = SpawnBoss();
        EnterPhase(boss, c.phase, -1);
        const int plays = EffectPlays(SoundId::OrbCannon);
        Frame(boss);
        EXPECT_EQ(EffectPlays(SoundId::OrbCannon), plays + 1);
        ASSERT_EQ(CountKind(ObjectKind::ExpandingOrb), 1);
        const GameObject& orb = ObjectPool[SlotsOfKind(ObjectKind::ExpandingOrb)[0]];
        EXPECT_EQ(orb.phase, c.orbPhase);
        EXPECT_EQ(orb.velX, Aim(ShotSpeed, PlayerX, PlayerY).velX);
        EXPECT_EQ(orb.velZ, -ShotSpeed);
        // The orb is removed so that the count after 299 frames shows none was made; the 300th
        // frame makes the next one.
        TakeKind(ObjectKind::ExpandingOrb);
        for (int t = 1; t < 300; t++) {
            Frame(boss);
        }
        EXPECT_EQ(CountKind(ObjectKind::ExpandingOrb), 0);
        Frame(boss);
        EXPECT_EQ(CountKind(ObjectKind::ExpandingOrb), 1);
    }
}

TEST_F(Boss18Test, Attack6RainsHarmlessShotsThatStrikeFromTheTop)
{
    const int boss = SpawnBoss();
    EnterPhase(boss, 9, 50);
    // ShotSpeed 6 makes 120 the rain period here (see the cases above).
    ObjectPool[boss].age = 119;   // the next age is a multiple of 120
    RandomGeneratorState state{};
    SaveRandomState(&state);
    // The random state is saved so that the rain's x can be predicted: 320 times the draw.
    const int x = 320 * PickRandom(8);
    RestoreRandomState(&state);
    const int plays = EffectPlays(SoundId::BossShotAlt);
    Frame(boss);
    EXPECT_EQ(EffectPlays(SoundId::BossShotAlt), plays + 1);
    const std::vector<int> slots = SlotsOfKind(ObjectKind::EnemyBulletScripted);
    ASSERT_EQ(slots.size(), 1u);
    const GameObject& shot = ObjectPool[slots[0]];
    EXPECT_EQ(shot.collisionClass, 0);
    // The shot heads for the bottom of the screen at its x on the player plane, aimed at speed 3,
    // and collision class 0 keeps it harmless.
    EXPECT_EQ(shot.anchorX, x);
    EXPECT_EQ(shot.anchorY, 1920);
    EXPECT_EQ(shot.anchorZ, ViewDepth);
    EXPECT_EQ(shot.scale, 0.5);
    EXPECT_EQ(shot.spinRate, 0);
    EXPECT_EQ(shot.scriptPattern, 12);
    EXPECT_EQ(shot.scriptStep, 89);
    EXPECT_EQ(shot.stepTimer, 1);
    EXPECT_EQ(shot.velX, Aim(3, x, 1920).velX);
    EXPECT_EQ(shot.velY, Aim(3, x, 1920).velY);

    // On a full pool the point is still drawn and the sound still plays.
    TakeKind(ObjectKind::EnemyBulletScripted);
    FillPoolLeaving(0, ObjectKind::BlockObstacle);
    SaveRandomState(&state);
    PickRandom(8);
    const int next = PickRandom(1000);
    RestoreRandomState(&state);
    ObjectPool[boss].age = 127;
    Frame(boss);
    EXPECT_EQ(PickRandom(1000), next);
    EXPECT_EQ(EffectPlays(SoundId::BossShotAlt), plays + 2);
}

// The shot's script takes it to the player plane, where it releases a
// debris strike hanging from the top of the screen over its x.
TEST_F(Boss18Test, RainShotsReleaseDebrisStrikes)
{
    // The script table is built so that the shot's pattern actually runs under UpdateAllObjects.
    BuildScriptTable();
    const int boss = SpawnBoss();
    EnterPhase(boss, 9, 50);
    ObjectPool[boss].stepTimer = -1;
    ObjectPool[boss].age = 119;
    ObjectPool[boss].hitMode = 0;
    UpdateAllObjects();
    const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletScripted);
    ASSERT_EQ(shots.size(), 1u);
    const int x = ObjectPool[shots[0]].anchorX;
    // Once the one rain shot exists the boss is moved out of attack 6, so that the debris found
    // belongs to that shot.
    EnterPhase(boss, 0, 0);
    int frames = 0;
    // The loop is capped at 400 frames so that a shot that never reaches the plane fails the
    // assert instead of hanging.
    while (CountKind(ObjectKind::ArmingDebris) == 0 && frames < 400) {
        UpdateAllObjects();
        frames++;
    }
    ASSERT_EQ(CountKind(ObjectKind::ArmingDebris), 1);
    const GameObject& debris = ObjectPool[SlotsOfKind(ObjectKind::ArmingDebris)[0]];
    EXPECT_EQ(debris.posX, x - DebrisWidth / 2);
    EXPECT_EQ(debris.posY, 0);
    EXPECT_EQ(debris.posZ, ViewDepth);
    EXPECT_GE(EffectPlays(SoundId::DebrisRelease), 1);
}

// ---- Attack changes ----

TEST_F(Boss18Test, EachChangeRunsItsCeremonyWithItsOwnValues)
{
    struct Row {
        int from;
        int cancelled[3];
        int hitPointsAfter;
        int banner;
        int scriptStep;   // -1: not restarted
        int dropperPhase;
    };
    // Per row, the kinds that the change from that phase must cancel (-1 is an empty entry), the
    // hit points after, the banner picture, the restarted script step and the phase given to the
    // droppers.
    const Row rows[] = {
        {4, {113, 114, -1}, 34, 0, -1, 0},
        {5, {113, 114, -1}, 52, 1, 50, 2},
        {6, {113, 114, -1}, 52, 2, 60, 1},
        {7, {113, 114, -1}, 52, 3, 50, 2},
        {8, {191, 114, -1}, 52, 4, 60, 1},
        {9, {193, 114, 115}, 52, 5, 50, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        ResetAllObjectsExcept(AttackTimerObject);
        const int boss = OpenedBoss();
        GameObject& b = ObjectPool[boss];
        TakeKind(ObjectKind::EnemyBulletD);
        // The timed attack that is ending is started and the timer run, so that the change has a
        // time to capture into TimeRecords.
        StartTimedAttack(18, row.from - 3);
        UpdateAttackTimer(AttackTimerObject);
        // A dim and banner stand in SceneWork 0 and 1. Only the first announced change, from phase
        // 4, keeps them, because from then on the boss's own are replaced.
        const int oldDim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
        const int oldBanner = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 7);
        SceneWork[0] = oldDim;
        SceneWork[1] = oldBanner;
        // One object of each listed kind, plus an EnemyBulletA, which no row cancels.
        for (int kind : {113, 114, 115, 191, 193}) {
            SpawnObject(kind, 100, 100, 300);
        }
        SpawnObject(ObjectKind::EnemyBulletA, 100, 100, 300);
        EnterPhase(boss, row.from, 114);
        b.age = 77;
        b.scriptPattern = 3;
        b.scriptStep = 5;
        b.stepTimer = 40;
        b.state = -20;
        // The threshold is a third of full for attack 2 and half for the others: 52 / 3 = 17 and
        // 52 / 2 = 26, so the boss starts one below it.
        const int threshold = b.maxHitPoints / (row.from == 5 ? 3 : 2);
        b.hitPoints = threshold - 1;
        const int rings = EffectPlays(SoundId::TimedAttackStart);

        Frame(boss);
        EXPECT_EQ(b.phase, row.from + 1);
        EXPECT_EQ(RunningAttack(), 180 + row.from - 2);
        EXPECT_GT(TimeRecords[Difficulty][18][row.from - 3], 0) << "the attack that ended is captured";
        for (int kind : {113, 114, 115, 191, 193}) {
            const bool gone = std::find(row.cancelled, row.cancelled + 3, kind) != row.cancelled + 3;
            EXPECT_EQ(CountKind(kind), gone ? 0 : 1) << kind;
        }
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletA), 1);
        // One spark per cancelled object: two in most rows and three when leaving phase 9, which
        // cancels 193, 114 and 115.
        EXPECT_EQ(CountKind(ObjectKind::CancelSpark), row.from == 9 ? 3 : 2);
        EXPECT_EQ(b.hitPoints, row.hitPointsAfter);
        EXPECT_EQ(b.hitMode, 2);
        EXPECT_EQ(b.countdown, -120);
        // The change from phase 4 resets the age; the others leave it at 77 plus the frame's own
        // increment.
        EXPECT_EQ(b.age, row.from == 4 ? 0 : 78);
        // The first announced attack finds no dim or banner of its own.
        const bool oldOnesLeft = row.from == 4;
        EXPECT_EQ(ObjectPool[oldDim].kind == ObjectKind::ScreenFade, oldOnesLeft);
        EXPECT_EQ(ObjectPool[oldBanner].kind == ObjectKind::AttackNameBanner, oldOnesLeft);
        ASSERT_EQ(CountKind(ObjectKind::FlashRing), 1);
        const GameObject& ring = ObjectPool[SlotsOfKind(ObjectKind::FlashRing)[0]];
        EXPECT_EQ(ring.posX, BossX);
        EXPECT_EQ(ring.posZ, BossDepth);
        EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), rings + 1);
        const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
        ASSERT_NE(dim, nullptr);
        EXPECT_NE(SceneWork[0], oldDim);
        EXPECT_EQ(dim->drawPriority, 20);
        const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->frameBase, row.banner);
        EXPECT_EQ(banner->posX, 1920);
        EXPECT_EQ(banner->posY, 1600);
        ASSERT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
        const GameObject& portrait = ObjectPool[SlotsOfKind(ObjectKind::CutInPortrait)[0]];
        EXPECT_EQ(portrait.frameBase, 1);
        EXPECT_EQ(portrait.phase, 0);
        EXPECT_EQ(portrait.posX, 560);
        EXPECT_EQ(portrait.posY, 960);
        // Rows with a script step restart pattern 12 one step before it, with stepTimer 1 so that
        // it runs at the next script update.
        if (row.scriptStep < 0) {
            EXPECT_EQ(b.scriptPattern, 3);
            EXPECT_EQ(b.scriptStep, 5);
            EXPECT_EQ(b.state, 50) << "attack 2's ring still opens";
        } else {
            EXPECT_EQ(b.scriptPattern, 12);
            EXPECT_EQ(b.scriptStep, row.scriptStep - 1);
            EXPECT_EQ(b.stepTimer, 1);
            EXPECT_EQ(b.state, 20);
        }
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(ObjectPool[BossList[1][j]].phase, row.dropperPhase) << j;
        }
        const std::vector<int> glows = SlotsOfKind(ObjectKind::PulsingAttachment);
        // Only the change into attack 5 adds the pulsing attachment, parented to the boss by slot
        // and kind.
        if (row.from != 7) {
            EXPECT_TRUE(glows.empty());
            continue;
        }
        ASSERT_EQ(glows.size(), 1u);
        const GameObject& glow = ObjectPool[glows[0]];
        EXPECT_EQ(glow.frameBase, 1);
        EXPECT_EQ(glow.phase, boss);
        EXPECT_EQ(glow.state, ObjectKind::Boss18);
        EXPECT_EQ(glow.scale, 4.0);
        EXPECT_EQ(glow.spinRate, 2);
        EXPECT_EQ(glow.anchorX, 0);
        EXPECT_EQ(glow.anchorY, 0);
        EXPECT_EQ(glow.anchorZ, 1);
        EXPECT_EQ(glow.timer, 0);
        // Made before the dim, banner and portrait.
        EXPECT_LT(glows[0], SceneWork[0]);
    }
}

// Attacks 5 and 7 end while an orb may be shaking the screen; the orb is
// cancelled and never shrinks away to put the shake back.
TEST_F(Boss18Test, OrbsCancelledMidShakeLeaveThePictureStill)
{
    struct Case {
        int phase;
        int orbPhase;
        int nextPhase;
    };
    for (const Case& c : {Case{8, 1, 9}, Case{10, 12, 11}}) {
        SCOPED_TRACE(c.phase);
        ResetAllObjectsExcept(AttackTimerObject);
        const int boss = SpawnBoss();
        const int orb = SpawnObject(ObjectKind::ExpandingOrb, 1280, 960, ViewDepth);
        ObjectPool[orb].phase = c.orbPhase;
        ObjectPool[orb].scale = 2.0;
        // The orb is stepped alone until it sets a shake, so that the attack ends mid-shake.
        while (ScreenShakeX == 0 && ScreenShakeY == 0) {
            ObjectPool[orb].age++;
            UpdateExpandingOrb(orb);
        }
        EnterPhase(boss, c.phase, 114);
        ObjectPool[boss].hitPoints = 1;
        Frame(boss);
        ASSERT_EQ(ObjectPool[boss].phase, c.nextPhase);
        EXPECT_NE(ObjectPool[orb].kind, ObjectKind::ExpandingOrb);
        EXPECT_EQ(ScreenShakeX, 0);
        EXPECT_EQ(ScreenShakeY, 0);
    }
}

// ---- The closing sequence ----

TEST_F(Boss18Test, BeatingAttack7CountsAnAllClearAndDropsTheReward)
{
    struct Case {
        int replayState;
        bool recorded;
    };
    for (const Case& c : {Case{ReplayStateValue::Idle, true}, Case{ReplayStateValue::Playing, false}}) {
        SCOPED_TRACE(c.replayState);
        ResetAllObjectsExcept(AttackTimerObject);
        // Time records are cleared so that a value above 0 afterwards can only come from this
        // fight's capture.
        std::fill(&TimeRecords[0][0][0], &TimeRecords[0][0][0] + 4 * 20 * 8, 0);
        ReplayState = c.replayState;
        AllClearCounts[Difficulty] = 5;
        PlayerState.fireInhibit = 0;
        // A cursor is spawned so that the cleanup can be seen removing it and setting the cursor
        // target to 640, 960.
        CrosshairObject = SpawnObject(ObjectKind::DigitalCursor, 1280, 1912, 0);
        const int boss = OpenedBoss();
        GameObject& b = ObjectPool[boss];
        const int glow = SpawnObject(ObjectKind::PulsingAttachment, BossX, BossY, BossDepth);
        SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
        SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 5);
        for (int kind : {113, 114, 191}) {
            SpawnObject(kind, 100, 100, 300);
        }
        // Attack 7 is running, so its time is the one captured, or skipped while a replay plays.
        StartTimedAttack(18, 7);
        UpdateAttackTimer(AttackTimerObject);
        EnterPhase(boss, 10, 114);
        b.hitPoints = 25;
        const int blasts = EffectPlays(SoundId::BossBlast);

        Frame(boss);
        // ReplayState goes back to Idle right after the frame, so the rest of the test and later
        // tests run outside replay mode.
        ReplayState = ReplayStateValue::Idle;
        EXPECT_EQ(b.phase, 11);
        EXPECT_EQ(b.countdown, -120);
        EXPECT_EQ(b.hitMode, 2);
        EXPECT_EQ(b.hitPoints, 25);
        EXPECT_EQ(b.frameBase, 4);
        EXPECT_EQ(b.scriptPattern, 12);
        EXPECT_EQ(b.scriptStep, 69);
        EXPECT_EQ(b.state, 20);
        EXPECT_EQ(RunningAttack(), 187) << "no further timed attack";
        EXPECT_EQ(TimeRecords[Difficulty][18][7] > 0, c.recorded);
        EXPECT_EQ(AllClearCounts[Difficulty], 6);
        // Kind 113 survives the close, while 114 and 191 are cancelled.
        EXPECT_EQ(CountKind(113), 1);
        EXPECT_EQ(CountKind(114), 0);
        EXPECT_EQ(CountKind(191), 0);
        EXPECT_EQ(CountKind(ObjectKind::Orbiter), 0);
        EXPECT_EQ(CountKind(ObjectKind::Boss18Dropper), 0);
        EXPECT_NE(ObjectPool[glow].kind, ObjectKind::PulsingAttachment);
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
        EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
        EXPECT_EQ(CountKind(ObjectKind::DigitalCursor), 0);
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(BossList[1][j], -1);
        }
        EXPECT_EQ(CursorTargetX, 640);
        EXPECT_EQ(CursorTargetY, 960);
        EXPECT_EQ(PlayerState.fireInhibit, 1);
        EXPECT_EQ(EffectPlays(SoundId::BossBlast), blasts + 1);
        // The reward's slot is kept in SceneWork 2, and the bounce sound plays once as it is
        // dropped.
        const GameObject* reward = ObjectOfKind(SceneWork[2], ObjectKind::BouncingReward);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->posX, BossX);
        EXPECT_EQ(reward->posY, BossY);
        EXPECT_EQ(reward->velX, 0);
        EXPECT_EQ(reward->velZ, -1);
        EXPECT_EQ(EffectPlays(SoundId::RewardBounce), 1);
        // The ring of droppers is not turned any more.
        Frame(boss);
        EXPECT_EQ(b.phase, 11);
        // Sound counts are cleared so that the second case's RewardBounce check starts again from
        // 0.
        HeadlessClearSoundCalls();
    }
}

TEST_F(Boss18Test, RewardGoneTheFinishingBlowIsAnnouncedWhateverTheCutInSetting)
{
    for (int detail : {2, 0}) {
        SCOPED_TRACE(detail);
        ResetAllObjectsExcept(AttackTimerObject);
        CutInDetail = detail;
        const int boss = SpawnBoss();
        GameObject& b = ObjectPool[boss];
        EnterPhase(boss, 11, -120);
        SceneWork[2] = SpawnObject(ObjectKind::BouncingReward, 1280, 960, 100);
        // Fifty frames pass while the reward lives, and the sequence waits in phase 11 with no dim
        // made.
        for (int i = 0; i < 50; i++) {
            Frame(boss);
        }
        EXPECT_EQ(b.phase, 11);
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
        // Freeing the reward by hand lets the next frame move to phase 12, clear the holder and
        // announce the blow.
        ObjectPool[SceneWork[2]].kind = ObjectKind::FreeSlot;
        const int plays = EffectPlays(SoundId::TimedAttackStart);
        Frame(boss);
        EXPECT_EQ(b.phase, 12);
        EXPECT_EQ(b.countdown, -120);
        EXPECT_EQ(b.hitMode, 2);
        EXPECT_EQ(SceneWork[2], -1);
        EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), plays + 1);
        const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->drawPriority, 20);
        const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
        ASSERT_NE(banner, nullptr);
        // The finishing banner sits near the left edge: 1600 / 2 + 64 = 864.
        EXPECT_EQ(banner->posX, BannerWidth / 2 + 64);
        EXPECT_EQ(banner->posY, 960);
        EXPECT_EQ(banner->frameBase, 10);
        EXPECT_EQ(banner->phase, 10);
        ASSERT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
        const GameObject& portrait = ObjectPool[SlotsOfKind(ObjectKind::CutInPortrait)[0]];
        EXPECT_EQ(portrait.posX, 2000);
        EXPECT_EQ(portrait.posY, 960);
        EXPECT_EQ(portrait.posZ, 100);
        EXPECT_EQ(portrait.velX, -24);
        EXPECT_EQ(portrait.velY, 0);
        EXPECT_EQ(portrait.phase, 0);
        EXPECT_EQ(portrait.frameBase, 0);
    }
}

// A reward that could not be made, or a holder naming another kind, lets
// the sequence go on at once.
TEST_F(Boss18Test, NoRewardMeansNoWait)
{
    const int boss = OpenedBoss();
    EnterPhase(boss, 10, 114);
    ObjectPool[boss].hitPoints = 1;
    // SceneWork 2 is seeded with a slot not holding a reward, so the failed spawn must overwrite
    // it with -1.
    SceneWork[2] = 7;
    // The closing frees orbiters and droppers, which would open slots for the reward. They are
    // taken first, and the pool is filled, so that the reward spawn really finds no room.
    TakeKind(ObjectKind::Orbiter);
    TakeKind(ObjectKind::Boss18Dropper);
    FillPoolLeaving(0, ObjectKind::BlockObstacle);
    Frame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 11);
    EXPECT_EQ(SceneWork[2], -1);
    EXPECT_EQ(EffectPlays(SoundId::RewardBounce), 0);
    TakeKind(ObjectKind::BlockObstacle);
    Frame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 12);

    // A holder naming a live BonusItem must not count as a reward; phase 11 goes on and leaves the
    // item alone.
    const int other = SpawnObject(ObjectKind::BonusItem, 0, 0, 100);
    SceneWork[2] = other;
    EnterPhase(boss, 11, 0);
    Frame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 12);
    EXPECT_EQ(ObjectPool[other].kind, ObjectKind::BonusItem);
}

TEST_F(Boss18Test, FinishingBlowOrbRingsOnThePlayerAndTheBossesEnd)
{
    const int player = SpawnObject(ObjectKind::PlayerShip, PlayerX, PlayerY, ViewDepth);
    ASSERT_GE(player, 0);
    // Spawning a PlayerShip object must not move the player record that the aiming reads.
    ASSERT_EQ(PlayerRecord.posX, PlayerX - ShipWidth / 2);
    ASSERT_EQ(PlayerRecord.posY, PlayerY - ShipHeight / 2);
    FocusObject = player;
    const int boss = SpawnBoss();
    GameObject& b = ObjectPool[boss];
    b.posZ = 150;
    b.frameBase = 4;
    EnterPhase(boss, 12, -120);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 200, 960, 10);
    // From countdown -120, 119 frames pass without an orb; the 120th moves to phase 13 and sends
    // it.
    for (int i = 1; i < 120; i++) {
        Frame(boss);
    }
    EXPECT_EQ(b.phase, 12);
    EXPECT_EQ(CountKind(ObjectKind::ExpandingOrb), 0);
    Frame(boss);
    EXPECT_EQ(b.phase, 13);
    EXPECT_EQ(b.countdown, 0);
    EXPECT_EQ(EffectPlays(SoundId::OrbCannon), 1);
    ASSERT_EQ(CountKind(ObjectKind::ExpandingOrb), 1);
    const GameObject& orb = ObjectPool[SlotsOfKind(ObjectKind::ExpandingOrb)[0]];
    EXPECT_EQ(orb.posX, PlayerX);
    EXPECT_EQ(orb.posY, PlayerY);
    EXPECT_EQ(orb.posZ, ViewDepth + 1);
    // The orb starts one unit behind the player plane at the player's centre and is aimed back at
    // the boss at speed 20, so its depth step is positive.
    const Step away = AimFrom(20, PlayerX, PlayerY, ViewDepth + 1, BossX, BossY, 150);
    EXPECT_EQ(orb.velX, away.velX);
    EXPECT_EQ(orb.velZ, away.velZ);
    EXPECT_GT(orb.velZ, 0) << "it flies away into the depth";
    EXPECT_EQ(orb.phase, 0);

    struct RingRow {
        int holder;
        int limit;
        int spin;
        int offsetX;
        int offsetY;
        int offsetZ;
    };
    // dx, dy, dz = -280, -460, 110: five units down that line.
    const RingRow rings[] = {
        {3, 1, 358, 100, 50, 0},
        {4, 3, 4, -1400 / 110 + 100, -2300 / 110 + 50, 5},
    };
    // Offsets 100 and 50 are half the ship's size. The second ring leads five depth units along
    // the orb's line, using C++ truncating division: -1400 / 110 = -12, so x = 88; -2300 / 110 =
    // -20, so y = 30.
    for (const RingRow& row : rings) {
        SCOPED_TRACE(row.holder);
        const GameObject* ring = ObjectOfKind(SceneWork[row.holder], ObjectKind::PulsingAttachment);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->phase, player);
        EXPECT_EQ(ring->state, ObjectKind::PlayerShip);
        EXPECT_EQ(ring->timer, 3);
        EXPECT_EQ(ring->frameBase, 1);
        EXPECT_EQ(ring->bossSlot, row.limit);
        EXPECT_EQ(ring->spinRate, row.spin);
        EXPECT_EQ(ring->anchorX, row.offsetX);
        EXPECT_EQ(ring->anchorY, row.offsetY);
        EXPECT_EQ(ring->anchorZ, row.offsetZ);
    }

    // Phase 13 lasts 240 frames, then drops to 0 hit points in phase 14 and sets both ring timers
    // to 4.
    for (int i = 1; i < 240; i++) {
        Frame(boss);
    }
    EXPECT_EQ(b.phase, 13);
    EXPECT_EQ(b.hitPoints, 52);
    Frame(boss);
    EXPECT_EQ(b.phase, 14);
    EXPECT_EQ(b.hitPoints, 0);
    EXPECT_EQ(ObjectPool[SceneWork[3]].timer, 4);
    EXPECT_EQ(ObjectPool[SceneWork[4]].timer, 4);

    // The generic step destroys it; the death neither captures nor cancels.
    StartTimedAttack(18, 7);
    const int score = PlayerRecord.score;
    const int bullet = SpawnObject(ObjectKind::EnemyBulletD, 100, 100, 300);
    // Freeing the boss's slot stands for the generic destroy step; its update then returns -1 and
    // leaves an explosion with the boss's picture.
    b.kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss18(boss), -1);
    EXPECT_EQ(PlayerRecord.score, score);
    EXPECT_GT(Timer().timer, 0);
    EXPECT_EQ(ObjectPool[bullet].kind, ObjectKind::EnemyBulletD);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    EXPECT_EQ(SceneWork[0], -1);
    ASSERT_EQ(CountKind(ObjectKind::BossExplosion), 1);
    const GameObject& blast = ObjectPool[SlotsOfKind(ObjectKind::BossExplosion)[0]];
    EXPECT_EQ(blast.posX, BossX);
    EXPECT_EQ(blast.posZ, 150);
    EXPECT_EQ(blast.spriteSet, ObjectKind::Boss18);
    EXPECT_EQ(blast.frameBase, 4);
    EXPECT_EQ(blast.animFrameCount, 4);
    FocusObject = -1;
}

// A boss on the player's own plane gives no line to lead along (a division
// by zero), and a missing player object gives the rings no parent.
TEST_F(Boss18Test, FinishingBlowOnThePlayersPlaneOrWithoutAPlayer)
{
    struct Case {
        bool withPlayer;
        int bossZ;
    };
    for (const Case& c : {Case{true, ViewDepth}, Case{false, 150}}) {
        SCOPED_TRACE(c.bossZ);
        ResetAllObjectsExcept(AttackTimerObject);
        // Slot 300 is the bad slot that the other checks also use, so the rings' parent reference
        // must name nothing live.
        FocusObject = c.withPlayer ? SpawnObject(ObjectKind::PlayerShip, PlayerX, PlayerY, ViewDepth) : 300;
        const int boss = SpawnBoss();
        ObjectPool[boss].posZ = c.bossZ;
        EnterPhase(boss, 12, -1);
        EXPECT_EQ(Frame(boss), 0);
        ASSERT_EQ(ObjectPool[boss].phase, 13);
        const GameObject* lead = ObjectOfKind(SceneWork[4], ObjectKind::PulsingAttachment);
        ASSERT_NE(lead, nullptr);
        if (c.withPlayer) {
            // With the boss on the player's plane the depth gap is 0, so the lead ring keeps the
            // bare centre offset with no lead added.
            EXPECT_EQ(lead->anchorX, ShipWidth / 2);
            EXPECT_EQ(lead->anchorY, ShipHeight / 2);
            EXPECT_EQ(lead->state, ObjectKind::PlayerShip);
        } else {
            EXPECT_EQ(ObjectOfKind(lead->phase, lead->state), nullptr);
        }
    }
    FocusObject = -1;
}

TEST_F(Boss18Test, FailedRingsAreLeftAloneAtTheEnd)
{
    const int boss = SpawnBoss();
    const int other = SpawnObject(ObjectKind::PulsingAttachment, 0, 0, 100);
    EnterPhase(boss, 12, -1);
    // One free slot lets the orb fit and makes both ring spawns fail, so both holders become -1
    // instead of keeping the stale slot.
    FillPoolLeaving(1, ObjectKind::BlockObstacle);   // room for the orb only
    SceneWork[3] = other;
    SceneWork[4] = other;
    Frame(boss);
    EXPECT_EQ(SceneWork[3], -1);
    EXPECT_EQ(SceneWork[4], -1);
    EnterPhase(boss, 13, 239);
    Frame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 14);
    // The unrelated attachment keeps timer 0, because the end sets timers only through the
    // holders.
    EXPECT_EQ(ObjectPool[other].timer, 0);
}

// The droppers only go at the end of attack 7; a boss destroyed before it
// takes them along instead of leaving them to hold the field for ever.
TEST_F(Boss18Test, BossDestroyedMidFightTakesItsDroppersAlong)
{
    const int boss = OpenedBoss();
    // A mid-attack state with four droppers in the list, destroyed by freeing the boss's slot.
    EnterPhase(boss, 6, 10);
    Frame(boss);
    ObjectPool[boss].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss18(boss), -1);
    EXPECT_EQ(CountKind(ObjectKind::Boss18Dropper), 0);
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(BossList[1][j], -1);
    }
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1);
}

// ---- The boss's objects ----

TEST_F(Boss18Test, DroppersDropStraightShotsByTheirPhase)
{
    struct Case {
        int phase;
        std::vector<int> drops;   // countdowns that drop, from -40 on
    };
    // Phase 1 drops every 20 frames and phase 2 every 10, counting from countdown -40; phases 0
    // and 7 drop nothing.
    const Case cases[] = {
        {0, {}},
        {1, {-40, -20, 0}},
        {2, {-40, -30, -20, -10, 0}},
        {7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        ResetAllObjectsExcept(AttackTimerObject);
        const int slot = SpawnObject(ObjectKind::Boss18Dropper, 700, 800, 300);
        GameObject& d = ObjectPool[slot];
        d.phase = c.phase;
        d.frameBase = 2;
        d.scale = 1.5;
        d.spinRate = 45;
        // Starting at -41, the first update brings the countdown to -40 and the 41st to 0.
        d.countdown = -41;
        std::vector<int> drops;
        for (int i = 0; i < 41; i++) {
            d.age++;
            EXPECT_EQ(UpdateBoss18Dropper(slot), 0);
            for (const Shot& shot : TakeShots(ObjectKind::EnemyBulletBlended)) {
                drops.push_back(d.countdown);
                EXPECT_EQ(shot.velX, 0);
                EXPECT_EQ(shot.velY, 0);
                EXPECT_EQ(shot.velZ, -1);
                EXPECT_EQ(shot.frameBase, 3);
                EXPECT_EQ(shot.spinRate, 5);
                EXPECT_EQ(ObjectPool[shot.slot].posX, 700);
                EXPECT_EQ(ObjectPool[shot.slot].posZ, 300);
            }
        }
        EXPECT_EQ(drops, c.drops);
        // Forty-one spins of 45 degrees: 1845 mod 360 = 45.
        EXPECT_EQ(d.facing, 41 * 45 % 360);
        // The radius scaled by the dropper's 1.5 and by 0.8: 300 × 1.5 × 0.8 = 360.
        EXPECT_EQ(d.hitY2, static_cast<int>(DropperRadius * 1.5 * 0.8));
        EXPECT_EQ(d.posX, 700);
        EXPECT_EQ(d.posZ, 300);
    }
}

TEST_F(Boss18Test, DropperFreezesAndLeavesTheDepthRange)
{
    const int slot = SpawnObject(ObjectKind::Boss18Dropper, 700, 800, 300);
    GameObject& d = ObjectPool[slot];
    d.phase = 2;
    d.countdown = 9;
    // In the frozen world the dropper still turns but keeps its countdown and drops nothing,
    // returning -1.
    HitFreezeState = 2;
    EXPECT_EQ(UpdateBoss18Dropper(slot), -1);
    EXPECT_EQ(d.facing, 45) << "it still spins";
    EXPECT_EQ(d.countdown, 9);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    HitFreezeState = 0;
    // The dropper is made the lock-on target so that freeing it beyond the far depth limit must
    // also clear the lock.
    PlayerState.lockOnTarget = slot;
    d.posZ = FarDepthLimit + 1;
    EXPECT_EQ(UpdateBoss18Dropper(slot), -1);
    EXPECT_NE(d.kind, ObjectKind::Boss18Dropper);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
    // Slots -1 and 300 must be refused by every update here, each returning -1.
    for (int bad : {-1, 300}) {
        EXPECT_EQ(UpdateBoss18(bad), -1);
        EXPECT_EQ(UpdateBoss18Dropper(bad), -1);
        EXPECT_EQ(UpdateArmingDebris(bad), -1);
        EXPECT_EQ(UpdateBouncingReward(bad), -1);
    }
}

TEST_F(Boss18Test, DebrisTurnsHarmfulOnItsThirdPictureAndIsGoneWhenItsAnimationEnds)
{
    const int slot = SpawnObject(ObjectKind::ArmingDebris, 1000, 500, ViewDepth);
    GameObject& debris = ObjectPool[slot];
    int harmfulFrom = 0;
    int updates = 0;
    while (debris.kind == ObjectKind::ArmingDebris && updates < 30) {
        debris.age++;
        const int result = UpdateArmingDebris(slot);
        updates++;
        if (debris.kind != ObjectKind::ArmingDebris) {
            EXPECT_EQ(result, -1);
            break;
        }
        EXPECT_EQ(debris.posY, 0);
        EXPECT_EQ(debris.offPlane, 0);
        if (harmfulFrom == 0 && debris.collisionClass == 4) {
            harmfulFrom = updates;
            EXPECT_EQ(debris.animFrame, 2);
        }
    }
    // Seven pictures of two ages each make 14 ages. The strip turns harmful, with collision class
    // 4, on the third update, at picture 2.
    EXPECT_EQ(harmfulFrom, 3);
    EXPECT_EQ(updates, 13) << "freed in the update that ages it to 14";

    const int frozen = SpawnObject(ObjectKind::ArmingDebris, 1000, 500, ViewDepth);
    HitFreezeState = 2;
    // Frozen at age 4, the debris still shows picture 0, so freezing also stops its animation.
    ObjectPool[frozen].age = 4;
    EXPECT_EQ(UpdateArmingDebris(frozen), -1);
    EXPECT_EQ(ObjectPool[frozen].animFrame, 0);
}

TEST_F(Boss18Test, RewardFallsBouncesRestsAndFliesIntoThePlayer)
{
    const int slot = SpawnShotTowardPoint(ObjectKind::BouncingReward, 1, 900, 1800, 100, 1280, 960, ViewDepth);
    ASSERT_GE(slot, 0);
    GameObject& reward = ObjectPool[slot];
    // Velocities are overwritten to give a straight fall from y 1800 with speed 40 and no drift.
    reward.velX = 0;
    reward.velY = 40;
    int bounces = 0;
    int frames = 0;
    while (reward.phase == 0 && frames < 200) {
        reward.age++;
        // The expected speed after one frame of gravity; a bounce at 1920 must simply reverse it,
        // for example 41 to -41.
        const int velY = reward.velY + 1;
        UpdateBouncingReward(slot);
        frames++;
        if (reward.posY == 1920 && reward.velY < 0) {
            EXPECT_EQ(reward.velY, -velY) << "it bounces without losing speed";
            bounces++;
        }
        ASSERT_LE(reward.posY, 1920);
        ASSERT_EQ(reward.posX, 900);
    }
    EXPECT_GE(bounces, 1);
    EXPECT_EQ(EffectPlays(SoundId::RewardBounce), bounces);
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(reward.phase, 1);
    EXPECT_EQ(reward.posZ, ViewDepth);
    EXPECT_EQ(reward.timer, 120);
    EXPECT_EQ(reward.velY, 0);
    // Trail pieces on every eighth age, harmless and run once.
    const std::vector<int> pieces = SlotsOfKind(ObjectKind::EnemyBulletA);
    // Pieces come on every eighth age within the 60-frame fall, ages 8 to 56, which makes seven.
    EXPECT_EQ(pieces.size(), 7u);
    for (int piece : pieces) {
        EXPECT_EQ(ObjectPool[piece].collisionClass, 0);
        EXPECT_EQ(ObjectPool[piece].animLoop, 0);
        EXPECT_EQ(ObjectPool[piece].spinRate, 0);
    }

    const int restX = reward.posX;
    for (int i = 0; i < 120; i++) {
        reward.age++;
        UpdateBouncingReward(slot);
    }
    EXPECT_EQ(reward.phase, 2);
    EXPECT_EQ(reward.posX, restX);
    const int restY = reward.posY;
    reward.age++;
    UpdateBouncingReward(slot);
    // Once resting ends, the reward flies at 16 a frame on each axis toward the player's centre.
    EXPECT_EQ(reward.velX, 16);
    EXPECT_EQ(reward.velY, GetSign(PlayerY - restY) * 16);
    EXPECT_EQ(reward.posX, restX + 16);
    frames = 0;
    while (reward.kind == ObjectKind::BouncingReward && frames < 200) {
        reward.age++;
        UpdateBouncingReward(slot);
        frames++;
    }
    EXPECT_NE(reward.kind, ObjectKind::BouncingReward);
    EXPECT_LE(GetDistance(reward.posX, reward.posY, PlayerX, PlayerY), 80);
    EXPECT_EQ(EffectPlays(SoundId::ItemCollect), 1);
}

TEST_F(Boss18Test, FrozenWorldHoldsTheBossAndItsObjects)
{
    const int boss = OpenedBoss();
    // Countdown 19 makes the next unfrozen frame t = 20, a ring frame of attack 3, since rings
    // come every 20 frames.
    EnterPhase(boss, 6, 19);
    const int reward = SpawnObject(ObjectKind::BouncingReward, 900, 900, 300);
    ObjectPool[reward].velZ = -1;
    HitFreezeState = 2;
    EXPECT_EQ(Frame(boss), -1);
    EXPECT_EQ(UpdateBouncingReward(reward), -1);
    EXPECT_EQ(ObjectPool[boss].countdown, 19);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    EXPECT_EQ(ObjectPool[reward].posZ, 300);
    HitFreezeState = 0;
    Frame(boss);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 8);
}

// ---- Brought in by the final stage ----

TEST_F(Boss18Test, InFinalFormItFliesInOpensAndFights)
{
    BuildScriptTable();
    // What earlier fights left in the list the droppers use.
    for (int j = 0; j < 4; j++) {
        // Obstacles stand in the dropper list as leftovers of earlier fights; they must survive
        // while their entries are replaced by droppers.
        BossList[1][j] = SpawnObject(ObjectKind::BlockObstacle, 200 * j, 1000, 900);
    }
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss18, 1280, 960, SpawnDepth - 80, 12, 0);
    ASSERT_GE(boss, 0);
    int frames = 0;
    // The loop is capped at 3000 frames and stops at phase 4; no dropper may appear before it.
    while (frames < 3000 && ObjectPool[boss].kind == ObjectKind::Boss18) {
        UpdateAllObjects();
        frames++;
        if (ObjectPool[boss].phase == 4) {
            break;
        }
        ASSERT_EQ(CountKind(ObjectKind::Boss18Dropper), 0);
    }
    ASSERT_EQ(ObjectPool[boss].kind, ObjectKind::Boss18);
    EXPECT_EQ(ObjectPool[boss].phase, 4);
    EXPECT_EQ(RunningAttack(), 181);
    EXPECT_EQ(CountKind(ObjectKind::Boss18Dropper), 4);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    EXPECT_EQ(CountKind(ObjectKind::BlockObstacle), 4);
    for (int j = 0; j < 4; j++) {
        EXPECT_NE(ObjectOfKind(BossList[1][j], ObjectKind::Boss18Dropper), nullptr);
    }
    // Sixty-two frames of attack 1 under the full dispatch must produce a shot, with the boss's
    // hitMode 0 at the end.
    int shots = 0;
    for (int frame = 0; frame < 62; frame++) {
        UpdateAllObjects();
        shots += CountKind(ObjectKind::EnemyBulletD);
    }
    EXPECT_GT(shots, 0);
    EXPECT_EQ(ObjectPool[boss].hitMode, 0);
}

}  // namespace

namespace {

// The rush's last fight as the final stage holds it: the stage's full set of
// pictures, the boss flying in, its seven attacks with their banners and
// cut-ins, the reward, the finishing blow and the end.
TEST_F(StageBossRun, Boss18FightsAtTheEndOfTheFinalStage)
{
    StageNumber = 18;
    ReplayState = 0;
    ASSERT_EQ(StartStage(0, 1), 0);
    GameObject* controller = Controller();
    ASSERT_NE(controller, nullptr);
    controller->state = 36;
    LoadGraphicsSet(RequestedGraphicsSet);
    ASSERT_GT(SpriteSetTable[ObjectKind::Boss18].width, 0);
    ASSERT_GT(SpriteSetTable[ObjectKind::Boss18Dropper].width, 0);
    for (int strip : {HorizonStripFarObject, HorizonStripNearObject}) {
        if (GameObject* object = LiveObject(strip)) {
            object->phase = 1;
        }
    }
    CeilingOn = 0;
    // All three boss lists of 64 entries are emptied so that no earlier test's slots are named.
    std::fill(&BossList[0][0], &BossList[0][0] + 3 * 64, -1);
    const int slot = SpawnBossInFinalForm(ObjectKind::Boss18, 1280, 960, SpawnDepth - 80, 12, 0);
    ASSERT_GE(slot, 0);
    SceneWork[2] = -1;
    const int allClears = AllClearCounts[Difficulty];
    auto boss = [slot] { return ObjectOfKind(slot, ObjectKind::Boss18); };
    // Builds a predicate that is true while the boss is alive at the given phase and countdown;
    // RunUntil polls it each frame.
    auto at = [&](int phase, int countdown) {
        return [&, phase, countdown] {
            return boss() != nullptr && boss()->phase == phase && boss()->countdown == countdown;
        };
    };

    ASSERT_TRUE(RunUntil(at(4, 75), 2000));
    EXPECT_EQ(RunningAttack(), 181);
    EXPECT_EQ(CountKind(ObjectKind::Boss18Dropper), 4);
    Save("boss18_attack1_aimed");

    struct Attack {
        int phase;
        int shownAt;
        const char* banner;
        const char* name;
    };
    const Attack attacks[] = {
        {5, 40, "boss18_attack2_banner", "boss18_attack2_spirals"},
        {6, 60, "boss18_attack3_banner", "boss18_attack3_rings"},
        {7, 60, "boss18_attack4_banner", "boss18_attack4_walls"},
        {8, 80, "boss18_attack5_banner", "boss18_attack5_orb"},
        {9, 150, "boss18_attack6_banner", "boss18_attack6_debris"},
        {10, 120, "boss18_attack7_banner", "boss18_attack7_homing_orb"},
    };
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.phase);
        // Ten hit points are below both thresholds, 26 and 17, so each attack ends at its next
        // check and the run moves on.
        boss()->hitPoints = 10;
        ASSERT_TRUE(RunUntil(at(attack.phase, -60), 400));
        EXPECT_EQ(RunningAttack(), 180 + attack.phase - 3);
        Save(attack.banner);
        ASSERT_TRUE(RunUntil(at(attack.phase, attack.shownAt), 400));
        if (attack.phase == 9) {
            ASSERT_TRUE(RunUntil([] { return CountKind(ObjectKind::ArmingDebris) > 0; }, 300));
            RunFrames(4);
        }
        Save(attack.name);
    }

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 11; }, 400));
    EXPECT_EQ(AllClearCounts[Difficulty], allClears + 1);
    EXPECT_EQ(CountKind(ObjectKind::Boss18Dropper), 0);
    EXPECT_EQ(PlayerState.fireInhibit, 1);
    RunFrames(40);
    Save("boss18_reward");
    ASSERT_TRUE(RunUntil(at(12, -60), 1500));
    Save("boss18_finishing_banner");
    ASSERT_TRUE(RunUntil(at(13, 60), 200));
    Save("boss18_finishing_blow");
    ASSERT_TRUE(RunUntil([&] { return boss() == nullptr; }, 300));
    RunFrames(10);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1);
    Save("boss18_destroyed");
    // The all-clear count, raised by beating attack 7, is put back so that other tests see the
    // value from before.
    AllClearCounts[Difficulty] = allClears;
}

}  // namespace
