// Loading images from the game's paths: separators, letter case, refused
// paths and damaged files.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_paths.h"
#include "platform/headless/headless.h"
#include "render_fixture.h"
#include "sdl_allocations.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Appends the low 16 bits of v little-endian, low byte first, so Put16(b, 0x1234) writes 0x34 then
// 0x12.
void Put16(Bytes& b, int v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// Appends the low 32 bits of v little-endian; a negative value such as -2 comes out as FF FE...
// reversed, i.e. FE FF FF FF, which is how the top-down height is stored.
void Put32(Bytes& b, int64_t v)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

// A 24-bit BMP of the art; bottom-up as usual, or top-down (negative height).
Bytes MakeBmp(const Art& art, bool topDown = false)
{
    int h = static_cast<int>(art.size());
    int w = static_cast<int>(art[0].size());
    // Each stored row is padded to a multiple of 4 bytes: width 3 gives 9 bytes, rounded up to 12.
    int rowBytes = (w * 3 + 3) & ~3;
    Bytes b = {'B', 'M'};
    // File size is the 14-byte file header plus the 40-byte info header (54) plus the padded rows;
    // two rows of width 3 give 54 + 24 = 78.
    Put32(b, 54 + rowBytes * h);
    Put32(b, 0);
    // Pixel data starts straight after the two headers.
    Put32(b, 54);
    // The info header size, then width and height at file offsets 18 and 22, which the
    // damaged-file cases patch.
    Put32(b, 40);
    Put32(b, w);
    Put32(b, topDown ? -h : h);
    // One plane and 24 bits per pixel at offset 28; the six zero words cover compression, image
    // size, resolutions and palette counts, so no palette follows.
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i) {
        Put32(b, 0);
    }
    for (int r = 0; r < h; ++r) {
        // Bottom-up files store the art's last row first; top-down ones keep the art's order.
        const std::string& row = art[topDown ? r : h - 1 - r];
        for (int x = 0; x < w; ++x) {
            uint32_t c = ArtColour(row[x]);
            // Bytes go blue, green, red: the low byte of ArtColour first.
            b.push_back(static_cast<unsigned char>(c));
            b.push_back(static_cast<unsigned char>(c >> 8));
            b.push_back(static_cast<unsigned char>(c >> 16));
        }
        b.resize(b.size() + (rowBytes - w * 3), 0);
    }
    return b;
}

// The art's rows bottom-up, each pixel in `bytes` bytes (blue, green, red,
// then zeros), each row padded to 4 bytes; `rows` of them at most.
Bytes PixelRows(const Art& art, int bytes, size_t rows)
{
    Bytes b;
    // Stopping at `rows` lets a caller write fewer rows than a header claims.
    for (size_t r = 0; r < art.size() && r < rows; ++r) {
        const std::string& row = art[art.size() - 1 - r];
        size_t start = b.size();
        for (char c : row) {
            uint32_t colour = ArtColour(c);
            for (int i = 0; i < bytes; ++i) {
                // Only the first three bytes carry colour; a fourth is zero, giving the 4-byte
                // pixels the bit-field files use.
                b.push_back(i < 3 ? static_cast<unsigned char>(colour >> (8 * i)) : 0);
            }
        }
        // Rounds this row up to 4 bytes: 3 pixels at 3 bytes is 9, padded to 12, while 3000 bytes
        // for a 1000-pixel row is already aligned.
        b.resize(start + (b.size() - start + 3) / 4 * 4, 0);
    }
    return b;
}

