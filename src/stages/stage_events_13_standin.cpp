// STAND-IN (stage 13): these events spawn nothing yet and cue no boss.
#include "stages/stage_events.h"

int HandleStage13Event(int, int, int, int) { return -1; }
