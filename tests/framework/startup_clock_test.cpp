// Start-up reads the free-running clock: the random seed differs from run to
// run, and the first pacing cycle finds its deadlines passed.
#include <gtest/gtest.h>

#include <vector>

#include "framework/frame_pacing.h"
#include "framework/game_loop.h"
#include "framework/random.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

// The game started again on the headless platform at the given clock time.
void StartGameAtClock(int ms)
{
    ASSERT_EQ(StartHeadlessGame(), 0);   // the game folder and loop globals
    ShutDownPlatform();
    HeadlessReset();
    HeadlessSetClock(ms);
    Running = 1;
    ASSERT_EQ(StartGame(), 0);
}

std::vector<int> NextDraws()
{
    std::vector<int> draws;
    for (int i = 0; i < 8; i++) {
        draws.push_back(PickRandom(0x7FFFFFFF));
    }
    return draws;
}

class StartupClockTest : public ::testing::Test {
protected:
    void TearDown() override { ShutDownPlatform(); }
};

TEST_F(StartupClockTest, TheSeedFollowsTheClockAtStartUp)
{
    StartGameAtClock(5000000);
    const std::vector<int> first = NextDraws();
    StartGameAtClock(5000001);
    const std::vector<int> second = NextDraws();
    StartGameAtClock(5000000);
    const std::vector<int> again = NextDraws();
    EXPECT_NE(first, second) << "starts a millisecond apart draw differently";
    EXPECT_EQ(first, again) << "the same start time gives the same draws";
}

TEST_F(StartupClockTest, TheFirstCycleAfterStartUpRunsUnpaced)
{
    StartGameAtClock(5000000);
    for (int i = 0; i < 60; i++) {
        RunMainLoopPass();
    }
    EXPECT_EQ(HeadlessSleepCount(), 0);
    EXPECT_EQ(HeadlessPresentCount(), 60);
    EXPECT_EQ(FramePacing.cycleStartMs, 5000000);
    // From the second cycle on, every frame waits for its deadline.
    RunMainLoopPass();
    ASSERT_EQ(HeadlessSleepCount(), 1);
    EXPECT_EQ(HeadlessSleeps()[0], 15);
}

}  // namespace
