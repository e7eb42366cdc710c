/*
 * Tests the per-tick update routines of the boss-stage effect objects: the flash ring, the
 * attack-name banner, the cut-in portrait, and two follower kinds, the orbiter and the pulsing
 * attachment, which ride on a parent slot. Fixture helpers put each object into a pool slot in a
 * known state. The tests then step it, either through UpdateAllObjects or by calling that kind's
 * update directly, and check its position, scale, alpha, phase, lock-on and whether its slot was
 * freed. Random draws are checked by recording the generator's next outputs and then reseeding it,
 * so the code under test draws the same numbers the test predicted.
 */
#include <climits>
#include <cstdint>
#include <vector>

#include "framework/random.h"
#include "objects/effects.h"
#include "objects/update_dispatch.h"
#include "script_world_fixture.h"

namespace {

class BossEffectsTest : public ScriptWorldTest {
protected:
    static constexpr int Ring = ObjectKind::FlashRing;
    static constexpr int Banner = ObjectKind::AttackNameBanner;
    static constexpr int Portrait = ObjectKind::CutInPortrait;
    static constexpr int Orbiter = ObjectKind::Orbiter;
    static constexpr int Attachment = ObjectKind::PulsingAttachment;
    // Followers name their parent by slot number, stored in their phase field.
    static constexpr int ParentSlot = 3;
    static constexpr int Slot = 10;

    // A flash ring as its spawn leaves it.
    static GameObject& PlaceRing()
    {
        GameObject& ring = Place(Slot, Ring, 1000, 800, 300);
        ring.age = 1;
        ring.scale = 0.0;
        ring.alpha = 200;
        // The spin rate of 2 is what makes the facing equal 2 * tick % 360 in the growth test.
        ring.spinRate = 2;
        return ring;
    }

    static GameObject& PlacePortrait(int pose, int velX, int velY, int alpha)
    {
        GameObject& portrait = Place(Slot, Portrait, 0, 0, 0);
        portrait.phase = pose;
        portrait.velX = velX;
        portrait.velY = velY;
        portrait.alpha = alpha;
        return portrait;
    }

    static GameObject& PlaceParent(int x, int y, int z)
    {
        GameObject& parent = Place(ParentSlot, Enemy, x, y, z);
        parent.age = 1;
        return parent;
    }

    // A follower of the parent slot at an offset, locked on by the player.
    static GameObject& PlaceFollower(int kind, int parentSlot, int ax, int ay, int az)
    {
        GameObject& follower = Place(Slot, kind, 0, 0, 0);
        follower.age = 1;
        // The parent's slot number is kept in phase; the gone-parent tests put -1 and out-of-pool
        // numbers here.
        follower.phase = parentSlot;
        follower.state = Enemy;
        follower.anchorX = ax;
        follower.anchorY = ay;
        follower.anchorZ = az;
        follower.animPeriod = 4;
        follower.animFrameCount = 1;
        // With the lock on the follower, the tests can see whether removing it resets the lock to
        // -1.
        PlayerState.lockOnTarget = Slot;
        return follower;
    }

