// Blend mode, tint, clip rectangle and draw targets: the state every draw
// call reads.
#include <cmath>
#include <functional>
#include <string>

#include "platform/headless/headless.h"
#include "render_fixture.h"

namespace {

using RenderState = RenderTest;

// Pi is needed to give the "turned image" drawer its exact quarter turn of Pi / 2.
constexpr double Pi = 3.14159265358979323846;

// Every kind of draw, each covering screen pixel (20, 20) once with `colour`.
struct Drawer {
    const char* name;
    // Image drawers ignore the colour argument and draw the 5 x 5 image instead; shape drawers
    // ignore the image.
    bool isImage;
    std::function<void(int colour, int image)> draw;
};

// Each entry covers (20, 20) and leaves (0, 0) alone, which BlendModesOnEveryDraw checks for every
// entry. For example, the outline circle at (20, 23) with radius 3 has its top edge on row 20, and
// the outline rectangle has its corner on (20, 20).
const Drawer Drawers[] = {
    {"rectangle", false, [](int c, int) { DrawRectangle(18, 18, 23, 23, c, 1); }},
    {"rectangle outline", false, [](int c, int) { DrawRectangle(20, 20, 25, 25, c, 0); }},
    {"circle", false, [](int c, int) { DrawCircleShape(20, 20, 3, c, 1); }},
    {"circle outline", false, [](int c, int) { DrawCircleShape(20, 23, 3, c, 0); }},
    {"ellipse", false, [](int c, int) { DrawEllipseShape(20, 20, 4, 2, c, 1); }},
    {"line", false, [](int c, int) { DrawLine(15, 20, 30, 20, c); }},
    {"pixel", false, [](int c, int) { DrawPixel(20, 20, c); }},
    {"image", true, [](int, int img) { DrawImage(18, 18, img, 1); }},
    {"mirrored image", true, [](int, int img) { DrawImageMirrored(18, 18, img, 0); }},
    {"stretched image", true, [](int, int img) { DrawImageStretched(10, 10, 30, 30, img, 1); }},
    {"rotated image", true, [](int, int img) { DrawImageRotatedAbout(20, 20, 2, 2, 1.5, 0.4, img, 0, 0); }},
    {"turned image", true, [](int, int img) { DrawImageRotatedAbout(20, 20, 2, 2, 1.0, Pi / 2, img, 1, 1); }},
};

// A 5 x 5 image of one colour.
int SolidImage(int colour)
{
    // The image is painted onto the current draw target and then copied, so the top-left 5 x 5
    // pixels are overwritten and callers repaint them afterwards. Shapes are never tinted, so the
    // current tint does not change the image colour.
    int img = MakeImage(5, 5, 0);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(0, 0, 5, 5, colour, 1);
    CopyScreenToImage(0, 0, 5, 5, img, 0);
    return img;
}

struct BlendCase {
    const char* name;
    int mode, param;
    // dst is the background, src is the shape or image colour, and expected is the result at (20,
    // 20).
    int dst, src, expected;
};

// alpha: dst + (src - dst) * param / 255; additive: min(255, dst + src * param / 255).
const BlendCase BlendCases[] = {
    {"none", BlendNone, 100, 0x102030, 0xC08040, 0xC08040},
    {"alpha half", BlendAlpha, 128, 0x00FF40, 0xFF0040, 0x807F40},
    {"alpha quarter", BlendAlpha, 64, 0x204060, 0xA0C0E0, 0x406080},
    {"alpha zero", BlendAlpha, 0, 0x123456, 0xFFFFFF, 0x123456},
    {"alpha full", BlendAlpha, 255, 0x123456, 0xABCDEF, 0xABCDEF},
    {"alpha over-range", BlendAlpha, 300, 0x123456, 0xABCDEF, 0xABCDEF},
    {"alpha under-range", BlendAlpha, -20, 0x123456, 0xABCDEF, 0x123456},
    {"additive saturates", BlendAdditive, 255, 0xF01080, 0x20F080, 0xFFFFFF},
    {"additive half", BlendAdditive, 128, 0x102030, 0x808080, 0x506070},
    {"additive zero", BlendAdditive, 0, 0x102030, 0xFFFFFF, 0x102030},
};

TEST_F(RenderState, BlendModesOnEveryDraw)
{
    for (const Drawer& d : Drawers) {
        for (const BlendCase& c : BlendCases) {
            // A fresh image is made for each case because src changes, and it is deleted once the
            // case is checked.
            int img = SolidImage(c.src);
            SetBlendMode(BlendNone, 255);
            // Repainting the whole screen also covers the top-left scratch area that SolidImage
            // leaves behind.
            DrawRectangle(0, 0, 320, 240, c.dst, 1);
            // Out-of-range params such as 300 and -20 are still accepted with a return of 0.
            ASSERT_EQ(SetBlendMode(c.mode, c.param), 0);
            d.draw(c.src, img);
            EXPECT_EQ(Pixel(20, 20), static_cast<uint32_t>(c.expected)) << d.name << ", " << c.name;
            EXPECT_EQ(Pixel(0, 0), static_cast<uint32_t>(c.dst)) << d.name << ", " << c.name;
            DeleteImage(img);
        }
    }
}

// Long rows of every channel value against the formulas written plainly.
TEST_F(RenderState, BlendAndTintFormulasHoldForEveryChannelValue)
{
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); };
    // The factors 13 and 7 are odd, so each channel of dstAt and srcAt takes every value from 0 to
    // 255 across the 256 pixels.
    auto dstAt = [](int i) { return static_cast<uint32_t>(MakeColour((i * 13) & 255, i, 255 - i)); };
    auto srcAt = [](int i) { return static_cast<uint32_t>(MakeColour(i, 255 - i, (i * 7 + 3) & 255)); };
    int img = MakeImage(256, 1, 0);
    for (int i = 0; i < 256; ++i) {
        DrawPixel(i, 0, static_cast<int>(srcAt(i)));
    }
    CopyScreenToImage(0, 0, 256, 1, img, 0);
    struct Case {
        int mode, param;
        int tint[3];
    };
    const Case cases[] = {
        {BlendNone, 255, {255, 255, 255}}, {BlendNone, 255, {0, 99, 254}}, {BlendAlpha, 1, {255, 255, 255}},
        {BlendAlpha, 77, {255, 255, 255}}, {BlendAlpha, 128, {200, 50, 255}}, {BlendAlpha, 254, {255, 255, 255}},
        {BlendAdditive, 1, {255, 255, 255}}, {BlendAdditive, 100, {255, 255, 255}}, {BlendAdditive, 255, {31, 255, 128}},
    };
    for (const Case& c : cases) {
        for (bool shape : {false, true}) {
            SetBlendMode(BlendNone, 255);
            SetTint(255, 255, 255);
            for (int i = 0; i < 256; ++i) {
                DrawPixel(i, 10, static_cast<int>(dstAt(i)));
            }
            SetBlendMode(c.mode, c.param);
            SetTint(c.tint[0], c.tint[1], c.tint[2]);
            // A shape colour is never tinted, so the expected value for shapes uses it unchanged.
            const uint32_t shapeColour = 0x9C3AE1;
            if (shape) {
                DrawRectangle(0, 10, 256, 11, static_cast<int>(shapeColour), 1);
            } else {
                DrawImage(0, 10, img, 0);
            }
            for (int i = 0; i < 256; ++i) {
                for (int k = 0; k < 3; ++k) {
                    int shift = 16 - 8 * k;
                    int d = channel(dstAt(i), shift);
                    // For images, the tint multiplies the stored channel with truncating division
                    // before blending.
                    int s = shape ? channel(shapeColour, shift) : channel(srcAt(i), shift) * c.tint[k] / 255;
                    // A negative (s - d) truncates toward zero, in the same way as in the
                    // renderer's alpha formula.
                    int expected = c.mode == BlendNone    ? s
                                   : c.mode == BlendAlpha ? d + (s - d) * c.param / 255
                                                          : std::min(255, d + s * c.param / 255);
                    ASSERT_EQ(channel(Pixel(i, 10), shift), expected)
                        << "mode " << c.mode << " param " << c.param << " shape " << shape << " pixel " << i
                        << " channel " << k;
                }
            }
        }
    }
}

