// The player's shots: launch, lock link, flight timings, homing, removal,
// the freeze, and the painter's requests.
#include <cstring>
#include <vector>

#include "framework/draw_queue.h"
#include "objects/player_shots.h"
#include "world_fixture.h"

namespace {

// The only shot type given a sprite set in SetUp.
constexpr int ShotType = 1;
constexpr int Target = ObjectKind::SmallEnemyA;

class PlayerShotTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Every shot set is zeroed, so only type 1 has a set and the other types are refused by
        // FirePlayerShot.
        std::memset(static_cast<void*>(ShotSpriteSetTable), 0, sizeof(SpriteSet) * ShotSpriteSetCount);
        // The shot set as the system sheet cuts it.
        SpriteSet& shot = ShotSpriteSetTable[ShotType];
        for (int frame = 0; frame < 4; frame++) {
            // Frames 500 to 503: each shot entry draws the frame with its own index, so entry 2
            // shows 502.
            shot.frames[frame] = 500 + frame;
        }
        shot.shadow = 600;
        // Half of 520 by 256 is 260 by 128, the offsets a launch subtracts to centre the shot on
        // its origin.
        shot.width = 520;
        shot.height = 256;
        shot.shadowHeight = 152;
        shot.hitX1 = -173;
        shot.hitY1 = -85;
        shot.hitX2 = 693;
        shot.hitY2 = 341;
        // The target's hit box is 400 by 200, whose centre is offset (200, 100). The homing test
        // aims at that point.
        SpriteSetTable[Target].hitX1 = 0;
        SpriteSetTable[Target].hitY1 = 0;
        SpriteSetTable[Target].hitX2 = 400;
        SpriteSetTable[Target].hitY2 = 200;
        ResetPlayerShots();
        VanishingPointX = 160;
        HorizonY = 230;
        GroundFactor = 0.1;
        ClearDrawQueue();
    }

    static GameObject& PlaceTarget(int slot, int x, int y, int z)
    {
        GameObject& target = ObjectPool[slot];
        target.kind = Target;
        target.collisionClass = CollisionClass::Enemy;
        // lockState 1 is the lockable state; a linked shot raises it to 2 and releases it back to
        // 1.
        target.lockState = 1;
        target.posX = x;
        target.posY = y;
        target.posZ = z;
        return target;
    }

    // Type 1 at (1280, 960), angle 0, speed 0, power 1, not mirrored. Returns the entry used, or
    // -1.
    static int Fire() { return FirePlayerShot(ShotType, 1280, 960, 0, 0, 1, 0); }
};

