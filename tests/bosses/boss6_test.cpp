/*
 * Tests the sixth boss's update routines: the main body through its attack phases, its first form
 * with two tethered pods, its satellites, the tracking mines, and a whole stage run. Boss6Test
 * places the boss and the player at fixed points. It drives each frame by ageing the boss, calling
 * UpdateBoss6 and then ticking the attack timer. Its helpers pull EnemyBulletD bullets out of the
 * pool and check where each was aimed. Boss6FirstFormTest swaps the boss for its first form and
 * two pods linked through BossList, and Boss6StageRun plays the stage timeline, saving snapshots
 * along the way.
 */
#include <cstdlib>
#include <map>
#include <vector>

#include "boss_fixture.h"
#include "framework/geometry.h"
#include "objects/scripted_motion.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"
#include "stage_boss_run.h"

namespace {

// Depth 300 to the player plane at 40 is 20 steps of 13: the point a shot
// was aimed at is its position plus 20 of its steps, to within 10 units.
constexpr int BossX = 1280;
constexpr int BossY = 400;
constexpr int BossDepth = 300;
constexpr int ShotSpeed = 13;
constexpr int ShotSteps = 20;
// PlayerX and PlayerY are the centre of the player ship, the point every aimed shot below is
// checked against.
constexpr int PlayerX = 1280;
constexpr int PlayerY = 960;

// A bullet's start, the point it reaches after ShotSteps of its velocity, and its frameBase,
// copied out before the bullet's slot is freed.
struct SeenShot {
    int fromX;
    int fromY;
    int targetX;
    int targetY;
    int frameBase;
};

class Boss6Test : public BossTest {
protected:
    // Sets stage 7, gives the player, explosion and mine kinds their sizes, and puts the player
    // ship's corner at (PlayerX - 100, PlayerY - 50). With the 200 by 100 size, the ship's centre
    // is then (PlayerX, PlayerY). EnemyShotSpeed is set to ShotSpeed so the 20-step projection in
    // TakeShots holds. The boss spawns at the fixed boss point, and the assert stops the test if
    // no slot was found.
    void SetUp() override
    {
        BossTest::SetUp();
        StageNumber = 7;
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Explosion, 64, 96);
        SetKindSize(ObjectKind::TrackingMine, 256, 192);
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = PlayerX - 100;
        PlayerRecord.posY = PlayerY - 50;
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = ShotSpeed;
        boss = SpawnObject(ObjectKind::Boss6, BossX, BossY, BossDepth);
        ASSERT_GE(boss, 0);
    }

    GameObject& Boss() { return ObjectPool[boss]; }

    // Ages the boss before its update, as the tests assume the game loop does, so the first Frame
    // after EnterPhase runs at age 1. It returns UpdateBoss6's result, which is -1 while frozen.
    int Frame()
    {
        Boss().age++;
        const int result = UpdateBoss6(boss);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    // Starts the boss at the given phase with countdown and age cleared, stores the attack number
    // in the boss's anchorZ and starts that timed attack for boss 6. The tests then read the
    // attack back from the timer's anchorZ.
    void EnterPhase(int phase, int clockAttack)
    {
        Boss().phase = phase;
        Boss().countdown = 0;
        Boss().age = 0;
        Boss().anchorZ = clockAttack;
        StartTimedAttack(6, clockAttack);
    }

    // The boss removed by the generic step at a depth.
    void RemoveBossAt(int depth)
    {
        Boss().posZ = depth;
        Boss().kind = ObjectKind::FreeSlot;
        UpdateBoss6(boss);
    }

    // Collects every EnemyBulletD in the pool and frees its slot, so the next call sees only
    // bullets fired since. The aimed point is the position plus ShotSteps times the velocity, for
    // example (1280 + 800) + 20 * velX for a shot from 800 right of the boss.
    static std::vector<SeenShot> TakeShots()
    {
        std::vector<SeenShot> shots;
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::EnemyBulletD) {
                shots.push_back({object.posX, object.posY, object.posX + ShotSteps * object.velX,
                                 object.posY + ShotSteps * object.velY, object.frameBase});
                object.kind = ObjectKind::FreeSlot;
            }
        }
        return shots;
    }

    // Allows ShotSteps / 2 = 10 units on each axis, the rounding slack named in the comment above
    // BossX.
    static bool AimedNear(const SeenShot& shot, int x, int y)
    {
        return std::abs(shot.targetX - x) <= ShotSteps / 2 && std::abs(shot.targetY - y) <= ShotSteps / 2;
    }

    // BossList row 0 holds the first form in entry 0 and the boss in entry 1, and satellites from
    // entry 2 on, so count satellites read entries 2 to count + 1.
    static std::vector<int> Satellites(int count)
    {
        std::vector<int> slots;
        for (int i = 0; i < count; i++) {
            slots.push_back(BossList[0][2 + i]);
        }
        return slots;
    }

    int boss = -1;
};

// Checks the per-kind defaults that spawning sets, the pod's anchor taken from its spawn point,
// and the boss list links.
TEST_F(Boss6Test, KindsComeWithTheirDefaultsAndTheAttacksWithTheirTimeLimits)
{
    const int form = SpawnObject(ObjectKind::Boss6FirstForm, 1280, 960, 720);
    const int pod = SpawnObject(ObjectKind::Boss6TetheredPod, -440, 440, -2);
    const int mine = SpawnObject(ObjectKind::TrackingMine, 1280, 960, SpawnDepth);
    const int satellite = SpawnObject(ObjectKind::Boss6Satellite, 0, 0, 300);
    struct KindCase {
        int slot;
        int hitPoints, hitMode, collisionClass, score;
    };
    const KindCase kinds[] = {{boss, 34, 2, 2, 100000},
                              {form, 30, 2, 2, 0},
                              {pod, 1, 3, 4, 0},
                              {mine, 1, 2, 1, 100},
                              {satellite, 1, 3, 2, 0}};
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(ObjectPool[c.slot].kind);
        EXPECT_EQ(ObjectPool[c.slot].hitPoints, c.hitPoints);
        EXPECT_EQ(ObjectPool[c.slot].hitMode, c.hitMode);
        EXPECT_EQ(ObjectPool[c.slot].collisionClass, c.collisionClass);
        EXPECT_EQ(ObjectPool[c.slot].scoreValue, c.score);
    }
    EXPECT_EQ(ObjectPool[pod].anchorX, -440);
    EXPECT_EQ(ObjectPool[pod].anchorY, 440);
    EXPECT_EQ(ObjectPool[pod].anchorZ, -2);
    EXPECT_EQ(BossList[0][1], boss);
    EXPECT_EQ(BossList[0][0], form);
    // The same 1600 and -30 reappear as the belt's horizontal radius and depth swing in
    // BeltCirclesTheBossInTheHorizontalPlane.
    EXPECT_EQ(BossList[62][15], 1600);
    EXPECT_EQ(BossList[63][0], -30);
    const int seconds[6] = {9, 3, 5, 20, 8, 7};
    for (int attack = 0; attack < 6; attack++) {
        StartTimedAttack(6, attack);
        // Each attack's timer is its table seconds plus 7, in frames of 60. For attack 3 that is
        // (20 + 7) * 60 = 1620.
        EXPECT_EQ(Timer().timer, (seconds[attack] + 7) * 60) << attack;
    }
}

