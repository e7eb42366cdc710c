// The stage controller: one object of kind 100 that plays every stage of a
// run from its entry through the timeline and the boss to the clear.
#pragma once

#include "objects/game_object.h"

// The timeline entry the controller reads next.
extern int TimelineCursor;

// What sets one stage's routine apart from another's.
struct StageConstants {
    int floorTarget[3];
    int ceilingTarget[3];
    int themeStart;        // MainThemeStartPositions index; -1 plays the bonus theme
    int bossTheme;         // MusicId requested with the boss, -1 none
    int escalationHalve;   // boss-phase frame at which the fire interval halves
    int escalationRaise;   // boss-phase frames after which the shot speed rises
    int introPause;        // frames before the timeline starts, 0 none
    int introCeiling;      // CeilingOn at the end of the intro, -1 untouched
    int bossCeiling;       // CeilingOn when the boss phase begins, -1 untouched
    int nextStage;
    int voice;             // SoundId announced at entry
};

constexpr int StageConstantCount = 17;
// Entry stage - 1, for stages 1 to 17.
extern const StageConstants StageConstantTable[StageConstantCount];
// Stage 1's constants for any number outside 1-17.
const StageConstants& ConstantsOfStage(int stage);

namespace ControllerState {
constexpr int Entry = 0;
constexpr int Timeline = 1;
constexpr int Boss = 2;
constexpr int Sinking = 3;
constexpr int Clear = 4;
constexpr int Between = 10;      // stage 9: boss away; stage 10: waiting for the boss itself
constexpr int SecondTimeline = 11;
constexpr int StageBoss = 12;
constexpr int Intro = 99;
}

int UpdateStage1(int slot);
int UpdateStage2(int slot);
int UpdateStage3(int slot);
int UpdateStage4(int slot);
int UpdateStage5(int slot);
int UpdateStage6(int slot);
int UpdateStage7(int slot);
int UpdateStage8(int slot);
int UpdateStage9(int slot);
int UpdateStage10(int slot);
int UpdateStage11(int slot);
int UpdateStage12(int slot);
int UpdateStage13(int slot);
int UpdateStage14(int slot);
int UpdateStage15(int slot);
int UpdateStage16(int slot);
int UpdateStage17(int slot);
int UpdateFinalStage(int slot);
int UpdateFinalStageDev(int slot);   // developer build only
int UpdateStaffRoll(int slot);

// Counts a clear without a miss; the fifth unlocks the next stage.
int RecordStageClear(int stage);

// Stages 14, 16 and 17: the first event that returned something brings a
// mid-stage boss (state 2, main theme) or already the stage boss or its
// first form (state 12, boss theme). Stage 14 keeps its forward speed.
void TakeFirstBossCue(GameObject& controller, int stage, int result);

// The pieces every routine is built from.
void SetHorizonStripPhases(int phase);
// Title card, voice and the intro or the timeline, after the routine's own
// entry work.
void FinishStageEntry(GameObject& controller, const StageConstants& constants);
void RunIntroPause(GameObject& controller, const StageConstants& constants);
// Dispatches the entry under the cursor and moves the cursor on: the
// handler's result, -1 for none.
int PlayTimelineEntry();
void StepBossEscalation(GameObject& controller, const StageConstants& constants);
// No object with a collision class is left in the pool.
bool FieldIsClear();
// Strips down: state 4. Returns true when the clear is due this frame.
bool HorizonIsDown(GameObject& controller);
void ClearStage(int slot, GameObject& controller, int nextStage);
