#include "stages/stage_records.h"

// All twenty stages start at -1, locked, each indexed by stage - 1.
int StageNoMissClears[20] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                             -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
