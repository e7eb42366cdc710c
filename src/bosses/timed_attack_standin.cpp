// STAND-IN (bosses): there are no timed attacks yet, so none can fail.
#include "bosses/timed_attack.h"
#include "bosses/boss_updates.h"

void FailTimedAttack() {}
int UpdateAttackTimer(int) { return 0; }
