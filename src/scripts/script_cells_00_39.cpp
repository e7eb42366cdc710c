// Script rows of patterns 0 to 39: enemies of the later stages, bosses 8 to 18,
// their shots, and the staff roll's carriers.
#include "scripts/script_cells.h"

namespace {

namespace Op = ScriptOp;
namespace Wait = ScriptWait;

constexpr ScriptCell Cells[] = {
    // pattern, step, opcode, duration, operands p0... (those left out are 0)

    // Pattern 9 (boss 5's carrier) is written twice from step 0: its first
    // seven-step run comes first, then the pattern's final steps, which stand.

    // Pattern 11: staff-roll carriers, to the player plane at 6 per tick.
    {11,  0, Op::MoveToPoint,   0, 1280,  640, ViewDepth, 6},
    {11,  1, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {11, 10, Op::MoveToPoint,   0, 1280,  960, ViewDepth, 6},
    {11, 11, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {11, 20, Op::MoveToPoint,   0, 1280, 1280, ViewDepth, 6},
    {11, 21, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {11, 30, Op::MoveToPoint,   0, 1280,  640, ViewDepth, 6},
    {11, 31, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {11, 40, Op::MoveToPoint,   0, 1280,  960, ViewDepth, 6},
    {11, 41, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {11, 50, Op::MoveToPoint,   0, 1280, 1280, ViewDepth, 6},
    {11, 51, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {11, 60, Op::MoveToPoint,   0, 1280,  640, ViewDepth, 6},
    {11, 61, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {11, 70, Op::MoveToPoint,   0, 1280,  640, ViewDepth, 6},
    {11, 71, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {11, 80, Op::MoveToPoint,   0, 1280,  640, ViewDepth, 6},
    {11, 81, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},

    // Pattern 12: boss 18. Block 40, its small enemy, comes to the player
    // plane at 3 per tick; block 90, its shots, stop on the player plane.
    {12, 40, Op::MoveToPoint,   0, 1280, 1440, ViewDepth, 3},
    {12, 41, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {12, 90, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},

    // Pattern 13: popping shooters leave for the far limit, up and to the left
    // (blocks 0, 20) or right (40, 60), for 600 ticks.
    {13, 10, Op::MoveToPoint, 600, -2560, -1920, FarDepthLimit, 8},
    {13, 30, Op::MoveToPoint, 600, -2560, -1920, FarDepthLimit, 8},
    {13, 50, Op::MoveToPoint, 600,  5120, -1920, FarDepthLimit, 8},
    {13, 70, Op::MoveToPoint, 600,  5120, -1920, FarDepthLimit, 8},

    // Pattern 22: swooping shooters' first leg, to the right edge at ground
    // level (block 0) or, mirrored, the left edge (block 30), at depth 200.
    {22,  1, Op::MoveToPoint,   0, ScriptRightEdgeX, OffscreenPoints[3][1], 200, 4},
    {22, 32, Op::MoveToPoint,   0, ScriptLeftEdgeX,  OffscreenPoints[3][1], 200, 4},

    // Pattern 23: pausing bullets stop on the player plane (blocks 0 and 5).
    {23,  0, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {23,  5, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},

    // Pattern 24, block 40: a ground riser's two legs, to the right edge at
    // depth 300, then back to x -1000 at depth 180.
    {24, 41, Op::MoveToPoint,   0, ScriptRightEdgeX, OffscreenPoints[3][1], 300, 4},
    {24, 46, Op::MoveToPoint,   0,            -1000, OffscreenPoints[3][0], 180, 2},

    // Pattern 36: boss 8's first form, its second cycle's flight out.
    {36, 68, Op::MoveToPoint,   0, 1280, -8000, SpawnDepth, 4},
    {36, 69, Op::WaitUntil,   999, Wait::DepthAtLeast, SpawnDepth},

    // Pattern 39, block 20: boss 8 withdraws into the depth.
    {39, 21, Op::MoveToPoint,   0, 1280, -480, SpawnDepth - 20, 4},
    {39, 22, Op::WaitUntil,   999, Wait::DepthAtLeast, SpawnDepth - 20},
};

}  // namespace

std::span<const ScriptCell> ScriptCellsPatterns0To39()
{
    return Cells;
}
