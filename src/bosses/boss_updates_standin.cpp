// STAND-IN (boss issues): these updates do nothing yet.
#include "bosses/boss_updates.h"

// Each of these updates ignores its slot, returns 0 at once and leaves every object's words
// untouched.
int UpdateArmingDebris(int) { return 0; }
int UpdateAttachedEffect(int) { return 0; }
int UpdateBoss14(int) { return 0; }
int UpdateBoss14FirstForm(int) { return 0; }
int UpdateBoss15(int) { return 0; }
int UpdateBoss15FirstForm(int) { return 0; }
int UpdateBoss16(int) { return 0; }
int UpdateBoss17(int) { return 0; }
int UpdateBoss18(int) { return 0; }
int UpdateBoss18Dropper(int) { return 0; }
int UpdateBouncingReward(int) { return 0; }
int UpdateBurstingMine(int) { return 0; }
int UpdateHomingMine(int) { return 0; }
int UpdateZoomBomb(int) { return 0; }
