/*
 * Sets up the headless platform and the whole game for tests, and gives them small file and folder
 * helpers. StartHeadlessGame resets the loop's globals, moves into a per-program game folder that
 * is made once and removed at exit, saves those globals as the settings file, then runs StartGame.
 * StartQuietGame builds on it. ScopedTempFolder enters a fresh /tmp folder and, on destruction,
 * returns to the previous working folder before removing it. ArchiveFolderTest pairs one of these
 * folders with a fresh platform and the archive key and extension, and clears both again in
 * TearDown.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "flow/flow_globals.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/system_messages.h"
#include "framework/draw_queue.h"
#include "objects/object_pool.h"
#include "platform/file_paths.h"
#include "platform/platform.h"

// A working folder of this test program's own: the generated asset folders
// linked in, its own config.dat, playdata.dat and replay folder, so that tests
// running at the same time never share the state files.
static bool EnterGameFolder()
{
    // Only the first call makes the folder. Later calls just chdir into it again, so every game
    // started by one test program shares the same state files.
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/zv_game_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return false;
        }
        folder = pattern;
        std::error_code error;
        // Link failures land in error and are not checked, so a folder that cannot be linked does
        // not stop the start.
        for (const char* name : {"image", "music", "sound", "data", "demo", "LOGO"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(ZV_ASSET_DIR) / name,
                                                      std::filesystem::path(folder) / name, error);
        }
        std::filesystem::create_directory(std::filesystem::path(folder) / "replay", error);
        // Removal waits until program exit because the folder outlives every single test that
        // enters it.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    }
    return chdir(folder.c_str()) == 0;
}

void StartFreshPlatform()
{
    ShutDownPlatform();
    HeadlessReset();
    ScreenMode() = ScreenModeState();
    StartPlatform();
}

int StartHeadlessGame()
{
    // Runs the same shutdown-then-reset as StartFreshPlatform, but does not start the platform;
    // StartGame is left to do that.
    ShutDownPlatform();
    HeadlessReset();
    ScreenMode() = ScreenModeState();
    Running = 1;
    RequestedGraphicsSet = 0;
    LoadedGraphicsSet = -1;
    ModeMessageTimer = 0;
    ErrorMessageTimer = 0;
    WindowedMode = 1;
    WindowScale = 1.0;
    PixelDoubling = 0;
    StereoViewMode = 0;
    FocusObject = -1;
    ReplayState = 0;
    ScreenShakeX = 0;
    ScreenShakeY = 0;
    std::memset(KeyboardState, 0, sizeof KeyboardState);
    if (!EnterGameFolder()) {
        return -1;
    }
    // The settings file holds the values above, so LoadConfig starts from them.
    SaveConfig();
    return StartGame();
}

void StartQuietGame()
{
    ASSERT_EQ(StartHeadlessGame(), 0);
    HeadlessSkipDrawing(true);
    // Set after StartGame, so these override whatever LoadConfig read from the settings file.
    for (int k = 0; k < GameButtonCount; k++) {
        KeyConfig[k] = CanonicalButtonBits[k];
    }
    StickMode = 0;
    PitchInversion = 0;
    VoiceMode = 0;
}

HeadlessInput Keys(std::vector<int> codes)
{
    HeadlessInput input;
    input.keys = std::move(codes);
    return input;
}

std::vector<HeadlessInput> Idle(int n)
{
    return std::vector<HeadlessInput>(n);
}

void WriteTestFile(const std::filesystem::path& path, const void* bytes, std::size_t size)
{
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A failed ASSERT here returns only from this helper; the calling test is marked failed but
    // goes on running.
    ASSERT_NE(file, nullptr) << path;
    // With size 0 the write is skipped, so an empty file is still created.
    if (size > 0) {
        EXPECT_EQ(std::fwrite(bytes, 1, size, file), size) << path;
    }
    std::fclose(file);
}

void WriteTestFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    WriteTestFile(path, bytes.data(), bytes.size());
}

std::vector<unsigned char> ReadTestFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file leaves the stream failed, which yields an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

ScopedTempFolder::ScopedTempFolder(const char* prefix)
{
    std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        // folder_ stays empty on this path, so the destructor does nothing and the working folder
        // is left unchanged.
        ADD_FAILURE() << "cannot make a folder from " << pattern;
        return;
    }
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    // This overload throws if the folder cannot be entered.
    std::filesystem::current_path(folder_);
}

ScopedTempFolder::~ScopedTempFolder()
{
    if (folder_.empty()) {
        return;
    }
    // The error_code overloads keep the destructor from throwing even if the old folder is gone.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

void ArchiveFolderTest::SetUp()
{
    StartFreshPlatform();
    ResetFileLayer();
    SetArchiveKey("QOJ");
    SetArchiveExtension("dat");
}

void ArchiveFolderTest::TearDown()
{
    ResetFileLayer();
    // Passing nullptr clears the key and extension, so later tests in the same program do not
    // inherit the game's archive settings.
    SetArchiveKey(nullptr);
    SetArchiveExtension(nullptr);
}
