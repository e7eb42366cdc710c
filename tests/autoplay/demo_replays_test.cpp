// The generated demo replays as the title shows them: left alone from
// start-up, the title's idle timer launches demos 1 to 8 in turn through the
// replay menu's demo launcher; each plays from its file in step to the
// heroine's first lost life, through the game over to the ranking and back
// to the title.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "autoplay/autoplay.h"
#include "flow/flow_globals.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

namespace {

constexpr int DemoCount = 8;
// Logo, intro and the idle wait come first; a demo runs about a minute.
constexpr int PassesPerDemo = 6000;
constexpr int CaptionLayer = 2000;

int FocusKind()
{
    const GameObject* focus = LiveObject(FocusObject);
    return focus != nullptr ? focus->kind : 0;
}

// The replay step's captions stay in the queue until the next pass clears
// it: a glyph on their layer where each caption starts (in pixels).
bool QueuedOnCaptionLayerAt(int x, int y)
{
    for (int i = 0; i < DrawRequestCount; i++) {
        const DrawRequest& r = DrawRequestPool[i];
        if (r.layer == CaptionLayer && r.x == x && r.y == y) {
            return true;
        }
    }
    return false;
}
bool CheckWarningQueued() { return QueuedOnCaptionLayerAt(10, 12); }
bool PlaybackCaptionQueued() { return QueuedOnCaptionLayerAt(129, 160); }

struct DemoSeen {
    int slot = -1;
    int stage = 0;
    int difficulty = -1;
    int playedFrames = 0;
    int captionFrames = 0;
    int warningFrames = 0;
    int firstWarning = -1;
    bool endedInRanking = false;
    bool titleBack = false;
};

// The demos first..last, the first launched from the title after start-up.
struct DemoStretch {
    int first;
    int last;
};

void PrintTo(const DemoStretch& stretch, std::ostream* out)
{
    *out << "demos " << stretch.first + 1 << " to " << stretch.last + 1;
}

class DemoReplaysTest : public ::testing::TestWithParam<DemoStretch> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(ZV_ASSET_DIR) / "demo" / "head.dat"))
            << "the demo replays are generated with the assets";
        NextDemoIndex = GetParam().first;
        ASSERT_EQ(StartHeadlessGame(), 0);
        HeadlessSkipDrawing(true);   // what is drawn is read from the draw queue
    }

    static void Pass()
    {
        FeedAutoplayInput(0);
        RunMainLoopPass();
    }

    // From the title (or the logo) to the next demo's launch, its playback
    // and the title after it.
    static DemoSeen WatchNextDemo()
    {
        DemoSeen seen;
        int pass = 0;
        // The launcher starts the playback in the pass the title spawns it.
        const int next = NextDemoIndex;
        while (ReplayState != ReplayStateValue::StartPlayback && pass++ < PassesPerDemo) {
            Pass();
        }
        if (ReplayState != ReplayStateValue::StartPlayback) {
            return seen;
        }
        seen.slot = NextDemoIndex == (next + 1) % DemoCount ? next : -1;
        bool playing = false;
        while (pass++ < PassesPerDemo) {
            Pass();
            if (ReplayState == ReplayStateValue::Playing) {
                if (!playing) {
                    seen.stage = StageNumber;
                    seen.difficulty = Difficulty;
                }
                playing = true;
                seen.playedFrames++;
                seen.captionFrames += PlaybackCaptionQueued() ? 1 : 0;
                if (CheckWarningQueued()) {
                    seen.warningFrames++;
                    seen.firstWarning = seen.firstWarning < 0 ? seen.playedFrames : seen.firstWarning;
                }
            } else if (playing) {
                // The game-over screen of a playback goes straight to the ranking.
                seen.endedInRanking = FocusKind() == ObjectKind::RankingDisplay;
                break;
            }
        }
        while (FocusKind() != ObjectKind::TitleScreen && pass++ < PassesPerDemo) {
            Pass();
        }
        seen.titleBack = FocusKind() == ObjectKind::TitleScreen && ReplayState == ReplayStateValue::Idle;
        return seen;
    }
};

TEST_P(DemoReplaysTest, TheIdleTitlePlaysTheDemosInTurnEachToItsEndAndBackToTheTitle)
{
    LoadDemoIndex(1);
    const int ownDifficulty = Difficulty;
    for (int slot = GetParam().first; slot <= GetParam().last; slot++) {
        SCOPED_TRACE(slot + 1);
        const int stage = DemoIndex[slot].stage;
        const DemoSeen seen = WatchNextDemo();
        std::printf("demo %d: stage %d, difficulty %d, %d frames played\n", slot + 1, seen.stage, seen.difficulty,
                    seen.playedFrames);
        ASSERT_EQ(seen.slot, slot) << "the idle demo launches the slots in turn";
        EXPECT_GE(stage, 1);
        EXPECT_EQ(seen.stage, stage);
        EXPECT_GE(seen.difficulty, 0);
        EXPECT_LE(seen.difficulty, 2);
        EXPECT_GT(seen.playedFrames, 600) << "a demo plays for a while";
        EXPECT_EQ(seen.captionFrames, seen.playedFrames);
        EXPECT_EQ(seen.warningFrames, 0) << "first check warning in frame " << seen.firstWarning;
        EXPECT_TRUE(seen.endedInRanking) << "the demo ends at its lost life";
        ASSERT_TRUE(seen.titleBack);
        EXPECT_EQ(Difficulty, ownDifficulty) << "the player's own difficulty is back";
    }
}

// Two halves of the eight, so that they can run side by side.
INSTANTIATE_TEST_SUITE_P(Demos, DemoReplaysTest, ::testing::Values(DemoStretch{0, 3}, DemoStretch{4, 7}),
                         [](const ::testing::TestParamInfo<DemoStretch>& info) {
                             return "Demos" + std::to_string(info.param.first + 1) + "To" +
                                    std::to_string(info.param.last + 1);
                         });

}  // namespace