// Switching the draw target, the clip or the tint leaves the blend mode untouched. The second
// pixel is still blended at 128. The tint of 200 does not apply because DrawPixel is a shape draw.
TEST_F(RenderState, BlendModeStaysUntilChanged)
{
    FillScreen('.');
    SetBlendMode(BlendAlpha, 128);
    DrawPixel(1, 1, 0xFFFFFF);
    SelectDrawTarget(DrawTargetFrontBuffer);
    SelectDrawTarget(DrawTargetBackBuffer);
    SetClipRect(0, 0, 100, 100);
    SetTint(200, 200, 200);
    DrawPixel(1, 1, 0xFFFFFF);
    EXPECT_EQ(Pixel(1, 1), 0xBFBFBFu);   // 128, then 128 + 127 * 128 / 255
    EXPECT_EQ(SetBlendMode(7, 10), -1);   // refused: the old mode stays
    DrawPixel(2, 2, 0xFFFFFF);
    // The result is 0x80, not white, which proves the refused call left alpha 128 in force.
    EXPECT_EQ(Pixel(2, 2), 0x808080u);
    SetBlendMode(BlendNone, 0);           // param means nothing for "none"
    DrawPixel(3, 3, 0xFFFFFF);
    EXPECT_EQ(Pixel(3, 3), 0xFFFFFFu);
}

