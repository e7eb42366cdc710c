// STAND-IN (stage issues): these updates do nothing yet.
#include "stages/stage_updates.h"

int UpdateStageController(int) { return 0; }
int UpdateHorizonBackdrop(int) { return 0; }
int UpdateHorizonStripFar(int) { return 0; }
int UpdateHorizonStripNear(int) { return 0; }
