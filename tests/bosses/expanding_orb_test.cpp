/*
 * Drives single expanding orbs frame by frame through UpdateExpandingOrb. The phase given at
 * launch picks the behaviour: 0 plain, 10 homing, 50 and 55 sweeping. After the fly-in the orb
 * moves to the next phase, swells until it is harmful with collisionClass 4, acts, then shrinks
 * and is freed. The fixture fixes the orb radius, puts the player at (1000, 1400) on ViewDepth and
 * zeroes the screen shake, which TearDown clears again.
 */
#include <cmath>
#include <cstdlib>

#include "boss_fixture.h"
#include "framework/draw_queue.h"
#include "framework/random.h"
#include "objects/placement.h"

namespace {

// The hit extent hitY2 is expected to be this radius times the current scale times 0.7, truncated.
constexpr int OrbRadius = 320;

class ExpandingOrbTest : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        SpriteSetTable[ObjectKind::ExpandingOrb].radius = OrbRadius;
        PlayerRecord.kind = ObjectKind::PlayerShip;
        PlayerRecord.posX = 1000;
        PlayerRecord.posY = 1400;
        PlayerRecord.posZ = ViewDepth;
        ScreenShakeX = 0;
        ScreenShakeY = 0;
    }

    void TearDown() override
    {
        ScreenShakeX = 0;
        ScreenShakeY = 0;
        BossTest::TearDown();
    }

    // An orb sent from (x, y, z) toward the target at depth speed 10.
    int Launch(int phase, int x, int y, int z, int tx, int ty, int tz)
    {
        // Spawned at depth speed 10 toward the target. The phase is written after spawning, so the
        // first update already sees the chosen behaviour.
        const int slot = SpawnShotTowardPoint(ObjectKind::ExpandingOrb, 10, x, y, z, tx, ty, tz);
        EXPECT_GE(slot, 0);
        ObjectPool[slot].phase = phase;
        return slot;
    }

    int Frame(int slot)
    {
        // Advances age itself before each update and passes on the update's result. That result is
        // 0 while the orb carries on, and -1 in the frozen and out-of-range cases.
        ObjectPool[slot].age++;
        return UpdateExpandingOrb(slot);
    }

    bool Alive(int slot) const { return ObjectPool[slot].kind == ObjectKind::ExpandingOrb; }

    // Frames until the orb leaves its fly-in phase.
    int FlyIn(int slot)
    {
        const int flying = ObjectPool[slot].phase;
        int frames = 0;
        // Stops on a phase change, on the orb being freed, or after 1000 frames, so an orb stuck
        // in flight cannot hang the test.
        while (Alive(slot) && ObjectPool[slot].phase == flying && frames < 1000) {
            Frame(slot);
            frames++;
        }
        return frames;
    }
};

