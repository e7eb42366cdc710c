// The system colours and the two system messages: the mode message (queued
// glyphs) and the error band (drawn straight onto the finished frame).
#pragma once

extern int ModeMessageTimer;
extern int ErrorMessageTimer;
extern char ErrorMessageText[100];
extern int SystemColours[6];

// Shift-JIS for "ERROR:" and "magnification is invalid".
constexpr char WindowScaleErrorText[] = "ERROR:\x8a\x67\x91\xe5\x97\xa6\x82\xaa\x95\x73\x90\xb3";

void InitSystemColours();
void DrawModeMessage();
void DrawErrorMessage();
// The overlays drawn after the flush start from the whole screen, unblended:
// a stereo flush leaves the clip on the right view.
void ResetOverlayDrawState();
