// Placeholder until the builder lands: the table stays empty.
#include "scripts/script_table.h"

ScriptStep ScriptTable[ScriptPatternCount][ScriptStepCount];

int SetScriptStep(int pattern, int step, int opcode, int duration,
                  int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8)
{
    ScriptTable[pattern][step] = ScriptStep{opcode, duration, p0, p1, p2, p3, p4, p5, p6, p7, p8};
    return 0;
}

int BuildScriptTable()
{
    return 0;
}
