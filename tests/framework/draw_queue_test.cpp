/*
 * Checks the draw queue: requests go in with fine-unit coordinates, eight per pixel, and are
 * stored in pixels. FlushDrawQueue sorts them by layer and draws them onto the back buffer, where
 * Pixel reads them back. SetUp starts a fresh platform and clears stereo mode, shake, queue and
 * target, and TearDown clears the stereo and shake globals again. Dot queues a box whose two
 * corners are the same point, covering one pixel.
 */
#include <gtest/gtest.h>

#include "framework/draw_queue.h"
#include "framework/screen_modes.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

class DrawQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFreshPlatform();
        StereoViewMode = 0;
        ScreenShakeX = 0;
        ScreenShakeY = 0;
        ClearDrawQueue();
        ClearDrawTarget();
    }

    void TearDown() override
    {
        StereoViewMode = 0;
        ScreenShakeX = 0;
        ScreenShakeY = 0;
    }

    static int Pixel(int x, int y)
    {
        const PixelSurface& s = BackBuffer();
        return static_cast<int>(s.pixels[y * s.pitch + x]);
    }

    // A one-pixel box at pixel (x, y).
    static int Dot(int layer, int x, int y, int colour, int depth = -1, int fixed = 0)
    {
        return QueueBox(layer, x * 8, y * 8, x * 8, y * 8, colour, 1, depth, fixed);
    }
};

TEST_F(DrawQueueTest, LayersSortAndKeepSubmissionOrderWithinALayer)
{
    // Red and then green go on layer 5, so green ends on top. Blue, queued last but on layer 3, is
    // drawn under both, and layers -4 and -5 sort the same way.
    const int red = MakeColour(255, 0, 0), green = MakeColour(0, 255, 0), blue = MakeColour(0, 0, 255);
    Dot(5, 10, 10, red);
    Dot(5, 10, 10, green);    // same layer, later: on top
    Dot(3, 10, 10, blue);     // lower layer, queued last: underneath
    Dot(-4, 20, 20, red);
    Dot(-5, 20, 20, blue);    // negative layers sort too
    FlushDrawQueue();
    EXPECT_EQ(Pixel(10, 10), green);
    EXPECT_EQ(Pixel(20, 20), red);
}

TEST_F(DrawQueueTest, TheThreeThousandthRequestIsDrawnAndTheNextDropped)
{
    const int white = MakeColour(255, 255, 255), red = MakeColour(255, 0, 0);
    // Capacity − 1 blend-mode requests, each returning 0, leave room for one more. The white dot
    // fills the queue, and the red one is refused with -1 and never drawn.
    for (int i = 0; i < DrawRequestCapacity - 1; i++) {
        ASSERT_EQ(QueueBlendMode(0, 0, 0), 0);
    }
    EXPECT_EQ(Dot(1, 5, 5, white), 0);
    EXPECT_EQ(Dot(2, 6, 6, red), -1);
    EXPECT_EQ(DrawRequestCount, DrawRequestCapacity);
    FlushDrawQueue();
    EXPECT_EQ(Pixel(5, 5), white);
    EXPECT_EQ(Pixel(6, 6), 0);
}

TEST_F(DrawQueueTest, FineUnitsTruncateTowardZero)
{
    struct Case { int fine; int pixel; };
    // Division truncates toward zero: -15 gives -1 where a floor would give -2, and 2559 gives
    // 319, the last column.
    const Case cases[] = {{7, 0}, {-7, 0}, {8, 1}, {-8, -1}, {-15, -1}, {-16, -2}, {2559, 319}};
    for (const Case& c : cases) {
        ClearDrawQueue();
        QueueSprite(0, c.fine, c.fine, 1, 1, 0, -1, 0);
        EXPECT_EQ(DrawRequestPool[0].x, c.pixel) << c.fine;
        EXPECT_EQ(DrawRequestPool[0].y, c.pixel) << c.fine;
    }
    ClearDrawQueue();
    // The circle's fourth value, 15 fine units, is expected in angle as 1.0, truncated the same
    // way.
    QueueCircle(0, 80, 80, 15, 0, 1, -1, 0);
    EXPECT_EQ(DrawRequestPool[0].angle, 1.0);
}

