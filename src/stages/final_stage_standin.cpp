// STAND-IN (final stage and staff roll issues): the controller holds still
// in stage 18 and in the staff roll.
#include "stages/stage_controller.h"

int UpdateFinalStage(int) { return 0; }
int UpdateStaffRoll(int) { return 0; }
