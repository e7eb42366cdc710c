// STAND-IN (text and input issue): the glyph line and the plain number only,
// enough for the mode message; fonts stay empty until the system sheet loads.
#include "framework/bitmap_text.h"

#include <cstdlib>

#include "framework/draw_queue.h"

int FontGlyphs[FontCount][GlyphCount];
int GlyphBuffer[50];

static struct FontGlyphsInit {
    FontGlyphsInit()
    {
        for (auto& font : FontGlyphs) {
            for (int& handle : font) {
                handle = -1;
            }
        }
    }
} FontGlyphsInitialiser;

static int GlyphHandle(int font, int glyph)
{
    if (font < 0 || font >= FontCount || glyph < 0 || glyph >= GlyphCount) {
        return -1;
    }
    return FontGlyphs[font][glyph];
}

static void QueueGlyph(int layer, int glyph, int x, int y, int font)
{
    QueueSprite(layer, 8 * x, 8 * y, GlyphHandle(font, glyph), 1, 0, -1, 1);
}

int DrawGlyphLine(int layer, int count, int x, int y, int step, int font)
{
    for (int i = 0; i < count && i < 50; i++) {
        QueueGlyph(layer, GlyphBuffer[i], x + i * step, y, font);
    }
    return 0;
}

int DrawNumber(int layer, int value, int digits, int x, int y, int step, int font)
{
    int n = std::abs(value);
    int pos = x + (digits - 1) * step;
    if (pos < x) {
        return 0;
    }
    for (;;) {
        QueueGlyph(layer, n % 10 + 1, pos, y, font);
        n /= 10;
        if (n == 0) {
            break;
        }
        pos -= step;
        if (pos < x) {
            return 0;
        }
    }
    if (value < 0) {
        QueueGlyph(layer, MinusGlyph, pos - step, y, font);
    }
    return 0;
}
