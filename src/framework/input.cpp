/*
 * Reads the pad and keyboard once a frame into shared globals and then runs a replay step. It also
 * converts button bits between the player's key configuration and the game's fixed bits, and can
 * block until every key is let go. The blocking wait keeps reading input every 16 ms, draws a
 * warning straight to the screen once input has been held too long, and ends the program on Escape
 * or a closed window. WaitForSystemKeyRelease wraps it so the random sequence is the same after
 * the wait as before.
 */
#include "framework/input.h"
#include "framework/random.h"

#include "framework/game_loop.h"
#include "framework/key_codes.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "framework/system_messages.h"
#include "platform/platform.h"

int InputFlags = 0;
unsigned char KeyboardState[256];
int ReplayState = 0;
int StickX = 0;
int StickY = 0;
int StickMode = 0;
int PitchInversion = 0;
int PadDeadZone = 50;

const int CanonicalButtonBits[GameButtonCount] = {0x10,  0x20,  0x40,  0x80,   0x100,
                                                  0x200, 0x400, 0x800, 0x1000, 0x2000};

namespace {

// Bits 0x10 through 0x2000, the ten button bits; all other bits pass through RemapButtons
// unchanged.
constexpr int AssignableMask = 0x3FF0;
// With Sleep(16) on every step, 600 steps mean at least 9.6 seconds of held input before the
// warning appears.
constexpr int StuckKeySteps = 600;

// Shift-JIS (code page 932) texts of the stuck-key warning.
constexpr char WarningTitle[] = "\x2a\x2a\x20\x8c\x78\x8d\x90\x20\x2a\x2a";
constexpr char WarningLine1[] =
    "\x89\xbd\x82\xa9\x82\xcc\x83\x4c\x81\x5b\x82\xaa\x93\xfc\x97\xcd\x82\xb3\x82\xea\x82\xbd";
constexpr char WarningLine2[] =
    "\x81\x40\x8f\xf3\x91\xd4\x82\xc9\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";
constexpr char WarningLine3[] =
    "\x81\x40\x89\xf0\x8f\x9c\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";

// Draws and presents directly, outside the draw queue, and shows InputFlags as a number in the
// corner.
void DrawStuckKeyWarning()
{
    const int red = MakeColour(255, 100, 100);
    const int white = MakeColour(255, 255, 255);
    OverlayDrawState overlay;
    ClearDrawTarget();
    DrawTextLine(100, 20, WarningTitle, red, 0);
    DrawTextLine(50, 40, WarningLine1, white, 0);
    DrawTextLine(50, 60, WarningLine2, white, 0);
    DrawTextLine(50, 80, WarningLine3, white, 0);
    DrawFormattedText(0, 0, red, "%d", InputFlags);
    PresentFrame();
}

}  // namespace

int BindExtraPadKey()
{
    MapKeysToPadBits(1, 0x1000, KeyF4, -1, -1, -1);
    return 0;
}

void ReadInputFrame()
{
    InputFlags = ReadPadState(0x1001);
    ReadKeyboardState(KeyboardState);
    if (StickMode == 1) {
        ReadPadAnalog(&StickX, &StickY, 0x1001);
    }
    RunReplayStep();
}

int RemapButtons(int direction, int flags)
{
    // Example: with direction 0, KeyConfig[0] = 0x40, no other entry sharing 0x40 and flags 0x41,
    // the unassignable 0x1 is kept and 0x10 is added, giving 0x11. Any other direction maps
    // canonical bits back to the configured ones.
    int result = flags & ~AssignableMask;
    for (int k = 0; k < GameButtonCount; k++) {
        if (direction == 0) {
            if ((KeyConfig[k] & flags) != 0) {
                result |= CanonicalButtonBits[k];
            }
        } else if ((CanonicalButtonBits[k] & flags) != 0) {
            result |= KeyConfig[k];
        }
    }
    return result;
}

int GetLowestPressedButton()
{
    // Only bits 0x10 through 0x100000 are examined; the lowest set one is returned, or -1 when
    // none is set.
    for (int bit = 0x10; bit <= 0x100000; bit <<= 1) {
        if ((InputFlags & bit) != 0) {
            return bit;
        }
    }
    return -1;
}

int WaitForKeysReleased()
{
    // Replay state is cleared and replay stepping paused for the wait, and both are restored when
    // it ends normally.
    const int savedReplayState = ReplayState;
    const int savedPaused = ReplayStepPaused;
    ReplayState = 0;
    ReplayStepPaused = 1;
    int heldSteps = 0;
    int held = 0;
    do {
        Sleep(16);
        ReadInputFrame();
        held = 0;
        if ((InputFlags & HeldButtonMask) != 0) {
            held++;
        }
        if (CheckAnyInput(7) != 0) {
            held++;
        }
        if (held > 0) {
            heldSteps++;
        }
        // Counts every step with anything held, not only consecutive ones; past 600, the warning
        // is redrawn on each step.
        if (heldSteps > StuckKeySteps) {
            DrawStuckKeyWarning();
        }
        if (KeyboardState[KeyEscape] == 1) {
            Running = 0;
            ReplayStepPaused = savedPaused;
            // Escape returns -1 at once and ends the program.
            return -1;
        }
        if (PumpWindowMessages() == -1) {
            Running = 0;
            // A closed window ends the wait, which returns 0 after Running has been cleared.
            held = 0;
        }
    } while (held > 0);
    ReplayStepPaused = savedPaused;
    ReplayState = savedReplayState;
    return 0;
}

int WaitForSystemKeyRelease()
{
    // Static, so a single buffer serves every call.
    static RandomGeneratorState kept;
    SaveRandomState(&kept);
    const int result = WaitForKeysReleased();
    RestoreRandomState(&kept);
    return result;
}
