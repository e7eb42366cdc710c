// The horizon scenery run through the update dispatcher, which ages every
// object once more per frame: strips rise and sink by 2 pixels a frame.
#include <gtest/gtest.h>

#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"
#include "stages/stage_updates.h"

namespace {

// Both strip kinds get this width in pixels, and a strip's posX wraps within 8 * StripWidth = 4096
// units, so 4096 is the range the sideways cases wrap in.
constexpr int StripWidth = 512;

// Positions here are 8 units per pixel, so HorizonY 230 puts the horizon line at posY 8 * 230 =
// 1840.
class HorizonTest : public WorldTest {
protected:
    // The base reset runs first, then the horizon height and the three kind sizes are set, and the
    // expected positions below are worked out from those values.
    void SetUp() override
    {
        WorldTest::SetUp();
        HorizonY = 230;
        SetKindSize(ObjectKind::HorizonBackdrop, 320, 240);
        SetKindSize(ObjectKind::HorizonStripFar, StripWidth, 46);
        SetKindSize(ObjectKind::HorizonStripNear, StripWidth, 40);
    }

    // Spawns the kind with the three remaining spawn arguments zero and returns its slot, which is
    // negative when the spawn fails.
    static int Spawn(int kind) { return SpawnObject(kind, 0, 0, 0); }

