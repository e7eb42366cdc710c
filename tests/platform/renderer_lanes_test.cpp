// The renderer's 256-bit lanes (used where the processor has them) must
// draw exactly what the narrow code draws: one long mixed sequence of draws
// is played both ways and the screens compared pixel for pixel.
#include <cmath>
#include <cstdint>
#include <vector>

#include "render_fixture.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Draws {
    uint32_t seed = 2024;
    int Next(int n)
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    }
};

// A picture of random colours, about a fifth of it transparent black.
int RandomImage(Draws& r, int w, int h)
{
    const int handle = MakeImage(w, h, 0);
    SetBlendMode(BlendNone, 255);
    SetTint(255, 255, 255);
    SetClipRect(0, 0, 640, 480);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int c = r.Next(5) == 0 ? 0 : MakeColour(r.Next(256), r.Next(256), r.Next(256));
            DrawPixel(x, y, c);
        }
    }
    CopyScreenToImage(0, 0, w, h, handle, 0);
    return handle;
}

void PickBlend(Draws& r)
{
    const int params[] = {0, 1, 5, 100, 128, 254, 255};
    const int mode = r.Next(3);
    SetBlendMode(mode == 0 ? BlendNone : mode == 1 ? BlendAlpha : BlendAdditive, params[r.Next(7)]);
    if (r.Next(3) == 0) {
        SetTint(r.Next(256), r.Next(256), r.Next(256));
    } else {
        SetTint(255, 255, 255);
    }
}

// The screen after the same 600 draws: turned pictures at every scale from
// far below to far above their size, mirrored, partly off screen, cut from a
// larger picture, with every blend, tint and transparency; plain, stretched
// and mirrored pictures; filled and outlined boxes.
std::vector<uint32_t> DrawSequence(bool wide)
{
    UseWideLanes(wide);
    Draws r;
    SetClipRect(0, 0, 640, 480);
    FillScreen('-');
    const int sheet = RandomImage(r, 300, 220);
    const int images[] = {RandomImage(r, 37, 29), RandomImage(r, 8, 8), RandomImage(r, 3, 1),
                          CutImage(101, 17, 190, 190, sheet), sheet};
    FillScreen('-');
    for (int y = 0; y < 240; y += 2) {
        DrawRectangle(0, y, 320, y + 1, MakeColour(y, 255 - y, (y * 7) & 255), 1);
    }
    for (int i = 0; i < 600; ++i) {
        PickBlend(r);
        const int image = images[r.Next(5)];
        int w = 0, h = 0;
        GetImageSize(image, &w, &h);
        const int x = r.Next(420) - 50;
        const int y = r.Next(340) - 50;
        switch (r.Next(6)) {
        case 0:
        case 1:
        case 2: {
            const double scale = std::pow(2.0, r.Next(1000) / 100.0 - 5.0);   // 1/32 to 32
            const double angle = r.Next(4) == 0 ? 0.0 : r.Next(3600) * Pi / 1800.0;
            DrawImageRotatedAbout(x, y, r.Next(w + 1), r.Next(h + 1), scale, angle, image, r.Next(2), r.Next(2));
            break;
        }
        case 3:
            if (r.Next(2) == 0) {
                DrawImage(x, y, image, r.Next(2));
            } else {
                DrawImageMirrored(x, y, image, r.Next(2));
            }
            break;
        case 4:
            DrawImageStretched(x, y, x + r.Next(200), y + r.Next(200), image, r.Next(2));
            break;
        default:
            DrawRectangle(x, y, x + r.Next(300), y + r.Next(200), MakeColour(r.Next(256), r.Next(256), r.Next(256)),
                          r.Next(2));
            break;
        }
    }
    SetBlendMode(BlendNone, 255);
    SetTint(255, 255, 255);
    UseWideLanes(true);
    const PixelSurface& s = BackBuffer();
    std::vector<uint32_t> screen;
    for (int y = 0; y < s.height; ++y) {
        screen.insert(screen.end(), s.pixels + y * s.pitch, s.pixels + y * s.pitch + s.width);
    }
    return screen;
}

using RendererLanes = RenderTest;

TEST_F(RendererLanes, WideAndNarrowDrawTheSamePixels)
{
    const std::vector<uint32_t> wide = DrawSequence(true);
    const std::vector<uint32_t> narrow = DrawSequence(false);
    ASSERT_EQ(wide.size(), narrow.size());
    int differing = 0;
    int first = -1;
    for (size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] != narrow[i]) {
            differing++;
            first = first < 0 ? static_cast<int>(i) : first;
        }
    }
    EXPECT_EQ(differing, 0) << "first at x " << first % 320 << " y " << first / 320;
    // The sequence drew something worth comparing.
    EXPECT_GT(CountChanged(BackBuffer(), ArtColour('-')), 320 * 200);
}

}  // namespace
