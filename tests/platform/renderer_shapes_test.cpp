// Rectangles, circles, ellipses, lines and pixels.
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "render_fixture.h"

namespace {

using ShapeDraw = RenderTest;

constexpr int White = 0xFFFFFF;

// Rectangles cover columns x1 to x2 - 1 and rows y1 to y2 - 1. The filled case (1, 1)-(5, 4) gives
// four columns by three rows. When x1 equals x2, or the corners come in reversed order, nothing is
// drawn, so the corners are never swapped. In the off-screen outline, (-3, -3)-(2, 2) leaves only
// the right column x = 1 and the bottom row y = 1 showing. With a height of two the outline has no
// interior, so both rows come out solid.
TEST_F(ShapeDraw, RectangleFarEdgesAreExclusive)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2, filled;
        Art expected;   // region (0, 0)-(7, 5)
    };
    const Case cases[] = {
        {"filled", 1, 1, 5, 4, 1, {"-------", "-WWWW--", "-WWWW--", "-WWWW--", "-------"}},
        {"outline", 1, 1, 5, 4, 0, {"-------", "-WWWW--", "-W--W--", "-WWWW--", "-------"}},
        {"outline two high", 1, 1, 6, 3, 0, {"-------", "-WWWWW-", "-WWWWW-", "-------", "-------"}},
        {"one pixel", 2, 2, 3, 3, 0, {"-------", "-------", "--W----", "-------", "-------"}},
        {"empty", 2, 2, 2, 4, 1, {"-------", "-------", "-------", "-------", "-------"}},
        {"inverted", 5, 4, 1, 1, 1, {"-------", "-------", "-------", "-------", "-------"}},
        {"off the top-left", -3, -3, 2, 2, 0, {"-W-----", "WW-----", "-------", "-------", "-------"}},
    };
    for (const Case& c : cases) {
        // The screen is refilled for each case so that pixels from the previous case cannot show
        // up in this one.
        FillScreen('-');
        DrawRectangle(c.x1, c.y1, c.x2, c.y2, White, c.filled);
        EXPECT_EQ(ScreenArt(0, 0, 7, 5), c.expected) << c.name;
    }
}

// Blended outlines show whether any pixel was written twice.
TEST_F(ShapeDraw, OutlinesWriteEachPixelOnce)
{
    // The '.' fill leaves every pixel at 0, which the assertion below relies on. With additive
    // blending at full strength, a pixel drawn once becomes 0x404040 and a pixel drawn twice would
    // reach 0x808080.
    FillScreen('.');
    SetBlendMode(BlendAdditive, 255);
    DrawRectangle(10, 10, 20, 18, 0x404040, 0);
    DrawCircleShape(50, 50, 9, 0x404040, 0);
    // The filled circle is included so that its spans are checked for overlapping rows or columns
    // as well.
    DrawCircleShape(80, 50, 9, 0x404040, 1);
    DrawEllipseShape(120, 50, 12, 5, 0x404040, 0);
    DrawLine(0, 100, 40, 117, 0x404040);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_TRUE(Pixel(x, y) == 0 || Pixel(x, y) == 0x404040u) << x << "," << y;
        }
    }
}

// A radius of 0 gives a single pixel, whether filled or outlined. A radius of 1 gives a solid 3 x
// 3 block, because dx^2 + dy^2 <= 2 holds for all nine offsets. Each call is also expected to
// return 0.
TEST_F(ShapeDraw, CirclesSmallRadii)
{
    struct Case {
        int radius, filled;
        Art expected;   // centred on (3, 3), region 7 x 7
    };
    const Case cases[] = {
        {0, 1, {"-------", "-------", "-------", "---W---", "-------", "-------", "-------"}},
        {0, 0, {"-------", "-------", "-------", "---W---", "-------", "-------", "-------"}},
        {1, 1, {"-------", "-------", "--WWW--", "--WWW--", "--WWW--", "-------", "-------"}},
        {2, 1, {"-------", "--WWW--", "-WWWWW-", "-WWWWW-", "-WWWWW-", "--WWW--", "-------"}},
        {2, 0, {"-------", "--WWW--", "-W---W-", "-W---W-", "-W---W-", "--WWW--", "-------"}},
        {3, 1, {"--WWW--", "-WWWWW-", "WWWWWWW", "WWWWWWW", "WWWWWWW", "-WWWWW-", "--WWW--"}},
        {3, 0, {"--WWW--", "-W---W-", "W-----W", "W-----W", "W-----W", "-W---W-", "--WWW--"}},
    };
    for (const Case& c : cases) {
        FillScreen('-');
        EXPECT_EQ(DrawCircleShape(3, 3, c.radius, White, c.filled), 0);
        EXPECT_EQ(ScreenArt(0, 0, 7, 7), c.expected) << "radius " << c.radius << " filled " << c.filled;
    }
}

