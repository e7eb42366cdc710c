// The game's backend: an SDL2 window showing the frame buffer scaled by whole
// factors (nearest neighbour), the keyboard, and the real clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/screen_buffer.h"
#include "platform/sdl/pad_sdl.h"
#include "platform/window_placement.h"

namespace {

// Created hidden by BackendStart and shown only by BackendApplyScreenSize, so nothing appears
// until the texture and window have been sized for the screen mode.
SDL_Window* Window = nullptr;
SDL_Renderer* Renderer = nullptr;
// A streaming texture the size of the back buffer. TextureWidth and TextureHeight hold its size,
// or 0 when creating it failed, and BackendPresent compares the front buffer against them.
SDL_Texture* Texture = nullptr;
int TextureWidth = 0;
int TextureHeight = 0;
std::string Title = "";
// Set by a quit or close event and cleared only by BackendStart, so once set every later
// BackendPump returns -1.
bool Closed = false;
// False after the window loses focus or is minimised; BackendPump then blocks in WaitWhileInactive
// until it is true again.
bool Active = true;
// True while in desktop full screen; SizeWindowForScale leaves the window alone while it is set.
bool FullScreen = false;
// The window as it was when full screen began; leaving full screen puts it
// back there.
DesktopBox WindowBeforeFullScreen;
// False until the first switch into full screen, so leaving full screen before then falls through
// to SizeWindowForScale.
bool HaveWindowBeforeFullScreen = false;

// SDL scancode -> PC scan code (set 1, extended keys + 0x80).
struct KeyPair {
    SDL_Scancode sdl;
    unsigned char code;
};

// BackendReadKeys reports only the keys listed here; any other key never appears in the 256-byte
// array. Each code is an index into that array, and as an unsigned char it is always below 256.
const KeyPair KeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66}, {SDL_SCANCODE_LANG3, 0x70},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_LANG5, 0x94},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
};

// Window sizes are whole multiples of the screen size the game asked for, not of the texture size;
// for example 320 x 240 at scale 3 gives a 960 x 720 window.
int ScreenWidthNow() { return ScreenMode().screenWidth; }
int ScreenHeightNow() { return ScreenMode().screenHeight; }

// Sizes the window to width x height around the centre of `old` and keeps it,
// frame included, on the usable part of its desktop.
void PlaceWindowAround(const DesktopBox& old, int width, int height)
{
    // The new size is applied first. The position follows only once the display's usable bounds
    // are known, so if they cannot be read the window keeps its new size but is not moved.
    SDL_SetWindowSize(Window, width, height);
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(Window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
        frame = WindowFrame();   // not known (not shown yet, or no window manager)
    }
    SDL_Rect area;
    // The display index is -1 on failure and is clamped to display 0.
    const int display = SDL_GetWindowDisplayIndex(Window);
    if (SDL_GetDisplayUsableBounds(std::max(0, display), &area) != 0) {
        return;
    }
    const DesktopBox placed =
        PlaceResizedWindow(old, width, height, frame, DesktopBox{area.x, area.y, area.w, area.h});
    SDL_SetWindowPosition(Window, placed.x, placed.y);
}

// Resizes the window around its centre and keeps it, frame included, on the
// usable part of its desktop, so a larger scale does not run off the screen.
void SizeWindowForScale(int scale)
{
    // While in full screen the scale is not applied here; BackendApplyWindowMode applies it on the
    // way out.
    if (Window == nullptr || FullScreen) {
        return;
    }
    // A scale of 0 or below is treated as 1, so the window is never smaller than the screen size.
    scale = std::max(1, scale);
    const int width = ScreenWidthNow() * scale;
    const int height = ScreenHeightNow() * scale;
    DesktopBox old;
    SDL_GetWindowPosition(Window, &old.x, &old.y);
    SDL_GetWindowSize(Window, &old.width, &old.height);
    if (old.width == width && old.height == height) {
        return;   // a window the player moved stays where it is
    }
    PlaceWindowAround(old, width, height);
}

