#include <cstring>

#include "objects/scripted_motion.h"
#include "script_world_fixture.h"

namespace {

class ScriptedMotionTest : public ScriptWorldTest {
protected:
    static constexpr int Slot = 5;
    static constexpr int Ground = ObjectKind::GroundTargetA;

    void SetUp() override
    {
        ScriptWorldTest::SetUp();
        SetKindSize(ObjectKind::Explosion, 40, 30);
        SetKindSize(ObjectKind::GroundExplosion, 100, 1920);
        SetKindSize(Ground, 64, 48);
        SetKindSize(Bullet, 16, 16);
    }

    static GameObject& PlaceMover(int x, int y, int z, int angle, int speed)
    {
        GameObject& object = Place(Slot, Enemy, x, y, z);
        object.angle = angle;
        object.speed = speed;
        return object;
    }
};

// An object never steps over the player plane (depth 40): it lands on it
// with x and y moved by the same fraction of their steps.
TEST_F(ScriptedMotionTest, MoveStopsOnThePlayerPlane)
{
    struct Case {
        const char* name;
        int posZ, velX, velY, velZ;
        int result, dx, dy, posZAfter, offPlane;
    };
    const Case cases[] = {
        {"half a step to the plane", 44, 10, -6, -8, 0, 5, -3, 40, 0},
        {"a whole step to the plane", 48, 10, -6, -8, 0, 10, -6, 40, 0},
        {"fractions truncate toward zero", 43, 7, -7, -8, 0, 2, -2, 40, 0},
        {"from far behind", 100, 30, 0, -120, 0, 15, 0, 40, 0},
        {"resting on the plane", 40, 5, 5, 0, -1, 5, 5, 40, 0},
        {"leaving the plane toward the viewer", 40, 10, 0, -8, 1, 10, 0, 32, 1},
        {"reaching the plane from the front", 30, 0, 0, 10, 1, 0, 0, 40, 1},
        {"short of the plane", 60, 1, 1, -8, 1, 1, 1, 52, 1},
        {"going away", 100, 2, 3, 5, 1, 2, 3, 105, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = Place(Slot, Enemy, 1000, 500, c.posZ);
        object.velX = c.velX;
        object.velY = c.velY;
        object.velZ = c.velZ;
        object.offPlane = 7;
        EXPECT_EQ(MoveObjectStoppingAtPlane(Slot), c.result);
        EXPECT_EQ(object.posX, 1000 + c.dx);
        EXPECT_EQ(object.posY, 500 + c.dy);
        EXPECT_EQ(object.posZ, c.posZAfter);
        EXPECT_EQ(object.offPlane, c.offPlane);
    }
}

// An enemy at depth 44 with velZ -8 stands on the plane for one tick, with
// half its x step, and passes in front of it in the next.
TEST_F(ScriptedMotionTest, ScriptedObjectLandsForOneTick)
{
    GameObject& object = PlaceMover(1000, 500, 44, 90, 10);
    object.velZ = -8;
    EXPECT_EQ(UpdateScriptedObject(Slot), 0);
    EXPECT_EQ(object.posX, 1005);
    EXPECT_EQ(object.posZ, 40);
    EXPECT_EQ(object.offPlane, 0);
    EXPECT_EQ(UpdateScriptedObject(Slot), 0);
    EXPECT_EQ(object.posX, 1015);
    EXPECT_EQ(object.posZ, 32);
    EXPECT_EQ(object.offPlane, 1);
}

// Velocity comes from angle and speed; a mirrored object uses 360 - angle,
// while a facing that follows the angle takes the angle itself.
TEST_F(ScriptedMotionTest, VelocityFromAngleSpeedAndMirror)
{
    struct Case {
        const char* name;
        int angle, turnRate, mirrored, facingFollowsAngle, facing, spinRate;
        int velX, velY, angleAfter, facingAfter;
    };
    const Case cases[] = {
        {"right", 90, 0, 0, 1, 0, 0, 8, 0, 90, 90},
        {"mirrored right moves left", 90, 0, 1, 1, 0, 0, -8, 0, 90, 90},
        {"up", 0, 0, 0, 0, 0, 0, 0, -8, 0, 0},
        {"down", 180, 0, 0, 0, 0, 0, 0, 8, 180, 0},
        {"turning past 0", 350, 20, 0, 0, 0, 0, 1, -7, 10, 0},
        {"turning back past 0", 10, -20, 0, 0, 0, 0, -1, -7, 350, 0},
        {"spinning past 0", 90, 0, 0, 0, 350, 20, 8, 0, 90, 10},
        {"spinning back past 0", 90, 0, 0, 0, 10, -20, 8, 0, 90, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = PlaceMover(1000, 500, 500, c.angle, 8);
        object.turnRate = c.turnRate;
        object.mirrored = c.mirrored;
        object.facingFollowsAngle = c.facingFollowsAngle;
        object.facing = c.facing;
        object.spinRate = c.spinRate;
        UpdateScriptedObject(Slot);
        EXPECT_EQ(object.velX, c.velX);
        EXPECT_EQ(object.velY, c.velY);
        EXPECT_EQ(object.posX, 1000 + c.velX);
        EXPECT_EQ(object.posY, 500 + c.velY);
        EXPECT_EQ(object.angle, c.angleAfter);
        EXPECT_EQ(object.facing, c.facingAfter);
    }
}

// The three timed controllers act on ticks whose age is a multiple of their
// period, by at most their step, hold their rate at 0 in between (whatever
// was written there) and switch off in the first period tick on the target.
TEST_F(ScriptedMotionTest, TimedControllersStepTowardTheirTargets)
{
    GameObject& object = PlaceMover(1000, 500, 500, 0, 3);
    object.turnRate = 5;
    object.turnPeriod = 4;
    object.turnTarget = 10;
    object.turnStep = 4;
    object.facing = 350;
    object.spinRate = 7;
    object.spinPeriod = 2;
    object.spinTarget = 10;
    object.spinStep = 15;
    object.accel = 1;
    object.speedPeriod = 2;
    object.speedTarget = 10;
    object.speedStep = 4;

    const int angles[16] = {0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 10, 10, 10, 10, 10};
    const int facings[16] = {350, 5, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    const int speeds[16] = {3, 7, 7, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    for (int age = 1; age <= 16; age++) {
        SCOPED_TRACE(age);
        object.age = age;
        UpdateScriptedObject(Slot);
        EXPECT_EQ(object.angle, angles[age - 1]);
        EXPECT_EQ(object.facing, facings[age - 1]);
        EXPECT_EQ(object.speed, speeds[age - 1]);
        EXPECT_EQ(object.turnPeriod, age < 16 ? 4 : -1);
        EXPECT_EQ(object.spinPeriod, age < 6 ? 2 : -1);
        EXPECT_EQ(object.speedPeriod, age < 6 ? 2 : -1);
    }
}

// The speed changes after the move and never goes below 0.
TEST_F(ScriptedMotionTest, AccelerationAfterTheMoveStopsAtZero)
{
    struct Case {
        int speed, accel, speedAfter;
    };
    const Case cases[] = {{3, -5, 0}, {3, 2, 5}, {0, -1, 0}, {3, -3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accel);
        GameObject& object = PlaceMover(1000, 500, 500, 90, c.speed);
        object.accel = c.accel;
        UpdateScriptedObject(Slot);
        EXPECT_EQ(object.posX, 1000 + c.speed);
        EXPECT_EQ(object.speed, c.speedAfter);
    }
}

// With belowGround 0 the sprite's bottom (a circle's lowest point) rests on
// the ground line at y 1920; the enemy is 48 high.
TEST_F(ScriptedMotionTest, GroundClampHoldsTheObjectOnTheGroundLine)
{
    struct Case {
        const char* name;
        int hitShape, belowGround, posY, posYAfter;
    };
    const Case cases[] = {
        {"box below the line", 0, 0, 1860, 1872},
        {"circle below the line", 1, 0, 1860, 1896},
        {"allowed below ground", 0, 1, 1860, 1900},
        {"above the line", 0, 0, 1800, 1840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = PlaceMover(1000, c.posY, 500, 180, 40);
        object.hitShape = c.hitShape;
        object.belowGround = c.belowGround;
        UpdateScriptedObject(Slot);
        EXPECT_EQ(object.posY, c.posYAfter);
    }
}

// The generic step always loops its animation, animLoop or not.
TEST_F(ScriptedMotionTest, ScriptedAnimationAlwaysLoops)
{
    GameObject& object = PlaceMover(1000, 500, 500, 0, 0);
    object.animPeriod = 2;
    object.animFrameCount = 3;
    object.animLoop = 0;
    const int frames[8] = {0, 1, 1, 2, 2, 0, 0, 1};
    for (int age = 1; age <= 8; age++) {
        object.age = age;
        EXPECT_EQ(UpdateScriptedObject(Slot), 0);
        EXPECT_EQ(object.animFrame, frames[age - 1]) << age;
        EXPECT_EQ(object.kind, Enemy);
    }
    // A still object's frame is left alone.
    object.animPeriod = 0;
    object.animFrame = 5;
    UpdateScriptedObject(Slot);
    EXPECT_EQ(object.animFrame, 5);
}

TEST_F(ScriptedMotionTest, AlphaFadesTowardItsTargetAndStopsOnIt)
{
    struct Case {
        int alpha, target, step, after1, after2;
    };
    const Case cases[] = {
        {100, 120, 15, 115, 120},
        {100, 90, 15, 90, 90},
        {100, 120, 0, 100, 100},
        {100, 120, -5, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        GameObject& object = PlaceMover(1000, 500, 500, 0, 0);
        object.alpha = c.alpha;
        object.alphaTarget = c.target;
        object.alphaStep = c.step;
        UpdateScriptedObject(Slot);
        EXPECT_EQ(object.alpha, c.after1);
        UpdateScriptedObject(Slot);
        EXPECT_EQ(object.alpha, c.after2);
    }
}

// At 0 hit points the object becomes an explosion at its centre raised by
// half the explosion's height (30), adds its score and plays sound 5; its
// script does not run and the killing hit's damage sound is not heard.
TEST_F(ScriptedMotionTest, DestroyedObjectBlastsScoresAndReleasesTheLockOn)
{
    struct Case {
        const char* name;
        int hitShape, hitPoints, lockOn;
        int blastX, blastY, lockOnAfter;
    };
    const Case cases[] = {
        {"box", 0, 0, Slot, 1032, 809, -1},
        {"circle", 1, -3, Slot, 1000, 785, -1},
        {"locked on elsewhere", 0, 0, 9, 1032, 809, 9},
    };
    Step(PatternA, 0, ScriptOp::SetSpareF, 5, {1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessClearSoundCalls();
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
        GameObject& object = PlaceMover(1000, 800, 300, 90, 8);
        object.hitShape = c.hitShape;
        object.hitPoints = c.hitPoints;
        object.scoreValue = 300;
        object.hitReaction = 2;
        object.damageSound = SoundId::HitDamage;
        StartScript(object, PatternA, 0);
        PlayerRecord.score = 1000;
        PlayerState.lockOnTarget = c.lockOn;

        EXPECT_EQ(UpdateScriptedObject(Slot), -1);
        EXPECT_EQ(object.kind, ObjectKind::FreeSlot);
        EXPECT_EQ(object.spareF, 0);
        EXPECT_EQ(object.posX, 1000);
        ExpectSpawnedAt(FindKind(ObjectKind::Explosion), ObjectKind::Explosion, c.blastX, c.blastY, 300);
        EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 1);
        EXPECT_EQ(EffectPlays(SoundId::HitDamage), 0);
        EXPECT_EQ(PlayerRecord.score, 1300);
        EXPECT_EQ(PlayerState.lockOnTarget, c.lockOnAfter);
    }
}

TEST_F(ScriptedMotionTest, LiveObjectPlaysItsPendingHitSound)
{
    GameObject& object = PlaceMover(1000, 800, 300, 0, 0);
    object.hitReaction = 2;
    object.damageSound = SoundId::HitDamage;
    UpdateScriptedObject(Slot);
    EXPECT_EQ(EffectPlays(SoundId::HitDamage), 1);
    EXPECT_EQ(object.hitReaction, 0);
}

// The aimed fire counts down unless hidden, fires from the centre after the
// move at the player's centre, and reloads whether or not a shot was made.
TEST_F(ScriptedMotionTest, AimedFireTimer)
{
    struct Case {
        const char* name;
        int fireTimer, hidden, playerZ;
        bool fires;
        int fireTimerAfter;
    };
    const Case cases[] = {
        {"fires", 1, 0, 40, true, 60},
        {"no shot possible, reloads all the same", 1, 0, 360, false, 60},
        {"counting", 2, 0, 40, false, 1},
        {"hidden", 1, 1, 40, false, 1},
        {"0 never fires", 0, 0, 40, false, 0},
        {"-1 never fires", -1, 0, 40, false, -1},
    };
    PlayerRecord.posX = 960;
    PlayerRecord.posY = 1580;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessClearSoundCalls();
        ObjectPool[0] = GameObject{};
        PoolCursor = 0;
        PlayerRecord.posZ = c.playerZ;
        GameObject& object = PlaceMover(968, 776, 360, 90, 8);
        object.fireTimer = c.fireTimer;
        object.hidden = c.hidden;
        object.shotKind = Bullet;
        object.shotSound = SoundId::EnemyShotA;
        UpdateScriptedObject(Slot);
        EXPECT_EQ(object.fireTimer, c.fireTimerAfter);
        EXPECT_EQ(CountKind(Bullet), c.fires ? 1 : 0);
        EXPECT_EQ(EffectPlays(SoundId::EnemyShotA), c.fires ? 1 : 0);
        if (c.fires) {
            // The centre after the move is (1008, 800); 40 ticks to the player.
            const int shot = FindKind(Bullet);
            ExpectSpawnedAt(shot, Bullet, 1008, 800, 360);
            EXPECT_EQ(ObjectPool[shot].velX, 0);
            EXPECT_EQ(ObjectPool[shot].velY, 20);
            EXPECT_EQ(ObjectPool[shot].velZ, -8);
        }
    }
}

TEST_F(ScriptedMotionTest, ReloadedFireRepeatsEveryInterval)
{
    EnemyFireInterval = 25;
    PlayerRecord.posZ = 40;
    GameObject& object = PlaceMover(968, 776, 360, 0, 0);
    object.fireTimer = 1;
    object.shotKind = Bullet;
    for (int tick = 1; tick <= 51; tick++) {
        UpdateScriptedObject(Slot);
        EXPECT_EQ(CountKind(Bullet), 1 + (tick - 1) / 25) << tick;
    }
}

// Leaving the depth range 0..1000 frees the object without blast or score,
// releasing the lock-on.
TEST_F(ScriptedMotionTest, DepthCullFreesQuietly)
{
    struct Case {
        int posZ, velZ;
        bool freed;
    };
    const Case cases[] = {{1000, 1, true}, {1000, 0, false}, {2, -5, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posZ + c.velZ);
        GameObject& object = PlaceMover(1000, 500, c.posZ, 0, 0);
        object.velZ = c.velZ;
        object.scoreValue = 300;
        PlayerRecord.score = 0;
        PlayerState.lockOnTarget = Slot;
        EXPECT_EQ(UpdateScriptedObject(Slot), 0);
        EXPECT_EQ(object.kind, c.freed ? ObjectKind::FreeSlot : Enemy);
        EXPECT_EQ(PlayerState.lockOnTarget, c.freed ? -1 : Slot);
        EXPECT_EQ(PlayerRecord.score, 0);
        EXPECT_EQ(CountKind(ObjectKind::Explosion), 0);
        EXPECT_EQ(AllEffectPlays(), 0);
    }
}

// While the world is frozen a scripted object does nothing at all, not even
// its destruction.
TEST_F(ScriptedMotionTest, FrozenScriptedObjectDoesNothing)
{
    Step(PatternA, 0, ScriptOp::SetSpareF, 5, {1});
    for (const int hitPoints : {1, 0}) {
        SCOPED_TRACE(hitPoints);
        HeadlessClearSoundCalls();
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        GameObject& object = PlaceMover(1000, 500, 300, 90, 8);
        object.hitPoints = hitPoints;
        object.fireTimer = 1;
        object.shotKind = Bullet;
        object.animPeriod = 1;
        object.hitReaction = 2;
        object.damageSound = SoundId::HitDamage;
        StartScript(object, PatternA, 0);
        const GameObject before = object;
        HitFreezeState = 2;
        EXPECT_EQ(UpdateScriptedObject(Slot), -1);
        EXPECT_EQ(std::memcmp(&object, &before, sizeof(GameObject)), 0);
        EXPECT_EQ(AllEffectPlays(), 0);
        EXPECT_EQ(CountKind(ObjectKind::Explosion) + CountKind(Bullet), 0);
        // The hit of this frame's test does not freeze the world yet.
        HitFreezeState = 1;
        UpdateScriptedObject(Slot);
        EXPECT_NE(std::memcmp(&object, &before, sizeof(GameObject)), 0);
        HitFreezeState = 0;
    }
}

// A script that removes its object ends the step before anything moves.
TEST_F(ScriptedMotionTest, ObjectRemovedByItsScriptDoesNotMove)
{
    GameObject& object = PlaceMover(1000, 500, 300, 90, 8);
    object.velZ = -5;
    StartScript(object, PatternA, 0);   // an unwritten cell: opcode 0
    EXPECT_EQ(UpdateScriptedObject(Slot), -1);
    EXPECT_EQ(object.kind, ObjectKind::FreeSlot);
    EXPECT_EQ(object.posX, 1000);
    EXPECT_EQ(object.posZ, 300);
}

// Bullets live until their age passes 600 ticks or they leave the depth
// range; a bullet of class 0 (a cancel spark) does not move.
TEST_F(ScriptedMotionTest, BulletMovesAndIsFreedByAgeOrDepth)
{
    struct Case {
        const char* name;
        int age, posZ, velZ, collisionClass;
        bool freed;
        int posZAfter;
    };
    const Case cases[] = {
        {"age 600", 600, 500, -8, 4, false, 492},
        {"age 601", 601, 500, -8, 4, true, 492},
        {"landing", 10, 44, -8, 4, false, 40},
        {"too far", 10, 1000, 5, 4, true, 1005},
        {"in front of the viewer", 10, 3, -5, 4, true, -2},
        {"spark", 10, 500, -8, 0, false, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = Place(Slot, Bullet, 1000, 500, c.posZ);
        object.age = c.age;
        object.velX = 8;
        object.velZ = c.velZ;
        object.collisionClass = c.collisionClass;
        EXPECT_EQ(UpdateBullet(Slot), c.freed ? -1 : 0);
        EXPECT_EQ(object.kind, c.freed ? ObjectKind::FreeSlot : Bullet);
        EXPECT_EQ(object.posZ, c.posZAfter);
    }
}

// Frozen bullets still spin and animate, but stay where they are; the spin
// has no +360, so a negative facing stays negative.
TEST_F(ScriptedMotionTest, FrozenBulletSpinsAndAnimatesInPlace)
{
    struct Case {
        int facing, spinRate, facingAfter;
    };
    const Case cases[] = {{350, 45, 35}, {10, -45, -35}};
    HitFreezeState = 2;
    for (const Case& c : cases) {
        GameObject& object = Place(Slot, Bullet, 1000, 500, 500);
        object.velX = 8;
        object.velZ = -8;
        object.collisionClass = 4;
        object.facing = c.facing;
        object.spinRate = c.spinRate;
        object.animPeriod = 1;
        object.animFrameCount = 4;
        EXPECT_EQ(UpdateBullet(Slot), -1);
        EXPECT_EQ(object.facing, c.facingAfter);
        EXPECT_EQ(object.animFrame, 1);
        EXPECT_EQ(object.posX, 1000);
        EXPECT_EQ(object.posZ, 500);
        EXPECT_EQ(object.kind, Bullet);
    }
}

// A bullet or ground object whose animation runs out without looping is
// freed, frozen world or not; a still one is left alone.
TEST_F(ScriptedMotionTest, NonLoopingAnimationEndFreesBulletsAndGroundObjects)
{
    struct Case {
        const char* name;
        int kind, animPeriod, animFrame, animLoop, freeze;
        bool freed;
        int frameAfter;
    };
    const Case cases[] = {
        {"bullet, last frame", Bullet, 1, 1, 0, 0, true, 0},
        {"bullet, frozen", Bullet, 1, 1, 0, 2, true, 0},
        {"bullet, looping", Bullet, 1, 1, 1, 0, false, 0},
        {"bullet, still", Bullet, 0, 5, 0, 0, false, 5},
        {"ground object, last frame", Ground, 1, 1, 0, 0, true, 0},
        {"ground object, frozen", Ground, 1, 1, 0, 2, true, 0},
        {"ground object, looping", Ground, 1, 1, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = Place(Slot, c.kind, 1000, 500, 500);
        object.animPeriod = c.animPeriod;
        object.animFrame = c.animFrame;
        object.animFrameCount = 2;
        object.animLoop = c.animLoop;
        HitFreezeState = c.freeze;
        const int result = c.kind == Bullet ? UpdateBullet(Slot) : UpdateGroundObject(Slot);
        EXPECT_EQ(object.kind, c.freed ? ObjectKind::FreeSlot : c.kind);
        EXPECT_EQ(object.animFrame, c.frameAfter);
        if (c.freed) {
            EXPECT_EQ(result, -1);
        }
    }
}

// Ground objects travel with the scroll (lateral 1, vertical 2, forward 10)
// and land on the plane for one tick, the step shared by the new depth.
TEST_F(ScriptedMotionTest, GroundObjectTravelsWithTheScroll)
{
    struct Case {
        const char* name;
        int posZ, velZ, collisionClass;
        int posX, posY, posZAfter, offPlane;
    };
    // velX 19, velY -20: a whole tick moves x by 27 and y by -4.
    const Case cases[] = {
        {"48 lands on 40, new depth 38", 48, 0, 1, 1005, 496, 40, 0},
        {"velZ hastens the landing", 60, -15, 1, 1015, 489, 40, 0},
        {"new depth 0: lands without moving", 45, -35, 1, 1000, 500, 40, 0},
        {"class 0 passes the plane", 45, 0, 0, 1027, 496, 35, 1},
        {"velZ is not part of the depth step", 100, -20, 1, 1027, 496, 90, 1},
        {"on the plane, moving on", 40, 0, 1, 1027, 496, 30, 1},
    };
    ScrollState.lateralSpeed = 1;
    ScrollState.verticalSpeed = 2;
    ScrollState.forwardSpeed = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = Place(Slot, Ground, 1000, 500, c.posZ);
        object.velX = 19;
        object.velY = -20;
        object.velZ = c.velZ;
        object.collisionClass = c.collisionClass;
        EXPECT_EQ(UpdateGroundObject(Slot), 0);
        EXPECT_EQ(object.posX, c.posX);
        EXPECT_EQ(object.posY, c.posY);
        EXPECT_EQ(object.posZ, c.posZAfter);
        EXPECT_EQ(object.offPlane, c.offPlane);
    }
}

// A destroyed ground object blasts half the explosion's height above its
// bottom, or at ground level (y 0) for deathVariant 1; its pending hit sound
// still plays, and the lock-on is left alone.
TEST_F(ScriptedMotionTest, DestroyedGroundObjectBlasts)
{
    struct Case {
        int deathVariant, blastKind, blastY;
    };
    const Case cases[] = {
        {0, ObjectKind::Explosion, 1833},
        {1, ObjectKind::GroundExplosion, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deathVariant);
        HeadlessClearSoundCalls();
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
        GameObject& object = Place(Slot, Ground, 1000, 1800, 300);
        object.hitPoints = 0;
        object.deathVariant = c.deathVariant;
        object.scoreValue = 100;
        object.velZ = -8;
        object.hitReaction = 2;
        object.damageSound = SoundId::HitDamage;
        PlayerRecord.score = 50;
        PlayerState.lockOnTarget = Slot;
        EXPECT_EQ(UpdateGroundObject(Slot), -1);
        EXPECT_EQ(object.kind, ObjectKind::FreeSlot);
        EXPECT_EQ(object.posZ, 300);
        ExpectSpawnedAt(FindKind(c.blastKind), c.blastKind, 1032, c.blastY, 300);
        EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 1);
        EXPECT_EQ(EffectPlays(SoundId::HitDamage), 1);
        EXPECT_EQ(PlayerRecord.score, 150);
        EXPECT_EQ(PlayerState.lockOnTarget, Slot);
    }
}

TEST_F(ScriptedMotionTest, FrozenGroundObjectSpinsButNeitherMovesNorDies)
{
    ScrollState.forwardSpeed = 10;
    GameObject& object = Place(Slot, Ground, 1000, 500, 300);
    object.hitPoints = 0;
    object.spinRate = 5;
    object.hitReaction = 2;
    object.damageSound = SoundId::HitDamage;
    HitFreezeState = 2;
    EXPECT_EQ(UpdateGroundObject(Slot), -1);
    EXPECT_EQ(object.facing, 5);
    EXPECT_EQ(object.posZ, 300);
    EXPECT_EQ(object.kind, Ground);
    EXPECT_EQ(AllEffectPlays(), 0);
}

TEST_F(ScriptedMotionTest, GroundObjectLeavingTheDepthRangeIsFreed)
{
    ScrollState.forwardSpeed = 10;
    GameObject& object = Place(Slot, Ground, 1000, 500, 5);
    object.collisionClass = 0;
    object.scoreValue = 100;
    EXPECT_EQ(UpdateGroundObject(Slot), 0);
    EXPECT_EQ(object.kind, ObjectKind::FreeSlot);
    EXPECT_EQ(PlayerRecord.score, 0);
    EXPECT_EQ(CountKind(ObjectKind::Explosion), 0);
}

// A slot that the kind's own routine has freed earlier in the same visit is
// passed over by the shared steps that follow: no script, no move, no second
// death.
TEST_F(ScriptedMotionTest, FreedSlotIsNotStepped)
{
    const struct {
        const char* name;
        int (*update)(int);
    } steps[] = {{"scripted", UpdateScriptedObject}, {"ground", UpdateGroundObject}};
    Step(PatternA, 0, ScriptOp::FireAimedShot, 5);
    ScrollState.forwardSpeed = 10;
    for (const auto& step : steps) {
        for (int hitPoints : {1, 0}) {
            SCOPED_TRACE(step.name);
            SCOPED_TRACE(hitPoints);
            HeadlessClearSoundCalls();
            GameObject& object = PlaceMover(1000, 800, 300, 90, 8);
            object.shotKind = Bullet;
            object.hitPoints = hitPoints;
            object.scoreValue = 300;
            object.velZ = -8;
            object.hitReaction = 2;
            object.damageSound = SoundId::HitDamage;
            StartScript(object, PatternA, 0);
            object.kind = ObjectKind::FreeSlot;
            const GameObject before = object;
            EXPECT_EQ(step.update(Slot), -1);
            EXPECT_EQ(std::memcmp(&object, &before, sizeof object), 0);
            EXPECT_EQ(CountKind(ObjectKind::Explosion), 0);
            EXPECT_EQ(CountKind(Bullet), 0);
            EXPECT_EQ(AllEffectPlays(), 0);
            EXPECT_EQ(PlayerRecord.score, 0);
        }
    }
}

}  // namespace