// 24-bit under the old 12-byte core header, whose sides are unsigned 16-bit.
Bytes MakeCoreBmp(int w, int h, const Bytes& pixels)
{
    Bytes b = {'B', 'M'};
    // 26 is the 14-byte file header plus the 12-byte core header, used for both the size and the
    // pixel offset.
    Put32(b, 26 + static_cast<int64_t>(pixels.size()));
    Put32(b, 0);
    Put32(b, 26);
    Put32(b, 12);
    // Sides take 16 bits here, so 0xFFFF is the tallest height this header can claim.
    Put16(b, w);
    Put16(b, h);
    Put16(b, 1);
    Put16(b, 24);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// 32-bit with bit-field masks after the 40-byte header.
Bytes MakeBitFieldBmp(int w, int h, const Bytes& pixels)
{
    Bytes b = {'B', 'M'};
    // 66 is 14 + 40 plus three 4-byte colour masks.
    Put32(b, 66 + static_cast<int64_t>(pixels.size()));
    Put32(b, 0);
    Put32(b, 66);
    Put32(b, 40);
    Put32(b, w);
    Put32(b, h);
    Put16(b, 1);
    Put16(b, 32);
    // Compression 3 selects bit fields; the five zero words fill the rest of the 40-byte header.
    Put32(b, 3);
    for (int i = 0; i < 5; ++i) {
        Put32(b, 0);
    }
    // Red, green and blue masks, matching the blue, green, red, zero byte order PixelRows writes.
    Put32(b, 0xFF0000);
    Put32(b, 0x00FF00);
    Put32(b, 0x0000FF);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Runs each test inside a fresh temporary folder and goes back afterwards.
class ImageFiles : public RenderTest {
protected:
    // Loads the path and shows the image at (0, 0) as art; empty when refused.
    Art LoadAndShow(const char* path)
    {
        // -1 is the refusal result every test here checks for.
        int img = LoadImageFile(path);
        if (img == -1) {
            return {};
        }
        int w = 0, h = 0;
        GetImageSize(img, &w, &h);
        // Filling first means the read-back area shows only what DrawImage wrote.
        FillScreen('-');
        DrawImage(0, 0, img, 0);
        return ScreenArt(0, 0, w, h);
    }

    // Lives as long as the fixture; folder_.path() gives the absolute location RefusedPaths builds
    // on.
    ScopedTempFolder folder_{"zv_image_files"};
};

TEST_F(ImageFiles, LoadsThroughBackslashesAndAnyLetterCase)
{
    WriteTestFile("Image/ZV_System.bmp", MakeBmp({"abc", "dWe"}));
    WriteTestFile("LOGO/sub/logo_qbt.bmp", MakeBmp({"RG", "BK"}, true));
    // Every spelling, backslashes, any case and a leading "./", must reach the same file.
    const char* paths[] = {"Image\\ZV_System.bmp", "image\\zv_system.BMP", "IMAGE/ZV_SYSTEM.bmp",
                           "./image\\ZV_system.bmp"};
    for (const char* path : paths) {
        EXPECT_EQ(LoadAndShow(path), (Art{"abc", "dWe"})) << path;
    }
    EXPECT_EQ(LoadAndShow("logo\\SUB\\Logo_QBT.bmp"), (Art{"RG", "BK"}));
    // The resolved path uses forward slashes and the spelling found on disk.
    EXPECT_EQ(ResolveAssetPath("image\\zv_system.bmp"), "Image/ZV_System.bmp");
}

TEST_F(ImageFiles, ExactNameWinsOverOtherCase)
{
    WriteTestFile("pic.bmp", MakeBmp({"R"}));
    WriteTestFile("PIC.bmp", MakeBmp({"G"}));
    WriteTestFile("Pic.bmp", MakeBmp({"B"}));
    EXPECT_EQ(LoadAndShow("pic.bmp"), (Art{"R"}));
    EXPECT_EQ(LoadAndShow("PIC.bmp"), (Art{"G"}));
    EXPECT_EQ(LoadAndShow("Pic.bmp"), (Art{"B"}));
    // With no exact match, "PIC.bmp" is chosen: in byte order uppercase letters sort before
    // lowercase, so it comes before "Pic.bmp" and "pic.bmp".
    EXPECT_EQ(LoadAndShow("pIC.bmp"), (Art{"G"}));   // the first in name order
}

TEST_F(ImageFiles, RefusedPaths)
{
    WriteTestFile("image/a.bmp", MakeBmp({"R"}));
    WriteTestFile("image/.hidden/b.bmp", MakeBmp({"G"}));
    std::string absolute = (folder_.path() / "image/a.bmp").string();
    // Absolute, rooted, drive-letter, escaping, empty, trailing-separator, folder-only and missing
    // paths; "imag" shows a prefix of a folder name does not match it.
    const char* paths[] = {
        absolute.c_str(), "/image/a.bmp", "\\image\\a.bmp", "..\\image\\a.bmp",
        "image\\..\\..\\image\\a.bmp", "C:\\image\\a.bmp", "c:image\\a.bmp",
        "", "image\\a.bmp\\", "image", "image\\missing.bmp", "imag\\a.bmp",
        "image\\a.bmp\\x",
    };
    for (const char* path : paths) {
        EXPECT_EQ(LoadImageFile(path), -1) << path;
        std::vector<unsigned char> bytes;
        // ReadAssetFile must refuse exactly what the loader refuses.
        EXPECT_FALSE(ReadAssetFile(path, bytes)) << path;
    }
    EXPECT_EQ(LoadImageFile(nullptr), -1);
    EXPECT_EQ(ResolveAssetPath(nullptr), "");
    // The second ".." climbs above the root, so the path resolves to nothing even though it would
    // end at image/a.bmp.
    EXPECT_EQ(ResolveAssetPath("image\\..\\..\\image\\a.bmp"), "");
    // A folder starting with '.' is still reachable, and matched in any case.
    EXPECT_EQ(LoadAndShow("image\\.HIDDEN\\B.BMP"), (Art{"G"}));
    // ".." drops the folder before it and a doubled separator counts as one.
    for (const char* path : {"image\\..\\image\\a.bmp", "image/../image/a.bmp", "image\\\\a.bmp"}) {
        EXPECT_EQ(LoadAndShow(path), (Art{"R"})) << path;
        EXPECT_EQ(ResolveAssetPath(path), "image/a.bmp") << path;
    }
}

TEST_F(ImageFiles, DamagedFilesGiveMinusOne)
{
    Bytes good = MakeBmp({"abcd", "efgh", "ijkl"});
    // cut keeps the first n bytes; patched overwrites bytes starting at `at`.
    auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
    auto patched = [&](size_t at, std::initializer_list<unsigned char> with) {
        Bytes b = good;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    Bytes garbage(300);
    for (size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<unsigned char>(i * 37 + 11);
    }
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // good is 4 x 3 pixels with 12-byte rows, 54 + 36 = 90 bytes, so cut(72) keeps 18 of its 36
    // pixel bytes; patched offsets follow the BMP header: 18 width, 22 height (0x80000000 as a
    // signed height), 28 bit depth, 10 pixel offset (65535, past the file), 14 header size, 30
    // compression.
    const Case cases[] = {
        {"empty", {}},
        {"magic only", {'B', 'M'}},
        {"short header", cut(20)},
        {"header without pixels", cut(54)},
        {"half the pixels", cut(54 + 18)},
        {"one byte short", cut(good.size() - 1)},
        {"wrong magic", patched(0, {'M', 'B'})},
        {"huge width", patched(18, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"huge height", patched(22, {0x00, 0x00, 0x00, 0x80})},
        {"zero width", patched(18, {0, 0, 0, 0})},
        {"bad depth", patched(28, {7, 0})},
        {"pixels past the end", patched(10, {0xFF, 0xFF, 0, 0})},
        {"bad header size", patched(14, {3, 0, 0, 0})},
        {"bad compression", patched(30, {9, 0, 0, 0})},
        {"garbage", garbage},
    };
    for (const Case& c : cases) {
        WriteTestFile("bad.bmp", c.bytes);
        EXPECT_EQ(LoadImageFile("bad.bmp"), -1) << c.name;
    }
    WriteTestFile("good.bmp", good);
    // The unpatched bytes must still load, so each case above fails only through its damage.
    EXPECT_EQ(LoadAndShow("good.bmp"), (Art{"abcd", "efgh", "ijkl"}));
}

// The header is read as SDL's reader reads it, and a picture whose rows are
// not all in the file is refused before SDL makes the whole of it.
TEST_F(ImageFiles, ClaimedSizesAreCheckedBeforeThePictureIsMade)
{
    const Art art = {"RGb", "BWc"};
    // 3 pixels at 3 bytes is 9, padded to 12 per row, 24 bytes for both rows.
    WriteTestFile("core.bmp", MakeCoreBmp(3, 2, PixelRows(art, 3, 2)));
    // 4-byte pixels need no padding: 12 bytes per row.
    WriteTestFile("fields.bmp", MakeBitFieldBmp(3, 2, PixelRows(art, 4, 2)));
    EXPECT_EQ(LoadAndShow("core.bmp"), art);
    EXPECT_EQ(LoadAndShow("fields.bmp"), art);

    const Art wide = {std::string(1000, 'R')};
    const Art square = {std::string(4096, 'G')};
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Each file holds one row while its header claims far more: at their file depths 1000 x 65535
    // x 3 is about 196 MB and 4096 x 4096 x 4 is 64 MiB.
    const Case cases[] = {
        // 65535 rows to the reader, not one bottom-up row.
        {"core header, height 0xFFFF, one row", MakeCoreBmp(1000, 0xFFFF, PixelRows(wide, 3, 1))},
        {"bit fields 4096 x 4096, one row", MakeBitFieldBmp(4096, 4096, PixelRows(square, 4, 1))},
    };
    for (const Case& c : cases) {
        WriteTestFile("bad.bmp", c.bytes);
        int handle = 0;
        // The largest size reported while the load runs must stay below 1 MiB, far under either
        // claimed picture.
        std::size_t largest = LargestSdlAllocation([&] { handle = LoadImageFile("bad.bmp"); });
        EXPECT_EQ(handle, -1) << c.name;
        EXPECT_LT(largest, std::size_t{1} << 20) << c.name;
    }
}

TEST_F(ImageFiles, OversizedFilesAreNotRead)
{
    WriteTestFile("big.bmp", MakeBmp({"R"}));
    // truncate grows the small BMP with zero bytes to one byte over the limit, which must be
    // refused with the buffer left empty; at exactly the limit the whole file is read.
    ASSERT_EQ(truncate("big.bmp", static_cast<off_t>(MaxAssetFileBytes) + 1), 0);
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(ReadAssetFile("big.bmp", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(LoadImageFile("big.bmp"), -1);
    ASSERT_EQ(truncate("big.bmp", static_cast<off_t>(MaxAssetFileBytes)), 0);
    EXPECT_TRUE(ReadAssetFile("big.bmp", bytes));
    EXPECT_EQ(bytes.size(), MaxAssetFileBytes);
}

// What the headless backend writes comes back the same through the loader.
TEST_F(ImageFiles, ScreenshotRoundTrip)
{
    // Forty overlapping circles in varied colours and both values of the last argument make a busy
    // picture whose hash would change with any altered pixel.
    for (int i = 0; i < 40; ++i) {
        DrawCircleShape(i * 8, (i * 37) % 240, 5 + i % 9, MakeColour(i * 6, 255 - i * 5, i * i % 256), i % 2);
    }
    DrawTextLine(4, 100, "Round trip 0123", 0xFFFF00, 0x0000FF);
    uint64_t drawn = HashSurface(BackBuffer());
    ASSERT_TRUE(WriteSurfaceBmp(BackBuffer(), "shot.bmp"));
    // Loaded by a different case than it was written in, through the same lookup the game's paths
    // use.
    int img = LoadImageFile("SHOT.BMP");
    ASSERT_GT(img, 0);
    // Clearing first means a matching hash can only come from the loaded image.
    ClearDrawTarget();
    DrawImage(0, 0, img, 0);
    EXPECT_EQ(HashSurface(BackBuffer()), drawn);
}

} // namespace
