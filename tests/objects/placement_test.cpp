#include <vector>

#include "objects/placement.h"
#include "script_world_fixture.h"

namespace {

class PlacementTest : public ScriptWorldTest {};

// A shot from depth 800 to the player plane at 40, from x 0 to x 950.
TEST_F(PlacementTest, ShotTowardPointFliesAWholeNumberOfTicks)
{
    struct Case {
        const char* name;
        int shotSpeed, speedZ;
        int velX, velZ;
    };
    const Case cases[] = {
        // 760 / 12 = 63 does not hold back a speed of 8: 95 ticks.
        {"easy level, speed 8", 8, 8, 10, -8},
        // ...but caps 80 to 63: 12 ticks.
        {"easy level, speed 80 capped", 8, 80, 79, -63},
        {"no cap from level 10 on", 10, 80, 106, -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyShotSpeed = c.shotSpeed;
        PoolCursor = 0;
        const int shot = SpawnShotTowardPoint(Bullet, c.speedZ, 0, 100, 800, 950, 100, 40);
        ExpectSpawnedAt(shot, Bullet, 0, 100, 800);
        EXPECT_EQ(ObjectPool[shot].velX, c.velX);
        EXPECT_EQ(ObjectPool[shot].velY, 0);
        EXPECT_EQ(ObjectPool[shot].velZ, c.velZ);
        ObjectPool[shot] = GameObject{};
    }
}

// The per-tick step is rounded to the nearest integer, halves away from zero.
TEST_F(PlacementTest, ShotStepsRoundHalvesAwayFromZero)
{
    struct Case {
        int dx, velX;
    };
    const Case cases[] = {{5, 3}, {-5, -3}, {4, 2}, {-4, -2}, {3, 2}, {-3, -2}, {1, 1}, {0, 0}};
    EnemyShotSpeed = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        PoolCursor = 0;
        // 16 deep at speed 8: two ticks.
        const int shot = SpawnShotTowardPoint(Bullet, 8, 1000, 500, 56, 1000 + c.dx, 500 - c.dx, 40);
        ASSERT_NE(shot, -1);
        EXPECT_EQ(ObjectPool[shot].velX, c.velX);
        EXPECT_EQ(ObjectPool[shot].velY, -c.velX);
        ObjectPool[shot] = GameObject{};
    }
}

// Shots run by the generic step get the bearing and the planar speed per
// tick; the depth step takes the direction of the target depth.
TEST_F(PlacementTest, ShotTowardPointSetsAngleAndSpeedForScriptedShots)
{
    EnemyShotSpeed = 10;
    const int down = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, 8, 1000, 0, 120, 1000, 800, 40);
    ASSERT_NE(down, -1);
    EXPECT_EQ(ObjectPool[down].angle, 179);
    EXPECT_EQ(ObjectPool[down].speed, 80);   // 10 ticks
    EXPECT_EQ(ObjectPool[down].turnRate, 0);
    EXPECT_EQ(ObjectPool[down].accel, 0);
    EXPECT_EQ(ObjectPool[down].velZ, -8);

    const int away = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, 8, 1000, 0, 40, 1200, 0, 120);
    ASSERT_NE(away, -1);
    EXPECT_EQ(ObjectPool[away].angle, 90);
    EXPECT_EQ(ObjectPool[away].speed, 20);
    EXPECT_EQ(ObjectPool[away].velX, 20);
    EXPECT_EQ(ObjectPool[away].velZ, 8);
}