    static std::vector<std::uint32_t> UpcomingOutputs(int seed, int count)
    {
        SeedRandom(seed);
        std::vector<std::uint32_t> outputs;
        for (int i = 0; i < count; i++) {
            outputs.push_back(DrawRandomOutput());
        }
        // Reseeding restarts the generator, so the code under test draws the same outputs that
        // were just recorded.
        SeedRandom(seed);
        return outputs;
    }
};

// Spawned at scale 0.0, the ring grows by 0.4, 0.3 and 0.1 a tick through
// its frames and then fades by 3 a tick. Fifteen steps of 0.4 come to a
// little more than 6.0, so the first stage ends in tick 15, not 16; replays
// depend on that tick.
TEST_F(BossEffectsTest, FlashRingGrowsInStagesThenFades)
{
    struct Case {
        int tick, phase, frameBase, alpha;
        bool alive;
    };
    const Case cases[] = {
        {14, 0, 0, 200, true}, {15, 1, 1, 200, true}, {21, 1, 1, 200, true}, {22, 2, 2, 200, true},
        {41, 2, 2, 200, true}, {42, 3, 3, 200, true}, {43, 3, 3, 197, true}, {108, 3, 3, 2, true},
        {109, 3, 3, -1, false},
    };
    // The reference stays on the slot, so the test can still read the ring's fields after the ring
    // has freed the slot.
    GameObject& ring = PlaceRing();
    int tick = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        // The tick count carries over from case to case, so the cases must be listed in rising
        // tick order.
        while (tick < c.tick) {
            UpdateAllObjects();
            tick++;
        }
        // The fade takes 3 a tick from tick 43: 200 - 3 * 66 = 2 at tick 108. Tick 109 takes alpha
        // to -1, which frees the slot and leaves -1 in place.
        EXPECT_EQ(ring.kind == Ring, c.alive);
        EXPECT_EQ(ring.phase, c.phase);
        EXPECT_EQ(ring.frameBase, c.frameBase);
        EXPECT_EQ(ring.alpha, c.alpha);
        EXPECT_EQ(ring.facing, 2 * c.tick % 360);
    }
}

TEST_F(BossEffectsTest, FlashRingStageStartsItsAgeAgain)
{
    GameObject& ring = PlaceRing();
    for (int i = 0; i < 14; i++) {
        UpdateFlashRing(Slot);
    }
    // Age 50 set just before the 15th step shows that the stage changes on reaching scale 6.0, not
    // on age, and that the change sets age back to 0.
    ring.age = 50;
    UpdateFlashRing(Slot);
    EXPECT_GT(ring.scale, 6.0);
    EXPECT_EQ(ring.phase, 1);
    EXPECT_EQ(ring.age, 0);
}

