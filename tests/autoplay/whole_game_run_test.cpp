// The long runs, in the release build only (the sanitized build plays the
// same code in the stage runs and the final stage's own tests): the final
// stage from its start through all eighteen fights, the ending and the staff
// roll to the game-over screen, recorded and played back in step; and a new
// game from stage 1 to the end of the staff roll in one go. With ZV_CROSS_DIR
// set, the final stage's recording and hashes are left there for the debug
// build to play (cross_build_test.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "autoplay/autoplay.h"
#include "autoplay/cross_build.h"
#include "flow/flow_globals.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "objects/object_pool.h"
#include "platform/headless/headless.h"
#include "stages/stage_controller.h"
#include "support/test_support.h"

namespace {

constexpr int FinalStage = 18;
constexpr int StaffRollStage = 99;
constexpr int RushFights = 18;

int FocusKind()
{
    const GameObject* focus = LiveObject(FocusObject);
    return focus != nullptr ? focus->kind : 0;
}

// What a long run passed through, frame by frame.
struct RunLog {
    std::vector<int> stageStarts;   // the frame each new StageNumber was first seen
    std::vector<int> stages;
    int rushFights = 0;             // final-stage bosses brought in
    int lastRushIndex = -1;

    void Watch(int frame)
    {
        if (stages.empty() || stages.back() != StageNumber) {
            stages.push_back(StageNumber);
            stageStarts.push_back(frame);
        }
        const GameObject* controller = ObjectOfKind(StageControllerObject, ObjectKind::StageController);
        if (StageNumber == FinalStage && controller != nullptr && controller->state >= 1 &&
            controller->state <= 36 && controller->state % 2 == 0 && controller->timer != lastRushIndex) {
            lastRushIndex = controller->timer;
            rushFights++;
        }
    }
};

bool ReleaseBuild()
{
#ifdef NDEBUG
    return true;
#else
    return false;
#endif
}

TEST(WholeGameRunTest, TheFinalStageFromItsStartThroughTheEndingAndTheStaffRollPlaysBackInStep)
{
    if (!ReleaseBuild()) {
        GTEST_SKIP() << "a long run: played in the release build";
    }
    ForgetCrossRun(FinalStage);
    StartQuietGame();
    std::vector<std::uint64_t> recorded;
    RunLog log;
    AutoplayOptions record;
    record.mode = AutoplayMode::Record;
    record.seed = 7;
    record.refillLives = true;
    record.playOn = true;
    record.maxFrames = 120000;
    record.onFrame = [&](int frame) {
        recorded.push_back(HashAutoplayWorld());
        log.Watch(frame);
    };
    const AutoplayResult played = PlayStageHeadless(FinalStage, 1, record);
    std::printf("final stage, difficulty 1, lives refilled: %d frames, staff roll at %d, %d lives lost, "
                "%d replay entries\n",
                played.frames, played.clearFrame, played.livesLost, ReplayEntryIndex);

    EXPECT_EQ(log.rushFights, RushFights);
    ASSERT_TRUE(played.cleared);
    EXPECT_EQ(played.stageReached, StaffRollStage);
    ASSERT_TRUE(played.runEnded) << "stopped after " << played.frames << " frames";
    EXPECT_EQ(FocusKind(), ObjectKind::GameOver);
    ASSERT_LT(ReplayEntryIndex, ReplayEntryCount - 1) << "the recording filled the buffer";

    ASSERT_EQ(SaveOrLoadReplaySlot(FinalStage - 1, 0), 0);
    static ReplayEntry recording[ReplayEntryCount];
    std::memcpy(recording, ReplayBuffer, sizeof ReplayBuffer);
    std::memset(ReplayBuffer, 0, sizeof ReplayBuffer);
    StartQuietGame();
    HeadlessSetClock(24680);
    ASSERT_EQ(SaveOrLoadReplaySlot(FinalStage - 1, 1), 0);
    ASSERT_EQ(ReplayBuffer[0].flags, FinalStage);

    AutoplayOptions replay;
    replay.mode = AutoplayMode::Replay;
    replay.refillLives = true;
    replay.playOn = true;
    replay.maxFrames = played.frames;
    // In step up to the last frame, where the roll's end opens the game-over
    // screen, which a playback leaves at once for the ranking.
    int firstDifference = -1;
    int playingFrames = 0;
    replay.onFrame = [&](int frame) {
        playingFrames += playingFrames == frame - 1 && PlaybackStillRuns() ? 1 : 0;
        if (firstDifference < 0 && frame < played.frames &&
            (frame > static_cast<int>(recorded.size()) || HashAutoplayWorld() != recorded[frame - 1])) {
            firstDifference = frame;
        }
    };
    const AutoplayResult again = PlayStageHeadless(1, 0, replay);
    EXPECT_TRUE(ExportCrossRun(FinalStage, recording, recorded, playingFrames));
    EXPECT_EQ(firstDifference, -1) << "the playback left step at frame " << firstDifference << " of "
                                   << played.frames;
    EXPECT_EQ(again.frames, played.frames);
    EXPECT_EQ(again.clearFrame, played.clearFrame);
    EXPECT_EQ(again.livesLost, played.livesLost);
    EXPECT_EQ(FocusKind(), ObjectKind::RankingDisplay);
}

TEST(WholeGameRunTest, ANewGameFromStageOneToTheEndOfTheStaffRollInOneGo)
{
    if (!ReleaseBuild()) {
        GTEST_SKIP() << "a long run: played in the release build";
    }
    StartQuietGame();
    RunLog log;
    AutoplayOptions options;
    options.seed = 5;
    options.refillLives = true;
    options.playOn = true;
    options.maxFrames = 400000;
    options.onFrame = [&](int frame) { log.Watch(frame); };
    const auto started = std::chrono::steady_clock::now();
    const AutoplayResult run = PlayStageHeadless(1, 1, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("a new game, difficulty 1, lives refilled: %d frames (%.1f minutes of play) in %.1f s, "
                "%d lives lost\n",
                run.frames, run.frames / 3600.0, seconds, run.livesLost);
    for (std::size_t i = 0; i < log.stages.size(); i++) {
        std::printf("  stage %d from frame %d\n", log.stages[i], log.stageStarts[i]);
    }

    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 99};
    EXPECT_EQ(log.stages, expected);
    EXPECT_EQ(log.rushFights, RushFights);
    ASSERT_TRUE(run.runEnded) << "stopped after " << run.frames << " frames in stage " << StageNumber;
    EXPECT_EQ(StageNumber, StaffRollStage);
    EXPECT_EQ(FocusKind(), ObjectKind::GameOver);
}

}  // namespace
