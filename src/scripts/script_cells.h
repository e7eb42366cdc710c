// The script table as data: one row per written step, naming the cell
// (pattern, step) and the eleven values stored there. BuildScriptTable writes
// the rows through SetScriptStep in this order:
//
//   1. the rows of patterns 0 to 39,
//   2. the rows of patterns 40 to 59 (pattern 59 only up to step 11),
//   3. pattern 59's steps 12 to 83, made by a loop (the scatter directions),
//   4. the rows of patterns 60 to 79.
//
// Within a list the rows run by pattern, and within a pattern by block and
// step. A pattern may start again from step 0 (pattern 9 does): every row is
// written, so the later row of a cell is the one that stands.
//
// Operands that follow the world's constants (the player plane, the spawn and
// far depths, the points off the screen) are written as those constants, so
// the table moves with them. Only those 85 do: the same numbers elsewhere,
// such as the far depth that the leaving enemies of patterns 35, 40, 41, 47
// and 55 head for, are literals and stay where they are.
#pragma once

#include <span>

#include "framework/geometry.h"
#include "scripts/script_table.h"

struct ScriptCell {
    int pattern;
    int step;
    int opcode;      // a ScriptOp value
    int duration;    // ticks to the next step; for ScriptOp::WaitUntil the time-out
    int p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0, p7 = 0, p8 = 0;
};

// 1000 fine units inside the screen's left and right borders at depth 200:
// where the walkers turn about.
constexpr int ScriptLeftEdgeX = OffscreenPoints[0][0] + 1000;
constexpr int ScriptRightEdgeX = OffscreenPoints[1][0] - 1000;

std::span<const ScriptCell> ScriptCellsPatterns0To39();
std::span<const ScriptCell> ScriptCellsPatterns40To59();
std::span<const ScriptCell> ScriptCellsPatterns60To79();

// Pattern 59's loop-made steps: for speeds 10, 11 and 12 and directions 0, 30,
// ..., 330, a ScriptOp::SetMotion and a ScriptOp::Jump back to step 0.
constexpr int ScatterPattern = 59;
constexpr int ScatterFirstStep = 12;
constexpr int ScatterLastStep = 83;