    // Each pass is one frame, and the strips' counter (age) rises by 2 per frame, so reaching a
    // height of h pixels takes h / 2 frames.
    static void RunFrames(int n)
    {
        for (int i = 0; i < n; i++) {
            UpdateAllObjects();
        }
    }
};

// framesToMove is height / 2: 46 / 2 = 23 for the far strip and 40 / 2 = 20 for the near one.
struct RiseCase {
    int kind;
    int height;
    int framesToMove;
};

// The strips run through phases 0 (created, at the horizon), 1 (rising), 2 (risen), 3 (sinking)
// and 4 (sunk), and the test sets phases 1 and 3 by hand.
TEST_F(HorizonTest, StripsRiseOutOfTheGroundAndSinkBackAtTwoPixelsAFrame)
{
    const RiseCase cases[] = {
        {ObjectKind::HorizonStripFar, 46, 23},
        {ObjectKind::HorizonStripNear, 40, 20},
    };
    for (const RiseCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const int slot = Spawn(c.kind);
        ASSERT_GE(slot, 0);
        GameObject& strip = ObjectPool[slot];

        RunFrames(1);
        EXPECT_EQ(strip.posY, 8 * 230);  // created: hidden below the horizon
        EXPECT_EQ(strip.age, 0);

        // After framesToMove - 1 rising frames the counter stands at height - 2 and the phase is
        // still 1; the next frame reaches the full height and switches to 2, e.g. far: 22 frames
        // give 44, the 23rd gives 46 and posY (230 - 46) * 8 = 1472.
        strip.phase = 1;
        RunFrames(1);
        EXPECT_EQ(strip.posY, 8 * 230 - 16);  // the first rising frame already stands 2 pixels up
        RunFrames(c.framesToMove - 2);
        EXPECT_EQ(strip.phase, 1);
        RunFrames(1);
        EXPECT_EQ(strip.phase, 2);
        EXPECT_EQ(strip.posY, (230 - c.height) * 8);
        // A risen strip holds its top position and keeps age 0 while phase stays 2.
        RunFrames(3);
        EXPECT_EQ(strip.posY, (230 - c.height) * 8);
        EXPECT_EQ(strip.age, 0);

        // Sinking mirrors rising: 2 pixels down per frame and phase 4 after framesToMove frames,
        // back at the horizon line.
        strip.phase = 3;
        RunFrames(1);
        EXPECT_EQ(strip.posY, (230 - c.height) * 8 + 16);
        RunFrames(c.framesToMove - 2);
        EXPECT_EQ(strip.phase, 3);
        RunFrames(1);
        EXPECT_EQ(strip.phase, 4);
        EXPECT_EQ(strip.posY, 8 * 230);
        // Hands the slot back before the next case spawns its strip.
        strip.kind = ObjectKind::FreeSlot;
    }
}

// Switching to sinking partway keeps the counter, and the sink position is the risen top plus the
// counter: (230 - 46 + 12) * 8 = 1568.
TEST_F(HorizonTest, SinkingWhileStillRisingGoesOnFromTheCounter)
{
    const int slot = Spawn(ObjectKind::HorizonStripFar);
    GameObject& strip = ObjectPool[slot];
    RunFrames(1);
    strip.phase = 1;
    RunFrames(5);
    ASSERT_EQ(strip.age, 10);
    strip.phase = 3;
    RunFrames(1);
    EXPECT_EQ(strip.age, 12);
    EXPECT_EQ(strip.posY, 8 * 230 - 8 * 46 + 8 * 12);
    // From 12 the counter reaches 46 in 17 more frames.
    RunFrames(16);
    EXPECT_EQ(strip.phase, 3);
    RunFrames(1);
    EXPECT_EQ(strip.phase, 4);
}

struct SidewaysCase {
    const char* what;
    int kind;
    int lateralSpeed;
    int startX;
    int expectedX;
};

// The far strip moves 4 units and the near strip 8 units per unit of lateralSpeed, with the result
// wrapped into 0..4095: e.g. far +3 from 4090 gives 4102 - 4096 = 6, near +512 moves exactly 4096
// and comes back to 10, and -5000 wraps to -5000 + 8192 = 3192.
TEST_F(HorizonTest, StripsSlideSidewaysAndWrapWithinTheirWidth)
{
    const SidewaysCase cases[] = {
        {"far left from 0", ObjectKind::HorizonStripFar, -1, 0, 8 * StripWidth - 4},
        {"near left from 0", ObjectKind::HorizonStripNear, -1, 0, 8 * StripWidth - 8},
        {"far right across the end", ObjectKind::HorizonStripFar, 3, 4090, 6},
        {"near right", ObjectKind::HorizonStripNear, 2, 100, 116},
        {"far moves four units per unit of speed", ObjectKind::HorizonStripFar, -5, 100, 80},
        {"still", ObjectKind::HorizonStripNear, 0, 1234, 1234},
        {"a whole width in one frame", ObjectKind::HorizonStripNear, 512, 10, 10},
        {"an offset far outside comes back into range", ObjectKind::HorizonStripFar, 0, -5000, 3192},
    };
    for (const SidewaysCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int slot = Spawn(c.kind);
        ObjectPool[slot].posX = c.startX;
        ScrollState.lateralSpeed = c.lateralSpeed;
        RunFrames(1);
        EXPECT_EQ(ObjectPool[slot].posX, c.expectedX);
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
}

// With width 0 there is no wrap range, so posX is expected to come out as 0 instead of moving;
// with height 0 the rise ends at once, and the strip stays on the horizon line.
TEST_F(HorizonTest, AStripSetNeverCutStaysPutInsteadOfDividingByZero)
{
    SetKindSize(ObjectKind::HorizonStripNear, 0, 0);
    const int slot = Spawn(ObjectKind::HorizonStripNear);
    ObjectPool[slot].posX = 77;
    ObjectPool[slot].phase = 1;
    ScrollState.lateralSpeed = 3;
    RunFrames(2);
    EXPECT_EQ(ObjectPool[slot].posX, 0);
    EXPECT_EQ(ObjectPool[slot].phase, 2);
    EXPECT_EQ(ObjectPool[slot].posY, 8 * 230);
}

// The backdrop sits at (HorizonY + 5 - 240) * 8, using its height of 240, and each strip is placed
// from the current HorizonY in every phase, so one frame after HorizonY becomes 200 all four
// positions follow it.
TEST_F(HorizonTest, AChangeOfHorizonMovesEveryPictureInTheSameFrame)
{
    const int backdrop = Spawn(ObjectKind::HorizonBackdrop);
    const int up = Spawn(ObjectKind::HorizonStripFar);
    const int down = Spawn(ObjectKind::HorizonStripNear);
    const int created = Spawn(ObjectKind::HorizonStripNear);
    ObjectPool[up].phase = 2;
    ObjectPool[down].phase = 4;
    RunFrames(1);
    EXPECT_EQ(ObjectPool[backdrop].posY, (230 + 5 - 240) * 8);
    EXPECT_EQ(ObjectPool[backdrop].posX, 0);

    HorizonY = 200;
    RunFrames(1);
    EXPECT_EQ(ObjectPool[backdrop].posY, (200 + 5 - 240) * 8);
    EXPECT_EQ(ObjectPool[up].posY, (200 - 46) * 8);
    EXPECT_EQ(ObjectPool[down].posY, 200 * 8);
    EXPECT_EQ(ObjectPool[created].posY, 200 * 8);
}

// Calls the three update functions directly with indices that are negative, large, or hold another
// kind; each must leave the slot untouched.
TEST_F(HorizonTest, UpdatesLeaveSlotsThatDoNotHoldTheirKindAlone)
{
    const int enemy = SpawnObject(ObjectKind::SmallEnemyA, 123, 456, 500);
    ObjectPool[enemy].phase = 1;
    // A whole copy, so the four fields can be compared after all twelve calls.
    const GameObject before = ObjectPool[enemy];
    // A nonzero speed, so a strip update wrongly applied to the enemy would show up in posX.
    ScrollState.lateralSpeed = 4;
    for (const int slot : {-1, 300, 5000, enemy}) {
        SCOPED_TRACE(slot);
        UpdateHorizonBackdrop(slot);
        UpdateHorizonStripFar(slot);
        UpdateHorizonStripNear(slot);
    }
    EXPECT_EQ(ObjectPool[enemy].posX, before.posX);
    EXPECT_EQ(ObjectPool[enemy].posY, before.posY);
    EXPECT_EQ(ObjectPool[enemy].age, before.age);
    EXPECT_EQ(ObjectPool[enemy].phase, before.phase);
}

}  // namespace
