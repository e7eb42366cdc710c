#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "boss_fixture.h"
#include "stage_boss_run.h"
#include "flow/flow_globals.h"
#include "framework/random.h"
#include "objects/placement.h"
#include "objects/update_dispatch.h"
#include "scripts/script_table.h"

namespace {

// Looks of sprite set 176: head, root and followers, anchors, links.
constexpr int LookSizes[4][2] = {{400, 320}, {480, 400}, {560, 240}, {160, 160}};
constexpr int PostWidth = 200;
constexpr int PostHeight = 1600;
constexpr int BarWidth = 2400;
constexpr int BarHeight = 300;

class Boss12Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        SetKindSize(ObjectKind::PlayerShip, 200, 100);
        SetKindSize(ObjectKind::Boss12, 640, 640);
        SetKindSize(ObjectKind::Explosion, 300, 200);
        SetKindSize(ObjectKind::PostObstacle, PostWidth, PostHeight);
        SetKindSize(ObjectKind::BarObstacle, BarWidth, BarHeight);
        for (int look = 0; look < 4; look++) {
            SpriteSetTable[ObjectKind::Boss12FirstForm].frames[10 * look + 5] = LookSizes[look][0];
            SpriteSetTable[ObjectKind::Boss12FirstForm].frames[10 * look + 6] = LookSizes[look][1];
        }
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = 1180;   // centre (1280, 950)
        PlayerRecord.posY = 900;
        PlayerRecord.posZ = ViewDepth;
        EnemyShotSpeed = 4;
        StageNumber = 18;
    }

    // The boss at (1280, 700, 400) (its position is its centre) in the phase
    // asked for, the clock opened on the given attack.
    int SpawnBoss(int phase, int attack)
    {
        StartTimedAttack(12, attack);
        const int slot = SpawnObject(ObjectKind::Boss12, 1280, 700, 400);
        EXPECT_GE(slot, 0);
        ObjectPool[slot].phase = phase;
        ObjectPool[slot].stepTimer = -1;
        return slot;
    }

    static int BossFrame(int slot)
    {
        ObjectPool[slot].age++;
        const int result = UpdateBoss12(slot);
        UpdateAttackTimer(AttackTimerObject);
        return result;
    }

    static void RunBossTo(int slot, int countdown)
    {
        for (int guard = 0; guard < 20000 && ObjectPool[slot].countdown < countdown; guard++) {
            BossFrame(slot);
        }
    }

    // A segment of the given role hanging from parent at the offset.
    static int SpawnSegment(int role, int x, int y, int z, int parent, int ox = 0, int oy = 0, int oz = 0)
    {
        const int slot = SpawnObject(ObjectKind::Boss12FirstForm, x, y, z);
        EXPECT_GE(slot, 0);
        GameObject& segment = ObjectPool[slot];
        segment.state = role;
        segment.phase = parent;
        segment.anchorX = ox;
        segment.anchorY = oy;
        segment.anchorZ = oz;
        segment.accel = 0;
        return slot;
    }

    static int SegmentFrame(int slot)
    {
        ObjectPool[slot].age++;
        return UpdateBoss12FirstForm(slot);
    }

    static void FreeKind(int kind)
    {
        for (GameObject& object : ObjectPool) {
            if (object.kind == kind) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }

    // Where a shot launched toward a depth meets it.
    static void Landing(const GameObject& shot, int depth, int* x, int* y)
    {
        const int frames = (shot.posZ - depth) / std::abs(shot.velZ);
        *x = shot.posX + shot.velX * frames;
        *y = shot.posY + shot.velY * frames;
    }
};

// The numbers of the fight: hit points, thresholds and time limits.
TEST_F(Boss12Test, HitPointsThresholdsAndTimeLimits)
{
    const int boss = SpawnObject(ObjectKind::Boss12, 1280, 960, 720);
    EXPECT_EQ(ObjectPool[boss].hitPoints, 52);
    EXPECT_EQ(ObjectPool[boss].maxHitPoints, 52);
    EXPECT_EQ(ObjectPool[boss].hitShape, 1);
    EXPECT_EQ(BossList[0][0], boss);
    const int segment = SpawnObject(ObjectKind::Boss12FirstForm, 0, 0, 800);
    EXPECT_EQ(ObjectPool[segment].hitPoints, 30);
    EXPECT_EQ(ObjectPool[segment].hitMode, 3);
    EXPECT_EQ(ObjectPool[segment].stepTimer, -1);

    const int limits[] = {27, 7, 16, 8, 0};
    for (int attack = 0; attack < 5; attack++) {
        EXPECT_EQ(AttackTimeTable[12][attack], limits[attack]) << attack;
    }
    StartTimedAttack(12, 2);
    EXPECT_EQ(Timer().timer, (16 + 7) * 60);

    // Strictly below half, from t = 0 on, in both attacks that change.
    struct Case {
        int phase;
        int countdown;
        int hp;
        int after;
    };
    const Case cases[] = {{4, 5, 26, 4}, {4, 5, 25, 5}, {4, -2, 10, 4}, {5, 5, 26, 5}, {5, 5, 25, 6},
                          {5, -2, 10, 5}, {6, 5, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 1000 + c.hp);
        const int slot = SpawnBoss(c.phase, c.phase - 3);
        ObjectPool[slot].countdown = c.countdown;
        ObjectPool[slot].hitPoints = c.hp;
        BossFrame(slot);
        EXPECT_EQ(ObjectPool[slot].phase, c.after);
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::AttackTimer) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }
}

