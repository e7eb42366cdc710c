// STAND-IN (boss issues): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss14(int) { return 0; }
int UpdateBoss14FirstForm(int) { return 0; }
int UpdateAttachedEffect(int) { return 0; }
int UpdateZoomBomb(int) { return 0; }
