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
// Held while an overlay is drawn after the flush (the error band, the volume
// overlay, the stuck-key warning): the overlay draws on the whole screen,
// unblended, since a stereo flush leaves the clip on the right view; when it
// ends, the clip rectangle and blend mode it found are put back, so the rest
// of the frame and the next frame draw exactly as the queue left them.
class OverlayDrawState {
public:
    OverlayDrawState();
    ~OverlayDrawState();
    OverlayDrawState(const OverlayDrawState&) = delete;
    OverlayDrawState& operator=(const OverlayDrawState&) = delete;

private:
    int clip_[4] = {0, 0, 640, 480};
    int blendMode_ = 0;
    int blendParam_ = 0;
};