// Drawing the grey image unchanged shows that both the blend and the tint were reset. Writing the
// bottom-right pixel shows that the clip covers the full screen again.
TEST_F(RenderState, StartingThePlatformResetsTheState)
{
    SetBlendMode(BlendAdditive, 10);
    SetTint(0, 0, 0);
    SetClipRect(5, 5, 6, 6);
    StartFreshPlatform();
    int img = SolidImage(0x808080);
    DrawImage(0, 100, img, 0);
    DrawPixel(319, 239, 0x808080);
    EXPECT_EQ(Pixel(0, 100), 0x808080u);
    EXPECT_EQ(Pixel(319, 239), 0x808080u);
}

TEST_F(RenderState, TintMultipliesImageChannels)
{
    struct Case {
        const char* name;
        int r, g, b;
        int src, expected;
    };
    const Case cases[] = {
        {"none", 255, 255, 255, 0x8090A0, 0x8090A0},
        {"per channel", 255, 128, 0, 0xFFFFFF, 0xFF8000},
        {"rounds down", 255, 128, 0, 0x808080, 0x804000},
        {"clamped", 300, -4, 255, 0x406080, 0x400080},
    };
    for (const Drawer& d : Drawers) {
        if (!d.isImage) {
            continue;
        }
        for (const Case& c : cases) {
            int img = SolidImage(c.src);
            // The fill comes after SolidImage so that its scratch copy does not remain under the
            // draw.
            FillScreen('-');
            SetTint(c.r, c.g, c.b);
            d.draw(0, img);
            SetTint(255, 255, 255);
            EXPECT_EQ(Pixel(20, 20), static_cast<uint32_t>(c.expected)) << d.name << ", " << c.name;
            DeleteImage(img);
        }
    }
}

TEST_F(RenderState, TintLeavesShapesAlone)
{
    // If this tint were applied, white would become 0x0080FF.
    SetTint(0, 128, 255);
    for (const Drawer& d : Drawers) {
        if (d.isImage) {
            continue;
        }
        FillScreen('-');
        d.draw(0xFFFFFF, 0);
        EXPECT_EQ(Pixel(20, 20), 0xFFFFFFu) << d.name;
    }
}

// Transparency looks at the image pixel as stored: a pixel the tint turns
// black is still drawn, a stored black one never is.
TEST_F(RenderState, TransparencyIsTestedBeforeTint)
{
    // The tint clears the blue channel, so B turns black and is still written. The stored '.'
    // pixel is skipped and leaves the '-' background. R keeps its colour.
    int img = ImageFromArt({"B.R"});
    SetTint(255, 255, 0);
    DrawImage(1, 1, img, 1);
    SetTint(255, 255, 255);
    EXPECT_EQ(ScreenArt(0, 1, 5, 1), (Art{"-.-R-"}));
}

