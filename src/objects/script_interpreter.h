// The action-script interpreter: one tick of an object's script from the
// ScriptTable.
#pragma once

// More steps than this in one call can only be a cycle of zero-duration
// steps: the next cell depends on the cell alone, so a chain that runs longer
// than there are cells has come back to a cell and would never end. The
// object is then removed like one with an unknown opcode.
constexpr int ScriptStepLimitPerTick = 100 * 100;

// 0 while the current step is still waiting; -1 in every other case (script
// stopped, steps run in this tick, object removed).
int RunObjectScript(int slot);
