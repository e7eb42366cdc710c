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
// What the platform keeps: the window mode (1 window, 0 full screen) and the
// whole window scale, which it lowers when a window would outgrow the desktop.
// -1 before the platform has started.
int GetWindowMode();
int GetWindowScale();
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
// The blend mode and parameter in force; null outputs are skipped.
int GetBlendMode(int* mode, int* param);
// The clip rectangle in force as SetClipRect kept it (inside 640 x 480,
// (x2, y2) exclusive): handing it back to SetClipRect restores it exactly.
// Null outputs are skipped.
int GetClipRect(int* x1, int* y1, int* x2, int* y2);
// Multiplies every image pixel's channels by r/255, g/255, b/255.
int SetTint(int r, int g, int b);
// The default font. Text is Shift-JIS; an edge colour of 0 draws no outline.
int DrawTextLine(int x, int y, const char* text, int colour, int edgeColour);
int DrawFormattedText(int x, int y, int colour, const char* format, ...);

// ---- images -----------------------------------------------------------------

int LoadImageFile(const char* path);        // BMP; handle or -1
// How many pictures LoadImageFile has loaded since the program started.
int CountLoadedPictures();
// One line on stderr: no picture could be read, and the folder they were
// looked for in (the working folder).
int ReportNoPictures();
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
// Lowest held key code (Caps Lock, Kana, Kanji ignored), -1 for a pad bit or
// a mouse button held over the window, 0 when nothing is held.
int CheckAnyInput(int what);
int MapKeysToPadBits(int pad, int bitMask, int k1, int k2, int k3, int k4);
int SetPadDeadZone(int pad, double zone);
int ReadPadAnalog(int* x, int* y, int pad);

// ---- files (the archive-aware file layer) -------------------------------------

// Asset paths are relative to the working folder, '\\' or '/' separated, and
// found whatever their letter case on disk. A path folder\...\file is read
// from the archive folder.<extension> (the shortest leading folder that has
// one) when that archive exists, and then only from it; otherwise from the
// loose file. ".." removes the folder before it; a doubled separator counts
// as one but no archive is looked for past it. Absolute paths, drive letters
// and a ".." above the working folder are refused.

// The key string of the archives: its first 12 characters; null or "" for none.
int SetArchiveKey(const char* key);
// The archive extension; null, "" or longer than 63 characters give "ZVA".
int SetArchiveExtension(const char* extension);
// A handle, or 0 when the file cannot be opened. mode is ignored (always binary).
int OpenReadFile(const char* path, int mode);
// Opens the path, takes its length in bytes (an archive entry's unpacked
// size) and closes it again: -1 whenever OpenReadFile would give 0.
int GetFileLength(const char* path);
// Reads up to size bytes from the current position: the count read (0 at the
// end), or -1 for a handle that is not open.
int ReadFileBytes(void* buffer, int size, int handle);
int CloseReadFile(int handle);

// State files (settings, progress, replays) are not assets: the game writes
// them with this, whole. The bytes go to the temporary file "<path>.new"
// beside it, are flushed to disk, and that file is renamed over path, so an
// interrupted save never leaves a damaged file. A symbolic link stays a link
// (its target is replaced); a file that "wb" could not open (write-protected,
// not a regular file) is left alone and the save fails. A replaced file keeps
// its mode; a new one gets 0666 less the umask. '\\' in path counts as '/'.
// 0, or -1 with the old file left as it was and the path and the reason on
// one line of stderr.
int SaveFileAtomically(const char* path, const void* bytes, int size);
// Reads a state file: up to size bytes into bytes, the count read, or -1
// (bytes untouched) when path names no regular file. A pipe, a device or a
// folder of that name counts as missing and is never waited on. '\\' in path
// counts as '/'.
int ReadStateFile(const char* path, void* bytes, int size);

// ---- sound ----------------------------------------------------------------------

// Sound handles are never 0 and never reused; -1 and stale handles are
// ignored by every call (IsSoundPlaying reports -1 for them). Everything
// plays at 44100 Hz stereo. Positions and loop starts of a compressed
// stream count the file's own sample frames; a sound decoded to memory
// counts frames at 44100 Hz.
namespace SoundLoadMode {
constexpr int DecodeToMemory = 0;       // decoded whole at load
constexpr int CompressedInMemory = 2;   // kept compressed, decoded while playing
}  // namespace SoundLoadMode
namespace SoundPlayType {
constexpr int PlayBackground = 1;       // once, without waiting
constexpr int PlayLoop = 3;             // looped from the loop start
}  // namespace SoundPlayType

int SetSoundLoadMode(int mode);
// WAV or Ogg Vorbis through the file layer; handle or -1. bufferCount play
// buffers (1-3) for decoded sounds; a compressed stream has one.
int LoadSoundFile(const char* path, int bufferCount, int unused = -1);
int DeleteSoundHandle(int handle);
// fromStart 1 restarts the next play buffer round-robin (cutting the oldest
// when all run); 0 plays on from the handle's current position.
int PlaySoundHandle(int handle, int playType, int fromStart);
int StopSoundHandle(int handle);
int IsSoundPlaying(int handle);                 // 1, 0, or -1 for a bad handle
// 0..255 (clamped); 0 silent, else trunc(1000 x log10(v / 255)) hundredths
// of a decibel.
int SetSoundVolume(int volume, int handle);
int SetSoundPlayPosition(int sampleFrame, int handle);
int SetSoundLoopStart(int milliseconds, int handle);

// ---- time ---------------------------------------------------------------------

// A monotonic millisecond counter of 31 bits that runs free: its origin is
// arbitrary (not StartPlatform) and it wraps to 0 after 0x7FFFFFFF.
int GetMilliseconds();
void Sleep(int ms);

struct LocalDateTime {
    int year, month, day, hour, minute, second;
};
int GetLocalDateTime(LocalDateTime* out);
