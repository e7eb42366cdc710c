// Stages 2 to 17 each played headless by the autoplay policy from their own
// start, lives refilled, through their timelines and bosses (stage 13 to its
// tally) to the start of the next stage; each run recorded by the game's own
// recorder, saved, loaded and played back on a fresh game in step frame by
// frame. A playback leaves a bonus stage for the title once the stage
// controller's age reaches its time-out: stages 6 and 13 play back in step up
// to there, and a playback of stages 5 and 12 ends on entering the next.
// With ZV_CROSS_DIR set, each run's recording and hashes are left there for
// the other test build to play (cross_build_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "autoplay/autoplay.h"
#include "autoplay/cross_build.h"
#include "flow/flow_globals.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "platform/headless/headless.h"
#include "stages/stage_controller.h"
#include "support/test_support.h"

namespace {

struct StageRun {
    int stage;
    int frameBound;   // the clear and the next stage's start come before this
};

void PrintTo(const StageRun& run, std::ostream* out)
{
    *out << "stage " << run.stage;
}

const StageRun StageRuns[] = {
    {2, 9000},  {3, 10000}, {4, 10000},  {5, 12000},  {6, 6000},   {7, 10000},
    {8, 10000}, {9, 12000}, {10, 10000}, {11, 10000}, {12, 10000}, {13, 6000},
    {14, 12000}, {15, 12000}, {16, 12000}, {17, 12000},
};

const GameObject* Controller()
{
    return ObjectOfKind(StageControllerObject, ObjectKind::StageController);
}

int ControllerStateNow()
{
    const GameObject* controller = Controller();
    return controller != nullptr ? controller->state : -1;
}

class StageRunsTest : public ::testing::TestWithParam<StageRun> {};

TEST_P(StageRunsTest, ClearedWithLivesRefilledAndItsRecordingPlaysBackInStep)
{
    const StageRun run = GetParam();
    ForgetCrossRun(run.stage);
    StartQuietGame();

    std::vector<std::uint64_t> recorded;
    AutoplayOptions record;
    record.mode = AutoplayMode::Record;
    record.seed = 7;
    record.refillLives = true;
    record.maxFrames = run.frameBound;
    record.onFrame = [&](int) { recorded.push_back(HashAutoplayWorld()); };
    const AutoplayResult played = PlayStageHeadless(run.stage, 1, record);
    std::printf("stage %d, difficulty 1, lives refilled: %d frames, boss at %d, clear at %d, %d lives lost, "
                "%d replay entries\n",
                run.stage, played.frames, played.bossFrame, played.clearFrame, played.livesLost, ReplayEntryIndex);

    ASSERT_TRUE(played.bossReached) << "stopped in controller state " << ControllerStateNow();
    ASSERT_TRUE(played.cleared) << "stopped in controller state " << ControllerStateNow() << " after "
                                << played.frames << " frames";
    EXPECT_FALSE(played.runEnded);
    EXPECT_EQ(played.stageReached, run.stage + 1);
    EXPECT_NE(ControllerStateNow(), ControllerState::Entry);

    // The recording holds every frame of the run, within the buffer.
    ASSERT_EQ(ReplayState, ReplayStateValue::Recording);
    EXPECT_EQ(ReplayBuffer[0].flags, run.stage);
    EXPECT_EQ(ReplayBuffer[1].runLength, 1);
    ASSERT_LT(ReplayEntryIndex, ReplayEntryCount);
    int recordedFrames = 0;
    for (int i = ReplayHeaderEntries; i <= ReplayEntryIndex; i++) {
        ASSERT_GE(ReplayBuffer[i].runLength, 1) << i;
        recordedFrames += ReplayBuffer[i].runLength;
    }
    EXPECT_EQ(recordedFrames, played.frames);

    // Saved, the buffer wiped, loaded back on a fresh game, and played.
    ASSERT_EQ(SaveOrLoadReplaySlot(run.stage - 1, 0), 0);
    static ReplayEntry recording[ReplayEntryCount];
    std::memcpy(recording, ReplayBuffer, sizeof ReplayBuffer);
    std::memset(ReplayBuffer, 0, sizeof ReplayBuffer);
    StartQuietGame();
    HeadlessSetClock(98765);
    ASSERT_EQ(SaveOrLoadReplaySlot(run.stage - 1, 1), 0);
    ASSERT_EQ(ReplayBuffer[0].flags, run.stage);

    AutoplayOptions replay;
    replay.mode = AutoplayMode::Replay;
    replay.refillLives = true;
    replay.maxFrames = played.frames;
    int checkedFrames = 0;
    int firstDifference = -1;
    int titleFrame = -1;
    bool stopped = false;   // the title's own demos may start a playback later
    replay.onFrame = [&](int frame) {
        if (titleFrame < 0 && ReplayState != ReplayStateValue::Playing) {
            titleFrame = frame;
        }
        stopped = stopped || !PlaybackStillRuns();
        if (stopped) {
            return;
        }
        checkedFrames = frame;
        if (firstDifference < 0 &&
            (frame > static_cast<int>(recorded.size()) || HashAutoplayWorld() != recorded[frame - 1])) {
            firstDifference = frame;
        }
    };
    const AutoplayResult again = PlayStageHeadless(1, 0, replay);
    EXPECT_TRUE(ExportCrossRun(run.stage, recording, recorded, checkedFrames));
    EXPECT_EQ(firstDifference, -1) << "the playback left step at frame " << firstDifference << " of "
                                   << played.frames;
    EXPECT_EQ(again.livesLost, played.livesLost);
    if (IsBonusStage(run.stage)) {
        // In step to the time-out, then the title after the darkening.
        EXPECT_EQ(checkedFrames, PlaybackDarkenAge - 2);
        EXPECT_EQ(titleFrame, checkedFrames + 62);
    } else if (IsBonusStage(run.stage + 1)) {
        // In step through the clear; the bonus stage entered late ends it.
        EXPECT_GE(checkedFrames, played.clearFrame);
        EXPECT_EQ(titleFrame, checkedFrames + 1);
        EXPECT_EQ(again.clearFrame, played.clearFrame);
    } else {
        EXPECT_EQ(checkedFrames, played.frames);
        EXPECT_EQ(titleFrame, -1);
        EXPECT_EQ(again.frames, played.frames);
        EXPECT_EQ(again.clearFrame, played.clearFrame);
        EXPECT_EQ(again.stageReached, run.stage + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EachStage, StageRunsTest, ::testing::ValuesIn(StageRuns),
                         [](const ::testing::TestParamInfo<StageRun>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
