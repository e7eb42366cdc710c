// The soak's player: random input from a generator of its own, shaped by the
// screen in focus. Front-end screens get taps of the menu buttons (the title
// gets an aim: an entry or one of its direction commands); stages get phases
// of the autoplay policy, of random buttons and of nothing; now and then a
// system key, a pause with keys pressed while paused, or a soft reset.
//
// Nothing here is part of the game.
#pragma once

#include <cstdint>
#include <vector>

#include "autoplay/autoplay.h"
#include "platform/headless/headless.h"

struct SoakRandom {
    std::uint64_t state = 0;
    std::uint64_t Next();
    int Below(int n);
    bool OneIn(int n) { return Below(n) == 0; }
    int Between(int low, int high) { return low + Below(high - low + 1); }
};

// LastLife: nothing pressed, with the lives taken down to the last, so that
// the continue prompt, game over and the name entry come up too.
enum class StagePhase { Autoplay, Chaos, Idle, LastLife };

// What the soak counts as it goes, for its summary.
struct SoakTally {
    long systemKeys = 0;
    long pauses = 0;
    long softResets = 0;     // F12 pressed by the driver
    long quitKeys = 0;       // Escape pressed by the driver
    long refilledPhases = 0;
    long lastLifePhases = 0;
};

struct SoakDriver {
    SoakRandom random;
    AutoplayPolicy policy;
    SoakTally tally;

    int focusKind = -1;
    int framesOnScreen = 0;
    int screenPatience = 0;   // frames on a front-end screen before heading out

    // A tap: bits held for holdFrames, then nothing for gapFrames.
    int tapBits = 0;
    int tapKey = 0;
    int holdFrames = 0;
    int gapFrames = 0;

    // The title's aim: an entry to choose (0..4) or a command to enter.
    int titleAim = -1;
    // The stage select's: a row (0..17, the stages) to walk to and start.
    int stageAim = 0;
    int commandStep = 0;
    bool refuseContinue = false;   // at the continue prompt

    StagePhase phase = StagePhase::Autoplay;
    int phaseFrames = 0;
    bool refillLives = false;
    int chaosBits = 0;
    int chaosHold = 0;
    int chaosStickX = 0;
    int chaosStickY = 0;
    std::vector<int> chaosKeys;

    // The input script of the next frame, rebuilt each frame.
    std::vector<HeadlessInput> script;
};

void StartSoakDriver(SoakDriver& driver, std::uint32_t seed);

// Decides the next frame's input from the state the last frame left and
// hands it to the headless backend: the frame's own input, then what the
// loops inside a frame (the wait for released keys, the pause) read.
void FeedSoakInput(SoakDriver& driver);

// A focus kind the game shows between stages and runs (logo, title, menus,
// continue prompt, game over, name entry).
bool IsFrontEndKind(int kind);
