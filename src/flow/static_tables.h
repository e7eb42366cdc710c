// Start-up tables and the empty world the logo scene starts in.
#pragma once

void InitStaticTables();
int ResetWorld();