// From phase 2 one frame is enough: the boss goes straight to phase 4 with attack 1 of boss 6 on
// the timer, its counters reset, script 45 at step 19 and four orbiters. Unlike the later attack
// changes, it spawns no flash ring, banner or portrait.
TEST_F(Boss6Test, PhaseTwoOpensAttackOneWithOrbitersAndNoCeremony)
{
    Boss().phase = 2;
    Boss().age = 77;
    Frame();
    EXPECT_EQ(Timer().anchorY, 6);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(Boss().countdown, 0);
    EXPECT_EQ(Boss().age, 0);
    EXPECT_EQ(Boss().scriptPattern, 45);
    EXPECT_EQ(Boss().scriptStep, 19);
    EXPECT_EQ(Boss().stepTimer, 1);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 0);
}

TEST_F(Boss6Test, AttackOneFiresFromBesideTheBossOnItsCycle)
{
    EnterPhase(4, 1);
    std::map<int, std::vector<SeenShot>> shots;
    // Age was zeroed by EnterPhase and rises by one per Frame, so the frame number used as the map
    // key equals the boss's age.
    for (int frame = 1; frame <= 160; frame++) {
        Frame();
        std::vector<SeenShot> taken = TakeShots();
        if (!taken.empty()) {
            shots[frame] = taken;
        }
    }
    // Nothing in the first 59 frames; from the 60th, ages 100 to 140.
    const std::map<int, int> expected = {{100, 800}, {108, -800}, {116, 1600}, {124, -1600}, {132, 2400},
                                         {140, -2400}};
    // Exactly six single shots, each from alternating sides of the boss at a distance growing by
    // 800 every second shot, all aimed at the player's centre with frameBase 6.
    ASSERT_EQ(shots.size(), expected.size());
    for (const auto& [age, dx] : expected) {
        SCOPED_TRACE(age);
        ASSERT_EQ(shots.count(age), 1u);
        ASSERT_EQ(shots.at(age).size(), 1u);
        const SeenShot& shot = shots.at(age)[0];
        EXPECT_EQ(shot.fromX, BossX + dx);
        EXPECT_EQ(shot.fromY, BossY);
        EXPECT_EQ(shot.frameBase, 6);
        EXPECT_TRUE(AimedNear(shot, PlayerX, PlayerY)) << shot.targetX << ", " << shot.targetY;
    }
    // Effect 16 plays once per shot.
    EXPECT_EQ(EffectPlays(16), 6);
    EXPECT_EQ(Boss().phase, 4);
}

// At 17 hit points the phase holds and at 16 it advances, but only on the 60th frame after the
// phase starts. The first 59 frames leave the phase alone whatever the hit points.
TEST_F(Boss6Test, ThresholdsCountOnlyAfterTheOpeningWait)
{
    struct Case {
        int phase;
        int hitPoints;
        bool changes;
    };
    const Case cases[] = {{4, 17, false}, {4, 16, true}, {5, 17, false}, {5, 16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", " << c.hitPoints);
        EnterPhase(c.phase, c.phase - 3);
        Boss().hitPoints = c.hitPoints;
        for (int i = 0; i < 59; i++) {
            Frame();
        }
        EXPECT_EQ(Boss().phase, c.phase);
        Frame();
        EXPECT_EQ(Boss().phase, c.changes ? c.phase + 1 : c.phase);
        // Clearing the shots, dim and banner each round keeps one case's leftovers out of the next
        // case's counts.
        TakeShots();
        FreeAttackDimAndBanner();
    }
}

// The ring satellites and the glow come before the flash ring, the dim, the
// banner and the portrait.
TEST_F(Boss6Test, ChangeIntoAttackTwoBringsEightRingSatellitesAndTheGlow)
{
    // Countdown 59 makes the next Frame the 60th, the first on which a low hit point count changes
    // the phase.
    EnterPhase(4, 1);
    const int oldShot = SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 200);
    Boss().countdown = 59;
    Boss().hitPoints = 10;
    Frame();
    EXPECT_EQ(Boss().phase, 5);
    // The change refills hit points to 34, clears countdown and age, and removes bullets already
    // in flight.
    EXPECT_EQ(Boss().hitPoints, 34);
    EXPECT_EQ(Boss().countdown, 0);
    EXPECT_EQ(Boss().age, 0);
    EXPECT_EQ(Boss().hitMode, 2);
    EXPECT_EQ(Timer().anchorZ, 2);
    EXPECT_NE(ObjectPool[oldShot].kind, ObjectKind::EnemyBulletD);

    // Eight satellites are listed in rising slot order, all still sitting on the boss in phase 1
    // with script step -1.
    const std::vector<int> ring = Satellites(8);
    int lastSatellite = -1;
    for (const int slot : ring) {
        SCOPED_TRACE(slot);
        const GameObject* satellite = ObjectOfKind(slot, ObjectKind::Boss6Satellite);
        ASSERT_NE(satellite, nullptr);
        EXPECT_EQ(satellite->posX, BossX);
        EXPECT_EQ(satellite->posY, BossY);
        EXPECT_EQ(satellite->posZ, BossDepth);
        EXPECT_EQ(satellite->frameBase, 0);
        EXPECT_EQ(satellite->phase, 1);
        EXPECT_EQ(satellite->hitMode, 3);
        EXPECT_EQ(satellite->scriptPattern, 0);
        EXPECT_EQ(satellite->scriptStep, -1);
        EXPECT_GT(slot, lastSatellite);
        lastSatellite = slot;
    }
    int glow = -1;
    int ring109 = -1;
    // Keeps the highest slot of each kind, so the order checks below compare where the last glow
    // and flash ring landed.
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        glow = ObjectPool[slot].kind == ObjectKind::PulsingAttachment ? slot : glow;
        ring109 = ObjectPool[slot].kind == ObjectKind::FlashRing ? slot : ring109;
    }
    ASSERT_GE(glow, 0);
    ASSERT_GE(ring109, 0);
    EXPECT_GT(glow, lastSatellite);
    EXPECT_GT(ring109, glow);
    const GameObject& g = ObjectPool[glow];
    EXPECT_EQ(g.posX, BossX);
    EXPECT_EQ(g.posY, BossY);
    EXPECT_EQ(g.posZ, BossDepth + 1);
    EXPECT_EQ(g.frameBase, 1);
    EXPECT_DOUBLE_EQ(g.scale, 5.0);
    // The glow records its owner's slot in phase and its kind in state, and so stays tied to this
    // boss.
    EXPECT_EQ(g.phase, boss);
    EXPECT_EQ(g.state, ObjectKind::Boss6);
    EXPECT_EQ(g.spinRate, 2);
    EXPECT_EQ(g.anchorX, 0);
    EXPECT_EQ(g.anchorY, 0);
    EXPECT_EQ(g.anchorZ, 1);

    // SceneWork[1] holds the banner and SceneWork[0] the dim; frameBase 0 is the banner for this
    // attack, against 1 for attack three.
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 0);
    EXPECT_GT(SceneWork[1], ring109);
    EXPECT_NE(ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade), nullptr);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
    EXPECT_EQ(EffectPlays(17), 1);
}

