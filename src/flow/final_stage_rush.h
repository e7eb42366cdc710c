// The rush through the bosses and the ending, shared by the final stage and
// the developer build's second final stage: each runs them over its own
// order, entry card, pages and bring-in tuning.
#pragma once

#include <climits>

#include "objects/game_object.h"

// A word the tuning leaves as the final stage's own row has it.
inline constexpr int RushKeep = INT_MIN;

// How one bring-in differs from the final stage's own.
struct RushTuning {
    int state;       // the bring-in state it applies to
    int homeStage;   // StageSequenceCounter before the level parameters
    int shotSpeed;   // EnemyShotSpeed after them
    int pattern;
    int firstStep;
    int phase;
    int attack;      // the timed attack opened before the spawn
};

struct FinalStageRun {
    const int* rushOrder;   // the state each rush index enters next
    int rushLength;
    int entryCard;          // the stage's title card
    int entryVoice;         // 1: the stage-start voice at the entry
    int clearedStage;       // given to RecordStageClear at the hand-over
    const char* const* pages;   // the two epilogue pages
    const RushTuning* tunings;
    int tuningCount;
};

// The tenth button adds 1000 to TimelineCursor; a skip moves the rush index
// on while it is below 18, so entry 18 and those after it are never left
// out: the final stage's ending, the developer rush's last boss and ending.
inline constexpr int BossSkipCursor = 1000;
inline constexpr int RushIndexSkipLimit = 18;

// One frame of a final stage run by the controller in slot; -1 when it did
// nothing (no controller, the world frozen, no heroine to ride away).
int RunFinalStage(int slot, const FinalStageRun& run);

// The pieces the developer rush's extra fight runs on.
void PulseFinalStageTint(const GameObject& controller);
void LoadFinalStageGraphics();
void ForgetEarlierBossLists();
void FightRushBoss(GameObject& controller, const FinalStageRun& run);

// Developer build: a boss skip asked for by the tenth button this frame
// moves the rush index on while the controller still runs stage.
void SkipRushBossOnRequest(GameObject& controller, int stage);
