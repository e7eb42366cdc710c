// The table of action scripts that moves enemies, boss parts and the staff
// roll's text cards: 100 patterns of 100 steps, built once at start-up.
#pragma once

// One cell of the table: the eleven values a ScriptCell carries, without its pattern and step.
struct ScriptStep {
    int opcode;
    int duration;   // ticks to the next step; 0: the next runs in the same tick
    int p0, p1, p2, p3, p4, p5, p6, p7, p8;
};
// Keeps the layout at exactly eleven 4-byte ints with no padding, so adding a field trips this
// check.
static_assert(sizeof(ScriptStep) == 11 * 4);

constexpr int ScriptPatternCount = 100;
constexpr int ScriptStepCount = 100;
// Indexed [pattern][step]. SetScriptStep writes without a bounds check, so both indices must stay
// in 0 to 99.
extern ScriptStep ScriptTable[ScriptPatternCount][ScriptStepCount];

namespace ScriptOp {
constexpr int Remove = 0;
// In pattern 59's scatter steps, p0 is a direction in degrees and p1 a speed.
constexpr int SetMotion = 1;
constexpr int SetTurnRate = 2;
constexpr int FlipMirror = 3;
constexpr int AimAtPlayer = 4;
constexpr int MoveTowardPlayerX = 5;
constexpr int MoveTowardPlayerY = 6;
constexpr int TurnTowardPlayer = 7;
constexpr int SetDepthSpeed = 8;
// In the rows, p0 to p2 are x, y and depth, and p3 is the speed per tick.
constexpr int MoveToPoint = 9;
constexpr int Reverse = 10;
constexpr int SetFade = 11;
constexpr int AimAtPlayer3D = 12;
constexpr int SetDrawPriority = 50;
constexpr int MirrorIfPlayerLeft = 51;
constexpr int MirrorIfPlayerRight = 52;
constexpr int SetHitMode = 53;
constexpr int SetSpareF = 54;
constexpr int SetSpareH = 55;
constexpr int SetFireTimer = 56;
constexpr int SetBlink = 57;
constexpr int SetAccel = 58;
constexpr int SetBelowGround = 59;
// p0 is a ScriptWait condition and p1 its threshold. The step's duration serves as the time-out.
constexpr int WaitUntil = 60;
constexpr int SetAnimation = 61;
constexpr int SpawnChild = 62;
constexpr int SetHitPointsAndClass = 63;
constexpr int SetGravity = 64;
constexpr int SetSounds = 65;
constexpr int FireFlatShot = 66;
constexpr int SetTimedControllers = 67;
constexpr int PlaySound = 68;
constexpr int FireAimedShot = 69;
constexpr int PlayAppearSound = 70;
constexpr int SetPhaseWords = 71;
constexpr int SetAgeAndTimer = 72;
constexpr int ReturnToAnchor = 73;
constexpr int SetPosition = 74;
constexpr int SaveMotion = 75;
constexpr int RestoreMotion = 76;
// p0 is the target pattern and p1 the step, as in the scatter loop's jump back to pattern 59, step
// 0.
constexpr int Jump = 100;
}

namespace ScriptWait {
constexpr int None = 0;
constexpr int YAtMostPlayer = 1;
constexpr int YAtLeastPlayer = 2;
constexpr int XAtLeastPlayer = 3;
constexpr int XAtMostPlayer = 4;
constexpr int XAtMostPlayerUnlessMirrored = 5;
constexpr int XAtLeastPlayerUnlessMirrored = 6;
// The depth conditions take their threshold from p1 of the WaitUntil step.
constexpr int DepthAtMost = 10;
constexpr int DepthAtLeast = 11;
constexpr int DepthAtMostSnap = 12;
constexpr int DepthAtLeastSnap = 13;
constexpr int XAtMost = 14;
constexpr int XAtLeast = 15;
constexpr int YAtMost = 16;
constexpr int YAtLeast = 17;
}

// Stores the eleven values of one step, replacing the whole cell.
int SetScriptStep(int pattern, int step, int opcode, int duration,
                  int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8);
// Writes every row in a fixed order, so a cell written twice keeps the later values; it always
// returns 0.
int BuildScriptTable();
