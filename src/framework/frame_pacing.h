// Pacing at 60 frames a second against a table of deadlines in a one-second
// cycle, and the frames-per-second count.
#pragma once

struct FramePacingRecord {
    int frameInCycle;
    int cycleStartMs;
    int shownFps;
    int fpsFrameCount;
    int lastFpsUpdateMs;
};

extern int FrameTargetTimes[60];
extern FramePacingRecord FramePacing;

void BuildFrameTargetTimes();
void PaceFrameAndFlip();
void ResetFramePacing();
