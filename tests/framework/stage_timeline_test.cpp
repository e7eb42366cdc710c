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

namespace {

namespace fs = std::filesystem;

// A timeline whose entry i is {tag, i, -i}, cut or padded to `bytes`.
std::vector<unsigned char> Timeline(int tag, std::size_t bytes = TimelineFileBytes)
{
    std::vector<int> words;
    for (std::size_t i = 0; i * 12 < bytes + 12; ++i) {
        words.insert(words.end(), {tag, static_cast<int>(i), -static_cast<int>(i)});
    }
    std::vector<unsigned char> out(bytes);
    std::memcpy(out.data(), words.data(), bytes);
    return out;
}

void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes)
{
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    }
    std::fclose(f);
}

class StageTimelines : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zv_timeline_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
        ResetFileLayer();
        SetArchiveKey("QOJ");
        SetArchiveExtension("dat");
        std::memset(StageTimeline, 0, sizeof StageTimeline);
    }
    void TearDown() override
    {
        ResetFileLayer();
        SetArchiveKey(nullptr);
        SetArchiveExtension(nullptr);
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
    fs::path previous_;
};

TEST_F(StageTimelines, StageNumbersChooseTheFile)
{
    for (int n = 1; n <= 18; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "data/data%02d.dat", n);
        WriteBytes(name, Timeline(100 + n));
    }
    const int cases[][2] = {{7, 107}, {2, 102}, {18, 118}, {1, 101}, {0, 101}, {19, 101}, {-3, 101}, {99, 101}};
    for (const auto& c : cases) {
        std::memset(StageTimeline, 0, sizeof StageTimeline);
        EXPECT_EQ(LoadStageTimeline(c[0]), 0);
        EXPECT_EQ(StageTimeline[0].code, c[1]) << "stage " << c[0];
        EXPECT_EQ(StageTimeline[4999].code, c[1]) << "stage " << c[0];
        EXPECT_EQ(StageTimeline[4999].x, 4999);
        EXPECT_EQ(StageTimeline[4999].y, -4999);
    }
}

TEST_F(StageTimelines, ShortLongAndMissingFiles)
{
    WriteBytes("data/data02.dat", Timeline(2));
    WriteBytes("data/data03.dat", Timeline(3, 30000));
    WriteBytes("data/data04.dat", Timeline(4, 70000));
    WriteBytes("data/data05.dat", {});
    LoadStageTimeline(2);
    LoadStageTimeline(3);
    EXPECT_EQ(StageTimeline[2499].code, 3);
    EXPECT_EQ(StageTimeline[2500].code, 2) << "entries past a short file keep the last timeline";
    EXPECT_EQ(StageTimeline[4999].code, 2);
    LoadStageTimeline(5);
    EXPECT_EQ(StageTimeline[0].code, 3) << "an empty file reads nothing";
    // A longer file fills the table and nothing past it (the sanitizer watches).
    LoadStageTimeline(4);
    EXPECT_EQ(StageTimeline[0].code, 4);
    EXPECT_EQ(StageTimeline[4999].code, 4);
    LoadStageTimeline(6);
    for (const TimelineEntry& e : StageTimeline) {
        ASSERT_EQ(e.code | e.x | e.y, 0) << "a missing file empties the timeline";
    }
}

TEST_F(StageTimelines, ArchivedTimelines)
{
    WriteBytes("data/data05.dat", Timeline(55));
    WriteBytes("data/data06.dat", Timeline(66));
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
    WriteBytes("data.dat", archive);
    LoadStageTimeline(6);
    EXPECT_EQ(StageTimeline[1234].code, 6);
    EXPECT_EQ(StageTimeline[1234].x, 1234);
    LoadStageTimeline(5);
    EXPECT_EQ(StageTimeline[1234].code, 0) << "missing from data.dat: the loose file is not read";
}

} // namespace
