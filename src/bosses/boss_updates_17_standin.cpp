// STAND-IN (boss issues): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss17(int) { return 0; }
