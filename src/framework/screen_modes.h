// Window or full screen, screen mode, pixel doubling and window scale.
#pragma once

extern int WindowedMode;
extern double WindowScale;
extern int PixelDoubling;
extern int StereoViewMode;

// Makes the platform follow the settings. While a stereo view is on the
// screen is never doubled; PixelDoubling waits for the view to be switched off.
void ApplyScreenMode();
bool StereoViewOn();
void ToggleWindowMode();
void StepWindowScale(int direction);   // 0 one step larger, 1 one step smaller
void InvalidateGraphicsSet();
// Makes WindowedMode and WindowScale name what the platform kept: it may start
// in a window when full screen is refused, and lowers a scale whose window
// would not fit the desktop.
void FollowPlatformScreenState();
