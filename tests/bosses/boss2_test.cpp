/*
 * Tests for the stage 2 boss, its core part, its two guns and the carrier enemy, run one update at
 * a time against the shared object pool. The fixture spawns the boss at depth 300 and reads the
 * core and gun slots that the spawn wrote into BossList. Frame() stands in for the dispatcher: it
 * ages the boss, runs UpdateBoss2 and then ticks the attack timer. TakeShots() reads each fresh
 * bullet's aim point and frees the bullet, and RunCollecting() files those shots under the boss's
 * countdown, so the tests can check fire schedules and aim without running bullets. The last test
 * runs the whole fight through the stage runner and saves a snapshot at each attack.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "boss_fixture.h"
#include "framework/geometry.h"
#include "objects/scripted_motion.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"
#include "stage_boss_run.h"

namespace {

// Depth 300 to the player plane at 40 is 20 steps of 13: the point a shot
// was aimed at is its position plus 20 of its steps, to within the rounding
// of the step (10 units).
constexpr int BossDepth = 300;
constexpr int ShotSpeed = 13;
// ExpectAimedAt's tolerance is ShotSteps / 2, so changing the boss depth, the shot speed or this
// count changes both the extrapolation and how close an aim point must be.
constexpr int ShotSteps = 20;
// The player's centre.
constexpr int PlayerX = 1280;
constexpr int PlayerY = 960;

// One freed bullet: its kind, the point it was heading for 20 steps on, and its look (frameBase)
// at the moment it was taken.
struct SeenShot {
    int kind;
    int targetX;
    int targetY;
    int frameBase;
};

class Boss2Test : public BossTest {
protected:
    // The base SetUp runs first so the globals the boss and timer read are in place before sizes,
    // player and shot speed are set for this boss.
    void SetUp() override
    {
        BossTest::SetUp();
        StageNumber = 2;
        SetKindSize(ObjectKind::Boss2, 432, 576);
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        // With the ship sized 200 by 100, these corner coordinates put its centre at (1180 + 100,
        // 910 + 50) = (1280, 960), the point the aimed shots are checked against.
        PlayerRecord.posX = PlayerX - 100;
        PlayerRecord.posY = PlayerY - 50;
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = ShotSpeed;
        // The shot speed has to be set before any frame runs, because every aim point in these
        // tests is worked out from speed 13.
        boss = SpawnObject(ObjectKind::Boss2, 1280, 0, BossDepth);
        ASSERT_GE(boss, 0);
        // BossList[0] holds the part slots and BossList[1] the kinds recorded for them; the spawn
        // is expected to fill entry 1 with the core and entries 2 and 3 with the guns, and the
        // three asserts below stop the test if it did not.
        core = BossList[0][1];
        guns[0] = BossList[0][2];
        guns[1] = BossList[0][3];
        ASSERT_NE(ObjectOfKind(core, ObjectKind::Boss2Part), nullptr);
        ASSERT_NE(ObjectOfKind(guns[0], ObjectKind::SmallEnemyD), nullptr);
        ASSERT_NE(ObjectOfKind(guns[1], ObjectKind::SmallEnemyD), nullptr);
    }

    // Reads the pool on every call, so writes made by the update functions are seen, and a test
    // that reassigns boss gets the new slot.
    GameObject& Boss() { return ObjectPool[boss]; }

    // One boss update as the dispatcher runs it, without the script, and
    // the attack clock's tick.
    int Frame()
    {
        // Age goes up before the update. The timer ticks after it, so a timer the boss starts in
        // this frame has already counted one frame on return: 14 * 60 becomes 14 * 60 - 1.
        Boss().age++;
        const int result = UpdateBoss2(boss);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // Puts the boss at the start of an attack phase with its countdown at zero and hitMode 2. The
    // wait and firing countdowns in the tests are counted from this zero.
    void EnterPhase(int phase)
    {
        Boss().phase = phase;
        Boss().countdown = 0;
        Boss().hitMode = 2;
    }

    // Frees the boss's shots of the last frame and tells where they were aimed.
    static std::vector<SeenShot> TakeShots()
    {
        // Freeing each bullet stops the next frame's list from repeating old shots and keeps the
        // pool from filling up over long runs.
        std::vector<SeenShot> shots;
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::EnemyBulletD || object.kind == ObjectKind::EnemyBulletBlended) {
                // The aim point is position plus 20 velocity steps: a bullet at x 1000 with velX
                // 14 was aimed at 1000 + 280 = 1280.
                shots.push_back({object.kind, object.posX + ShotSteps * object.velX,
                                 object.posY + ShotSteps * object.velY, object.frameBase});
                object.kind = ObjectKind::FreeSlot;
            }
        }
        return shots;
    }

    static void ExpectAimedAt(const SeenShot& shot, int x, int y)
    {
        EXPECT_LE(std::abs(shot.targetX - x), ShotSteps / 2) << shot.targetX << " for " << x;
        EXPECT_LE(std::abs(shot.targetY - y), ShotSteps / 2) << shot.targetY << " for " << y;
    }

    // Runs the frames and keeps the shots of each by the boss's countdown.
    std::map<int, std::vector<SeenShot>> RunCollecting(int frames)
    {
        // The key is the countdown after the frame, so a shot fired in the frame that leaves the
        // countdown at 124 is filed under 124. A later frame with the same countdown would replace
        // the earlier entry.
        std::map<int, std::vector<SeenShot>> byCountdown;
        for (int i = 0; i < frames; i++) {
            Frame();
            std::vector<SeenShot> shots = TakeShots();
            if (!shots.empty()) {
                byCountdown[Boss().countdown] = shots;
            }
        }
        return byCountdown;
    }

    // Slots stay at -1 until SetUp has spawned the boss and found its parts.
    int boss = -1;
    int core = -1;
    int guns[2] = {-1, -1};
};

// Checks the spawn values of each kind, both current and maximum hit points, and the timer length
// of each attack.
TEST_F(Boss2Test, KindsComeWithTheirHitPointsAndTheAttacksWithTheirTimeLimits)
{
    struct KindCase {
        int slot;
        int hitPoints, hitMode, collisionClass, score;
    };
    // The boss, core and guns are each checked for hit points, hit mode, collision class and
    // score, with both guns sharing the same values.
    const KindCase kinds[] = {
        {boss, 50, 3, 2, 100000},
        {core, 30, 2, 1, 0},
        {guns[0], 20, 2, 2, 300},
        {guns[1], 20, 2, 2, 300},
    };
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(ObjectPool[c.slot].kind);
        EXPECT_EQ(ObjectPool[c.slot].hitPoints, c.hitPoints);
        EXPECT_EQ(ObjectPool[c.slot].maxHitPoints, c.hitPoints);
        EXPECT_EQ(ObjectPool[c.slot].hitMode, c.hitMode);
        EXPECT_EQ(ObjectPool[c.slot].collisionClass, c.collisionClass);
        EXPECT_EQ(ObjectPool[c.slot].scoreValue, c.score);
    }
    const int carrier = SpawnObject(ObjectKind::CarrierEnemy, 0, 0, 500);
    EXPECT_EQ(ObjectPool[carrier].hitPoints, 25);
    EXPECT_EQ(ObjectPool[carrier].scoreValue, 50000);

    // Seconds of each attack; normal difficulty adds seven.
    const int seconds[4] = {7, 4, 6, 5};
    for (int attack = 0; attack < 4; attack++) {
        StartTimedAttack(2, attack);
        // Attack 0 gets (7 + 7) * 60 = 840 frames; attack 3 gets (5 + 7) * 60 = 720.
        EXPECT_EQ(Timer().timer, (seconds[attack] + 7) * 60) << attack;
    }
}

TEST_F(Boss2Test, PartsFollowTheBossUntilTheFirstAttackOpens)
{
    // In phases 0 to 2 the core sits at the boss's x and y one unit nearer in depth, and the guns
    // sit 1200 to either side at the boss's own depth.
    for (int phase : {0, 1, 2}) {
        SCOPED_TRACE(phase);
        Boss().phase = phase;
        Boss().posX = 500 + phase;
        Boss().posY = 640;
        Boss().posZ = 250;
        Frame();
        EXPECT_EQ(ObjectPool[core].posX, 500 + phase);
        EXPECT_EQ(ObjectPool[core].posY, 640);
        EXPECT_EQ(ObjectPool[core].posZ, 249);
        EXPECT_EQ(ObjectPool[guns[0]].posX, 500 + phase - 1200);
        EXPECT_EQ(ObjectPool[guns[1]].posX, 500 + phase + 1200);
        EXPECT_EQ(ObjectPool[guns[1]].posY, 640);
        EXPECT_EQ(ObjectPool[guns[1]].posZ, 250);
    }
    // After phase 4 opens the parts no longer follow: the core keeps x 502 from the loop's last
    // pass (phase 2) even though the boss has moved to 900.
    EnterPhase(4);
    Boss().posX = 900;
    Frame();
    EXPECT_EQ(ObjectPool[core].posX, 502);
    EXPECT_EQ(ObjectPool[guns[0]].posX, 502 - 1200);
}

// Phase 1 moves on to 2, clears hitMode on all three parts, gives both guns a fire timer of 30 and
// starts attack 0 of stage 2 (anchorY and anchorZ as passed to StartTimedAttack elsewhere).
TEST_F(Boss2Test, PhaseOneArmsThePartsAndOpensAttackZeroOnce)
{
    Boss().phase = 1;
    Frame();
    EXPECT_EQ(Boss().phase, 2);
    for (int slot : {core, guns[0], guns[1]}) {
        EXPECT_EQ(ObjectPool[slot].hitMode, 0);
    }
    EXPECT_EQ(ObjectPool[guns[0]].fireTimer, 30);
    EXPECT_EQ(ObjectPool[guns[1]].fireTimer, 30);
    EXPECT_EQ(Timer().anchorY, 2);
    EXPECT_EQ(Timer().anchorZ, 0);
    EXPECT_EQ(Timer().timer, 14 * 60 - 1);

    // The script's hold loop sets phase 1 again 999 frames on: the failed
    // attack stays failed and its clock runs on.
    for (int i = 0; i < 100; i++) {
        Frame();
    }
    // A second pass through phase 1 after the attack has failed must not restart it: the timer
    // stays at -1, anchorX keeps counting, and the gun's fire timer keeps the 5 set here instead
    // of going back to 30.
    FailTimedAttack();
    ObjectPool[guns[0]].fireTimer = 5;
    Boss().phase = 1;
    Frame();
    EXPECT_EQ(Boss().phase, 2);
    EXPECT_EQ(Timer().timer, -1);
    EXPECT_EQ(Timer().anchorX, 102);
    EXPECT_EQ(ObjectPool[guns[0]].fireTimer, 5);
}

// With one gun already freed, 30 frames of boss and core updates leave the attack running. Only
// the core's own death moves the fight on.
TEST_F(Boss2Test, OnlyTheCorePartEndsAttackZeroAndTakesTheGunsWithIt)
{
    Boss().phase = 1;
    Frame();
    ObjectPool[guns[0]].kind = ObjectKind::FreeSlot;   // a gun shot down first
    for (int i = 0; i < 30; i++) {
        Frame();
        UpdateBoss2Part(core);
    }
    EXPECT_EQ(Boss().phase, 2);

    const int score = PlayerRecord.score;
    const int gunBullet = SpawnObject(ObjectKind::EnemyBulletC, 0, 0, 200);
    PlayerState.lockOnTarget = core;
    ObjectPool[core].hitPoints = 0;
    // The core's death frees the core, drops the player's lock-on, sets the remaining gun's hit
    // points to zero and moves the boss to phase 3. It gives no explosion and no score of its own.
    EXPECT_EQ(UpdateBoss2Part(core), -1);
    EXPECT_EQ(ObjectPool[core].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
    EXPECT_EQ(ObjectPool[guns[1]].hitPoints, 0);
    EXPECT_EQ(Boss().phase, 3);
    EXPECT_EQ(CountKind(ObjectKind::Explosion), 0);
    EXPECT_EQ(PlayerRecord.score, score);

    // The next boss frame opens attack 1: phase 4, script pattern 68 from step 7, and 31 frames
    // recorded for attack 0 (the opening frame plus the 30 above). The gun's bullet is cleared and
    // four orbiters appear.
    Frame();
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(Boss().countdown, 0);
    EXPECT_EQ(Boss().scriptPattern, 68);
    EXPECT_EQ(Boss().scriptStep, 7);
    EXPECT_EQ(Boss().stepTimer, 1);
    EXPECT_EQ(TimeRecords[1][2][0], 31);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_NE(ObjectPool[gunBullet].kind, ObjectKind::EnemyBulletC);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    // No ceremony for the first attack.
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 0);
}

// Through the dispatcher: the core's own update frees it, and the gun's
// generic step blows it up with its score.
TEST_F(Boss2Test, CoreShotDownThroughTheDispatcherDestroysTheGunsWithTheirScore)
{
    Boss().phase = 1;
    Frame();
    ObjectPool[core].hitPoints = 0;
    UpdateObjectOfKind(core, ObjectKind::Boss2Part);
    UpdateObjectOfKind(guns[0], ObjectKind::SmallEnemyD);
    UpdateObjectOfKind(guns[1], ObjectKind::SmallEnemyD);
    EXPECT_EQ(ObjectPool[guns[0]].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[guns[1]].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(CountKind(ObjectKind::Explosion), 2);
    EXPECT_EQ(PlayerRecord.score, 600);
    EXPECT_EQ(Boss().phase, 3);
}

TEST_F(Boss2Test, CorePartFadesWithItsDamageAndDamagesTheBossLook)
{
    struct Case {
        int hitPoints;
        int alpha;
        int bossFrame;
    };
    // Above 19 hit points the core stays opaque. Below that, alpha is hitPoints * 255 / 20 rounded
    // down: 19 gives 242, 10 gives 127 and 1 gives 12. Below 10 the boss also switches to frame 4.
    const Case cases[] = {{30, 255, 0}, {20, 255, 0}, {19, 242, 0}, {10, 127, 0}, {9, 114, 4}, {1, 12, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitPoints);
        Boss().frameBase = 0;
        ObjectPool[core].hitPoints = c.hitPoints;
        EXPECT_EQ(UpdateBoss2Part(core), 0);
        EXPECT_EQ(ObjectPool[core].alpha, c.alpha);
        EXPECT_EQ(ObjectPool[core].phase, c.alpha);
        EXPECT_EQ(Boss().frameBase, c.bossFrame);
    }
}

// The spin adds 45 degrees and wraps at 360: 340 + 45 = 385 becomes 25.
TEST_F(Boss2Test, CorePartSpinsAndFreesItselfWithoutItsBoss)
{
    ObjectPool[core].facing = 340;
    UpdateBoss2Part(core);
    EXPECT_EQ(ObjectPool[core].facing, 25);

    const int stranger = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 200);
    // The core frees itself when the listed boss is -1, slot 300, or a slot holding another kind,
    // and the stranger in that slot is left as it was.
    for (int listed : {-1, 300, stranger}) {
        SCOPED_TRACE(listed);
        BossList[0][0] = listed;
        ObjectPool[core].kind = ObjectKind::Boss2Part;
        EXPECT_EQ(UpdateBoss2Part(core), -1);
        EXPECT_EQ(ObjectPool[core].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(ObjectPool[stranger].kind, ObjectKind::EnemyBulletA);
    }
}

// A list left by another fight names slots that now hold something else, or
// kinds that are no parts of this boss: nothing of it is moved or armed.
TEST_F(Boss2Test, StrangersInTheBossListAreLeftAlone)
{
    // A bullet takes the first gun's entry and the second gun's slot is freed while its list entry
    // still names the gun kind.
    const int stranger = SpawnObject(ObjectKind::EnemyBulletA, 64, 64, 200);
    ObjectPool[stranger].fireTimer = 9;
    ObjectPool[stranger].hitMode = 3;
    ObjectPool[guns[1]].kind = ObjectKind::FreeSlot;
    BossList[0][2] = stranger;
    BossList[1][2] = ObjectKind::EnemyBulletA;
    BossList[0][3] = guns[1];
    BossList[1][3] = ObjectKind::SmallEnemyD;
    Boss().phase = 1;
    Frame();
    Frame();
    EXPECT_EQ(ObjectPool[stranger].posX, 64);
    EXPECT_EQ(ObjectPool[stranger].fireTimer, 9);
    EXPECT_EQ(ObjectPool[stranger].hitMode, 3);
    // The core's death still moves the boss to phase 3 but zeroes no stranger, and the freed gun
    // slot stays free.
    ObjectPool[core].hitPoints = 0;
    UpdateBoss2Part(core);
    EXPECT_EQ(ObjectPool[stranger].hitPoints, 1);
    EXPECT_EQ(ObjectPool[guns[1]].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(Boss().phase, 3);
}

// Attack 1 is silent through its wait, then fires single aimed shots four frames apart in bursts
// at countdowns 124 to 132, 180 to 192 and from 240. Each shot has frameBase 3 and plays effect 16
// once, so ten shots give ten plays.
TEST_F(Boss2Test, AttackOneFiresFourShotBurstsAfterItsWait)
{
    EnterPhase(4);
    const auto shots = RunCollecting(250);
    std::vector<int> countdowns;
    for (const auto& [countdown, list] : shots) {
        countdowns.push_back(countdown);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].kind, ObjectKind::EnemyBulletD);
        EXPECT_EQ(list[0].frameBase, 3);
        ExpectAimedAt(list[0], PlayerX, PlayerY);
    }
    EXPECT_EQ(countdowns, (std::vector<int>{124, 128, 132, 180, 184, 188, 192, 240, 244, 248}));
    EXPECT_EQ(EffectPlays(16), 10);
}

TEST_F(Boss2Test, AttacksChangeStrictlyBelowHalfOnlyAfterTheirWait)
{
    struct Case {
        int phase;
        int waitEnd;   // first countdown at which the threshold counts
        int hitPoints;
        bool changes;
    };
    // Half of 50 is 25: 25 hit points keep the attack and 24 move it on, but only once the
    // countdown has reached waitEnd. Phase 6 is the last attack and never moves on.
    const Case cases[] = {{4, 121, 25, false}, {4, 121, 24, true}, {5, 61, 25, false}, {5, 61, 24, true},
                          {6, 60, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", " << c.hitPoints);
        EnterPhase(c.phase);
        Boss().hitPoints = c.hitPoints;
        for (int i = 1; i < c.waitEnd; i++) {
            Frame();
        }
        EXPECT_EQ(Boss().phase, c.phase);
        for (int i = 0; i < 200; i++) {
            Frame();
        }
        EXPECT_EQ(Boss().phase, c.changes ? c.phase + 1 : c.phase);
        TakeShots();
        // Shots, dim and banner are cleared between cases so the next case's ceremony starts from
        // an empty scene.
        FreeAttackDimAndBanner();
    }
}

TEST_F(Boss2Test, ChangeIntoAttackTwoIsItsFirstCeremony)
{
    // A dim spawned beforehand shows that the first ceremony leaves SceneWork[0]'s object alone.
    const int dim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[0] = dim;   // a leftover of no concern: the first ceremony frees nothing
    EnterPhase(4);
    Boss().hitPoints = 24;
    for (int i = 0; i < 121; i++) {
        Frame();
    }
    EXPECT_EQ(Boss().phase, 5);
    // The change refills hit points to 50, puts the shield up (hitMode 2), resets the countdown
    // and clears attack 1's bullets. It then shows banner frame 0, one flash ring, effect 17 and
    // one cut-in portrait at (2320, 960).
    EXPECT_EQ(Boss().hitPoints, 50);
    EXPECT_EQ(Boss().age, 76);
    EXPECT_EQ(Boss().hitMode, 2);
    EXPECT_EQ(Boss().countdown, 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    EXPECT_EQ(Timer().anchorY, 2);
    EXPECT_EQ(Timer().anchorZ, 2);
    EXPECT_EQ(ObjectPool[dim].kind, ObjectKind::ScreenFade);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 0);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
    EXPECT_EQ(EffectPlays(17), 1);
    ASSERT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::CutInPortrait) {
            EXPECT_EQ(object.phase, 0);
            EXPECT_EQ(object.posX, 2320);
            EXPECT_EQ(object.posY, 960);
        }
    }
}

// Attack 2 fires one shot every four frames along a diagonal through the player, from +800 to -800
// in steps of 400 with frameBase 1. It then fires the crossing diagonal with frameBase 6, and at
// 180 starts the first line again.
TEST_F(Boss2Test, AttackTwoCrossesTwoDiagonalLinesOverThePlayer)
{
    EnterPhase(5);
    const auto shots = RunCollecting(180);
    // By countdown 180 the shield from the change has dropped.
    EXPECT_EQ(Boss().hitMode, 0);
    struct Expected {
        int countdown, dx, dy, frameBase;
    };
    const Expected expected[] = {
        {90, 800, 800, 1},    {94, 400, 400, 1},    {98, 0, 0, 1},     {102, -400, -400, 1}, {106, -800, -800, 1},
        {120, -800, 800, 6},  {124, -400, 400, 6},  {128, 0, 0, 6},    {132, 400, -400, 6},  {136, 800, -800, 6},
        {180, 800, 800, 1},
    };
    ASSERT_EQ(shots.size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.countdown);
        ASSERT_EQ(shots.count(e.countdown), 1u);
        const std::vector<SeenShot>& list = shots.at(e.countdown);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].frameBase, e.frameBase);
        ExpectAimedAt(list[0], PlayerX + e.dx, PlayerY + e.dy);
    }
}

// Unlike the change into attack 2, this change keeps the 24 hit points, resets age to 1 and
// replaces the old dim and banner, so one of each remains and the banner shows frame 1.
TEST_F(Boss2Test, ChangeIntoAttackThreeKeepsTheHitPointsAndReplacesDimAndBanner)
{
    const int dim = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    const int banner = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
    SceneWork[0] = dim;
    SceneWork[1] = banner;
    EnterPhase(5);
    Boss().hitPoints = 24;
    for (int i = 0; i < 61; i++) {
        Frame();
    }
    EXPECT_EQ(Boss().phase, 6);
    EXPECT_EQ(Boss().hitPoints, 24);
    EXPECT_EQ(Boss().age, 1);
    EXPECT_EQ(Timer().anchorZ, 3);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    const GameObject* shown = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->frameBase, 1);
}

// The first 59 frames are the wait, with the shield still up; the collected run then covers
// countdowns 60 to 187.
TEST_F(Boss2Test, AttackThreeFiresBurstsAndThreeRingsAroundThePlayer)
{
    EnterPhase(6);
    for (int i = 0; i < 59; i++) {
        Frame();
    }
    EXPECT_EQ(Boss().hitMode, 2);
    const auto shots = RunCollecting(128);   // countdowns 60 to 187
    EXPECT_EQ(Boss().hitMode, 0);
    struct RingCase {
        int countdown, radius, firstAngle, frameBase;
    };
    // Three rings of 12 shots are placed 30 degrees apart around the player, each with its own
    // radius, starting angle and look.
    const RingCase rings[] = {{60, 800, 0, 1}, {100, 1000, 15, 0}, {140, 1200, 0, 3}};
    for (const RingCase& ring : rings) {
        SCOPED_TRACE(ring.countdown);
        ASSERT_EQ(shots.count(ring.countdown), 1u);
        std::vector<SeenShot> list = shots.at(ring.countdown);
        ASSERT_EQ(list.size(), 12u);
        for (const SeenShot& shot : list) {
            EXPECT_EQ(shot.kind, ObjectKind::EnemyBulletBlended);
            EXPECT_EQ(shot.frameBase, ring.frameBase);
        }
        for (int i = 0; i < 12; i++) {
            const int a = ring.firstAngle + 30 * i;
            // The tables are indexed in degrees, and y uses minus cosine, so angle 0 lies straight
            // toward smaller y from the player.
            const int x = PlayerX + static_cast<int>(ring.radius * SinTable[a]);
            const int y = PlayerY + static_cast<int>(-ring.radius * CosTable[a]);
            // Ring shots are matched by search, not by order. Each match is erased so every one of
            // the 12 targets needs a shot of its own.
            const auto aimed = std::find_if(list.begin(), list.end(), [&](const SeenShot& shot) {
                return std::abs(shot.targetX - x) <= ShotSteps / 2 && std::abs(shot.targetY - y) <= ShotSteps / 2;
            });
            ASSERT_NE(aimed, list.end()) << "angle " << a;
            list.erase(aimed);
        }
    }
    // Single aimed shots follow every two frames from 180 to 186. Effect 16 plays once per firing
    // frame, so three rings and four singles give seven plays, not 40.
    for (int countdown : {180, 182, 184, 186}) {
        SCOPED_TRACE(countdown);
        ASSERT_EQ(shots.count(countdown), 1u);
        ASSERT_EQ(shots.at(countdown).size(), 1u);
        EXPECT_EQ(shots.at(countdown)[0].kind, ObjectKind::EnemyBulletD);
        EXPECT_EQ(shots.at(countdown)[0].frameBase, 1);
        ExpectAimedAt(shots.at(countdown)[0], PlayerX, PlayerY);
    }
    EXPECT_EQ(shots.size(), 7u);
    EXPECT_EQ(EffectPlays(16), 7);
}

TEST_F(Boss2Test, DeathCapturesTheLastAttackAndLeavesABigExplosion)
{
    EnterPhase(6);
    Boss().hitPoints = 10;
    Boss().frameBase = 4;
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    // The timer starts here, so 150 frames later the death records 150 for attack 3.
    StartTimedAttack(2, 3);
    for (int i = 0; i < 150; i++) {
        Frame();
    }
    ASSERT_GT(CountKind(ObjectKind::EnemyBulletBlended), 0);
    Boss().hitPoints = 0;
    // Death through the dispatcher frees the boss and clears both bullet kinds, the dim and the
    // banner. It leaves one big explosion that uses the boss's sprite set and keeps its damaged
    // frame 4.
    UpdateObjectOfKind(boss, ObjectKind::Boss2);
    EXPECT_EQ(Boss().kind, ObjectKind::FreeSlot);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 0);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    EXPECT_EQ(TimeRecords[1][2][3], 150);
    ASSERT_EQ(CountKind(ObjectKind::BossExplosion), 1);
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::BossExplosion) {
            EXPECT_EQ(object.spriteSet, ObjectKind::Boss2);
            EXPECT_EQ(object.frameBase, 4);
        }
    }
    // With the boss gone the core frees itself on its next update.
    EXPECT_EQ(UpdateBoss2Part(core), -1);
    EXPECT_EQ(ObjectPool[core].kind, ObjectKind::FreeSlot);
}

TEST_F(Boss2Test, FrozenWorldStopsTheBossClock)
{
    EnterPhase(4);
    Boss().countdown = 123;
    // HitFreezeState 2 makes the update return -1 without moving the countdown or firing. Once it
    // is back at 0, the countdown goes from 123 to 124, the first firing countdown of attack 1,
    // and one shot appears.
    HitFreezeState = 2;
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(Boss().countdown, 123);
    EXPECT_EQ(TakeShots().size(), 0u);
    HitFreezeState = 0;
    Frame();
    EXPECT_EQ(TakeShots().size(), 1u);
}

// The final stage brings the boss alone with its script from step 50; the
// script settles it and sets phase 3, so its fight starts with attack 1.
TEST_F(Boss2Test, FinalFormComesAloneAndOpensWithAttackOne)
{
    // The script table is needed here because the script itself moves the boss from phase 2 to 3.
    BuildScriptTable();
    for (int slot : {boss, core, guns[0], guns[1]}) {
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
    StageNumber = 18;
    const int entered = SpawnBossInFinalForm(ObjectKind::Boss2, 1280, 0, SpawnDepth, 68, 50);
    ASSERT_GE(entered, 0);
    boss = entered;
    Boss().phase = 2;
    EXPECT_EQ(CountKind(ObjectKind::Boss2Part), 0);
    EXPECT_EQ(CountKind(ObjectKind::SmallEnemyD), 0);
    // Attack 1 of stage 1 is started beforehand, so the anchors read below show what the boss
    // opened and not what was left over.
    StartTimedAttack(1, 1);
    int frames = 0;
    // Script and boss update alternate as the dispatcher would run them, without the timer tick;
    // 3000 frames bound the wait for phase 4.
    for (; frames < 3000 && Boss().phase != 4; frames++) {
        Boss().age++;
        UpdateScriptedObject(boss);
        UpdateBoss2(boss);
    }
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(Boss().hitMode, 0);
    EXPECT_EQ(Timer().anchorY, 2);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
}

// Spawns a carrier at depth 140 with no boss around it, for the tests of its cargo drop.
class CarrierTest : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        carrier = SpawnObject(ObjectKind::CarrierEnemy, 700, 800, 140);
        ASSERT_GE(carrier, 0);
    }

    int carrier = -1;
};

TEST_F(CarrierTest, ShotDownCarrierLeavesItsCargoOnItsWayOut)
{
    // deathVariant holds the kind of object dropped as cargo.
    ObjectPool[carrier].deathVariant = ObjectKind::BonusItem;
    EXPECT_EQ(UpdateCarrierEnemy(carrier), 0);   // still flying
    EXPECT_EQ(CountKind(ObjectKind::BonusItem), 0);
    ObjectPool[carrier].hitPoints = 0;
    // The scripted update is what frees a carrier at zero hit points. The carrier's own update,
    // run on the freed slot, then drops the cargo and returns -1.
    UpdateScriptedObject(carrier);
    ASSERT_EQ(ObjectPool[carrier].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(UpdateCarrierEnemy(carrier), -1);
    ASSERT_EQ(CountKind(ObjectKind::BonusItem), 1);
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::BonusItem) {
            // The cargo keeps the carrier's depth, is not hittable (hitMode 3) and runs script
            // pattern 70 from step 89.
            EXPECT_EQ(object.posZ, 140);
            EXPECT_EQ(object.hitMode, 3);
            EXPECT_EQ(object.scriptPattern, 70);
            EXPECT_EQ(object.scriptStep, 89);
            EXPECT_EQ(object.stepTimer, 1);
        }
    }
}

TEST_F(CarrierTest, CarrierWithoutCargoOrFlownOffLeavesNothing)
{
    struct Case {
        int cargo;
        int hitPoints;
    };
    // No cargo; a carrier that left the field unharmed; a cargo of no kind.
    const Case cases[] = {{0, 0}, {ObjectKind::BonusItem, 25}, {250, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cargo);
        ObjectPool[carrier].deathVariant = c.cargo;
        ObjectPool[carrier].hitPoints = c.hitPoints;
        ObjectPool[carrier].kind = ObjectKind::FreeSlot;
        UpdateCarrierEnemy(carrier);
        int live = 0;
        for (const GameObject& object : ObjectPool) {
            // The attack timer object is set apart from the count; any other live object would be
            // a wrongly dropped cargo.
            live += object.kind != ObjectKind::FreeSlot && object.kind != ObjectKind::AttackTimer ? 1 : 0;
        }
        EXPECT_EQ(live, 0);
    }
}

// Stage 2's boss in the game as it runs: the event brings it with its parts,
// its script flies it in, and each attack opens in turn as the core part and
// then the boss lose their hit points.
TEST_F(StageBossRun, Boss2FightsItsFourAttacksInStageTwo)
{
    StartAtBoss(2, 20);
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss2); };
    ASSERT_TRUE(RunUntil([&] { return boss() != nullptr && boss()->phase == 2; }, 2000));
    EXPECT_EQ(RunningAttack(), 20);
    EXPECT_NE(ObjectOfKind(BossList[0][1], ObjectKind::Boss2Part), nullptr);
    RunFrames(90);
    Save("boss2_attack0_parts");

    // Only the core's death ends attack 0. By countdown 190 of attack 1 the guns must be gone as
    // well.
    ObjectPool[BossList[0][1]].hitPoints = 0;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 190; }, 400));
    EXPECT_EQ(RunningAttack(), 21);
    EXPECT_EQ(CountKind(ObjectKind::SmallEnemyD), 0);
    Save("boss2_attack1");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == 40; }, 200));
    EXPECT_EQ(RunningAttack(), 22);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
    Save("boss2_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 140; }, 200));
    Save("boss2_attack2");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6 && boss()->countdown == 40; }, 200));
    EXPECT_EQ(RunningAttack(), 23);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 2);   // the stage's own fade and the attack's dim
    Save("boss2_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 156; }, 200));
    Save("boss2_attack3_rings");

    // The slot is read before the kill, since the boss lambda finds nothing once the slot holds
    // another kind.
    const int slot = BossList[0][0];
    boss()->hitPoints = 0;
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss2);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD) + CountKind(ObjectKind::EnemyBulletBlended), 0);
    Save("boss2_destroyed");
}

}  // namespace
