// STAND-IN (staff roll issue): the controller holds still in the staff roll.
#include "stages/stage_controller.h"

int UpdateStaffRoll(int) { return 0; }
