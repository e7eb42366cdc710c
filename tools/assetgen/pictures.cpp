/*
 * Builds the bitmap files of the default asset set. The logo is drawn through the platform
 * renderer on a headless back buffer; every other picture that RecordLoaderPictures returns is
 * painted in software on a Canvas. WritePictures writes the logo first, then each recorded picture
 * except the logo set. WriteRecordedPicture sizes a canvas to cover the whole picture and all its
 * cuts, and paints the whole picture when one is loaded. It then either passes the cuts to the
 * stage painter or paints each cut by its role, largest first, and finally clears every frame's
 * margin. A file on disk is rewritten only when its bytes differ.
 */
#include "assetgen/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/picture_canvas.h"
#include "assetgen/picture_recording.h"
#include "assetgen/portrait_art.h"
#include "assetgen/stage_art.h"
#include "assetgen/stage_art_kit.h"
#include "graphics_sets/graphics_sets.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

constexpr double Pi = 3.141592654;

// Shuts the platform down before resetting the headless state and the screen mode, then starts it
// again. The back buffer becomes the draw target and is cleared, so the logo always starts from an
// empty screen.
void StartScreenCanvas()
{
    ShutDownPlatform();
    HeadlessReset();
    ScreenMode() = ScreenModeState();
    StartPlatform();
    SelectDrawTarget(DrawTargetBackBuffer);
    ClearDrawTarget();
}

// Draws a line of the default font enlarged by a whole factor.
void DrawLargeText(int x, int y, const char* text, int colour, int factor)
{
    // Each character is taken as 8 pixels wide and the line as 16 high. "ZEPHYRVANTEL" gives a 96
    // x 16 strip, which factor 3 stretches to 288 x 48.
    const int width = static_cast<int>(std::strlen(text)) * 8;
    const int height = 16;
    // Paint the text on a clean strip below the picture's last rows, take it
    // into an image and put the strip back.
    int strip = MakeImage(width, height, 0);
    int saved = MakeImage(width, height, 0);
    // The strip is composed in place at the screen's top-left corner, so that block is saved
    // before the black box overwrites it and is drawn back before the stretched copy goes out.
    CopyScreenToImage(0, 0, width, height, saved, 0);
    DrawRectangle(0, 0, width, height, MakeColour(0, 0, 0), 1);
    DrawTextLine(0, 0, text, colour, 0);
    CopyScreenToImage(0, 0, width, height, strip, 0);
    DrawImage(0, 0, saved, 0);
    // The copy spans (x, y) to (x + width*factor, y + height*factor); the logo's title at 16,150
    // with factor 3 covers x 16 to 304 and y 150 to 198.
    DrawImageStretched(x, y, x + width * factor, y + height * factor, strip, 1);
    DeleteImage(strip);
    DeleteImage(saved);
}

// Cheap repeatable noise in 0..255.
int Noise(int x, int y, int seed)
{
    // Unsigned multiplies wrap instead of overflowing, and the xor-shifts fold high bits down; the
    // same x, y and seed always give the same value, so every run paints identical pixels.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 0xFF);
}

// ---- fonts -------------------------------------------------------------------

uint32_t FontColour(int font)
{
    // Indexed by the font number carried in the cut's a field, one row of red, green and blue per
    // font.
    static const int Colours[10][3] = {
        {240, 240, 240}, {255, 228, 90},  {110, 220, 255}, {130, 255, 140}, {255, 140, 90},
        {215, 150, 255}, {255, 205, 80},  {140, 200, 255}, {235, 240, 255}, {255, 170, 70},
    };
    return Rgb(Colours[font][0], Colours[font][1], Colours[font][2]);
}

// The dark edge of the fonts and the HUD labels: text is drawn over skies
// and bars of any colour.
const uint32_t TextEdge = Rgb(20, 16, 40);

void PaintGlyph(Canvas& c, const PictureCut& p)
{
    // The cell width picks the glyph size: up to 8 gives a 5 x 7 glyph, 16 or more gives 10 x 14,
    // and anything between gives 7 x 11, each offset inward so the edge has room.
    const uint32_t colour = FontColour(p.a);
    if (p.w <= 8) {   // 7 x 9: the glyph one pixel inside the cell
        DrawPixelGlyph(c, p.b, p.x + 1, p.y + 1, 5, 7, colour);
    } else if (p.w >= 16) {   // 16 x 21
        DrawPixelGlyph(c, p.b, p.x + 2, p.y + 3, 10, 14, colour);
    } else {   // 11 x 15
        DrawPixelGlyph(c, p.b, p.x + 2, p.y + 2, 7, 11, colour);
    }
    // Runs after the glyph is drawn, so it works on the finished glyph inside the cell's
    // rectangle.
    EdgeWithin(c, p.x, p.y, p.w, p.h, TextEdge);
}