// The fill is the pixels whose centre lies strictly inside the ellipse of
// radii (rx + 1/2, ry + 1/2) (for a circle dx^2 + dy^2 <= r^2 + r), and the
// outline is exactly the filled pixels with a 4-neighbour outside the fill.
TEST_F(ShapeDraw, FillAndOutlineFollowOneRule)
{
    // The list holds every circle radius from 0 to 40, a few larger circles, and ellipses that are
    // wide, tall or flat, including ones with a zero axis.
    std::vector<std::pair<int, int>> radii;
    for (int r = 0; r <= 40; ++r) {
        radii.push_back({r, r});
    }
    for (int r : {63, 64, 65, 90, 111}) {
        radii.push_back({r, r});
    }
    for (auto e : {std::pair{3, 1}, {10, 4}, {0, 5}, {5, 0}, {30, 70}, {100, 20}, {1, 2}}) {
        radii.push_back(e);
    }
    for (auto [rx, ry] : radii) {
        // This is the fill rule with both sides multiplied out by (2rx+1)^2 (2ry+1)^2. It uses
        // 64-bit values because at radius 111 the product a * c is 223^4, about 2.5e9, which is
        // past the int32 range. For rx = ry = 1, a = c = 9: the offset (1, 1) gives 72 < 81 and is
        // inside, while (2, 0) gives 144 and is outside.
        auto in = [rx = int64_t{rx}, ry = int64_t{ry}](int64_t dx, int64_t dy) {
            int64_t a = (2 * ry + 1) * (2 * ry + 1), c = (2 * rx + 1) * (2 * rx + 1);
            return 4 * dx * dx * a + 4 * dy * dy * c < a * c;
        };
        for (int filled : {1, 0}) {
            FillScreen('-');
            if (rx == ry) {
                DrawCircleShape(160, 120, rx, White, filled);
            } else {
                DrawEllipseShape(160, 120, rx, ry, White, filled);
            }
            // The scan runs two pixels past each radius so that stray pixels outside the shape are
            // caught as well.
            for (int dy = -ry - 2; dy <= ry + 2; ++dy) {
                for (int dx = -rx - 2; dx <= rx + 2; ++dx) {
                    bool inside = in(dx, dy);
                    bool edge = inside && !(in(dx - 1, dy) && in(dx + 1, dy) && in(dx, dy - 1) && in(dx, dy + 1));
                    // An exact comparison with white only works because the '-' background is
                    // never 0xFFFFFF.
                    ASSERT_EQ(Pixel(160 + dx, 120 + dy) == 0xFFFFFFu, filled ? inside : edge)
                        << rx << "x" << ry << (filled ? " filled" : " outline") << " at " << dx << "," << dy;
                }
            }
        }
    }
}

TEST_F(ShapeDraw, EllipseMatchesCircleAndStretchesByAxis)
{
    DrawCircleShape(50, 50, 17, White, 1);
    Art circle = ScreenArt(30, 30, 41, 41);
    FillScreen('-');
    DrawEllipseShape(50, 50, 17, 17, White, 1);
    EXPECT_EQ(ScreenArt(30, 30, 41, 41), circle);

    FillScreen('-');
    // With rx = 3 and ry = 1 the middle row spans dx -3 to 3 and the rows above and below span -2
    // to 2. The zero-width outline at (20, 10) is a solid column of five pixels, because every
    // pixel has a horizontal neighbour outside the fill.
    DrawEllipseShape(10, 10, 3, 1, White, 1);
    DrawEllipseShape(20, 10, 0, 2, White, 0);
    EXPECT_EQ(ScreenArt(6, 8, 16, 5), (Art{"--------------W-",
                                           "--WWWWW-------W-",
                                           "-WWWWWWW------W-",
                                           "--WWWWW-------W-",
                                           "--------------W-"}));
    // A negative radius is refused with -1, for ellipses as well as circles.
    EXPECT_EQ(DrawEllipseShape(10, 10, -1, 3, White, 1), -1);
    EXPECT_EQ(DrawCircleShape(10, 10, -1, White, 1), -1);
}