TEST_F(DrawQueueTest, BuildersFillEveryField)
{
    QueueSpriteRotatedAboutBlended(7, 80, 160, 24, 40, 2.0, 90.0, 42, 1, 1, 300, 128, 2, 1);
    const DrawRequest& r = DrawRequestPool[0];
    EXPECT_EQ(r.layer, 7);
    EXPECT_EQ(r.kind, DrawRequestKind::SpriteRotatedAboutBlended);
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.x2, 3);
    EXPECT_EQ(r.y2, 5);
    EXPECT_EQ(r.depth, 300);
    EXPECT_EQ(r.handle, 42);
    // Degrees are stored as radians, using pi to nine decimals.
    EXPECT_DOUBLE_EQ(r.angle, 90.0 * 3.141592654 / 180.0);
    EXPECT_EQ(r.blendParam, 128);
    EXPECT_EQ(r.blendMode, 2);
    EXPECT_EQ(r.fixed, 1);

    QueueClipRect(3, 8, 16, 24, 32, 1);
    EXPECT_EQ(DrawRequestPool[1].depth, -1);
    EXPECT_EQ(DrawRequestPool[1].handle, 0);
    QueueGroundPlane(10, 123, 230, 77, 0);
    EXPECT_EQ(DrawRequestPool[2].x, 123);   // raw scroll values, not divided
    EXPECT_EQ(DrawRequestPool[2].x2, 77);
    EXPECT_EQ(DrawRequestPool[2].handle, -1);
}

TEST_F(DrawQueueTest, ABoxOfTheWholeViewCoversEveryPixel)
{
    const int white = MakeColour(255, 255, 255);
    // 2559 by 1919 fine units is pixel 319, 239, so the box reaches the last pixel of the view.
    QueueBox(0, 0, 0, 2559, 1919, white, 1, -1, 0);
    FlushDrawQueue();
    EXPECT_EQ(Pixel(0, 0), white);
    EXPECT_EQ(Pixel(319, 239), white);
    EXPECT_EQ(Pixel(319, 0), white);
}

TEST_F(DrawQueueTest, StereoViewsShiftByDepth)
{
    SetScreenMode(640, 480, 32, 60);
    const int white = MakeColour(255, 255, 255);
    struct Case { int depth; int shift; };
    // The shifts match depth / 200 truncated: 800 gives 4, 200 gives 1, and ±199 and the no-depth
    // -1 give 0.
    const Case cases[] = {{800, 4}, {-1, 0}, {0, 0}, {199, 0}, {-199, 0}, {200, 1}, {-800, -4}};
    for (int mode : {1, 2}) {
        for (const Case& c : cases) {
            StereoViewMode = mode;
            ClearDrawTarget();
            ClearDrawQueue();
            Dot(0, 100, 50, white, c.depth);
            FlushDrawQueue();
            // Crossed pair: eye 165 on the left; parallel pair: eye 155 on the left.
            int leftShift = mode == 1 ? c.shift : -c.shift;
            EXPECT_EQ(Pixel(100 + leftShift, 170), white) << "mode " << mode << " depth " << c.depth;
            EXPECT_EQ(Pixel(420 - leftShift, 170), white) << "mode " << mode << " depth " << c.depth;
        }
    }
}

TEST_F(DrawQueueTest, ShakeMovesAllButFixedRequests)
{
    const int white = MakeColour(255, 255, 255), red = MakeColour(255, 0, 0);
    ScreenShakeX = 3;
    ScreenShakeY = -2;
    Dot(0, 50, 50, white, -1, 0);
    Dot(0, 60, 60, red, -1, 1);
    // A shake of (3, -2) moves the unfixed dot from 50,50 to 53,48, while the fixed dot stays at
    // 60,60.
    FlushDrawQueue();
    EXPECT_EQ(Pixel(53, 48), white);
    EXPECT_EQ(Pixel(50, 50), 0);
    EXPECT_EQ(Pixel(60, 60), red);
}

TEST_F(DrawQueueTest, ABlendRequestStaysInForceAfterTheFlush)
{
    QueueBlendMode(0, BlendAdditive, 255);
    FlushDrawQueue();
    // The additive mode from the flushed request still applies to direct draws, so 100 plus 100
    // gives 200. SetBlendMode then resets it for later tests.
    DrawRectangle(0, 0, 1, 1, MakeColour(100, 0, 0), 1);
    DrawRectangle(0, 0, 1, 1, MakeColour(100, 0, 0), 1);
    EXPECT_EQ(Pixel(0, 0), MakeColour(200, 0, 0));
    SetBlendMode(BlendNone, 0);
}

TEST_F(DrawQueueTest, UnknownKindsDrawNothing)
{
    AppendDrawRequest(0, 1, 0, 0, -1, MakeColour(255, 255, 255), 10, 10, 1.0, 0.0, 1, 0, 255, 0, 0);
    FlushDrawQueue();
    EXPECT_EQ(Pixel(0, 0), 0);
}

}  // namespace
