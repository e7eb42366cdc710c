// STAND-IN (bosses 2 and 3): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss2(int) { return 0; }
int UpdateBoss2Part(int) { return 0; }
int UpdateCarrierEnemy(int) { return 0; }
int UpdateBoss3(int) { return 0; }
int UpdateFallingObject(int) { return 0; }
