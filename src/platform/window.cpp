// Window, screen mode and presenting: what the game asks for, recorded here
// and carried out by the backend once the platform runs.
#include <algorithm>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"

static ScreenModeState ScreenModeRecord;

ScreenModeState& ScreenMode()
{
    return ScreenModeRecord;
}

static int DrawingWidth()
{
    return ScreenModeRecord.screenWidth;
}

static int DrawingHeight()
{
    return ScreenModeRecord.screenHeight;
}

// A graphics-set switch frees the sheets (a few MB each) and loads the next
// ones: freed memory stays with the process, so that a switch does not have
// the system map, clear and unmap fresh pages for every sheet.
static void KeepFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

// A scale too large for this desktop (a saved one, or one that fitted the
// smaller screen mode) is lowered to the largest that fits, so the window
// never outgrows the screen.
static void FitWindowScale()
{
    int fitting = BackendLargestFittingScale(DrawingWidth(), DrawingHeight());
    ScreenModeRecord.windowScale = std::clamp(ScreenModeRecord.windowScale, 1, std::max(1, fitting));
}

int StartPlatform()
{
    ScreenModeState& mode = ScreenModeRecord;
    if (mode.started) {
        return 0;
    }
    if (BackendStart() != 0) {
        return -1;
    }
    KeepFreedMemory();
    mode.started = true;
    FitWindowScale();
    ResizeDrawingArea();
    ResetRenderState();
    SelectDrawTarget(DrawTargetBackBuffer);
    BackendApplyScreenSize();
    if (!mode.windowed && BackendApplyWindowMode(0) != 0) {
        mode.windowed = 1;
    }
    ResetPlatformInput();
    StartPlatformSound();
    return 0;
}

int ShutDownPlatform()
{
    if (!ScreenModeRecord.started) {
        return -1;
    }
    DeleteAllImages();
    ShutDownPlatformSound();
    BackendShutDown();
    ScreenModeRecord.started = false;
    return 0;
}

int PumpWindowMessages()
{
    if (!ScreenModeRecord.started) {
        return -1;
    }
    return BackendPump();
}

int SetWindowTitle(const char* title)
{
    BackendSetTitle(title != nullptr ? title : "");
    return 0;
}

int ChangeWindowMode(int windowed)
{
    ScreenModeState& mode = ScreenModeRecord;
    windowed = windowed != 0 ? 1 : 0;
    if (!mode.started) {
        mode.windowed = windowed;
        return 0;
    }
    if (BackendApplyWindowMode(windowed) != 0) {
        return -1;
    }
    mode.windowed = windowed;
    return 0;
}

int SetScreenMode(int width, int height, int colourBits, int refreshRate)
{
    (void)refreshRate;
    bool known = (width == 320 && height == 240) || (width == 640 && height == 480);
    if (!known || colourBits != 32) {
        return -1;
    }
    ScreenModeState& mode = ScreenModeRecord;
    if (mode.screenWidth == width && mode.screenHeight == height) {
        return 0;
    }
    mode.screenWidth = width;
    mode.screenHeight = height;
    if (mode.started) {
        FitWindowScale();
        ResizeDrawingArea();
        BackendApplyScreenSize();
    }
    return 0;
}

int SetPixelDoubling(int on)
{
    ScreenModeState& mode = ScreenModeRecord;
    on = on != 0 ? 1 : 0;
    if (mode.pixelDoubling == on) {
        return 0;
    }
    mode.pixelDoubling = on;
    if (mode.started) {
        FitWindowScale();
        ResizeDrawingArea();
        BackendApplyScreenSize();
    }
    return 0;
}

int SetWindowScale(double scaleX, double scaleY)
{
    (void)scaleY;   // the window always keeps the screen's proportions
    if (!(scaleX >= 1.0) || scaleX > 1000.0) {
        return -1;
    }
    int scale = static_cast<int>(scaleX);
    ScreenModeState& mode = ScreenModeRecord;
    if (!mode.started) {
        mode.windowScale = scale;
        return 0;
    }
    if (scale > BackendLargestFittingScale(DrawingWidth(), DrawingHeight())) {
        return -1;
    }
    if (mode.windowed && BackendApplyWindowScale(scale) != 0) {
        return -1;
    }
    mode.windowScale = scale;
    return 0;
}

int GetWindowMode()
{
    return ScreenModeRecord.started ? ScreenModeRecord.windowed : -1;
}

int GetWindowScale()
{
    return ScreenModeRecord.started ? ScreenModeRecord.windowScale : -1;
}

int PresentFrame()
{
    if (!ScreenModeRecord.started) {
        return -1;
    }
    CopyBackToFront();
    BackendPresent();
    return 0;
}

// Settings the software platform has no use for.
int SetLogFileEnabled(int) { return 0; }
int SetAsyncLoading(int) { return 0; }
int SetWaitForRetrace(int) { return 0; }
int SetColourReductionMode(int) { return 0; }
