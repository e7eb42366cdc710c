// STAND-IN (stage issues): the events of stages 10 to 17 and the staff
// roll's ticks spawn nothing yet and cue no boss.
#include "stages/stage_events.h"

int HandleStage10Event(int, int, int) { return -1; }
int HandleStage11Event(int, int, int) { return -1; }
int HandleStage12Event(int, int, int) { return -1; }
int HandleStage13Event(int, int, int, int) { return -1; }
int HandleStage14Event(int, int, int) { return -1; }
int HandleStage15Event(int, int, int) { return -1; }
int HandleStage16Event(int, int, int) { return -1; }
int HandleStage17Event(int, int, int) { return -1; }
int HandleStaffRollEvent(int) { return -1; }
