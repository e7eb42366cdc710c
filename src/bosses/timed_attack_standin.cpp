// STAND-IN (bosses): there are no timed attacks yet, so none can fail.
#include "bosses/timed_attack.h"

void FailTimedAttack() {}