// Driven at countdown 399, the next frame reaches 400, where hitMode drops from 2 to 0. The ring
// is also placed from the countdown.
TEST_F(Boss6Test, RingTurnsADegreeAFrameAndAimedShotsFollowTheSixtyFrameCycle)
{
    EnterPhase(5, 2);
    Boss().hitMode = 2;
    std::vector<int> ring;
    for (int i = 0; i < 8; i++) {
        ring.push_back(SpawnObject(ObjectKind::Boss6Satellite, 0, 0, 0));
        BossList[0][2 + i] = ring.back();
    }
    // One satellite shot, its slot now holding something else.
    ObjectPool[ring[3]].kind = ObjectKind::EnemyBulletA;
    Boss().countdown = 399;
    Frame();
    EXPECT_EQ(Boss().hitMode, 0);
    EXPECT_EQ(BossList[0][5], -1);
    EXPECT_EQ(ObjectPool[ring[3]].posX, 0) << "a stranger in the slot stays put";
    for (int i = 0; i < 8; i++) {
        if (i == 3) {
            continue;
        }
        SCOPED_TRACE(i);
        // Satellite i sits at (400 + 45 * (i + 1)) mod 360 degrees. For i = 0 that is 445 mod 360
        // = 85, at radius 1200, with x along sine and y against cosine.
        const int a = (400 + 45 * (i + 1)) % 360;
        EXPECT_EQ(ObjectPool[ring[i]].posX, static_cast<int>(BossX + 1200 * SinTable[a]));
        EXPECT_EQ(ObjectPool[ring[i]].posY, static_cast<int>(BossY - 1200 * CosTable[a]));
        EXPECT_EQ(ObjectPool[ring[i]].posZ, BossDepth);
    }

    std::vector<int> shotAges;
    // With age reset to 0, the 60 frames cover ages 1 to 60. Aimed shots come at 4, 8 and 12 and
    // again at 60, each with frameBase 3.
    Boss().age = 0;
    for (int frame = 0; frame < 60; frame++) {
        Frame();
        for (const SeenShot& shot : TakeShots()) {
            shotAges.push_back(Boss().age);
            EXPECT_EQ(shot.frameBase, 3);
            EXPECT_TRUE(AimedNear(shot, PlayerX, PlayerY));
        }
    }
    EXPECT_EQ(shotAges, (std::vector<int>{4, 8, 12, 60}));
}

// Against attack two, the change into attack three keeps the hit points (12) and leaves age at 1,
// not 0.
TEST_F(Boss6Test, ChangeIntoAttackThreeSwapsTheRingForABeltOfTenWithoutRefill)
{
    EnterPhase(5, 2);
    std::vector<int> ring;
    for (int i = 0; i < 8; i++) {
        ring.push_back(SpawnObject(ObjectKind::Boss6Satellite, 0, 0, 0));
        BossList[0][2 + i] = ring.back();
    }
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
    const int oldDim = SceneWork[0];
    const int oldBanner = SceneWork[1];
    Boss().countdown = 59;
    Boss().hitPoints = 12;
    Frame();
    EXPECT_EQ(Boss().phase, 6);
    EXPECT_EQ(Boss().hitPoints, 12);
    EXPECT_EQ(Boss().age, 1);
    EXPECT_EQ(Timer().anchorZ, 3);
    // The old ring is killed by zeroing its hit points, and ten fresh satellites with two hit
    // points each take the list.
    for (const int slot : ring) {
        EXPECT_EQ(ObjectPool[slot].hitPoints, 0);
    }
    for (const int slot : Satellites(10)) {
        SCOPED_TRACE(slot);
        const GameObject* satellite = ObjectOfKind(slot, ObjectKind::Boss6Satellite);
        ASSERT_NE(satellite, nullptr);
        EXPECT_EQ(satellite->hitPoints, 2);
        EXPECT_EQ(satellite->maxHitPoints, 2);
        EXPECT_EQ(satellite->hitMode, 0);
        EXPECT_EQ(satellite->frameBase, 2);
        EXPECT_EQ(satellite->phase, 1);
        EXPECT_EQ(satellite->scriptPattern, 0);
    }
    // The old dim and banner are replaced, not added to, so exactly one dim remains.
    EXPECT_NE(ObjectPool[oldDim].kind, ObjectKind::ScreenFade);
    EXPECT_NE(ObjectPool[oldBanner].kind, ObjectKind::AttackNameBanner);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 1);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
}

// Room for three belt satellites only: the rest of the list must not keep
// the slots of the ring, which a launched satellite may take next.
TEST_F(Boss6Test, ShortSatelliteListEndsWithEmptyEntries)
{
    EnterPhase(5, 2);
    for (int i = 0; i < 10; i++) {
        ObjectPool[250 + i].kind = ObjectKind::Boss6Satellite;
        BossList[0][2 + i] = 250 + i;
    }
    Boss().countdown = 59;
    Boss().hitPoints = 12;
    FillPoolLeaving(3, ObjectKind::EnemyBulletA);
    Frame();
    ASSERT_EQ(Boss().phase, 6);
    for (int i = 0; i < 3; i++) {
        EXPECT_NE(ObjectOfKind(BossList[0][2 + i], ObjectKind::Boss6Satellite), nullptr) << i;
        EXPECT_LT(BossList[0][2 + i], 250) << i;
    }
    for (int i = 3; i < 10; i++) {
        EXPECT_EQ(BossList[0][2 + i], -1) << i;
    }
}

