#include "framework/level_parameters.h"

#include <cstdint>

#include "flow/flow_globals.h"
#include "objects/scroll_state.h"

int DifficultyLevel = 0;
int EnemyFireInterval = 0;
int EnemyShotSpeed = 0;

const int StageShotSpeeds[LevelTableSize] = {
    3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 3,
};
const int StageForwardSpeeds[LevelTableSize] = {
    5, 5, 5, 6, 6, 7, 4, 6, 7, 7, 9, 7, 7, 5, 8, 10, 8, 9, 8, 5,
};

void ComputeLevelParameters() {
    // The level has a cap but no floor; sums are formed in 64 bits so that
    // any counter or difficulty value stays defined (results wrap to 32 bits).
    std::int64_t level = 9 * static_cast<std::int64_t>(Difficulty) + StageSequenceCounter;
    if (level > 50) {
        level = 50;
    }
    DifficultyLevel = static_cast<int>(level);
    EnemyFireInterval = static_cast<int>(70 - level);

    int c = StageSequenceCounter;
    std::int64_t shotSpeed = 3;
    int forwardSpeed = 5;
    if (c >= 0 && c < LevelTableSize) {
        shotSpeed = StageShotSpeeds[c];
        forwardSpeed = StageForwardSpeeds[c];
    }
    EnemyShotSpeed = static_cast<int>(shotSpeed + Difficulty - 1);
    ScrollState.forwardSpeed = forwardSpeed;
}
