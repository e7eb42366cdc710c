// STAND-IN (final stage issue): the controller holds still in stage 18.
#include "stages/stage_controller.h"

int UpdateFinalStage(int) { return 0; }