// Slot belt[9] is freed first, so its entry (list index 11) must be cleared while the other nine
// keep circling.
TEST_F(Boss6Test, BeltCirclesTheBossInTheHorizontalPlane)
{
    EnterPhase(6, 3);
    std::vector<int> belt;
    for (int i = 0; i < 10; i++) {
        belt.push_back(SpawnObject(ObjectKind::Boss6Satellite, 0, 0, 0));
        BossList[0][2 + i] = belt.back();
    }
    ObjectPool[belt[9]].kind = ObjectKind::FreeSlot;
    Boss().countdown = 17;
    Frame();
    EXPECT_EQ(Boss().countdown, 18);
    EXPECT_EQ(BossList[0][11], -1);
    for (int i = 0; i < 9; i++) {
        SCOPED_TRACE(i);
        // The frame moves the countdown from 17 to 18. Satellite i uses c = (17 + 6 * (i + 1)) mod
        // 60 and the angle 6 * c degrees; for i = 0, c = 23 and the angle is 138. The satellite
        // sits 1600 across by sine at the boss's height, and its depth swings by -30 times cosine.
        const int c = (17 + 6 * (i + 1)) % 60;
        EXPECT_EQ(ObjectPool[belt[i]].posX, BossX + static_cast<int>(1600 * SinTable[6 * c]));
        EXPECT_EQ(ObjectPool[belt[i]].posY, BossY);
        EXPECT_EQ(ObjectPool[belt[i]].posZ, BossDepth + static_cast<int>(-30 * CosTable[6 * c]));
    }
}

TEST_F(Boss6Test, AttackThreeLaunchesSatellitesOnAPeriodSetByTheShotSpeed)
{
    struct Case {
        int shotSpeed;
        int period;
    };
    // The launch period in frames depends on EnemyShotSpeed: 13 gives 9, 15 gives 3, 16 and 20
    // give 2, and 4 gives 36.
    const Case cases[] = {{13, 9}, {15, 3}, {16, 2}, {20, 2}, {4, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotSpeed);
        EnemyShotSpeed = c.shotSpeed;
        EnterPhase(6, 3);
        Boss().countdown = 59;
        // Starting at age 999 makes the 80 frames run over ages 1000 to 1079. Each launched
        // satellite is freed as it is found so that every launch is counted once.
        Boss().age = 1000 - 1;
        std::vector<int> launchAges;
        for (int frame = 0; frame < 80; frame++) {
            Frame();
            for (GameObject& object : ObjectPool) {
                if (object.kind == ObjectKind::Boss6Satellite) {
                    launchAges.push_back(Boss().age);
                    object.kind = ObjectKind::FreeSlot;
                }
            }
            TakeShots();
        }
        std::vector<int> expected;
        for (int age = 1000; age < 1080; age++) {
            if (age % c.period == 0) {
                expected.push_back(age);
            }
        }
        EXPECT_EQ(launchAges, expected);
    }
}

TEST_F(Boss6Test, LaunchedSatelliteDrawsItsFireTimerThenItsPath)
{
    EnterPhase(6, 3);
    Boss().countdown = 60;
    // Age 180 is a multiple of 9, the period at shot speed 13, and the same frame also fires one
    // aimed shot.
    Boss().age = 9 * 20 - 1;   // 180: a launch and an aimed shot
    // Replaying seed 21 fixes the order of the draws: first the fire timer, 60 plus a pick below
    // EnemyFireInterval, then r below 8, which sets the script step to 5 * r - 1. The third pick
    // must be untouched by the update.
    SeedRandom(21);
    const int fireTimer = 60 + PickRandom(EnemyFireInterval);
    const int r = PickRandom(8);
    const int next = PickRandom(1000);
    SeedRandom(21);
    Frame();
    int launched = -1;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        launched = ObjectPool[slot].kind == ObjectKind::Boss6Satellite ? slot : launched;
    }
    ASSERT_GE(launched, 0);
    const GameObject& satellite = ObjectPool[launched];
    EXPECT_EQ(satellite.scriptPattern, 44);
    EXPECT_EQ(satellite.scriptStep, 5 * r - 1);
    EXPECT_EQ(satellite.fireTimer, fireTimer);
    EXPECT_EQ(satellite.hitMode, 0);
    EXPECT_EQ(satellite.frameBase, 2);
    EXPECT_EQ(satellite.phase, 1);
    EXPECT_EQ(satellite.posX, BossX);
    EXPECT_EQ(satellite.posZ, BossDepth);
    EXPECT_EQ(PickRandom(1000), next);
    EXPECT_EQ(TakeShots().size(), 1u);
    EXPECT_EQ(EffectPlays(16), 2);

    // Without room no satellite, neither number is drawn, and the frame ends.
    ObjectPool[launched].kind = ObjectKind::FreeSlot;
    Boss().age = 9 * 40 - 1;
    SeedRandom(21);
    const int after = PickRandom(1000);
    SeedRandom(21);
    // With no free slot the update spawns nothing, makes no draw and fires no shot, so the next
    // pick and the effect count are as before.
    FillPoolLeaving(0, ObjectKind::EnemyBulletA);
    Frame();
    EXPECT_EQ(PickRandom(1000), after);
    EXPECT_EQ(EffectPlays(16), 2);
}

TEST_F(Boss6Test, VisitsFireTheirFansSidewaysOrUpright)
{
    struct Case {
        int phase;
        bool sideways;
    };
    // Phase 10 spreads the fan across x and phase 20 across y. Age 239 puts the first Frame at age
    // 240, where age mod 120 is 0.
    const Case cases[] = {{10, true}, {20, false}};
    // Each cycle of 120 frames fires ten shots: five at ticks 0 to 16 with frameBase 5, sweeping
    // the offset from 800 to -800, then five at ticks 60 to 76 with frameBase 3, sweeping it back.
    const std::map<int, std::pair<int, int>> fan = {
        {0, {800, 5}},    {4, {400, 5}},    {8, {0, 5}},     {12, {-400, 5}}, {16, {-800, 5}},
        {60, {-800, 3}},  {64, {-400, 3}},  {68, {0, 3}},    {72, {400, 3}},  {76, {800, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        Boss().phase = c.phase;
        Boss().age = 239;
        const int plays = EffectPlays(16);
        std::map<int, SeenShot> seen;
        for (int frame = 0; frame < 120; frame++) {
            Frame();
            for (const SeenShot& shot : TakeShots()) {
                seen[Boss().age % 120] = shot;
            }
        }
        ASSERT_EQ(seen.size(), fan.size());
        for (const auto& [tick, offsetAndLook] : fan) {
            SCOPED_TRACE(tick);
            ASSERT_EQ(seen.count(tick), 1u);
            const SeenShot& shot = seen.at(tick);
            const int offset = offsetAndLook.first;
            EXPECT_EQ(shot.frameBase, offsetAndLook.second);
            EXPECT_TRUE(AimedNear(shot, c.sideways ? PlayerX + offset : PlayerX,
                                  c.sideways ? PlayerY : PlayerY + offset))
                << shot.targetX << ", " << shot.targetY;
        }
        EXPECT_EQ(EffectPlays(16), plays + 10);
        EXPECT_EQ(Boss().phase, c.phase);
    }
}

TEST_F(Boss6Test, BeatenVisitPaysItsBonusAndHalfItsScoreAndItsEscapeRecordsNothingMore)
{
    // Attack 5 is run for 120 frames before the visitor is beaten, so 120 is the time it records.
    StartTimedAttack(6, 5);
    Boss().phase = 10;
    Boss().age = 1;
    for (int i = 0; i < 120; i++) {
        Frame();
    }
    const int score = PlayerRecord.score;
    Boss().hitPoints = 16;
    Frame();
    // Once beaten, the visitor moves to phase 99 with hitMode 3 and runs script 47 from step 89,
    // and the blast sound plays once.
    EXPECT_EQ(Boss().phase, 99);
    EXPECT_EQ(Boss().hitMode, 3);
    EXPECT_EQ(Boss().scriptPattern, 47);
    EXPECT_EQ(Boss().scriptStep, 89);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 1);
    // 120 of its 840 frames gone: 720 left, n = 13, 91000; then 50000.
    EXPECT_EQ(PlayerRecord.score, score + 91000 + 50000);
    EXPECT_EQ(TimeRecords[1][6][5], 120);

    for (int i = 0; i < 30; i++) {
        Frame();
    }
    // Removing the beaten visitor later adds no score or record and spawns no explosion, but still
    // sets the timer to -1.
    RemoveBossAt(1000);
    EXPECT_EQ(PlayerRecord.score, score + 91000 + 50000);
    EXPECT_EQ(TimeRecords[1][6][5], 120);
    EXPECT_EQ(Timer().timer, -1);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 0);
}

