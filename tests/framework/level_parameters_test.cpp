/*
 * Checks ComputeLevelParameters, which reads the globals Difficulty and StageSequenceCounter and
 * writes DifficultyLevel, EnemyFireInterval, EnemyShotSpeed and ScrollState.forwardSpeed. The
 * fixture saves and restores the two inputs and the whole scroll record around each test. The
 * output globals are not restored, so each test here sets its inputs and calls the function before
 * it reads them.
 */
#include <gtest/gtest.h>

#include "flow/flow_globals.h"
#include "framework/level_parameters.h"
#include "objects/scroll_state.h"

namespace {

class LevelParametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The three globals these tests write are kept here and put back in TearDown, so later
        // tests in the same program see the values they had before.
        savedDifficulty = Difficulty;
        savedCounter = StageSequenceCounter;
        savedScroll = ScrollState;
    }
    void TearDown() override {
        Difficulty = savedDifficulty;
        StageSequenceCounter = savedCounter;
        ScrollState = savedScroll;
    }

    int savedDifficulty = 0;
    int savedCounter = 0;
    ScrollStateRecord savedScroll = {};
};


TEST_F(LevelParametersTest, DerivedValues) {
    struct Case {
        int difficulty, counter;
        int level, fireInterval, shotSpeed, forwardSpeed;
    };
    // By the expected values, the level is the counter plus 9 per difficulty step, capped at 50,
    // and the fire interval is 70 minus the level. For example, difficulty 2 with counter 18 gives
    // 36 and 34, while counter 35 would give 53 and is held at 50 with interval 20.
    const Case cases[] = {
        {0, 1, 1, 69, 2, 5},
        {1, 1, 10, 60, 3, 5},
        {2, 18, 36, 34, 6, 8},
        {2, 20, 38, 32, 4, 5},    // counter past the tables
        {2, 35, 50, 20, 4, 5},    // level capped
        {2, 32, 50, 20, 4, 5},    // exactly at the cap
        {0, 50, 50, 20, 2, 5},
        {0, 51, 50, 20, 2, 5},
        {0, 0, 0, 70, 2, 5},
        {1, 6, 15, 55, 3, 4},     // bonus stage
        {1, 15, 24, 46, 5, 10},
        {1, 19, 28, 42, 3, 5},    // last table entry
        {2, 13, 31, 39, 6, 5},
        {0, -1, -1, 71, 2, 5},    // no lower bound; negative counter is outside the tables
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        StageSequenceCounter = c.counter;
        // The trace is opened after the call, which is enough because it only tags failures of the
        // checks that follow it in this loop body.
        ComputeLevelParameters();
        SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << ", counter " << c.counter);
        EXPECT_EQ(DifficultyLevel, c.level);
        EXPECT_EQ(EnemyFireInterval, c.fireInterval);
        EXPECT_EQ(EnemyShotSpeed, c.shotSpeed);
        EXPECT_EQ(ScrollState.forwardSpeed, c.forwardSpeed);
    }
}

TEST_F(LevelParametersTest, PerStageSpeedsAtNormalDifficulty) {
    // Index c is the counter. Counter 6 has the slowest forward speed, 4, which matches the
    // bonus-stage row of DerivedValues.
    const int shotSpeeds[20] = {3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 3};
    const int forwardSpeeds[20] = {5, 5, 5, 6, 6, 7, 4, 6, 7, 7, 9, 7, 7, 5, 8, 10, 8, 9, 8, 5};
    Difficulty = 1;
    for (int c = 0; c < 20; ++c) {
        StageSequenceCounter = c;
        ComputeLevelParameters();
        EXPECT_EQ(EnemyShotSpeed, shotSpeeds[c]) << "counter " << c;
        EXPECT_EQ(ScrollState.forwardSpeed, forwardSpeeds[c]) << "counter " << c;
    }
}

// A call undoes whatever a stage changed since the last one, and touches
// nothing of the scroll state but the forward speed.
TEST_F(LevelParametersTest, EveryCallOverwritesAllOutputs) {
    Difficulty = 1;
    StageSequenceCounter = 10;
    ComputeLevelParameters();
    // The outputs are scrambled after a first call, so the second call must write each of them
    // rather than keep an earlier value.
    DifficultyLevel = 3;
    EnemyFireInterval = 10;
    EnemyShotSpeed = 12;
    // The first four fields must come through the call unchanged, as the checks below show.
    ScrollState = {11, 22, 33, 44, 99};
    ComputeLevelParameters();
    // Difficulty 1 with counter 10 gives level 10 + 9 = 19 and interval 70 - 19 = 51.
    EXPECT_EQ(DifficultyLevel, 19);
    EXPECT_EQ(EnemyFireInterval, 51);
    EXPECT_EQ(EnemyShotSpeed, 4);
    EXPECT_EQ(ScrollState.forwardSpeed, 9);
    EXPECT_EQ(ScrollState.cameraX, 11);
    EXPECT_EQ(ScrollState.cameraY, 22);
    EXPECT_EQ(ScrollState.lateralSpeed, 33);
    EXPECT_EQ(ScrollState.verticalSpeed, 44);
}

}  // namespace
