/*
 * Checks bitmap text drawing: digits laid right to left in a fixed field, with or without zero
 * padding, glyph lines read from GlyphBuffer, and markup parsed into a TextBox and drawn with
 * wrapping. The fixture gives every glyph a handle that encodes its font and index. QueuedGlyphs
 * reads each queued request back into a glyph and a pixel x, and Show turns the result into a
 * string so a mismatch prints both sequences. Pixel positions are multiplied by 8 into fine units
 * on the way into the queue, which is why very large x values wrap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"

namespace {

constexpr int FakeHandleBase = 5000;

// Glyph g of font f gets the handle 5000 + 100 f + g, so a queued request
// tells which glyph it is.
class BitmapTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int f = 0; f < FontCount; f++) {
            for (int g = 0; g < GlyphCount; g++) {
                FontGlyphs[f][g] = FakeHandleBase + 100 * f + g;
            }
        }
        ClearDrawQueue();
    }
};

struct Drawn {
    int glyph;
    int x;   // pixels (the queue keeps pixels)
    bool operator==(const Drawn& o) const { return glyph == o.glyph && x == o.x; }
};

std::vector<Drawn> QueuedGlyphs()
{
    std::vector<Drawn> out;
    for (int i = 0; i < DrawRequestCount; i++) {
        const DrawRequest& r = DrawRequestPool[i];
        // Subtracting the base and taking % 100 drops the font: glyph 3 of font 5 is 5503 and
        // reads back as 3.
        out.push_back({(r.handle - FakeHandleBase) % 100, r.x});
    }
    return out;
}

std::string Show(const std::vector<Drawn>& v)
{
    std::string s;
    for (const Drawn& d : v) {
        s += "(" + std::to_string(d.glyph) + "@" + std::to_string(d.x) + ")";
    }
    return s;
}

TEST_F(BitmapTextTest, DrawNumber)
{
    struct Case {
        int value;
        int digits;
        std::vector<Drawn> expected;   // field at x 100, step 10
    };
    // Digit d is glyph d + 1, and the field fills from its right cell, 100 + 10 × (digits − 1),
    // leftward. The minus goes one cell left of the last digit drawn, so -12 in four cells puts it
    // at 110. The minus is dropped when the digits fill the field, as with -123 in two cells. Long
    // values keep only their low digits, and zero cells draw nothing.
    const Case cases[] = {
        {0, 5, {{1, 140}}},
        {-12, 2, {{3, 110}, {2, 100}, {MinusGlyph, 90}}},
        {-12, 4, {{3, 130}, {2, 120}, {MinusGlyph, 110}}},
        {123, 2, {{4, 110}, {3, 100}}},
        {-123, 2, {{4, 110}, {3, 100}}},
        {7, 0, {}},
        {2147483647, 10, {{8, 190}, {5, 180}, {7, 170}, {4, 160}, {9, 150}, {5, 140}, {8, 130}, {5, 120}, {2, 110}, {3, 100}}},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        DrawNumber(5, c.value, c.digits, 100, 20, 10, 2);
        EXPECT_EQ(Show(QueuedGlyphs()), Show(c.expected)) << c.value << " in " << c.digits;
    }
}

TEST_F(BitmapTextTest, DrawNumberZeroPadded)
{
    struct Case {
        int value;
        int digits;
        std::vector<Drawn> expected;
    };
    // Padding fills the field with glyph 1, the zero, so 7 in three cells draws 0, 0, 7, and the
    // minus sits left of the whole field at 90.
    const Case cases[] = {
        {7, 3, {{8, 120}, {1, 110}, {1, 100}}},
        {-7, 3, {{8, 120}, {1, 110}, {1, 100}, {MinusGlyph, 90}}},
        {1234, 2, {{5, 110}, {4, 100}}},
        {0, 1, {{1, 100}}},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        DrawNumberZeroPadded(5, c.value, c.digits, 100, 20, 10, 2);
        EXPECT_EQ(Show(QueuedGlyphs()), Show(c.expected)) << c.value << " in " << c.digits;
    }
}

TEST_F(BitmapTextTest, GlyphsAreFixedPixelSpritesOfTheirFont)
{
    GlyphBuffer[0] = 11;
    GlyphBuffer[1] = 0;
    DrawGlyphLine(7, 2, 30, 40, 8, 4);
    DrawGlyphLineBlended(9, 1, 1, 2, 8, 1, 128, 2);
    DrawNumberBlended(9, -5, 2, 50, 60, 7, 3, 200, 1);
    // The first line is layer 7, font 4, step 8, so its two glyphs land at x 30 and 38, fixed and
    // without depth. The blended number -5 adds a digit and a minus, which makes five requests,
    // the last being the minus in font 3.
    ASSERT_EQ(DrawRequestCount, 5);
    const DrawRequest& first = DrawRequestPool[0];
    EXPECT_EQ(first.layer, 7);
    EXPECT_EQ(first.kind, DrawRequestKind::Sprite);
    EXPECT_EQ(first.handle, FontGlyphs[4][11]);
    EXPECT_EQ(first.x, 30);
    EXPECT_EQ(first.y, 40);
    EXPECT_EQ(first.trans, 1);
    EXPECT_EQ(first.depth, -1);
    EXPECT_EQ(first.fixed, 1);
    EXPECT_EQ(DrawRequestPool[1].x, 38);
    for (int i = 2; i < 5; i++) {
        EXPECT_EQ(DrawRequestPool[i].kind, DrawRequestKind::SpriteBlended) << i;
    }
    EXPECT_EQ(DrawRequestPool[2].blendParam, 128);
    EXPECT_EQ(DrawRequestPool[2].blendMode, 2);
    EXPECT_EQ(DrawRequestPool[4].handle, FontGlyphs[3][MinusGlyph]);
    EXPECT_EQ(DrawRequestPool[4].blendParam, 200);
}

TEST_F(BitmapTextTest, GlyphLineNeverReadsPastTheBuffer)
{
    for (int i = 0; i < GlyphBufferSize; i++) {
        GlyphBuffer[i] = 1;
    }
    // A count of 80 is cut to GlyphBufferSize.
    DrawGlyphLine(1, 80, 0, 0, 1, 0);
    EXPECT_EQ(DrawRequestCount, GlyphBufferSize);
    ClearDrawQueue();
    GlyphBuffer[0] = 99;   // not a glyph: queued without a picture
    DrawGlyphLine(1, 1, 0, 0, 1, 12);
    ASSERT_EQ(DrawRequestCount, 1);
    EXPECT_EQ(DrawRequestPool[0].handle, -1);
}

// Text placed by damaged object words: the cells and their fine-unit points
// are formed without overflowing, and a point past the int range wraps.
TEST_F(BitmapTextTest, CellsNearTheEndsOfTheIntRangeWrapInsteadOfOverflowing)
{
    constexpr int Edge = 2147483644;   // INT_MAX - 3: x 8 wraps to -32 fine units
    struct Case {
        const char* name;
        void (*draw)();
        std::vector<Drawn> expected;
    };
    // Edge × 8 wraps to -4 px, and the next cell, 8 px on, lands at 4 px. A field that starts at
    // INT_MIN wraps to 0, and its minus lands one cell left, at -8.
    const Case cases[] = {
        {"glyph line", [] {
             GlyphBuffer[0] = 11;
             GlyphBuffer[1] = 12;
             DrawGlyphLine(1, 2, Edge, 0, 8, 0);
         },
         {{11, -4}, {12, 4}}},
        {"number", [] { DrawNumber(1, 12, 2, Edge, 0, 8, 0); }, {{3, 4}, {2, -4}}},
        {"negative number", [] { DrawNumberBlended(1, -7, 1, Edge, 0, 8, 0, 255, 1); },
         {{8, -4}, {MinusGlyph, -12}}},
        {"zero-padded number", [] { DrawNumberZeroPadded(1, 5, 2, Edge, 0, 8, 0); }, {{6, 4}, {1, -4}}},
        {"negative field start", [] { DrawNumberZeroPadded(1, -5, 1, -2147483647 - 1, 0, 8, 0); },
         {{6, 0}, {MinusGlyph, -8}}},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        c.draw();
        EXPECT_EQ(Show(QueuedGlyphs()), Show(c.expected)) << c.name;
    }

    // The second row lies past 2^31 fine units.
    ClearDrawQueue();
    TextBox box;
    ResetTextBox(box);
    ASSERT_EQ(ParseMarkupText(box, "0123456789AB@ "), 13);
    // Rows hold ten glyphs, 7 px apart and 9 px down. Row two is at 268435464 px, whose fine value
    // 2147483712 wraps to -2147483584 and reads back as -268435448.
    DrawTextBox(box, 3, 500, Edge, 268435455);
    ASSERT_EQ(DrawRequestCount, 12);
    EXPECT_EQ(DrawRequestPool[0].x, -4);
    EXPECT_EQ(DrawRequestPool[1].x, 3);
    EXPECT_EQ(DrawRequestPool[0].y, 268435455);
    EXPECT_EQ(DrawRequestPool[10].x, -4);
    EXPECT_EQ(DrawRequestPool[10].y, -268435448);
}

TEST_F(BitmapTextTest, ParseMarkupText)
{
    struct Case {
        const char* name;
        std::string markup;
        int result;
        std::vector<int> glyphs;   // up to and including the -1
        std::vector<int> fonts;    // of the glyphs before the -1
    };
    // Digits 0 to 9 are glyphs 1 to 10, and A, B, C are 11, 12, 13. "@n" switches to font n and "@
    // " ends the text. The result counts the glyphs plus the -1 end entry, so "AB" returns 3.
    const Case cases[] = {
        {"font switch", "AB@1C@ ", 4, {11, 12, 13, -1}, {0, 0, 1}},
        {"font 9 and symbols", "@9-_@ ", 3, {43, 53, -1}, {9, 9}},
        {"end of string ends the text", "AB", 3, {11, 12, -1}, {0, 0}},
        {"escape at the very end", "A@", 2, {11, -1}, {0}},
        {"letters are no font", "@XA@ ", 2, {11, -1}, {0}},
        {"a character outside the order is an escape", "A%2B@ ", 3, {11, 12, -1}, {0, 2}},
        {"empty", "", 1, {-1}, {}},
    };
    for (const Case& c : cases) {
        TextBox box;
        ResetTextBox(box);
        EXPECT_EQ(ParseMarkupText(box, c.markup.c_str()), c.result) << c.name;
        for (size_t i = 0; i < c.glyphs.size(); i++) {
            EXPECT_EQ(box.glyph[i], c.glyphs[i]) << c.name << " entry " << i;
        }
        for (size_t i = 0; i < c.fonts.size(); i++) {
            EXPECT_EQ(box.font[i], c.fonts[i]) << c.name << " entry " << i;
        }
    }
}

TEST_F(BitmapTextTest, ParseMarkupTextStopsAfterFiveHundredSteps)
{
    TextBox box;
    ResetTextBox(box);
    // 499 glyphs plus the end entry fill exactly 500 entries. 600 glyphs never reach an end, so -1
    // is returned and entry 499 holds a B.
    EXPECT_EQ(ParseMarkupText(box, (std::string(499, 'A') + "@ ").c_str()), 500);
    EXPECT_EQ(box.glyph[499], -1);
    EXPECT_EQ(ParseMarkupText(box, (std::string(600, 'B') + "@ ").c_str()), -1);
    EXPECT_EQ(box.glyph[499], 12);
}

TEST_F(BitmapTextTest, DrawTextBoxWrapsByCount)
{
    TextBox box;
    ResetTextBox(box);
    ASSERT_EQ(ParseMarkupText(box, "0123456789AB@3C@ "), 14);
    DrawTextBox(box, 3, 500, 10, 20);
    ASSERT_EQ(DrawRequestCount, 13);
    // The eleventh glyph wraps back to x 10 and moves one 9 px row down.
    EXPECT_EQ(DrawRequestPool[9].x, 10 + 9 * 7);
    EXPECT_EQ(DrawRequestPool[10].x, 10);
    EXPECT_EQ(DrawRequestPool[10].y, 20 + 9);
    EXPECT_EQ(DrawRequestPool[12].handle, FontGlyphs[3][13]);
    ClearDrawQueue();
    // The third argument caps how many glyphs are drawn.
    DrawTextBox(box, 3, 4, 10, 20);
    EXPECT_EQ(DrawRequestCount, 4);
}

}  // namespace
