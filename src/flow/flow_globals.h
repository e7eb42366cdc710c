// Globals owned by the game flow: the run's stage and difficulty.
#pragma once

extern int StageNumber;
extern int Difficulty;
extern int SavedDifficulty;
extern int StageSequenceCounter;
