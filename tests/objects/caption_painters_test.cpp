/*
 * Tests the painters that queue caption drawings: the title card, the notice caption, the bonus
 * tally and the epilogue text box. Glyphs are captured through counting font handles, so a test
 * can look for a line of text by its start, step, font and layer, and can count every glyph
 * queued. Sprite set 117 is given recognisable frame handles so the tally's item sprites can be
 * told apart. One test checks the font tables: their glyph order and which glyphs each font can
 * draw. A picture test loads real assets, draws fading captions and compares a cut-out of the back
 * buffer with a stored golden image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/screen_modes.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/caption_texts.h"
#include "objects/glyph_capture.h"
#include "objects/screen_painters.h"
#include "objects/world_fixture.h"
#include "platform/platform.h"
#include "support/golden_image.h"

namespace {

using glyphs::HasLine;
using glyphs::Row;

class CaptionPaintersTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ClearDrawQueue();
        glyphs::UseCountingFontHandles();
        for (int frame = 0; frame < 6; frame++) {
            SpriteSetTable[117].frames[frame] = ItemFrame(frame);
        }
    }
    void TearDown() override
    {
        ResetTextBox(EpilogueTextBox);
        WorldTest::TearDown();
    }

    // Each of the six frames of sprite set 117 gets its own handle, so a queued sprite shows which
    // frame it came from.
    static int ItemFrame(int frame) { return 8800 + frame; }

    static GameObject& Place(int slot, int kind, int priority)
    {
        GameObject& object = ObjectPool[slot];
        object.kind = kind;
        // The draw priority is the layer the tests expect on every queued request.
        object.drawPriority = priority;
        object.age = 1;
        return object;
    }

    struct Text {
        int x, y, step;
        std::string text;
    };

    // Exactly these lines in font 6, and no other glyph.
    static void ExpectCard(const std::vector<Text>& lines, const std::string& name)
    {
        size_t glyphCount = 0;
        for (const Text& line : lines) {
            EXPECT_TRUE(HasLine(line.x, line.y, line.step, 6, 1901, line.text)) << name;
            // The expected count uses each string's full length, spaces included.
            glyphCount += line.text.size();
        }
        EXPECT_EQ(glyphs::Glyphs().size(), glyphCount) << name << "\n" << glyphs::Dump();
    }
};

TEST_F(CaptionPaintersTest, TitleCardsAroundTheScreenCentre)
{
    struct Case {
        int phase;
        std::vector<Text> lines;
    };
    const std::vector<Text> bonusCard = {{120, 76, 16, "BONUS"}, {120, 110, 16, "STAGE"}};
    const std::vector<Text> fallback = {{88, 76, 18, "WARNING!"}, {61, 120, 18, "BOSS AHEAD!"}};
    // A card centres on its position divided by 8, here 160 and 120. Each line starts half its
    // width to the left of 160: "STAGE 1" is 7 * 16 = 112 wide, so it starts at 104, and "SUNBEAMS
    // AMID THE TREES" is 23 * 14 = 322 wide, so it starts at -1. The label sits at 120 - 44 and
    // the name at 120 - 10. Phases 6 and 13 share the bonus card, and phases without a stage fall
    // back to the warning lines.
    const Case cases[] = {
        {1, {{104, 76, 16, "STAGE 1"}, {72, 110, 16, "GREEN HILLS"}}},
        {2, {{104, 76, 16, "STAGE 2"}, {64, 110, 16, "STARRY NIGHT"}}},
        {3, {{104, 76, 16, "STAGE 3"}, {72, 110, 16, "CLOUD COAST"}}},
        {4, {{104, 76, 16, "STAGE 4"}, {64, 110, 16, "VOLCANO PASS"}}},
        {5, {{104, 76, 16, "STAGE 5"}, {56, 110, 16, "CRYSTAL CAVES"}}},
        {6, bonusCard},
        {13, bonusCard},
        {7, {{104, 76, 16, "STAGE 7"}, {24, 110, 16, "SNOWFALL AND FIRS"}}},
        {8, {{104, 76, 16, "STAGE 8"}, {63, 110, 15, "DUSK OVER THE"}, {70, 140, 15, "CITY SKYLINE"}}},
        {9, {{104, 76, 16, "STAGE 9"}, {-1, 110, 14, "SUNBEAMS AMID THE TREES"}}},
        {10, {{96, 76, 16, "STAGE 10"}, {48, 110, 16, "DESERT PASSAGE"}}},
        {11, {{96, 76, 16, "STAGE 11"}, {16, 110, 16, "MOONLIT BARE WOODS"}}},
        {12, {{96, 76, 16, "STAGE 12"}, {20, 110, 14, "THE FLOATING ISLANDS"}}},
        {14, {{96, 76, 16, "STAGE 14"}, {104, 110, 16, "BLOSSOM"}, {56, 140, 16, "BY THE PAGODA"}}},
        {15, {{96, 76, 16, "STAGE 15"}, {32, 110, 16, "THE CORAL DEPTHS"}}},
        {16, {{96, 76, 16, "STAGE 16"}, {6, 110, 14, "THE FORTRESS AT SUNSET"}}},
        {17, {{96, 76, 16, "STAGE 17"}, {104, 110, 16, "HAUNTED"}}},
        {18, {{96, 76, 16, "STAGE 18"}, {48, 110, 16, "THE AURORA SKY"}}},
        {98, {{96, 76, 16, "GAUNTLET"}, {56, 110, 16, "ALL 18 BOSSES"}}},
        {99, {{40, 76, 16, "ALL IS WELL NOW"}, {104, 110, 16, "THE END"}}},
        {106, fallback},   // the bonus stages have no boss to name
        {113, fallback},
        {0, fallback},
        {19, fallback},
        {100, fallback},
        {122, fallback},
        {-3, fallback},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& card = Place(3, ObjectKind::TitleCard, 1901);
        card.posX = 1280;
        card.posY = 960;
        card.phase = c.phase;
        PaintTitleCard(3);
        ExpectCard(c.lines, "phase " + std::to_string(c.phase));
    }
}

TEST_F(CaptionPaintersTest, ATitleCardDividesItsPositionTowardZero)
{
    struct Case {
        int posX, posY;
        int x, y;   // of the stage label
    };
    // The division by 8 truncates toward zero: -9 / 8 gives -1, so the label is at -1 - 56 = -57
    // and -1 - 44 = -45, while 7 / 8 gives 0.
    const Case cases[] = {{1287, 967, 104, 76}, {-9, -9, -57, -45}, {7, 7, -56, -44}, {-1280, 0, -216, -44}};
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& card = Place(3, ObjectKind::TitleCard, 1901);
        card.posX = c.posX;
        card.posY = c.posY;
        card.phase = 3;
        PaintTitleCard(3);
        EXPECT_TRUE(HasLine(c.x, c.y, 16, 6, 1901, "STAGE 3")) << c.posX << ", " << c.posY;
    }
}

TEST_F(CaptionPaintersTest, BossNameCardsDrawNeitherStageNorFallbackLines)
{
    for (const int phase : {101, 105, 107, 112, 114, 121}) {
        ClearDrawQueue();
        GameObject& card = Place(3, ObjectKind::TitleCard, 1901);
        card.posX = 1280;
        card.posY = 960;
        card.phase = phase;
        PaintTitleCard(3);
        for (const DrawRequest& r : glyphs::Glyphs()) {
            // Every glyph of these phases lies on row 200, which is the centre row 120 plus 80.
            EXPECT_EQ(r.y, 200) << "phase " << phase << ": only the name, 80 pixels below the centre";
        }
    }
}

TEST_F(CaptionPaintersTest, NoticeCaptionsByPhase)
{
    struct Line {
        int x, y, font;
        std::string text;
    };
    struct Case {
        int phase;
        std::vector<Line> lines;
    };
    const std::vector<Line> middle = {
        {136, 90, 4, "GET SET"}, {83, 110, 4, "YOU ARE SAFE FOR A BIT"}, {90, 130, 4, "WHILE YOU BLINK. GO!"}};
    // Phases 1, 2 and 5 draw a one-glyph font-0 mark with the text 7 pixels to its right. Every
    // other phase tried, including -1, 0 and 4, draws the same three middle lines.
    const Case cases[] = {
        {1, {{122, 219, 0, "r"}, {129, 219, 3, "BOSS AHEAD!"}}},
        {2, {{118, 219, 0, "r"}, {125, 219, 3, "TIME ATTACK!"}}},
        {5, {{136, 219, 0, "r"}, {143, 219, 3, "WARNING"}}},
        {3, middle},
        {-1, middle},   // the respawn caption
        {0, middle},
        {4, middle},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& caption = Place(4, ObjectKind::NoticeCaption, 1902);
        caption.posX = 999;   // the captions sit at fixed places
        caption.posY = -999;
        caption.phase = c.phase;
        PaintNoticeCaption(4);
        size_t count = 0;
        for (const Line& line : c.lines) {
            EXPECT_TRUE(HasLine(line.x, line.y, 7, line.font, 1902, line.text)) << "phase " << c.phase;
            count += line.text.size();
        }
        EXPECT_EQ(glyphs::Glyphs().size(), count) << "phase " << c.phase;
    }
}

TEST_F(CaptionPaintersTest, TheTallyShowsCountsAndPointsOfEachItemType)
{
    SceneWork[1] = 12;
    SceneWork[2] = 3;
    SceneWork[3] = 1;
    GameObject& tally = Place(5, ObjectKind::BonusTally, 1901);
    tally.posX = 555;   // not used
    tally.phase = 4;
    PaintBonusTally(5);
    struct Piece {
        int frame, x, y;
    };
    // Each item type takes a row 50 pixels below the last. A row holds the item's own frame at x 8
    // and frames 4 and 5 at x 58 and 178.
    const Piece pieces[] = {{0, 8, 32}, {1, 8, 82}, {2, 8, 132}, {4, 58, 32},   {4, 58, 82},
                            {4, 58, 132}, {5, 178, 32}, {5, 178, 82}, {5, 178, 132}};
    std::vector<DrawRequest> sprites;
    for (const DrawRequest& r : glyphs::Requests()) {
        if (!glyphs::IsGlyph(r)) {
            sprites.push_back(r);
        }
    }
    ASSERT_EQ(sprites.size(), std::size(pieces));
    for (size_t i = 0; i < sprites.size(); i++) {
        EXPECT_EQ(sprites[i].kind, DrawRequestKind::Sprite) << i;
        EXPECT_EQ(sprites[i].handle, ItemFrame(pieces[i].frame)) << i;
        EXPECT_EQ(sprites[i].x, pieces[i].x) << i;
        EXPECT_EQ(sprites[i].y, pieces[i].y) << i;
        EXPECT_EQ(sprites[i].layer, 1901) << i;
        EXPECT_EQ(sprites[i].trans, 1) << i;
    }
    // Counts end at x 156 and points at 308: "12" at 16 per glyph starts at 124, and "1200" starts
    // at 308 - 64 = 244. Points are the count times 100, 1000 or 10000 by row.
    EXPECT_TRUE(HasLine(124, 47, 16, 6, 1901, "12"));
    EXPECT_TRUE(HasLine(244, 47, 16, 6, 1901, "1200"));
    EXPECT_TRUE(HasLine(140, 97, 16, 6, 1901, "3"));
    EXPECT_TRUE(HasLine(244, 97, 16, 6, 1901, "3000"));
    EXPECT_TRUE(HasLine(140, 147, 16, 6, 1901, "1"));
    EXPECT_TRUE(HasLine(228, 147, 16, 6, 1901, "10000"));
    EXPECT_EQ(Row(190).second, "") << "no closing line before every item is counted";
}

// Numbers wider than their field keep every digit, spilling to the left.
TEST_F(CaptionPaintersTest, TallyNumbersWiderThanTheirFieldShowWhole)
{
    struct Case {
        int row;   // item type
        int count;
        int countX;
        std::string countText;
        int pointsX;
        std::string pointsText;
    };
    const Case cases[] = {
        {2, 12, 124, "12", 212, "120000"},
        {2, 9, 140, "9", 228, "90000"},
        {1, 100, 108, "100", 212, "100000"},
        {0, 1000, 92, "1000", 212, "100000"},
        {2, 1000000, 44, "1000000", 148, "2147483647"},   // far past any stage: the points stop at the largest word
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        // The other counters are zeroed so each row holds only the case's own numbers.
        SceneWork[1] = SceneWork[2] = SceneWork[3] = 0;
        SceneWork[1 + c.row] = c.count;
        Place(5, ObjectKind::BonusTally, 1901);
        PaintBonusTally(5);
        const int y = 47 + 50 * c.row;
        EXPECT_TRUE(HasLine(c.countX, y, 16, 6, 1901, c.countText)) << c.count;
        EXPECT_TRUE(HasLine(c.pointsX, y, 16, 6, 1901, c.pointsText)) << c.count;
        // The row holds nothing but the count and its points, so no digit is dropped or drawn
        // twice.
        EXPECT_EQ(Row(y).second, c.countText + c.pointsText) << c.count;
    }
}

TEST_F(CaptionPaintersTest, APerfectTallyAddsItsClosingLine)
{
    SceneWork[1] = SceneWork[2] = SceneWork[3] = 0;
    for (const int phase : {9, 8, 0}) {
        ClearDrawQueue();
        GameObject& tally = Place(5, ObjectKind::BonusTally, 1901);
        tally.phase = phase;
        PaintBonusTally(5);
        // Only phase 9 draws the closing line.
        EXPECT_EQ(bool(HasLine(32, 190, 16, 6, 1901, "PERFECT! +100000")), phase == 9) << phase;
    }
}

TEST_F(CaptionPaintersTest, TheEpilogueBoxShowsAsManyGlyphsAsItsPhase)
{
    ResetTextBox(EpilogueTextBox);
    ASSERT_EQ(ParseMarkupText(EpilogueTextBox, "HELLO@1WORLD@ "), 11);
    // Five glyphs to a line puts the second word on the next row, 9 pixels lower.
    EpilogueTextBox.charsPerLine = 5;
    struct Case {
        int phase;
        std::string top;
        std::string second;
        std::string third;
    };
    const Case cases[] = {
        {0, "", "", ""},
        {3, "HEL", "", ""},
        {7, "HELLO", "WO", ""},
        {10, "HELLO", "WORLD", ""},
        {500, "HELLO", "WORLD", ""},   // stops at the end of the text
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& box = Place(6, ObjectKind::EpilogueText, 1901);
        box.posX = 40;   // pixels
        box.posY = 30;
        box.phase = c.phase;
        PaintEpilogueTextBox(6);
        // Row reports -1 for x when nothing is drawn on that row.
        EXPECT_EQ(Row(30), std::make_pair(c.top.empty() ? -1 : 40, c.top)) << c.phase;
        EXPECT_EQ(Row(39).second, c.second) << c.phase;
        if (c.second.size() > 0) {
            EXPECT_TRUE(HasLine(40, 39, 7, 1, 1901, c.second)) << "the second word in font 1";
        }
    }
}

// The font pictures each caption is drawn from have every glyph it uses:
// the large fonts lack most signs.
TEST(CaptionTexts, SheetOrderIsTheGlyphOrderOfTheFonts)
{
    // The sheet's glyph order must be the first GlyphCount entries of GlyphOrder.
    EXPECT_EQ(std::string(SheetGlyphOrder), std::string(GlyphOrder, GlyphCount));
    struct Case {
        int font;
        int glyph;
        bool drawn;
    };
    // Glyph sets differ by font: font 6 has glyphs 39 and 42 but not 40 or 43, and font 10 has
    // none of the glyphs tried.
    const Case cases[] = {{0, 57, true}, {6, 39, true}, {6, 40, false}, {6, 42, true}, {6, 43, false},
                          {7, 40, true}, {7, 41, false}, {8, 47, true}, {9, 48, false}, {10, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(FontHasGlyph(c.font, c.glyph), c.drawn) << c.font << " " << c.glyph;
    }
}

// A caption fading in over a coloured background, drawn from the generated
// system sheet.
class CaptionPictureTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        previous_ = std::filesystem::current_path();
        // The working directory is switched to the asset directory for the graphics set to load,
        // and TearDown switches it back.
        std::filesystem::current_path(ZV_ASSET_DIR);
        // No stereo mode and no shake, so the captions land where the golden image expects them.
        StereoViewMode = 0;
        ScreenShakeX = 0;
        ScreenShakeY = 0;
        LoadGraphicsSet(GraphicsSet::Stage1);
    }
    void TearDown() override
    {
        DeleteAllImages();
        std::filesystem::current_path(previous_);
        WorldTest::TearDown();
    }
    std::filesystem::path previous_;
};

TEST_F(CaptionPictureTest, ACaptureCaptionFadingIn)
{
    ClearDrawQueue();
    QueueBox(0, 0, 0, 2559, 1919, MakeColour(30, 60, 110), 1, -1, 1);
    // Three moments of the fade, one under the other.
    const int alphas[] = {64, 160, 255};
    for (int i = 0; i < 3; i++) {
        GameObject& timer = ObjectPool[10 + i];
        timer.kind = ObjectKind::AttackTimer;
        timer.drawPriority = 1900;
        timer.countdown = 60;
        timer.phase = 25000;
        // Positions are in eighths of a pixel, so the three captions sit 20, 60 and 100 pixels
        // down.
        timer.posY = 8 * (20 + 40 * i);
        timer.alpha = alphas[i];
        timer.blendMode = 1;
        PaintAttackTimer(10 + i);
    }
    ClearDrawTarget();
    FlushDrawQueue();
    const PixelSurface& screen = BackBuffer();
    const int left = 96;
    const int top = 16;
    PixelSurface picture;
    // The cut-out keeps the screen's pitch, so each of its rows starts one full screen row below
    // the last.
    picture.pixels = screen.pixels + static_cast<size_t>(top) * screen.pitch + left;
    picture.width = 128;
    picture.height = 120;
    picture.pitch = screen.pitch;
    golden::ExpectMatchesGolden(picture, "capture_caption_fading_in");
}

}  // namespace
