// Placing images: plain, mirrored, stretched, turned about a pivot.
#include <climits>
#include <cmath>
#include <limits>

#include "platform/headless/headless.h"
#include "render_fixture.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

using ImageDraw = RenderTest;

TEST_F(ImageDraw, TransparencyLeavesOutExactBlackOnly)
{
    // '.' is exact black and is left out when the last argument is 1; 'K' is one step off black
    // and is drawn.
    int img = ImageFromArt({"aK.", ".Wb"});
    DrawImage(10, 5, img, 1);
    DrawImage(20, 5, img, 0);
    EXPECT_EQ(ScreenArt(9, 4, 5, 4), (Art{"-----", "-aK--", "--Wb-", "-----"}));
    EXPECT_EQ(ScreenArt(19, 4, 5, 4), (Art{"-----", "-aK.-", "-.Wb-", "-----"}));
}

TEST_F(ImageDraw, MirroredFlipsLeftRight)
{
    int img = ImageFromArt({"abc", "d.f"});
    // The image's left column lands on the right, and with transparency on the '.' in the bottom
    // row shows the background.
    DrawImageMirrored(1, 1, img, 1);
    EXPECT_EQ(ScreenArt(0, 0, 5, 4), (Art{"-----", "-cba-", "-f-d-", "-----"}));
}

TEST_F(ImageDraw, MirroredClipsOnTheCorrectSide)
{
    // Mirrored, the row reads dcba from the placement's left edge.
    int img = ImageFromArt({"abcd"});
    DrawImageMirrored(-1, 0, img, 0);   // column 'd' is off screen
    EXPECT_EQ(ScreenArt(0, 0, 4, 1), (Art{"cba-"}));
    DrawImageMirrored(318, 2, img, 0);   // only 'd' and 'c' fit
    EXPECT_EQ(ScreenArt(316, 2, 4, 1), (Art{"--dc"}));
}

TEST_F(ImageDraw, StretchedSamplesPixelCentresAndExcludesFarEdges)
{
    struct Case {
        const char* name;
        Art image;
        int x1, y1, x2, y2;
        Art expected;   // region (0, 0)-(6, 4)
    };
    // Destination pixel centres map back into the image: in three wide, x offsets 0.5, 1.5 and 2.5
    // times 2/3 give columns 0, 1 and 1, and y offset 0.5 times 2 gives row 1, hence cdd; x2 and
    // y2 are exclusive, and a zero or negative size draws nothing.
    const Case cases[] = {
        {"doubled", {"ab", "cd"}, 1, 1, 5, 5, {"------", "-aabb-", "-aabb-", "-ccdd-"}},
        {"three wide", {"ab", "cd"}, 1, 1, 4, 2, {"------", "-cdd--", "------", "------"}},
        {"halved", {"abcd", "efgh"}, 0, 0, 2, 1, {"fh----", "------", "------", "------"}},
        {"same size", {"abc"}, 2, 2, 5, 3, {"------", "------", "--abc-", "------"}},
        {"one pixel", {"abcd", "efgh"}, 3, 0, 4, 1, {"---g--", "------", "------", "------"}},
        {"empty width", {"ab"}, 3, 0, 3, 2, {"------", "------", "------", "------"}},
        {"inverted", {"ab"}, 4, 0, 1, 2, {"------", "------", "------", "------"}},
    };
    for (const Case& c : cases) {
        FillScreen('-');
        int img = ImageFromArt(c.image);
        DrawImageStretched(c.x1, c.y1, c.x2, c.y2, img, 0);
        EXPECT_EQ(ScreenArt(0, 0, 6, 4), c.expected) << c.name;
        DeleteImage(img);
    }
}

TEST_F(ImageDraw, StretchedPartlyOffScreenKeepsItsSampling)
{
    int img = ImageFromArt({"abcd"});
    // 8 wide from x = -4: the visible half is the image's right half, doubled.
    DrawImageStretched(-4, 0, 4, 1, img, 0);
    // Screen columns 0 to 3 are offsets 4 to 7 of the 8-wide placement, which sample image columns
    // 2, 2, 3 and 3.
    EXPECT_EQ(ScreenArt(0, 0, 5, 1), (Art{"ccdd-"}));
}

