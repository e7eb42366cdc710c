// STAND-IN (stages 6 to 9): their events spawn nothing yet and cue no boss.
#include "stages/stage_events.h"

int HandleStage6Event(int, int, int) { return -1; }
int HandleStage7Event(int, int, int) { return -1; }
int HandleStage8Event(int, int, int) { return -1; }
int HandleStage9Event(int, int, int) { return -1; }