TEST_F(PlayerShotTest, LaunchCentresTheShotAndTurnsAngleAndSpeedIntoItsVelocity)
{
    const struct {
        int angle;
        int speed;
        int mirror;
        int velX;
        int velY;
    } cases[] = {
        {0, 128, 0, 0, -128},
        {90, 100, 0, 100, 0},
        {180, 50, 0, 0, 50},
        {30, 100, 0, 50, -86},
        {30, 100, 1, -49, -86},   // mirrored to 330, whose sine lies just inside -0.5
        {0, 128, 1, 0, -128},     // 360 - 0 taken mod 360
        {-90, 100, 0, -100, 0},   // an angle outside 0..359 reads the table at 270
        {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ResetPlayerShots();
        // Entry 0 is expected on every row because the shots are reset first.
        ASSERT_EQ(FirePlayerShot(ShotType, 1000, 2000, c.angle, c.speed, 3, c.mirror), 0);
        const PlayerShot& shot = PlayerShots[0];
        EXPECT_EQ(shot.velX, c.velX) << c.angle << " " << c.mirror;
        EXPECT_EQ(shot.velY, c.velY) << c.angle << " " << c.mirror;
        // The depth speed is 40 on every row, whatever angle or speed is given.
        EXPECT_EQ(shot.velZ, 40);
        EXPECT_EQ(shot.posX, 1000 - 260);
        EXPECT_EQ(shot.posY, 2000 - 128);
        EXPECT_EQ(shot.posZ, ViewDepth);
        EXPECT_EQ(shot.state, PlayerShotState::New);
        EXPECT_EQ(shot.type, ShotType);
        EXPECT_EQ(shot.power, 3);
        EXPECT_EQ(shot.mirrored, c.mirror);
        EXPECT_EQ(shot.halfWidth, 260);
        EXPECT_EQ(shot.halfHeight, 128);
    }
}

TEST_F(PlayerShotTest, FourShotsFlyAtOnceAndAFifthChangesNothing)
{
    PlaceTarget(12, 0, 0, 400);
    for (int expected = 0; expected < 4; expected++) {
        EXPECT_EQ(Fire(), expected);
    }
    PlayerState.lockOnTarget = 12;
    // Four entries in all; with each one busy there is none to find.
    EXPECT_EQ(FindFreePlayerShot(), -1);
    EXPECT_EQ(Fire(), -1);
    // A refused launch leaves the lock and the target's lockState as they were.
    EXPECT_EQ(PlayerState.lockOnTarget, 12) << "a refused launch keeps the lock";
    EXPECT_EQ(ObjectPool[12].lockState, 1);

    PlayerShots[2].type = 0;
    EXPECT_EQ(FindFreePlayerShot(), 2);
    EXPECT_EQ(Fire(), 2);
    // The reused entry 2 is linked to the still-held lock: slot 12 and its kind.
    EXPECT_EQ(PlayerShotTargets[2].slot, 12);
    EXPECT_EQ(PlayerShotTargets[2].kind, Target);
}

TEST_F(PlayerShotTest, ATypeWithoutAShotSetLaunchesNothing)
{
    for (int type : {0, -1, ShotSpriteSetCount, 1000}) {
        EXPECT_EQ(FirePlayerShot(type, 0, 0, 0, 10, 1, 0), -1) << type;
    }
    // None of the refused types took an entry: entry 0 is still free.
    EXPECT_EQ(FindFreePlayerShot(), 0);
}

TEST_F(PlayerShotTest, OnlyALiveEnemyInRangeIsLinkedAndEveryLaunchUsesTheLockUp)
{
    struct Case {
        const char* what;
        int lockOn;
        int kind;
        int collisionClass;
        bool linked;
    };
    const Case cases[] = {
        {"live enemy", 20, Target, CollisionClass::Enemy, true},
        {"no lock", -1, Target, CollisionClass::Enemy, false},
        {"slot freed since the lock", 20, ObjectKind::FreeSlot, CollisionClass::Enemy, false},
        {"solid object", 20, Target, CollisionClass::Solid, false},
        {"enemy bullet", 20, Target, CollisionClass::EnemyBullet, false},
        {"slot past the pool", ObjectPoolSize, Target, CollisionClass::Enemy, false},
        {"far past the pool", 70000, Target, CollisionClass::Enemy, false},
        {"negative slot", -300, Target, CollisionClass::Enemy, false},
    };
    for (const Case& c : cases) {
        ResetPlayerShots();
        GameObject& object = PlaceTarget(20, 0, 0, 400);
        object.kind = c.kind;
        object.collisionClass = c.collisionClass;
        PlayerState.lockOnTarget = c.lockOn;
        ASSERT_EQ(Fire(), 0) << c.what;
        // Every launch clears the lock, whether it linked or not.
        EXPECT_EQ(PlayerState.lockOnTarget, -1) << c.what;
        EXPECT_EQ(PlayerShotTargets[0].slot, c.linked ? 20 : -1) << c.what;
        EXPECT_EQ(PlayerShotTargets[0].kind, c.linked ? Target : 0) << c.what;
        // Only a link raises the target's lockState from 1 to 2.
        EXPECT_EQ(object.lockState, c.linked ? 2 : 1) << c.what;
    }
}

TEST_F(PlayerShotTest, AShotWaitsOneFrameThenFliesUntilItIsDeeperThanTheSpawnDepth)
{
    ASSERT_EQ(FirePlayerShot(ShotType, 1280, 960, 90, 8, 1, 0), 0);
    const PlayerShot& shot = PlayerShots[0];
    const struct {
        int updates;   // counted from the launch
        int depth;
        int state;
    } timeline[] = {
        {1, 40, PlayerShotState::Flying}, {2, 80, 1}, {3, 120, 1}, {20, 800, 1}, {21, 840, 1},
    };
    int done = 0;
    for (const auto& t : timeline) {
        for (; done < t.updates; done++) {
            ASSERT_EQ(UpdatePlayerShots(), 0);
        }
        EXPECT_EQ(shot.type, ShotType) << t.updates;
        EXPECT_EQ(shot.posZ, t.depth) << t.updates;
        EXPECT_EQ(shot.state, t.state) << t.updates;
        EXPECT_EQ(shot.age, t.updates);
        // Sideways motion starts with the second update: after n updates posX is 1020 + 8 × (n -
        // 1).
        EXPECT_EQ(shot.posX, 1280 - 260 + 8 * (t.updates - 1)) << "sideways from the second update";
    }
    UpdatePlayerShots();
    EXPECT_EQ(shot.type, 0) << "the 22nd update removes it";
}

TEST_F(PlayerShotTest, ADeflectedShotSlidesTwentyTicksAtItsDepthAndIsGoneInThe21st)
{
    PlayerShot& shot = PlayerShots[3];
    shot.type = ShotType;
    shot.state = PlayerShotState::Deflected;
    shot.posX = 0;
    shot.posZ = 300;
    shot.velX = 400;
    shot.velY = -30;
    for (int tick = 1; tick <= 20; tick++) {
        UpdatePlayerShots();
        ASSERT_EQ(shot.type, ShotType) << tick;
        // A deflected shot moves 400 sideways per tick while its depth stays at 300.
        EXPECT_EQ(shot.posX, 400 * tick);
        EXPECT_EQ(shot.posZ, 300);
    }
    UpdatePlayerShots();
    EXPECT_EQ(shot.type, 0);
}

TEST_F(PlayerShotTest, TheFreezeStopsEveryShotButTheyAreStillDrawn)
{
    Fire();
    UpdatePlayerShots();
    UpdatePlayerShots();
    const PlayerShot before = PlayerShots[0];
    for (int freeze : {1, 2}) {
        HitFreezeState = freeze;
        // Both freeze values return -1 and leave depth and age untouched.
        EXPECT_EQ(UpdatePlayerShots(), -1);
        EXPECT_EQ(PlayerShots[0].posZ, before.posZ);
        EXPECT_EQ(PlayerShots[0].age, before.age);
    }
    // Even at a depth past removal the frozen update keeps the shot.
    PlayerShots[0].posZ = 900;   // would be removed by a running update
    UpdatePlayerShots();
    EXPECT_EQ(PlayerShots[0].type, ShotType);
    PaintPlayerShots();
    // Painting still runs during the freeze: one draw request for the shot.
    EXPECT_EQ(DrawRequestCount, 1);
}

// The homing shot closes the remaining offset in the remaining ticks, so it
// meets a moving target's box centre exactly when it reaches its depth.
TEST_F(PlayerShotTest, AHomingShotMeetsTheTargetsBoxCentreAtItsDepthThenFliesStraight)
{
    GameObject& target = PlaceTarget(40, 3000, 500, 400);
    PlayerState.lockOnTarget = 40;
    ASSERT_EQ(Fire(), 0);
    const PlayerShot& shot = PlayerShots[0];
    std::vector<int> velocities;
    while (shot.posZ < 400) {
        UpdatePlayerShots();
        velocities.push_back(shot.velX);
        // The target moves after each update, so every tick the shot must aim at a new position.
        target.posX += 80;   // the target's own motion between frames
    }
    // The loop moves the target once after the final update, so the last move is undone before
    // comparing.
    target.posX -= 80;
    // The launch frame plus (400 - 40) / 40 = 9 moves gives 10 updates.
    EXPECT_EQ(velocities.size(), 10u) << "launch frame plus (400 - 40) / 40 moves";
    EXPECT_NE(velocities.front(), velocities.back()) << "recomputed every tick";
    // The shot's box offset is added: (posX - 260, posY - 128) meets the
    // centre of the target's box.
    EXPECT_EQ(shot.posX, target.posX + 200 + 260);
    EXPECT_EQ(shot.posY, target.posY + 100 + 128);
    EXPECT_EQ(target.lockState, 2);

    // Reaching the target's depth leaves no ticks to close the offset, so velX is 0.
    UpdatePlayerShots();   // at the target's depth: no ticks left, no sideways motion
    EXPECT_EQ(shot.posZ, 440);
    EXPECT_EQ(shot.velX, 0);
    const int x = shot.posX;
    target.posX += 5000;
    UpdatePlayerShots();   // past the target: the link ends and the shot flies on
    // Once the shot passes the target the link ends: lockState goes back to 1 and the link slot to
    // -1.
    EXPECT_EQ(target.lockState, 1);
    EXPECT_EQ(PlayerShotTargets[0].slot, -1);
    EXPECT_EQ(shot.posX, x);
    EXPECT_EQ(shot.posZ, 480);
}

// The link's slot may since hold nothing or another object: the shot then
// stops homing and never writes to that slot.
TEST_F(PlayerShotTest, AStaleLinkNeitherSteersTheShotNorTouchesTheSlot)
{
    struct Case {
        const char* what;
        int kind;
        int lockState;
    };
    const Case cases[] = {
        {"freed", ObjectKind::FreeSlot, 2},
        {"taken by another kind", ObjectKind::SmallEnemyB, 2},
        {"same kind, no longer locked", Target, 1},
    };
    for (const Case& c : cases) {
        ResetPlayerShots();
        PlaceTarget(40, 9000, 500, 400);
        PlayerState.lockOnTarget = 40;
        ASSERT_EQ(FirePlayerShot(ShotType, 1280, 960, 90, 16, 1, 0), 0);
        ObjectPool[40].kind = c.kind;
        ObjectPool[40].lockState = c.lockState;
        for (int tick = 0; tick < 30 && PlayerShots[0].type != 0; tick++) {
            UpdatePlayerShots();
            // velX stays at the launch speed of 16: a stale link never bends the flight.
            EXPECT_EQ(PlayerShots[0].velX, 16) << c.what;
        }
        EXPECT_EQ(PlayerShots[0].type, 0) << c.what;
        // The slot's lockState is left as the case set it, so the stale link never writes to it.
        EXPECT_EQ(ObjectPool[40].lockState, c.lockState) << c.what;
    }
}

TEST_F(PlayerShotTest, RemovalByDepthMakesAValidTargetLockableAgain)
{
    // At depth 900 the target lies beyond the shot, which is removed after 840, so the shot never
    // reaches it.
    GameObject& target = PlaceTarget(7, 0, 0, 900);   // beyond the shots' reach
    PlayerState.lockOnTarget = 7;
    Fire();
    EXPECT_EQ(target.lockState, 2);
    while (PlayerShots[0].type != 0) {
        UpdatePlayerShots();
    }
    // Removing the linked shot gives the live target back its lockState 1.
    EXPECT_EQ(target.lockState, 1);
}

TEST_F(PlayerShotTest, ResetFreesAndUnlinksEveryShotAndKeepsWords19And33)
{
    for (int i = 0; i < 4; i++) {
        Fire();
        PlayerShots[i].word19 = 19;
        PlayerShots[i].word33 = 33;
        // Each link is filled with slot 5 and the target kind, so the reset must clear both.
        PlayerShotTargets[i] = {5, Target};
    }
    EXPECT_EQ(ResetPlayerShots(), 0);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(PlayerShots[i].type, 0);
        EXPECT_EQ(PlayerShots[i].word2, -1);
        EXPECT_EQ(PlayerShots[i].word30, 4);
        EXPECT_EQ(PlayerShots[i].scale22, 1.0);
        EXPECT_EQ(PlayerShots[i].word19, 19);
        EXPECT_EQ(PlayerShots[i].word33, 33);
        EXPECT_EQ(PlayerShotTargets[i].slot, -1);
        EXPECT_EQ(PlayerShotTargets[i].kind, 0);
    }
}

