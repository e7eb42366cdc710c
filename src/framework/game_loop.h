// The program's entry, the main loop and the system keys.
#pragma once

extern int Running;
extern int RequestedGraphicsSet;
extern int LoadedGraphicsSet;

int RunGame();

// The pieces of RunGame, so a test can drive the loop one pass at a time.
int StartGame();          // start-up; 0, or -1 when the platform cannot start
void RunMainLoopPass();
void ShutDownGame();

int RunGameFrame();
int DrawFrame();
int RunSystemFrame();
void SoftReset();
