// STAND-IN (action-script issue): the table stays empty.
#include "scripts/script_table.h"

void BuildScriptTable() {}
