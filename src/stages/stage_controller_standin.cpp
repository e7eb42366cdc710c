// STAND-IN (stage issues): the stage controller does nothing yet.
#include "stages/stage_updates.h"

int UpdateStageController(int) { return 0; }