// The opening frame starts attack 1 without ceremony, with four orbiters.
TEST_F(Boss12Test, OpeningStartsAttackOneWithOrbiters)
{
    const int boss = SpawnBoss(1, 0);
    GameObject& o = ObjectPool[boss];
    o.age = 77;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 4);
    EXPECT_EQ(o.countdown, -60);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.anchorX, 1280);
    EXPECT_EQ(o.anchorY, 950 - 1100);
    EXPECT_EQ(o.anchorZ, ViewDepth);
    EXPECT_EQ(Timer().anchorY * 10 + Timer().anchorZ, 121);
    const std::vector<int> orbiters = SlotsOfKind(ObjectKind::Orbiter);
    ASSERT_EQ(orbiters.size(), 4U);
    for (const int slot : orbiters) {
        EXPECT_EQ(ObjectPool[slot].phase, boss);
        EXPECT_EQ(ObjectPool[slot].state, ObjectKind::Boss12);
    }
    for (const int kind : {ObjectKind::FlashRing, ObjectKind::AttackNameBanner, ObjectKind::ScreenFade,
                           ObjectKind::CutInPortrait}) {
        EXPECT_EQ(CountKind(kind), 0) << kind;
    }
}

// Attack 1: an X then a + of five shots at half speed around the player,
// on ticks 0-36 and 60-96 of every 120.
TEST_F(Boss12Test, CrossesOfSlowShots)
{
    struct Shot {
        int tick;
        int dx;
        int dy;
        int look;
    };
    const Shot expected[] = {
        {0, 800, 800, 0},   {4, 400, 400, 0},   {8, 0, 0, 0},  {12, -400, -400, 0}, {16, -800, -800, 0},
        {20, -800, 800, 0}, {24, -400, 400, 0}, {28, 0, 0, 0}, {32, 400, -400, 0},  {36, 800, -800, 0},
        {60, 800, 0, 1},    {64, 400, 0, 1},    {68, 0, 0, 1}, {72, -400, 0, 1},    {76, -800, 0, 1},
        {80, 0, 800, 1},    {84, 0, 400, 1},    {88, 0, 0, 1}, {92, 0, -400, 1},    {96, 0, -800, 1},
    };
    for (const int speed : {4, 1}) {
        SCOPED_TRACE(speed);
        EnemyShotSpeed = speed;
        const int boss = SpawnBoss(4, 1);
        GameObject& o = ObjectPool[boss];
        o.countdown = -1;
        std::vector<Shot> seen;
        for (int frame = 0; frame < 240; frame++) {
            FreeKind(ObjectKind::EnemyBulletBlended);
            BossFrame(boss);
            const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletBlended);
            if (shots.empty()) {
                continue;
            }
            ASSERT_EQ(shots.size(), 1U);
            const GameObject& shot = ObjectPool[shots[0]];
            EXPECT_EQ(shot.velZ, -(speed / 2 > 1 ? speed / 2 : 1));
            int lx = 0;
            int ly = 0;
            Landing(shot, ViewDepth, &lx, &ly);
            seen.push_back({o.countdown % 120, lx - 1280, ly - 950, shot.frameBase});
        }
        ASSERT_EQ(seen.size(), 40U);
        for (int i = 0; i < 40; i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen[i].tick, expected[i % 20].tick);
            const int slack = (400 - ViewDepth) / (speed / 2 > 1 ? speed / 2 : 1) / 2 + 1;
            EXPECT_NEAR(seen[i].dx, expected[i % 20].dx, slack);
            EXPECT_NEAR(seen[i].dy, expected[i % 20].dy, slack);
            EXPECT_EQ(seen[i].look, expected[i % 20].look);
        }
        EXPECT_EQ(o.phase, 4);
        FreeKind(ObjectKind::Boss12);
    }
    EXPECT_EQ(EffectPlays(SoundId::BossShot), 80);
}

// The change into attack 2: the ceremony without a dim or banner to free,
// attack 1's shots cancelled, the refill, and the big light behind the boss.
TEST_F(Boss12Test, ChangeIntoSweepsLightsTheBoss)
{
    const int boss = SpawnBoss(4, 1);
    GameObject& o = ObjectPool[boss];
    o.countdown = 9;
    o.age = 500;
    const int cross = SpawnObject(ObjectKind::EnemyBulletBlended, 100, 100, 300);
    const int other = SpawnObject(ObjectKind::EnemyBulletB, 100, 100, 300);
    Timer().anchorX = 200;
    o.hitPoints = 20;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 5);
    EXPECT_EQ(o.countdown, -60);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(o.hitPoints, 52);
    EXPECT_EQ(TimeRecords[1][12][1], 200);
    EXPECT_EQ(Timer().anchorZ, 2);
    EXPECT_EQ(ObjectPool[cross].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[other].kind, ObjectKind::EnemyBulletB);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
    EXPECT_EQ(EffectPlays(SoundId::TimedAttackStart), 1);
    ASSERT_NE(ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner), nullptr);
    EXPECT_EQ(ObjectPool[SceneWork[1]].frameBase, 0);
    const std::vector<int> portraits = SlotsOfKind(ObjectKind::CutInPortrait);
    ASSERT_EQ(portraits.size(), 1U);
    EXPECT_EQ(ObjectPool[portraits[0]].phase, 1);
    EXPECT_EQ(ObjectPool[portraits[0]].posX, 2320) << "start point 4 comes in from the right";
    const std::vector<int> lights = SlotsOfKind(ObjectKind::PulsingAttachment);
    ASSERT_EQ(lights.size(), 1U);
    const GameObject& light = ObjectPool[lights[0]];
    EXPECT_EQ(light.phase, boss);
    EXPECT_EQ(light.state, ObjectKind::Boss12);
    EXPECT_EQ(light.scale, 4.0);
    EXPECT_EQ(light.spinRate, 5);
    EXPECT_EQ(light.frameBase, 1);
    EXPECT_EQ(light.posX, 1280);
    EXPECT_EQ(light.posY, 700);
    EXPECT_EQ(light.anchorZ, 1);
}