TEST_F(RenderState, TintAndBlendCombine)
{
    int img = SolidImage(0xFFFFFF);
    FillScreen('.');
    SetTint(255, 128, 0);
    SetBlendMode(BlendAdditive, 128);
    DrawImage(18, 18, img, 0);
    // The tint gives (255, 128, 0). Adding it at 128 onto black gives 255 * 128 / 255 = 128 and
    // 128 * 128 / 255 = 64.
    EXPECT_EQ(Pixel(20, 20), 0x804000u);   // (255, 128, 0) tinted, then half added
}

// Each draw kind, told to cover the whole screen, stays inside the clip.
TEST_F(RenderState, ClipAppliesToEveryDraw)
{
    int img = MakeImage(40, 30, 0);
    DrawRectangle(0, 0, 40, 30, 0xFFFFFF, 1);
    CopyScreenToImage(0, 0, 40, 30, img, 0);
    // Each entry is aimed to reach into the first clip, which lies around (20, 20); the text draw
    // is included as well.
    const std::function<void()> draws[] = {
        [] { DrawRectangle(-10, -10, 400, 300, 0xFFFFFF, 1); },
        [] { DrawRectangle(12, 12, 20, 20, 0xFFFFFF, 0); },
        [] { DrawCircleShape(20, 20, 200, 0xFFFFFF, 1); },
        [] { DrawCircleShape(20, 20, 5, 0xFFFFFF, 0); },
        [] { DrawEllipseShape(160, 120, 300, 200, 0xFFFFFF, 1); },
        [] { DrawLine(0, 0, 320, 240, 0xFFFFFF); },
        [] { DrawLine(0, 20, 320, 20, 0xFFFFFF); },
        [] {
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x) DrawPixel(x, y, 0xFFFFFF);
        },
        [img] { DrawImage(5, 5, img, 0); },
        [img] { DrawImageMirrored(5, 5, img, 1); },
        [img] { DrawImageStretched(0, 0, 320, 240, img, 0); },
        [img] { DrawImageRotatedAbout(20, 20, 20, 15, 3.0, 0.5, img, 0, 0); },
        [img] { DrawImageRotatedAbout(20, 20, 20, 15, 1.0, 0.0, img, 0, 1); },
        [] { DrawTextLine(0, 12, "WWWWWWWWWWWW", 0xFFFFFF, 0xFF0000); },
    };
    struct Clip {
        int x1, y1, x2, y2;
        int ex1, ey1, ex2, ey2;   // the clip as it applies to the screen
    };
    // The second clip extends past the left, top and bottom of the screen, and the third hangs off
    // the bottom-right corner.
    const Clip clips[] = {{15, 16, 27, 25, 15, 16, 27, 25},
                          {-100, 19, 21, 9999, 0, 19, 21, 240},
                          {310, 230, 400, 300, 310, 230, 320, 240}};
    for (const Clip& clip : clips) {
        int index = 0;
        for (const auto& draw : draws) {
            // The full clip is restored before refilling, so the check for zeros outside the clip
            // starts from a screen that is 0 everywhere.
            SetClipRect(0, 0, 320, 240);
            FillScreen('.');
            SetClipRect(clip.x1, clip.y1, clip.x2, clip.y2);
            draw();
            int inside = 0;
            for (int y = 0; y < 240; ++y) {
                for (int x = 0; x < 320; ++x) {
                    bool in = x >= clip.ex1 && x < clip.ex2 && y >= clip.ey1 && y < clip.ey2;
                    if (!in) {
                        ASSERT_EQ(Pixel(x, y), 0u) << "draw " << index << " at " << x << "," << y;
                    } else {
                        inside += Pixel(x, y) != 0;
                    }
                }
            }
            // Only the first clip must receive pixels from every draw. Small draws near (20, 20)
            // never reach the other two clips.
            if (clip.x1 == 15) {
                EXPECT_GT(inside, 0) << "draw " << index;
            }
            ++index;
        }
    }
}

TEST_F(RenderState, EmptyOrInvertedClipDrawsNothing)
{
    // The clips are zero-width, inverted, fully right of the screen and fully above it.
    const int clips[][4] = {{10, 10, 10, 20}, {30, 30, 20, 40}, {400, 0, 500, 240}, {0, -50, 320, -1}};
    for (const auto& c : clips) {
        FillScreen('.');
        SetClipRect(c[0], c[1], c[2], c[3]);
        DrawRectangle(0, 0, 320, 240, 0xFFFFFF, 1);
        DrawLine(0, 0, 320, 240, 0xFFFFFF);
        DrawCircleShape(160, 120, 500, 0xFFFFFF, 1);
        SetClipRect(0, 0, 320, 240);
        EXPECT_EQ(CountChanged(BackBuffer(), 0), 0) << c[0] << "," << c[1] << "," << c[2] << "," << c[3];
    }
}

