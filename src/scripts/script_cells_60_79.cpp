// Script rows of patterns 60 to 79: stage enemies of stages 1 to 17, the
// carriers, and bosses 1 to 4.
#include "scripts/script_cells.h"

namespace {

namespace Op = ScriptOp;
namespace Wait = ScriptWait;

constexpr ScriptCell Cells[] = {
    // pattern, step, opcode, duration, operands p0... (those left out are 0)

    // Pattern 62: ground walkers' two legs, to the far edge at depth 200, then
    // back across at depth 120; blocks 20 and 70 are the mirror images.
    {62,  1, Op::MoveToPoint,   0, ScriptRightEdgeX, OffscreenPoints[3][1], 200, 4},
    {62,  9, Op::MoveToPoint,   0,            -1000, OffscreenPoints[3][0], 120, 2},
    {62, 22, Op::MoveToPoint,   0, ScriptLeftEdgeX,  OffscreenPoints[3][1], 200, 4},
    {62, 30, Op::MoveToPoint,   0,             3560, OffscreenPoints[3][0], 120, 2},
    {62, 41, Op::MoveToPoint,   0, ScriptRightEdgeX, OffscreenPoints[3][1], 200, 4},
    {62, 50, Op::MoveToPoint,   0,            -1000, OffscreenPoints[3][0], 120, 2},
    {62, 72, Op::MoveToPoint,   0, ScriptLeftEdgeX,  OffscreenPoints[3][1], 200, 4},
    {62, 81, Op::MoveToPoint,   0,             3560, OffscreenPoints[3][0], 120, 2},

    // Pattern 70: a carrier (block 0) or what a destroyed carrier leaves
    // (block 90) heads for the far limit and ends on reaching the spawn depth.
    {70, 30, Op::MoveToPoint,   0, 1280, 1200, FarDepthLimit, 4},
    {70, 31, Op::WaitUntil,   999, Wait::DepthAtLeast, SpawnDepth},
    {70, 91, Op::MoveToPoint,   0, 1280, 1200, FarDepthLimit, 4},
    {70, 92, Op::WaitUntil,   999, Wait::DepthAtLeast, SpawnDepth},

    // Pattern 74, blocks 40 and 60: leave up and to the side for 2000 ticks.
    {74, 46, Op::MoveToPoint, 2000, -8000, -9920, SpawnDepth, 6},
    {74, 66, Op::MoveToPoint, 2000, 10560, -9920, SpawnDepth, 6},

    // Pattern 78, blocks 40 and 60: after the dart, head for the player plane.
    {78, 44, Op::MoveToPoint, 2000,  320, 1600, ViewDepth, 6},
    {78, 64, Op::MoveToPoint, 2000, 2240, 1600, ViewDepth, 6},

    // Pattern 79: high walkers' legs, to the far edge high up at depth 200,
    // back across lower at depth 120, then a dive to the player plane for 60
    // ticks; blocks 20 and 70 are the mirror images.
    {79,  1, Op::MoveToPoint,   0, ScriptRightEdgeX, OffscreenPoints[4][1], 200, 4},
    {79,  7, Op::MoveToPoint,   0,            -1000, OffscreenPoints[4][0], 120, 2},
    {79, 13, Op::MoveToPoint,  60,             2560,                  1920, ViewDepth, 4},
    {79, 22, Op::MoveToPoint,   0, ScriptLeftEdgeX,  OffscreenPoints[4][1], 200, 4},
    {79, 28, Op::MoveToPoint,   0,             3560, OffscreenPoints[4][0], 120, 2},
    {79, 34, Op::MoveToPoint,  60,                0,                  1920, ViewDepth, 4},
    {79, 41, Op::MoveToPoint,   0, ScriptRightEdgeX, OffscreenPoints[4][1], 200, 4},
    {79, 47, Op::MoveToPoint,   0,            -1000, OffscreenPoints[4][0], 120, 2},
    {79, 53, Op::MoveToPoint,  60,             2560,                  1920, ViewDepth, 4},
    {79, 72, Op::MoveToPoint,   0, ScriptLeftEdgeX,  OffscreenPoints[4][1], 200, 4},
    {79, 78, Op::MoveToPoint,   0,             3560, OffscreenPoints[4][0], 120, 2},
    {79, 84, Op::MoveToPoint,  60,                0,                  1920, ViewDepth, 4},
};

}  // namespace

std::span<const ScriptCell> ScriptCellsPatterns60To79()
{
    return Cells;
}
