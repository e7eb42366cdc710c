// The builder of the script table: writes the rows of script_cells_*.cpp in
// order, with pattern 59's scatter directions made by a loop between the rows
// of patterns 40 to 59 and those of 60 to 79.
#include "scripts/script_table.h"

#include "scripts/script_cells.h"

ScriptStep ScriptTable[ScriptPatternCount][ScriptStepCount];

int SetScriptStep(int pattern, int step, int opcode, int duration,
                  int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8)
{
    ScriptTable[pattern][step] = ScriptStep{opcode, duration, p0, p1, p2, p3, p4, p5, p6, p7, p8};
    return 0;
}

namespace {

void WriteCells(std::span<const ScriptCell> cells)
{
    for (const ScriptCell& c : cells) {
        SetScriptStep(c.pattern, c.step, c.opcode, c.duration,
                      c.p0, c.p1, c.p2, c.p3, c.p4, c.p5, c.p6, c.p7, c.p8);
    }
}

// Boss 4's scatter shots start at an even step of pattern 59; from step 12 on
// each pair sets a direction and speed (facing kept) and joins the depth
// profile at step 0. Speeds 10, 11, 12, each in the twelve directions 0 to 330.
void WriteScatterDirections()
{
    static_assert(ScatterLastStep == ScatterFirstStep + 2 * 3 * 12 - 1);
    int step = ScatterFirstStep;
    for (int speed = 10; speed <= 12; speed++) {
        for (int direction = 0; direction < 360; direction += 30) {
            SetScriptStep(ScatterPattern, step++, ScriptOp::SetMotion, 0,
                          direction, speed, 0, -1, 0, 0, 0, 0, 0);
            SetScriptStep(ScatterPattern, step++, ScriptOp::Jump, 0,
                          ScatterPattern, 0, 0, 0, 0, 0, 0, 0, 0);
        }
    }
}

}  // namespace

int BuildScriptTable()
{
    WriteCells(ScriptCellsPatterns0To39());
    WriteCells(ScriptCellsPatterns40To59());
    WriteScatterDirections();
    WriteCells(ScriptCellsPatterns60To79());
    return 0;
}
