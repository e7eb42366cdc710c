/*
 * Draws shapes, outlines and bitmap text onto an in-memory canvas of 0xRRGGBB pixels and turns it
 * into 24-bit BMP data. Every drawing routine ends in PutPixel, which honours the canvas's clip
 * rectangle, so a SetClip before drawing limits all of them and ResetClip lifts the limit again.
 * The pixel value 0 means unpainted: MakeCanvas starts from it, ClearMargin writes it and
 * EdgeWithin outlines around everything else, while Rgb never returns it, so a drawn black still
 * counts as painted. Text uses a 5x7 bitmap font scaled by nearest sampling.
 */
#include "assetgen/picture_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/headless/headless.h"

// Seven rows per glyph, each using its low five bits with 0x10 as the leftmost column; up to '#'
// the order matches Order in GlyphOfCharacter, and the glyphs after it are reached only by passing
// their index.
const uint8_t PixelGlyphRows[PixelGlyphCount][7] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // space
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},  // !
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},  // ?
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C},  // .
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00},  // :
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04},  // $
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},  // +
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // -
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00},  // *
    {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10},  // /
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02},  // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},  // )
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},  // ;
    {0x1B, 0x1B, 0x1B, 0x00, 0x00, 0x00, 0x00},  // ] drawn as a quote mark: the epilogue quotes with it
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},  // [
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},  // #
    {0x1F, 0x11, 0x17, 0x13, 0x17, 0x11, 0x1F},  // end mark
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},  // _
    {0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x04},  // arrow up
    {0x00, 0x04, 0x02, 0x1F, 0x02, 0x04, 0x00},  // arrow right
    {0x04, 0x04, 0x04, 0x04, 0x15, 0x0E, 0x04},  // arrow down
    {0x00, 0x04, 0x08, 0x1F, 0x08, 0x04, 0x00},  // arrow left
};

uint32_t Rgb(int r, int g, int b)
{
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    // Pure black becomes blue 1 because 0 is reserved for unpainted pixels.
    if (r == 0 && g == 0 && b == 0) {
        b = 1;
    }
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// Blends channel by channel with integer division truncating: channels 200 and 100 at 25 percent
// give 200 + (-100)*25/100 = 175.
uint32_t Mix(uint32_t a, uint32_t b, int percentOfB)
{
    auto channel = [&](int shift) {
        int ca = static_cast<int>((a >> shift) & 0xFF);
        int cb = static_cast<int>((b >> shift) & 0xFF);
        return ca + (cb - ca) * percentOfB / 100;
    };
    return Rgb(channel(16), channel(8), channel(0));
}

void MakeCanvas(Canvas& canvas, int width, int height)
{
    canvas.width = width;
    canvas.height = height;
    // All zero, so a new canvas is entirely unpainted.
    canvas.pixels.assign(static_cast<size_t>(width) * height, 0u);
    ResetClip(canvas);
}

// Clip bounds are half-open and kept inside the canvas with x1 >= x0 and y1 >= y0, so a negative
// size leaves an empty clip; x = -5, w = 10 on a width of 8 gives columns 0 to 4.
void SetClip(Canvas& canvas, int x, int y, int w, int h)
{
    canvas.clipX0 = std::clamp(x, 0, canvas.width);
    canvas.clipY0 = std::clamp(y, 0, canvas.height);
    canvas.clipX1 = std::clamp(x + w, canvas.clipX0, canvas.width);
    canvas.clipY1 = std::clamp(y + h, canvas.clipY0, canvas.height);
}

void ResetClip(Canvas& canvas)
{
    canvas.clipX0 = 0;
    canvas.clipY0 = 0;
    canvas.clipX1 = canvas.width;
    canvas.clipY1 = canvas.height;
}

void PutPixel(Canvas& canvas, int x, int y, uint32_t colour)
{
    // This is the only place drawing writes pixels, so the clip applies to every shape.
    if (x >= canvas.clipX0 && y >= canvas.clipY0 && x < canvas.clipX1 && y < canvas.clipY1) {
        canvas.pixels[static_cast<size_t>(y) * canvas.width + x] = colour;
    }
}

uint32_t PixelAt(const Canvas& canvas, int x, int y)
{
    // Outside the canvas reads as 0, that is unpainted.
    if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height) {
        return canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
    }
    return 0;
}

void FillBox(Canvas& canvas, int x, int y, int w, int h, uint32_t colour)
{
    // A zero or negative width or height draws nothing; parts outside the clip are dropped pixel
    // by pixel.
    for (int j = y; j < y + h; j++) {
        for (int i = x; i < x + w; i++) {
            PutPixel(canvas, i, j, colour);
        }
    }
}

