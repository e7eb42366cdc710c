// STAND-IN (boss issues): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss15(int) { return 0; }
int UpdateBoss15FirstForm(int) { return 0; }