// Attack 2: each sweep draws its variant, starts at a side and runs three
// slanted shots for 70 frames while the aim point moves 8 ES a frame.
TEST_F(Boss12Test, SweepsFromARandomSide)
{
    struct Variant {
        int startX;
        int step;
        int slantX;
    };
    const Variant variants[] = {{0, 32, 580}, {2560, -32, -580}, {0, 32, -580}, {2560, -32, 580}};
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    o.countdown = -1;
    for (int cycle = 0; cycle < 4; cycle++) {
        SCOPED_TRACE(cycle);
        SeedRandom(1000 + cycle);
        const int drawn = PickRandom(3);
        SeedRandom(1000 + cycle);
        const int plays = EffectPlays(SoundId::ShotStream);
        int count = 0;
        for (int u = 0; u < 120; u++) {
            FreeKind(ObjectKind::EnemyBulletB);
            const int aimX = o.anchorX;
            BossFrame(boss);
            EXPECT_EQ(o.hitMode, 0);
            if (u == 0) {
                EXPECT_EQ(o.state, drawn);
            }
            const Variant& v = variants[o.state];
            const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletB);
            if (u >= 70) {
                EXPECT_TRUE(shots.empty()) << u;
                continue;
            }
            ASSERT_EQ(shots.size(), 3U);
            count++;
            const int x = u == 0 ? v.startX : aimX;
            int lx[3];
            int ly[3];
            for (int i = 0; i < 3; i++) {
                EXPECT_EQ(ObjectPool[shots[i]].velZ, -4);
                Landing(ObjectPool[shots[i]], ViewDepth, &lx[i], &ly[i]);
            }
            // Slots may wrap: tell the three apart by height.
            int order[3] = {0, 1, 2};
            std::sort(order, order + 3, [&](int a, int b) { return ly[a] < ly[b]; });
            EXPECT_NEAR(lx[order[1]], x, 50);
            EXPECT_NEAR(ly[order[1]], 960, 50);
            EXPECT_NEAR(lx[order[0]], x + v.slantX, 50);
            EXPECT_NEAR(ly[order[0]], 960 - 480, 50);
            EXPECT_NEAR(lx[order[2]], x - v.slantX, 50);
            EXPECT_NEAR(ly[order[2]], 960 + 480, 50);
            const bool moves = v.step > 0 ? x < 2460 : x > 100;
            EXPECT_EQ(o.anchorX, moves ? x + v.step : x) << u;
        }
        EXPECT_EQ(count, 70);
        EXPECT_EQ(EffectPlays(SoundId::ShotStream), plays + 1);
    }
    // The aim point stops at its edge.
    o.countdown = 69 - 120;
    o.countdown = 19;
    o.state = 0;
    o.anchorX = 2459;
    BossFrame(boss);
    EXPECT_EQ(o.anchorX, 2459 + 32);
    BossFrame(boss);
    EXPECT_EQ(o.anchorX, 2459 + 32);
}

// The change into attack 3: no refill, attack 2's shots cancelled, the dim
// and banner replaced by banner 1, and the beam behind the boss.
TEST_F(Boss12Test, ChangeIntoGridsRaisesTheBeam)
{
    const int boss = SpawnBoss(5, 2);
    GameObject& o = ObjectPool[boss];
    o.countdown = 80;
    o.age = 321;
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 0);
    const int sweep = SpawnObject(ObjectKind::EnemyBulletB, 100, 100, 300);
    const int cross = SpawnObject(ObjectKind::EnemyBulletBlended, 100, 100, 300);
    o.hitPoints = 20;
    BossFrame(boss);
    EXPECT_EQ(o.phase, 6);
    EXPECT_EQ(o.countdown, -60);
    EXPECT_EQ(o.hitPoints, 20);
    EXPECT_EQ(o.hitMode, 2);
    EXPECT_EQ(o.age, 322);
    EXPECT_EQ(Timer().anchorZ, 3);
    EXPECT_EQ(ObjectPool[sweep].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[cross].kind, ObjectKind::EnemyBulletBlended);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    EXPECT_EQ(ObjectPool[SceneWork[1]].frameBase, 1);
    EXPECT_EQ(ObjectPool[SlotsOfKind(ObjectKind::CutInPortrait)[0]].phase, 1);
    const std::vector<int> beams = SlotsOfKind(ObjectKind::Boss12Beam);
    ASSERT_EQ(beams.size(), 1U);
    const GameObject& beam = ObjectPool[beams[0]];
    EXPECT_EQ(beam.phase, boss);
    EXPECT_EQ(beam.state, ObjectKind::Boss12);
    EXPECT_EQ(beam.anchorX, 0);
    EXPECT_EQ(beam.anchorY, 0);
    EXPECT_EQ(beam.anchorZ, 2);
    EXPECT_EQ(beam.collisionClass, 0);
}