// From scale 5.0 down by 0.1 a tick the banner first drops below 1.0 in tick
// 41; it holds 120 ticks of age, then slides 64 a tick to its resting row
// at the top (from phase 0) or the bottom (from phase 10), and rests.
TEST_F(BossEffectsTest, BannerZoomsHoldsAndSlidesToItsRow)
{
    struct Case {
        const char* name;
        int startPhase, startY, tick, phase, posY;
        double scale;
    };
    // Tick 162 begins phase 2 without moving. Ticks 163 to 184 move it 22 * 64 = 1408, from 1600
    // to 192, and tick 185 would pass 160 and so stops there. The lower variant goes 100 + 24 * 64
    // = 1636 by tick 186 and stops at 1680 in tick 187.
    const Case cases[] = {
        {"zooming", 0, 1600, 40, 0, 1600, -1.0},
        {"at full size", 0, 1600, 41, 1, 1600, 1.0},
        {"holding", 0, 1600, 161, 1, 1600, 1.0},
        {"held", 0, 1600, 162, 2, 1600, 1.0},
        {"sliding up", 0, 1600, 184, 2, 192, 1.0},
        {"at the top", 0, 1600, 185, 3, 160, 1.0},
        {"resting at the top", 0, 1600, 400, 3, 160, 1.0},
        {"lower variant at full size", 10, 100, 41, 11, 100, 1.0},
        {"lower variant held", 10, 100, 162, 12, 100, 1.0},
        {"sliding down", 10, 100, 186, 12, 1636, 1.0},
        {"at the bottom", 10, 100, 187, 3, 1680, 1.0},
        {"resting at the bottom", 10, 100, 400, 3, 1680, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& banner = Place(Slot, Banner, 1920, c.startY, 0);
        banner.age = 1;
        banner.scale = 5.0;
        banner.phase = c.startPhase;
        for (int tick = 0; tick < c.tick; tick++) {
            UpdateAllObjects();
        }
        EXPECT_EQ(banner.kind, Banner);
        EXPECT_EQ(banner.phase, c.phase);
        EXPECT_EQ(banner.posY, c.posY);
        // A scale of -1.0 marks a case where only scale >= 1.0 is checked, because the zoom has
        // not yet reached 1.0.
        if (c.scale > 0.0) {
            EXPECT_EQ(banner.scale, c.scale);
        } else {
            EXPECT_GE(banner.scale, 1.0);
        }
    }
}

TEST_F(BossEffectsTest, BannerSlideStopsOnItsRowFromAnyHeight)
{
    struct Case {
        int phase, posY, after, phaseAfter;
    };
    // A step landing exactly on the row (224 - 64 = 160, 1616 + 64 = 1680) keeps the sliding
    // phase; going past it clamps to the row and sets phase 3. INT_MIN and INT_MAX, where a 64
    // step would leave the int range, still end on the row.
    const Case cases[] = {
        {2, 224, 160, 2}, {2, 223, 160, 3}, {2, INT_MIN, 160, 3},
        {12, 1616, 1680, 12}, {12, 1617, 1680, 3}, {12, INT_MAX, 1680, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posY);
        GameObject& banner = Place(Slot, Banner, 1920, c.posY, 0);
        banner.phase = c.phase;
        UpdateAttackNameBanner(Slot);
        EXPECT_EQ(banner.posY, c.after);
        EXPECT_EQ(banner.phase, c.phaseAfter);
    }
}

// Ticks of each pose: the fade-in of poses 0-4, the drift slowing to 8, the
// zoom of pose 0, the speeding off of pose 4, the late fade of pose 10 and
// the capped fade-in of pose 11, which never ends.
TEST_F(BossEffectsTest, CutInPortraitPoses)
{
    struct Case {
        const char* name;
        int pose, velX, velY, alpha, tick;
        bool alive;
        int velXAfter, velYAfter, alphaAfter, posX;
        double scale;
    };
    // Pose 0 loses 1 of velX a tick down to 8 and gains 4 of alpha a tick up to 128. By tick 32 it
    // has moved 39 + ... + 8 = 752, and by tick 80 another 48 * 8, reaching 1136. From tick 81 it
    // stops, alpha falls by 8 and scale grows by 1 each tick, and alpha reaches 0 in tick 96. Pose
    // 2 keeps its velocity and its position does not change on the freeing tick: -12 * 111 =
    // -1332.
    const Case cases[] = {
        {"pose 0, first tick", 0, 40, 0, 0, 1, true, 39, 0, 4, 39, 1.0},
        {"pose 0, slowed and faded in", 0, 40, 0, 0, 32, true, 8, 0, 128, 752, 1.0},
        {"pose 0, last drift", 0, 40, 0, 0, 80, true, 8, 0, 128, 1136, 1.0},
        {"pose 0, zooms", 0, 40, 0, 0, 81, true, 0, 0, 120, 1136, 2.0},
        {"pose 0, nearly gone", 0, 40, 0, 0, 95, true, 0, 0, 8, 1136, 16.0},
        {"pose 0, gone", 0, 40, 0, 0, 96, false, 0, 0, 0, 1136, 17.0},
        {"pose 0, slow drift kept", 0, -5, 7, 0, 10, true, -5, 7, 40, -50, 1.0},
        {"pose 2, drifts", 2, -12, 5, 0, 81, true, -12, 5, 124, -972, 1.0},
        {"pose 2, gone", 2, -12, 5, 0, 112, false, -12, 5, 0, -1332, 1.0},
        {"pose 4, slowed", 4, -20, 12, 0, 80, true, -8, 8, 128, -706, 1.0},
        {"pose 4, speeds off", 4, -20, 12, 0, 90, true, -18, 18, 88, -841, 1.0},
        {"pose 4, gone", 4, -20, 12, 0, 112, false, -40, 40, 0, -1450, 1.0},
        {"pose 4 at rest stays at rest", 4, 0, 0, 0, 100, true, 0, 0, 48, 0, 1.0},
        {"pose 10, no fade-in", 10, -16, 0, 255, 32, true, -16, 0, 255, -512, 1.0},
        {"pose 10, stops", 10, -16, 0, 255, 141, true, 0, 0, 255, -2240, 1.0},
        {"pose 10, fading", 10, -16, 0, 255, 261, true, 0, 0, 251, -2240, 1.0},
        {"pose 10, gone", 10, -16, 0, 255, 324, false, 0, 0, -1, -2240, 1.0},
        {"pose 10 made invisible", 10, -16, 0, 0, 1, false, -16, 0, 0, 0, 1.0},
        {"pose 11, fading in", 11, 0, 0, 0, 63, true, 0, 0, 252, 0, 1.0},
        {"pose 11, stays", 11, 0, 0, 0, 1000, true, 0, 0, 252, 0, 1.0},
        {"pose 11, capped", 11, 0, 0, 250, 2, true, 0, 0, 255, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& portrait = PlacePortrait(c.pose, c.velX, c.velY, c.alpha);
        for (int tick = 0; tick < c.tick; tick++) {
            UpdateCutInPortrait(Slot);
        }
        EXPECT_EQ(portrait.kind == Portrait, c.alive);
        // Timer counts every update, including the one that frees the slot.
        EXPECT_EQ(portrait.timer, c.tick);
        EXPECT_EQ(portrait.velX, c.velXAfter);
        EXPECT_EQ(portrait.velY, c.velYAfter);
        EXPECT_EQ(portrait.alpha, c.alphaAfter);
        EXPECT_EQ(portrait.posX, c.posX);
        EXPECT_EQ(portrait.scale, c.scale);
    }
}

// An orbiter at rest on its parent draws three numbers, x, y and depth, in
// this order, and nothing more; the spring then pulls the offset back.
TEST_F(BossEffectsTest, OrbiterAtRestIsKickedOffByThreeDraws)
{
    PlaceParent(1000, 800, 300);
    GameObject& orbiter = PlaceFollower(Orbiter, ParentSlot, 0, 0, 0);
    const std::vector<std::uint32_t> outputs = UpcomingOutputs(4242, 4);
    EXPECT_EQ(UpdateOrbiter(Slot), 0);
    // Kicks are drawn as x and y in -40..39 and depth in -4..3. Their order matches the order of
    // the recorded outputs.
    const int kickX = ScaleRandomOutput(outputs[0], 80) - 40;
    const int kickY = ScaleRandomOutput(outputs[1], 80) - 40;
    const int kickZ = ScaleRandomOutput(outputs[2], 8) - 4;
    // Seed 4242 must give a kick that is not zero, or the checks below could not tell a kick from
    // no draw.
    ASSERT_FALSE(kickX == 0 && kickY == 0 && kickZ == 0);
    EXPECT_EQ(orbiter.velX, kickX);
    EXPECT_EQ(orbiter.velY, kickY);
    EXPECT_EQ(orbiter.velZ, kickZ);
    EXPECT_EQ(orbiter.posX, 1000 + kickX);
    EXPECT_EQ(orbiter.posY, 800 + kickY);
    EXPECT_EQ(orbiter.posZ, 300 + kickZ);
    // The fourth output still being next shows that exactly three numbers were drawn.
    EXPECT_EQ(DrawRandomOutput(), outputs[3]);
}

// On even ages x and y are pulled one toward the parent, on multiples of 4
// the depth too; the velocity stays within 32 (depth 3).
TEST_F(BossEffectsTest, OrbiterSpringPullsTheOffsetBack)
{
    struct Case {
        const char* name;
        int age, ax, ay, az, vx, vy, vz, vxAfter, vyAfter, vzAfter;
    };
    // On an even age each axis moves 1 against the sign of its offset: ax 100 takes vx from 5 to
    // 4, and ay -50 takes vy from 5 to 6. A zero offset leaves velocity alone. After the pull,
    // velocity is clamped to ±32 (±3 for depth), even when it starts at INT_MAX or INT_MIN.
    const Case cases[] = {
        {"odd age", 3, 100, -50, 7, 5, 5, 1, 5, 5, 1},
        {"even age", 2, 100, -50, 7, 5, 5, 1, 4, 6, 1},
        {"multiple of 4", 4, 100, -50, 7, 5, 5, 1, 4, 6, 0},
        {"on the parent's axis", 4, 0, 0, 0, 5, -5, 2, 5, -5, 2},
        {"clamped", 4, -1, 1, -1, 32, -40, 3, 32, -32, 3},
        {"extreme words", 4, -5, 5, 5, INT_MAX, INT_MIN, INT_MIN, 32, -32, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceParent(1000, 800, 300);
        GameObject& orbiter = PlaceFollower(Orbiter, ParentSlot, c.ax, c.ay, c.az);
        orbiter.age = c.age;
        orbiter.velX = c.vx;
        orbiter.velY = c.vy;
        orbiter.velZ = c.vz;
        UpdateOrbiter(Slot);
        EXPECT_EQ(orbiter.velX, c.vxAfter);
        EXPECT_EQ(orbiter.velY, c.vyAfter);
        EXPECT_EQ(orbiter.velZ, c.vzAfter);
        // The offset moves by the new velocity and the position is the parent's position plus that
        // offset: 1000 + 100 + 4 = 1104.
        EXPECT_EQ(orbiter.anchorX, c.ax + c.vxAfter);
        EXPECT_EQ(orbiter.posX, 1000 + c.ax + c.vxAfter);
        EXPECT_EQ(orbiter.posZ, 300 + c.az + c.vzAfter);
    }
}

// A parent counts as gone when its slot is freed, holds another kind or is
// no slot at all. The follower shrinks by 0.1 a tick and goes in the 11th,
// releasing the lock-on then and not before. An orbiter keeps reading a
// pool slot's position; a slot outside the pool is never read.
TEST_F(BossEffectsTest, FollowersOfAGoneParentShrinkAwayAndReleaseTheLock)
{
    struct Case {
        const char* name;
        int kind, parentSlot, parentKind, posX;
    };
    // A parent slot inside the pool is still read for position, so that orbiter stands at 1000 +
    // 64. Slots of -1, 300 and INT_MAX are never read, so posX stays 555; the attachment never
    // moves either.
    const Case cases[] = {
        {"orbiter, parent freed", Orbiter, ParentSlot, ObjectKind::FreeSlot, 1000 + 64},
        {"orbiter, slot reused", Orbiter, ParentSlot, ObjectKind::SmallEnemyB, 1000 + 64},
        {"orbiter, no slot", Orbiter, -1, Enemy, 555},
        {"orbiter, past the pool", Orbiter, 300, Enemy, 555},
        {"orbiter, far past the pool", Orbiter, INT_MAX, Enemy, 555},
        {"attachment, parent freed", Attachment, ParentSlot, ObjectKind::FreeSlot, 555},
        {"attachment, slot reused", Attachment, ParentSlot, ObjectKind::SmallEnemyB, 555},
        {"attachment, no slot", Attachment, -1, Enemy, 555},
        {"attachment, past the pool", Attachment, 300, Enemy, 555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent is placed and then given the case's kind, so a freed or reused slot still
        // holds the parent's position.
        PlaceParent(1000, 800, 300).kind = c.parentKind;
        GameObject& follower = PlaceFollower(c.kind, c.parentSlot, 64, 0, 0);
        follower.posX = 555;
        follower.posZ = 300;
        const std::vector<std::uint32_t> outputs = UpcomingOutputs(9, 1);
        for (int tick = 1; tick <= 10; tick++) {
            UpdateAllObjects();
            ASSERT_EQ(follower.kind, c.kind) << tick;
            ASSERT_EQ(PlayerState.lockOnTarget, Slot) << tick;
        }
        EXPECT_EQ(follower.posX, c.posX);
        UpdateAllObjects();
        EXPECT_EQ(follower.kind, ObjectKind::FreeSlot);
        EXPECT_EQ(PlayerState.lockOnTarget, -1);
        EXPECT_EQ(DrawRandomOutput(), outputs[0]) << "a gone parent draws nothing";
        // The parent slot is reset to a default object so nothing from this case reaches the next
        // one.
        ObjectPool[ParentSlot] = GameObject{};
    }
}

// Both followers leave when they pass depth 0 or 1000, letting go of the
// lock; a lock on another object stays.
TEST_F(BossEffectsTest, FollowersLeavingTheDepthRangeAreRemoved)
{
    struct Case {
        const char* name;
        int kind, parentZ, anchorZ, velZ, lockOn;
        bool alive;
        int lockAfter;
    };
    // The allowed depth is 0..1000 inclusive: 995 + 3 + 3 = 1001 is removed, 995 + 3 + 2 = 1000
    // stays, 2 - 1 - 3 = -2 is removed and 3 - 1 - 2 = 0 stays. The attachment clears its
    // velocity, so only parent plus offset counts: 995 + 6 leaves and 995 + 5 stays.
    const Case cases[] = {
        {"orbiter past the far limit", Orbiter, 995, 3, 3, Slot, false, -1},
        {"orbiter at the far limit", Orbiter, 995, 3, 2, Slot, true, Slot},
        {"orbiter behind the eye", Orbiter, 2, -1, -3, Slot, false, -1},
        {"orbiter at the eye", Orbiter, 3, -1, -2, Slot, true, Slot},
        {"orbiter, lock on another", Orbiter, 995, 3, 3, 42, false, 42},
        {"attachment past the far limit", Attachment, 995, 6, 0, Slot, false, -1},
        {"attachment behind the eye", Attachment, 2, -3, 0, Slot, false, -1},
        {"attachment at the far limit", Attachment, 995, 5, 0, Slot, true, Slot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceParent(1000, 800, c.parentZ);
        GameObject& follower = PlaceFollower(c.kind, ParentSlot, 0, 0, c.anchorZ);
        // A nonzero velocity keeps the orbiter from being at rest, so no kick is drawn.
        follower.velX = 1;
        follower.velZ = c.velZ;
        PlayerState.lockOnTarget = c.lockOn;
        const int result = c.kind == Orbiter ? UpdateOrbiter(Slot) : UpdatePulsingAttachment(Slot);
        // The update returns -1 when it removes the follower and 0 when the follower stays.
        EXPECT_EQ(result, c.alive ? 0 : -1);
        EXPECT_EQ(follower.kind == c.kind, c.alive);
        EXPECT_EQ(PlayerState.lockOnTarget, c.lockAfter);
    }
}

// An orbiter whose animation runs out goes unless it loops; a period of 0
// holds its frame.
TEST_F(BossEffectsTest, OrbiterAnimationEndsItUnlessItLoops)
{
    struct Case {
        const char* name;
        int loop, period, ticks;
        bool alive;
        int frame;
    };
    // With a period of 1 and three frames, frame 2 is reached after two ticks. The third tick runs
    // past the last frame, which removes the follower unless it loops back to frame 0.
    const Case cases[] = {
        {"once, mid-way", 0, 1, 2, true, 2},
        {"once, run out", 0, 1, 3, false, 0},
        {"looping", 1, 1, 3, true, 0},
        {"period 0", 0, 0, 10, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceParent(1000, 800, 300);
        GameObject& orbiter = PlaceFollower(Orbiter, ParentSlot, 50, 50, 0);
        orbiter.velX = 1;
        orbiter.animLoop = c.loop;
        orbiter.animPeriod = c.period;
        orbiter.animFrameCount = 3;
        // A period-0 case starts on frame 1 so that holding the frame can be told apart from
        // resetting it.
        orbiter.animFrame = c.period == 0 ? 1 : 0;
        for (int tick = 0; tick < c.ticks; tick++) {
            UpdateAllObjects();
        }
        EXPECT_EQ(orbiter.kind == Orbiter, c.alive);
        EXPECT_EQ(orbiter.animFrame, c.frame);
    }
}

TEST_F(BossEffectsTest, FollowersSpinWithinAFullTurn)
{
    struct Case {
        int kind, facing, spin, after;
    };
    // Facing wraps into 0..359: 355 + 10 gives 5, 5 - 10 gives 355 and 3 - 5 gives 358.
    const Case cases[] = {
        {Orbiter, 355, 10, 5}, {Orbiter, 5, -10, 355}, {Attachment, 0, 359, 359}, {Attachment, 3, -5, 358},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        PlaceParent(1000, 800, 300);
        GameObject& follower = PlaceFollower(c.kind, ParentSlot, 50, 50, 0);
        follower.velX = 1;
        follower.facing = c.facing;
        follower.spinRate = c.spin;
        if (c.kind == Orbiter) {
            UpdateOrbiter(Slot);
        } else {
            UpdatePulsingAttachment(Slot);
        }
        EXPECT_EQ(follower.facing, c.after);
    }
}

// The attachment sits on its parent at its offset and its scale follows
// its mode: 1 and 2 pulse between 1.0 and 1.3, 3 grows to bossSlot and
// stops (mode 0 then holds it), 4 shrinks until it is gone.
TEST_F(BossEffectsTest, PulsingAttachmentScaleModes)
{
    struct Case {
        const char* name;
        int mode, largest, ticks;
        bool alive;
        int modeAfter;
        double scale;
    };
    // The timer field holds the mode and bossSlot the largest scale. Mode 1 turns to mode 2 after
    // 15 ticks (1.0 to 1.3) and back to mode 1 in tick 31. Mode 3 reaches 2.0 in 50 ticks and then
    // sets mode 0. Mode 4 falls from 1.0 and goes in tick 50.
    const Case cases[] = {
        {"mode 0 holds", 0, 0, 30, true, 0, 1.0},
        {"mode 1 grows", 1, 0, 14, true, 1, -1.0},
        {"mode 1 turns at 1.3", 1, 0, 15, true, 2, -1.0},
        {"mode 2 turns below 1.0", 1, 0, 31, true, 1, -1.0},
        {"mode 3 still growing", 3, 2, 49, true, 3, -1.0},
        {"mode 3 stops at its size", 3, 2, 50, true, 0, 2.0},
        {"mode 3 held", 3, 2, 200, true, 0, 2.0},
        {"mode 4 nearly gone", 4, 0, 49, true, 4, -1.0},
        {"mode 4 gone", 4, 0, 50, false, 4, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceParent(1000, 800, 300);
        GameObject& attachment = PlaceFollower(Attachment, ParentSlot, 16, -8, 1);
        attachment.timer = c.mode;
        attachment.bossSlot = c.largest;
        for (int tick = 0; tick < c.ticks; tick++) {
            UpdatePulsingAttachment(Slot);
        }
        EXPECT_EQ(attachment.kind == Attachment, c.alive);
        EXPECT_EQ(attachment.timer, c.modeAfter);
        if (c.scale >= 0.0) {
            EXPECT_EQ(attachment.scale, c.scale);
        }
        EXPECT_GE(attachment.scale, c.mode == 4 ? -0.02 : 0.97);
        EXPECT_LE(attachment.scale, c.mode == 3 ? 2.0 : 1.32);
        if (c.alive) {
            // The position is the parent plus the offset: 1000 + 16, 800 - 8 and 300 + 1.
            EXPECT_EQ(attachment.posX, 1016);
            EXPECT_EQ(attachment.posY, 792);
            EXPECT_EQ(attachment.posZ, 301);
        }
    }
}

// Velocities are cleared every tick; a frozen world only spins it.
TEST_F(BossEffectsTest, PulsingAttachmentHoldsStillAndWaitsOutTheFreeze)
{
    PlaceParent(1000, 800, 300);
    GameObject& attachment = PlaceFollower(Attachment, ParentSlot, 16, -8, 1);
    attachment.timer = 1;
    attachment.spinRate = 2;
    attachment.velX = 9;
    attachment.velZ = -4;
    // While the world is frozen the update returns -1 after spinning. Velocity, position and scale
    // are left untouched, so posX is still 0 from placement.
    HitFreezeState = 2;
    EXPECT_EQ(UpdatePulsingAttachment(Slot), -1);
    EXPECT_EQ(attachment.facing, 2);
    EXPECT_EQ(attachment.velX, 9);
    EXPECT_EQ(attachment.posX, 0);
    EXPECT_EQ(attachment.scale, 1.0);

    HitFreezeState = 0;
    EXPECT_EQ(UpdatePulsingAttachment(Slot), 0);
    EXPECT_EQ(attachment.velX, 0);
    EXPECT_EQ(attachment.velZ, 0);
    EXPECT_EQ(attachment.posX, 1016);
    EXPECT_GT(attachment.scale, 1.0);
}

}  // namespace
