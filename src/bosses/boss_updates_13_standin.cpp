// STAND-IN (boss 13): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss13(int) { return 0; }
int UpdateExtendingBar(int) { return 0; }
