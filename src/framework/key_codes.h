// Key codes: indices into KeyboardState (PC scan codes, extended keys + 0x80).
#pragma once

constexpr int KeyEscape = 0x01;
constexpr int KeyEnter = 0x1C;
constexpr int KeyLeftAlt = 0x38;
constexpr int KeyRightAlt = 0xB8;
constexpr int KeyF1 = 0x3B;
constexpr int KeyF2 = 0x3C;
constexpr int KeyF4 = 0x3E;
constexpr int KeyF5 = 0x3F;
constexpr int KeyF6 = 0x40;
constexpr int KeyF7 = 0x41;
constexpr int KeyF8 = 0x42;
constexpr int KeyF11 = 0x57;
constexpr int KeyF12 = 0x58;
