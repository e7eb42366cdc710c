// Image handles, cuts, sizes and copies from the screen.
#include <climits>
#include <set>

#include "render_fixture.h"

namespace {

using ImageStore = RenderTest;

// Every call that takes a handle, with the result it gives for a bad one.
void ExpectRefused(int handle)
{
    // The hash taken first proves that none of the refused calls drew anything.
    uint64_t before = HashSurface(BackBuffer());
    // Sentinel sizes that a refused GetImageSize must leave untouched.
    int w = 77, h = 88;
    EXPECT_EQ(GetImageSize(handle, &w, &h), -1) << handle;
    EXPECT_EQ(w, 77);
    EXPECT_EQ(h, 88);
    EXPECT_EQ(DrawImage(0, 0, handle, 0), -1) << handle;
    EXPECT_EQ(DrawImageMirrored(0, 0, handle, 0), -1) << handle;
    EXPECT_EQ(DrawImageStretched(0, 0, 50, 50, handle, 0), -1) << handle;
    EXPECT_EQ(DrawImageRotatedAbout(10, 10, 0, 0, 2.0, 0.5, handle, 0, 0), -1) << handle;
    EXPECT_EQ(CutImage(0, 0, 1, 1, handle), -1) << handle;
    EXPECT_EQ(CopyScreenToImage(0, 0, 10, 10, handle, 0), -1) << handle;
    // Deleting last keeps the handle in the same state for every call above.
    EXPECT_EQ(DeleteImage(handle), -1) << handle;
    EXPECT_EQ(HashSurface(BackBuffer()), before) << handle;
}

TEST_F(ImageStore, BadHandlesAreRefused)
{
    int live = ImageFromArt({"ab", "cd"});
    int deleted = ImageFromArt({"ab"});
    ASSERT_EQ(DeleteImage(deleted), 0);
    // Zero, negatives, a deleted handle, handles never issued and the int extremes; each must be
    // refused by every call.
    for (int handle : {0, -1, deleted, live + 1000, INT_MAX, INT_MIN, 1, 0x100000 - 1}) {
        ExpectRefused(handle);
    }
    int w = 0, h = 0;
    // The live image is unaffected by all those refusals.
    EXPECT_EQ(GetImageSize(live, &w, &h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
}

TEST_F(ImageStore, DeleteAllInvalidatesEveryHandleAtOnce)
{
    int a = ImageFromArt({"ab"});
    // A cut made before DeleteAllImages is invalidated along with its source.
    int b = CutImage(1, 0, 1, 1, a);
    int c = MakeImage(3, 3, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(DeleteAllImages(), 0);
    for (int handle : {a, b, c}) {
        ExpectRefused(handle);
    }
    int d = MakeImage(1, 1, 0);
    // Numbering continues past the old handles instead of restarting.
    EXPECT_GT(d, c);
}

TEST_F(ImageStore, HandlesAreNeverReused)
{
    std::set<int> seen;
    for (int round = 0; round < 50; ++round) {
        int img = MakeImage(2, 2, 0);
        int cut = CutImage(0, 0, 1, 1, img);
        ASSERT_NE(img, 0);
        ASSERT_NE(img, -1);
        // insert(...).second is false on a duplicate, so any reused handle fails, whichever way
        // the previous round deleted its images.
        EXPECT_TRUE(seen.insert(img).second);
        EXPECT_TRUE(seen.insert(cut).second);
        if (round % 3 == 0) {
            DeleteAllImages();
        } else {
            DeleteImage(img);
            DeleteImage(cut);
        }
    }
    // Handles outlive ShutDownPlatform too: nothing from before is valid again.
    int last = *seen.rbegin();
    ShutDownPlatform();
    StartFreshPlatform();
    EXPECT_GT(MakeImage(1, 1, 0), last);
}

TEST_F(ImageStore, CutClipsToTheSource)
{
    int src = ImageFromArt({"abcd", "efgh", "ijkl"});
    struct Case {
        const char* name;
        int x, y, w, h;
        int width, height;   // -1: refused
        Art pixels;
    };
    // Cuts clip to the 4 x 3 source: at (-2, -1) a 3 x 3 cut spans x -2..0 and y -1..1, keeping
    // column 0 of rows 0 and 1, "a" and "e"; from (3, 2) with INT_MAX sides only "l" remains,
    // without the sum overflowing.
    const Case cases[] = {
        {"inside", 1, 1, 2, 2, 2, 2, {"fg", "jk"}},
        {"whole", 0, 0, 4, 3, 4, 3, {"abcd", "efgh", "ijkl"}},
        {"over the right and bottom", 2, 1, 10, 10, 2, 2, {"gh", "kl"}},
        {"over the left and top", -2, -1, 3, 3, 1, 2, {"a", "e"}},
        {"wholly right", 4, 0, 2, 2, -1, -1, {}},
        {"wholly above", 0, -5, 2, 5, -1, -1, {}},
        {"zero width", 1, 1, 0, 2, -1, -1, {}},
        {"negative height", 1, 1, 2, -2, -1, -1, {}},
        {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, -1, -1, {}},
        {"huge from inside", 3, 2, INT_MAX, INT_MAX, 1, 1, {"l"}},
    };
    for (const Case& c : cases) {
        int cut = CutImage(c.x, c.y, c.w, c.h, src);
        if (c.width < 0) {
            EXPECT_EQ(cut, -1) << c.name;
            continue;
        }
        ASSERT_GT(cut, 0) << c.name;
        int w = 0, h = 0;
        GetImageSize(cut, &w, &h);
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
        FillScreen('-');
        DrawImage(0, 0, cut, 0);
        EXPECT_EQ(ScreenArt(0, 0, c.width, c.height), c.pixels) << c.name;
        // The pixel just right of the cut stays '-', so the cut is no wider than reported.
        EXPECT_EQ(ScreenArt(c.width, 0, 1, 1), (Art{"-"})) << c.name;
    }
}

TEST_F(ImageStore, CutOfACutAndSurvivingTheSource)
{
    int src = ImageFromArt({"abcd", "efgh", "ijkl"});
    int cut = CutImage(1, 0, 3, 3, src);        // bcd / fgh / jkl
    int inner = CutImage(1, 1, 5, 5, cut);      // gh / kl
    // Deleting the source must leave both cuts drawable.
    ASSERT_EQ(DeleteImage(src), 0);
    DrawImage(0, 0, cut, 0);
    DrawImage(10, 0, inner, 0);
    EXPECT_EQ(ScreenArt(0, 0, 4, 3), (Art{"bcd-", "fgh-", "jkl-"}));
    EXPECT_EQ(ScreenArt(10, 0, 3, 3), (Art{"gh-", "kl-", "---"}));
    // The cuts still share one store: copying into one shows in the other.
    FillScreen('-');
    DrawPixel(0, 0, static_cast<int>(ArtColour('W')));
    // inner starts at cut's (1, 1), so writing inner's (0, 0) changes the 'g' of cut's middle row
    // to 'W'.
    CopyScreenToImage(0, 0, 1, 1, inner, 0);
    FillScreen('-');
    DrawImage(0, 0, cut, 0);
    EXPECT_EQ(ScreenArt(0, 0, 3, 3), (Art{"bcd", "fWh", "jkl"}));
}

TEST_F(ImageStore, MakeImageIsBlackAndChecksItsSize)
{
    int img = MakeImage(3, 2, 1);
    ASSERT_GT(img, 0);
    DrawImage(1, 1, img, 0);
    // The 3 x 2 black image shows as '.' inside a '-' border one pixel wide.
    EXPECT_EQ(ScreenArt(0, 0, 5, 4), (Art{"-----", "-...-", "-...-", "-----"}));
    // 1 << 16 by 1 << 16 is 2^32 pixels and must be refused like zero or negative sides.
    for (auto size : {std::pair{0, 5}, {5, 0}, {-1, 5}, {INT_MAX, INT_MAX}, {1 << 16, 1 << 16}}) {
        EXPECT_EQ(MakeImage(size.first, size.second, 0), -1) << size.first << "x" << size.second;
    }
}

TEST_F(ImageStore, CopyScreenToImageKeepsAlignmentWhenClipped)
{
    // The corners are (x1, y1) and (x2, y2) with the second exclusive, so (1, 0)-(4, 2) copies 3 x
    // 2; off-screen rows and columns are skipped but the rest keeps its offset, so from (-1, -1)
    // screen (0, 0) lands at image (1, 1); inverted or off-screen areas copy nothing yet still
    // return 0.
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        Art expected;   // the 3 x 2 image afterwards (it starts black)
    };
    // Screen: 'a'..'e' on row 0 from x = 0, 'f'..'j' on row 1.
    const Case cases[] = {
        {"inside", 1, 0, 4, 2, {"bcd", "ghi"}},
        {"larger than the image", 0, 0, 50, 50, {"abc", "fgh"}},
        {"starting off screen", -1, -1, 2, 1, {"...", ".ab"}},
        {"smaller than the image", 2, 1, 3, 2, {"h..", "..."}},
        {"inverted", 3, 1, 1, 0, {"...", "..."}},
        {"off screen", 400, 0, 500, 10, {"...", "..."}},
    };
    for (const Case& c : cases) {
        FillScreen('-');
        int img = MakeImage(3, 2, 0);
        // Redrawn for each case because FillScreen wiped it.
        const char* rows[2] = {"abcde", "fghij"};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 5; ++x) {
                DrawPixel(x, y, static_cast<int>(ArtColour(rows[y][x])));
            }
        }
        EXPECT_EQ(CopyScreenToImage(c.x1, c.y1, c.x2, c.y2, img, 0), 0) << c.name;
        FillScreen('-');
        DrawImage(0, 0, img, 0);
        EXPECT_EQ(ScreenArt(0, 0, 3, 2), c.expected) << c.name;
        DeleteImage(img);
    }
}

TEST_F(ImageStore, CopyScreenReadsTheSelectedTarget)
{
    int img = MakeImage(1, 1, 0);
    // With the front buffer selected, both the pixel and the copy use it, and drawing the image on
    // the back buffer brings the colour across.
    SelectDrawTarget(DrawTargetFrontBuffer);
    DrawPixel(0, 0, 0x00FF00);
    CopyScreenToImage(0, 0, 1, 1, img, 0);
    SelectDrawTarget(DrawTargetBackBuffer);
    DrawImage(5, 5, img, 0);
    EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
}

} // namespace
