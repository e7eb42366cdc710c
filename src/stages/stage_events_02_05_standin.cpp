// STAND-IN (stages 2 to 5): their events spawn nothing yet and cue no boss.
#include "stages/stage_events.h"

int HandleStage2Event(int, int, int) { return -1; }
int HandleStage3Event(int, int, int) { return -1; }
int HandleStage4Event(int, int, int) { return -1; }
int HandleStage5Event(int, int, int) { return -1; }
