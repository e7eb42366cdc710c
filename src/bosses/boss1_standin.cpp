// STAND-IN (boss issues): boss 1 and its part do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss1(int) { return 0; }
int UpdateBoss1Part(int) { return 0; }
