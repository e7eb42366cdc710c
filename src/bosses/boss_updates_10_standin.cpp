// STAND-IN (boss 10): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss10(int) { return 0; }
int UpdateBoss10FirstForm(int) { return 0; }
