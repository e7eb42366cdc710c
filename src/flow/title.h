// The title screen: the way back to it, its painter and its direction history.
#pragma once

int GoToTitle(int skipIntro);
int PaintTitleScreen(int slot);

// Direction codes of the title's history in SceneWork words 30-63.
namespace TitleDirection {
constexpr int None = 0;
constexpr int Up = 1;
constexpr int Down = 2;
constexpr int Left = 3;
constexpr int Right = 4;
}
constexpr int TitleHistoryFirstWord = 30;
constexpr int TitleHistoryLength = 34;

// Shifts the history one word older (the oldest is dropped) and stores code
// as the newest press.
void RecordTitleDirection(int code);
