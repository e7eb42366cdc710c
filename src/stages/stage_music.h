// Where each stage starts the stage theme.
#pragma once

constexpr int MainThemeStartCount = 5;
// Sample frames at 44100 Hz; each stage controller picks one.
extern const int MainThemeStartPositions[MainThemeStartCount];
