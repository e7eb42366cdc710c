// STAND-IN (boss 11): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss11(int) { return 0; }
int UpdateBoss11FirstForm(int) { return 0; }
int UpdateRampGate(int) { return 0; }
