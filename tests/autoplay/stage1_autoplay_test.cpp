// Stage 1 played headless by the autoplay policy from a new game through its
// timeline and boss 1 to the start of stage 2; the run recorded by the
// game's own recorder, saved, loaded and played back in step frame by frame.
// With ZV_CROSS_DIR set, the recording and its hashes are left there for the
// other test build to play (cross_build_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "autoplay/autoplay.h"
#include "autoplay/cross_build.h"
#include "flow/flow_globals.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/random.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "platform/headless/headless.h"
#include "stages/stage_controller.h"
#include "support/test_support.h"

namespace {

// Stage 1's timeline hands over to the boss at frame 4440; the fight and the
// sinking horizon take a few thousand more at most.
constexpr int FrameBound = 12000;

int CountKind(int kind)
{
    int n = 0;
    for (const GameObject& o : ObjectPool) {
        n += o.kind == kind ? 1 : 0;
    }
    return n;
}

int CountEnemies()
{
    int n = 0;
    for (const GameObject& o : ObjectPool) {
        n += (o.kind != ObjectKind::FreeSlot && o.collisionClass == CollisionClass::Enemy) ? 1 : 0;
    }
    return n;
}

int ControllerState()
{
    const GameObject* controller = ObjectOfKind(StageControllerObject, ObjectKind::StageController);
    return controller != nullptr ? controller->state : -1;
}

// Saves the frames worth looking at when ZV_FRAME_DIR names a folder.
class FrameSaver {
public:
    FrameSaver()
    {
        if (const char* dir = std::getenv("ZV_FRAME_DIR")) {
            dir_ = dir;
            std::filesystem::create_directories(dir_);
        }
    }

    void Save(const char* name)
    {
        if (dir_.empty() || saved_.count(name) != 0) {
            return;
        }
        saved_.insert(name);
        const std::string path = dir_ + "/" + name + ".bmp";
        EXPECT_TRUE(WriteSurfaceBmp(HeadlessPresentedFrame(), path.c_str())) << path;
    }

    // After every frame of the stage 1 run.
    void Look(int frame)
    {
        if (dir_.empty()) {
            return;
        }
        if (StageNumber == 1 && CountKind(ObjectKind::TitleCard) > 0 && frame == 60) {
            Save("stage1_title_card");
        }
        if (StageNumber == 1 && frame >= 800 && frame < 4400) {
            const int n = CountEnemies();
            if (n > busiest_) {
                busiest_ = n;
                busiestFrame_ = frame;
                Keep("stage1_wave");
            }
        }
        const GameObject* timer = ObjectOfKind(AttackTimerObject, ObjectKind::AttackTimer);
        if (StageNumber == 1 && CountKind(ObjectKind::Boss1) > 0) {
            if (CountKind(ObjectKind::AttackNameBanner) > 0 || CountKind(ObjectKind::CutInPortrait) > 0) {
                Save("stage1_boss_banner");
            }
            if (timer != nullptr && timer->timer > 0 && ++bossFrames_ == 200) {
                Save("stage1_boss_attack");
            }
            if (CountKind(ObjectKind::EnemyBulletB) >= 20) {
                Save("stage1_boss_streams");
            }
        }
        if (timer != nullptr && timer->countdown == 200) {
            Save(timer->phase >= 0 ? "stage1_boss_captured" : "stage1_boss_failed");
        }
        if (StageNumber == 1 && ControllerState() == ControllerState::Sinking && ++sinking_ == 10) {
            Save("stage1_clear_sinking");
        }
        if (StageNumber == 2) {
            stage2Frames_++;
            if (stage2Frames_ == 60) {
                Save("stage2_title_card");
            }
        }
    }

    void Finish()
    {
        if (!kept_.empty()) {
            std::printf("busiest stage-1 frame: %d with %d enemies\n", busiestFrame_, busiest_);
        }
    }

private:
    void Keep(const char* name)
    {
        // The busiest frame so far replaces the last one kept.
        kept_ = name;
        const std::string path = dir_ + "/" + name + ".bmp";
        EXPECT_TRUE(WriteSurfaceBmp(HeadlessPresentedFrame(), path.c_str())) << path;
    }

