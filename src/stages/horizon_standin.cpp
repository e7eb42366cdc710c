// STAND-IN (stage issues): the horizon scenery does nothing yet.
#include "stages/stage_updates.h"

int UpdateHorizonBackdrop(int) { return 0; }
int UpdateHorizonStripFar(int) { return 0; }
int UpdateHorizonStripNear(int) { return 0; }