// Attack 3's grid: 47 spinning shots toward the cells of an 8 x 6 grid at
// depth 150 but the drawn gap, colours alternating from grid to grid.
TEST_F(Boss12Test, GridLeavesOneRandomGap)
{
    EnemyShotSpeed = 4;   // period (16 - 4) x 2 = 24
    const int boss = SpawnBoss(6, 3);
    GameObject& o = ObjectPool[boss];
    o.countdown = 23;
    SeedRandom(77);
    const int gap = PickRandom(47);
    std::vector<int> facings;
    for (int i = 0; i < 47; i++) {
        facings.push_back(PickRandom(359));
    }
    SeedRandom(77);
    BossFrame(boss);
    EXPECT_EQ(o.hitMode, 0);
    std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletScripted);
    ASSERT_EQ(shots.size(), 47U);
    EXPECT_EQ(EffectPlays(60), 1);
    int k = 0;
    int made = 0;
    for (int j = 0; j < 6; j++) {
        for (int l = 0; l < 8; l++, k++) {
            if (k == gap) {
                continue;
            }
            const GameObject& shot = ObjectPool[shots[made]];
            SCOPED_TRACE(k);
            EXPECT_EQ(shot.anchorX, 320 * l + 160);
            EXPECT_EQ(shot.anchorY, 320 * j + 160);
            EXPECT_EQ(shot.anchorZ, 150);
            EXPECT_EQ(shot.velZ, -2);
            EXPECT_EQ(shot.frameBase, 1);
            EXPECT_EQ(shot.facing, facings[made]);
            EXPECT_EQ(shot.spinRate, 10);
            EXPECT_EQ(shot.scriptPattern, 19);
            EXPECT_EQ(shot.scriptStep, 89);
            EXPECT_EQ(shot.stepTimer, 1);
            int lx = 0;
            int ly = 0;
            Landing(shot, 150, &lx, &ly);
            EXPECT_NEAR(lx, 320 * l + 160, 65);
            EXPECT_NEAR(ly, 320 * j + 160, 65);
            made++;
        }
    }
    FreeKind(ObjectKind::EnemyBulletScripted);
    RunBossTo(boss, 47);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
    BossFrame(boss);
    shots = SlotsOfKind(ObjectKind::EnemyBulletScripted);
    ASSERT_EQ(shots.size(), 47U);
    EXPECT_EQ(ObjectPool[shots[0]].frameBase, 0);

    // Periods by shot speed, floor 22.
    struct Period {
        int speed;
        int period;
    };
    for (const Period p : {Period{1, 30}, Period{4, 24}, Period{5, 22}, Period{12, 22}}) {
        EnemyShotSpeed = p.speed;
        FreeKind(ObjectKind::EnemyBulletScripted);
        o.countdown = 3 * p.period - 1;
        BossFrame(boss);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 47) << p.speed;
        FreeKind(ObjectKind::EnemyBulletScripted);
        o.countdown = 3 * p.period - 2;
        BossFrame(boss);
        EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0) << p.speed;
    }
}

// A grid draws its gap, then one facing per shot made: in a crowded pool
// the cells without room beep and draw nothing, and the facings drawn go to
// the shots made, in cell order.
TEST_F(Boss12Test, GridDrawsOneFacingPerShotMade)
{
    struct Case {
        int room;   // free slots; -1 plenty
        int made;
    };
    const Case cases[] = {{-1, 47}, {10, 10}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        ResetAllObjectsExcept(AttackTimerObject);
        EnemyShotSpeed = 8;   // period 22
        const int boss = SpawnBoss(6, 3);
        ObjectPool[boss].countdown = 21;
        if (c.room >= 0) {
            FillPoolLeaving(c.room, ObjectKind::EnemyBulletC);
        }
        SeedRandom(5);
        PickRandom(47);
        std::vector<int> facings;
        for (int i = 0; i < c.made; i++) {
            facings.push_back(PickRandom(359));
        }
        const int next = PickRandom(1000);
        SeedRandom(5);
        const int refusedBefore = EffectPlays(SoundId::Refused);
        const int gridSounds = EffectPlays(60);
        BossFrame(boss);
        const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletScripted);
        ASSERT_EQ(static_cast<int>(shots.size()), c.made);
        EXPECT_EQ(EffectPlays(SoundId::Refused), refusedBefore + 47 - c.made);
        EXPECT_EQ(PickRandom(1000), next);
        EXPECT_EQ(EffectPlays(60), gridSounds + 1);
        // Slots are taken in cell order here: the pool fills from the front.
        std::vector<std::tuple<int, int, int>> byCell;
        for (int slot : shots) {
            const GameObject& shot = ObjectPool[slot];
            byCell.emplace_back(shot.anchorY, shot.anchorX, shot.facing);
        }
        std::sort(byCell.begin(), byCell.end());
        for (int i = 0; i < c.made; i++) {
            EXPECT_EQ(std::get<2>(byCell[i]), facings[i]) << i;
        }
    }
}