// The image point (cx, cy) lands on (x, y); clockwise is right -> down.
TEST_F(ImageDraw, RotatedAboutPivot)
{
    struct Case {
        const char* name;
        Art image;
        int x, y, cx, cy;
        double scale, angle;
        int turn;
        int rx, ry;     // region shown
        Art expected;
    };
    // The pivot is a point between pixels: turned a quarter about image (0, 0) placed at (10, 10),
    // pixel a, covering [0, 1) on both axes, lands at column 9, row 10, and later image rows run
    // leftward from there.
    const Case cases[] = {
        {"quarter turn about top-left", {"abc", "def"}, 10, 10, 0, 0, 1.0, Pi / 2, 0, 6, 9, {"-----", "--da-", "--eb-", "--fc-", "-----"}},
        {"half turn about the centre", {"ab", "cd"}, 20, 20, 1, 1, 1.0, Pi, 0, 18, 18, {"----", "-dc-", "-ba-", "----"}},
        {"three quarters", {"abc", "def"}, 10, 10, 0, 0, 1.0, 3 * Pi / 2, 0, 9, 6, {"----", "-cf-", "-be-", "-ad-", "----"}},
        {"scale 2", {"ab", "cd"}, 20, 20, 1, 1, 2.0, 0.0, 0, 17, 17, {"------", "-aabb-", "-aabb-", "-ccdd-", "-ccdd-", "------"}},
        {"scale 2 quarter turn", {"ab", "cd"}, 20, 20, 1, 1, 2.0, Pi / 2, 0, 17, 17, {"------", "-ccaa-", "-ccaa-", "-ddbb-", "-ddbb-", "------"}},
        {"mirrored", {"abc", "def"}, 10, 10, 0, 0, 1.0, 0.0, 1, 9, 9, {"-----", "-cba-", "-fed-", "-----"}},
        {"mirrored quarter turn", {"abc", "def"}, 10, 10, 0, 0, 1.0, Pi / 2, 1, 6, 9, {"-----", "--fc-", "--eb-", "--da-", "-----"}},
        {"scale one half", {"abcd", "efgh", "ijkl", "mnop"}, 10, 10, 0, 0, 0.5, 0.0, 0, 9, 9, {"----", "-fh-", "-np-", "----"}},
    };
    for (const Case& c : cases) {
        FillScreen('-');
        int img = ImageFromArt(c.image);
        // A valid draw returns 0; in the mirrored cases the image is mirrored before it is turned.
        EXPECT_EQ(DrawImageRotatedAbout(c.x, c.y, c.cx, c.cy, c.scale, c.angle, img, 0, c.turn), 0);
        int w = static_cast<int>(c.expected[0].size());
        int h = static_cast<int>(c.expected.size());
        EXPECT_EQ(ScreenArt(c.rx, c.ry, w, h), c.expected) << c.name;
        DeleteImage(img);
    }
}

