// The time-record screen: the rows of the shown difficulty, the cursor and
// the clearing of one difficulty's records.
#include <string>

#include "flow/end_screen_fixture.h"
#include "framework/draw_queue.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/glyph_capture.h"
#include "objects/paint_dispatch.h"
#include "objects/spawn.h"

namespace {

using glyphs::HasLine;
using glyphs::Row;

constexpr int Up = 0x8;
constexpr int Down = 0x1;
constexpr int Left = 0x2;
constexpr int Right = 0x4;
constexpr int Confirm = 0x10;
constexpr int Cancel = 0x20;

class TimeRecordScreenTest : public EndScreenTest {
protected:
    void SetUp() override
    {
        EndScreenTest::SetUp();
        std::fill(&TimeRecords[0][0][0], &TimeRecords[0][0][0] + 4 * 20 * 8, 0);
        glyphs::UseCountingFontHandles();
        Difficulty = 1;
        screen_ = SpawnObject(ObjectKind::TimeRecordScreen, 0, 0, 0);
        FocusObject = screen_;
        ObjectPool[screen_].posY = 20;
    }

    GameObject& Screen() { return ObjectPool[screen_]; }

    void Paint()
    {
        ClearDrawQueue();
        PaintObjects();
    }

    // The font of the glyph at pixel (x, y), or -1 when there is none.
    static int FontAt(int x, int y)
    {
        for (const DrawRequest& r : glyphs::Glyphs()) {
            if (r.x == x && r.y == y) {
                return glyphs::FontOf(r);
            }
        }
        return -1;
    }

    static bool BannerQueued(int handle)
    {
        for (const DrawRequest& r : glyphs::Requests()) {
            if (r.kind == DrawRequestKind::Sprite && r.handle == handle) {
                return r.x == 150 && r.y == 220 && r.layer == 900;
            }
        }
        return false;
    }

