// Updates of the scenes and menu screens.
#pragma once

// Per-frame updates, each taking the object's pool slot; a screen returns -1 on the frame it
// leaves for the title.
int UpdateLogoScene(int slot);
int UpdateTitleScreen(int slot);
int UpdateOptionsScreen(int slot);
int UpdateTitleMenuEntry(int slot);
int UpdateContinuePrompt(int slot);
int UpdateGameOver(int slot);
int UpdateRankingDisplay(int slot);
int UpdateNameEntry(int slot);
int UpdateGlyphBlock(int slot);
int UpdateTimeRecordScreen(int slot);
int UpdateSoundTest(int slot);
int UpdateReplayMenu(int slot);
int UpdateStageSelect(int slot);