// In stage 14 the scroll brakes into reverse and gates come from behind;
// in the final stage neither happens.
TEST_F(Boss12Test, StageFourteenRunsTheWorldBackwards)
{
    StageNumber = 14;
    ScrollState.forwardSpeed = 2;
    const int boss = SpawnBoss(6, 3);
    GameObject& o = ObjectPool[boss];
    o.countdown = -60;
    BossFrame(boss);
    EXPECT_EQ(ScrollState.forwardSpeed, 1);
    std::vector<int> posts = SlotsOfKind(ObjectKind::PostObstacle);
    std::vector<int> bars = SlotsOfKind(ObjectKind::BarObstacle);
    ASSERT_EQ(posts.size(), 2U);
    ASSERT_EQ(bars.size(), 2U);
    const int postX[2] = {-2560 - PostWidth / 2, 5120 - PostWidth / 2};
    for (int i = 0; i < 2; i++) {
        const GameObject& post = ObjectPool[posts[i]];
        const GameObject& bar = ObjectPool[bars[i]];
        EXPECT_EQ(post.posX, postX[i]);
        EXPECT_EQ(post.posY, 1920 - PostHeight);
        EXPECT_EQ(post.posZ, ViewDepth - 10);
        EXPECT_EQ(bar.posX, postX[i] - 960);
        EXPECT_EQ(bar.posY, 1920 - PostHeight - 1144);
        EXPECT_EQ(bar.posZ, ViewDepth - 10);
        EXPECT_EQ(bar.hitX1, BarWidth / 4);
        EXPECT_EQ(bar.hitX2, 3 * BarWidth / 4);
        EXPECT_EQ(bar.hitY1, BarHeight / 3);
        EXPECT_EQ(bar.hitY2, 2 * BarHeight / 3);
    }
    RunBossTo(boss, 0);   // t -45 and -30 brake; -1 is the floor
    EXPECT_EQ(ScrollState.forwardSpeed, -1);
    EXPECT_EQ(CountKind(ObjectKind::PostObstacle), 2);
    BossFrame(boss);      // t 0 before it advances
    EXPECT_EQ(CountKind(ObjectKind::PostObstacle), 4);
    EXPECT_EQ(ScrollState.forwardSpeed, -1);

    // A post without room takes its bar with it.
    FreeKind(ObjectKind::PostObstacle);
    FreeKind(ObjectKind::BarObstacle);
    o.countdown = 120;
    FillPoolLeaving(1, ObjectKind::EnemyBulletC);
    BossFrame(boss);
    EXPECT_EQ(CountKind(ObjectKind::PostObstacle), 1);
    EXPECT_EQ(CountKind(ObjectKind::BarObstacle), 0);
    FreeKind(ObjectKind::EnemyBulletC);

    // The gates go as sparks with the boss.
    o.kind = ObjectKind::FreeSlot;
    UpdateBoss12(boss);
    EXPECT_EQ(CountKind(ObjectKind::PostObstacle), 0);

    StageNumber = 18;
    ScrollState.forwardSpeed = 2;
    const int other = SpawnBoss(6, 3);
    ObjectPool[other].countdown = -60;
    RunBossTo(other, 10);
    EXPECT_EQ(ScrollState.forwardSpeed, 2);
    EXPECT_EQ(CountKind(ObjectKind::PostObstacle) + CountKind(ObjectKind::BarObstacle), 0);
}

// After two minutes of attack 3 an aimed shot every 10 frames.
TEST_F(Boss12Test, LongFightAddsAimedShots)
{
    EnemyShotSpeed = 5;
    const int boss = SpawnBoss(6, 3);
    ObjectPool[boss].countdown = 7189;
    std::vector<int> ticks;
    for (int frame = 0; frame < 40; frame++) {
        const int before = CountKind(ObjectKind::EnemyBulletBlended);
        BossFrame(boss);
        if (CountKind(ObjectKind::EnemyBulletBlended) > before) {
            ticks.push_back(ObjectPool[boss].countdown);
        }
    }
    EXPECT_EQ(ticks, (std::vector<int>{7210, 7220}));
    const GameObject& shot = ObjectPool[SlotsOfKind(ObjectKind::EnemyBulletBlended)[0]];
    EXPECT_EQ(shot.velZ, -5);
    EXPECT_EQ(shot.frameBase, 0);
}

// The beam rides on the boss, widens at once, heightens after 60 frames, and
// goes in the first frame after the boss.
TEST_F(Boss12Test, BeamGrowsAndGoesWithTheBoss)
{
    const int boss = SpawnBoss(6, 3);
    ObjectPool[boss].countdown = -1000;
    const int beam = SpawnObject(ObjectKind::Boss12Beam, 0, 0, 0);
    GameObject& b = ObjectPool[beam];
    b.phase = boss;
    b.state = ObjectKind::Boss12;
    b.anchorZ = 2;
    struct Sample {
        int frame;
        int x1;
        int x2;
        int y1;
        int y2;
    };
    const Sample samples[] = {
        {1, -104, 104, -40, 40},        {57, -3648, 3648, -40, 40},   {61, -3648, 3648, -40, 40},
        {62, -3648, 3648, -64, 64},     {136, -3648, 3648, -1840, 1536}, {200, -3648, 3648, -1920, 1536},
    };
    int frame = 0;
    for (const Sample& s : samples) {
        while (frame < s.frame) {
            UpdateAllObjects();
            frame++;
        }
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(b.hitX1, s.x1);
        EXPECT_EQ(b.hitX2, s.x2);
        EXPECT_EQ(b.hitY1, s.y1);
        EXPECT_EQ(b.hitY2, s.y2);
    }
    EXPECT_EQ(b.posX, ObjectPool[boss].posX);
    EXPECT_EQ(b.posZ, ObjectPool[boss].posZ + 2);

    HitFreezeState = 2;
    EXPECT_EQ(UpdateBoss12Beam(beam), -1);
    EXPECT_EQ(b.countdown, 200);
    HitFreezeState = 0;
    ObjectPool[boss].kind = ObjectKind::FreeSlot;
    UpdateAllObjects();
    EXPECT_EQ(b.kind, ObjectKind::FreeSlot);
    EXPECT_EQ(UpdateBoss12Beam(beam), -1);
}

