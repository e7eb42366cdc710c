/*
 * Tests the painters for the score HUD, the attack timer, the continue and game-over captions and
 * the ranking table. Each test calls a painter on one pooled object and inspects the draw queue it
 * leaves, using the glyph-capture helpers HasLine and Row to find text by position, size, font,
 * layer and content. HudPaintersTest gives the HUD sprite frames traceable handles and saves and
 * restores the ranking scores and name-entry state that its tests change. HudPictureTest instead
 * loads a real graphics set, flushes the queue onto the back buffer and compares two pixel bands
 * with a golden image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/flow_globals.h"
#include "flow/name_texts.h"
#include "framework/draw_queue.h"
#include "framework/frame_pacing.h"
#include "framework/screen_modes.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/glyph_capture.h"
#include "objects/screen_painters.h"
#include "objects/world_fixture.h"
#include "platform/platform.h"
#include "support/golden_image.h"

namespace {

using glyphs::HasLine;
using glyphs::Row;

class HudPaintersTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ClearDrawQueue();
        glyphs::UseCountingFontHandles();
        for (int frame = 0; frame < 4; frame++) {
            // Each of the four frames of sprite set 13 gets its own handle, so HudPieces can tell
            // which HUD piece a sprite request drew.
            SpriteSetTable[13].frames[frame] = HudFrame(frame);
        }
        // All four ranking tables, 4 × RankingEntries scores, are saved because the ranking tests
        // write RankingScores[1]; TearDown copies them back in the same layout.
        std::copy(&RankingScores[0][0], &RankingScores[0][0] + 4 * RankingEntries, &savedRankingScores_[0][0]);
        savedNameEntry_ = NameEntryState;
        // The shown frame rate is pinned, so the FPS line reads "60" in every test.
        FramePacing.shownFps = 60;
    }
    void TearDown() override
    {
        std::copy(&savedRankingScores_[0][0], &savedRankingScores_[0][0] + 4 * RankingEntries, &RankingScores[0][0]);
        NameEntryState = savedNameEntry_;
        // Difficulty is changed by the ranking tests but is not saved, so it is forced back to 0.
        Difficulty = 0;
        WorldTest::TearDown();
    }

    // The handle for HUD frame `frame`; the values only have to differ from frame to frame.
    static int HudFrame(int frame) { return 7700 + frame; }

    // Puts an object of `kind` into `slot`, drawn from the sprite set of the same number and at
    // the given priority, and returns it so the test can set more fields.
    static GameObject& Place(int slot, int kind, int priority)
    {
        GameObject& object = ObjectPool[slot];
        object.kind = kind;
        object.spriteSet = kind;
        object.drawPriority = priority;
        object.age = 1;
        return object;
    }

    // Pixel positions of the HUD sprites of one frame, in queueing order.
    static std::vector<std::pair<int, int>> HudPieces(int frame)
    {
        std::vector<std::pair<int, int>> at;
        for (const DrawRequest& r : glyphs::Requests()) {
            if (r.kind == DrawRequestKind::Sprite && r.handle == HudFrame(frame)) {
                // This check runs for every matching request, so each HUD sprite in the frame must
                // be queued as fixed.
                EXPECT_EQ(r.fixed, 1) << "HUD pieces stay still in a shake";
                at.push_back({r.x, r.y});
            }
        }
        return at;
    }

    // Same shape as the first four rows of RankingScores, matching the copies in SetUp and
    // TearDown.
    int savedRankingScores_[4][RankingEntries] = {};
    NameEntryStateRecord savedNameEntry_{};
};

TEST_F(HudPaintersTest, LivesShowTenIconsFirstThenSingleIcons)
{
    using Positions = std::vector<std::pair<int, int>>;
    struct Case {
        int lives;
        int stored;
        Positions tens;
        Positions ones;
    };
    // With 99 lives: nine ten-icons 8 px apart from x 8 at y 218, then nine single icons 7 px
    // apart starting at x 80 = 8 + 8 × 9 at y 227.
    Positions ninetyNineTens;
    Positions ninetyNineOnes;
    for (int i = 0; i < 9; i++) {
        ninetyNineTens.push_back({8 + 8 * i, 218});
        ninetyNineOnes.push_back({80 + 7 * i, 227});
    }
    // Single icons start where the tens end, at 8 + 8 × tens (25 lives: tens at 8 and 16, ones
    // from 24). 150 lives is stored back as 99. Zero and negative counts draw nothing and are left
    // unchanged.
    const Case cases[] = {
        {25, 25, {{8, 218}, {16, 218}}, {{24, 227}, {31, 227}, {38, 227}, {45, 227}, {52, 227}}},
        {150, 99, ninetyNineTens, ninetyNineOnes},
        {99, 99, ninetyNineTens, ninetyNineOnes},
        {10, 10, {{8, 218}}, {}},
        {3, 3, {}, {{8, 227}, {15, 227}, {22, 227}}},
        {0, 0, {}, {}},
        {-4, -4, {}, {}},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        PlayerState.lives = c.lives;
        Place(2, ObjectKind::ScoreWatcher, 1900);
        PaintScoreHud(2);
        EXPECT_EQ(PlayerState.lives, c.stored) << c.lives;
        // Frame 2 is the ten-life icon and frame 3 the single-life icon.
        EXPECT_EQ(HudPieces(2), c.tens) << c.lives;
        EXPECT_EQ(HudPieces(3), c.ones) << c.lives;
    }
}

TEST_F(HudPaintersTest, ScoresStageAndFrameRate)
{
    PlayerRecord.score = 345;
    StageNumber = 3;
    GameObject& hud = Place(2, ObjectKind::ScoreWatcher, 1900);
    hud.scoreValue = 12000;
    PaintScoreHud(2);
    EXPECT_EQ(HudPieces(0), (std::vector<std::pair<int, int>>{{8, 2}}));
    EXPECT_EQ(HudPieces(1), (std::vector<std::pair<int, int>>{{200, 2}}));
    // Nine-digit fields ending at x 108 and 305.
    EXPECT_TRUE(HasLine(80, 2, 7, 0, 1900, "12000"));
    // Numbers are right-aligned 7 px per digit, so the first digit sits at end − 7 × (digits − 1):
    // 12000 at 108 − 28 = 80, and 345 at 305 − 14 = 291.
    EXPECT_TRUE(HasLine(291, 2, 7, 0, 1900, "345"));
    // Both scores and nothing else are on row 2, so the nine-digit fields draw no leading zeros.
    EXPECT_EQ(Row(2).second, "12000345");
    EXPECT_TRUE(HasLine(257, 230, 7, 0, 1900, "STAGE"));
    EXPECT_TRUE(HasLine(304, 230, 7, 0, 1900, "3"));
    EXPECT_TRUE(HasLine(271, 220, 7, 1, 1900, "FPS"));
    EXPECT_TRUE(HasLine(297, 220, 7, 1, 1900, "60"));
    EXPECT_EQ(Row(208).second, "") << "no extend caption without its countdown";
}

TEST_F(HudPaintersTest, TheStaffRollHidesStageAndFrameRateAndTheExtendCaptionFollowsItsCountdown)
{
    struct Case {
        int stage;
        int countdown;
        bool stageShown;
        bool extendShown;
    };
    // Stages 18 and 89 show the stage and FPS rows, while 90 and 99 hide them. The "+1 LIFE"
    // caption follows only a nonzero countdown, whatever the stage.
    const Case cases[] = {{18, 0, true, false}, {89, 1, true, true}, {90, 120, false, true}, {99, 0, false, false}};
    for (const Case& c : cases) {
        ClearDrawQueue();
        StageNumber = c.stage;
        GameObject& hud = Place(2, ObjectKind::ScoreWatcher, 1900);
        hud.countdown = c.countdown;
        PaintScoreHud(2);
        EXPECT_EQ(Row(230).second.empty(), !c.stageShown) << c.stage;
        EXPECT_EQ(Row(220).second.empty(), !c.stageShown) << c.stage;
        EXPECT_EQ(bool(HasLine(8, 208, 7, 3, 1900, "+1 LIFE")), c.extendShown) << c.countdown;
    }
}

TEST_F(HudPaintersTest, TheTimerShowsWholeSecondsHalfTransparent)
{
    struct Case {
        int timer;
        const char* seconds;   // null: no timer at all
    };
    // Whole seconds are timer / 60, shown as two digits modulo 100: 5999 → 99, and 6000 → 100 →
    // "00". A timer of 0 or below queues nothing at all.
    const Case cases[] = {
        {59, "00"}, {60, "01"}, {600, "10"}, {5999, "99"}, {6000, "00"}, {0, nullptr}, {-60, nullptr},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& timer = Place(4, ObjectKind::AttackTimer, 1900);
        timer.timer = c.timer;
        PaintAttackTimer(4);
        if (c.seconds == nullptr) {
            EXPECT_EQ(DrawRequestCount, 0) << c.timer;
            continue;
        }
        EXPECT_TRUE(HasLine(146, 2, 7, 0, 1900, "TIME")) << c.timer;
        EXPECT_TRUE(HasLine(142, 14, 18, 6, 1905, c.seconds)) << c.timer;
        const std::vector<DrawRequest> q = glyphs::Requests();
        int blends = 0;
        // Exactly two blend requests bracket the digits on layer 1905. The one on 1904 sets trans
        // 1 with handle 128, and the one on 1906 sets both back to 0.
        for (const DrawRequest& r : q) {
            if (r.kind == DrawRequestKind::Blend) {
                blends++;
                EXPECT_EQ(r.layer == 1904 ? 1 : 0, r.trans);
                EXPECT_EQ(r.layer == 1904 ? 128 : 0, r.handle);
                EXPECT_TRUE(r.layer == 1904 || r.layer == 1906) << r.layer;
            }
        }
        EXPECT_EQ(blends, 2);
    }
}

TEST_F(HudPaintersTest, TheCaptureBonusIsCentredUnderItsCaption)
{
    struct Case {
        int bonus;
        int x;
        const char* shown;
    };
    const Case cases[] = {
        {9999, 138, "9999"},         {10000, 133, "10000"},       {0, 171, "0"},
        {999999, 127, "999999"},     {1000000, 122, "1000000"},
        {12345678, 116, "12345678"},   // all eight digits, not the lowest seven
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& timer = Place(4, ObjectKind::AttackTimer, 1900);
        timer.countdown = 30;
        timer.phase = c.bonus;
        // The caption's y follows posY / 8: 800 → 100 here and 640 → 80 in the next test; the
        // bonus row is 16 px lower, at 116.
        timer.posY = 800;
        // The object's alpha and blend mode must reach every glyph as a SpriteBlended request.
        timer.alpha = 90;
        timer.blendMode = 1;
        PaintAttackTimer(4);
        EXPECT_TRUE(HasLine(105, 100, 11, 8, 1900, "WELL DONE!")) << c.bonus;
        EXPECT_EQ(Row(116), std::make_pair(c.x, std::string(c.shown))) << c.bonus;
        for (const DrawRequest& r : glyphs::Glyphs()) {
            EXPECT_EQ(r.kind, DrawRequestKind::SpriteBlended);
            EXPECT_EQ(r.blendParam, 90);
            EXPECT_EQ(r.blendMode, 1);
        }
    }
}

TEST_F(HudPaintersTest, AFailedAttackShowsItsCaptionOnlyForPhaseMinusOne)
{
    struct Case {
        int countdown;
        int phase;
        bool failed;
        bool captured;
    };
    // "FAILED" needs a nonzero countdown and phase exactly −1. "WELL DONE!" needs a nonzero
    // countdown and a bonus phase (1 but not 0 countdown with phase 500).
    const Case cases[] = {{10, -1, true, false}, {10, -2, false, false}, {0, -1, false, false}, {0, 500, false, false},
                          {1, 500, false, true}};
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& timer = Place(4, ObjectKind::AttackTimer, 1900);
        timer.countdown = c.countdown;
        timer.phase = c.phase;
        timer.posY = 640;
        PaintAttackTimer(4);
        EXPECT_EQ(bool(HasLine(136, 80, 8, 9, 1900, "FAILED")), c.failed) << c.countdown << " " << c.phase;
        EXPECT_EQ(bool(HasLine(105, 80, 11, 8, 1900, "WELL DONE!")), c.captured) << c.countdown << " " << c.phase;
    }
}

TEST_F(HudPaintersTest, TheContinuePromptCountsNineDownToZero)
{
    struct Case {
        int timer;
        char digit;
    };
    // The digit is timer / 60 clamped to 0..9: 599 and 540 → 9, 539 → 8, 59 → 0, 6000 → 9, and
    // −600 → 0.
    const Case cases[] = {{599, '9'}, {540, '9'}, {539, '8'}, {60, '1'}, {59, '0'}, {0, '0'},
                          {6000, '9'}, {-600, '0'}};
    // The remaining continues are drawn as a number at y 155 beside the "CONTINUES" caption.
    PlayerState.continues = 7;
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& prompt = Place(5, ObjectKind::ContinuePrompt, 1901);
        prompt.timer = c.timer;
        PaintContinuePrompt(5);
        EXPECT_TRUE(HasLine(84, 80, 18, 6, 1901, "CONTINUE?"));
        EXPECT_TRUE(HasLine(151, 120, 18, 6, 1901, std::string(1, c.digit))) << c.timer;
        // Only one glyph is on row 120, so the countdown never draws two digits.
        EXPECT_EQ(Row(120).second.size(), 1u);
        EXPECT_TRUE(HasLine(126, 155, 7, 0, 1901, "7"));
        EXPECT_TRUE(HasLine(140, 155, 7, 0, 1901, "CONTINUES"));
    }
}

TEST_F(HudPaintersTest, GameOverCaption)
{
    Place(6, ObjectKind::GameOver, 1901);
    PaintGameOver(6);
    EXPECT_TRUE(HasLine(84, 100, 18, 6, 1901, "GAME OVER"));
    // Nine requests, one per character of "GAME OVER"; the painter queues nothing else.
    EXPECT_EQ(DrawRequestCount, 9);
}

TEST_F(HudPaintersTest, TheRankingTableIsClippedAboveTheBottomRows)
{
    RankingScores[1][0] = 123456789;
    RankingScores[1][1] = 10000;
    Difficulty = 1;
    GameObject& table = Place(7, ObjectKind::RankingDisplay, 1910);
    table.posX = 20;
    table.posY = 10;
    // Positions follow posX and posY: "RANK" is at (posX + 17, posY + 12), which is (37, 22) here
    // and (17, 12) for an object at 0.
    table.state = 1;
    PaintRankingTable(7);
    const std::vector<DrawRequest> q = glyphs::Requests();
    ASSERT_GE(q.size(), 2u);
    // The table is drawn inside a clip rectangle that ends at y 199, set on layer 1909 before the
    // text on 1911. A second clip request on 1912 restores the full 319 × 239 screen.
    EXPECT_EQ(q.front().kind, DrawRequestKind::ClipRect);
    EXPECT_EQ(q.front().layer, 1909);
    EXPECT_EQ(q.front().x2, 319);
    EXPECT_EQ(q.front().y2, 199);
    EXPECT_EQ(q.back().kind, DrawRequestKind::ClipRect);
    EXPECT_EQ(q.back().layer, 1912);
    EXPECT_EQ(q.back().x2, 319);
    EXPECT_EQ(q.back().y2, 239);

    EXPECT_TRUE(HasLine(37, 22, 7, 1, 1911, "RANK"));
    EXPECT_TRUE(HasLine(113, 22, 7, 4, 1911, "SCORE"));
    EXPECT_TRUE(HasLine(201, 22, 7, 2, 1911, "NAME"));
    const char* ranks[] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH"};
    for (int k = 0; k < 7; k++) {
        // Entry rows are 14 px apart, starting 31 px below the object.
        const int y = 41 + 14 * k;
        EXPECT_TRUE(HasLine(45, y, 7, 3, 1911, ranks[k]));
        std::string name;
        for (int i = 0; i < 3; i++) {
            // Ranking names store indices into GlyphOrder, three per entry.
            name += GlyphOrder[RankingNames[1][k][i]];
        }
        EXPECT_TRUE(HasLine(201, y, 8, 0, 1911, name));
    }
    // 123456789 is shown as "99999999", so stored scores are capped at eight digits.
    EXPECT_TRUE(HasLine(89, 41, 8, 0, 1911, "99999999")) << "a larger score shows as eight nines";
    EXPECT_TRUE(HasLine(113, 55, 8, 0, 1911, "10000"));
    // The difficulty caption for Difficulty 1 sits 129 px below the object.
    EXPECT_TRUE(HasLine(110, 139, 7, 5, 1911, " NORMAL"));
}

TEST_F(HudPaintersTest, TheDifficultyCaptionFollowsTheGlobalDifficulty)
{
    struct Case {
        int difficulty;
        const char* text;
        int font;
    };
    // Difficulties 0 to 2 use font 5 with padded captions, 3 shows "NIGHTMARE" in font 0, and
    // values outside 0..3 draw nothing on that row.
    const Case cases[] = {{0, " EASY ", 5}, {1, " NORMAL", 5}, {2, " HARD ", 5}, {3, "NIGHTMARE", 0}, {4, "", 0},
                          {-1, "", 0}};
    for (const Case& c : cases) {
        ClearDrawQueue();
        Difficulty = c.difficulty;
        Place(7, ObjectKind::RankingDisplay, 1910);
        PaintRankingTable(7);
        EXPECT_EQ(Row(129).second, c.text) << c.difficulty;
        if (c.text[0] != '\0') {
            EXPECT_TRUE(HasLine(90, 129, 7, c.font, 1911, c.text));
        }
    }
}

TEST_F(HudPaintersTest, ARankingRowOutsideTheTableShowsNoEntries)
{
    for (const int state : {4, -1, 1000000}) {
        ClearDrawQueue();
        GameObject& table = Place(7, ObjectKind::RankingDisplay, 1910);
        table.state = state;
        PaintRankingTable(7);
        // "1ST" alone on row 31 means the first entry shows no score or name for a state outside
        // the table, while the header still draws.
        EXPECT_EQ(Row(31).second, "1ST") << state;
        EXPECT_TRUE(HasLine(17, 12, 7, 1, 1911, "RANK")) << state;
    }
}

TEST_F(HudPaintersTest, TheNameEntryCursorBlinksInTheNextCell)
{
    NameEntryState.rankedRow = 2;
    NameEntryState.glyphsEntered = 1;
    NameEntryState.cursor = 3;   // C
    struct Case {
        int kind;
        int age;
        int cursor;
        bool shown;
    };
    // The cursor blinks with a 16-tick period, shown for ages 0 to 7 and hidden for 8 to 15. It
    // needs kind 20 and a cursor within 0..29.
    const Case cases[] = {
        {20, 0, 3, true},   {20, 7, 3, true},   {20, 8, 3, false},  {20, 15, 3, false}, {20, 16, 3, true},
        {19, 0, 3, false},  {20, 0, 30, false}, {20, 0, -1, false}, {20, 0, 29, true},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        NameEntryState.cursor = c.cursor;
        GameObject& table = Place(7, c.kind, 1910);
        table.age = c.age;
        table.state = 0;
        PaintRankingTable(7);
        // The cursor cell is the second of the name's three on row 2.
        int inCell = 0;
        // With the object at 0, row 2 lies at 31 + 14 × 2 = 59 and its name cells at x 181, 189
        // and 197. The stored name glyph is always in the middle cell, and a shown cursor adds a
        // second glyph there.
        for (const DrawRequest& r : glyphs::Glyphs()) {
            inCell += r.x == 189 && r.y == 59 ? 1 : 0;
        }
        EXPECT_EQ(inCell, c.shown ? 2 : 1) << "kind " << c.kind << " age " << c.age << " cursor " << c.cursor;
        if (c.shown) {
            // The blinking glyph is the one the cursor selects, NameEntryGlyphs mapped through
            // GlyphOrder.
            const char expected = GlyphOrder[NameEntryGlyphs[c.cursor]];
            EXPECT_TRUE(HasLine(189, 59, 8, 0, 1911, std::string(1, expected)));
        }
    }
}

// Pictures drawn from the generated system sheet, as the game loads it.
class HudPictureTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        previous_ = std::filesystem::current_path();
        // The working directory moves to the asset folder so LoadGraphicsSet finds its files by
        // relative path. TearDown restores it after freeing the images.
        std::filesystem::current_path(ZV_ASSET_DIR);
        // Stereo view and screen shake are zeroed so the drawn picture does not depend on them.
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

    // Draws the queue on a black screen and keeps the rows asked for, one
    // band under the other.
    static std::vector<uint32_t> DrawRows(const std::vector<std::pair<int, int>>& bands, int* height)
    {
        // The target is cleared before flushing, so only this queue's pixels end up on the black
        // screen.
        ClearDrawTarget();
        FlushDrawQueue();
        const PixelSurface& screen = BackBuffer();
        std::vector<uint32_t> pixels;
        *height = 0;
        for (const auto& band : bands) {
            for (int y = band.first; y < band.second; y++) {
                // Each row copies `width` pixels from its pitch-strided start, so the result is
                // packed with no padding. Band ends are exclusive.
                pixels.insert(pixels.end(), screen.pixels + static_cast<size_t>(y) * screen.pitch,
                              screen.pixels + static_cast<size_t>(y) * screen.pitch + screen.width);
                (*height)++;
            }
        }
        return pixels;
    }

    std::filesystem::path previous_;
};

TEST_F(HudPictureTest, ScoreLivesStageAndTimer)
{
    PlayerRecord.score = 34560;
    PlayerState.lives = 13;
    StageNumber = 3;
    FramePacing.shownFps = 60;
    GameObject& hud = ObjectPool[2];
    hud.kind = ObjectKind::ScoreWatcher;
    hud.spriteSet = 13;
    hud.drawPriority = 1900;
    hud.scoreValue = 120000;
    hud.countdown = 60;
    GameObject& timer = ObjectPool[3];
    timer.kind = ObjectKind::AttackTimer;
    timer.spriteSet = 205;
    timer.drawPriority = 1900;
    // 1530 frames is 25 whole seconds, so the timer shows "25".
    timer.timer = 25 * 60 + 30;
    ClearDrawQueue();
    PaintScoreHud(2);
    PaintAttackTimer(3);
    // The top band (scores, timer) over the bottom band (extend caption,
    // lives, frame rate, stage).
    int height = 0;
    // Rows 0–35 and 204–239 give a 72-row picture.
    std::vector<uint32_t> pixels = DrawRows({{0, 36}, {204, 240}}, &height);
    PixelSurface picture;
    picture.pixels = pixels.data();
    picture.width = 320;
    picture.height = height;
    // The pitch equals the width because DrawRows packs the rows.
    picture.pitch = 320;
    golden::ExpectMatchesGolden(picture, "hud_score_lives_timer");
}

}  // namespace
