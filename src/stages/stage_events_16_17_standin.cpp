// STAND-IN (stage issues): the events of stages 16 and 17 spawn nothing yet
// and cue no boss.
#include "stages/stage_events.h"

int HandleStage16Event(int, int, int) { return -1; }
int HandleStage17Event(int, int, int) { return -1; }