// Its death: capture, dim and banner freed, the big explosion, its bullets
// and gates cancelled.
TEST_F(Boss12Test, DeathEndsTheLastAttack)
{
    const int boss = SpawnBoss(6, 3);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, 1);
    const int kept = SpawnObject(ObjectKind::EnemyBulletB, 0, 0, 300);
    for (const int kind : {ObjectKind::EnemyBulletBlended, ObjectKind::EnemyBulletScripted,
                           ObjectKind::PostObstacle, ObjectKind::BarObstacle}) {
        SpawnObject(kind, 0, 0, 300);
    }
    Timer().anchorX = 400;
    ObjectPool[boss].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(UpdateBoss12(boss), -1);
    EXPECT_EQ(TimeRecords[1][12][3], 400);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 4);
    EXPECT_EQ(ObjectPool[kept].kind, ObjectKind::EnemyBulletB);
}

// The final stage brings boss 12 alone with pattern 19: its script brings it
// in and sets phase 1, and it opens attack 1 itself.
TEST_F(Boss12Test, FinalFormEntryReachesAttackOne)
{
    BuildScriptTable();
    const int boss = SpawnBossInFinalForm(ObjectKind::Boss12, 1280, 960, SpawnDepth - 80, 19, 0);
    ASSERT_GE(boss, 0);
    GameObject& o = ObjectPool[boss];
    bool opened = false;
    for (int frame = 0; frame < 3000 && !opened; frame++) {
        UpdateAllObjects();
        opened = o.phase == 4;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(Timer().anchorY * 10 + Timer().anchorZ, 121);
    EXPECT_EQ(CountKind(ObjectKind::Orbiter), 4);
    for (int frame = 0; frame < 61; frame++) {
        UpdateAllObjects();
    }
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletBlended), 1);
}

// --- first form ---

// A follower sways inside the square around its target and bounces back at
// its edges; the depth follows the parent's.
TEST_F(Boss12Test, FollowersSwayAroundTheirTarget)
{
    const int head = SpawnSegment(0, 5000, 5000, 500, -1);
    BossList[0][8] = head;
    ObjectPool[head].age = 1;
    const int parent = SpawnSegment(11, 1000, 1000, 600, -1);   // look 1: centre (1240, 1200)
    struct Case {
        int role;
        int x;
        int y;
        int vx;
        int vy;
        int afterX;
        int afterY;
        int afterVx;
        int afterVy;
    };
    // Target (1240, 1200 + 216); followers of look 3 (half 80), anchors of
    // look 2 (half 280 x 120).
    const Case cases[] = {
        {30, 1240 - 80, 1416 - 80, 8, 0, 1168, 1336, 8, 0},           // inside: drift on
        {30, 1240 - 80 + 96, 1416 - 80, 8, 0, 1264, 1336, 8, 0},      // on the edge: still inside
        {30, 1240 - 80 + 97, 1416 - 80, 8, 0, 1248, 1336, -8, 0},     // past it: back to the edge
        {30, 0, 3000, 0, 0, 1072, 1424, 8, -8},
        {20, 0, 0, 0, 0, 1240 - 288 - 280 + 8, 2000 - 240 + 0, 8, 8}, // anchors stand on the ground
        {31, 0, 0, 8, 8, 0, 0, 0, 0},                                 // links are placed, never follow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role * 100000 + c.x);
        const int slot = SpawnSegment(c.role, c.x, c.y, 100, parent, 0, 216, c.role == 20 ? -4 : 1);
        GameObject& s = ObjectPool[slot];
        s.velX = c.vx;
        s.velY = c.vy;
        EXPECT_EQ(SegmentFrame(slot), 0);
        EXPECT_EQ(s.posX, c.afterX);
        if (c.role != 20) {
            EXPECT_EQ(s.posY, c.afterY);
        } else {
            EXPECT_EQ(s.posY, 1920 - 240);
        }
        EXPECT_EQ(s.velX, c.afterVx);
        EXPECT_EQ(s.velY, c.afterVy);
        EXPECT_EQ(s.posZ, c.role == 31 ? 100 : (c.role == 20 ? 596 : 601));
        s.kind = ObjectKind::FreeSlot;
    }
}

