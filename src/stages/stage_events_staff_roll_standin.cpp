// STAND-IN (staff roll): the staff roll's ticks spawn nothing yet.
#include "stages/stage_events.h"

int HandleStaffRollEvent(int) { return -1; }