// Unturned and unscaled, the rotated draw is exactly the plain one (a full
// turn takes the general path; it must agree as well).
TEST_F(ImageDraw, RotatedAtScaleOneAngleZeroMatchesPlainDraw)
{
    // The transparent '.' is included so both paths must leave it out alike.
    int img = ImageFromArt({"abcde", "f.hij", "klmno"});
    struct Case {
        int x, y, cx, cy, trans, turn;
    };
    const Case cases[] = {
        {50, 40, 0, 0, 0, 0}, {50, 40, 2, 1, 1, 0}, {0, 0, 3, 2, 0, 0},
        {318, 238, -4, 7, 1, 0}, {50, 40, 2, 1, 1, 1}, {-1, 100, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // 2π and -2π take the general rotation path, and the hash must match the plain draw at
        // every angle.
        for (double angle : {0.0, 2 * Pi, -2 * Pi}) {
            FillScreen('-');
            if (c.turn) {
                // The plain draw shifts the placement by the pivot, so the pivot's image point
                // lands on (x, y).
                DrawImageMirrored(c.x - c.cx, c.y - c.cy, img, c.trans);
            } else {
                DrawImage(c.x - c.cx, c.y - c.cy, img, c.trans);
            }
            uint64_t plain = HashSurface(BackBuffer());
            FillScreen('-');
            DrawImageRotatedAbout(c.x, c.y, c.cx, c.cy, 1.0, angle, img, c.trans, c.turn);
            EXPECT_EQ(HashSurface(BackBuffer()), plain)
                << "at " << c.x << "," << c.y << " pivot " << c.cx << "," << c.cy
                << " angle " << angle << " turn " << c.turn;
        }
    }
}

TEST_F(ImageDraw, RotatedCoversTheTurnedArea)
{
    // A 20 x 20 white square turned 45 degrees about its centre covers about
    // 400 pixels, inside its 29 x 29 screen box.
    FillScreen('.');
    // The square is drawn white on black and copied into a 20 x 20 image, and the screen is
    // cleared again before the turned draw.
    int img = MakeImage(20, 20, 0);
    DrawRectangle(0, 0, 20, 20, 0xFFFFFF, 1);
    CopyScreenToImage(0, 0, 20, 20, img, 0);
    FillScreen('.');
    DrawImageRotatedAbout(100, 100, 10, 10, 1.0, Pi / 4, img, 0, 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (Pixel(x, y) != 0) {
                // Turned 45 degrees, the square reaches 10√2 ≈ 14.1 from its centre, so every lit
                // pixel must lie within 15 of (100, 100) and the count stays near its area of 400.
                bool near = std::abs(x - 100) <= 15 && std::abs(y - 100) <= 15;
                (near ? inside : outside)++;
            }
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR(inside, 400, 20);
    EXPECT_EQ(Pixel(100, 100), 0xFFFFFFu);
    EXPECT_EQ(Pixel(100, 86), 0xFFFFFFu);   // the top corner reaches 100 - 14.1
    EXPECT_EQ(Pixel(100, 84), 0u);
}

TEST_F(ImageDraw, BadArgumentsDrawNothing)
{
    int img = ImageFromArt({"ab", "cd"});
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    uint64_t before = HashSurface(BackBuffer());
    struct Case {
        double scale, angle;
        int result;
    };
    // A NaN or infinite scale or angle is refused with -1, while a zero, tiny or negative-zero
    // scale is accepted with 0 but covers no pixel.
    const Case cases[] = {{nan, 0.0, -1}, {1.0, nan, -1}, {inf, 0.0, -1}, {1.0, -inf, -1},
                          {0.0, 0.0, 0},  {1e-300, 1.0, 0}, {-0.0, 0.3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(DrawImageRotatedAbout(100, 100, 1, 1, c.scale, c.angle, img, 0, 0), c.result);
        // The back buffer's hash must stay unchanged after every call.
        EXPECT_EQ(HashSurface(BackBuffer()), before) << c.scale << " " << c.angle;
    }
}

// Extreme positions and sizes must neither crash nor touch memory outside
// the target (the sanitizers watch this); most draw nothing.
TEST_F(ImageDraw, ExtremeArgumentsStayInBounds)
{
    int img = ImageFromArt({"abc", "def"});
    // Coordinates at and near the int limits, on both sides of the screen edges 319 and 320, and
    // far outside.
    const int big[] = {INT_MIN, INT_MIN + 1, -100000, -3, 0, 5, 319, 320, 100000, INT_MAX - 1, INT_MAX};
    for (int a : big) {
        for (int b : big) {
            DrawImage(a, b, img, 1);
            DrawImageMirrored(b, a, img, 0);
            DrawImageStretched(a, b, b, a, img, 0);
            DrawImageStretched(a, a, b, b, img, 1);
            DrawImageRotatedAbout(a, b, a, b, 1.0, 0.0, img, 0, 1);
            DrawImageRotatedAbout(160, 120, a, b, 0.7, 1.1, img, 0, 0);
            DrawImageRotatedAbout(a, b, 1, 1, 1e9, 0.5, img, 1, 0);
            DrawImageRotatedAbout(a, b, 1, 1, -3.0, 1e300, img, 0, 1);
            DrawImageRotatedAbout(160, 120, 1, 1, 1e-5, 2.0, img, 0, 0);
        }
    }
    // A huge scale about an on-screen pivot fills the clip with one pixel's colour.
    FillScreen('-');
    // Image pixel a then spans from the pivot to a billion pixels right and down, so from (160,
    // 120) to the bottom-right corner everything is a while the top-left stays '-'.
    DrawImageRotatedAbout(160, 120, 0, 0, 1e9, 0.0, img, 0, 0);
    EXPECT_EQ(ScreenArt(0, 0, 2, 1), (Art{"--"}));
    EXPECT_EQ(ScreenArt(160, 120, 2, 1), (Art{"aa"}));
    EXPECT_EQ(ScreenArt(319, 239, 1, 1), (Art{"a"}));
}

TEST_F(ImageDraw, DrawsIntoTheFrontBufferWhenSelected)
{
    int img = ImageFromArt({"ab"});
    // ClearDrawTarget blackens the front buffer, hence the '.' around the image.
    ASSERT_EQ(SelectDrawTarget(DrawTargetFrontBuffer), 0);
    ClearDrawTarget();
    DrawImage(3, 3, img, 0);
    EXPECT_EQ(&CurrentDrawTarget(), &FrontBuffer());
    EXPECT_EQ(ScreenArt(2, 3, 4, 1), (Art{".ab."}));
    // An unknown target number is refused, and the selection stays on the front buffer.
    EXPECT_EQ(SelectDrawTarget(7), -1);
    EXPECT_EQ(&CurrentDrawTarget(), &FrontBuffer());
    ASSERT_EQ(SelectDrawTarget(DrawTargetBackBuffer), 0);
    // The back buffer keeps its '-' fill, since the draw went only to the front buffer.
    EXPECT_EQ(ScreenArt(2, 3, 4, 1), (Art{"----"}));
}

} // namespace