// A parent slot that holds something else (an orbiter of the boss, state
// 173) lends no look and no position: the segment stands still.
TEST_F(Boss12Test, ParentSlotReusedByAnotherKind)
{
    const int head = SpawnSegment(0, 5000, 5000, 500, -1);
    BossList[0][8] = head;
    const int orbiter = SpawnObject(ObjectKind::Orbiter, 9000, 9000, 200);
    ObjectPool[orbiter].state = ObjectKind::Boss12;
    for (const int parent : {orbiter, -1, 300, 123456}) {
        SCOPED_TRACE(parent);
        const int slot = SpawnSegment(30, 700, 800, 100, parent, 0, 216, 1);
        ObjectPool[slot].velX = 8;
        ObjectPool[slot].velY = -8;
        EXPECT_EQ(SegmentFrame(slot), 0);
        EXPECT_EQ(ObjectPool[slot].posX, 700);
        EXPECT_EQ(ObjectPool[slot].posY, 800);
        EXPECT_EQ(ObjectPool[slot].posZ, 100);
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
    // An anchor without its parent stands on the ground and moves no link.
    const int anchor = SpawnSegment(21, 700, 0, 100, orbiter);
    const int link = SpawnSegment(31, 10, 20, 30, anchor);
    BossList[2][0] = link;
    SegmentFrame(anchor);
    EXPECT_EQ(ObjectPool[anchor].posY, 1920 - 240);
    EXPECT_EQ(ObjectPool[link].posX, 10);
}

// Anchors string their six links evenly toward their parent; entries of the
// row that name something else are left alone.
TEST_F(Boss12Test, AnchorsStringTheirLinks)
{
    const int head = SpawnSegment(0, 5000, 5000, 500, -1);
    BossList[0][8] = head;
    const int root = SpawnSegment(10, 1000, 200, 600, -1);   // P = (1240, 400)
    const int anchor = SpawnSegment(22, 1000, 0, 400, root, 0, 0, 4);
    ObjectPool[anchor].posY = 1920 - 240;   // on the ground already
    std::vector<int> links;
    for (int i = 0; i < 6; i++) {
        links.push_back(SpawnSegment(31, 0, 0, 0, anchor));
        BossList[3][i] = links.back();
    }
    const int stranger = SpawnSegment(30, 0, 0, 0, root);
    BossList[3][5] = stranger;
    BossList[3][4] = 300;
    SegmentFrame(anchor);
    const int cx = 1000 + 280;   // before its move
    const int y0 = 1920 - 240;
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const GameObject& l = ObjectPool[links[i]];
        EXPECT_EQ(l.posX, cx + (i + 1) * (1240 - cx) / 7 - 80);
        EXPECT_EQ(l.posY, y0 + (i + 1) * (400 - y0) / 7 - 80);
        // From the anchor's depth before it followed the root (400), not 604.
        EXPECT_EQ(l.posZ, 400 + (i + 1) * (600 - 400) / 7);
    }
    EXPECT_EQ(ObjectPool[links[4]].posX, 0);
    EXPECT_EQ(ObjectPool[links[5]].posX, 0);
    EXPECT_EQ(ObjectPool[stranger].posX, 0);
}

// The head opens for 60 frames in every 120: shootable and firing every 10
// frames while open, closed and quiet otherwise.
TEST_F(Boss12Test, HeadOpensAndFires)
{
    EnemyShotSpeed = 5;
    const int head = SpawnSegment(0, 1000, 1000, 500, -1);
    BossList[0][8] = head;
    ObjectPool[head].hitMode = 2;
    std::vector<int> fired;
    for (int frame = 0; frame < 240; frame++) {
        const int before = CountKind(ObjectKind::EnemyBulletB);
        SegmentFrame(head);
        const GameObject& h = ObjectPool[head];
        const bool open = (h.age / 60) % 2 == 1;
        EXPECT_EQ(h.frameBase, open ? 1 : 0) << h.age;
        EXPECT_EQ(h.hitMode, open ? 0 : 2) << h.age;
        if (CountKind(ObjectKind::EnemyBulletB) > before) {
            fired.push_back(h.age);
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{60, 70, 80, 90, 100, 110, 180, 190, 200, 210, 220, 230}));
    EXPECT_EQ(EffectPlays(SoundId::BossShot), 12);
    const GameObject& shot = ObjectPool[SlotsOfKind(ObjectKind::EnemyBulletB)[0]];
    EXPECT_EQ(shot.posX, 1200);
    EXPECT_EQ(shot.posY, 1160);
    EXPECT_EQ(shot.velZ, -5);
}

// A head that follows its parent to a new depth fires from the depth it had
// before the move, as it fires from the centre it had then.
TEST_F(Boss12Test, HeadFiresFromWhereItWas)
{
    const int parent = SpawnSegment(30, 1000, 1000, 700, -1);
    const int head = SpawnSegment(0, 1000, 1000, 500, parent, 0, 0, -1);
    BossList[0][8] = head;
    ObjectPool[head].age = 59;
    SegmentFrame(head);
    ASSERT_EQ(ObjectPool[head].posZ, 699);
    const std::vector<int> shots = SlotsOfKind(ObjectKind::EnemyBulletB);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(ObjectPool[shots[0]].posZ, 500);
    EXPECT_EQ(ObjectPool[shots[0]].posX, 1200);
}

// The head destroyed: its blast and score, attack 0 won, its shots
// cancelled, the boss where the head's centre was with its script.
TEST_F(Boss12Test, HeadDeathBringsInTheBoss)
{
    StartTimedAttack(12, 0);
    Timer().anchorX = 700;
    Timer().timer = 0;   // no bonus to count in the score
    const int root = SpawnSegment(10, 0, 0, 800, -1);
    BossList[0][0] = root;
    const int head = SpawnSegment(0, 1000, 1000, 500, -1);
    BossList[0][8] = head;
    ObjectPool[head].hitPoints = 0;
    ObjectPool[head].scoreValue = 500;
    PlayerState.lockOnTarget = head;
    const int shot = SpawnObject(ObjectKind::EnemyBulletB, 0, 0, 300);
    SceneWork[0] = 5;
    SceneWork[1] = 6;
    EXPECT_EQ(SegmentFrame(head), -1);
    EXPECT_EQ(PlayerRecord.score, 500);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 1);
    ASSERT_EQ(CountKind(ObjectKind::Explosion), 1);
    EXPECT_EQ(TimeRecords[1][12][0], 700);
    EXPECT_NE(ObjectPool[shot].kind, ObjectKind::EnemyBulletB);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    const GameObject* boss = ObjectOfKind(BossList[0][0], ObjectKind::Boss12);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->posX, 1200);
    EXPECT_EQ(boss->posY, 1160);
    EXPECT_EQ(boss->posZ, 500);
    EXPECT_EQ(boss->scriptPattern, 19);
    EXPECT_EQ(boss->scriptStep, -1);
    EXPECT_EQ(boss->stepTimer, 1);
    EXPECT_EQ(ObjectPool[root].kind, ObjectKind::Boss12FirstForm) << "the rest breaks up by itself";
}

