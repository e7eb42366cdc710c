// The platform layer: the only door from the game to the machine.
// Window and screen, software drawing into a 32-bit frame buffer, images,
// keyboard input, time. Game code includes this header and nothing of SDL.
//
// Conventions: calls return 0 on success and -1 on failure unless said
// otherwise; image handles are never 0 and never reused; handles 0, -1,
// deleted or stale ones draw nothing and report failure.
#pragma once

#include <cstdint>

// ---- lifecycle and window ---------------------------------------------------

int StartPlatform();          // 0, or -1 when no screen could be opened
int ShutDownPlatform();
int PumpWindowMessages();     // 0, or -1 once the window has been closed
int SetWindowTitle(const char* title);
// 1 = window, 0 = full screen. 0 when the mode was taken, non-zero when refused.
// Before StartPlatform the wish is only recorded and never refused.
int ChangeWindowMode(int windowed);
// width x height at the given colour depth and refresh rate (320x240 or 640x480).
int SetScreenMode(int width, int height, int colourBits, int refreshRate);
// 1: the screen mode is 640 x 480 but the drawing area is 320 x 240, every
// pixel shown doubled.
int SetPixelDoubling(int on);
// Window magnification by whole factors; scaleY < 0 means "as scaleX".
// -1 when the window would not fit the desktop (the scale is then not applied).
int SetWindowScale(double scaleX, double scaleY);
int SetLogFileEnabled(int on);          // no log file is ever written
int SetAsyncLoading(int on);            // loading is always synchronous
int SetWaitForRetrace(int on);          // presenting never waits
int SetColourReductionMode(int mode);   // the frame buffer is always 32-bit

// ---- drawing ----------------------------------------------------------------

constexpr int DrawTargetBackBuffer = -2;
constexpr int DrawTargetFrontBuffer = -4;   // what the last PresentFrame showed

constexpr int BlendNone = 0;
constexpr int BlendAlpha = 1;
constexpr int BlendAdditive = 2;

int SelectDrawTarget(int target);
int PresentFrame();
int ClearDrawTarget();                      // whole target, black, ignoring the clip
int MakeColour(int r, int g, int b);        // 0x00RRGGBB
// trans 1: pixels of exactly (0, 0, 0) are left out.
int DrawImage(int x, int y, int handle, int trans);
int DrawImageMirrored(int x, int y, int handle, int trans);
// (x2, y2) exclusive.
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans);
// The image point (cx, cy) lands on screen point (x, y); the picture is scaled
// and turned clockwise by angle radians about it; turn 1 mirrors it first.
int DrawImageRotatedAbout(int x, int y, int cx, int cy, double scale, double angle,
                          int handle, int trans, int turn);
// (x2, y2) exclusive.
int DrawRectangle(int x1, int y1, int x2, int y2, int colour, int filled);
int DrawCircleShape(int x, int y, int radius, int colour, int filled);
int DrawEllipseShape(int x, int y, int radiusX, int radiusY, int colour, int filled);
int DrawLine(int x1, int y1, int x2, int y2, int colour);   // (x2, y2) exclusive
int DrawPixel(int x, int y, int colour);
// mode: BlendNone, BlendAlpha or BlendAdditive; param 0..255. Stays in force.
int SetBlendMode(int mode, int param);
// (x2, y2) exclusive; stays in force for every draw until changed.
int SetClipRect(int x1, int y1, int x2, int y2);
// Multiplies every image pixel's channels by r/255, g/255, b/255.
int SetTint(int r, int g, int b);
// The default font. Text is Shift-JIS; an edge colour of 0 draws no outline.
int DrawTextLine(int x, int y, const char* text, int colour, int edgeColour);
int DrawFormattedText(int x, int y, int colour, const char* format, ...);

// ---- images -----------------------------------------------------------------

int LoadImageFile(const char* path);        // BMP; handle or -1
int CutImage(int x, int y, int w, int h, int source);   // shares the source's pixels
int GetImageSize(int handle, int* width, int* height);  // outputs untouched on failure
int DeleteImage(int handle);
int DeleteAllImages();
int MakeImage(int width, int height, int alpha);
// Copies (x1, y1)-(x2, y2) of the current draw target into the image's top-left.
int CopyScreenToImage(int x1, int y1, int x2, int y2, int handle, int alpha);

// ---- input ------------------------------------------------------------------

// One byte per key code (PC scan codes, set 1; extended keys + 0x80), 1 = held.
int ReadKeyboardState(unsigned char* keys256);
// Pad bits of pad 1 merged with the keyboard through the key-to-pad table.
int ReadPadState(int pad);
// Lowest held key code (Caps Lock, Kana, Kanji ignored), -1 for a pad bit,
// 0 when nothing is held.
int CheckAnyInput(int what);
int MapKeysToPadBits(int pad, int bitMask, int k1, int k2, int k3, int k4);
int SetPadDeadZone(int pad, double zone);
int ReadPadAnalog(int* x, int* y, int pad);

// ---- files (the archive-aware file layer) -------------------------------------

// ---- sound ----------------------------------------------------------------------

// ---- time ---------------------------------------------------------------------

int GetMilliseconds();     // since StartPlatform, 31 bits
void Sleep(int ms);

struct LocalDateTime {
    int year, month, day, hour, minute, second;
};
int GetLocalDateTime(LocalDateTime* out);
