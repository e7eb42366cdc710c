// Input of one frame: pad 1 merged with the keyboard, the key table, the
// wait until every key is released.
#pragma once

extern int InputFlags;
extern unsigned char KeyboardState[256];
extern int ReplayState;

int BindExtraPadKey();
void ReadInputFrame();
int WaitForKeysReleased();
