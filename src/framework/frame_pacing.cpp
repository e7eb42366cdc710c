#include "framework/frame_pacing.h"

#include "platform/platform.h"

int FrameTargetTimes[60];
FramePacingRecord FramePacing = {0, 0, 1, 1, 0};

void BuildFrameTargetTimes()
{
    for (int i = 0; i < 60; i++) {
        FrameTargetTimes[i] = static_cast<int>((i + 1) * 16.666666);
    }
}

void PaceFrameAndFlip()
{
    int now = GetMilliseconds();
    int target = FrameTargetTimes[FramePacing.frameInCycle];
    // The clock is 31 bits: after it wraps, "now" is below the cycle start.
    // A negative elapsed time counts as a late frame instead of a sleep of
    // weeks.
    int elapsed = now - FramePacing.cycleStartMs;
    if (elapsed >= 0 && target > elapsed) {
        Sleep(target - elapsed - 1);
    }
    PresentFrame();
    int t = GetMilliseconds();
    FramePacing.frameInCycle++;
    if (FramePacing.frameInCycle >= 60) {
        FramePacing.frameInCycle = 0;
        FramePacing.cycleStartMs = t;
    }
    // After a wrap of the clock the second is measured afresh.
    long long sinceUpdate = static_cast<long long>(t) - FramePacing.lastFpsUpdateMs;
    if (sinceUpdate > 1000 || sinceUpdate < 0) {
        FramePacing.shownFps = FramePacing.fpsFrameCount;
        FramePacing.fpsFrameCount = 0;
        FramePacing.lastFpsUpdateMs = t;
    } else {
        FramePacing.fpsFrameCount++;
    }
}

void ResetFramePacing()
{
    FramePacing = {0, 0, 1, 1, 0};
}
