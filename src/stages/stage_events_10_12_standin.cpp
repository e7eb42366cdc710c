// STAND-IN (stages 10 to 12): these events spawn nothing yet and cue no boss.
#include "stages/stage_events.h"

int HandleStage10Event(int, int, int) { return -1; }
int HandleStage11Event(int, int, int) { return -1; }
int HandleStage12Event(int, int, int) { return -1; }
