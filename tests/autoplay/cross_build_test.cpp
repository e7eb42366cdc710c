// The two test builds against each other (tools/test.sh, ZV_CROSS_DIR): the
// recording of every stage run made by the other build, stages 1 to 17 (and
// the final stage through the staff roll, recorded by the release build
// only), played back here frame by frame against the world hashes the other
// build saw while recording; and the demo replays generated at build time, byte
// for byte the same in both builds. ctest starts each of these after the
// other build's test that leaves the files (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "autoplay/autoplay.h"
#include "autoplay/cross_build.h"
#include "flow/flow_globals.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, gone afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char pattern[] = "/tmp/zv_cross_XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void WriteText(const fs::path& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// What one build's stage runs leave, written and read back; and the files a
// half-finished or damaged export leaves, each refused with its reason
// rather than played as a short run that would pass unchecked.
TEST(CrossRunFilesTest, ARunReadsBackAsWrittenAndDamagedFilesAreRefused)
{
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    static ReplayEntry recording[ReplayEntryCount];
    for (int i = 0; i < ReplayEntryCount; i++) {
        recording[i] = ReplayEntry{i * 3 + 1, i % 7 + 1, i % 256};
    }
    const std::vector<std::uint64_t> hashes = {0x0123456789abcdefull, 0, ~0ull, 0xfedcba9876543210ull};
    ASSERT_TRUE(WriteCrossRun(scratch.path(), 4, recording, hashes, 3));

    CrossRun run;
    std::string why;
    ASSERT_TRUE(ReadCrossRun(scratch.path(), 4, &run, &why)) << why;
    EXPECT_EQ(run.hashes, hashes);
    EXPECT_EQ(run.checkedFrames, 3);
    ASSERT_EQ(run.replay.size(), sizeof recording);
    EXPECT_EQ(std::memcmp(run.replay.data(), recording, sizeof recording), 0);
    EXPECT_FALSE(fs::exists(CrossHashPath(scratch.path(), 4).string() + ".part"));

    struct Damage {
        const char* what;
        const char* hashText;   // written over the good hash file, unless null
        std::size_t replayBytes;
    };
    const Damage damages[] = {
        {"a hash missing", "frames 4 checked 3\n0123456789abcdef\n0000000000000000\nffffffffffffffff\n",
         sizeof recording},
        {"a hash too many", "frames 2 checked 2\n0123456789abcdef\n0000000000000000\nffffffffffffffff\n",
         sizeof recording},
        {"the last hash cut short",
         "frames 4 checked 3\n0123456789abcdef\n0000000000000000\nffffffffffffffff\nfedcba98765\n",
         sizeof recording},
        {"a line that is no hash",
         "frames 4 checked 3\n0123456789abcdef\n00000000000000g0\nffffffffffffffff\nfedcba9876543210\n",
         sizeof recording},
        {"more frames checked than run", "frames 1 checked 2\n0123456789abcdef\n", sizeof recording},
        {"no first line", "0123456789abcdef\n", sizeof recording},
        {"an empty hash file", "", sizeof recording},
        {"a short replay", nullptr, sizeof recording - 12},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ScratchFolder folder;
        ASSERT_TRUE(WriteCrossRun(folder.path(), 4, recording, hashes, 3));
        if (damage.hashText != nullptr) {
            WriteText(CrossHashPath(folder.path(), 4), damage.hashText);
        }
        if (damage.replayBytes != sizeof recording) {
            fs::resize_file(CrossReplayPath(folder.path(), 4), damage.replayBytes);
        }
        CrossRun damaged;
        std::string reason;
        EXPECT_FALSE(ReadCrossRun(folder.path(), 4, &damaged, &reason));
        EXPECT_FALSE(reason.empty());
    }

    // Nothing there for another stage, and no hashes without their replay.
    EXPECT_FALSE(ReadCrossRun(scratch.path(), 5, &run, &why));
    fs::remove(CrossReplayPath(scratch.path(), 4));
    EXPECT_FALSE(ReadCrossRun(scratch.path(), 4, &run, &why));
}

constexpr int FinalStage = 18;

class CrossBuildTest : public ::testing::TestWithParam<int> {};

