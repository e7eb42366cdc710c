// The runs the demo files hold, one row a demo (replay01.dat first).
#pragma once

struct DemoRun {
    int stage;
    int difficulty;
    int clock;        // the clock at the start: the run's random seed
    int policySeed;   // the autoplay policy's own seed
    int playFrames;   // frames the policy plays before it seeks its end
};

constexpr DemoRun DemoRuns[] = {
    // stage  difficulty  clock    policy  frames
    {2,       1,          52711,   5,      2400},
    {5,       2,          64093,   21,     2400},
    {7,       2,          45566,   34,     2400},
    {12,      2,          29381,   55,     2400},
    {14,      0,          18234,   8,      2400},
    {15,      1,          31847,   3,      2400},
    {16,      1,          77120,   13,     2400},
    {17,      1,          83902,   144,    2400},
};
constexpr int DemoRunCount = sizeof DemoRuns / sizeof DemoRuns[0];

// A demo ends at its first lost life: once the policy has played its frames
// the heroine flies into whatever comes nearest, for at most this long.
constexpr int DemoSeekLimit = 1800;
// Frames recorded with nothing held after the end-of-life screen took the
// focus, so that the playback's last run lasts until its game-over screen
// ends it.
constexpr int DemoTailFrames = 60;
