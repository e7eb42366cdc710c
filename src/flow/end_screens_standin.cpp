// STAND-IN (front end): the continue prompt, game over, ranking, name entry,
// time records and sound test do nothing yet.
#include "flow/scene_painters.h"
#include "flow/scene_updates.h"

int UpdateContinuePrompt(int) { return 0; }
int UpdateGameOver(int) { return 0; }
int UpdateRankingDisplay(int) { return 0; }
int UpdateNameEntry(int) { return 0; }
int UpdateGlyphBlock(int) { return 0; }
int UpdateTimeRecordScreen(int) { return 0; }
int UpdateSoundTest(int) { return 0; }
int PaintTimeRecordScreen(int) { return 0; }
int PaintSoundTest(int) { return 0; }
