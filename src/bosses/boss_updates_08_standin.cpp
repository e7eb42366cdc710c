// STAND-IN (boss 8): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss8(int) { return 0; }
int UpdateBoss8FirstForm(int) { return 0; }
