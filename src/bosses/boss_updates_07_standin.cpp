// STAND-IN (boss 7): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss7(int) { return 0; }
int UpdateAfterimage(int) { return 0; }
int UpdateRepeatSpawner(int) { return 0; }
