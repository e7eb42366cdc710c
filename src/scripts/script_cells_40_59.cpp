// Script rows of patterns 40 to 59: stage enemies, bosses 5 to 7, the mounts,
// and the shots and parts that bosses release. Pattern 59 stops at step 11:
// the builder's loop writes its scatter directions (steps 12 to 83) after
// these rows.
#include "scripts/script_cells.h"

namespace {

namespace Op = ScriptOp;
namespace Wait = ScriptWait;

constexpr ScriptCell Cells[] = {
    // pattern, step, opcode, duration, operands p0... (those left out are 0)

    // Pattern 49: the vehicles of stage 13 (block 60) and of the final stage
    // (block 70) come to rest on the player plane.
    {49, 65, Op::WaitUntil,   999, Wait::DepthAtMost, ViewDepth},
    {49, 75, Op::WaitUntil,   999, Wait::DepthAtMost, ViewDepth},

    // Pattern 51, block 50: boss 10's rain drops stop just beyond the player
    // plane.
    {51, 50, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth + 4},

    // Pattern 52: scripted boss shots fly on to the player plane.
    {52,  0, Op::WaitUntil,   999, Wait::DepthAtMostSnap, ViewDepth},
    {52, 10, Op::WaitUntil,   999, Wait::DepthAtMost, ViewDepth},
    {52, 20, Op::WaitUntil,   999, Wait::DepthAtMost, ViewDepth},
    {52, 30, Op::WaitUntil,   999, Wait::DepthAtMost, ViewDepth},
    {52, 40, Op::WaitUntil,   999, Wait::DepthAtMost, ViewDepth},
    {52, 50, Op::WaitUntil,   999, Wait::DepthAtMost, ViewDepth},
    {52, 60, Op::WaitUntil,   999, Wait::DepthAtMost, ViewDepth},
    {52, 70, Op::WaitUntil,   999, Wait::DepthAtMost, ViewDepth},
};

}  // namespace

std::span<const ScriptCell> ScriptCellsPatterns40To59()
{
    return Cells;
}
