// Painters of the menu screens.
#pragma once

int PaintOptionsScreen(int slot);
int PaintTimeRecordScreen(int slot);
int PaintSoundTest(int slot);
int PaintReplayMenu(int slot);
int PaintStageSelect(int slot);
