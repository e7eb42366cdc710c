// Stage timelines: which file a stage reads, and short, long, missing and
// archived files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/stage_timeline.h"
#include "platform/archive_writer.h"
#include "platform/file_paths.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A timeline whose entry i is {tag, i, -i}, cut or padded to `bytes`.
std::vector<unsigned char> Timeline(int tag, std::size_t bytes = TimelineFileBytes)
{
    std::vector<int> words;
    // Each pass adds one 12-byte entry, and the loop runs until `words` holds at least `bytes`
    // bytes. For 30000 bytes, i runs from 0 to 2500, giving 2501 entries (30012 bytes), so the
    // memcpy below never reads past the vector.
    for (std::size_t i = 0; i * 12 < bytes + 12; ++i) {
        words.insert(words.end(), {tag, static_cast<int>(i), -static_cast<int>(i)});
    }
    std::vector<unsigned char> out(bytes);
    // Only `bytes` bytes are copied, so a length that is not a multiple of 12 cuts the last entry
    // short. For 30000 bytes, entry 2499 is the last whole one.
    std::memcpy(out.data(), words.data(), bytes);
    return out;
}

class StageTimelines : public ArchiveFolderTest {
protected:
    void SetUp() override
    {
        ArchiveFolderTest::SetUp();
        // Clearing the shared global table means every test starts with code 0 in all entries,
        // which is what the tests read as "empty".
        std::memset(StageTimeline, 0, sizeof StageTimeline);
    }
};

TEST_F(StageTimelines, StageNumbersChooseTheFile)
{
    for (int n = 1; n <= 18; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "data/data%02d.dat", n);
        WriteTestFile(name, Timeline(100 + n));
    }
    // Pairs of {stage, expected tag}. Stages 1 to 18 read their own dataNN file (tag 100 + n),
    // while 0, 19, -3 and 99 are expected to fall back to data01 (tag 101).
    const int cases[][2] = {{7, 107}, {2, 102}, {18, 118}, {1, 101}, {0, 101}, {19, 101}, {-3, 101}, {99, 101}};
    for (const auto& c : cases) {
        // The table is cleared before each case, so a load that wrote nothing cannot pass on the
        // previous case's values.
        std::memset(StageTimeline, 0, sizeof StageTimeline);
        EXPECT_EQ(LoadStageTimeline(c[0]), 0);
        EXPECT_EQ(StageTimeline[0].code, c[1]) << "stage " << c[0];
        EXPECT_EQ(StageTimeline[4999].code, c[1]) << "stage " << c[0];
        // Timeline stores the entry's index in x and its negation in y, so these values show that
        // the last entry came from the right offset.
        EXPECT_EQ(StageTimeline[4999].x, 4999);
        EXPECT_EQ(StageTimeline[4999].y, -4999);
    }
}

TEST_F(StageTimelines, ShortLongAndMissingFiles)
{
    WriteTestFile("data/data02.dat", Timeline(2));
    // 30000 bytes hold 2500 whole entries, so only indexes 0 to 2499 get tag 3.
    WriteTestFile("data/data03.dat", Timeline(3, 30000));
    WriteTestFile("data/data04.dat", Timeline(4, 70000));
    WriteTestFile("data/data05.dat", {});
    LoadStageTimeline(2);
    LoadStageTimeline(3);
    EXPECT_EQ(StageTimeline[2499].code, 3);
    // Stage 2 had just filled every entry with tag 2, so this shows the short load cleared the
    // rest of the table.
    EXPECT_EQ(StageTimeline[2500].code, 0) << "entries past a short file are empty, not the last timeline's";
    EXPECT_EQ(StageTimeline[4999].code, 0);
    LoadStageTimeline(5);
    EXPECT_EQ(StageTimeline[0].code, 0) << "an empty file empties the timeline";
    // A longer file fills the table and nothing past it (the sanitizer watches).
    LoadStageTimeline(4);
    EXPECT_EQ(StageTimeline[0].code, 4);
    EXPECT_EQ(StageTimeline[4999].code, 4);
    // No data06.dat is written here, so this is the missing-file case.
    LoadStageTimeline(6);
    for (const TimelineEntry& e : StageTimeline) {
        // The OR is zero only when code, x and y are all zero.
        ASSERT_EQ(e.code | e.x | e.y, 0) << "a missing file empties the timeline";
    }
}

TEST_F(StageTimelines, ArchivedTimelines)
{
    WriteTestFile("data/data05.dat", Timeline(55));
    WriteTestFile("data/data06.dat", Timeline(66));
    ArchiveNode root;
    root.directory = true;
    ArchiveNode entry;
    entry.name = "DATA06.DAT";
    entry.bytes = Timeline(6);
    entry.pack = 1;
    root.children.push_back(entry);
    std::vector<unsigned char> archive;
    std::string error;
    ArchiveWriteOptions options;
    options.key = "QOJ";
    ASSERT_TRUE(BuildArchive(root, options, archive, error)) << error;
    // With data.dat present, the archive is read instead of the loose data/ files. Stage 6 gets
    // the archived tag 6 rather than 66, and stage 5, which is not in the archive, ends up empty
    // rather than 55.
    WriteTestFile("data.dat", archive);
    LoadStageTimeline(6);
    EXPECT_EQ(StageTimeline[1234].code, 6);
    EXPECT_EQ(StageTimeline[1234].x, 1234);
    LoadStageTimeline(5);
    EXPECT_EQ(StageTimeline[1234].code, 0) << "missing from data.dat: the loose file is not read";
}

} // namespace
