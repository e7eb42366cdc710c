// The default font: 8 x 16 cells, Shift-JIS double-byte characters in 16 x 16.
#include <climits>
#include <string>

#include "platform/headless/headless.h"
#include "render_fixture.h"

namespace {

using DefaultFont = RenderTest;

constexpr int Yellow = 0xFFFF00;
constexpr int Blue = 0x0000FF;

struct Box {
    int x1, y1, x2, y2;   // far edges exclusive; x1 == x2 when nothing
};

// The box around every pixel that is not the background.
Box Drawn()
{
    Box b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (Pixel(x, y) != 0x202020u) {
                b = Box{std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x + 1), std::max(b.y2, y + 1)};
            }
        }
    }
    if (b.x1 == INT_MAX) {
        return Box{0, 0, 0, 0};
    }
    return b;
}

// Each printable character, with and without an edge, stays in its cell and
// draws something (the space nothing).
TEST_F(DefaultFont, EveryCharacterStaysInItsCell)
{
    for (int c = 0x20; c <= 0x7E; ++c) {
        for (int edge : {0, Blue}) {
            FillScreen('-');
            char text[2] = {static_cast<char>(c), 0};
            EXPECT_EQ(DrawTextLine(40, 30, text, Yellow, edge), 0);
            Box b = Drawn();
            if (c == ' ') {
                EXPECT_EQ(b.x1, b.x2);
                continue;
            }
            ASSERT_LT(b.x1, b.x2) << "'" << text << "'";
            EXPECT_GE(b.x1, 40) << "'" << text << "'";
            EXPECT_LE(b.x2, 48) << "'" << text << "'";
            EXPECT_GE(b.y1, 30) << "'" << text << "'";
            EXPECT_LE(b.y2, 46) << "'" << text << "'";
        }
    }
}

TEST_F(DefaultFont, CharactersAreDistinct)
{
    std::vector<uint64_t> seen;
    for (int c = 0x21; c <= 0x7E; ++c) {
        FillScreen('-');
        char text[2] = {static_cast<char>(c), 0};
        DrawTextLine(0, 0, text, Yellow, 0);
        uint64_t h = HashSurface(BackBuffer());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NE(seen[i], h) << static_cast<char>(0x21 + i) << " looks like " << text[0];
        }
        seen.push_back(h);
    }
}

TEST_F(DefaultFont, EdgeSurroundsTheGlyph)
{
    DrawTextLine(10, 10, "H", Yellow, Blue);
    int glyph = 0, edge = 0;
    for (int y = 10; y < 26; ++y) {
        for (int x = 10; x < 18; ++x) {
            uint32_t p = Pixel(x, y);
            if (p == static_cast<uint32_t>(Yellow)) {
                ++glyph;
                // Every 8-neighbour of a glyph pixel is glyph or edge.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        uint32_t n = Pixel(x + dx, y + dy);
                        EXPECT_TRUE(n == static_cast<uint32_t>(Yellow) || n == static_cast<uint32_t>(Blue));
                    }
                }
            } else if (p == static_cast<uint32_t>(Blue)) {
                ++edge;
            }
        }
    }
    EXPECT_GT(glyph, 10);
    EXPECT_GT(edge, glyph);
    // Without an edge only glyph pixels are drawn, the same ones.
    FillScreen('-');
    DrawTextLine(10, 10, "H", Yellow, 0);
    EXPECT_EQ(CountChanged(BackBuffer(), 0x202020), glyph);
}

TEST_F(DefaultFont, CellWidthsAndShiftJis)
{
    struct Case {
        const char* name;
        std::string text;
        int width;   // pen advance in pixels, seen through a following 'I'
    };
    const Case cases[] = {
        {"ascii", "AB", 16},
        {"double-byte", "\x82\xA0", 16},
        {"full-width space", "\x81\x40", 16},
        {"half-width kana", "\xB1", 8},
        {"mixed", "A\x88\x9F" "B\xDF", 40},
    };
    for (const Case& c : cases) {
        FillScreen('-');
        DrawTextLine(0, 0, c.text.c_str(), Yellow, 0);
        Box without = Drawn();
        FillScreen('-');
        DrawTextLine(0, 0, (c.text + "I").c_str(), Yellow, 0);
        Box with = Drawn();
        // 'I' spans cell columns 2 to 4.
        EXPECT_EQ(with.x2, c.width + 5) << c.name;
        EXPECT_LE(without.x2, c.width) << c.name;
    }
    // A lead byte without its trail byte is not read past the end.
    FillScreen('-');
    DrawTextLine(0, 0, "A", Yellow, 0);
    uint64_t single = HashSurface(BackBuffer());
    FillScreen('-');
    DrawTextLine(0, 0, "A\x82", Yellow, 0);
    EXPECT_EQ(HashSurface(BackBuffer()), single);
    // A full-width space draws nothing, other double-byte characters a box.
    FillScreen('-');
    DrawTextLine(0, 0, "\x81\x40", Yellow, Blue);
    EXPECT_EQ(CountChanged(BackBuffer(), 0x202020), 0);
    DrawTextLine(0, 0, "\x82\xA0", Yellow, 0);
    Box box = Drawn();
    EXPECT_GT(box.x2 - box.x1, 8);
    EXPECT_LE(box.x2, 16);
    EXPECT_LE(box.y2, 16);
}

TEST_F(DefaultFont, TextFollowsBlendAndClipButNotTint)
{
    FillScreen('.');
    SetTint(0, 0, 0);
    SetBlendMode(BlendAlpha, 128);
    DrawTextLine(0, 0, "M", 0xFFFFFF, 0);
    bool sawHalf = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint32_t p = Pixel(x, y);
            EXPECT_TRUE(p == 0 || p == 0x808080u) << x << "," << y;
            sawHalf |= p == 0x808080u;
        }
    }
    EXPECT_TRUE(sawHalf);
    SetBlendMode(BlendNone, 255);
    FillScreen('-');
    SetClipRect(0, 0, 320, 8);
    DrawTextLine(0, 0, "MMMM", Yellow, Blue);
    EXPECT_LE(Drawn().y2, 8);
    EXPECT_GT(Drawn().x2, 0);
}

TEST_F(DefaultFont, FormattedTextMatchesThePlainLine)
{
    DrawTextLine(5, 5, "Score 001234 x3 ok", Yellow, 0);
    uint64_t plain = HashSurface(BackBuffer());
    FillScreen('-');
    DrawFormattedText(5, 5, Yellow, "Score %06d x%d %s", 1234, 3, "ok");
    EXPECT_EQ(HashSurface(BackBuffer()), plain);
    // Longer than the formatting buffer: cut, never overrun.
    std::string longText(5000, 'A');
    EXPECT_EQ(DrawFormattedText(0, 0, Yellow, "%s", longText.c_str()), 0);
}

TEST_F(DefaultFont, FarAwayOrNullTextIsHarmless)
{
    EXPECT_EQ(DrawTextLine(0, 0, nullptr, Yellow, Blue), -1);
    const int places[] = {INT_MIN, -20, -7, 315, 319, 320, INT_MAX - 3, INT_MAX};
    for (int x : places) {
        for (int y : places) {
            DrawTextLine(x, y, "Edge\x82\xA0text", Yellow, Blue);
        }
    }
    FillScreen('-');
    DrawTextLine(-4, -9, "AB", Yellow, Blue);   // partly on screen
    Box b = Drawn();
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.y1, 0);
    EXPECT_LE(b.x2, 12);
}

} // namespace
