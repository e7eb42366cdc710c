#include "support/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/system_messages.h"
#include "framework/draw_queue.h"
#include "objects/object_pool.h"
#include "platform/platform.h"

// A working folder of this test program's own: the generated asset folders
// linked in, its own config.dat, playdata.dat and replay folder, so that tests
// running at the same time never share the state files.
static bool EnterGameFolder()
{
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/zv_game_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return false;
        }
        folder = pattern;
        std::error_code error;
        for (const char* name : {"image", "music", "sound", "data", "demo", "LOGO"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(ZV_ASSET_DIR) / name,
                                                      std::filesystem::path(folder) / name, error);
        }
        std::filesystem::create_directory(std::filesystem::path(folder) / "replay", error);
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