TEST_P(CrossBuildTest, TheOtherBuildsRecordingPlaysBackHereInStepWithItsHashes)
{
    const int stage = GetParam();
    const fs::path folder = CrossBuildFolder(OtherCrossBuild());
    if (folder.empty()) {
        GTEST_SKIP() << "ZV_CROSS_DIR names no folder shared with the other build";
    }
    if (stage == FinalStage && std::strcmp(OtherCrossBuild(), "release") != 0) {
        GTEST_SKIP() << "the final stage's long run is recorded in the release build only";
    }
    CrossRun run;
    std::string why;
    ASSERT_TRUE(ReadCrossRun(folder, stage, &run, &why)) << "the " << OtherCrossBuild() << " build's run: " << why;
    ASSERT_GT(run.checkedFrames, 0);

    // Through this build's own replay file, saved and loaded on a fresh game.
    StartQuietGame();
    std::memcpy(ReplayBuffer, run.replay.data(), sizeof ReplayBuffer);
    ASSERT_EQ(ReplayBuffer[0].flags, stage);
    ASSERT_EQ(SaveOrLoadReplaySlot(stage - 1, 0), 0);
    std::memset(ReplayBuffer, 0, sizeof ReplayBuffer);
    StartQuietGame();
    HeadlessSetClock(13579);
    ASSERT_EQ(SaveOrLoadReplaySlot(stage - 1, 1), 0);

    AutoplayOptions replay;
    replay.mode = AutoplayMode::Replay;
    replay.refillLives = true;
    replay.maxFrames = static_cast<int>(run.hashes.size());
    replay.playOn = stage == FinalStage;   // through the ending and the staff roll
    int checkedFrames = 0;
    int firstDifference = -1;
    bool stopped = false;
    replay.onFrame = [&](int frame) {
        stopped = stopped || !PlaybackStillRuns();
        if (stopped) {
            return;
        }
        checkedFrames = frame;
        if (firstDifference < 0 && HashAutoplayWorld() != run.hashes[frame - 1]) {
            firstDifference = frame;
        }
    };
    PlayStageHeadless(1, 0, replay);
    EXPECT_EQ(firstDifference, -1) << "the " << OtherCrossBuild() << " build's recording of stage " << stage
                                   << " left step here at frame " << firstDifference << " of "
                                   << run.hashes.size();
    EXPECT_EQ(checkedFrames, run.checkedFrames) << "frames played back in step";
}

INSTANTIATE_TEST_SUITE_P(EachStage, CrossBuildTest, ::testing::Range(1, FinalStage + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

// Every regular file of a folder by name.
bool ReadFolder(const fs::path& folder, std::map<std::string, std::vector<unsigned char>>* files)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && !ReadCrossFile(entry.path(), &(*files)[entry.path().filename().string()])) {
            return false;
        }
    }
    return !error;
}

// The files written to a folder under a temporary name, which is then
// renamed, so that the other build sees all of them or none.
bool ExportDemoFolder(const std::map<std::string, std::vector<unsigned char>>& files, const fs::path& to)
{
    const fs::path part = to.string() + ".part";
    std::error_code error;
    fs::remove_all(part, error);
    fs::remove_all(to, error);
    fs::create_directories(part, error);
    for (const auto& [name, bytes] : files) {
        if (!WriteCrossFile(part / name, bytes.data(), bytes.size())) {
            return false;
        }
    }
    fs::rename(part, to, error);
    return !error;
}

// The demo recorder of each build records and verifies its own replays; the
// files must not depend on the build that made them. The build whose test
// runs first leaves its files, the other compares.
TEST(CrossBuildDemoTest, BothBuildsGenerateTheSameDemoFiles)
{
    const fs::path own = CrossBuildFolder(OwnCrossBuild());
    if (own.empty()) {
        GTEST_SKIP() << "ZV_CROSS_DIR names no folder shared with the other build";
    }
    std::map<std::string, std::vector<unsigned char>> ownFiles;
    ASSERT_TRUE(ReadFolder(fs::path(ZV_ASSET_DIR) / "demo", &ownFiles));
    ASSERT_EQ(ownFiles.count("head.dat"), 1u);
    ASSERT_TRUE(ExportDemoFolder(ownFiles, own / "demo"));

    const fs::path other = CrossBuildFolder(OtherCrossBuild()) / "demo";
    if (!fs::is_directory(other)) {
        GTEST_SKIP() << "the " << OtherCrossBuild() << " build's demo files are not there yet";
    }
    std::map<std::string, std::vector<unsigned char>> otherFiles;
    ASSERT_TRUE(ReadFolder(other, &otherFiles));
    for (const auto& [name, bytes] : ownFiles) {
        SCOPED_TRACE(name);
        const auto there = otherFiles.find(name);
        ASSERT_NE(there, otherFiles.end()) << "missing in the " << OtherCrossBuild() << " build";
        ASSERT_EQ(there->second.size(), bytes.size());
        std::size_t at = 0;
        while (at < bytes.size() && bytes[at] == there->second[at]) {
            at++;
        }
        EXPECT_EQ(at, bytes.size()) << "first difference at byte " << at;
    }
    EXPECT_EQ(otherFiles.size(), ownFiles.size());
}

}  // namespace