    int screen_ = -1;
};

TEST_F(TimeRecordScreenTest, EachDifficultyShowsItsOwnRecords)
{
    // Boss 2 has attacks 0-3: a time of 2 seconds and one under a second.
    TimeRecords[1][2][0] = 125;
    TimeRecords[1][2][1] = 59;
    TimeRecords[2][5][3] = 600;
    Screen().age = 1;
    Paint();
    EXPECT_TRUE(HasLine(122, 8, 7, 1, 900, "TIME RECORD"));
    EXPECT_TRUE(HasLine(23, 21, 7, 1, 900, "1"));
    EXPECT_TRUE(HasLine(37, 21, 7, 3, 900, "?????????"));
    EXPECT_TRUE(HasLine(37, 31, 7, 3, 900, "DOVRA"));
    EXPECT_TRUE(HasLine(127, 31, 7, 0, 900, "2"));
    EXPECT_TRUE(HasLine(144, 31, 7, 0, 900, "??"));
    EXPECT_TRUE(HasLine(192, 31, 7, 0, 900, "??"));   // an attack not yet captured
    EXPECT_TRUE(HasLine(216, 31, 7, 5, 900, "--"));   // no fifth attack
    EXPECT_TRUE(HasLine(120, 21, 7, 5, 900, "--"));   // an unknown boss shows no cells
    EXPECT_TRUE(HasLine(37, 61, 7, 3, 900, "?????????"));
    EXPECT_EQ(Row(191).second, std::string("18?????????") + "----------------");
    // Tabs: the shown difficulty in font 3, the others in font 2.
    EXPECT_TRUE(HasLine(16, 203, 7, 2, 900, "EASY"));
    EXPECT_TRUE(HasLine(51, 203, 7, 3, 900, "NORMAL"));
    EXPECT_TRUE(HasLine(100, 203, 7, 2, 900, "HARD"));
    EXPECT_TRUE(HasLine(16, 215, 7, 4, 900, "CLEAR"));
    EXPECT_TRUE(HasLine(16, 227, 7, 1, 900, "BACK"));   // the exit row in the cursor font

    Screen().angle = 2;
    Paint();
    EXPECT_TRUE(HasLine(37, 31, 7, 3, 900, "?????????"));
    EXPECT_TRUE(HasLine(37, 61, 7, 3, 900, "BRISENDOR"));
    EXPECT_TRUE(HasLine(192, 61, 7, 0, 900, "10"));
}

TEST_F(TimeRecordScreenTest, TheSelectedCellShowsItsAttacksBannerOnlyWithATime)
{
    SpellCardBanners[1][0] = 0x6100;
    SpellCardBanners[1][1] = 0x6101;
    TimeRecords[1][2][0] = 125;
    TimeRecords[1][2][1] = 59;
    Screen().posY = 1;
    Screen().posX = 0;
    Screen().age = 2;
    Paint();
    EXPECT_TRUE(BannerQueued(0x6100));
    EXPECT_EQ(FontAt(127, 31), 2);
    Screen().posX = 1;
    Paint();
    EXPECT_FALSE(BannerQueued(0x6101));
    EXPECT_EQ(FontAt(144, 31), 2);
    Screen().posX = 5;
    Paint();
    EXPECT_EQ(FontAt(240, 31), 2);   // a missing attack's mark shows the cursor too
}

TEST_F(TimeRecordScreenTest, TheCursorWrapsAndKeepsItsColumn)
{
    Press(Down);
    EXPECT_EQ(Screen().posY, 0);
    Press(Up);
    EXPECT_EQ(Screen().posY, 20);
    Press(Down);
    for (int i = 0; i < 9; i++) {
        Press(Right);
    }
    EXPECT_EQ(Screen().posX, 7);
    Press(Left);
    Press(Down);
    Press(Down);
    EXPECT_EQ(Screen().posY, 2);
    EXPECT_EQ(Screen().posX, 6);
    // Every press sounds, also at the edge of the row.
    EXPECT_EQ(EffectPlays(SoundId::Cursor), 3 + 9 + 1 + 2);
    // Up and down held together move once, up first.
    Frame(Up | Down);
    Frame(Up | Down);
    EXPECT_EQ(Screen().posY, 1);
}

TEST_F(TimeRecordScreenTest, TheDifficultyRowStaysWithinTheThreeTables)
{
    Screen().posY = 18;
    Press(Right);
    Press(Right);
    EXPECT_EQ(Screen().angle, 2);
    for (int i = 0; i < 3; i++) {
        Press(Left);
    }
    EXPECT_EQ(Screen().angle, 0);
    EXPECT_EQ(EffectPlays(SoundId::Cursor), 5);

    // A difficulty from a damaged settings file shows no records and is
    // brought back by the first press.
    TimeRecords[3][1][1] = 600;
    Screen().angle = 77;
    Paint();
    EXPECT_TRUE(HasLine(37, 21, 7, 3, 900, "?????????"));
    Press(Right);
    EXPECT_EQ(Screen().angle, 2);
}

TEST_F(TimeRecordScreenTest, ClearingEmptiesOnlyTheShownDifficulty)
{
    for (int d = 0; d < 4; d++) {
        TimeRecords[d][1][1] = 300;
        TimeRecords[d][18][7] = 900;
    }
    Screen().posY = 19;
    Press(Confirm);
    EXPECT_EQ(TimeRecords[1][1][1], 0);
    EXPECT_EQ(TimeRecords[1][18][7], 0);
    for (int d : {0, 2, 3}) {
        EXPECT_EQ(TimeRecords[d][1][1], 300);
        EXPECT_EQ(TimeRecords[d][18][7], 900);
    }
    EXPECT_EQ(FocusObject, screen_);

    Screen().angle = -4;
    TimeRecords[1][1][1] = 300;
    Press(Confirm);
    EXPECT_EQ(TimeRecords[1][1][1], 300);
}

TEST_F(TimeRecordScreenTest, TheExitRowAndTheCancelBitGoBackToTheTitleAndSave)
{
    ScopedTempFolder folder("zv_time_records");
    TimeRecords[1][4][2] = 480;
    Frame(Confirm);
    EXPECT_EQ(FocusKind(), ObjectKind::TitleScreen);
    EXPECT_EQ(CountKind(ObjectKind::TimeRecordScreen), 0);
    EXPECT_TRUE(std::filesystem::exists("playdata.dat"));

    ResetAllObjectsExcept(-1);
    screen_ = SpawnObject(ObjectKind::TimeRecordScreen, 0, 0, 0);
    FocusObject = screen_;
    Screen().posY = 7;
    Frame(Cancel);
    EXPECT_EQ(FocusKind(), ObjectKind::TitleScreen);
    EXPECT_EQ(CountKind(ObjectKind::TimeRecordScreen), 0);
}

}  // namespace
