#include "flow/flow_globals.h"

int StageNumber = 1;
int Difficulty = 0;
int SavedDifficulty = 0;
int StageSequenceCounter = 0;
int VoiceMode = 0;
int CutInDetail = 2;
int ContinueAllowance = 9;
int NextDemoIndex = 0;
int MissInStageFlag = 0;

#define ZV_DEFAULT_SCORES {12000, 10000, 8000, 6000, 4000, 2000, 1000}
#define ZV_DEFAULT_STAGES {2, 2, 2, 1, 1, 1, 1}
int RankingScores[4][RankingEntries] = {ZV_DEFAULT_SCORES, ZV_DEFAULT_SCORES, ZV_DEFAULT_SCORES, ZV_DEFAULT_SCORES};
int RankingStages[4][RankingEntries] = {ZV_DEFAULT_STAGES, ZV_DEFAULT_STAGES, ZV_DEFAULT_STAGES, ZV_DEFAULT_STAGES};
#undef ZV_DEFAULT_SCORES
#undef ZV_DEFAULT_STAGES

// Default names in glyph indices (11 = A): one set of initials per difficulty.
int RankingNames[4][RankingEntries][3] = {
    {{36, 32, 22}, {11, 26, 35}, {23, 25, 24}, {29, 31, 24}, {16, 22, 35}, {15, 11, 29}, {14, 11, 35}},   // ZVL APY MON SUN FLY EAS DAY
    {{36, 32, 23}, {30, 15, 28}, {33, 19, 24}, {14, 25, 33}, {16, 25, 34}, {28, 11, 19}, {30, 11, 31}},   // ZVM TER WIN DOW FOX RAI TAU
    {{36, 32, 18}, {17, 11, 22}, {18, 11, 28}, {22, 31, 34}, {26, 31, 30}, {25, 34, 35}, {34, 34, 34}},   // ZVH GAL HAR LUX PUT OXY XXX
    {{36, 32, 34}, {11, 11, 11}, {12, 12, 12}, {13, 13, 13}, {14, 14, 14}, {15, 15, 15}, {16, 16, 16}},   // ZVX AAA BBB CCC DDD EEE FFF
};
