/*
 * Turns glyph codes and numbers into queued sprites. Each glyph is looked up in FontGlyphs by font
 * and code and sent to QueueSprite or QueueSpriteBlended, with pixel positions scaled into fine
 * units. The line drawers read their codes from GlyphBuffer, and the number drawers lay out digits
 * from right to left, using code digit + 1. The markup parser fills a TextBox with a glyph code
 * and a font per character, and DrawTextBox wraps them into lines.
 */
#include "framework/bitmap_text.h"

#include <cstdint>

#include "framework/draw_queue.h"

// A character's position in this string is its glyph code, so '0' to '9' become codes 1 to 10,
// matching the + 1 used by the number drawers.
const char GlyphOrder[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?.:$+-*/();][#e_urdl@ ";

int FontGlyphs[FontCount][GlyphCount];
int GlyphBuffer[GlyphBufferSize];
TextBox EpilogueTextBox;

namespace {

constexpr int EscapePosition = 58;
constexpr int NotAGlyph = 59;

int GlyphHandle(int font, int glyph)
{
    // An out-of-range font or code gives handle -1, which is still queued.
    if (font < 0 || font >= FontCount || glyph < 0 || glyph >= GlyphCount) {
        return -1;
    }
    return FontGlyphs[font][glyph];
}

// Text placed from damaged object words may lie near the ends of the int
// range: cell positions are formed in 64 bits, and the fine-unit point of a
// glyph wraps to a word instead of overflowing.
int FineUnitWord(int64_t pixels)
{
    // The product is formed in 64 unsigned bits and cut to 32, so 100 pixels become 800 and values
    // far off the screen wrap instead of overflowing.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(pixels) * 8u));
}

// blendMode < 0: a plain sprite.
void QueueGlyph(int layer, int glyph, int64_t x, int64_t y, int font, int blendParam, int blendMode)
{
    int handle = GlyphHandle(font, glyph);
    if (blendMode < 0) {
        QueueSprite(layer, FineUnitWord(x), FineUnitWord(y), handle, 1, 0, -1, 1);
    } else {
        QueueSpriteBlended(layer, FineUnitWord(x), FineUnitWord(y), handle, 1, 0, -1, blendParam,
                           blendMode, 1);
    }
}

void DrawLine(int layer, int count, int x, int y, int step, int font, int blendParam, int blendMode)
{
    // Glyph i is placed at x + i * step, and never more than GlyphBufferSize glyphs are read.
    for (int i = 0; i < count && i < GlyphBufferSize; i++) {
        QueueGlyph(layer, GlyphBuffer[i], int64_t{x} + int64_t{i} * step, y, font, blendParam,
                   blendMode);
    }
}

void DrawRightAligned(int layer, int value, int digits, int x, int y, int step, int font,
                      int blendParam, int blendMode)
{
    // Callers never pass the most negative integer; keep it defined anyway.
    unsigned n = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // The lowest digit is placed at the rightmost cell and later digits move left. With value
    // 1234, digits 3, step 7 and x 0, the digits 4, 3 and 2 go at 14, 7 and 0, and the next cell
    // would be -7, so the 1 is dropped. A value of 0 still draws one 0. With digits 0 and a
    // positive step, nothing is drawn.
    int64_t pos = int64_t{x} + (int64_t{digits} - 1) * step;
    if (pos < x) {
        return;
    }
    for (;;) {
        QueueGlyph(layer, static_cast<int>(n % 10) + 1, pos, y, font, blendParam, blendMode);
        n /= 10;
        if (n == 0) {
            break;
        }
        pos -= step;
        if (pos < x) {
            return;   // the field is full: no more digits and no sign
        }
    }
    if (value < 0) {
        // The sign goes one step left of the highest digit drawn and may fall left of x.
        QueueGlyph(layer, MinusGlyph, pos - step, y, font, blendParam, blendMode);
    }
}

// Only positions up to the escape are searched, and the first match wins. Any character not found
// returns NotAGlyph, which ParseMarkupText handles the same way as the escape.
int GlyphPosition(char c)
{
    for (int i = 0; i <= EscapePosition; i++) {
        if (GlyphOrder[i] == c) {
            return i;
        }
    }
    return NotAGlyph;
}

}  // namespace

int DrawGlyphLine(int layer, int count, int x, int y, int step, int font)
{
    DrawLine(layer, count, x, y, step, font, 0, -1);
    return 0;
}

int DrawGlyphLineBlended(int layer, int count, int x, int y, int step, int font, int blendParam,
                         int blendMode)
{
    DrawLine(layer, count, x, y, step, font, blendParam, blendMode);
    return 0;
}

int DrawNumber(int layer, int value, int digits, int x, int y, int step, int font)
{
    DrawRightAligned(layer, value, digits, x, y, step, font, 0, -1);
    return 0;
}

int DrawNumberBlended(int layer, int value, int digits, int x, int y, int step, int font,
                      int blendParam, int blendMode)
{
    DrawRightAligned(layer, value, digits, x, y, step, font, blendParam, blendMode);
    return 0;
}

int DrawNumberZeroPadded(int layer, int value, int digits, int x, int y, int step, int font)
{
    unsigned n = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // Every one of the digits cells is filled, with leading zeros, so value 0 with 2 digits draws
    // 00 and higher digits that do not fit are dropped. When step is below 1, only the rightmost
    // digit is drawn, which ends the loop.
    for (int64_t pos = int64_t{x} + (int64_t{digits} - 1) * step; pos >= x; pos -= step) {
        QueueGlyph(layer, static_cast<int>(n % 10) + 1, pos, y, font, 0, -1);
        n /= 10;
        if (step < 1) {
            break;
        }
    }
    if (value < 0) {
        QueueGlyph(layer, MinusGlyph, int64_t{x} - step, y, font, 0, -1);
    }
    return 0;
}

int ResetTextBox(TextBox& box)
{
    box.charStep = 7;
    box.lineStep = 9;
    box.charsPerLine = 10;
    // A leading -1 makes DrawTextBox draw nothing until text is parsed in.
    box.glyph[0] = -1;
    box.font[0] = 0;
    return 0;
}

// Returns the glyph count plus one for the -1 terminator. If TextBoxCapacity steps pass without
// reaching an end, it returns -1 and writes no terminator. An escape followed by a space or by the
// string's end ends the text. Otherwise the next character selects font code - 1, so '1' (code 2)
// selects font 1, a value outside the font range leaves the font unchanged, and each such pair
// uses one step.
int ParseMarkupText(TextBox& box, const char* markup)
{
    int font = 0;
    int count = 0;
    const char* p = markup;
    for (int steps = 0; steps < TextBoxCapacity; steps++) {
        // The end of the string ends the text like the escape and a space.
        if (*p == '\0') {
            box.glyph[count] = -1;
            return count + 1;
        }
        int position = GlyphPosition(*p);
        if (position < EscapePosition) {
            box.glyph[count] = position;
            box.font[count] = font;
            count++;
            p++;
            continue;
        }
        p++;
        if (*p == ' ' || *p == '\0') {
            box.glyph[count] = -1;
            return count + 1;
        }
        int selected = GlyphPosition(*p) - 1;
        if (selected >= 0 && selected < FontCount) {
            font = selected;
        }
        p++;
    }
    return -1;
}

// Drawing stops at a -1 code, at maxGlyphs, or at TextBoxCapacity. The box wraps after
// charsPerLine glyphs: with the defaults of 10 per line, step 7 and line step 9, glyph 10 lands at
// x, y + 9.
int DrawTextBox(const TextBox& box, int layer, int maxGlyphs, int x, int y)
{
    int column = 0;
    int line = 0;
    for (int i = 0; i < maxGlyphs && i < TextBoxCapacity && box.glyph[i] != -1; i++) {
        QueueGlyph(layer, box.glyph[i], int64_t{x} + int64_t{column} * box.charStep,
                   int64_t{y} + int64_t{line} * box.lineStep, box.font[i], 0, -1);
        column++;
        if (column >= box.charsPerLine) {
            column = 0;
            line++;
        }
    }
    return 0;
}
