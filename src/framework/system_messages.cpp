/*
 * Draws the two system messages, each only while its frame timer is above zero, and takes one
 * frame off the timer on every draw call. The mode message copies fixed glyph index lines into
 * GlyphBuffer and queues them on one layer, together with the window scale number. The error band
 * is drawn directly inside an OverlayDrawState, using SystemColours, so InitSystemColours has to
 * run first. OverlayDrawState saves the clip rectangle and blend mode when constructed and
 * restores them when destroyed.
 */
#include "framework/system_messages.h"

#include "framework/bitmap_text.h"
#include "framework/screen_modes.h"
#include "platform/platform.h"

int ModeMessageTimer = 0;
int ErrorMessageTimer = 0;
char ErrorMessageText[100] = "";
int SystemColours[6] = {};

namespace {

constexpr int ModeMessageLayer = 999;
constexpr int ModeMessageFont = 1;
// This is the horizontal distance in pixels between queued glyphs. Fonts 0 to 5 are cut 7 pixels
// wide.
constexpr int ModeMessageStep = 7;

// Glyph indices: 0 space, 1-10 digits, 11-36 A-Z, 37.. "!?.:$+-*/();][#e_urdl".
constexpr int WindowModeText[11] = {33, 19, 24, 14, 25, 33, 0, 23, 25, 14, 15};       // WINDOW MODE
constexpr int FullScreenText[11] = {16, 31, 22, 22, 0, 29, 13, 28, 15, 15, 24};       // FULL SCREEN
constexpr int ScaleLabel[4] = {29, 19, 36, 15};                                       // SIZE
constexpr int DoublingOffText[13] = {24, 25, 28, 23, 11, 22, 0, 26, 19, 34, 15, 22, 29}; // NORMAL PIXELS
constexpr int DoublingOnText[12] = {14, 25, 31, 12, 22, 15, 0, 26, 19, 34, 15, 22};    // DOUBLE PIXEL

// N comes from the array's own size, so the count passed to DrawGlyphLine always matches the
// glyphs copied. Each line starts at x 0.
template <int N>
void DrawFixedLine(const int (&glyphs)[N], int y)
{
    for (int i = 0; i < N; i++) {
        GlyphBuffer[i] = glyphs[i];
    }
    DrawGlyphLine(ModeMessageLayer, N, 0, y, ModeMessageStep, ModeMessageFont);
}

}  // namespace

void InitSystemColours()
{
    SystemColours[0] = MakeColour(255, 255, 255);
    SystemColours[1] = MakeColour(255, 128, 128);
    SystemColours[2] = MakeColour(128, 128, 255);
    SystemColours[3] = MakeColour(0, 255, 0);
    SystemColours[4] = MakeColour(255, 255, 0);
    SystemColours[5] = MakeColour(1, 0, 0);
}

void DrawModeMessage()
{
    if (ModeMessageTimer <= 0) {
        return;
    }
    ModeMessageTimer--;
    if (WindowedMode != 0) {
        DrawFixedLine(WindowModeText, 0);
    } else {
        DrawFixedLine(FullScreenText, 0);
    }
    DrawFixedLine(ScaleLabel, 10);
    // The scale has no upper bound in the game; keep the conversion defined.
    const int scale = WindowScale < 2147483647.0 ? static_cast<int>(WindowScale) : 2147483647;
    DrawNumber(ModeMessageLayer, scale, 2, 35, 10, ModeMessageStep, ModeMessageFont);
    // While the stereo view is on, the line reports normal pixels whatever PixelDoubling holds.
    if (PixelDoubling == 0 || StereoViewOn()) {
        DrawFixedLine(DoublingOffText, 20);
    } else {
        DrawFixedLine(DoublingOnText, 20);
    }
}

OverlayDrawState::OverlayDrawState()
{
    // The current state is read before anything is changed, so the destructor puts back exactly
    // what the caller had.
    GetClipRect(&clip_[0], &clip_[1], &clip_[2], &clip_[3]);
    GetBlendMode(&blendMode_, &blendParam_);
    SetClipRect(0, 0, 640, 480);
    SetBlendMode(BlendNone, 0);
}

OverlayDrawState::~OverlayDrawState()
{
    SetClipRect(clip_[0], clip_[1], clip_[2], clip_[3]);
    SetBlendMode(blendMode_, blendParam_);
}

void DrawErrorMessage()
{
    if (ErrorMessageTimer <= 0) {
        return;
    }
    ErrorMessageTimer--;
    OverlayDrawState overlay;
    // This draws a 320 by 40 band at y 100 in colour 5, with the text in colour 1 on top.
    DrawRectangle(0, 100, 320, 139, SystemColours[5], 1);
    DrawTextLine(8, 110, ErrorMessageText, SystemColours[1], 0);
}
