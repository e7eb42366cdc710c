/*
 * Holds the window and screen settings and pushes them to the platform. ApplyScreenMode sets the
 * window mode, picks 640 × 480 or 320 × 240 with or without doubling, reads back what the platform
 * kept and marks the loaded graphics set as -1. The toggle and scale steps each change one setting
 * and then wait for the system key to be released.
 */
#include "framework/screen_modes.h"

#include <cstring>

#include "framework/frame_pacing.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "platform/platform.h"

int WindowedMode = 1;
double WindowScale = 1.0;
int PixelDoubling = 0;
int StereoViewMode = 0;

void ApplyScreenMode()
{
    if (WindowedMode == 0) {
        // A refused switch puts WindowedMode back to the mode still in force and plays the refused
        // cue. Asking for full screen (0) and failing leaves it at 1.
        if (ChangeWindowMode(0) != 0) {
            WindowedMode = 1;
            PlaySoundEffect(SoundId::Refused, -1, -1, -1, -1);
        }
    } else if (ChangeWindowMode(1) != 0) {
        WindowedMode = 0;
        PlaySoundEffect(SoundId::Refused, -1, -1, -1, -1);
    }

    // The two stereo views fill the 640 x 480 screen side by side: doubling
    // would show only the top-left quarter of the left one, so it waits until
    // the stereo view is off.
    if (StereoViewOn()) {
        SetScreenMode(640, 480, 32, 60);
        SetPixelDoubling(0);
    } else if (PixelDoubling == 1) {
        SetScreenMode(640, 480, 32, 60);
        SetPixelDoubling(1);
    } else {
        SetScreenMode(320, 240, 32, 60);
        SetPixelDoubling(0);
    }
    SelectDrawTarget(DrawTargetBackBuffer);
    FollowPlatformScreenState();
    ResetFramePacing();
    InvalidateGraphicsSet();
}

bool StereoViewOn()
{
    return StereoViewMode == 1 || StereoViewMode == 2;
}

void FollowPlatformScreenState()
{
    int windowed = GetWindowMode();
    if (windowed < 0) {
        return;   // not started: the platform only recorded the wishes
    }
    WindowedMode = windowed;
    int kept = GetWindowScale();
    // This only ever lowers the scale: a stored 3 with a kept 2 becomes 2, while a kept 4 leaves
    // it at 3.
    if (kept >= 1 && kept < WindowScale) {
        WindowScale = kept;
    }
}

void ToggleWindowMode()
{
    WindowedMode = 1 - WindowedMode;
    ApplyScreenMode();
    WaitForSystemKeyRelease();
}

void StepWindowScale(int direction)
{
    if (WindowedMode == 0) {
        return;
    }
    // Direction 0 grows the scale by one and any other value shrinks it, with a floor of 1.0. The
    // error text is set only when the platform returns -1.
    WindowScale += direction == 0 ? 1.0 : -1.0;
    if (WindowScale < 1.0) {
        WindowScale = 1.0;
    }
    if (SetWindowScale(WindowScale, -1.0) == -1) {
        std::memcpy(ErrorMessageText, WindowScaleErrorText, sizeof WindowScaleErrorText);
        ErrorMessageTimer = 300;
    }
    WaitForSystemKeyRelease();
    ModeMessageTimer = 300;
}

void InvalidateGraphicsSet()
{
    LoadedGraphicsSet = -1;
}