// A visitor still unbeaten when it reaches phase 99 and is removed sets the timer to -1, records
// no time, pays nothing and does not explode.
TEST_F(Boss6Test, VisitThatLeavesUnbeatenFailsItsAttackWithoutExploding)
{
    StartTimedAttack(6, 4);
    Boss().phase = 20;
    Frame();
    Boss().phase = 99;
    for (int i = 0; i < 200; i++) {
        Frame();
    }
    const int score = PlayerRecord.score;
    RemoveBossAt(1000);
    EXPECT_EQ(Timer().timer, -1);
    EXPECT_EQ(TimeRecords[1][6][4], 0);
    EXPECT_EQ(PlayerRecord.score, score);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 0);
}

// A boss 6 removed at SpawnDepth itself neither escaped nor stayed near: it
// explodes, like every boss 6 whose attack is not failed.
TEST_F(Boss6Test, BossRemovedNearExplodesAndBeyondSpawnDepthFails)
{
    struct Case {
        int depth;
        bool fails;
    };
    const Case cases[] = {{44, false}, {SpawnDepth - 1, false}, {SpawnDepth, false}, {SpawnDepth + 1, true}};
    // Depths up to and including SpawnDepth count as a captured attack: the timer reads 0, 30
    // frames are recorded, score is paid and one explosion spawns. One past SpawnDepth fails the
    // attack instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Boss().kind = ObjectKind::Boss6;
        EnterPhase(6, 3);
        const int satellite = SpawnObject(ObjectKind::Boss6Satellite, 0, 0, 200);
        const int shot = SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 200);
        SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
        for (int i = 0; i < 30; i++) {
            Frame();
        }
        const int score = PlayerRecord.score;
        const int explosions = CountKind(ObjectKind::BossExplosion);
        RemoveBossAt(c.depth);
        EXPECT_EQ(Timer().timer, c.fails ? -1 : 0);
        EXPECT_EQ(TimeRecords[1][6][3], c.fails ? 0 : 30);
        EXPECT_EQ(PlayerRecord.score > score, !c.fails);
        EXPECT_EQ(CountKind(ObjectKind::BossExplosion), explosions + (c.fails ? 0 : 1));
        // In every case the satellites are killed, the bullets cleared and the dim removed.
        EXPECT_EQ(ObjectPool[satellite].hitPoints, 0);
        EXPECT_NE(ObjectPool[shot].kind, ObjectKind::EnemyBulletD);
        EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
        // Resetting the record and freeing the satellite keeps each case independent of the one
        // before.
        TimeRecords[1][6][3] = 0;
        ObjectPool[satellite].kind = ObjectKind::FreeSlot;
    }
}

// The big explosion may take the boss's own freed slot.
TEST_F(Boss6Test, BossExplodesWithItsLook)
{
    EnterPhase(6, 3);
    // Pointing PoolCursor at the boss's slot lets the explosion be spawned into that freed slot.
    // The test then checks that it still carries the boss's sprite set, frameBase and facing, four
    // animation frames and the removal depth.
    PoolCursor = boss;
    Boss().frameBase = 2;
    Boss().facing = 120;
    RemoveBossAt(200);
    int blast = -1;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        blast = ObjectPool[slot].kind == ObjectKind::BossExplosion ? slot : blast;
    }
    ASSERT_GE(blast, 0);
    EXPECT_EQ(ObjectPool[blast].spriteSet, ObjectKind::Boss6);
    EXPECT_EQ(ObjectPool[blast].frameBase, 2);
    EXPECT_EQ(ObjectPool[blast].facing, 120);
    EXPECT_EQ(ObjectPool[blast].animFrameCount, 4);
    EXPECT_EQ(ObjectPool[blast].posZ, 200);
}

// The first visitor still on its way out when the second visit's attack
// runs, and then again when the fight at the end runs: it must neither fail
// nor capture those attacks, nor touch the fight's dim or satellites.
TEST_F(Boss6Test, LateVisitorLeavesTheAttacksThatFollowAlone)
{
    // Visit for attack 4 moved straight to phase 99; attack 5 starts while that visitor is still
    // present, and its removal must leave attack 5 running.
    StartTimedAttack(6, 4);
    Boss().phase = 20;
    Frame();
    Boss().phase = 99;
    Frame();
    StartTimedAttack(6, 5);
    for (int i = 0; i < 50; i++) {
        Frame();
    }
    RemoveBossAt(1000);
    EXPECT_GT(Timer().timer, 0) << "attack 5 still runs";
    EXPECT_EQ(Timer().anchorZ, 5);
    EXPECT_EQ(TimeRecords[1][6][4], 0);
    EXPECT_EQ(TimeRecords[1][6][5], 0);

    // A visitor beaten after the next attack began pays nothing for it.
    Boss().kind = ObjectKind::Boss6;
    Boss().hitPoints = 34;
    Boss().phase = 20;
    Frame();
    StartTimedAttack(6, 3);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    const int satellite = SpawnObject(ObjectKind::Boss6Satellite, 0, 0, 200);
    const int score = PlayerRecord.score;
    Boss().hitPoints = 10;
    Frame();
    EXPECT_EQ(Boss().phase, 99);
    EXPECT_EQ(PlayerRecord.score, score + 50000);
    EXPECT_GT(Timer().timer, 0);
    EXPECT_EQ(TimeRecords[1][6][3], 0);
    RemoveBossAt(1000);
    EXPECT_GT(Timer().timer, 0);
    EXPECT_NE(ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade), nullptr);
    EXPECT_EQ(ObjectPool[satellite].hitPoints, 1);
}