TEST_F(PlayerShotTest, EachEntryDrawsItsOwnFrameAtItsDepthsLayerWithAShadowOnTheGround)
{
    PlayerShot& shot = PlayerShots[2];
    shot.type = ShotType;
    shot.posX = 1000;
    shot.posY = 1000;
    // Both painting tests fit a layer of 1100 minus the depth: depth 40 gives 1060 and depth 80
    // gives 1020.
    shot.posZ = 40;   // scale 1
    ScrollState.cameraX = 0;
    EXPECT_EQ(PaintPlayerShots(), 0);
    ASSERT_EQ(DrawRequestCount, 2);
    const DrawRequest& sprite = DrawRequestPool[0];
    EXPECT_EQ(sprite.kind, DrawRequestKind::SpriteRotatedAbout);
    EXPECT_EQ(sprite.layer, 1060);
    EXPECT_EQ(sprite.handle, 502) << "entry 2 shows frame 2";
    // Screen coordinates are world divided by 8: 1000 / 8 = 125.
    EXPECT_EQ(sprite.x, 125);
    EXPECT_EQ(sprite.y, 125);
    EXPECT_EQ(sprite.scale, 1.0);
    EXPECT_EQ(sprite.depth, -1);
    // Shadow height 152 x 0.1 = 15.2; top 1000 + 920 - 7.6 = 1912.
    const DrawRequest& shadow = DrawRequestPool[1];
    EXPECT_EQ(shadow.kind, DrawRequestKind::SpriteStretched);
    EXPECT_EQ(shadow.layer, 12);
    EXPECT_EQ(shadow.handle, 600);
    EXPECT_EQ(shadow.x, 125);
    EXPECT_EQ(shadow.y, 1912 / 8);
    // The shadow stretches across the full 520 width: (1000 + 520) / 8 = 190.
    EXPECT_EQ(shadow.x2, 1520 / 8);
    EXPECT_EQ(shadow.y2, 1927 / 8);
}

