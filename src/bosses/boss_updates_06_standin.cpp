// STAND-IN (boss 6): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss6(int) { return 0; }
int UpdateBoss6FirstForm(int) { return 0; }
int UpdateBoss6TetheredPod(int) { return 0; }
int UpdateTrackingMine(int) { return 0; }
