// Timelines of any contents played by the real game: a user may edit the
// developer build's dataNN.dat into anything. Each stage is started through
// the main loop headless, its timeline overwritten by entries from a
// generator of the test's own (every code 0-255 and a few outside, positions
// ordinary, zero, negative and near the ends of the 32-bit range, an event
// on most frames) and played with the auto shot held and lives refilled.
// The sanitized build turns any stray index or overflow into a failure; the
// test itself checks that the game keeps running, every slot holder stays
// -1 or in the pool and the stage keeps moving.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "flow/flow_globals.h"
#include "flow/stage_start.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "framework/stage_timeline.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "platform/headless/headless.h"
#include "stages/stage_controller.h"
#include "support/test_support.h"

namespace {

constexpr int FramesPlayed = 1500;
constexpr int NoCues = TimelineLength;   // boss cues never drawn

struct TimelineRun {
    int stage;
    std::uint64_t seed;
    int cuesFrom;     // entries before this one (from the first) draw none of the stage's boss cues
    bool crowded;     // explosions keep all but a few slots of the pool taken
    int difficulty;
    int firstEntry;   // where the cursor starts, as the developer build's skip key moves it
};

// The last 600 entries, then the last one held: the cursor stays on it.
constexpr int NearEnd = TimelineLength - 600;

void PrintTo(const TimelineRun& run, std::ostream* out)
{
    *out << "stage " << run.stage << " seed " << run.seed << " boss cues from " << run.cuesFrom
         << (run.crowded ? " crowded" : "") << " difficulty " << run.difficulty << " from entry " << run.firstEntry;
}

// Per stage: boss cues anywhere (the boss may come at once) at the hardest
// difficulty; cues only late, in a pool so full that most spawns find no
// room (the events, then the boss and its parts); none at all, the whole run
// in the timeline part and, where the controller reads entries by frame, at
// its end. The bonus stages 6 and 13 read entries by distance from the
// first.
const TimelineRun TimelineRuns[] = {
    {1, 11, 0, false, 3, 0}, {1, 12, 400, true, 1, 0}, {1, 13, NoCues, false, 0, NearEnd},
    {2, 21, 0, false, 3, 0}, {2, 22, 400, true, 1, 0}, {2, 23, NoCues, false, 0, NearEnd},
    {3, 31, 0, false, 3, 0}, {3, 32, 400, true, 1, 0}, {3, 33, NoCues, false, 0, NearEnd},
    {4, 41, 0, false, 3, 0}, {4, 42, 400, true, 1, 0}, {4, 43, NoCues, false, 0, NearEnd},
    {5, 51, 0, false, 3, 0}, {5, 52, 400, true, 1, 0}, {5, 53, NoCues, false, 0, NearEnd},
    {6, 61, 0, false, 3, 0}, {6, 62, 400, true, 1, 0}, {6, 63, NoCues, false, 0, 0},
    {7, 71, 0, false, 3, 0}, {7, 72, 400, true, 1, 0}, {7, 73, NoCues, false, 0, NearEnd},
    {8, 81, 0, false, 3, 0}, {8, 82, 400, true, 1, 0}, {8, 83, NoCues, false, 0, NearEnd},
    {9, 91, 0, false, 3, 0}, {9, 92, 400, true, 1, 0}, {9, 93, NoCues, false, 0, NearEnd},
    {10, 101, 0, false, 3, 0}, {10, 102, 400, true, 1, 0}, {10, 103, NoCues, false, 0, NearEnd},
    {11, 111, 0, false, 3, 0}, {11, 112, 400, true, 1, 0}, {11, 113, NoCues, false, 0, NearEnd},
    {12, 121, 0, false, 3, 0}, {12, 122, 400, true, 1, 0}, {12, 123, NoCues, false, 0, NearEnd},
    {13, 131, 0, false, 3, 0}, {13, 132, 400, true, 1, 0}, {13, 133, NoCues, false, 0, 0},
    {14, 141, 0, false, 3, 0}, {14, 142, 400, true, 1, 0}, {14, 143, NoCues, false, 0, NearEnd},
    {15, 151, 0, false, 3, 0}, {15, 152, 400, true, 1, 0}, {15, 153, NoCues, false, 0, NearEnd},
    {16, 161, 0, false, 3, 0}, {16, 162, 400, true, 1, 0}, {16, 163, NoCues, false, 0, NearEnd},
    {17, 171, 0, false, 3, 0}, {17, 172, 400, true, 1, 0}, {17, 173, NoCues, false, 0, NearEnd},
};

// splitmix64: the test's own numbers, never the game's generator.
struct Numbers {
    std::uint64_t state;
    std::uint64_t Next()
    {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

const int ExtremeValues[] = {INT_MIN, INT_MIN + 1, INT_MIN + 7, INT_MAX, INT_MAX - 1, INT_MAX - 7,
                             1 << 30, -(1 << 30), 1 << 28, -(1 << 28), 65536, -65536};
const int OddCodes[] = {-1, -255, INT_MIN, INT_MAX, 256, 257, 1000, 65535};

int DrawPosition(Numbers& numbers)
{
    switch (numbers.Below(8)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return numbers.Below(448) - 64;   // on the screen and a little past it
    case 4:
        return 0;
    case 5:
        return -1 - numbers.Below(2000);
    case 6:
        return ExtremeValues[numbers.Below(static_cast<int>(std::size(ExtremeValues)))];
    default:
        return static_cast<int>(static_cast<std::uint32_t>(numbers.Next()));
    }
}

// The codes whose event ends a stage's timeline part (its boss, a bonus
// stage's tally or goal, absolute and relative), stage 1 first; 0 ends a row.
constexpr int BossCues[17][4] = {
    {20}, {20}, {50}, {50}, {50}, {50, 100}, {50}, {50}, {50, 51}, {50},
    {50, 51}, {50, 51}, {50, 100}, {50, 51, 52}, {50}, {50, 51, 52}, {50, 51, 52},
};

bool IsBossCue(int stage, int code)
{
    for (const int cue : BossCues[stage - 1]) {
        if (cue != 0 && cue == code) {
            return true;
        }
    }
    return false;
}

// From firstEntry on (wrapping round): every code 0-255 within the first
// stretch (a shuffled pass over all of them, spread over empty frames), then
// random codes; the stage's boss cues only from cuesFrom entries on.
void FillTimeline(Numbers& numbers, int stage, int cuesFrom, int firstEntry)
{
    std::vector<int> allCodes;
    for (int code = 0; code < 256; code++) {
        allCodes.push_back(code);
    }
    for (int i = 255; i > 0; i--) {
        std::swap(allCodes[i], allCodes[numbers.Below(i + 1)]);
    }
    std::size_t nextOfAll = 0;
    for (int k = 0; k < TimelineLength; k++) {
        const int n = (firstEntry + k) % TimelineLength;
        int code = 0;
        const int pick = numbers.Below(16);
        if (pick < 5) {
            code = 0;
        } else if (pick == 5) {
            code = OddCodes[numbers.Below(static_cast<int>(std::size(OddCodes)))];
        } else if (nextOfAll < allCodes.size()) {
            code = allCodes[nextOfAll++];
        } else {
            code = numbers.Below(256);
        }
        while (k < cuesFrom && IsBossCue(stage, code)) {
            code = 1 + numbers.Below(255);
        }
        const int x = DrawPosition(numbers);
        const int y = DrawPosition(numbers);
        StageTimeline[n] = TimelineEntry{code, x, y};
    }
}

void FeedPad(int canonical)
{
    static std::vector<HeadlessInput> script(2);
    for (HeadlessInput& in : script) {
        in.padButtons = RemapButtons(1, canonical);
    }
    HeadlessSetInputScript(script);
}

// Explosions in every free slot but keepFree.
void CrowdPool(int keepFree)
{
    int free = 0;
    for (const GameObject& object : ObjectPool) {
        free += object.kind == ObjectKind::FreeSlot ? 1 : 0;
    }
    for (; free > keepFree; free--) {
        if (SpawnObject(ObjectKind::Explosion, 1280, 960, 400) < 0) {
            break;
        }
    }
}

const GameObject* Controller()
{
    return ObjectOfKind(StageControllerObject, ObjectKind::StageController);
}

bool HolderInRange(int slot)
{
    return slot == -1 || IsPoolSlot(slot);
}

class RandomTimelinesTest : public ::testing::TestWithParam<TimelineRun> {};

TEST_P(RandomTimelinesTest, PlaysWithoutFaultAndKeepsItsSlotsInThePool)
{
    const TimelineRun run = GetParam();
    StartQuietGame();
    if (HasFatalFailure()) {
        return;
    }
    StageNumber = run.stage;
    Difficulty = run.difficulty;
    ReplayState = ReplayStateValue::Idle;
    StartStage(0, 1);

    Numbers numbers{run.seed};
    Numbers steering{run.seed ^ 0x5A5A5A5Aull};
    int filledStage = 0;   // the stage whose loaded timeline was overwritten
    int firstControllerAge = -1;
    int direction = 0;
    for (int frame = 1; frame <= FramesPlayed; frame++) {
        if (PlayerState.lives < 2) {
            PlayerState.lives = 2;
        }
        if (frame % 8 == 1) {
            const int directions[] = {0, GameButton::Left, GameButton::Right, GameButton::Up, GameButton::Down};
            direction = directions[steering.Below(5)];
        }
        if (run.crowded && filledStage != 0) {
            CrowdPool(steering.Below(5));
        }
        FeedPad(GameButton::AutoShot | direction);
        RunMainLoopPass();
        ASSERT_NE(Running, 0) << "frame " << frame;

        // A stage loads its timeline on entry: overwrite it once loaded.
        const GameObject* controller = Controller();
        if (controller != nullptr && controller->state != ControllerState::Entry && StageNumber != filledStage &&
            StageNumber >= 1 && StageNumber <= 17) {
            const int firstEntry = StageNumber == run.stage ? run.firstEntry : 0;
            FillTimeline(numbers, StageNumber, run.cuesFrom, firstEntry);
            TimelineCursor = firstEntry;
            filledStage = StageNumber;
            firstControllerAge = controller->age;
        }

        ASSERT_TRUE(IsPoolSlot(PoolCursor)) << "frame " << frame;
        const int holders[] = {FocusObject,           SavedFocusObject,      StageControllerObject,
                               ScoreWatcherObject,    AttackTimerObject,     HorizonBackdropObject,
                               HorizonStripFarObject, HorizonStripNearObject, GroundScrollerObject,
                               CrosshairObject};
        for (int holder : holders) {
            ASSERT_TRUE(HolderInRange(holder)) << "holder " << holder << " at frame " << frame;
        }
        ASSERT_GE(TimelineCursor, 0) << "frame " << frame;
        ASSERT_LE(TimelineCursor, TimelineLength) << "frame " << frame;
    }

    // The stage is still played: a controller of the run that has aged
    // along with the frames (no freeze or wait held the loop still), or the
    // run went on to a later stage.
    ASSERT_NE(filledStage, 0) << "the stage never left its entry";
    const GameObject* controller = Controller();
    ASSERT_NE(controller, nullptr);
    if (StageNumber == run.stage) {
        EXPECT_GT(controller->age - firstControllerAge, FramesPlayed / 2) << "controller state " << controller->state;
    }
    // The heroine is still there (her ship, the mount she rides, her
    // crash), not lost to a spawn that found no room.
    const GameObject* focus = LiveObject(FocusObject);
    ASSERT_NE(focus, nullptr) << "the focus holder is " << FocusObject;
    EXPECT_NE(focus->kind, ObjectKind::GameOver);
    EXPECT_NE(focus->kind, ObjectKind::ContinuePrompt);
}

INSTANTIATE_TEST_SUITE_P(EachStage, RandomTimelinesTest, ::testing::ValuesIn(TimelineRuns),
                         [](const ::testing::TestParamInfo<TimelineRun>& info) {
                             return "Stage" + std::to_string(info.param.stage) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