TEST_F(PlayerShotTest, PaintingFollowsTheCameraAndTheShotsMirror)
{
    PlayerShot& shot = PlayerShots[0];
    shot.type = ShotType;
    shot.posX = 1000;
    shot.posY = 1000;
    shot.posZ = 80;   // scale 0.5
    shot.mirrored = 1;
    // The camera offset makes the point relative: 1000 - 160 = 840 and 1000 + 80 = 1080.
    ScrollState.cameraX = 160;
    ScrollState.cameraY = -80;
    PaintPlayerShots();
    const DrawRequest& sprite = DrawRequestPool[0];
    EXPECT_EQ(sprite.layer, 1020);
    EXPECT_EQ(sprite.scale, 0.5);
    EXPECT_EQ(sprite.turn, 1);
    // At scale 0.5 the point is pulled halfway toward 8 × VanishingPointX = 1280 and 8 × HorizonY
    // = 1840, then divided by 8.
    EXPECT_EQ(sprite.x, (1280 - (1280 - 840) / 2) / 8);
    EXPECT_EQ(sprite.y, (1840 - (1840 - 1080) / 2) / 8);
}

TEST_F(PlayerShotTest, NoShadowBelowTheGroundLineOrNearTheHorizon)
{
    const struct {
        int posY;
        int posZ;
        int requests;
    } cases[] = {
        {1920, 40, 2},    // on the ground line
        {1921, 40, 1},    // below it
        {1920, 400, 1},   // top 1847, above 8 x 230 + 40
    };
    for (const auto& c : cases) {
        ClearDrawQueue();
        PlayerShots[0].type = ShotType;
        PlayerShots[0].posY = c.posY;
        PlayerShots[0].posZ = c.posZ;
        PaintPlayerShots();
        EXPECT_EQ(DrawRequestCount, c.requests) << c.posY << " " << c.posZ;
    }
}

}  // namespace
