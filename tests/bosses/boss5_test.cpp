/*
 * Tests the stage-5 boss, its carrier, its ten-link chain and its mines by driving their update
 * functions frame by frame against the shared ObjectPool, BossList and SceneWork tables. The
 * fixture sizes the kinds involved, places the player and raises the ceiling flag in SetUp, then
 * lowers it in TearDown. Its helpers start the boss's timed attack, run one boss frame in a fixed
 * order, and measure a shot's steps by firing a probe through the same aiming routine. The last
 * test runs the real stage through StageBossRun and saves a snapshot at each step of the fight.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "boss_fixture.h"
#include "stage_boss_run.h"
#include "framework/random.h"
#include "objects/ground_plane.h"
#include "objects/placement.h"
#include "objects/scripted_motion.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"
#include "stages/stage_events.h"

namespace {

// Fixture for the stage-5 tests. Every boss frame goes through BossFrame, and every chain is built
// in the same BossList layout, so the expectations in each test share one setup.
class Boss5Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss5, 640, 640);
        SetKindSize(ObjectKind::Boss5Carrier, 1600, 800);
        SetKindSize(ObjectKind::Boss5ChainSegment, 160, 160);
        SetKindSize(ObjectKind::MineEmitter, 80, 80);
        // The player sits at x 1180, y 900 on ViewDepth; aimed shots compare against the centre
        // that PlayerCentre reports from this record.
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = 1180;
        PlayerRecord.posY = 900;
        PlayerRecord.posZ = ViewDepth;
        // Fire intervals follow this value. At speed 3 the rain comes every 52 frames and the
        // mines every 26.
        EnemyShotSpeed = 3;
        // Raised so the carrier tests can see the dismount lower it to 0. TearDown lowers it again
        // so the next test does not start with it on.
        CeilingOn = 1;
    }

    void TearDown() override
    {
        CeilingOn = 0;
        BossTest::TearDown();
    }

    // Starts timed attack 1 of boss 5 before spawning, so the attack timer exists for BossFrame to
    // advance. It then forces the requested phase and returns the boss's slot.
    int SpawnBoss(int phase)
    {
        StartTimedAttack(5, 1);
        const int slot = SpawnObject(ObjectKind::Boss5, 1280, 700, 400);
        EXPECT_GE(slot, 0);
        ObjectPool[slot].phase = phase;
        return slot;
    }

    // Age is raised before UpdateBoss5 reads it, so a test that presets age to one less than a
    // firing frame fires on this call. For example, age 51 becomes 52 for rain at shot speed 3.
    // The attack timer then advances once per boss frame.
    static int BossFrame(int slot)
    {
        ObjectPool[slot].age++;
        const int result = UpdateBoss5(slot);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // The steps of a shot sent as the boss sends it, for comparison.
    static std::pair<int, int> StepsToward(int speedZ, int x0, int y0, int z0, int x1, int y1, int z1)
    {
        // Spawns a real shot so the expected steps come from the same aiming code the boss uses.
        // The probe is then marked FreeSlot so later CountKind and SlotsOfKind calls do not see
        // it.
        const int probe = SpawnShotTowardPoint(ObjectKind::EnemyBulletA, speedZ, x0, y0, z0, x1, y1, z1);
        const std::pair<int, int> steps{ObjectPool[probe].velX, ObjectPool[probe].velY};
        ObjectPool[probe].kind = ObjectKind::FreeSlot;
        return steps;
    }

    static std::pair<int, int> StepsOf(int slot) { return {ObjectPool[slot].velX, ObjectPool[slot].velY}; }

    // A carrier with its ten links listed in chain order after it.
    void SpawnCarrierAndChain()
    {
        carrier = SpawnObject(ObjectKind::Boss5Carrier, 1280, 0, 500);
        ObjectPool[carrier].stepTimer = -1;
        BossList[0][0] = carrier;
        int previous = carrier;
        for (int entry = 2; entry <= 11; entry++) {
            const int link = SpawnObject(ObjectKind::Boss5ChainSegment, 1280, 960, 800);
            ObjectPool[link].phase = entry == 6 ? 1 : entry == 11 ? 2 : 0;
            ObjectPool[link].anchorZ = previous;
            BossList[0][entry] = link;
            previous = link;
        }
    }

    // Reads a link through its chain entry, so it follows whatever slot the test has written into
    // that entry.
    GameObject& Link(int entry) { return ObjectPool[BossList[0][entry]]; }

    // Slot of the carrier; -1 until SpawnCarrierAndChain runs.
    int carrier = -1;
};

// Checks each kind's spawn stats and boss 5's row of attack time limits. It also checks the
// hit-point line between the second and third attacks.
TEST_F(Boss5Test, KindsTimeLimitsAndThresholds)
{
    struct KindCase {
        int kind;
        int hitPoints;
        int score;
        int collisionClass;
        int hitMode;
        int shotKind;
    };
    const KindCase kinds[] = {
        {ObjectKind::Boss5, 34, 100000, 2, 3, 110},
        {ObjectKind::Boss5Carrier, 30, 0, 2, 0, 110},
        {ObjectKind::Boss5ChainSegment, 50, 0, 2, 3, 112},
        {ObjectKind::MineEmitter, 1, 0, 4, 3, 0},
    };
    // Max hit points must match the starting hit points for every kind. Each slot is freed
    // afterwards so the next kind can reuse it.
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.kind);
        const int slot = SpawnObject(c.kind, 1280, 960, 500);
        const GameObject& o = ObjectPool[slot];
        EXPECT_EQ(o.hitPoints, c.hitPoints);
        EXPECT_EQ(o.maxHitPoints, c.hitPoints);
        EXPECT_EQ(o.scoreValue, c.score);
        EXPECT_EQ(o.collisionClass, c.collisionClass);
        EXPECT_EQ(o.hitMode, c.hitMode);
        EXPECT_EQ(o.shotKind, c.shotKind);
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
    const int limits[4] = {20, 3, 4, 6};
    for (int attack = 0; attack < 4; attack++) {
        EXPECT_EQ(AttackTimeTable[5][attack], limits[attack]) << attack;
    }
    const int boss = SpawnBoss(5);
    // A countdown of 100 is past the point where the phase-5 threshold is checked, so the change
    // can happen on this very frame.
    ObjectPool[boss].countdown = 100;
    // 17 is half of the 34 the boss spawns with. At 17 it keeps phase 5, and the next hit down to
    // 16 moves it to phase 6.
    ObjectPool[boss].hitPoints = 17;
    BossFrame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 5);
    ObjectPool[boss].hitPoints = 16;
    BossFrame(boss);
    EXPECT_EQ(ObjectPool[boss].phase, 6);
}

// Covers the rider sitting on the carrier and what happens the frame the carrier is gone: shots
// cancelled, timer recorded, script started, ceiling lowered and a glow attached.
TEST_F(Boss5Test, RidesTheCarrierAndDismountsWhenItIsGone)
{
    SpawnCarrierAndChain();
    StartTimedAttack(5, 0);
    const int boss = SpawnObject(ObjectKind::Boss5, 1280, 0, 780);
    GameObject& o = ObjectPool[boss];
    const GameObject& c = ObjectPool[carrier];
    BossFrame(boss);
    // While riding, the boss is held at the carrier's position plus (512, 688) at the same depth,
    // and stays in phase 0.
    EXPECT_EQ(o.posX, c.posX + 512);
    EXPECT_EQ(o.posY, c.posY + 688);
    EXPECT_EQ(o.posZ, c.posZ);
    EXPECT_EQ(o.phase, 0);
    EXPECT_EQ(CeilingOn, 1);

    // An EnemyBulletC that should be cancelled at the dismount, turning into the one CancelSpark
    // counted below.
    const int chainShot = SpawnObject(ObjectKind::EnemyBulletC, 0, 0, 300);
    // Fifty timer steps here plus the one inside BossFrame give the 51 recorded in
    // TimeRecords[1][5][0] for the first attack.
    for (int frame = 0; frame < 50; frame++) {
        UpdateAttackTimer(AttackTimerObject);
    }
    // Freeing the carrier's slot is enough for the boss to treat the carrier as gone.
    ObjectPool[carrier].kind = ObjectKind::FreeSlot;
    BossFrame(boss);
    EXPECT_EQ(TimeRecords[1][5][0], 51);
    EXPECT_EQ(ObjectPool[chainShot].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    EXPECT_EQ(o.phase, 1);
    EXPECT_EQ(o.countdown, 0);
    // Pattern 53 with step -1 leaves the boss waiting for its script. The boss phase stays 1 until
    // the script moves it.
    EXPECT_EQ(o.scriptPattern, 53);
    EXPECT_EQ(o.scriptStep, -1);
    EXPECT_EQ(CeilingOn, 0) << "the ceiling withdraws when the carrier is gone";
    // The one glow copies the boss's position one unit deeper and names the boss's slot and kind
    // in phase and state. It spins at 356.
    const std::vector<int> glows = SlotsOfKind(ObjectKind::PulsingAttachment);
    ASSERT_EQ(glows.size(), 1u);
    const GameObject& glow = ObjectPool[glows[0]];
    EXPECT_EQ(glow.posX, o.posX);
    EXPECT_EQ(glow.posY, o.posY);
    EXPECT_EQ(glow.posZ, o.posZ + 1);
    EXPECT_EQ(glow.phase, boss);
    EXPECT_EQ(glow.state, ObjectKind::Boss5);
    EXPECT_EQ(glow.spinRate, 356);
    EXPECT_EQ(glow.anchorX, 0);
    EXPECT_EQ(glow.anchorY, 0);
    EXPECT_EQ(glow.anchorZ, 1);

    // Waiting for its script does nothing, and nothing more happens here.
    for (int frame = 0; frame < 100; frame++) {
        BossFrame(boss);
    }
    EXPECT_EQ(o.phase, 1);
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 1);
}

// A carrier entry that names no carrier is a carrier gone: the boss never
// rides a stranger.
TEST_F(Boss5Test, CarrierEntryNamingNoCarrierIsACarrierGone)
{
    // Each entry — -1, slot 300, and a live bullet's slot — leaves the boss in phase 1 at its own
    // x. The bullet is neither moved nor freed.
    const int stranger = SpawnObject(ObjectKind::EnemyBulletA, 50, 60, 300);
    for (int entry : {-1, 300, stranger}) {
        SCOPED_TRACE(entry);
        BossList[0][0] = entry;
        const int boss = SpawnBoss(0);
        const int x = ObjectPool[boss].posX;
        BossFrame(boss);
        EXPECT_EQ(ObjectPool[boss].phase, 1);
        EXPECT_EQ(ObjectPool[boss].posX, x);
        EXPECT_EQ(ObjectPool[stranger].kind, ObjectKind::EnemyBulletA);
        // Freed so the next SpawnBoss call starts a fresh boss.
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
    }
}

// From phase 2 the boss opens the orb attack: the timer is set to boss 5 attack 1, countdown -60,
// script step 19 of pattern 53, and four orbiters are made. It shows no flash ring and no name
// banner.
TEST_F(Boss5Test, OpeningStartsTheOrbAttackAMinuteOfFramesAhead)
{
    const int boss = SpawnBoss(2);
    StartTimedAttack(5, 0);
    // Non-empty side entries prove that the opening clears both orb entries to -1.
    BossList[1][0] = 17;
    BossList[1][1] = 23;
    BossFrame(boss);
    const GameObject& o = ObjectPool[boss];
    EXPECT_EQ(Timer().anchorY, 5);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(o.phase, 50);
    EXPECT_EQ(o.countdown, -60);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.scriptPattern, 53);
    EXPECT_EQ(o.scriptStep, 19);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    EXPECT_EQ(BossList[1][0], -1);
    EXPECT_EQ(BossList[1][1], -1);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
}

// One orb per side: left 60 frames after the opening, right 20 later, a new
// one 40-frame-cycle-aligned once the old one is gone; each orb's trail
// starts at the boss.
TEST_F(Boss5Test, OrbsGoOutOnePerSideAndStayTiedToTheBoss)
{
    // After the opening frame the countdown is -60. At loop frame f it is -60 + f, so frame 60 is
    // countdown 0 and frame 80 is countdown 20.
    const int boss = SpawnBoss(2);
    BossFrame(boss);
    GameObject& o = ObjectPool[boss];
    std::vector<std::pair<int, int>> launches;   // frame, orb phase
    for (int frame = 1; frame <= 200; frame++) {
        BossFrame(boss);
        // The left orb is removed at countdown 90 and the boss moved 100 to the right. The
        // replacement, launched from the new position, shows where the next orb starts.
        if (frame == 150) {
            ObjectPool[BossList[1][0]].kind = ObjectKind::FreeSlot;   // the left orb shrank away
            o.posX += 100;
        }
        for (int slot : SlotsOfKind(ObjectKind::ExpandingOrb)) {
            // A new orb is seen with age 1. Setting it to 2 records each launch only once.
            if (ObjectPool[slot].age == 1) {
                launches.push_back({frame, ObjectPool[slot].phase});
                ObjectPool[slot].age = 2;
            }
        }
    }
    // Launched at countdown 0 and 20; the left orb gone at countdown 90 is
    // next replaced at countdown 120.
    EXPECT_EQ(launches, (std::vector<std::pair<int, int>>{{60, 50}, {80, 55}, {180, 50}}));
    // Effect 13 plays once per launch: at frames 60, 80 and 180.
    EXPECT_EQ(EffectPlays(13), 3);
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    const GameObject& left = ObjectPool[BossList[1][0]];
    const GameObject& right = ObjectPool[BossList[1][1]];
    ASSERT_EQ(left.kind, ObjectKind::ExpandingOrb);
    ASSERT_EQ(right.kind, ObjectKind::ExpandingOrb);
    // The left orb at this point is the replacement fired after the move, aimed at x 0 on the
    // player's y. The right orb was fired before the move, so its aim is computed from the old x,
    // posX - 100, toward x 2560.
    EXPECT_EQ(StepsOf(BossList[1][0]), StepsToward(9, o.posX, o.posY, o.posZ, 0, py, ViewDepth));
    EXPECT_EQ(StepsOf(BossList[1][1]), StepsToward(9, o.posX - 100, o.posY, o.posZ, 2560, py, ViewDepth));
    for (const GameObject* orb : {&left, &right}) {
        EXPECT_EQ(orb->velZ, -9);
        EXPECT_EQ(orb->speed, 45);
        EXPECT_EQ(orb->frameBase, 0);
        EXPECT_EQ(orb->alpha, 100);
        EXPECT_EQ(orb->blendMode, 1);
        // Both orbs' anchors equal the boss's current position, including the right orb fired
        // before the move. So the anchors follow the boss after launch.
        EXPECT_EQ(orb->anchorX, o.posX);
        EXPECT_EQ(orb->anchorY, o.posY);
        EXPECT_EQ(orb->anchorZ, o.posZ);
    }
    EXPECT_EQ(left.phase, 50);
    EXPECT_EQ(right.phase, 55);
}

TEST_F(Boss5Test, OrbAttackOnAFullPoolLeavesItsSideEmpty)
{
    // With no free slot, no orb can be placed and both side entries stay -1. The launch sound
    // still plays at countdowns 0, 20 and 40 within these 100 frames: three plays.
    const int boss = SpawnBoss(2);
    BossFrame(boss);
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    for (int frame = 1; frame <= 100; frame++) {
        BossFrame(boss);
    }
    EXPECT_EQ(BossList[1][0], -1);
    EXPECT_EQ(BossList[1][1], -1);
    EXPECT_EQ(EffectPlays(13), 3);
}

TEST_F(Boss5Test, AttackChangesWithTheirCeremonies)
{
    // Hit points are lowered during the orb attack, but the phase stays 50 until countdown 0, when
    // the first orb would go out.
    const int boss = SpawnBoss(2);
    BossFrame(boss);
    GameObject& o = ObjectPool[boss];
    o.hitPoints = 10;
    for (int frame = 1; frame < 60; frame++) {
        BossFrame(boss);
        ASSERT_EQ(o.phase, 50) << "not before the first orb";
    }
    BossFrame(boss);
    // Switching to phase 5 refills hit points to 34, resets age and countdown, sets hitMode 2 and
    // clears the orbs. It also puts up the first name banner, kept in SceneWork[1], and a cut-in
    // portrait.
    EXPECT_EQ(o.phase, 5);
    EXPECT_EQ(Timer().anchorZ, 2);
    EXPECT_EQ(o.hitPoints, 34);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.countdown, 0);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(CountKind(ObjectKind::ExpandingOrb), 0);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 0);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);

    // With hit points at 16, the switch to phase 6 still waits 59 more frames, keeping hitMode 2
    // until then. It happens on the 60th frame after the banner.
    o.hitPoints = 16;
    for (int frame = 1; frame < 60; frame++) {
        BossFrame(boss);
        ASSERT_EQ(o.phase, 5);
        ASSERT_EQ(o.hitMode, 2);
    }
    // A rain shot that must be gone once phase 6 starts.
    const int rain = SpawnObject(ObjectKind::EnemyBulletScripted, 0, 0, 300);
    BossFrame(boss);
    EXPECT_EQ(o.phase, 6);
    EXPECT_EQ(Timer().anchorZ, 3);
    // Unlike the switch to phase 5, hit points are not refilled here; they stay 16. Age reads 1,
    // not 0.
    EXPECT_EQ(o.hitPoints, 16);
    EXPECT_EQ(o.age, 1);
    EXPECT_NE(ObjectPool[rain].kind, ObjectKind::EnemyBulletScripted);
    banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    // One banner, now with frameBase 1, plus one screen fade.
    EXPECT_EQ(banner->frameBase, 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);

    // Phase 6 is the last attack: even at 1 hit point, 100 frames bring no further phase.
    o.hitPoints = 1;
    for (int frame = 0; frame < 100; frame++) {
        BossFrame(boss);
    }
    EXPECT_EQ(o.phase, 6);
}

// Each case presets countdown 59 and age one short of the interval, so the first BossFrame fires
// one rain shot. Its steps aim from the boss at a random x (PickRandom(2560) after seed 31), y
// 1792, on ViewDepth. Exactly interval frames later the next shot fires.
TEST_F(Boss5Test, RainFallsOnRandomPointsAtTheBottomOfTheScreen)
{
    struct Case {
        int shotSpeed;
        int interval;
    };
    // Interval falls as shot speed rises: 52 frames at 3, 8 at 14, 2 at 16.
    for (const Case& c : {Case{3, 52}, Case{14, 8}, Case{16, 2}}) {
        SCOPED_TRACE(c.shotSpeed);
        EnemyShotSpeed = c.shotSpeed;
        const int boss = SpawnBoss(5);
        GameObject& o = ObjectPool[boss];
        o.countdown = 59;
        o.age = c.interval - 1;
        // Reseeding to 31 after taking the draw makes the boss's own draw produce the same
        // targetX.
        SeedRandom(31);
        const int targetX = PickRandom(2560);
        SeedRandom(31);
        BossFrame(boss);
        // Firing clears hitMode to 0.
        EXPECT_EQ(o.hitMode, 0);
        const std::vector<int> rain = SlotsOfKind(ObjectKind::EnemyBulletScripted);
        ASSERT_EQ(rain.size(), 1u);
        EXPECT_EQ(StepsOf(rain[0]),
                  StepsToward(c.shotSpeed, o.posX, o.posY, o.posZ, targetX, 1792, ViewDepth));
        EXPECT_EQ(ObjectPool[rain[0]].scriptPattern, 52);
        EXPECT_EQ(ObjectPool[rain[0]].scriptStep, -1);
        // Removes the shot so the following counts only see the next one.
        TakeKind(ObjectKind::EnemyBulletScripted);
        for (int frame = 1; frame < c.interval; frame++) {
            BossFrame(boss);
        }
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
        BossFrame(boss);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 1);
        TakeKind(ObjectKind::EnemyBulletScripted);
        o.kind = ObjectKind::FreeSlot;
    }
}

// Age 51 plus the increment in BossFrame reaches 52, the rain interval at shot speed 3. The pool
// is full, so no shot can be placed.
TEST_F(Boss5Test, RainOnAFullPoolKeepsItsDrawAndSound)
{
    const int boss = SpawnBoss(5);
    ObjectPool[boss].countdown = 59;
    ObjectPool[boss].age = 51;
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    SeedRandom(31);
    PickRandom(2560);
    const int next = PickRandom(1000);
    SeedRandom(31);
    BossFrame(boss);
    // The next draw matching the second value of seed 31 shows the boss still took exactly one
    // draw, the target x, and still played effect 16.
    EXPECT_EQ(PickRandom(1000), next);
    EXPECT_EQ(EffectPlays(16), 1);
}

TEST_F(Boss5Test, MinesHeadForThePlayerAndLeaveTrailsOfMines)
{
    // Countdown 59 and age 25 make the first BossFrame fire a mine at age 26. It is aimed at the
    // player's centre at speed 4, with velZ -4, speed 32 and script pattern 51.
    const int boss = SpawnBoss(6);
    GameObject& o = ObjectPool[boss];
    o.countdown = 59;
    o.age = 25;
    BossFrame(boss);
    EXPECT_EQ(o.hitMode, 0);
    const std::vector<int> mines = SlotsOfKind(ObjectKind::MineEmitter);
    ASSERT_EQ(mines.size(), 1u);
    const int mine = mines[0];
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    EXPECT_EQ(StepsOf(mine), StepsToward(4, o.posX, o.posY, o.posZ, px, py, ViewDepth));
    EXPECT_EQ(ObjectPool[mine].velZ, -4);
    EXPECT_EQ(ObjectPool[mine].speed, 32);
    EXPECT_EQ(ObjectPool[mine].scriptPattern, 51);
    EXPECT_EQ(ObjectPool[mine].scriptStep, -1);
    EXPECT_EQ(EffectPlays(16), 1);
    // The next mine needs 26 more frames. After 25 only the first exists, and the 26th adds the
    // second.
    for (int frame = 1; frame < 26; frame++) {
        BossFrame(boss);
    }
    EXPECT_EQ(CountKind(ObjectKind::MineEmitter), 1) << "every 26 frames with shot speed 3";
    BossFrame(boss);
    EXPECT_EQ(CountKind(ObjectKind::MineEmitter), 2);
    TakeKind(ObjectKind::MineEmitter);

    // A fired mine drops a copy at its centre each frame; copies drop none.
    const int fired = SpawnObject(ObjectKind::MineEmitter, 700, 800, 300);
    // A freshly spawned emitter drops one copy at its own position with phase 1, frameBase 1,
    // pattern 51 at step 9 and collision class 4. The copy's update drops nothing.
    EXPECT_EQ(UpdateMineEmitter(fired), 0);
    std::vector<int> copies = SlotsOfKind(ObjectKind::MineEmitter);
    ASSERT_EQ(copies.size(), 2u);
    const GameObject& copy = ObjectPool[copies[1]];
    EXPECT_EQ(copy.posX, 700);
    EXPECT_EQ(copy.posY, 800);
    EXPECT_EQ(copy.posZ, 300);
    EXPECT_EQ(copy.phase, 1);
    EXPECT_EQ(copy.frameBase, 1);
    EXPECT_EQ(copy.scriptPattern, 51);
    EXPECT_EQ(copy.scriptStep, 9);
    EXPECT_EQ(copy.collisionClass, 4);
    EXPECT_EQ(UpdateMineEmitter(copies[1]), 0);
    EXPECT_EQ(CountKind(ObjectKind::MineEmitter), 2);
    // With HitFreezeState 2 the emitter's update returns -1 and drops no copy.
    HitFreezeState = 2;
    EXPECT_EQ(UpdateMineEmitter(fired), -1);
    EXPECT_EQ(CountKind(ObjectKind::MineEmitter), 2);
}

TEST_F(Boss5Test, DeathLeavesTheBigExplosionAndCancelsTheMines)
{
    // At 0 hit points, one dispatch through UpdateObjectOfKind frees the boss and cancels the live
    // mine into one CancelSpark. It leaves one BossExplosion and removes the fade and banner held
    // in SceneWork.
    const int boss = SpawnBoss(6);
    const int mine = SpawnObject(ObjectKind::MineEmitter, 0, 0, 300);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    ObjectPool[boss].hitPoints = 0;
    UpdateObjectOfKind(boss, ObjectKind::Boss5);
    EXPECT_EQ(ObjectPool[boss].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[mine].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
}

// The middle link wanders about its hanging point below the carrier, the tail
// about the middle link; each pulls the four links in front of it into line.
TEST_F(Boss5Test, JitterLinksWanderAndPullTheirLinksIntoLine)
{
    SpawnCarrierAndChain();
    const GameObject& c = ObjectPool[carrier];
    GameObject& middle = Link(6);
    // Age 59 raised to 60 starts a drift. Each velocity is PickRandom(180) - 90, so from -90 to 89
    // per frame, drawn x first then y.
    middle.age = 59;
    middle.anchorX = 390;
    middle.anchorY = -20;
    SeedRandom(5);
    const int dx = PickRandom(180) - 90;
    const int dy = PickRandom(180) - 90;
    SeedRandom(5);
    middle.age++;
    EXPECT_EQ(UpdateBoss5ChainSegment(BossList[0][6]), 0);
    EXPECT_EQ(middle.velX, dx);
    EXPECT_EQ(middle.velY, dy);
    // The x offset is clamped to ±400. Starting at 390 with dx 50, it would reach 440 and be held
    // at 400.
    EXPECT_EQ(middle.anchorX, std::clamp(390 + dx, -400, 400));
    EXPECT_EQ(middle.anchorY, -20 + dy);
    // The middle link hangs from the carrier's position plus (512, 120). Each link sits at the
    // carrier's depth minus its chain entry.
    const int baseX = c.posX + 512;
    const int baseY = c.posY + 120;
    EXPECT_EQ(middle.posX, baseX + middle.anchorX);
    EXPECT_EQ(middle.posY, baseY + middle.anchorY);
    EXPECT_EQ(middle.posZ, c.posZ - 6);
    for (int i = 1; i <= 4; i++) {
        SCOPED_TRACE(i);
        // Link 6 - i lies i fifths of the way from the middle link to the hanging point. The step
        // is divided before it is multiplied, so a gap of -103 gives steps of -20, not -20.6.
        EXPECT_EQ(Link(6 - i).posX, middle.posX + (baseX - middle.posX) / 5 * i);
        EXPECT_EQ(Link(6 - i).posY, middle.posY + (baseY - middle.posY) / 5 * i);
        EXPECT_EQ(Link(6 - i).posZ, c.posZ - (6 - i));
    }

    // The drift runs 30 frames and then stops; the offset stays in reach.
    for (int frame = 1; frame < 30; frame++) {
        middle.age++;
        UpdateBoss5ChainSegment(BossList[0][6]);
        ASSERT_LE(std::abs(middle.anchorX), 400);
        ASSERT_LE(std::abs(middle.anchorY), 400);
    }
    middle.age++;
    UpdateBoss5ChainSegment(BossList[0][6]);
    EXPECT_EQ(middle.velX, 0);
    EXPECT_EQ(middle.velY, 0);

    GameObject& tail = Link(11);
    // At age 8 the tail is placed at the middle link plus its own offset, and links 10 to 7 are
    // pulled in line toward the middle link the same way.
    tail.age = 7;
    tail.anchorX = -50;
    tail.anchorY = 70;
    tail.age++;
    UpdateBoss5ChainSegment(BossList[0][11]);
    EXPECT_EQ(tail.posX, middle.posX - 50);
    EXPECT_EQ(tail.posY, middle.posY + 70);
    EXPECT_EQ(tail.posZ, c.posZ - 11);
    for (int i = 1; i <= 4; i++) {
        EXPECT_EQ(Link(11 - i).posX, tail.posX + (middle.posX - tail.posX) / 5 * i);
        EXPECT_EQ(Link(11 - i).posZ, c.posZ - (11 - i));
    }
}

// While the carrier lives the tail fires four shots each 120 frames and drops
// a post every 30 frames, its x taken in turn from the table.
TEST_F(Boss5Test, TailFiresAndDropsPostsWhileTheCarrierLives)
{
    // Over 240 ages the tail fires at 4, 8, 12 and 16 and again 120 later. It drops a post each 30
    // ages at y 0 on SpawnDepth.
    SpawnCarrierAndChain();
    GameObject& tail = Link(11);
    tail.age = 0;
    std::vector<int> shotAges;
    std::vector<int> postXs;
    for (int age = 1; age <= 240; age++) {
        tail.age = age;
        UpdateBoss5ChainSegment(BossList[0][11]);
        if (TakeKind(ObjectKind::EnemyBulletC) > 0) {
            shotAges.push_back(age);
        }
        for (int slot : SlotsOfKind(ObjectKind::PostObstacle)) {
            postXs.push_back(ObjectPool[slot].posX);
            EXPECT_EQ(ObjectPool[slot].posY, 0);
            EXPECT_EQ(ObjectPool[slot].posZ, SpawnDepth);
            ObjectPool[slot].kind = ObjectKind::FreeSlot;
        }
    }
    EXPECT_EQ(shotAges, (std::vector<int>{4, 8, 12, 16, 124, 128, 132, 136}));
    // Post x values run through a five-entry cycle, 10240, 5120, -2560, 2560, -5120, so the sixth
    // post repeats 10240.
    EXPECT_EQ(postXs, (std::vector<int>{10240, 5120, -2560, 2560, -5120, 10240, 5120, -2560}));

    // The middle link never fires.
    for (int age = 1; age <= 120; age++) {
        Link(6).age = age;
        UpdateBoss5ChainSegment(BossList[0][6]);
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletC), 0);
}

// Chain entries and anchors that name no link of the chain are left alone:
// nothing else is moved, and a link whose front is not a link or the carrier
// counts it as gone.
TEST_F(Boss5Test, ChainReadsOnlyTheSlotsThatHoldItsOwnKinds)
{
    // Entries 5, 4 and 3 now hold a bullet's slot, slot 300 and -1. Pulling from the middle link
    // must skip them while still placing link 2 at the carrier's depth minus 2.
    SpawnCarrierAndChain();
    const int stranger = SpawnObject(ObjectKind::EnemyBulletA, 111, 222, 333);
    BossList[0][5] = stranger;
    BossList[0][4] = 300;
    BossList[0][3] = -1;
    Link(6).age = 1;
    UpdateBoss5ChainSegment(BossList[0][6]);
    EXPECT_EQ(ObjectPool[stranger].posX, 111);
    EXPECT_EQ(ObjectPool[stranger].posZ, 333);
    EXPECT_EQ(Link(2).posZ, ObjectPool[carrier].posZ - 2);

    // The middle link gone: the tail has nothing to hang from and stays put.
    const int tailX = Link(11).posX;
    // The tail's hanging point, entry 6, now names the bullet, so the tail does not move.
    BossList[0][6] = stranger;
    Link(11).age = 1;
    UpdateBoss5ChainSegment(BossList[0][11]);
    EXPECT_EQ(Link(11).posX, tailX);

    // With the carrier gone, a link whose front is -1, 300, 4000 or a bullet reaches 0 hit points
    // within 7 updates and stops moving.
    ObjectPool[carrier].kind = ObjectKind::FreeSlot;
    for (int front : {-1, 300, 4000, stranger}) {
        SCOPED_TRACE(front);
        const int link = SpawnObject(ObjectKind::Boss5ChainSegment, 1280, 960, 700);
        ObjectPool[link].anchorZ = front;
        for (int frame = 0; frame < 7; frame++) {
            UpdateBoss5ChainSegment(link);
        }
        EXPECT_EQ(ObjectPool[link].hitPoints, 0);
        EXPECT_EQ(ObjectPool[link].velX, 0);
        ObjectPool[link].kind = ObjectKind::FreeSlot;
    }
    EXPECT_EQ(ObjectPool[stranger].kind, ObjectKind::EnemyBulletA);
}

TEST_F(Boss5Test, LinkOutOfHitPointsExplodesAndLetsGoOfTheLockOn)
{
    SpawnCarrierAndChain();
    // The link in entry 3 at 0 hit points explodes on its next update. It adds its 700 score to
    // the player, clears a lock-on aimed at it and plays effect 5.
    const int link = BossList[0][3];
    ObjectPool[link].hitPoints = 0;
    ObjectPool[link].scoreValue = 700;
    PlayerState.lockOnTarget = link;
    EXPECT_EQ(UpdateBoss5ChainSegment(link), -1);
    EXPECT_EQ(ObjectPool[link].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
    EXPECT_EQ(PlayerRecord.score, 700);
    EXPECT_EQ(CountKind(ObjectKind::Explosion), 1);
    EXPECT_EQ(EffectPlays(5), 1);
}

// Stage 5's event as it leaves the fight, run by the dispatcher: the carrier
// moves before its rider, the rider sits on it, and when the carrier dies
// the chain dies link by link from the carrier end and the ceiling opens.
TEST_F(Boss5Test, StageEventFightFromTheCarrierToTheChainsEnd)
{
    // The script table is built so the event's spawns can start their scripts.
    BuildScriptTable();
    ScrollState.forwardSpeed = 5;
    // Room for the carrier and its chain from slot 250 on and for the rider
    // only in slot 5, so that the event swaps the carrier into the lower slot.
    for (int slot = 1; slot < ObjectPoolSize; slot++) {
        const bool room = slot == 5 || (slot >= 250 && slot <= 260);
        if (!room && ObjectPool[slot].kind == ObjectKind::FreeSlot) {
            ObjectPool[slot].kind = ObjectKind::EnemyBulletA;
        }
    }
    PoolCursor = 250;
    EXPECT_NE(HandleStage5Event(50, 160, 120), -1);
    // Removes the filler bullets now that the event has taken its slots.
    TakeKind(ObjectKind::EnemyBulletA);
    ASSERT_EQ(BossList[0][0], 5);
    ASSERT_EQ(BossList[0][1], 250);
    EXPECT_EQ(ObjectPool[BossList[0][2]].anchorZ, 250) << "the first link still names the slot the carrier left";
    GameObject* carrierObject = ObjectOfKind(BossList[0][0], ObjectKind::Boss5Carrier);
    GameObject* rider = ObjectOfKind(BossList[0][1], ObjectKind::Boss5);
    ASSERT_NE(carrierObject, nullptr);
    ASSERT_NE(rider, nullptr);
    // The carrier's lower slot makes the dispatcher update it before the rider each frame, so the
    // rider is exactly on it after every UpdateAllObjects.
    ASSERT_LT(BossList[0][0], BossList[0][1]);
    for (int frame = 0; frame < 40; frame++) {
        UpdateAllObjects();
        ASSERT_EQ(rider->posX, carrierObject->posX + 512);
        ASSERT_EQ(rider->posY, carrierObject->posY + 688);
        ASSERT_EQ(rider->posZ, carrierObject->posZ);
    }
    EXPECT_EQ(rider->phase, 0);
    EXPECT_EQ(ObjectOfKind(BossList[0][6], ObjectKind::Boss5ChainSegment)->posZ, carrierObject->posZ - 6);

    // The carrier's death shows on the next dispatch: the rider goes to phase 1, the ceiling
    // lowers and the timer still names boss 5.
    carrierObject->hitPoints = 0;
    UpdateAllObjects();
    EXPECT_EQ(rider->phase, 1);
    EXPECT_EQ(CeilingOn, 0);
    EXPECT_EQ(Timer().anchorY, 5);
    std::vector<int> goneAt(12, -1);
    // Records the first frame each chain entry stops holding a link.
    for (int frame = 1; frame <= 120; frame++) {
        UpdateAllObjects();
        for (int entry = 2; entry <= 11; entry++) {
            if (goneAt[entry] < 0 && ObjectPool[BossList[0][entry]].kind != ObjectKind::Boss5ChainSegment) {
                goneAt[entry] = frame;
            }
        }
    }
    for (int entry = 2; entry <= 11; entry++) {
        SCOPED_TRACE(entry);
        ASSERT_GT(goneAt[entry], 0);
        if (entry > 2) {
            // Links fall from the carrier end, 7 to 8 frames apart, and the first within 8 frames.
            EXPECT_GE(goneAt[entry] - goneAt[entry - 1], 7);
            EXPECT_LE(goneAt[entry] - goneAt[entry - 1], 8);
        }
    }
    EXPECT_LE(goneAt[2], 8);
    EXPECT_EQ(CeilingOn, 0);
}

// The final stage brings the boss alone, waiting in phase 1 with pattern 53;
// the script's arrival opens the orb attack.
TEST_F(Boss5Test, FinalFormEntryReachesTheOrbAttack)
{
    BuildScriptTable();
    // An empty carrier entry makes the boss start dismounted.
    BossList[0][0] = -1;
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss5, 1280, 0, SpawnDepth, 53, 0);
    ASSERT_GE(boss, 0);
    // Phase 1 with countdown 0 and hitMode 2 matches the state the boss is in after it leaves its
    // carrier.
    ObjectPool[boss].phase = 1;
    ObjectPool[boss].countdown = 0;
    ObjectPool[boss].hitMode = 2;
    bool opened = false;
    // UpdateObjectOfKind is used here, which does not advance the attack timer. The loop stops the
    // frame the script's arrival moves the boss to phase 50, within 3000 frames.
    for (int frame = 0; frame < 3000 && !opened; frame++) {
        ObjectPool[boss].age++;
        UpdateObjectOfKind(boss, ObjectKind::Boss5);
        opened = ObjectPool[boss].phase == 50;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(Timer().anchorY, 5);
    EXPECT_EQ(Timer().anchorZ, 1);
    // Opening the orb attack clears hitMode to 0 and makes four orbiters. No glow is added, since
    // none comes from this entry.
    EXPECT_EQ(ObjectPool[boss].hitMode, 0);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    EXPECT_EQ(CountKind(ObjectKind::PulsingAttachment), 0);
    // The opening set countdown -60, so 61 more frames are enough for the first orb at countdown
    // 0.
    for (int frame = 0; frame < 61; frame++) {
        ObjectPool[boss].age++;
        UpdateObjectOfKind(boss, ObjectKind::Boss5);
    }
    EXPECT_EQ(CountKind(ObjectKind::ExpandingOrb), 1);
}

}  // namespace

namespace {

// Stage 5's boss in the game as it runs: the carrier crawls in with its chain
// and rider, its loss opens the ceiling and breaks the chain, and the boss
// fights its three attacks.
TEST_F(StageBossRun, Boss5FightsFromItsCarrierThroughItsThreeAttacksInStageFive)
{
    // Starts stage 5 at its boss event, 50. The lambdas look up their objects again on each call,
    // because the slots behind BossList[0][0] and [0][1] change kind as the fight goes on.
    StartAtBoss(5, 50);
    auto carrier = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss5Carrier); };
    auto boss = [] { return ObjectOfKind(BossList[0][1], ObjectKind::Boss5); };
    ASSERT_TRUE(RunUntil([&] { return carrier() != nullptr; }, 200));
    EXPECT_EQ(RunningAttack(), 50);
    ASSERT_NE(boss(), nullptr);
    RunFrames(240);
    EXPECT_EQ(CountKind(ObjectKind::Boss5ChainSegment), 10);
    Save("boss5_carrier_chain");

    carrier()->hitPoints = 0;
    RunFrames(20);
    EXPECT_EQ(CeilingOn, 0);
    EXPECT_EQ(boss()->phase, 1);
    Save("boss5_chain_breaking");
    // Countdown 120 in phase 50 is when a lost orb is first replaced. By then the running attack
    // is 51 and all ten links have gone.
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 50 && boss()->countdown == 120; }, 3000));
    EXPECT_EQ(RunningAttack(), 51);
    EXPECT_EQ(CountKind(ObjectKind::Boss5ChainSegment), 0);
    Save("boss5_attack1_orbs");

    boss()->hitPoints = 10;
    // Lowering hit points moves the boss to phase 5 and attack 52; countdown 40 captures the
    // banner.
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 52);
    Save("boss5_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 400; }, 400));
    Save("boss5_attack2_rain");

    boss()->hitPoints = 10;
    // A second drop moves the boss to phase 6 and attack 53. By countdown 200 at least one mine is
    // on screen.
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 53);
    Save("boss5_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 200; }, 300));
    EXPECT_GT(CountKind(ObjectKind::MineEmitter), 0);
    Save("boss5_attack3_mines");

    // The slot is kept because boss() stops finding a Boss5 there once it dies. Within 12 frames
    // the slot no longer holds the boss and every mine is cleared.
    const int slot = BossList[0][1];
    boss()->hitPoints = 0;
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss5);
    EXPECT_EQ(CountKind(ObjectKind::MineEmitter), 0);
    Save("boss5_destroyed");
}

}  // namespace
