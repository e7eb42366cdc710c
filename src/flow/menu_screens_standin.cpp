// STAND-IN (front end): the options screen, stage select and replay menu do
// nothing and draw nothing yet.
#include "flow/scene_painters.h"
#include "flow/scene_updates.h"

int UpdateOptionsScreen(int) { return 0; }
int UpdateStageSelect(int) { return 0; }
int UpdateReplayMenu(int) { return 0; }
int PaintOptionsScreen(int) { return 0; }
int PaintStageSelect(int) { return 0; }
int PaintReplayMenu(int) { return 0; }