void FrameBox(Canvas& canvas, int x, int y, int w, int h, uint32_t colour)
{
    // The four edges overlap at the corners; a box one pixel high or wide comes out filled.
    FillBox(canvas, x, y, w, 1, colour);
    FillBox(canvas, x, y + h - 1, w, 1, colour);
    FillBox(canvas, x, y, 1, h, colour);
    FillBox(canvas, x + w - 1, y, 1, h, colour);
}

void FillEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, uint32_t colour)
{
    if (rx <= 0 || ry <= 0) {
        return;
    }
    // Scans the bounding box with a one-pixel margin and tests each pixel centre against the unit
    // ellipse.
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; y++) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; x++) {
            double dx = (x + 0.5 - cx) / rx;
            double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) {
                PutPixel(canvas, x, y, colour);
            }
        }
    }
}

void RingEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, double thickness,
                 uint32_t colour)
{
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; y++) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; x++) {
            double dx = (x + 0.5 - cx);
            // Scaling y by rx/ry turns the ellipse into a circle of radius rx, so thickness is
            // measured in pixels along the x-axis.
            double dy = (y + 0.5 - cy) * rx / ry;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d <= rx && d >= rx - thickness) {
                PutPixel(canvas, x, y, colour);
            }
        }
    }
}

void ThickLine(Canvas& canvas, double x1, double y1, double x2, double y2, double thickness,
               uint32_t colour)
{
    double length = std::hypot(x2 - x1, y2 - y1);
    // Stamps a disc at least every half pixel: a length of 3 gives 7 steps and 8 discs 3/7 pixel
    // apart, with no gaps.
    int steps = static_cast<int>(length * 2) + 1;
    for (int i = 0; i <= steps; i++) {
        double t = static_cast<double>(i) / steps;
        FillEllipse(canvas, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, thickness / 2, thickness / 2,
                    colour);
    }
}

void FillTriangle(Canvas& canvas, double x1, double y1, double x2, double y2, double x3, double y3,
                  uint32_t colour)
{
    int minX = static_cast<int>(std::floor(std::min({x1, x2, x3})));
    int maxX = static_cast<int>(std::ceil(std::max({x1, x2, x3})));
    int minY = static_cast<int>(std::floor(std::min({y1, y2, y3})));
    int maxY = static_cast<int>(std::ceil(std::max({y1, y2, y3})));
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = minY; y <= maxY; y++) {
        for (int x = minX; x <= maxX; x++) {
            double px = x + 0.5, py = y + 0.5;
            double a = edge(x1, y1, x2, y2, px, py);
            double b = edge(x2, y2, x3, y3, px, py);
            double c = edge(x3, y3, x1, y1, px, py);
            // Accepting all edge signs equal either way makes the fill independent of vertex
            // winding.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) {
                PutPixel(canvas, x, y, colour);
            }
        }
    }
}

void FillPolygon(Canvas& canvas, const double* xs, const double* ys, int count, uint32_t colour)
{
    if (count < 3) {
        return;
    }
    const double top = *std::min_element(ys, ys + count);
    const double bottom = *std::max_element(ys, ys + count);
    std::vector<double> crossings;
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); y++) {
        const double py = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; i++) {
            const int j = (i + 1) % count;
            // The half-open test counts a vertex on the scanline for only one of its two edges, so
            // crossings stay paired; horizontal edges never cross and so never divide by zero.
            if ((ys[i] <= py) != (ys[j] <= py)) {
                crossings.push_back(xs[i] + (py - ys[i]) * (xs[j] - xs[i]) / (ys[j] - ys[i]));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Even-odd filling between sorted pairs of crossings.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // ceil(c - 0.5) is the first x whose centre x + 0.5 lies at or right of the crossing
            // c.
            for (int x = static_cast<int>(std::ceil(crossings[k] - 0.5));
                 x + 0.5 <= crossings[k + 1]; x++) {
                PutPixel(canvas, x, y, colour);
            }
        }
    }
}

void ShadeEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, uint32_t light,
                  uint32_t dark, double lx, double ly)
{
    if (rx <= 0 || ry <= 0) {
        return;
    }
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; y++) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; x++) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy > 1.0) {
                continue;
            }
            // lx and ly place the light in the unit ellipse; the distance is scaled by 1 + |light|
            // so the farthest edge reaches full dark, and with the light at the centre the centre
            // is light and the rim dark.
            const double d = std::hypot(dx - lx, dy - ly) / (1.0 + std::hypot(lx, ly));
            PutPixel(canvas, x, y, Mix(light, dark, static_cast<int>(std::min(1.0, d) * 100)));
        }
    }
}

void GlowEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, uint32_t centre,
                 uint32_t rim)
{
    if (rx <= 0 || ry <= 0) {
        return;
    }
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; y++) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; x++) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            const double d = dx * dx + dy * dy;
            if (d <= 1.0) {
                // The percentage of rim grows with the normalised radius: 0 at the centre, 100 on
                // the edge.
                PutPixel(canvas, x, y, Mix(centre, rim, static_cast<int>(std::sqrt(d) * 100)));
            }
        }
    }
}

