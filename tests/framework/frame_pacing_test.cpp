#include <gtest/gtest.h>

#include "framework/frame_pacing.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

class FramePacingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        BuildFrameTargetTimes();
        ResetFramePacing();
    }
};

TEST_F(FramePacingTest, DeadlinesOfTheCycle)
{
    const int expected[][2] = {{0, 16}, {1, 33}, {2, 49}, {3, 66}, {5, 99}, {58, 983}, {59, 999}};
    for (const auto& e : expected) {
        EXPECT_EQ(FrameTargetTimes[e[0]], e[1]) << "frame " << e[0];
    }
}

TEST_F(FramePacingTest, NoSleepInTheFirstCycleAfterAReset)
{
    HeadlessSetClock(50000);
    for (int i = 0; i < 60; i++) {
        PaceFrameAndFlip();
    }
    EXPECT_EQ(HeadlessSleepCount(), 0);
    EXPECT_EQ(FramePacing.frameInCycle, 0);
    EXPECT_EQ(FramePacing.cycleStartMs, 50000);
    // The next cycle sleeps for all but the last millisecond before each deadline.
    PaceFrameAndFlip();
    PaceFrameAndFlip();
    ASSERT_EQ(HeadlessSleeps().size(), 2u);
    EXPECT_EQ(HeadlessSleeps()[0], 15);
    EXPECT_EQ(HeadlessSleeps()[1], 33 - 15 - 1);
}

TEST_F(FramePacingTest, AFullCycleTakesJustUnderASecond)
{
    HeadlessSetClock(1000);
    FramePacing.cycleStartMs = 1000;
    for (int i = 0; i < 60; i++) {
        PaceFrameAndFlip();
    }
    EXPECT_EQ(GetMilliseconds(), 1000 + 998);
    EXPECT_EQ(FramePacing.cycleStartMs, 1998);
    EXPECT_EQ(HeadlessPresentCount(), 60);
}

TEST_F(FramePacingTest, ALateFrameDoesNotSleep)
{
    FramePacing.cycleStartMs = 0;
    HeadlessSetClock(500);
    PaceFrameAndFlip();   // frame 0's deadline (16) passed long ago
    EXPECT_EQ(HeadlessSleepCount(), 0);
}

TEST_F(FramePacingTest, ShownFpsReadsOneUntilTheFirstSecondIsMeasured)
{
    HeadlessSetClock(5000);
    FramePacing.cycleStartMs = 5000;   // paced from the first frame on
    PaceFrameAndFlip();
    EXPECT_EQ(FramePacing.shownFps, 1);
    EXPECT_EQ(FramePacing.fpsFrameCount, 0);
    for (int i = 0; i < 130; i++) {
        PaceFrameAndFlip();
    }
    EXPECT_GE(FramePacing.shownFps, 59);
    EXPECT_LE(FramePacing.shownFps, 61);
}

TEST_F(FramePacingTest, AWrappedClockCountsAsALateFrame)
{
    // The cycle began just before the 31-bit counter wrapped.
    HeadlessSetClock(0x7FFFFFF0);
    FramePacing.cycleStartMs = 0x7FFFFFF0;
    FramePacing.lastFpsUpdateMs = 0x7FFFFFF0;
    FramePacing.frameInCycle = 30;
    HeadlessSetClock(static_cast<int>(0x80000005u));   // GetMilliseconds now reads 5
    ASSERT_EQ(GetMilliseconds(), 5);
    PaceFrameAndFlip();
    EXPECT_EQ(HeadlessSleepCount(), 0);
    // The frame count starts over instead of waiting for ever for a second to pass.
    EXPECT_EQ(FramePacing.lastFpsUpdateMs, 5);
}

}  // namespace