    std::string dir_;
    std::set<std::string> saved_;
    std::string kept_;
    int busiest_ = 0;
    int busiestFrame_ = -1;
    int bossFrames_ = 0;
    int sinking_ = 0;
    int stage2Frames_ = 0;
};

class Stage1AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(StartHeadlessGame(), 0);
        HeadlessSkipDrawing(std::getenv("ZV_FRAME_DIR") == nullptr);
        for (int k = 0; k < GameButtonCount; k++) {
            KeyConfig[k] = CanonicalButtonBits[k];
        }
        StickMode = 0;
        PitchInversion = 0;
        VoiceMode = 0;
    }
};

TEST_F(Stage1AutoplayTest, ClearedWithLivesRefilledAndItsRecordingPlaysBackInStep)
{
    ForgetCrossRun(1);
    FrameSaver saver;
    std::vector<std::uint64_t> recorded;
    AutoplayOptions record;
    record.mode = AutoplayMode::Record;
    record.seed = 7;
    record.refillLives = true;
    record.maxFrames = FrameBound;
    record.onFrame = [&](int frame) {
        recorded.push_back(HashAutoplayWorld());
        saver.Look(frame);
    };
    const AutoplayResult played = PlayStageHeadless(1, 1, record);
    saver.Finish();
    std::printf("stage 1, difficulty 1, lives refilled: %d frames, boss at %d, clear at %d, %d lives lost\n",
                played.frames, played.bossFrame, played.clearFrame, played.livesLost);

    ASSERT_TRUE(played.bossReached);
    ASSERT_TRUE(played.cleared) << "stopped in controller state " << ControllerState() << " after "
                                << played.frames << " frames";
    EXPECT_FALSE(played.runEnded);
    EXPECT_EQ(played.stageReached, 2);
    EXPECT_GE(played.bossFrame, 4440);
    EXPECT_GT(played.clearFrame, played.bossFrame);
    // Stage 2 has started: its controller is past its entry.
    EXPECT_EQ(StageNumber, 2);
    EXPECT_NE(ControllerState(), ControllerState::Entry);

    // The recording: stage 1 at difficulty 1, one run per input change, and
    // well within the buffer.
    ASSERT_EQ(ReplayState, ReplayStateValue::Recording);
    EXPECT_EQ(ReplayBuffer[0].flags, 1);
    EXPECT_EQ(ReplayBuffer[1].flags, ReplayFormatVersion);
    EXPECT_EQ(ReplayBuffer[1].runLength, 1);
    EXPECT_LT(ReplayEntryIndex, ReplayEntryCount / 2);
    int recordedFrames = 0;
    for (int i = ReplayHeaderEntries; i <= ReplayEntryIndex; i++) {
        ASSERT_GE(ReplayBuffer[i].runLength, 1) << i;
        recordedFrames += ReplayBuffer[i].runLength;
    }
    EXPECT_EQ(recordedFrames, played.frames);

    // Saved to a slot, the buffer wiped, loaded back: the game's own files.
    ASSERT_EQ(SaveOrLoadReplaySlot(0, 0), 0);
    ASSERT_TRUE(std::filesystem::exists("replay/replay01.dat"));
    EXPECT_EQ(std::filesystem::file_size("replay/replay01.dat"), 120000u);
    static ReplayEntry recording[ReplayEntryCount];
    std::memcpy(recording, ReplayBuffer, sizeof ReplayBuffer);
    std::memset(ReplayBuffer, 0, sizeof ReplayBuffer);
    SaveOrLoadReplayIndex(1);
    ASSERT_EQ(SaveOrLoadReplaySlot(0, 1), 0);
    ASSERT_EQ(ReplayBuffer[0].flags, 1);

    // Played back on a game started afresh, at another difficulty and clock;
    // the run started from a front-end frame, its playback between frames:
    // a playback starts in step whoever starts it.
    ASSERT_EQ(StartHeadlessGame(), 0);
    HeadlessSkipDrawing(std::getenv("ZV_FRAME_DIR") == nullptr);
    HeadlessSetClock(123457);
    ASSERT_EQ(SaveOrLoadReplaySlot(0, 1), 0);
    AutoplayOptions replay;
    replay.mode = AutoplayMode::Replay;
    replay.start = AutoplayStart::BetweenFrames;
    replay.refillLives = true;
    replay.maxFrames = played.frames;
    int firstDifference = -1;
    replay.onFrame = [&](int frame) {
        ASSERT_EQ(ReplayState, ReplayStateValue::Playing) << "frame " << frame;
        if (firstDifference < 0 &&
            (frame > static_cast<int>(recorded.size()) || HashAutoplayWorld() != recorded[frame - 1])) {
            firstDifference = frame;
        }
    };
    const AutoplayResult again = PlayStageHeadless(3, 0, replay);
    EXPECT_TRUE(ExportCrossRun(1, recording, recorded, played.frames));
    EXPECT_EQ(firstDifference, -1) << "the playback left step at frame " << firstDifference;
    EXPECT_EQ(again.frames, played.frames);
    EXPECT_EQ(again.clearFrame, played.clearFrame);
    EXPECT_EQ(again.livesLost, played.livesLost);
    EXPECT_EQ(Difficulty, 1);
}

