// Input of one frame: pad 1 merged with the keyboard, the key table, the
// wait until every key is released.
#pragma once

extern int InputFlags;
extern unsigned char KeyboardState[256];
extern int ReplayState;
extern int StickX;
extern int StickY;
extern int StickMode;        // 0 digital steering, 1 analog
extern int PitchInversion;   // 0 normal, 1 inverted
extern int PadDeadZone;      // percent

int BindExtraPadKey();
void ReadInputFrame();
int WaitForKeysReleased();
