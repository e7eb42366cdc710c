// Input of one frame: pad 1 merged with the keyboard, the key assignment,
// the wait until every key is released.
#pragma once

extern int InputFlags;
extern unsigned char KeyboardState[256];
extern int ReplayState;
extern int StickX;
extern int StickY;
extern int StickMode;        // 0 digital steering, 1 analog
extern int PitchInversion;   // 0 normal, 1 inverted
extern int PadDeadZone;      // percent

// The canonical button layout replays store: game button k is 0x10 << k.
namespace GameButton {
constexpr int Down = 0x1;
constexpr int Left = 0x2;
constexpr int Right = 0x4;
constexpr int Up = 0x8;
constexpr int Shot = 0x10;
constexpr int AutoShot = 0x20;
constexpr int Button3 = 0x40;
constexpr int Button4 = 0x80;
constexpr int Button5 = 0x100;
constexpr int Button6 = 0x200;
constexpr int Button7 = 0x400;
constexpr int Button8 = 0x800;
constexpr int Pause = 0x1000;
constexpr int Button10 = 0x2000;
}

constexpr int GameButtonCount = 10;
extern const int CanonicalButtonBits[GameButtonCount];

// The nine buttons 0x10..0x1000 that count as held in the wait and that end
// a playback.
constexpr int HeldButtonMask = 0x1FF0;

int BindExtraPadKey();
void ReadInputFrame();
// direction 0: pad bits to canonical; any other: canonical to pad bits.
int RemapButtons(int direction, int flags);
// Lowest set bit of InputFlags among 0x10..0x100000, or -1.
int GetLowestPressedButton();
// 0, or -1 when Escape ended the program while waiting.
int WaitForKeysReleased();
// The same wait for the system keys (window mode, scale, pixel doubling):
// pressed at moments no replay can repeat, so the random sequence is kept
// as it was before the wait and recordings and playbacks stay in step.
int WaitForSystemKeyRelease();
