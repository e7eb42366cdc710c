// Inside the platform layer only: the frame buffers the renderer draws into
// and the backends show, and the hooks between the shared code and a backend.
#pragma once

#include <cstdint>

struct PixelSurface {
    uint32_t* pixels = nullptr;   // 0x00RRGGBB
    int width = 0;
    int height = 0;
    int pitch = 0;                // in pixels
};

// The drawing area: 320 x 240, or 640 x 480 for the stereo pair (pixel
// doubling draws 320 x 240 and doubles it when shown).
PixelSurface& BackBuffer();
// What the last PresentFrame showed (the pause screen copies it).
PixelSurface& FrontBuffer();
// The surface every draw call goes to now (back, front or an image).
PixelSurface& CurrentDrawTarget();

// Screen mode as the game asked for it.
struct ScreenModeState {
    int windowed = 1;
    int screenWidth = 320;
    int screenHeight = 240;
    int pixelDoubling = 0;
    int windowScale = 1;
    bool started = false;
};
ScreenModeState& ScreenMode();

// Resizes both buffers to the drawing area the screen mode implies and clears
// them. Resets the clip rectangle to the whole area.
void ResizeDrawingArea();
// Resets blend, tint and clip to their start values.
void ResetRenderState();
// Copies the back buffer into the front buffer (done by PresentFrame).
void CopyBackToFront();
// Whether the renderer may use the processor's 256-bit lanes where it has
// them (on by default); the narrow code draws exactly the same pixels.
void UseWideLanes(bool allowed);
// Draw calls keep their answers but write no pixel while skipped.
void SetPixelDrawingSkipped(bool skipped);
bool PixelDrawingSkipped();

// Key-to-pad table and dead zone back to their start values.
void ResetPlatformInput();
double CurrentPadDeadZone();

// Implemented by each backend.
int BackendStart();
void BackendShutDown();
int BackendPump();                                  // 0, or -1 when closed
void BackendSetTitle(const char* title);
int BackendApplyWindowMode(int windowed);           // 0, or -1 when refused
int BackendApplyWindowScale(int scale);             // 0, or -1 when it does not fit
void BackendApplyScreenSize();                      // after a screen-mode change
void BackendPresent();                              // shows FrontBuffer()
// Called at the first read of each input frame (ReadPadState).
void BackendInputFrame();
// Key codes held now (one byte per PC scan code) and pad buttons.
void BackendReadKeys(unsigned char* keys256);
int BackendReadPadButtons();                        // pad bits of a real pad, 0 without
void BackendReadStick(int* x, int* y);              // -1000..1000, 0 without a pad
bool BackendMouseButtonHeld();                      // a button pressed over our window
// A monotonic millisecond clock that runs free (not from start-up); only
// its low 32 bits, wrapping like a tick counter.
int BackendNowMs();
void BackendSleep(int ms);
// The largest whole window scale whose window fits the desktop for a
// drawing area of the given size (at least 1).
int BackendLargestFittingScale(int width, int height);
