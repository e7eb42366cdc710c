// Controls of the headless backend (tests, tools, benchmarks): no window, a
// virtual millisecond clock that only Sleep advances, scripted input, and a
// frame buffer that can be read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_buffer.h"

// One scripted input state: the held key codes and the pad bits of a real pad.
struct HeadlessInput {
    std::vector<int> keys;   // PC scan codes held
    int padButtons = 0;
    int stickX = 0;
    int stickY = 0;
    int mouseButtons = 0;    // held over the window; non-zero counts as any input
};

// Puts the backend back to its start state: clock 0, no script, no close
// request, a 1920 x 1080 desktop, full screen allowed.
void HeadlessReset();

// Input: each ReadPadState call takes the next entry (the first read of an
// input frame); ReadKeyboardState and CheckAnyInput see the current entry.
// Past the end of the script nothing is held.
void HeadlessSetInputScript(const std::vector<HeadlessInput>& script);
int HeadlessInputReads();

// PumpWindowMessages returns -1 from its n-th call on (1-based); 0 = never.
void HeadlessCloseWindowAtPump(int n);
int HeadlessPumpCount();

// Virtual clock. GetMilliseconds reads it as it stands (its low 31 bits):
// starting the platform does not reset it, HeadlessReset sets it to 0.
void HeadlessSetClock(int ms);
int HeadlessClock();
int HeadlessSleepCount();
int HeadlessSleptMs();
// Each Sleep call is recorded (for pacing tests); cleared by HeadlessReset.
const std::vector<int>& HeadlessSleeps();

// Screen.
void HeadlessSetDesktopSize(int width, int height);
void HeadlessRefuseFullScreen(bool refuse);
int HeadlessPresentCount();
// Long runs that never look at the picture: draw calls answer as always but
// write no pixel (cleared by HeadlessReset).
void HeadlessSkipDrawing(bool skip);
const std::string& HeadlessWindowTitle();

// The last presented picture as the window would show it at scale 1 (pixel
// doubling applied), and helpers to compare and keep it.
const PixelSurface& HeadlessPresentedFrame();
uint64_t HashSurface(const PixelSurface& surface);
bool WriteSurfaceBmp(const PixelSurface& surface, const char* path);

// Sound. Without a device the mixer follows the virtual clock: every sound
// call first mixes (and drops) the audio due since the last one, so play
// positions and IsSoundPlaying are deterministic.
struct HeadlessSoundCall {
    std::string name;     // "PlaySoundHandle", ...
    std::string path;     // LoadSoundFile only
    int a = 0;            // the call's arguments in order
    int b = 0;
    int c = 0;
    int result = 0;
};
// Starts (clearing the record) or stops recording every platform sound call.
void HeadlessRecordSoundCalls(bool on);
const std::vector<HeadlessSoundCall>& HeadlessSoundCalls();
void HeadlessClearSoundCalls();
// false: the audio advances only through HeadlessRenderAudio.
void HeadlessAudioFollowsClock(bool on);
// Mixes the next frames stereo frames (interleaved signed 16-bit) into out.
void HeadlessRenderAudio(int16_t* out, int frames);
// Play position of the handle's current play buffer in sample frames; -1
// for a bad handle.
int64_t HeadlessSoundPosition(int handle);
// Length in sample frames at 44100 Hz; -1 for a bad handle.
int64_t HeadlessSoundLength(int handle);
