// Golden pictures for the tests where pixels are the behaviour: a frame is
// compared with a small BMP kept in tests/data/golden. Run the tests with
// ZV_UPDATE_GOLDEN=1 to rewrite the pictures after a deliberate change, and
// look at them before committing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/screen_buffer.h"

namespace golden {

inline std::string PathOf(const char* name)
{
    return std::string(ZV_TEST_DATA_DIR) + "/golden/" + name + ".bmp";
}

// Reads a 24-bit bottom-up BMP as written by WriteSurfaceBmp.
inline bool ReadBmp(const std::string& path, int* width, int* height, std::vector<uint32_t>* pixels)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || bytes[28] != 24) {
        return false;
    }
    auto get32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
               (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    const uint32_t offset = get32(10);
    *width = static_cast<int>(get32(18));
    *height = static_cast<int>(get32(22));
    const size_t rowBytes = (static_cast<size_t>(*width) * 3 + 3) & ~size_t{3};
    if (*width <= 0 || *height <= 0 || offset + rowBytes * *height > bytes.size()) {
        return false;
    }
    pixels->assign(static_cast<size_t>(*width) * *height, 0);
    for (int y = 0; y < *height; y++) {
        const unsigned char* row = &bytes[offset + rowBytes * (*height - 1 - y)];
        for (int x = 0; x < *width; x++) {
            (*pixels)[static_cast<size_t>(y) * *width + x] =
                row[x * 3] | (row[x * 3 + 1] << 8) | (static_cast<uint32_t>(row[x * 3 + 2]) << 16);
        }
    }
    return true;
}

// Compares the surface with the golden picture of that name; the differing
// frame is written to the working folder as NAME.actual.bmp.
inline void ExpectMatchesGolden(const PixelSurface& surface, const char* name)
{
    const std::string path = PathOf(name);
    const char* update = std::getenv("ZV_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(WriteSurfaceBmp(surface, path.c_str())) << path;
        return;
    }
    int width = 0;
    int height = 0;
    std::vector<uint32_t> expected;
    ASSERT_TRUE(ReadBmp(path, &width, &height, &expected)) << "no golden picture " << path;
    ASSERT_EQ(width, surface.width) << name;
    ASSERT_EQ(height, surface.height) << name;
    int differing = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            if ((surface.pixels[static_cast<size_t>(y) * surface.pitch + x] & 0xFFFFFF) !=
                expected[static_cast<size_t>(y) * width + x]) {
                differing++;
            }
        }
    }
    if (differing != 0) {
        WriteSurfaceBmp(surface, (std::string(name) + ".actual.bmp").c_str());
    }
    EXPECT_EQ(differing, 0) << name << ": pixels differ from " << path;
}

}  // namespace golden