// Blocks while the window is in the background, as the game expects.
void WaitWhileInactive()
{
    SDL_Event event;
    // Blocks the game thread in SDL_WaitEvent. The loop ends when the window is active again, when
    // it is closed, or when SDL_WaitEvent reports an error, in which case the game carries on
    // while inactive.
    while (!Active && !Closed && SDL_WaitEvent(&event)) {
        // Pad hot-plug events are still handled, so a pad plugged in or pulled out in the
        // background is tracked.
        PadHandleEvent(event);
        if (event.type == SDL_QUIT) {
            Closed = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                // Focus alone does not resume a minimised window: Active reads the minimised flag,
                // so the wait goes on until the window is restored.
                Active = (SDL_GetWindowFlags(Window) & SDL_WINDOW_MINIMIZED) == 0;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                Closed = true;
                break;
            default:
                break;
            }
        }
    }
}

}  // namespace

int BackendStart()
{
    // Scale quality "0" selects nearest-neighbour sampling, which keeps the whole-factor scaling
    // in BackendPresent sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Each failure undoes the steps before it and returns -1, leaving Window and Renderer null.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return -1;
    }
    Window = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              320, 240, SDL_WINDOW_HIDDEN);
    if (Window == nullptr) {
        SDL_Quit();
        return -1;
    }
    Renderer = SDL_CreateRenderer(Window, -1, 0);   // never waits for the retrace
    if (Renderer == nullptr) {
        SDL_DestroyWindow(Window);
        Window = nullptr;
        SDL_Quit();
        return -1;
    }
    // Reset so that a start after BackendShutDown begins open, active and windowed.
    Closed = false;
    Active = true;
    FullScreen = false;
    PadStart();
    return 0;
}

// The pad is closed first, then the SDL objects are destroyed in reverse order of creation.
// Zeroing the texture size makes the next BackendApplyScreenSize create a new texture. Only the
// video subsystem is quit; audio is shut down on its own.
void BackendShutDown()
{
    PadShutDown();
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
    if (Window != nullptr) SDL_DestroyWindow(Window);
    Texture = nullptr;
    Renderer = nullptr;
    Window = nullptr;
    TextureWidth = TextureHeight = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int BackendPump()
{
    SDL_Event event;
    // Drains every pending event without waiting; the blocking part is WaitWhileInactive
    // afterwards.
    while (SDL_PollEvent(&event)) {
        PadHandleEvent(event);
        if (event.type == SDL_QUIT) {
            Closed = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                Closed = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                Active = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                Active = true;
                break;
            default:
                break;
            }
        }
    }
    WaitWhileInactive();
    return Closed ? -1 : 0;
}

void BackendSetTitle(const char* title)
{
    // The title is kept, so a window created later by BackendStart is given it.
    Title = title;
    if (Window != nullptr) {
        SDL_SetWindowTitle(Window, Title.c_str());
    }
}