// While HitFreezeState is 2, UpdateBoss6 returns -1, leaves the countdown at 70 and fires nothing,
// even though Frame still ages the boss.
TEST_F(Boss6Test, FrozenBossFiresNothingAndKeepsItsClock)
{
    EnterPhase(4, 1);
    Boss().countdown = 70;
    Boss().age = 99;
    HitFreezeState = 2;
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(Boss().countdown, 70);
    EXPECT_EQ(TakeShots().size(), 0u);
}

class Boss6FirstFormTest : public Boss6Test {
protected:
    // Frees the boss's slot and spawns the first form at (1280, 960, 720), with its two pods
    // anchored at (-440, 440, -2) and (480, 440, -2), the second mirrored. BossList entry 0 names
    // the form and entries 1 and 2 the pods, and attack 0 starts.
    void SetUp() override
    {
        Boss6Test::SetUp();
        ObjectPool[boss].kind = ObjectKind::FreeSlot;
        form = SpawnObject(ObjectKind::Boss6FirstForm, 1280, 960, 720);
        ASSERT_GE(form, 0);
        BossList[0][0] = form;
        pods[0] = SpawnObject(ObjectKind::Boss6TetheredPod, -440, 440, -2);
        BossList[0][1] = pods[0];
        pods[1] = SpawnObject(ObjectKind::Boss6TetheredPod, 480, 440, -2);
        ObjectPool[pods[1]].mirrored = 1;
        BossList[0][2] = pods[1];
        StartTimedAttack(6, 0);
    }

    GameObject& Form() { return ObjectPool[form]; }
    GameObject& Pod(int i) { return ObjectPool[pods[i]]; }

    // Pods age themselves here because they are updated alone, without Frame.
    void PodFrame(int i)
    {
        Pod(i).age++;
        UpdateBoss6TetheredPod(pods[i]);
    }

    int form = -1;
    int pods[2] = {-1, -1};
};

// On their posts, pods sit at the form's position plus their anchor: (1280 - 440, 960 + 440, 720 -
// 2) = (840, 1400, 718) for the first.
TEST_F(Boss6FirstFormTest, PodsRideThePostsAndDiveOneAfterTheOtherOnceTheFormOpens)
{
    for (int i = 0; i < 2; i++) {
        PodFrame(i);
        EXPECT_EQ(Pod(i).phase, 0);
    }
    EXPECT_EQ(Pod(0).posX, 1280 - 440);
    EXPECT_EQ(Pod(0).posY, 960 + 440);
    EXPECT_EQ(Pod(0).posZ, 718);
    EXPECT_EQ(Pod(1).posX, 1280 + 480);

    // After the form opens (phase 1), the first pod dives on frame 11 and the second on frame 41.
    // A pod still on its post keeps following the form's x as it moves 10 a frame.
    Form().phase = 1;
    std::vector<int> diveFrames[2];
    for (int frame = 1; frame <= 45; frame++) {
        Form().posX += 10;   // the posts move with the form
        for (int i = 0; i < 2; i++) {
            const int phase = Pod(i).phase;
            PodFrame(i);
            if (phase == 1 && Pod(i).phase == 2) {
                diveFrames[i].push_back(frame);
            } else if (Pod(i).phase <= 1) {
                EXPECT_EQ(Pod(i).posX, Form().posX + Pod(i).anchorX);
            }
        }
    }
    EXPECT_EQ(diveFrames[0], (std::vector<int>{11}));
    EXPECT_EQ(diveFrames[1], (std::vector<int>{41}));
    EXPECT_EQ(EffectPlays(SoundId::SatelliteDive), 2);
}

TEST_F(Boss6FirstFormTest, PodDivesToThePlayerPlaneAndReturnsToItsPost)
{
    EnemyShotSpeed = 5;
    EnemyFireInterval = 50;
    // The form at depth 240 puts the post at depth 238, and fireTimer 1 makes the pod dive on this
    // frame.
    Form().phase = 1;
    Form().posZ = 240;
    Pod(0).phase = 1;
    Pod(0).fireTimer = 1;
    PodFrame(0);
    ASSERT_EQ(Pod(0).phase, 2);
    // From the post (840, 1400, 238) to the player's centre at depth 40.
    int dx = 0;
    int dy = 0;
    int dz = 0;
    // The dive velocity must equal one ComputeStepTowards step of 5 from the post to the player's
    // centre on the view plane. Depth falls 5 a frame, and fireTimer is reloaded from
    // EnemyFireInterval.
    ASSERT_EQ(ComputeStepTowards(5, 840, 1400, 238, PlayerX, PlayerY, ViewDepth, &dx, &dy, &dz), 0);
    EXPECT_EQ(Pod(0).velX, dx);
    EXPECT_EQ(Pod(0).velY, dy);
    EXPECT_EQ(Pod(0).velZ, -5);
    EXPECT_EQ(Pod(0).fireTimer, 50);

    int frames = 0;
    bool touched = false;
    while (Pod(0).phase == 2 && frames < 100) {
        PodFrame(0);
        touched = touched || Pod(0).offPlane == 0;
        frames++;
    }
    EXPECT_EQ(Pod(0).phase, 3);
    EXPECT_EQ(Pod(0).posZ, ViewDepth);
    EXPECT_TRUE(touched);
    EXPECT_EQ(frames, 40);   // 198 units at 5 a frame, the last step cut at the plane

    // On the way back offPlane stays 1. Arrival restores phase 1 at the post's depth with
    // fireTimer still 50, and the next frame puts the pod back on the post and counts the timer
    // down to 49.
    while (Pod(0).phase == 3 && frames < 200) {
        PodFrame(0);
        EXPECT_EQ(Pod(0).offPlane, 1);
        frames++;
    }
    EXPECT_EQ(Pod(0).phase, 1);
    EXPECT_EQ(Pod(0).posZ, 238);
    EXPECT_EQ(Pod(0).fireTimer, 50);
    PodFrame(0);
    EXPECT_EQ(Pod(0).posX, 840);
    EXPECT_EQ(Pod(0).posY, 1400);
    EXPECT_EQ(Pod(0).fireTimer, 49);
}