// Without the head the segments stop and break up: the root within four
// frames, the others on their seventh count after their parent is gone
// (a segment in a higher slot counts in the frame its parent went).
TEST_F(Boss12Test, WithoutTheHeadTheCreatureFallsApart)
{
    BuildScriptTable();
    const int root = SpawnSegment(10, 1000, 1000, 600, -1);
    ObjectPool[root].scriptPattern = 18;
    ObjectPool[root].stepTimer = 40;
    ObjectPool[root].scoreValue = 10000;
    std::vector<int> chain{root};
    for (int i = 0; i < 3; i++) {
        chain.push_back(SpawnSegment(30, 1000, 1000, 600, chain.back(), 0, 216, 1));
        ObjectPool[chain.back()].velX = 8;
    }
    BossList[0][8] = -1;
    const int score = PlayerRecord.score;
    std::vector<int> deaths(4, 0);
    for (int frame = 1; frame <= 40; frame++) {
        UpdateAllObjects();
        for (int i = 0; i < 4; i++) {
            if (deaths[i] == 0 && ObjectPool[chain[i]].kind != ObjectKind::Boss12FirstForm) {
                deaths[i] = frame;
            }
        }
        if (frame == 1) {
            for (const int slot : chain) {
                EXPECT_EQ(ObjectPool[slot].velX, 0);
                EXPECT_EQ(ObjectPool[slot].stepTimer, 999);
                EXPECT_EQ(ObjectPool[slot].scriptPattern, 0);
            }
        }
    }
    EXPECT_EQ(deaths, (std::vector<int>{4, 10, 16, 22}));

    // A head entry that names a segment of another role is no head.
    const int link = SpawnSegment(31, 0, 0, 300, -1);
    const int follower = SpawnSegment(30, 0, 0, 300, link);
    BossList[0][8] = link;
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[follower].stepTimer, 999);
    EXPECT_EQ(ObjectPool[link].timer, 1);
    EXPECT_EQ(CountKind(ObjectKind::Explosion), 4);
    EXPECT_EQ(PlayerRecord.score, score + 10000);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 4);
}

// While the world stands still the boss and the creature do nothing.
TEST_F(Boss12Test, FrozenWorldStandsStill)
{
    const int boss = SpawnBoss(6, 3);
    ObjectPool[boss].countdown = 21;
    const int head = SpawnSegment(0, 1000, 1000, 500, -1);
    BossList[0][8] = head;
    ObjectPool[head].age = 69;
    HitFreezeState = 2;
    EXPECT_EQ(BossFrame(boss), -1);
    EXPECT_EQ(SegmentFrame(head), -1);
    EXPECT_EQ(ObjectPool[boss].countdown, 21);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted) + CountKind(ObjectKind::EnemyBulletB), 0);
}

}  // namespace

namespace {

// Stage 14's fight in the game as it runs: the jointed first form, the boss
// its head leaves, its three attacks with their banners, and the end.
TEST_F(StageBossRun, Boss12FightsFromItsFirstFormInStageFourteen)
{
    StartAtBoss(14, 51);
    auto head = [] { return ObjectOfKind(BossList[0][8], ObjectKind::Boss12FirstForm); };
    auto boss = [] { return ObjectOfKind(BossList[0][0], ObjectKind::Boss12); };
    ASSERT_TRUE(RunUntil([&] { return head() != nullptr; }, 200));
    EXPECT_EQ(RunningAttack(), 120);
    EXPECT_EQ(CountKind(ObjectKind::Boss12FirstForm), 43);
    ASSERT_TRUE(RunUntil([&] { return head()->frameBase == 1; }, 600));
    RunFrames(20);
    Save("boss12_first_form");

    head()->hitPoints = 0;
    RunFrames(2);
    ASSERT_NE(boss(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return CountKind(ObjectKind::Boss12FirstForm) == 0; }, 600))
        << "the creature falls apart";
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 4 && boss()->countdown == 90; }, 3000));
    EXPECT_EQ(RunningAttack(), 121);
    Save("boss12_attack1_crosses");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 5 && boss()->countdown == -20; }, 300));
    EXPECT_EQ(RunningAttack(), 122);
    Save("boss12_attack2_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 50; }, 300));
    Save("boss12_attack2_sweeps");

    boss()->hitPoints = 10;
    ASSERT_TRUE(RunUntil([&] { return boss()->phase == 6 && boss()->countdown == -20; }, 300));
    EXPECT_EQ(RunningAttack(), 123);
    EXPECT_EQ(CountKind(ObjectKind::Boss12Beam), 1);
    Save("boss12_attack3_banner");
    ASSERT_TRUE(RunUntil([&] { return boss()->countdown == 150; }, 400));
    EXPECT_LE(ScrollState.forwardSpeed, 0);
    Save("boss12_attack3_grids");

    const int slot = BossList[0][0];
    boss()->hitPoints = 0;
    RunFrames(12);
    EXPECT_NE(ObjectPool[slot].kind, ObjectKind::Boss12);
    EXPECT_EQ(CountKind(ObjectKind::Boss12Beam), 0);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletScripted), 0);
    Save("boss12_destroyed");
}

}  // namespace
