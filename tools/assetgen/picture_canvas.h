// A plain 32-bit canvas the generator paints pictures on, with the few shapes
// and the pixel font it needs. Pure black (0, 0, 0) is the transparent colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // Painting reaches only the pixels inside this box (x0, y0 inclusive,
    // x1, y1 exclusive); MakeCanvas opens it to the whole canvas.
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// A colour that is never pure black.
uint32_t Rgb(int r, int g, int b);
uint32_t Mix(uint32_t a, uint32_t b, int percentOfB);

void MakeCanvas(Canvas& canvas, int width, int height);
void SetClip(Canvas& canvas, int x, int y, int w, int h);   // within the canvas
void ResetClip(Canvas& canvas);
void PutPixel(Canvas& canvas, int x, int y, uint32_t colour);
uint32_t PixelAt(const Canvas& canvas, int x, int y);
void FillBox(Canvas& canvas, int x, int y, int w, int h, uint32_t colour);
void FrameBox(Canvas& canvas, int x, int y, int w, int h, uint32_t colour);
void FillEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, uint32_t colour);
void RingEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, double thickness,
                 uint32_t colour);
void ThickLine(Canvas& canvas, double x1, double y1, double x2, double y2, double thickness,
               uint32_t colour);
void FillTriangle(Canvas& canvas, double x1, double y1, double x2, double y2, double x3, double y3,
                  uint32_t colour);
// Any polygon, filled by the even-odd rule.
void FillPolygon(Canvas& canvas, const double* xs, const double* ys, int count, uint32_t colour);
// A ball lit from (lx, ly), given relative to the centre in radii: light at
// the lit spot, dark at the far rim.
void ShadeEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, uint32_t light,
                  uint32_t dark, double lx, double ly);
// A disc shading from the centre colour out to the rim colour.
void GlowEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, uint32_t centre,
                 uint32_t rim);
// Keeps (x, y, w, h) and clears everything of the box outside its one-pixel
// inner margin.
void ClearMargin(Canvas& canvas, int x, int y, int w, int h);
// Gives everything painted inside the box a one-pixel edge of that colour
// (on the box's empty pixels that touch a painted one, diagonals included),
// so a bright figure still reads on a bright ground.
void EdgeWithin(Canvas& canvas, int x, int y, int w, int h, uint32_t edge);

// The game's own 5 x 7 pixel font, in glyph-order numbers (0 space .. 57).
constexpr int PixelGlyphCount = 58;
extern const uint8_t PixelGlyphRows[PixelGlyphCount][7];
int GlyphOfCharacter(char c);   // -1 when the order has none
// One glyph scaled to fill w x h at (x, y) (nearest pixel).
void DrawPixelGlyph(Canvas& canvas, int glyph, int x, int y, int w, int h, uint32_t colour);
// Text in the pixel font, each pixel scale x scale, one column between letters.
void DrawPixelText(Canvas& canvas, const std::string& text, int x, int y, int scale,
                   uint32_t colour);
int PixelTextWidth(const std::string& text, int scale);

// The 24-bit bottom-up BMP file of the canvas.
std::vector<unsigned char> CanvasBmpBytes(const Canvas& canvas);
bool WriteCanvasBmp(const Canvas& canvas, const std::string& path);
