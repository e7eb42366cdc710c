// STAND-IN (boss issues): these updates do nothing yet.
#include "bosses/boss_updates.h"

int UpdateBoss18(int) { return 0; }
int UpdateBoss18Dropper(int) { return 0; }
int UpdateArmingDebris(int) { return 0; }
int UpdateBouncingReward(int) { return 0; }
