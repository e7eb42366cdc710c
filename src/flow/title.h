// The way back to the title screen.
#pragma once

int GoToTitle(int skipIntro);
int PaintTitleScreen(int slot);
