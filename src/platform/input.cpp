// Keyboard and pad 1, merged into pad bits through the key-to-pad table.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/screen_buffer.h"

namespace {

constexpr int PadBitCount = 28;     // 4 directions and 24 buttons
constexpr int KeysPerBit = 4;
constexpr int KeyCapsLock = 0x3A;
constexpr int KeyKana = 0x70;
constexpr int KeyKanji = 0x94;

// Key codes that press each pad bit of pad 1 (0 or -1 = none), bit n = 1 << n.
int PadKeyTable[PadBitCount][KeysPerBit];

// The first value of each row is a pad bit, turned into a table index by BitIndex on reset; the
// rest are up to four key codes, with 0 meaning none. Bits with no row get no keys.
const int DefaultPadKeys[][KeysPerBit + 1] = {
    // pad bit, keys
    {0x1, 0x50, 0xD0, 0, 0},      // down: numpad 2, down arrow
    {0x2, 0x4B, 0xCB, 0, 0},      // left
    {0x4, 0x4D, 0xCD, 0, 0},      // right
    {0x8, 0x48, 0xC8, 0, 0},      // up
    {0x10, 0x2C, 0, 0, 0},        // Z
    {0x20, 0x2D, 0, 0, 0},        // X
    {0x40, 0x2E, 0, 0, 0},        // C
    {0x80, 0x1E, 0, 0, 0},        // A
    {0x100, 0x1F, 0, 0, 0},       // S
    {0x200, 0x20, 0, 0, 0},       // D
    {0x400, 0x10, 0, 0, 0},       // Q
    {0x800, 0x11, 0, 0, 0},       // W
    {0x1000, 0x01, 0, 0, 0},      // Escape
    {0x2000, 0x39, 0, 0, 0},      // Space
};

// Fraction of the axis range of 1000; 0.35 makes stick values up to 350 read as zero.
double PadDeadZone = 0.35;
// Lets ReadPadState and MapKeysToPadBits install the defaults on first use, so no separate init
// call is needed before the first read or remap.
bool TableReady = false;

int BitIndex(int bit)
{
    for (int n = 0; n < PadBitCount; n++) {
        if ((1 << n) == bit) {
            return n;
        }
    }
    return -1;
}

void ResetPadKeyTable()
{
    std::memset(PadKeyTable, 0, sizeof PadKeyTable);
    for (const auto& row : DefaultPadKeys) {
        int n = BitIndex(row[0]);
        for (int k = 0; k < KeysPerBit; k++) {
            PadKeyTable[n][k] = row[k + 1];
        }
    }
    TableReady = true;
}

bool IsPadOne(int pad)
{
    // Only the low 12 bits give the pad number; higher bits such as 0x1000 are options, so 0x1001
    // is still pad 1.
    return (pad & 0xFFF) == 1;
}

// An axis value with the dead zone applied: 0 inside it.
int PastDeadZone(int value)
{
    // A zone of 0.35 gives 350: a value of -350 reads as 0, while -351 passes through unchanged
    // and is not rescaled.
    const int zone = static_cast<int>(PadDeadZone * 1000.0);
    return std::abs(value) <= zone ? 0 : value;
}

// The real pad's buttons and d-pad, and its stick as direction bits.
int RealPadBits()
{
    int bits = BackendReadPadButtons();
    int x = 0;
    int y = 0;
    BackendReadStick(&x, &y);
    x = PastDeadZone(x);
    y = PastDeadZone(y);
    // Positive y sets the down bit 0x1, the same bit the default table gives the down arrow.
    if (y > 0) bits |= 0x1;
    if (x < 0) bits |= 0x2;
    if (x > 0) bits |= 0x4;
    if (y < 0) bits |= 0x8;
    return bits;
}

}  // namespace

void ResetPlatformInput()
{
    ResetPadKeyTable();
    PadDeadZone = 0.35;
}

int ReadKeyboardState(unsigned char* keys256)
{
    if (keys256 == nullptr) {
        return -1;
    }
    BackendReadKeys(keys256);
    return 0;
}

int ReadPadState(int pad)
{
    if (!IsPadOne(pad)) {
        return 0;
    }
    if (!TableReady) {
        ResetPadKeyTable();
    }
    // Each pad read starts a new input frame, so one read per game frame consumes one scripted
    // entry.
    BackendInputFrame();
    int bits = RealPadBits();
    // Bit 0x1000 merges the keyboard through PadKeyTable: a held key in any of a bit's four slots
    // sets that bit.
    if ((pad & 0x1000) != 0) {
        unsigned char keys[256];
        BackendReadKeys(keys);
        for (int n = 0; n < PadBitCount; n++) {
            for (int k = 0; k < KeysPerBit; k++) {
                int code = PadKeyTable[n][k];
                if (code > 0 && code < 256 && keys[code] != 0) {
                    bits |= 1 << n;
                }
            }
        }
    }
    return bits;
}

int CheckAnyInput(int what)
{
    (void)what;
    unsigned char keys[256];
    BackendReadKeys(keys);
    for (int code = 1; code < 256; code++) {
        // Caps Lock, Kana and Kanji never count as input. The code of the first held key is
        // returned; pad or mouse input with no key gives -1.
        if (keys[code] != 0 && code != KeyCapsLock && code != KeyKana && code != KeyKanji) {
            return code;
        }
    }
    return (RealPadBits() != 0 || BackendMouseButtonHeld()) ? -1 : 0;
}

int MapKeysToPadBits(int pad, int bitMask, int k1, int k2, int k3, int k4)
{
    if (!TableReady) {
        ResetPadKeyTable();
    }
    int number = pad & 0xFFF;
    // Pads 1 to 16 are accepted, but only pad 1 has a table, so the other valid pads succeed with
    // no effect.
    if (number < 1 || number > 16) {
        return -1;
    }
    if (number != 1) {
        return 0;   // only pad 1 is read
    }
    const int keys[KeysPerBit] = {k1, k2, k3, k4};
    for (int n = 0; n < PadBitCount; n++) {
        // Every bit set in bitMask gets the same four keys, replacing its old ones; for example,
        // 0x30 maps the Z and X bits together.
        if ((bitMask & (1 << n)) != 0) {
            std::copy(keys, keys + KeysPerBit, PadKeyTable[n]);
        }
    }
    return 0;
}

int SetPadDeadZone(int pad, double zone)
{
    // The range test is written negated so that NaN, which fails both comparisons, is rejected
    // too.
    if (!IsPadOne(pad) || !(zone >= 0.0 && zone <= 1.0)) {
        return -1;
    }
    PadDeadZone = zone;
    return 0;
}

double CurrentPadDeadZone()
{
    return PadDeadZone;
}

int ReadPadAnalog(int* x, int* y, int pad)
{
    if (x == nullptr || y == nullptr) {
        return -1;
    }
    *x = 0;
    *y = 0;
    if (!IsPadOne(pad)) {
        return 0;
    }
    // Stick values pass the dead zone but are not scaled. Arrow keys then override with full
    // deflection, and later checks win, so right beats left and up beats down when both are held.
    BackendReadStick(x, y);
    *x = PastDeadZone(*x);
    *y = PastDeadZone(*y);
    if ((pad & 0x1000) != 0) {
        unsigned char keys[256];
        BackendReadKeys(keys);
        if (keys[0x4B] || keys[0xCB]) *x = -1000;
        if (keys[0x4D] || keys[0xCD]) *x = 1000;
        if (keys[0x50] || keys[0xD0]) *y = 1000;
        if (keys[0x48] || keys[0xC8]) *y = -1000;
    }
    return 0;
}