TEST_F(Stage1AutoplayTest, EachDifficultyWithoutRefilledLives)
{
    // Difficulty 0 must get to the boss; the others are measured only.
    for (int difficulty = 0; difficulty <= 3; difficulty++) {
        SCOPED_TRACE(difficulty);
        ASSERT_EQ(StartHeadlessGame(), 0);
        HeadlessSkipDrawing(std::getenv("ZV_FRAME_DIR") == nullptr);
        AutoplayOptions options;
        options.seed = 11;
        options.maxFrames = FrameBound;
        const AutoplayResult result = PlayStageHeadless(1, difficulty, options);
        std::printf("stage 1, difficulty %d, 2 lives: %d frames, boss %s (frame %d), %s, %d lives lost%s\n",
                    difficulty, result.frames, result.bossReached ? "reached" : "not reached", result.bossFrame,
                    result.cleared ? "cleared" : "not cleared", result.livesLost,
                    result.runEnded ? ", run ended" : "");
        if (difficulty == 0) {
            EXPECT_TRUE(result.bossReached);
        }
    }
}

TEST_F(Stage1AutoplayTest, ThePolicyLeavesTheGamesRandomNumbersAloneAndRepeatsItselfFromItsSeed)
{
    StartAutoplayRun(1, 1, AutoplayMode::Play);
    AutoplayPolicy policy = MakeAutoplayPolicy(3);
    static RandomGeneratorState before;
    static RandomGeneratorState after;
    std::vector<int> inputs;
    for (int frame = 0; frame < 900; frame++) {
        SaveRandomState(&before);
        AutoplayPolicy twin = policy;
        const int input = NextAutoplayInput(policy);
        SaveRandomState(&after);
        ASSERT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "frame " << frame;
        ASSERT_EQ(NextAutoplayInput(twin), input) << "frame " << frame;
        inputs.push_back(input);
        FeedAutoplayInput(input);
        RunMainLoopPass();
    }
    // It steered and fired: some frames hold a direction, most the auto shot.
    const auto steering = std::count_if(inputs.begin(), inputs.end(), [](int in) { return (in & 0xF) != 0; });
    const auto firing =
        std::count_if(inputs.begin(), inputs.end(), [](int in) { return (in & GameButton::AutoShot) != 0; });
    EXPECT_GT(steering, 0);
    EXPECT_GT(firing, 800);
}

}  // namespace
