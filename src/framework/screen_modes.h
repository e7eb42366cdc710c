// Window or full screen, screen mode, pixel doubling and window scale.
#pragma once

extern int WindowedMode;
extern double WindowScale;
extern int PixelDoubling;
extern int StereoViewMode;

void ApplyScreenMode();
void ToggleWindowMode();
void StepWindowScale(int direction);   // 0 one step larger, 1 one step smaller
void InvalidateGraphicsSet();
