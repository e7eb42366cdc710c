// STAND-IN (boss 12): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss12(int) { return 0; }
int UpdateBoss12Beam(int) { return 0; }
int UpdateBoss12FirstForm(int) { return 0; }