// Two units short of its post with steps of five, the return has no whole
// step left: it must not hang there for ever.
TEST_F(Boss6FirstFormTest, ReturnWithLessThanAStepLeftSnapsToThePost)
{
    // Pod at (800, 1380, 716) against a post at (840, 1400, 718). A single return frame must land
    // it exactly on the post and back in phase 1.
    EnemyShotSpeed = 5;
    Form().phase = 1;
    Pod(0).phase = 3;
    Pod(0).posX = 800;
    Pod(0).posY = 1380;
    Pod(0).posZ = 716;
    PodFrame(0);
    EXPECT_EQ(Pod(0).phase, 1);
    EXPECT_EQ(Pod(0).posX, 840);
    EXPECT_EQ(Pod(0).posY, 1400);
    EXPECT_EQ(Pod(0).posZ, 718);
}

TEST_F(Boss6FirstFormTest, FirstFormsDeathCapturesAttackZeroAndBringsTheBossWhileThePodsExplode)
{
    // The pods take one frame on their posts, and the timer then runs 100 frames, which attack 0
    // records as its time.
    for (int i = 0; i < 2; i++) {
        PodFrame(i);
    }
    for (int i = 0; i < 100; i++) {
        UpdateAttackTimer(AttackTimerObject);
    }
    const int score = PlayerRecord.score;
    const int bullet = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    Form().posX = 1500;
    Form().kind = ObjectKind::FreeSlot;   // destroyed by the generic step
    // The form's update returns -1 when it finds its slot freed. It captures attack 0, pays score,
    // leaves enemy bullets alone and brings in boss 6 at the form's last position with script 45
    // at step -1.
    EXPECT_EQ(UpdateBoss6FirstForm(form), -1);
    EXPECT_EQ(TimeRecords[1][6][0], 100);
    EXPECT_GT(PlayerRecord.score, score);
    EXPECT_EQ(ObjectPool[bullet].kind, ObjectKind::EnemyBulletA) << "no bullets cancelled";
    const int entered = BossList[0][1];
    const GameObject* boss6 = ObjectOfKind(entered, ObjectKind::Boss6);
    ASSERT_NE(boss6, nullptr);
    EXPECT_EQ(boss6->posX, 1500);
    EXPECT_EQ(boss6->posY, 960);
    EXPECT_EQ(boss6->posZ, 720);
    EXPECT_EQ(boss6->scriptPattern, 45);
    EXPECT_EQ(boss6->scriptStep, -1);

    const int scoreAfter = PlayerRecord.score;
    for (int i = 0; i < 2; i++) {
        const int x = Pod(i).posX;
        const int y = Pod(i).posY;
        // Once the form is gone, each pod frees itself and returns 0. It leaves a 64 by 96
        // explosion at its own depth, centred on (x, y - 48), and adds no score.
        EXPECT_EQ(UpdateBoss6TetheredPod(pods[i]), 0);
        EXPECT_EQ(Pod(i).kind, ObjectKind::FreeSlot);
        int blast = -1;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (ObjectPool[slot].kind == ObjectKind::Explosion && ObjectPool[slot].posX == x - 32) {
                blast = slot;
            }
        }
        ASSERT_GE(blast, 0) << i;
        EXPECT_EQ(ObjectPool[blast].posZ, 718);
        EXPECT_EQ(ObjectPool[blast].posY, y - 48 - 48) << "at y - 48, placed by its centre";
    }
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 2);
    EXPECT_EQ(PlayerRecord.score, scoreAfter);
}

// A pod frees itself when list entry 0 names a slot that does not hold a first form, here one that
// now holds boss 6, or the out-of-range slot 4000.
TEST_F(Boss6FirstFormTest, PodsFollowOnlyAFirstFormInTheirList)
{
    // The list names a slot that now holds boss 6 itself.
    ObjectPool[form].kind = ObjectKind::Boss6;
    PodFrame(0);
    EXPECT_EQ(Pod(0).kind, ObjectKind::FreeSlot);
    BossList[0][0] = 4000;
    PodFrame(1);
    EXPECT_EQ(Pod(1).kind, ObjectKind::FreeSlot);
}

// Frozen, a diving pod returns -1 and does not apply its depth velocity.
TEST_F(Boss6FirstFormTest, FrozenPodHoldsStill)
{
    Form().phase = 1;
    Pod(0).phase = 2;
    Pod(0).velZ = -5;
    Pod(0).posZ = 300;
    HitFreezeState = 2;
    EXPECT_EQ(UpdateBoss6TetheredPod(pods[0]), -1);
    EXPECT_EQ(Pod(0).posZ, 300);
}

TEST_F(Boss6Test, TrackingMinesFollowOneAxisOfThePlayerAtTwiceHerSpeed)
{
    // Mines track at twice the player's speed, 80 here, capped by the remaining distance between
    // the mine's centre and the player's centre.
    PlayerRecord.speed = 40;
    struct Case {
        int phase;
        int x, y;          // the mine's corner; its centre is + (128, 96)
        int velX, velY;    // before
        int wantX, wantY;  // after
    };
    // Phases 0 and 3 keep the old velocity, phase 1 steers on x and phase 2 on y, and the other
    // axis is zeroed. A mine centre 50 past the player gets -50, and one on the line gets 0.
    const Case cases[] = {
        {0, 0, 0, 7, 9, 7, 9},
        {3, 0, 0, 7, 9, 7, 9},
        {1, 0, 0, 7, 9, 80, 0},
        {1, 1280 - 128 + 50, 0, 7, 9, -50, 0},
        {1, 1280 - 128, 0, 7, 9, 0, 0},
        {2, 0, 0, 7, 9, 0, 80},
        {2, 0, 960 - 96 + 30, 7, 9, 0, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " at " << c.x << ", " << c.y);
        const int slot = SpawnObject(ObjectKind::TrackingMine, 0, 0, 500);
        GameObject& mine = ObjectPool[slot];
        mine.phase = c.phase;
        mine.posX = c.x;
        mine.posY = c.y;
        mine.velX = c.velX;
        mine.velY = c.velY;
        EXPECT_EQ(UpdateTrackingMine(slot), 0);
        EXPECT_EQ(mine.velX, c.wantX);
        EXPECT_EQ(mine.velY, c.wantY);
        mine.kind = ObjectKind::FreeSlot;
    }
}

TEST_F(Boss6Test, TrackingMineNeverSinksBelowTheGroundLine)
{
    const int slot = SpawnObject(ObjectKind::TrackingMine, 0, 0, 500);
    GameObject& mine = ObjectPool[slot];
    // Any top at or below 1728 is pulled back to 1728, and a top above it, such as 1000, is left
    // alone.
    const int tops[] = {1728, 1729, 5000};
    for (const int top : tops) {
        mine.posY = top;
        UpdateTrackingMine(slot);
        EXPECT_EQ(mine.posY, 1728) << top;
    }
    mine.posY = 1000;
    UpdateTrackingMine(slot);
    EXPECT_EQ(mine.posY, 1000);
    // Frozen, a tracking mine returns -1 and its x velocity stays at 0.
    HitFreezeState = 2;
    mine.phase = 1;
    EXPECT_EQ(UpdateTrackingMine(slot), -1);
    EXPECT_EQ(mine.velX, 0);
}

