// What the developer build adds to the sound test: a running play position,
// loop points tuned by hand and a start position for the tracks it plays.
#include <climits>
#include <cstdint>

#include "flow/developer_build.h"
#include "flow/end_screens.h"
#include "framework/bitmap_text.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/sound.h"
#include "objects/player_record.h"

namespace {

constexpr int SamplesPerFrame = 735;   // 44100 Hz at 60 frames a second
constexpr int LeftBit = 0x2;
constexpr int RightBit = 0x4;
constexpr int KeepPositionBit = 0x2000;   // PadButton10
constexpr int ZeroPositionBit = 0x40;     // PadButton3
constexpr int FirstTunedRow = 1;          // rows 1-22 are music ids 1-22
constexpr int LastTunedRow = 22;
constexpr int TextLayer = 900;
constexpr int Step = 7;

int& KeepLatch() { return PlayerState.buttonLatches[1]; }
int& ZeroLatch() { return PlayerState.buttonLatches[2]; }

int Saturate(int64_t value)
{
    return static_cast<int>(value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : value));
}

// 1, 100 more with the left Shift, 10000 more with the right one, 1000000
// more with both.
int LoopPointStep()
{
    const bool left = KeyboardState[KeyLeftShift] != 0;
    const bool right = KeyboardState[KeyRightShift] != 0;
    return 1 + (left ? 100 : 0) + (right ? 10000 : 0) + (left && right ? 1000000 : 0);
}

// Once per press: true in the frame the bits are first held.
bool Pressed(int bit, int& latch)
{
    if ((InputFlags & bit) == 0) {
        latch = 0;
        return false;
    }
    if (latch != 0) {
        return false;
    }
    latch = 1;
    return true;
}

}  // namespace

void UpdateSoundTestDev(GameObject& screen)
{
    if (DeveloperBuildFlag == 0) {
        return;
    }
    screen.timer = Saturate(int64_t{screen.timer} + SamplesPerFrame);
    const int row = screen.posY;
    if (row >= FirstTunedRow && row <= LastTunedRow) {
        int& loopPoint = MusicLoopPoints[row];
        if ((InputFlags & LeftBit) != 0) {
            loopPoint = Saturate(int64_t{loopPoint} - LoopPointStep());
            if (loopPoint < 0) {
                loopPoint = 0;
            }
        }
        if ((InputFlags & RightBit) != 0) {
            loopPoint = Saturate(int64_t{loopPoint} + LoopPointStep());
        }
    }
    if (Pressed(KeepPositionBit, KeepLatch())) {
        MusicStartPosition = screen.timer;
    }
    if (Pressed(ZeroPositionBit, ZeroLatch())) {
        MusicStartPosition = 0;
        screen.timer = 0;
    }
}

void PaintSoundTestDev(const GameObject& screen)
{
    if (DeveloperBuildFlag == 0) {
        return;
    }
    DrawNumber(TextLayer, MusicStartPosition, 10, 176, 184, Step, 0);
    DrawNumber(TextLayer, screen.timer, 10, 176, 200, Step, 4);
    for (int row = FirstTunedRow; row <= LastTunedRow; row++) {
        const int x = row < 20 ? 100 : 260;
        const int y = row < 20 ? 24 + 10 * row : 34 + 10 * (row - 20);
        DrawNumber(TextLayer, MusicLoopPoints[row], 8, x, y, Step, 0);
    }
}