// A plain orb and one fired away from the viewer: both stop, swell, hold 180
// frames and shrink away in 40; only the one on the player plane can touch
// her.
TEST_F(ExpandingOrbTest, PlainOrbSwellsHoldsShakesAndShrinksWhereItStops)
{
    struct Case {
        const char* name;
        int targetZ;
        int restZ;
    };
    // Aimed at ViewDepth the orb rests there; aimed at 900 it is expected to rest at SpawnDepth
    // instead.
    const Case cases[] = {{"toward the player", ViewDepth, ViewDepth}, {"away from the viewer", 900, SpawnDepth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int orb = Launch(0, 1280, 960, 400, 1400, 1000, c.targetZ);
        FlyIn(orb);
        const GameObject& o = ObjectPool[orb];
        ASSERT_EQ(o.phase, 1);
        EXPECT_EQ(o.posZ, c.restZ);
        EXPECT_EQ(o.velX, 0);
        EXPECT_EQ(o.velZ, 0);
        const int restX = o.posX;
        const int restY = o.posY;

        int firstHarmful = 0;
        int framesAlive = 0;
        int bigShake = 0;
        // Once harmful the orb stays harmful. The shake stays within 2 through frame 180 and
        // within 1 after it. The rest point never moves, hitY2 follows the scale, and the phase is
        // 1 before frame 180 and 2 from it.
        for (int frame = 1; frame <= 300 && Alive(orb); frame++) {
            EXPECT_EQ(Frame(orb), 0);
            if (!Alive(orb)) {
                break;
            }
            framesAlive = frame;
            if (firstHarmful == 0 && o.collisionClass == 4) {
                firstHarmful = frame;
            }
            if (firstHarmful != 0) {
                ASSERT_EQ(o.collisionClass, 4) << "frame " << frame;
            }
            const int reach = frame <= 180 ? 2 : 1;
            ASSERT_LE(std::abs(ScreenShakeX), reach) << "frame " << frame;
            ASSERT_LE(std::abs(ScreenShakeY), reach) << "frame " << frame;
            bigShake += std::abs(ScreenShakeX) == 2 ? 1 : 0;
            ASSERT_EQ(o.posX, restX);
            ASSERT_EQ(o.posY, restY);
            ASSERT_EQ(o.hitY2, static_cast<int>(OrbRadius * o.scale * 0.7));
            ASSERT_EQ(o.phase, frame < 180 ? 1 : 2) << "frame " << frame;
        }
        // Harmful from frame 38 or 39 and gone by frame 218 to 220: roughly the swell, then 180
        // frames of hold, then 40 of shrink.
        EXPECT_GE(firstHarmful, 38);
        EXPECT_LE(firstHarmful, 39);
        EXPECT_GE(framesAlive, 218);
        EXPECT_LE(framesAlive, 220);
        EXPECT_GT(bigShake, 0);
        EXPECT_FALSE(Alive(orb));
        EXPECT_EQ(ScreenShakeX, 0);
        EXPECT_EQ(ScreenShakeY, 0);
    }
}

// Two draws a frame while it shakes, x before y; none while it flies.
TEST_F(ExpandingOrbTest, ShakeDrawsXThenYFromTheGameGenerator)
{
    const int orb = Launch(0, 1280, 960, 400, 1280, 960, ViewDepth);
    FlyIn(orb);
    // Reseeding replays the same three draws. The shake must equal the first two draws minus 2,
    // and the third draw after the frame must still match, so the frame took exactly two.
    SeedRandom(99);
    const int x = PickRandom(4);
    const int y = PickRandom(4);
    const int next = PickRandom(100);
    SeedRandom(99);
    Frame(orb);
    EXPECT_EQ(ScreenShakeX, x - 2);
    EXPECT_EQ(ScreenShakeY, y - 2);
    EXPECT_EQ(PickRandom(100), next);
}

TEST_F(ExpandingOrbTest, HomingOrbAimsWhenSwollenAndAgainWhenItsHoldEnds)
{
    // Phase 10 becomes 11 after the fly-in.
    const int orb = Launch(10, 1280, 960, 400, 1280, 960, ViewDepth);
    FlyIn(orb);
    GameObject& o = ObjectPool[orb];
    ASSERT_EQ(o.phase, 11);
    while (o.collisionClass != 4) {
        Frame(orb);
    }
    // The first aim: from the rest point at the player's corner point.
    int b = GetBearing(1280, 960, 1000, 1400);
    // Velocity is the sine and the negated cosine of the bearing times 8, truncated. The orb
    // already takes one step in the frame it aims.
    EXPECT_EQ(o.angle, b);
    EXPECT_EQ(o.velX, static_cast<int>(SinTable[b] * 8));
    EXPECT_EQ(o.velY, static_cast<int>(-CosTable[b] * 8));
    EXPECT_EQ(o.posX, 1280 + o.velX);

    // The player moves; the drift keeps its first aim until the hold ends.
    PlayerRecord.posX = 2400;
    PlayerRecord.posY = 200;
    const int firstVelX = o.velX;
    // While phase 11 lasts, the velocity stays at the first aim. The frame that switches to 12
    // aims again, from the previous frame's position at the moved player, and the orb stays
    // harmful.
    while (o.phase == 11) {
        const int x = o.posX;
        const int y = o.posY;
        Frame(orb);
        if (o.phase == 11) {
            ASSERT_EQ(o.velX, firstVelX);
        }
        ASSERT_EQ(o.posZ, ViewDepth);
        if (o.phase == 12) {
            b = GetBearing(x, y, 2400, 200);
            EXPECT_EQ(o.angle, b);
            EXPECT_EQ(o.velX, static_cast<int>(SinTable[b] * 8));
            EXPECT_EQ(o.velY, static_cast<int>(-CosTable[b] * 8));
            EXPECT_EQ(o.collisionClass, 4);
        }
    }
    // It keeps drifting along the second aim while it shrinks.
    const int velX = o.velX;
    const int velY = o.velY;
    const int x = o.posX;
    Frame(orb);
    EXPECT_EQ(o.velX, velX);
    EXPECT_EQ(o.velY, velY);
    EXPECT_EQ(o.posX, x + velX);
    EXPECT_EQ(o.collisionClass, 4);
}

TEST_F(ExpandingOrbTest, SweepingOrbSwellsThenRollsToItsEdgeAndShrinks)
{
    struct Case {
        int phase;
        int startX;
        int direction;
    };
    const Case cases[] = {{50, 1900, 1}, {55, 600, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        const int orb = Launch(c.phase, c.startX, 960, 400, c.startX, 960, ViewDepth);
        // Speed 45 is the roll step per frame; phase 50 rolls right from 1900 and phase 55 rolls
        // left from 600.
        ObjectPool[orb].speed = 45;
        FlyIn(orb);
        GameObject& o = ObjectPool[orb];
        ASSERT_EQ(o.phase, c.phase + 1);
        // A nonzero shake that must still read 7 at the end shows that the sweeping orb never
        // writes the shake.
        ScreenShakeX = 7;
        int swell = 0;
        while (o.collisionClass != 4) {
            ASSERT_EQ(o.posX, c.startX);
            Frame(orb);
            swell++;
        }
        // About 18 frames to full size, and scale is exactly 1.0 when harmfulness begins.
        EXPECT_GE(swell, 18);
        EXPECT_LE(swell, 19);
        EXPECT_EQ(o.scale, 1.0);
        EXPECT_EQ(o.velX, 45 * c.direction);
        // The first roll step is taken in the frame it reaches full size.
        int x = c.startX + 45 * c.direction;
        EXPECT_EQ(o.posX, x);
        while (o.phase == c.phase + 1) {
            Frame(orb);
            x += 45 * c.direction;
            ASSERT_EQ(o.posX, x) << "each frame of the roll takes its step, the last one too";
            ASSERT_EQ(o.collisionClass, 4);
        }
        EXPECT_EQ(o.phase, c.phase + 2);
        // The edge was reached before the last step, not before the one
        // ahead of it.
        const int before = x - 45 * c.direction;
        // From 1900, 15 steps give 2575, the first position at or past 2560, and the frame that
        // ends the roll still steps on to 2620. Going left from 600, 14 steps give -30 and the
        // last step gives -75.
        const int twoBefore = before - 45 * c.direction;
        EXPECT_TRUE(c.direction > 0 ? before >= 2560 && twoBefore < 2560 : before <= 0 && twoBefore > 0);
        int shrink = 0;
        while (Alive(orb)) {
            EXPECT_EQ(Frame(orb), 0);
            shrink++;
            if (Alive(orb)) {
                ASSERT_EQ(o.posX, x);
                ASSERT_EQ(o.collisionClass, 4);
            }
        }
        // The shrink takes about 20 frames in place, and the orb stays harmful until it is freed.
        EXPECT_GE(shrink, 20);
        EXPECT_LE(shrink, 21);
        EXPECT_EQ(ScreenShakeX, 7) << "a sweeping orb never shakes the screen";
    }
}

TEST_F(ExpandingOrbTest, SweepingOrbArrivingPastItsEdgeNeverRolls)
{
    // Starting at 2700, already past the right edge of 2560, the orb goes straight from phase 50
    // to 52 without ever becoming harmful or moving.
    const int orb = Launch(50, 2700, 960, 400, 2700, 960, ViewDepth);
    ObjectPool[orb].speed = 45;
    FlyIn(orb);
    Frame(orb);
    const GameObject& o = ObjectPool[orb];
    EXPECT_EQ(o.phase, 52);
    EXPECT_EQ(o.collisionClass, 0);
    EXPECT_EQ(o.velX, 0);
    while (Alive(orb)) {
        Frame(orb);
        ASSERT_EQ(o.posX, 2700);
        ASSERT_NE(o.collisionClass, 4);
    }
}

TEST_F(ExpandingOrbTest, FrozenWorldHoldsTheOrbAndTheShakeButNotItsSpin)
{
    const int orb = Launch(0, 1280, 960, 400, 1280, 960, ViewDepth);
    Frame(orb);
    GameObject& o = ObjectPool[orb];
    const int z = o.posZ;
    const int facing = o.facing;
    // A nonzero shake that the frozen frame must leave alone.
    ScreenShakeX = 1;
    HitFreezeState = 2;
    // Frozen, the update returns -1 and holds the depth, yet the spin still adds 5 to facing.
    // Unfrozen, the orb moves nearer again.
    EXPECT_EQ(Frame(orb), -1);
    EXPECT_EQ(o.posZ, z);
    EXPECT_EQ(o.facing, facing + 5);
    EXPECT_EQ(ScreenShakeX, 1);
    HitFreezeState = 0;
    EXPECT_EQ(Frame(orb), 0);
    EXPECT_LT(o.posZ, z);
}

TEST_F(ExpandingOrbTest, LeavesTheWorldOutsideTheDepthRange)
{
    // Depths of -1 and one past FarDepthLimit both free the orb at once, return -1 and clear the
    // player's lock-on that named it.
    for (int z : {-1, FarDepthLimit + 1}) {
        SCOPED_TRACE(z);
        const int orb = SpawnObject(ObjectKind::ExpandingOrb, 1280, 960, 500);
        ObjectPool[orb].phase = 51;
        ObjectPool[orb].posZ = z;
        PlayerState.lockOnTarget = orb;
        EXPECT_EQ(Frame(orb), -1);
        EXPECT_FALSE(Alive(orb));
        EXPECT_EQ(PlayerState.lockOnTarget, -1);
    }
}

}  // namespace