// Without a whole depth step the object just made is freed again.
TEST_F(PlacementTest, ShotWithoutADepthStepIsRefused)
{
    struct Case {
        const char* name;
        int shotSpeed, speedZ, z0, z1;
    };
    const Case cases[] = {
        {"easy level, target 11 deep: capped to 0", 8, 8, 51, 40},
        {"speed 0", 10, 0, 800, 40},
        {"target nearer than one step", 10, 20, 50, 40},
        {"target at the same depth", 10, 8, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyShotSpeed = c.shotSpeed;
        PoolCursor = 0;
        EXPECT_EQ(SpawnShotTowardPoint(Bullet, c.speedZ, 0, 0, c.z0, 100, 100, c.z1), -1);
        EXPECT_EQ(CountKind(Bullet), 0);
    }
    FillPool(Bullet);
    EXPECT_EQ(SpawnShotTowardPoint(Bullet, 8, 0, 0, 800, 0, 0, 40), -1);
}

// A stream makes one shot per depth speed, fastest first; on easy levels a
// short flight caps several to the same speed.
TEST_F(PlacementTest, ShotStreamGradesItsDepthSpeeds)
{
    struct Case {
        const char* name;
        int shotSpeed, minSpeed, maxSpeed, z0;
        std::vector<int> velZ;
    };
    const Case cases[] = {
        {"4 to 8", 10, 4, 8, 800, {-8, -7, -6, -5, -4}},
        {"capped on an easy level", 8, 4, 8, 100, {-5, -5, -5, -5, -4}},
        {"0 and 0 are 1 and 1", 10, 0, 0, 800, {-1}},
        {"a maximum below the minimum", 10, 9, 5, 800, {-5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
        EnemyShotSpeed = c.shotSpeed;
        EXPECT_EQ(SpawnShotStream(Bullet, c.minSpeed, c.maxSpeed, 0, 0, c.z0, 0, 0, 40, 3, 12), 0);
        ASSERT_EQ(CountKind(Bullet), static_cast<int>(c.velZ.size()));
        for (size_t i = 0; i < c.velZ.size(); i++) {
            EXPECT_EQ(ObjectPool[i].velZ, c.velZ[i]) << i;
            EXPECT_EQ(ObjectPool[i].frameBase, 3);
            EXPECT_EQ(ObjectPool[i].spinRate, 12);
        }
    }
}

TEST_F(PlacementTest, ShotByAngleNeedsALiveParent)
{
    EXPECT_EQ(SpawnShotByAngle(-1, 8, 0, 0, 90, 0, 0), -1);
    EXPECT_EQ(SpawnShotByAngle(300, 8, 0, 0, 90, 0, 0), -1);
    EXPECT_EQ(SpawnShotByAngle(7, 8, 0, 0, 90, 0, 0), -1);
    EXPECT_EQ(CountKind(Bullet), 0);

    GameObject& parent = Place(7, Enemy, 0, 0, 500);
    parent.shotKind = Bullet;
    PoolCursor = 0;
    const int shot = SpawnShotByAngle(7, 12, 300, 400, 270, 0, 0);
    ExpectSpawnedAt(shot, Bullet, 300, 400, 0);
    EXPECT_EQ(ObjectPool[shot].velX, -12);
    EXPECT_EQ(ObjectPool[shot].angle, 270);
}

// Kinds 113 and 114 become sparks at their centres: the set's centre for a
// box, the position for a circle. Nothing else is touched.
TEST_F(PlacementTest, CancelTurnsListedKindsIntoSparks)
{
    SpriteSetTable[ObjectKind::EnemyBulletD].centreX = 24;
    SpriteSetTable[ObjectKind::EnemyBulletD].centreY = 16;
    Place(10, ObjectKind::EnemyBulletD, 1000, 500, 300);
    Place(11, ObjectKind::EnemyBulletBlended, 2000, 600, 400).hitShape = 1;
    Place(12, Bullet, 3000, 700, 500);
    Place(13, ObjectKind::TextCardCarrier, 0, 0, 100);
    PlayerRecord.score = 5;
    PlayerState.lockOnTarget = 10;
    PoolCursor = 100;

    CancelObjectsOfKinds(-1, -1, -1, -1, -1);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 0);

    CancelObjectsOfKinds(ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended, ObjectKind::TextCardCarrier, 0,
                         -1);
    EXPECT_EQ(ObjectPool[10].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[11].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(ObjectPool[12].kind, Bullet);
    // Kinds 200 and above cannot be cancelled; kind 0 names no object.
    EXPECT_EQ(ObjectPool[13].kind, ObjectKind::TextCardCarrier);
    ASSERT_EQ(CountKind(ObjectKind::CancelSpark), 2);
    ExpectSpawnedAt(100, ObjectKind::CancelSpark, 1024, 516, 300);
    ExpectSpawnedAt(101, ObjectKind::CancelSpark, 2000, 600, 400);
    EXPECT_EQ(PlayerRecord.score, 5);
    EXPECT_EQ(PlayerState.lockOnTarget, 10);
    EXPECT_EQ(AllEffectPlays(), 0);
}

// The inverse projection about the bottom centre of the screen (1280, 1920),
// quotients truncated toward zero.
TEST_F(PlacementTest, ConvertScreenToWorld)
{
    struct Case {
        int sx, sy, depth, wx, wy;
    };
    const Case cases[] = {
        {1280, 1920, 800, 1280, 1920},
        {0, 0, 40, 0, 0},
        {2560, 100, 40, 2560, 100},
        {0, 0, 80, -1280, -1920},
        {2560, 0, 400, 14080, -17280},
        {1279, 1919, 60, 1279, 1919},   // 1.5 truncates to 1
        {1281, 1921, 60, 1281, 1921},   // -1.5 truncates to -1
    };
    for (const Case& c : cases) {
        int wx = 0;
        int wy = 0;
        ConvertScreenToWorld(c.sx, c.sy, c.depth, &wx, &wy);
        EXPECT_EQ(wx, c.wx) << c.sx << ", " << c.sy << " at " << c.depth;
        EXPECT_EQ(wy, c.wy) << c.sx << ", " << c.sy << " at " << c.depth;
    }
}

// A centred row of three cells 136 apart; a left-aligned row 56 apart.
TEST_F(PlacementTest, GlyphBlocksAreLaidOutInRows)
{
    for (int column = 1; column <= 3; column++) {
        SpawnGlyphBlockCentred(42, 100 + column, 3, column, -80, 12);
    }
    SpawnGlyphBlock(43, 7, 999, 1, 160, 12);
    SpawnGlyphBlock(43, 8, 0, 3, 160, 12);
    const int expectedX[5] = {-136, 0, 136, 0, 112};
    const int expectedY[5] = {-80, -80, -80, 160, 160};
    const int carriers[5] = {42, 42, 42, 43, 43};
    const int glyphs[5] = {101, 102, 103, 7, 8};
    ASSERT_EQ(CountKind(ObjectKind::GlyphBlock), 5);
    for (int slot = 0; slot < 5; slot++) {
        SCOPED_TRACE(slot);
        ExpectSpawnedAt(slot, ObjectKind::GlyphBlock, expectedX[slot], expectedY[slot], 12);
        EXPECT_EQ(ObjectPool[slot].state, carriers[slot]);
        EXPECT_EQ(ObjectPool[slot].frameBase, glyphs[slot]);
    }

    FillPool(ObjectKind::GlyphBlock);
    SpawnGlyphBlockCentred(42, 1, 1, 1, 0, 0);   // no room: nothing, no crash
}

}  // namespace
