// Key codes: indices into KeyboardState (PC scan codes, extended keys + 0x80).
#pragma once

constexpr int KeyEscape = 0x01;
constexpr int KeyEnter = 0x1C;
// Right Alt is the left key's code with the extended offset added: 0x38 + 0x80 = 0xB8.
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
// The replay player writes this index directly as KeyboardState[0x58], setting it when a real
// button is pressed during a playback.
constexpr int KeyF12 = 0x58;
constexpr int KeyQ = 0x10;
constexpr int KeyW = 0x11;
constexpr int KeyA = 0x1E;
constexpr int KeyS = 0x1F;
constexpr int KeyD = 0x20;
constexpr int KeyZ = 0x2C;
constexpr int KeyX = 0x2D;
constexpr int KeyC = 0x2E;
constexpr int KeySpace = 0x39;
constexpr int KeyCapsLock = 0x3A;
constexpr int KeyKana = 0x70;
constexpr int KeyKanji = 0x94;
constexpr int KeyNumpad8 = 0x48;
constexpr int KeyNumpad4 = 0x4B;
constexpr int KeyNumpad6 = 0x4D;
constexpr int KeyNumpad2 = 0x50;
// The arrow keys are the numpad codes above plus 0x80, for example Up 0xC8 = KeyNumpad8 0x48 +
// 0x80, so the two sets are separate indices.
constexpr int KeyUp = 0xC8;
constexpr int KeyLeft = 0xCB;
constexpr int KeyRight = 0xCD;
constexpr int KeyDown = 0xD0;
// Editing keys of the developer build's tools.
constexpr int KeyBackspace = 0x0E;
constexpr int KeyLeftCtrl = 0x1D;
constexpr int KeyLeftShift = 0x2A;
constexpr int KeyRightShift = 0x36;
// This is 0x1D + 0x80, the extended partner of KeyLeftCtrl.
constexpr int KeyRightCtrl = 0x9D;
constexpr int KeyHome = 0xC7;
constexpr int KeyPageUp = 0xC9;
constexpr int KeyEnd = 0xCF;
constexpr int KeyPageDown = 0xD1;
constexpr int KeyInsert = 0xD2;
constexpr int KeyDelete = 0xD3;