void ClearMargin(Canvas& canvas, int x, int y, int w, int h)
{
    // Boxes under 3 by 3 are left alone, since their frame would cover them entirely.
    if (w < 3 || h < 3) {
        return;
    }
    FrameBox(canvas, x, y, w, h, 0u);
}

void EdgeWithin(Canvas& canvas, int x, int y, int w, int h, uint32_t edge)
{
    if (w <= 0 || h <= 0) {
        return;
    }
    // Works from a snapshot so the edge pixels written in this pass do not count as painted and
    // grow the outline further.
    std::vector<uint32_t> before(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            before[static_cast<size_t>(j) * w + i] = PixelAt(canvas, x + i, y + j);
        }
    }
    auto painted = [&](int i, int j) {
        // Neighbours outside the box count as unpainted, so the outline never reaches outside it.
        return i >= 0 && j >= 0 && i < w && j < h && before[static_cast<size_t>(j) * w + i] != 0;
    };
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            if (painted(i, j)) {
                continue;
            }
            bool touches = false;
            for (int dj = -1; dj <= 1 && !touches; dj++) {
                for (int di = -1; di <= 1 && !touches; di++) {
                    touches = painted(i + di, j + dj);
                }
            }
            if (touches) {
                // Only unpainted pixels next to a painted one, diagonals included, take the edge
                // colour, giving a one-pixel outline inside the box.
                PutPixel(canvas, x + i, y + j, edge);
            }
        }
    }
}

int GlyphOfCharacter(char c)
{
    static const char Order[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?.:$+-*/();][#";
    // Lower case is folded to upper case, so both draw the same glyph.
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    const char* at = std::strchr(Order, c);
    // strchr would find the terminator for '\0', so it is excluded; characters not in Order give
    // -1, which DrawPixelGlyph draws as nothing.
    return (at != nullptr && c != '\0') ? static_cast<int>(at - Order) : -1;
}

void DrawPixelGlyph(Canvas& canvas, int glyph, int x, int y, int w, int h, uint32_t colour)
{
    if (glyph < 0 || glyph >= PixelGlyphCount) {
        return;
    }
    for (int j = 0; j < h; j++) {
        // Nearest sampling of the 5x7 source: at w = 10, pixels 0 and 1 both map to column 0.
        const int row = j * 7 / h;
        for (int i = 0; i < w; i++) {
            const int column = i * 5 / w;
            if (PixelGlyphRows[glyph][row] & (0x10 >> column)) {
                PutPixel(canvas, x + i, y + j, colour);
            }
        }
    }
}

int PixelTextWidth(const std::string& text, int scale)
{
    // Each character advances 6 * scale and the trailing gap is dropped: "AB" at scale 2 is 2 * 12
    // - 2 = 22.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

void DrawPixelText(Canvas& canvas, const std::string& text, int x, int y, int scale,
                   uint32_t colour)
{
    for (size_t i = 0; i < text.size(); i++) {
        DrawPixelGlyph(canvas, GlyphOfCharacter(text[i]), x + static_cast<int>(i) * 6 * scale, y,
                       5 * scale, 7 * scale, colour);
    }
}

std::vector<unsigned char> CanvasBmpBytes(const Canvas& canvas)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, padded to 16.
    const int rowBytes = (canvas.width * 3 + 3) & ~3;
    const uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * canvas.height;
    std::vector<unsigned char> bytes(54 + imageBytes, 0);
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; i++) {
            bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
        }
    };
    // 14-byte file header then 40-byte info header, hence the 54-byte pixel offset; one plane, 24
    // bits per pixel, no compression.
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + imageBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(canvas.width));
    put32(22, static_cast<uint32_t>(canvas.height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, imageBytes);
    for (int y = 0; y < canvas.height; y++) {
        // A positive height means bottom-up rows, so canvas row y goes to file row height - 1 - y.
        unsigned char* row = &bytes[54 + static_cast<size_t>(canvas.height - 1 - y) * rowBytes];
        const uint32_t* source = &canvas.pixels[static_cast<size_t>(y) * canvas.width];
        for (int x = 0; x < canvas.width; x++) {
            // Bytes are stored in blue, green, red order.
            row[x * 3 + 0] = static_cast<unsigned char>(source[x]);
            row[x * 3 + 1] = static_cast<unsigned char>(source[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(source[x] >> 16);
        }
    }
    return bytes;
}

bool WriteCanvasBmp(const Canvas& canvas, const std::string& path)
{
    PixelSurface surface;
    // The surface points into the canvas's own pixel memory, with a pitch equal to the width.
    surface.pixels = const_cast<uint32_t*>(canvas.pixels.data());
    surface.width = canvas.width;
    surface.height = canvas.height;
    surface.pitch = canvas.width;
    return WriteSurfaceBmp(surface, path.c_str());
}
