// STAND-IN (front-end issue): the menu screens draw nothing yet.
#include "flow/scene_painters.h"

int PaintOptionsScreen(int) { return 0; }
int PaintTimeRecordScreen(int) { return 0; }
int PaintSoundTest(int) { return 0; }
int PaintReplayMenu(int) { return 0; }
int PaintStageSelect(int) { return 0; }