int BackendApplyWindowMode(int windowed)
{
    if (Window == nullptr) {
        return -1;
    }
    // The window box is saved only on the step from windowed to full screen, so a repeated
    // full-screen request does not overwrite it with full-screen geometry.
    if (!windowed && !FullScreen) {
        DesktopBox& box = WindowBeforeFullScreen;
        SDL_GetWindowPosition(Window, &box.x, &box.y);
        SDL_GetWindowSize(Window, &box.width, &box.height);
        HaveWindowBeforeFullScreen = true;
    }
    if (SDL_SetWindowFullscreen(Window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return -1;
    }
    // Worked out before FullScreen is updated, because it depends on the old value.
    const bool leaving = windowed && FullScreen;
    FullScreen = !windowed;
    if (leaving && HaveWindowBeforeFullScreen) {
        // Back where it was; a window whose size changed meanwhile is
        // centred on its display instead (placing it about its old centre
        // while the window manager is still taking full screen down lands it
        // a frame's width off).
        const int scale = std::max(1, ScreenMode().windowScale);
        const int width = ScreenWidthNow() * scale;
        const int height = ScreenHeightNow() * scale;
        const DesktopBox& box = WindowBeforeFullScreen;
        if (box.width == width && box.height == height) {
            // The size is unchanged, so placing it about the old centre puts it back at its old
            // position.
            PlaceWindowAround(box, width, height);
        } else {
            const int display = std::max(0, SDL_GetWindowDisplayIndex(Window));
            SDL_SetWindowSize(Window, width, height);
            SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
        return 0;
    }
    // Entering full screen makes SizeWindowForScale return at once; staying windowed reapplies the
    // current scale.
    SizeWindowForScale(ScreenMode().windowScale);
    return 0;
}

int BackendApplyWindowScale(int scale)
{
    // Returns -1 only when there is no window; otherwise the size is applied, placement keeps it
    // on the desktop, and the result is 0.
    if (Window == nullptr) {
        return -1;
    }
    SizeWindowForScale(scale);
    return 0;
}

void BackendApplyScreenSize()
{
    const PixelSurface& back = BackBuffer();
    // The texture is recreated only when the back buffer size has changed.
    if (Texture == nullptr || TextureWidth != back.width || TextureHeight != back.height) {
        if (Texture != nullptr) {
            SDL_DestroyTexture(Texture);
        }
        Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    back.width, back.height);
        TextureWidth = Texture != nullptr ? back.width : 0;
        TextureHeight = Texture != nullptr ? back.height : 0;
    }
    // The window is sized before it is shown, so it first appears at its final size.
    SizeWindowForScale(ScreenMode().windowScale);
    SDL_ShowWindow(Window);
}

void BackendPresent()
{
    if (Texture == nullptr) {
        return;
    }
    const PixelSurface& front = FrontBuffer();
    // A frame whose buffer size differs from the texture, as between a resize and the next
    // BackendApplyScreenSize, is dropped.
    if (front.width != TextureWidth || front.height != TextureHeight) {
        return;
    }
    // The surface pitch is counted in pixels; SDL takes it in bytes, at 4 bytes per pixel.
    SDL_UpdateTexture(Texture, nullptr, front.pixels, front.pitch * 4);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(Renderer, &outW, &outH);
    // The screen size (640 x 480 when pixels are doubled) scaled by the
    // largest whole factor that fits, centred.
    int sw = ScreenWidthNow(), sh = ScreenHeightNow();
    // Example: a 1920 x 1080 output with a 320 x 240 screen gives min(6, 4) = 4, so the image is
    // 1280 x 960 at (320, 60). The floor of 1 means an output smaller than the screen is drawn at
    // 1x with negative offsets, which crops it.
    int factor = std::max(1, std::min(outW / sw, outH / sh));
    SDL_Rect dest = {(outW - sw * factor) / 2, (outH - sh * factor) / 2, sw * factor, sh * factor};
    // Clearing to black fills the borders around the centred image.
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, Texture, nullptr, &dest);
    SDL_RenderPresent(Renderer);
}

// Nothing to do here: SDL refreshes the keyboard state it returns as BackendPump processes events.
void BackendInputFrame() {}

void BackendReadKeys(unsigned char* keys256)
{
    // Cleared on each call, so a released key reads 0.
    std::memset(keys256, 0, 256);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const KeyPair& pair : KeyTable) {
        // Scancodes at or beyond the count SDL reports are skipped.
        if (pair.sdl < count && state[pair.sdl]) {
            keys256[pair.code] = 1;
        }
    }
}

bool BackendMouseButtonHeld()
{
    // Only while the pointer is over our window's client area.
    if (Window == nullptr || SDL_GetMouseFocus() != Window) {
        return false;
    }
    // Any held button counts, since any nonzero button mask is true.
    return SDL_GetMouseState(nullptr, nullptr) != 0;
}

int BackendNowMs()
{
    // The system's monotonic clock (not SDL_GetTicks, which starts with SDL):
    // its origin lies at an arbitrary point before this run.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits, so 4294967296 + 5 ms reads as 5, and values from 2^31 upwards come
    // out negative as an int; only differences between readings are meaningful.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}
void BackendSleep(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

// Returns 1 when the usable bounds cannot be read. The window frame is not counted.
int BackendLargestFittingScale(int width, int height)
{
    SDL_Rect usable;
    int display = Window != nullptr ? SDL_GetWindowDisplayIndex(Window) : 0;
    if (SDL_GetDisplayUsableBounds(std::max(0, display), &usable) != 0) {
        return 1;
    }
    int scale = 1;
    // Example: 1920 x 1040 usable with 320 x 240 stops at 4, since 4 x 240 = 960 fits and 5 x 240
    // = 1200 does not.
    while ((scale + 1) * width <= usable.w && (scale + 1) * height <= usable.h) {
        scale++;
    }
    return scale;
}
