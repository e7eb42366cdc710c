#include "flow/flow_globals.h"

int StageNumber = 1;
int Difficulty = 0;
int SavedDifficulty = 0;
int StageSequenceCounter = 0;
