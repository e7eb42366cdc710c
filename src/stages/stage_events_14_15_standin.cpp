// STAND-IN (stages 14 and 15): these events spawn nothing yet and cue no boss.
#include "stages/stage_events.h"

int HandleStage14Event(int, int, int) { return -1; }
int HandleStage15Event(int, int, int) { return -1; }