// ---- sprite frames -----------------------------------------------------------------

void PaintGeneric(Canvas& c, const PictureCut& p, int number)
{
    // The number tints the edge; for number 5, red is 120 + 185 % 120 = 185 and green is 90 + 265
    // % 150 = 205, with blue fixed at 200.
    const uint32_t edge = Rgb(120 + number * 37 % 120, 90 + number * 53 % 150, 200);
    for (int j = 1; j < p.h - 1; j++) {
        // Row j mixes edge toward dark blue by j*100/h percent, darkening down the cut; max(1, h)
        // guards the division.
        FillBox(c, p.x + 1, p.y + j, p.w - 2, 1, Mix(edge, Rgb(30, 30, 60), j * 100 / std::max(1, p.h)));
    }
    FrameBox(c, p.x + 1, p.y + 1, p.w - 2, p.h - 2, edge);
    // The number label is drawn only in cuts of at least 20 x 11, enough for the 7-pixel-high
    // text.
    if (p.w >= 20 && p.h >= 11) {
        const std::string label = std::to_string(number);
        DrawPixelText(c, label, p.x + (p.w - PixelTextWidth(label, 1)) / 2, p.y + (p.h - 7) / 2, 1,
                      Rgb(255, 255, 255));
    }
}

void PaintShadowEllipse(Canvas& c, const PictureCut& p)
{
    // The outer ellipse is inset 1.5 pixels from each edge, and a darker inner ellipse of a third
    // of the width sits over it.
    FillEllipse(c, p.x + p.w / 2.0, p.y + p.h / 2.0, p.w / 2.0 - 1.5, p.h / 2.0 - 1.5, Rgb(52, 50, 62));
    FillEllipse(c, p.x + p.w / 2.0, p.y + p.h / 2.0, p.w / 3.0, p.h / 3.5, Rgb(36, 34, 44));
}

}  // namespace

// Draws the player figure from behind, about 40 pixels wide, at (x, y). cx is the body's centre
// line shifted by lean, and the lower body and cape tips shift by only part of lean. flutter moves
// one cape tip down and the other up by the same amount, and tumbling turns the cape violet. Parts
// go back to front: cape, legs, dress, arms, then the head, so the hair covers the top of the
// body.
void PaintHeroine(Canvas& c, int x, int y, double lean, double flutter, bool tumbling)
{
    const uint32_t cape = tumbling ? Rgb(150, 60, 170) : Rgb(70, 90, 200);
    const uint32_t capeLight = tumbling ? Rgb(200, 110, 220) : Rgb(120, 150, 245);
    const uint32_t dress = Rgb(225, 60, 70);
    const uint32_t apron = Rgb(245, 240, 235);
    const uint32_t skin = Rgb(250, 210, 180);
    const uint32_t hair = Rgb(120, 70, 40);
    const uint32_t boots = Rgb(60, 40, 60);
    const double cx = x + 20 + lean;
    // Cape spread behind her like wings.
    FillTriangle(c, cx - 3, y + 20, x + 3 + lean * 0.5, y + 48 + flutter, cx - 2, y + 44, cape);
    FillTriangle(c, cx + 3, y + 20, x + 37 + lean * 0.5, y + 48 - flutter, cx + 2, y + 44, cape);
    ThickLine(c, cx - 3, y + 22, x + 6 + lean * 0.5, y + 44 + flutter, 2, capeLight);
    ThickLine(c, cx + 3, y + 22, x + 34 + lean * 0.5, y + 44 - flutter, 2, capeLight);
    // Legs and boots.
    ThickLine(c, cx - 3, y + 46, x + 17 + lean * 0.3, y + 60, 3, skin);
    ThickLine(c, cx + 3, y + 46, x + 23 + lean * 0.3, y + 60, 3, skin);
    FillBox(c, static_cast<int>(x + 15 + lean * 0.3), y + 59, 4, 6, boots);
    FillBox(c, static_cast<int>(x + 21 + lean * 0.3), y + 59, 4, 6, boots);
    // Dress and apron.
    FillTriangle(c, cx, y + 22, cx - 11, y + 49, cx + 11, y + 49, dress);
    FillBox(c, static_cast<int>(cx - 6), y + 21, 12, 12, dress);
    FillTriangle(c, cx, y + 30, cx - 6, y + 47, cx + 6, y + 47, apron);
    // Arms.
    ThickLine(c, cx - 6, y + 23, cx - 11 - lean * 0.3, y + 35, 3, skin);
    ThickLine(c, cx + 6, y + 23, cx + 11 - lean * 0.3, y + 35, 3, skin);
    // Head from behind: hair with a bow.
    FillEllipse(c, cx, y + 13, 7.5, 8, hair);
    FillEllipse(c, cx - 5, y + 18, 3, 5, hair);
    FillEllipse(c, cx + 5, y + 18, 3, 5, hair);
    FillTriangle(c, cx - 7, y + 2, cx, y + 6, cx - 7, y + 9, dress);
    FillTriangle(c, cx + 7, y + 2, cx, y + 6, cx + 7, y + 9, dress);
    FillEllipse(c, cx, y + 6, 2, 2, Rgb(255, 120, 120));
    FillEllipse(c, cx - 2, y + 10, 2, 2.5, Mix(hair, Rgb(255, 255, 255), 30));
}

