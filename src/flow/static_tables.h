// Start-up tables and the resets of the world, the player record and a run.
#pragma once

void InitStaticTables();
int ResetWorld();
int ResetPlayerRecord();
int ResetGameState();
