// Nothing a timeline places may go undrawn: every event of every stage's
// timeline, played through the stage's own handler right after the stage's
// own start, spawns only objects that its graphics set gives a picture.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/stage_pictures.h"
#include "tools/timeline_sources.h"

namespace {

const char* EventName(int stage, int code)
{
    const TimelineStageCodes* table = FindTimelineStage(stage);
    for (int i = 0; table != nullptr && i < table->eventCount; i++) {
        if (table->events[i].code == code) {
            return table->events[i].name;
        }
    }
    return "?";
}

// The check itself, on events whose pictures are known: a kind the stage
// does not cut, the kind's own set, a set borrowed through the sprite-set
// word (the warp-in flashes in as the flier it becomes, the bonus tally
// counts with the items' pictures), and an event that spawns nothing.
TEST(TimelinePictures, TellsAnUndrawnSpawnFromOneDrawnThroughItsKindOrItsSpriteSet)
{
    struct Case {
        int stage;
        int code;
        std::vector<int> undrawnKinds;
    };
    const Case cases[] = {
        {7, 16, {125, 125, 125, 125, 125, 125}},  // stage 7 cuts no kind 125
        {3, 16, {}},                                // stage 3 does
        {12, 22, {163, 163, 163, 163}},             // the four followers; their leader shows
        {11, 22, {}},                               // stage 11 cuts the followers
        {10, 33, {}},                               // kind 159 drawn from set 124
        {6, 50, {}},                                // kind 33 drawn from set 117
        {9, 33, {155}},                             // the repeat spawner stage 9 does not cut
        {9, 62, {}},                                // the recall spawns nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " code " << c.code);
        StartStageForPictures(c.stage);
        if (HasFatalFailure()) {
            return;
        }
        std::vector<int> kinds;
        for (const UndrawnSpawn& spawn : UndrawnSpawnsOfEvent(c.code, 320, 300)) {
            kinds.push_back(spawn.kind);
        }
        EXPECT_EQ(kinds, c.undrawnKinds);
    }
}

class StageTimelinePictures : public testing::TestWithParam<int> {};

TEST_P(StageTimelinePictures, EveryEventSpawnsOnlyWhatItsStageDraws)
{
    const int stageNumber = GetParam();
    const std::string path = TimelineSourcePath(stageNumber);
    std::vector<TimelineEntry> entries;
    std::vector<int> lines;
    int stage = 0;
    std::string error;
    ASSERT_TRUE(CompileTimelineSource(ReadTextFile(path), path, entries, stage, error, &lines)) << error;
    ASSERT_EQ(stage, stageNumber);
    StartStageForPictures(stageNumber);
    ASSERT_FALSE(HasFatalFailure());
    int events = 0;
    for (int i = 0; i < TimelineLength; i++) {
        const TimelineEntry& e = entries[i];
        if (e.code == 0) {
            continue;
        }
        events++;
        const std::vector<UndrawnSpawn> undrawn = UndrawnSpawnsOfEvent(e.code, e.x, e.y);
        if (undrawn.empty()) {
            continue;
        }
        std::ostringstream kinds;
        for (const UndrawnSpawn& spawn : undrawn) {
            kinds << " " << spawn.kind << (spawn.spriteSet != spawn.kind ? " (set " + std::to_string(spawn.spriteSet) + ")" : "");
        }
        ADD_FAILURE() << path << ":" << lines[i] << ": stage " << stageNumber << ", " << EventName(stageNumber, e.code)
                      << " (" << e.code << ") places what the stage does not draw: kind" << kinds.str();
    }
    EXPECT_GT(events, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages1To17, StageTimelinePictures, testing::Range(1, 18));

}  // namespace
