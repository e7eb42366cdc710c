// The default font draws Japanese text with Unifont's glyphs.
#include <cstdio>

#include "platform/headless/headless.h"
#include "render_fixture.h"

namespace {

using UnifontText = RenderTest;

bool UnifontInstalled()
{
    FILE* file = std::fopen("/usr/share/unifont/unifont.hex", "r");
    if (file != nullptr) {
        std::fclose(file);
    }
    return file != nullptr;
}

uint64_t Drawn(const char* text)
{
    FillScreen('-');
    DrawTextLine(0, 0, text, 0xFFFFFF, 0);
    return HashSurface(BackBuffer());
}

TEST_F(UnifontText, KanjiHaveTheirOwnShapes)
{
    if (!UnifontInstalled()) {
        GTEST_SKIP() << "no unifont package";
    }
    // "warning" in two kanji, a hiragana, and a code CP932 does not map (a box).
    const uint64_t kei = Drawn("\x8c\x78");
    const uint64_t koku = Drawn("\x8d\x90");
    const uint64_t a = Drawn("\x82\xa0");
    const uint64_t box = Drawn("\x85\x40");
    EXPECT_NE(kei, koku);
    EXPECT_NE(kei, box);
    EXPECT_NE(a, box);
    EXPECT_NE(Drawn("\xb1"), Drawn("\xb2")) << "half-width kana";
    EXPECT_EQ(Drawn("\x81\x40"), Drawn("")) << "the full-width space stays blank";
}

}  // namespace
