// STAND-IN (text and input issue): reads pad bits and the keyboard and draws
// the frame's random number; no key assignment, analog stick, replays or
// stuck-key warning yet.
#include "framework/input.h"

#include "framework/game_loop.h"
#include "framework/key_codes.h"
#include "framework/random.h"
#include "platform/platform.h"

int InputFlags = 0;
unsigned char KeyboardState[256];
int ReplayState = 0;
int StickX = 0;
int StickY = 0;
int StickMode = 0;
int PitchInversion = 0;
int PadDeadZone = 50;

int BindExtraPadKey()
{
    MapKeysToPadBits(1, 0x1000, KeyF4, -1, -1, -1);
    return 0;
}

void ReadInputFrame()
{
    InputFlags = ReadPadState(0x1001);
    ReadKeyboardState(KeyboardState);
    PickRandom(255);
}

int WaitForKeysReleased()
{
    int savedReplayState = ReplayState;
    ReplayState = 0;
    int held = 0;
    do {
        Sleep(16);
        ReadInputFrame();
        held = 0;
        if ((InputFlags & 0x1FF0) != 0) {
            held++;
        }
        if (CheckAnyInput(7) != 0) {
            held++;
        }
        if (KeyboardState[KeyEscape] == 1) {
            Running = 0;
            return -1;
        }
        if (PumpWindowMessages() == -1) {
            Running = 0;
            held = 0;
        }
    } while (held > 0);
    ReplayState = savedReplayState;
    return 0;
}
