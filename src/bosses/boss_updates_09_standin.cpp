// STAND-IN (boss 9, the warp-in spawner and the hopping bomb): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss9(int) { return 0; }
int UpdateWarpInSpawner(int) { return 0; }
int UpdateHoppingBomb(int) { return 0; }
