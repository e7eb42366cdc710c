// STAND-IN (front-end issue): these updates do nothing yet.
#include "flow/scene_updates.h"

// Each of these returns 0 and changes nothing, which is the value the updates in this folder give
// while their screen stays.
int UpdateTitleScreen(int) { return 0; }
int UpdateOptionsScreen(int) { return 0; }
int UpdateTitleMenuEntry(int) { return 0; }
int UpdateContinuePrompt(int) { return 0; }
int UpdateGameOver(int) { return 0; }
int UpdateRankingDisplay(int) { return 0; }
int UpdateNameEntry(int) { return 0; }
int UpdateGlyphBlock(int) { return 0; }
int UpdateTimeRecordScreen(int) { return 0; }
int UpdateSoundTest(int) { return 0; }
int UpdateReplayMenu(int) { return 0; }
int UpdateStageSelect(int) { return 0; }