// Zero changed pixels against 0 shows the clear reached the whole buffer, not just the clip. This
// is checked for both the back and the front buffer.
TEST_F(RenderState, ClearIgnoresTheClip)
{
    SetClipRect(10, 10, 20, 20);
    ClearDrawTarget();
    EXPECT_EQ(CountChanged(BackBuffer(), 0), 0);
    SelectDrawTarget(DrawTargetFrontBuffer);
    SetClipRect(0, 0, 320, 240);
    DrawRectangle(0, 0, 320, 240, 0x123456, 1);
    SetClipRect(100, 100, 101, 101);
    ClearDrawTarget();
    EXPECT_EQ(CountChanged(FrontBuffer(), 0), 0);
}

TEST_F(RenderState, DrawingAreaFollowsTheScreenMode)
{
    struct Case {
        int width, height, doubling;
        int areaW, areaH;
    };
    // With doubling, 640 x 480 becomes a 320 x 240 area, but 320 x 240 stays 320 x 240 instead of
    // halving.
    const Case cases[] = {{320, 240, 0, 320, 240}, {640, 480, 0, 640, 480}, {640, 480, 1, 320, 240},
                          {320, 240, 1, 320, 240}};
    for (const Case& c : cases) {
        ASSERT_EQ(SetScreenMode(c.width, c.height, 32, 60), 0);
        SetPixelDoubling(c.doubling);
        EXPECT_EQ(BackBuffer().width, c.areaW);
        EXPECT_EQ(BackBuffer().height, c.areaH);
        EXPECT_EQ(FrontBuffer().width, c.areaW);
        EXPECT_EQ(FrontBuffer().height, c.areaH);
        // The clip covers the new area, and nothing is drawn past it.
        DrawRectangle(-5, -5, 1000, 1000, 0xFFFFFF, 1);
        // Every pixel of the new area is white, so the clip grew to match it.
        EXPECT_EQ(CountChanged(BackBuffer(), 0xFFFFFF), 0);
        SetBlendMode(BlendNone, 255);
        ClearDrawTarget();
    }
}

TEST_F(RenderState, PresentCopiesBackToFront)
{
    DrawRectangle(0, 0, 10, 10, 0xFF0000, 1);
    PresentFrame();
    SelectDrawTarget(DrawTargetFrontBuffer);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
    // Outside the rectangle the front buffer shows the back buffer's untouched 0x202020
    // background.
    EXPECT_EQ(Pixel(50, 50), 0x202020u);
}

// Long headless runs skip the pixels: every draw answers as it would and
// writes nothing; the reset of the headless platform draws again.
TEST_F(RenderState, SkippedDrawingWritesNoPixelAndAnswersAsAlways)
{
    const int img = SolidImage(0x00FF00);
    SetBlendMode(BlendNone, 255);
    ClearDrawTarget();
    // The cleared value is read back rather than assumed.
    const uint32_t cleared = Pixel(20, 20);
    HeadlessSkipDrawing(true);
    for (const Drawer& d : Drawers) {
        SCOPED_TRACE(d.name);
        d.draw(0xFF0000, img);
        EXPECT_EQ(Pixel(20, 20), cleared);
    }
    // Return values still follow the usual rules while drawing is skipped: 0 for a known image, -1
    // for an unknown handle, and -1 for a negative radius.
    EXPECT_EQ(DrawImage(0, 0, img, 0), 0);
    EXPECT_EQ(DrawImage(0, 0, 0x7777, 0), -1);
    EXPECT_EQ(DrawCircleShape(5, 5, -1, 0, 1), -1);
    // The reset turns pixel writes back on, which the red rectangle confirms.
    HeadlessReset();
    DrawRectangle(18, 18, 23, 23, 0xFF0000, 1);
    EXPECT_EQ(Pixel(20, 20), 0xFF0000u);
}

} // namespace