// The final stage brings boss 6 with script 45 from step 0: it settles,
// sets phase 2 and opens attack 1 itself.
TEST_F(Boss6Test, FinalFormOpensAttackOneFromItsEntryScript)
{
    BuildScriptTable();
    Boss().kind = ObjectKind::FreeSlot;
    StageNumber = 18;
    // Attack 3 of boss 5 is left on the timer, so the test can see boss 6 replace it with its own
    // attack 1.
    StartTimedAttack(5, 3);
    const int entered = SpawnBossInFinalForm(ObjectKind::Boss6, 1280, 0, SpawnDepth, 45, 0);
    ASSERT_GE(entered, 0);
    boss = entered;
    // The entry script runs alongside UpdateBoss6 for up to 3000 frames. The boss must reach phase
    // 4 at depth 200 with hitMode 0 and four orbiters but no satellites.
    for (int frames = 0; frames < 3000 && Boss().phase != 4; frames++) {
        Boss().age++;
        UpdateScriptedObject(boss);
        UpdateBoss6(boss);
    }
    EXPECT_EQ(Boss().phase, 4);
    EXPECT_EQ(Boss().scriptPattern, 45);
    EXPECT_EQ(Timer().anchorY, 6);
    EXPECT_EQ(Timer().anchorZ, 1);
    EXPECT_EQ(Boss().hitMode, 0);
    EXPECT_EQ(Boss().posZ, 200);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    EXPECT_EQ(CountKind(ObjectKind::Boss6Satellite), 0);
}

}  // namespace

namespace {

class Boss6StageRun : public StageBossRun {
protected:
    // The controller plays the first entry with the code next.
    static void JumpToEvent(int code)
    {
        // Scans forward from the current cursor through at most 5000 timeline entries. The assert
        // stops the test if the code is not found.
        int entry = TimelineCursor;
        while (entry < 5000 && StageTimeline[entry].code != code) {
            entry++;
        }
        ASSERT_LT(entry, 5000) << code;
        TimelineCursor = entry;
    }

    // Returns the object named by boss list entry 1 only while it still holds boss 6, so a
    // departed visitor reads as null.
    static GameObject* Visitor() { return ObjectOfKind(BossList[0][1], ObjectKind::Boss6); }
    static const GameObject& Clock() { return ObjectPool[AttackTimerObject]; }
};

// Stage 7 as it runs: boss 6 visits twice (beaten once, left alone once),
// then waits behind its first form with the pods and fights its three attacks.
TEST_F(Boss6StageRun, Boss6VisitsTwiceAndFightsItsFormsInStageSeven)
{
    // Runs the stage from timeline event 48. The first visitor reaches phase 20 and is beaten by
    // dropping its hit points, then leaves without exploding.
    StartAtBoss(7, 48);
    ASSERT_TRUE(RunUntil([] { return Visitor() != nullptr && Visitor()->phase == 20; }, 400));
    EXPECT_EQ(RunningAttack(), 64);
    RunFrames(140);
    Save("boss6_visit_attack4");
    const int score = PlayerRecord.score;
    Visitor()->hitPoints = 10;
    Frame();
    EXPECT_EQ(Visitor()->phase, 99);
    EXPECT_GE(PlayerRecord.score, score + 50000);
    RunFrames(40);
    Save("boss6_visit_beaten");
    ASSERT_TRUE(RunUntil([] { return CountKind(ObjectKind::Boss6) == 0; }, 400));
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 0);

    // Event 49 brings the second visitor in phase 10. It is left alone until it goes, which fails
    // its attack.
    JumpToEvent(49);
    ASSERT_TRUE(RunUntil([] { return Visitor() != nullptr && Visitor()->phase == 10; }, 400));
    EXPECT_EQ(RunningAttack(), 65);
    RunFrames(70);
    Save("boss6_visit_attack5");
    ASSERT_TRUE(RunUntil([] { return CountKind(ObjectKind::Boss6) == 0; }, 1200));
    EXPECT_EQ(Clock().timer, -1) << "the visit left unbeaten";
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 0);

    // Event 50 opens the real fight: the first form appears with two pods, and within 200 frames
    // one is seen diving below depth 200.
    JumpToEvent(50);
    auto form = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss6FirstForm); };
    ASSERT_TRUE(RunUntil([&] { return form() != nullptr && form()->phase == 1; }, 600));
    EXPECT_EQ(RunningAttack(), 60);
    EXPECT_EQ(CountKind(ObjectKind::Boss6TetheredPod), 2);
    bool diving = false;
    for (int i = 0; i < 200 && !diving; i++) {
        Frame();
        for (const GameObject& object : ObjectPool) {
            diving = diving || (object.kind == ObjectKind::Boss6TetheredPod && object.phase == 2 && object.posZ < 200);
        }
    }
    EXPECT_TRUE(diving);
    Save("boss6_attack0_pods");

    // Killing the first form clears both pods within three frames, and boss 6 must then settle
    // into phase 4.
    form()->hitPoints = 0;
    auto boss = [] { return ObjectOfKind(BossList[0][1], ObjectKind::Boss6); };
    RunFrames(3);
    EXPECT_EQ(CountKind(ObjectKind::Boss6TetheredPod), 0);
    ASSERT_TRUE(RunUntil([&] { return boss() != nullptr && boss()->phase == 4 && boss()->countdown == 150; }, 1200));
    EXPECT_EQ(RunningAttack(), 61);
    Save("boss6_attack1");

    // Each hit point drop to 10 moves the boss one attack on: phase 5 with eight ring satellites,
    // then phase 6 whose belt grows past ten as satellites launch.
    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 62);
    EXPECT_EQ(CountKind(ObjectKind::Boss6Satellite), 8);
    Save("boss6_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 200; }, 300));
    Save("boss6_attack2_ring");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6 && boss()->countdown == 40; }, 300));
    EXPECT_EQ(RunningAttack(), 63);
    Save("boss6_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 240; }, 300));
    EXPECT_GT(CountKind(ObjectKind::Boss6Satellite), 10);
    Save("boss6_attack3_belt");

    const int slot = BossList[0][1];
    // Destroying the boss must clear its slot, every satellite and every EnemyBulletD within 12
    // frames.
    boss()->hitPoints = 0;
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss6);
    EXPECT_EQ(CountKind(ObjectKind::Boss6Satellite), 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    Save("boss6_destroyed");
}

}  // namespace
