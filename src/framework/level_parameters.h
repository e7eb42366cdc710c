// How hard the current stage plays, derived from the difficulty and how far
// the run has come. Recomputed at every stage start and after some boss phases.
#pragma once

inline constexpr int LevelTableSize = 20;

extern int DifficultyLevel;
extern int EnemyFireInterval;  // frames between aimed shots of ordinary enemies
extern int EnemyShotSpeed;

// Indexed by StageSequenceCounter.
extern const int StageShotSpeeds[LevelTableSize];
extern const int StageForwardSpeeds[LevelTableSize];

// Overwrites DifficultyLevel, EnemyFireInterval, EnemyShotSpeed and
// ScrollState.forwardSpeed from Difficulty and StageSequenceCounter.
void ComputeLevelParameters();