// The end point is never drawn, but the start point is. The leftwards line from 5 to 1 covers x =
// 5 down to 2, and the shallow line from (0, 0) to (4, 2) covers (0, 0), (1, 1), (2, 1) and (3,
// 2). When both ends are the same point, nothing is drawn.
TEST_F(ShapeDraw, LineEndIsExclusive)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        Art expected;   // region (0, 0)-(6, 4)
    };
    const Case cases[] = {
        {"horizontal", 1, 1, 5, 1, {"------", "-WWWW-", "------", "------"}},
        {"leftwards", 5, 2, 1, 2, {"------", "------", "--WWWW", "------"}},
        {"vertical", 2, 0, 2, 3, {"--W---", "--W---", "--W---", "------"}},
        {"diagonal", 0, 0, 3, 3, {"W-----", "-W----", "--W---", "------"}},
        {"shallow", 0, 0, 4, 2, {"W-----", "-WW---", "---W--", "------"}},
        {"same point", 3, 3, 3, 3, {"------", "------", "------", "------"}},
    };
    for (const Case& c : cases) {
        FillScreen('-');
        DrawLine(c.x1, c.y1, c.x2, c.y2, White);
        EXPECT_EQ(ScreenArt(0, 0, 6, 4), c.expected) << c.name;
    }
}

// A clipped line keeps the pixels of the unclipped one.
TEST_F(ShapeDraw, ClippedLineKeepsItsPixels)
{
    // Several ends lie far off screen, out to plus or minus 1,000,000, which tests the clipping
    // arithmetic on long spans.
    const int ends[][4] = {{-50, -20, 400, 260}, {330, 10, -7, 200}, {100, -300, 140, 500},
                           {-1000000, 5, 1000000, 7}, {17, 230, 300, -3}};
    for (const auto& e : ends) {
        FillScreen('-');
        DrawLine(e[0], e[1], e[2], e[3], White);
        // This region is exactly the clip rectangle set below: 40 to 240 across and 40 to 190
        // down.
        Art whole = ScreenArt(40, 40, 200, 150);
        FillScreen('-');
        SetClipRect(40, 40, 240, 190);
        DrawLine(e[0], e[1], e[2], e[3], White);
        SetClipRect(0, 0, 320, 240);
        EXPECT_EQ(ScreenArt(40, 40, 200, 150), whole);
        // The count matches the W total only if the '-' fill is 0x202020. The match then shows
        // that the clipped line wrote nothing outside the clip either.
        EXPECT_EQ(CountChanged(BackBuffer(), 0x202020), [&] {
            int n = 0;
            for (const std::string& row : whole) {
                n += static_cast<int>(std::count(row.begin(), row.end(), 'W'));
            }
            return n;
        }());
    }
}

TEST_F(ShapeDraw, PixelsAndColours)
{
    DrawPixel(0, 0, White);
    DrawPixel(319, 239, White);
    // Off-screen pixels are dropped, which the count of exactly three changed pixels below
    // confirms.
    DrawPixel(-1, 0, White);
    DrawPixel(320, 0, White);
    DrawPixel(0, 240, White);
    DrawPixel(5, 5, static_cast<int>(0xFF00FF00u));   // high byte ignored
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(319, 239), 0xFFFFFFu);
    EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(CountChanged(BackBuffer(), 0x202020), 3);

    EXPECT_EQ(MakeColour(1, 2, 3), 0x010203);
    // Each channel is clamped to 0 to 255, even at INT_MIN and INT_MAX.
    EXPECT_EQ(MakeColour(-5, 300, 255), 0x00FFFF);
    EXPECT_EQ(MakeColour(INT_MIN, INT_MAX, 128), 0x00FF80);
}

// The loop asserts nothing. It passes as long as no call with extreme coordinates, corners or
// radii crashes.
TEST_F(ShapeDraw, ExtremeArgumentsStayInBounds)
{
    const int big[] = {INT_MIN, INT_MIN + 1, -70000, -1, 0, 160, 319, 320, 70000, INT_MAX - 1, INT_MAX};
    for (int a : big) {
        for (int b : big) {
            DrawRectangle(a, b, b, a, White, 1);
            DrawRectangle(a, a, b, b, White, 0);
            DrawLine(a, b, b, a, White);
            DrawLine(a, a, b, b, White);
            DrawPixel(a, b, White);
            DrawCircleShape(a, b, 5, White, 1);
            // Negative values are replaced because a negative radius is only refused, not drawn.
            DrawCircleShape(160, 120, a < 0 ? 3 : a, White, 0);
            DrawEllipseShape(a, b, a < 0 ? 0 : a, b < 0 ? 0 : b, White, 1);
            DrawEllipseShape(a, b, INT_MAX, INT_MAX, White, 0);
        }
    }
    // A circle of radius INT_MAX around an on-screen centre covers the screen.
    FillScreen('-');
    // Zero pixels differing from white means every pixel of the screen was filled.
    DrawCircleShape(160, 120, INT_MAX, White, 1);
    EXPECT_EQ(CountChanged(BackBuffer(), 0xFFFFFF), 0);
}

} // namespace