namespace {

void PaintShipFrame(Canvas& c, const PictureCut& p)
{
    const int frame = p.b;
    double lean = 0;
    double flutter = 0;
    bool tumbling = false;
    if (frame < 40) {
        // Frames 0 to 39 form ten lean steps of four frames each. Frame 17 gives step 4, so lean
        // is (4 - 4.5)*1.1 = -0.55, and 17 % 4 = 1 gives flutter sin(pi/2)*3 = 3; the flutter
        // cycle runs 0, 3, 0, -3.
        lean = (frame / 4 - 4.5) * 1.1;
        flutter = std::sin((frame % 4) * Pi / 2) * 3;
    } else if (frame < 44) {
        // Frames 40 to 43 are the tumble: lean runs -3, -1, 1, 3 and flutter alternates -2 and 2.
        tumbling = true;
        lean = (frame - 41.5) * 2;
        flutter = (frame % 2) * 4 - 2;
    } else {
        // Frames from 44 hold the lean of step 6, 1.65, while flutter runs sin((47 -
        // frame)*pi/2)*3: -3 at 44, 3 at 46, near 0 at 45 and 47.
        lean = (6 - 4.5) * 1.1;
        flutter = std::sin((47 - frame) * Pi / 2) * 3;
    }
    PaintHeroine(c, p.x, p.y, lean, flutter, tumbling);
}

void PaintExplosion(Canvas& c, const PictureCut& p)
{
    const double cx = p.x + p.w / 2.0;
    const double cy = p.y + p.h / 2.0;
    // k is the stage within a four-frame cycle; the radii grow by 7 and 5 per stage but are capped
    // 2 pixels inside the cut. Stage 3 switches to grey smoke.
    const int k = p.b % 4;
    const double rx = std::min(p.w / 2.0 - 2, 20.0 + k * 7);
    const double ry = std::min(p.h / 2.0 - 2, 12.0 + k * 5);
    const uint32_t outer = k == 3 ? Rgb(110, 90, 90) : Rgb(230, 70, 30);
    FillEllipse(c, cx, cy, rx, ry, outer);
    for (int i = 0; i < 7; i++) {
        // Adding k turns the ring of seven blobs by one radian per stage.
        double a = i * 2 * Pi / 7 + k;
        FillEllipse(c, cx + std::cos(a) * rx * 0.6, cy + std::sin(a) * ry * 0.6, rx * 0.35, ry * 0.35,
                    k == 3 ? Rgb(140, 120, 110) : Rgb(255, 140, 40));
    }
    // The cores shrink with k, so the bright centre fades out: the yellow core goes from 0.65 to
    // 0.35 of the radius and the white one from 0.35 to 0.14.
    FillEllipse(c, cx, cy, rx * (0.65 - k * 0.1), ry * (0.65 - k * 0.1), Rgb(255, 220, 90));
    FillEllipse(c, cx, cy, rx * (0.35 - k * 0.07), ry * (0.35 - k * 0.07), Rgb(255, 255, 230));
}

void PaintGroundExplosion(Canvas& c, const PictureCut& p)
{
    const int k = p.b % 4;
    const double cx = p.x + p.w / 2.0;
    const double bottom = p.y + p.h - 3;
    // The column grows by 50 pixels per stage from 70 but never exceeds the cut's height minus 6.
    const double height = std::min(p.h - 6.0, 70.0 + k * 50);
    // 24 ellipses stacked from the bottom up. t runs from 0 to 1, the radius shrinks to 40% at the
    // top, the x position sways by up to 4 pixels, and the colour is mixed by t*100 between pale
    // yellow and dark red.
    for (int i = 0; i < 24; i++) {
        double t = i / 23.0;
        double yy = bottom - t * height;
        double r = (1 - t * 0.6) * std::min(p.w / 2.0 - 3, 22.0 + k * 6);
        FillEllipse(c, cx + std::sin(t * 9 + k) * 4, yy, r, r * 0.7,
                    Mix(Rgb(255, 230, 120), Rgb(200, 40, 20), static_cast<int>(t * 100)));
    }
    FillEllipse(c, cx, bottom - 8, std::min(p.w / 2.0 - 3, 30.0 + k * 8), 6, Rgb(255, 250, 200));
}

void PaintDebris(Canvas& c, const PictureCut& p)
{
    const double cx = p.x + p.w / 2.0;
    const double cy = p.y + p.h / 2.0;
    // Each frame turns the piece 0.45 radians further.
    const double turn = p.b * 0.45;
    double px[9], py[9];
    for (int i = 0; i < 9; i++) {
        double a = i * 2 * Pi / 9 + turn;
        // Each vertex's inset comes from Noise with fixed arguments per index, so the jagged
        // outline keeps its shape while it rotates.
        double r = std::min(p.w, p.h) / 2.0 - 4 - (Noise(i, 1, 7) % 7);
        px[i] = cx + std::cos(a) * r;
        py[i] = cy + std::sin(a) * r;
    }
    for (int i = 0; i < 9; i++) {
        int n = (i + 1) % 9;
        FillTriangle(c, cx, cy, px[i], py[i], px[n], py[n],
                     Mix(Rgb(150, 120, 90), Rgb(90, 75, 60), (i * 37) % 60));
    }
    ThickLine(c, cx - std::cos(turn) * 10, cy - std::sin(turn) * 10, cx + std::cos(turn) * 8,
              cy + std::sin(turn) * 12, 1.5, Rgb(60, 50, 45));
    FillEllipse(c, cx - 6, cy - 7, 4, 3, Rgb(200, 180, 150));
}

void PaintSpark(Canvas& c, const PictureCut& p)
{
    const double cx = p.x + p.w / 2.0;
    const double cy = p.y + p.h / 2.0;
    const double reach = std::min(p.w, p.h) / 2.0 - 3;
    for (int i = 0; i < 8; i++) {
        // Eight rays 45 degrees apart, turned a further 0.2 radians per frame; even rays reach
        // full length and odd rays 60%.
        double a = i * Pi / 4 + p.b * 0.2;
        double r = (i % 2 == 0) ? reach : reach * 0.6;
        ThickLine(c, cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r, 3, Rgb(150, 220, 255));
        ThickLine(c, cx, cy, cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.7, 1.2,
                  Rgb(255, 255, 255));
    }
    // The hot centre grows by one pixel of radius per frame.
    FillEllipse(c, cx, cy, 6 + p.b, 6 + p.b, Rgb(230, 250, 255));
}

void PaintItem(Canvas& c, const PictureCut& p)
{
    // h is the cut height less a one-pixel margin on each side. Two circles of diameter h cap a
    // box of the same height, giving a pill shape; a two-row light stripe goes along its top.
    const int h = p.h - 2;
    FillEllipse(c, p.x + 1 + h / 2.0, p.y + 1 + h / 2.0, h / 2.0, h / 2.0, Rgb(60, 160, 255));
    FillEllipse(c, p.x + p.w - 1 - h / 2.0, p.y + 1 + h / 2.0, h / 2.0, h / 2.0, Rgb(60, 160, 255));
    FillBox(c, p.x + 1 + h / 2, p.y + 1, p.w - 2 - h, h, Rgb(60, 160, 255));
    FillBox(c, p.x + 1 + h / 2, p.y + 2, p.w - 2 - h, 2, Rgb(170, 220, 255));
    DrawPixelText(c, "ITEM", p.x + (p.w - PixelTextWidth("ITEM", 1)) / 2, p.y + (p.h - 7) / 2, 1,
                  Rgb(255, 255, 255));
}

void PaintOrb(Canvas& c, const PictureCut& p)
{
    const double cx = p.x + p.w / 2.0;
    const double cy = p.y + p.h / 2.0;
    const double r = std::min(p.w, p.h) / 2.0 - 2;
    FillEllipse(c, cx, cy, r, r, Rgb(150, 40, 160));
    FillEllipse(c, cx, cy, r * 0.75, r * 0.75, Rgb(220, 90, 220));
    // The highlight moves 60 degrees around the orb per frame, so six frames make a full turn.
    const double a = p.b * Pi / 3;
    FillEllipse(c, cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, r * 0.3, r * 0.3,
                Rgb(255, 210, 255));
    RingEllipse(c, cx, cy, r, r, 1.5, Rgb(255, 160, 255));
}

void PaintShot(Canvas& c, const PictureCut& p)
{
    const double cy = p.y + p.h / 2.0;
    // Odd frames swell the trail and head by 1.5 pixels.
    const double pulse = (p.b % 2) * 1.5;
    // Ten ellipses from x+6 to x+36 form the trail, growing taller and lighter toward the head at
    // the right end.
    for (int i = 0; i < 10; i++) {
        double t = i / 9.0;
        FillEllipse(c, p.x + 6 + t * 30, cy, 6, (2 + t * 4) + pulse * t,
                    Mix(Rgb(40, 80, 160), Rgb(90, 200, 255), static_cast<int>(t * 100)));
    }
    FillEllipse(c, p.x + p.w - 20, cy, 17, 9 + pulse, Rgb(110, 220, 255));
    FillEllipse(c, p.x + p.w - 18, cy, 11, 5 + pulse / 2, Rgb(235, 250, 255));
}

void PaintTitleText(Canvas& c, const PictureCut& p, int scale, const std::string& subtitle)
{
    for (int j = 1; j < p.h - 1; j++) {
        FillBox(c, p.x + 1, p.y + j, p.w - 2, 1,
                Mix(Rgb(20, 30, 90), Rgb(90, 40, 120), j * 100 / std::max(1, p.h)));
    }
    FrameBox(c, p.x + 2, p.y + 2, p.w - 4, p.h - 4, Rgb(240, 200, 90));
    const std::string title = "ZEPHYRVANTEL";
    const int tw = PixelTextWidth(title, scale);
    const int tx = p.x + (p.w - tw) / 2;
    // ty centres the 7*scale-high title and raises it 6 when a subtitle follows. With h 70 and
    // scale 4, ty is y + 35 - 14 - 6 = y + 15, and the subtitle lands at ty + 34 = y + 49.
    const int ty = p.y + p.h / 2 - 7 * scale / 2 - (subtitle.empty() ? 0 : 6);
    // A brown copy one pixel down and right gives the title its shadow.
    DrawPixelText(c, title, tx + 1, ty + 1, scale, Rgb(120, 60, 20));
    DrawPixelText(c, title, tx, ty, scale, Rgb(255, 225, 120));
    if (!subtitle.empty()) {
        DrawPixelText(c, subtitle, p.x + (p.w - PixelTextWidth(subtitle, 1)) / 2,
                      ty + 7 * scale + 6, 1, Rgb(200, 220, 255));
    }
}

// The panel covers the screen's top-right corner, where the menu draws its
// version label underneath: the panel leaves that corner clear for it.
void PaintVersionNotch(Canvas& c, const PictureCut& p)
{
    // The label: x 261 to 316, rows 0 to 8.
    const int x = p.x + 258;
    // Colour 0 blanks the 11 rows from x to the panel's right edge; gold lines then run along its
    // bottom, stopping 2 pixels short, and down its left side from row 2.
    const int bottom = p.y + 11;
    FillBox(c, x, p.y, p.x + p.w - x, bottom - p.y, 0);
    FillBox(c, x, bottom, p.x + p.w - x - 2, 1, Rgb(240, 200, 90));
    FillBox(c, x, p.y + 2, 1, bottom - p.y - 2, Rgb(240, 200, 90));
}

void PaintMenuStrip(Canvas& c, const PictureCut& p)
{
    static const char* Labels[] = {"START", "STAGE SELECT", "TIME RECORDS", "OPTIONS", "QUIT"};
    // Frames past 5 repeat the labels through b % 5.
    const std::string label = Labels[p.b % 5];
    for (int j = 1; j < p.h - 1; j++) {
        // fade is the distance from the middle row as a percentage of half the height: 0 at the
        // centre and 100 at the top and bottom, so the bar is brightest through its middle. It
        // leaves 40 pixels clear on each side.
        int fade = std::abs(j - p.h / 2) * 100 / std::max(1, p.h / 2);
        FillBox(c, p.x + 40, p.y + j, p.w - 80, 1, Mix(Rgb(40, 60, 130), Rgb(12, 14, 40), fade));
    }
    // A dark copy one pixel lower and to the right is drawn first as the label's shadow.
    DrawPixelText(c, label, p.x + (p.w - PixelTextWidth(label, 2)) / 2 + 1, p.y + 2, 2,
                  Rgb(30, 30, 60));
    DrawPixelText(c, label, p.x + (p.w - PixelTextWidth(label, 2)) / 2, p.y + 1, 2,
                  Rgb(235, 240, 255));
}

void PaintHudFrame(Canvas& c, const PictureCut& p)
{
    // b picks the piece: 0 and 1 are the text labels, 2 the life icon, and any other value a star
    // made of two overlapping triangles.
    switch (p.b) {
    case 0:
        DrawPixelText(c, "HI", p.x + 2, p.y + 2, 1, Rgb(255, 230, 120));   // hi-score label
        EdgeWithin(c, p.x + 1, p.y + 1, p.w - 2, p.h - 2, TextEdge);
        break;
    case 1:
        DrawPixelText(c, "SCORE", p.x + 4, p.y + 2, 1, Rgb(140, 220, 255));   // score label
        EdgeWithin(c, p.x + 1, p.y + 1, p.w - 2, p.h - 2, TextEdge);
        break;
    case 2:   // life icon: a tiny heroine
        FillEllipse(c, p.x + 4, p.y + 4, 2.5, 3, Rgb(120, 70, 40));
        FillTriangle(c, p.x + 4, p.y + 6, p.x + 1, p.y + 16, p.x + 7, p.y + 16, Rgb(225, 60, 70));
        FillBox(c, p.x + 3, p.y + 16, 2, 2, Rgb(250, 210, 180));
        break;
    default:   // star
        FillTriangle(c, p.x + 3.5, p.y + 1, p.x + 1, p.y + 8, p.x + 6, p.y + 8, Rgb(255, 230, 90));
        FillTriangle(c, p.x + 1, p.y + 3.5, p.x + 6, p.y + 3.5, p.x + 3.5, p.y + 9, Rgb(255, 230, 90));
        break;
    }
}

void PaintFrame(Canvas& c, const PictureCut& p)
{
    // a holds the sprite set. Title panels at least 300 wide get scale-4 text and the version
    // notch; narrower ones get scale 2. PlayerShip and PlayerCrash share one painter, which tells
    // them apart by the frame number. Any other set gets a numbered box.
    switch (p.a) {
    case SpriteSetId::TitleScreen:
        if (p.w >= 300) {
            PaintTitleText(c, p, 4, "THROUGH THE SKIES OF VANTEL");
            PaintVersionNotch(c, p);
        } else {
            PaintTitleText(c, p, 2, "THROUGH THE SKIES");
        }
        break;
    case SpriteSetId::TitleMenuEntry: PaintMenuStrip(c, p); break;
    case SpriteSetId::ScoreWatcher: PaintHudFrame(c, p); break;
    case SpriteSetId::Debris: PaintDebris(c, p); break;
    case SpriteSetId::Explosion: PaintExplosion(c, p); break;
    case SpriteSetId::GroundExplosion: PaintGroundExplosion(c, p); break;
    case SpriteSetId::CancelSpark: PaintSpark(c, p); break;
    case SpriteSetId::PlayerShip:
    case SpriteSetId::PlayerCrash: PaintShipFrame(c, p); break;
    case SpriteSetId::DroppedItem: PaintItem(c, p); break;
    case SpriteSetId::EnemyBulletD: PaintOrb(c, p); break;
    default: PaintGeneric(c, p, p.a); break;
    }
}

void PaintGroundStrip(Canvas& c, const PictureCut& p)
{
    // Each cut is one pixel row at p.y, with b acting as its row number. Tiles alternate every 32
    // columns and every 16 values of b, and a nonzero a adds 40 brightness. At base 70 the pixel
    // is Rgb(49, 70, 42).
    const int boost = p.a == 0 ? 0 : 40;
    for (int x = p.x; x < p.x + p.w; x++) {
        const bool tile = ((x / 32) + (p.b / 16)) % 2 == 0;
        const int n = Noise(x, p.b, p.a) % 24;
        const int base = (tile ? 70 : 56) + boost + n;
        PutPixel(c, x, p.y, Rgb(base * 7 / 10, base, base * 6 / 10));
    }
}

// Attack names: each boss's theme word before a figure of speech; within a
// row the words alternate and the figures run on, so no two banners match.
const char* const BannerThemes[BannerRows][2] = {
    {"IRON", "TREAD"},     {"MOON", "HEX"},      {"GALE", "FEATHER"}, {"MAGMA", "CINDER"},  {"GEAR", "SPARK"},
    {"FROST", "CRYSTAL"},  {"RUIN", "STEEL"},    {"THORN", "BAMBOO"}, {"SAND", "SCARAB"},   {"SPORE", "MIRE"},
    {"HALO", "CLOUD"},     {"PETAL", "BLOSSOM"}, {"TIDE", "CORAL"},   {"CANNON", "BASTION"}, {"GRAVE", "GARGOYLE"},
    {"VINE", "MOSS"},      {"CLOCK", "STILL"},   {"AURORA", "STAR"},
};
const char* const BannerFigures[] = {
    "LATTICE", "SPIRAL", "RAIN", "CROSS", "BLOOM", "CROWN", "WALTZ", "STORM",
    "VEIL", "LANCE", "RING", "CASCADE", "PRISON", "NOVA", "SERPENT", "GARDEN",
};

std::string BannerName(int row, int column)
{
    const int figures = static_cast<int>(std::size(BannerFigures));
    // The row wraps through the themes and the column picks one of the row's two words. The figure
    // index is (column + 3*row) % 16, so row 2, column 1 gives "FEATHER" with figure 7, "FEATHER
    // STORM".
    return std::string(BannerThemes[row % BannerRows][column % 2]) + " " +
           BannerFigures[(column + 3 * row) % figures];
}

void PaintBanner(Canvas& c, const PictureCut& p)
{
    PaintBannerPlate(c, p.x, p.y, p.w, p.h, Rgb(130, 30, 60), Rgb(40, 20, 90), Rgb(255, 200, 120),
                     BannerName(p.a, p.b), Rgb(255, 245, 220));
}

void PaintCut(Canvas& c, const PictureCut& p)
{
    // Glyphs and ground strips return straight away and so keep their edges; every other role
    // falls through to the margin clear after painting.
    switch (p.role) {
    case CutRole::Glyph: PaintGlyph(c, p); return;
    case CutRole::GroundStrip: PaintGroundStrip(c, p); return;
    case CutRole::Banner: PaintBanner(c, p); break;
    case CutRole::Frame: PaintFrame(c, p); break;
    case CutRole::Shadow:
    case CutRole::ShotShadow:
        // A shadow of 1 x 1 or smaller is left blank.
        if (p.w <= 1 && p.h <= 1) {
            return;   // placeholder shadows stay empty
        }
        PaintShadowEllipse(c, p);
        break;
    case CutRole::ShotFrame: PaintShot(c, p); break;
    default: PaintGeneric(c, p, 0); break;
    }
    ClearMargin(c, p.x, p.y, p.w, p.h);
}

// ---- whole pictures ---------------------------------------------------------------

void WholePictureSize(const RecordedPicture& picture, int* w, int* h)
{
    // Sizes from the portrait and circle tables take precedence over the set's default.
    if (PortraitPictureSize(picture.path, w, h)) {
        return;
    }
    switch (picture.wholeSet) {
    case SpriteSetId::TitlePicture: *w = 320; *h = 240; return;
    default: *w = 64; *h = 64; return;
    }
}

void PaintTitlePicture(Canvas& c, bool japanese)
{
    for (int y = 1; y < c.height - 1; y++) {
        // The sky goes from deep blue at the top to rose at the bottom, mixed by y*100/height.
        const uint32_t sky = Mix(Rgb(10, 16, 60), Rgb(200, 120, 140), y * 100 / c.height);
        FillBox(c, 1, y, c.width - 2, 1, sky);
    }
    for (int i = 0; i < 60; i++) {
        // Sixty fixed stars: Noise values of 0 to 255 are scaled across the width and into the top
        // 110 rows.
        PutPixel(c, 2 + Noise(i, 0, 3) * (c.width - 4) / 256, 2 + Noise(i, 1, 3) * 110 / 256,
                 Rgb(255, 255, 230));
    }
    for (int y = 170; y < c.height - 1; y++) {
        for (int x = 1; x < c.width - 1; x++) {
            // Stripes fan out from a vanishing point at (160, 150). On a 320-wide canvas with rows
            // from 170, the quotient stays above -400, so the numerator stays positive and
            // truncation toward zero cannot double a stripe at the centre. For example, x 1 and y
            // 170 give -318 + 400 = 82, and 82 / 16 = 5 is odd, so the pixel is the darker green.
            const int band = ((x - 160) * 40 / (y - 150) + 400) / 16 % 2;
            PutPixel(c, x, y, band ? Rgb(60, 110, 60) : Rgb(80, 140, 70));
        }
    }
    PictureCut panel;
    panel.x = 8;
    panel.y = 40;
    panel.w = c.width - 16;
    panel.h = 70;
    PaintTitleText(c, panel, 4, japanese ? "J EDITION" : "A RAIL SHOOTER");
    // The red disc in the top-right corner appears only on the edition whose path contains
    // "alpha".
    if (japanese) {
        FillEllipse(c, c.width - 30, 28, 12, 12, Rgb(230, 40, 50));
    }
    ClearMargin(c, 0, 0, c.width, c.height);
}

void PaintWholePicture(Canvas& c, const RecordedPicture& picture)
{
    // Portraits and circles are picked by file name ahead of the set switch.
    if (PaintPortraitPicture(c, picture.path)) {
        ClearMargin(c, 0, 0, c.width, c.height);
        return;
    }
    switch (picture.wholeSet) {
    case SpriteSetId::TitlePicture:
        PaintTitlePicture(c, picture.path.find("alpha") != std::string::npos);
        break;
    default: {
        PictureCut whole;
        whole.w = c.width;
        whole.h = c.height;
        PaintGeneric(c, whole, picture.wholeSet);
        ClearMargin(c, 0, 0, c.width, c.height);
        break;
    }
    }
}

std::string DiskPath(const std::string& root, const std::string& gamePath)
{
    std::string path = root + "/";
    // Backslashes in the game path become slashes, so "IMG\a.bmp" under root becomes
    // "root/IMG/a.bmp".
    for (char ch : gamePath) {
        path += ch == '\\' ? '/' : ch;
    }
    return path;
}

// Larger rectangles first, so that where cuts overlap every smaller frame
// still shows its own figure.
std::vector<const PictureCut*> PaintingOrder(const RecordedPicture& picture)
{
    std::vector<const PictureCut*> order;
    for (const PictureCut& p : picture.cuts) {
        order.push_back(&p);
    }
    // Sorts by area, largest first; the stable sort keeps the recorded order among cuts of equal
    // area.
    std::stable_sort(order.begin(), order.end(),
                     [](const PictureCut* a, const PictureCut* b) { return a->w * a->h > b->w * b->h; });
    return order;
}

// Writes the file only when its bytes change, so that a build which runs the
// generator again leaves unchanged pictures alone.
bool WriteIfChanged(const Canvas& canvas, const std::string& path)
{
    const std::vector<unsigned char> bytes = CanvasBmpBytes(canvas);
    // Opening at the end makes tellg return the file's size; contents are compared only when the
    // sizes match, and a failed read falls through to a rewrite.
    std::ifstream old(path, std::ios::binary | std::ios::ate);
    if (old && static_cast<size_t>(old.tellg()) == bytes.size()) {
        std::vector<unsigned char> present(bytes.size());
        old.seekg(0);
        old.read(reinterpret_cast<char*>(present.data()), static_cast<std::streamsize>(present.size()));
        if (old && present == bytes) {
            // An identical file counts as written, and it is left untouched.
            return true;
        }
    }
    old.close();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool WriteRecordedPicture(const std::string& root, const RecordedPicture& picture)
{
    int w = 0;
    int h = 0;
    // The canvas covers the whole picture's size, then grows to reach each cut's right and bottom
    // edge.
    if (picture.loadedWhole) {
        WholePictureSize(picture, &w, &h);
    }
    for (const PictureCut& p : picture.cuts) {
        w = std::max(w, p.x + p.w);
        h = std::max(h, p.y + p.h);
    }
    // A picture with nothing to cover writes no file and still reports success, so WritePictures
    // carries on.
    if (w <= 0 || h <= 0) {
        return true;
    }
    Canvas canvas;
    MakeCanvas(canvas, w, h);
    if (picture.loadedWhole) {
        PaintWholePicture(canvas, picture);
    }
    // A nonzero stage hands all the cuts to the stage painter, which then paints them in place of
    // the cut-by-cut path below.
    const int stage = StageOfPicture(picture.path);
    if (stage != 0) {
        PaintStageSheet(canvas, picture.cuts, stage);
    } else {
        const std::vector<const PictureCut*> order = PaintingOrder(picture);
        for (const PictureCut* p : order) {
            PaintCut(canvas, *p);
        }
        // Every loader's frame keeps its margin, whatever was painted over it.
        for (const PictureCut* p : order) {
            if (p->role != CutRole::Glyph && p->role != CutRole::GroundStrip) {
                ClearMargin(canvas, p->x, p->y, p->w, p->h);
            }
        }
    }
    return WriteIfChanged(canvas, DiskPath(root, picture.path));
}

}  // namespace

bool WriteLogoPicture(const std::string& path)
{
    // Drawing below goes through the platform renderer onto the back buffer rather than a Canvas.
    StartScreenCanvas();
    // Night sky over a horizon glow.
    for (int y = 0; y < 240; y++) {
        // Only the lower half glows. At y 200, glow is 80, so the row is MakeColour(34, 30, 90);
        // each rectangle is one row tall.
        int glow = y > 120 ? (y - 120) : 0;
        DrawRectangle(0, y, 320, y + 1, MakeColour(8 + glow / 3, 10 + glow / 4, 40 + y / 4), 1);
    }
    // The emblem: a ringed sun with a swept wing through it.
    DrawCircleShape(160, 86, 44, MakeColour(250, 190, 70), 1);
    DrawCircleShape(160, 86, 52, MakeColour(255, 230, 150), 0);
    DrawCircleShape(160, 86, 58, MakeColour(200, 120, 60), 0);
    for (int i = 0; i < 6; i++) {
        DrawLine(70 + i * 4, 112 - i * 2, 250 - i * 4, 60 + i * 6, MakeColour(120 + i * 20, 220, 255));
    }
    DrawLargeText(16, 150, "ZEPHYRVANTEL", MakeColour(235, 240, 255), 3);
    DrawLargeText(104, 206, "presents", MakeColour(160, 170, 210), 1);
    // The back buffer is saved before ShutDownPlatform, and the platform is shut down whether or
    // not the write succeeded.
    bool ok = WriteSurfaceBmp(BackBuffer(), path.c_str());
    ShutDownPlatform();
    return ok;
}

bool WritePictures(const std::string& root)
{
    // The first failure stops the run, so no later picture is written.
    if (!WriteLogoPicture(root + "/LOGO/logo_qbt.bmp")) {
        return false;
    }
    for (const RecordedPicture& picture : RecordLoaderPictures()) {
        if (picture.wholeSet == SpriteSetId::Logo) {
            continue;   // painted above with the renderer
        }
        if (!WriteRecordedPicture(root, picture)) {
            return false;
        }
    }
    return true;
}
