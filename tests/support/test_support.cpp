#include "support/test_support.h"

#include <unistd.h>

#include <cstring>

#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/screen_modes.h"
#include "framework/system_messages.h"
#include "framework/draw_queue.h"
#include "objects/object_pool.h"
#include "platform/platform.h"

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
    if (chdir(ZV_ASSET_DIR) != 0) {
        return -1;
    }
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
