// The timeline decompiler: every stage's timeline file turns into text that
// compiles back to the same bytes, and an edited file that cannot come back
// so says why.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "timeline_compiler/timeline_source.h"
#include "support/test_support.h"
#include "tools/timeline_sources.h"

namespace timeline_decompile_test {

std::string TwoDigits(int stage)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", stage);
    return digits;
}

std::string ShippedFile(int stage)
{
    return std::string(ZV_ASSET_DIR) + "/data/data" + TwoDigits(stage) + ".dat";
}

// Only stages 1 to 17 are checked, since stage 18 has no event table and is refused in
// RefusesWhatItCannotRead.
TEST(TimelineDecompile, EveryStageTimelineComesBackByteForByte)
{
    for (int stage = 1; stage <= 17; stage++) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const std::vector<unsigned char> shipped = ReadTestFile(ShippedFile(stage));
        ASSERT_EQ(shipped.size(), static_cast<std::size_t>(TimelineFileBytes));
        ASSERT_EQ(TimelineStageOfFileName(ShippedFile(stage)), stage);

        std::string text;
        std::string error;
        ASSERT_TRUE(DecompileTimelineImage(shipped, stage, "out.txt", text, error)) << error;
        std::vector<TimelineEntry> entries;
        int compiledStage = 0;
        ASSERT_TRUE(CompileTimelineSource(text, "out.txt", entries, compiledStage, error)) << error;
        EXPECT_EQ(compiledStage, stage);
        EXPECT_EQ(TimelineFileImage(entries), shipped);
        EXPECT_EQ(DecompileTimeline(entries, stage), text);

        // The same events as the hand-written source, which compiles to the shipped file.
        std::vector<TimelineEntry> fromSource;
        ASSERT_TRUE(CompileTimelineSource(ReadTextFile(TimelineSourcePath(stage)), TimelineSourcePath(stage), fromSource,
                                          compiledStage, error))
            << error;
        EXPECT_EQ(TimelineFileImage(fromSource), shipped);
    }
}

// A stage's shipped image with one entry changed, as the editor leaves it.
struct Edit {
    const char* name;
    int stage;
    // Index of the entry to overwrite; -1 picks the first entry whose code is nonzero.
    int entry;
    TimelineEntry value;
    bool comesBack;
    const char* reason;   // part of the error when it does not
};

TEST(TimelineDecompile, EditedFilesComeBackOrSayWhyNot)
{
    // Failing cases give only a part of the error: the last entry fails with just the "out.txt:"
    // location, and an empty entry or stage 13's code -3 fails because it would compile back as
    // {0, 0, 0}.
    const Edit edits[] = {
        {"an event of the stage at a free frame", 3, 123, {14, 100, 200}, true, ""},
        {"an event removed", 1, -1, {0, 0, 0}, true, ""},
        {"an event on the last entry", 3, 4999, {14, 100, 200}, false, "out.txt:"},
        {"a code the stage has no event for", 3, 123, {100, 100, 200}, false, "unknown event \"100\""},
        {"a position outside the frame", 3, 123, {14, 1280, 200}, false, "position (1280, 200)"},
        {"an empty entry with a position", 3, 123, {0, 5, 6}, false,
         "entry 123 {0, 5, 6} comes back as {0, 0, 0}: an entry without an event keeps no position"},
        {"stage 13's negative code", 13, 77, {-3, 0, 0}, false, "entry 77 {-3, 0, 0} comes back as {0, 0, 0}"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        std::vector<unsigned char> bytes = ReadTestFile(ShippedFile(e.stage));
        std::vector<TimelineEntry> entries;
        std::string error;
        ASSERT_TRUE(ReadTimelineFileImage(bytes, entries, error)) << error;
        int at = e.entry;
        // For stage 1 this scan finds the first event, and writing {0, 0, 0} over it removes that
        // event.
        if (at < 0) {   // the first event there is
            at = 0;
            while (entries[at].code == 0) {
                at++;
            }
        }
        entries[at] = e.value;
        bytes = TimelineFileImage(entries);

        std::string text;
        EXPECT_EQ(DecompileTimelineImage(bytes, e.stage, "out.txt", text, error), e.comesBack) << error;
        // Even when an edit cannot come back, text is still produced, unlike the refusals below,
        // which leave text empty.
        EXPECT_FALSE(text.empty());
        if (!e.comesBack) {
            EXPECT_NE(error.find(e.reason), std::string::npos) << error;
            continue;
        }
        std::vector<TimelineEntry> again;
        int stage = 0;
        ASSERT_TRUE(CompileTimelineSource(text, "out.txt", again, stage, error)) << error;
        // The accepted edit must compile back to the edited bytes, not to the shipped ones.
        EXPECT_EQ(TimelineFileImage(again), bytes);
    }
}

TEST(TimelineDecompile, RefusesWhatItCannotRead)
{
    const std::vector<unsigned char> stage1 = ReadTestFile(ShippedFile(1));
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        int stage;
        const char* reason;
    };
    // A 30000-byte prefix of stage 1 gets a size error naming both sizes; stages 0 and 18 get a
    // missing-table error for a valid image.
    const Case cases[] = {
        {"a short file", std::vector<unsigned char>(stage1.begin(), stage1.begin() + 30000), 1,
         "60000 bytes, not 30000"},
        {"the final stage, which has no events", stage1, 18, "no event table for stage 18"},
        {"no stage", stage1, 0, "no event table for stage 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts non-empty so that the empty-text check proves a refusal clears the output.
        std::string text = "old";
        std::string error;
        EXPECT_FALSE(DecompileTimelineImage(c.bytes, c.stage, "out.txt", text, error));
        EXPECT_TRUE(text.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(TimelineDecompile, FileNamesNameTheirStage)
{
    // Only dataNN.dat and stageNN.txt give a stage, with exactly two digits and in any case,
    // behind either slash; one or three digits, letters, the other extension or an empty name give
    // 0.
    const std::pair<const char*, int> cases[] = {
        {"data03.dat", 3},
        {"build/release/game/data17.dat", 17},
        {"C:\\game\\DATA09.DAT", 9},
        {"data/timelines/stage05.txt", 5},
        {"data3.dat", 0},
        {"data03.txt", 0},
        {"stage05.dat", 0},
        {"dataxy.dat", 0},
        {"data033.dat", 0},
        {"", 0},
    };
    for (const auto& [name, stage] : cases) {
        EXPECT_EQ(TimelineStageOfFileName(name), stage) << name;
    }
}

}  // namespace timeline_decompile_test
