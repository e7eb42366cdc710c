// Globals owned by the game flow: the run's stage and difficulty.
#pragma once

extern int StageNumber;
extern int Difficulty;
extern int SavedDifficulty;
extern int StageSequenceCounter;
extern int VoiceMode;      // voice announcements, 0/1
extern int CutInDetail;    // boss portraits: 0 off, 1 simple, 2 full
extern int ContinueAllowance;   // continues at a new game
extern int NextDemoIndex;       // 0..7: the demo slot the next idle demo plays
// 1 once the player crashed or a bonus item was missed in this stage.
extern int MissInStageFlag;

constexpr int RankingEntries = 7;
extern int RankingScores[4][RankingEntries];
extern int RankingStages[4][RankingEntries];
extern int RankingNames[4][RankingEntries][3];   // glyph indices
