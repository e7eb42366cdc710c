// STAND-IN (boss issues): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss16(int) { return 0; }
int UpdateHomingMine(int) { return 0; }
int UpdateBurstingMine(int) { return 0; }
