// The name entry: the cursor's walk over the glyph table, typing and
// deleting into the ranking row, and the name a cut-short entry leaves.
#include <string>

#include "flow/end_screen_fixture.h"
#include "flow/end_screen_texts.h"
#include "objects/player_record.h"
#include "objects/spawn.h"

namespace {

constexpr int Left = 0x2;
constexpr int Right = 0x4;
constexpr int Shot = 0x10;

class NameEntryTest : public EndScreenTest {
protected:
    void SetUp() override
    {
        EndScreenTest::SetUp();
        // Name and SetName read and write RankingNames[1], the table for the Difficulty of 1 set
        // here. A score of 9000 must land in row 2, and the assertion stops every test if it does
        // not.
        Difficulty = 1;
        PlayerRecord.score = 9000;
        row_ = InsertRankingEntry();
        ASSERT_EQ(row_, 2);
        // With the latches cleared, the first key a test holds counts as a fresh press and is not
        // taken for one still held.
        PlayerState.shotLatch = PlayerState.autoShotLatch = PlayerState.directionLatch = 0;
    }

    int SpawnEntry(int y)
    {
        // The x is fixed at 44. Tests pass 49 as the height the table rests at, or 200 to watch it
        // slide up.
        FocusObject = SpawnObject(ObjectKind::NameEntry, 44, y, 0);
        return FocusObject;
    }

    // The ranking row's name as text.
    std::string Name() const
    {
        std::string name;
        for (int glyph : RankingNames[1][row_]) {
            // A glyph index outside 0..GlyphCount-1 shows as '#'. A bad write then shows up in the
            // compared string, and GlyphOrder is never read out of range.
            name += glyph >= 0 && glyph < GlyphCount ? GlyphOrder[glyph] : '#';
        }
        return name;
    }

    void SetName(const char* text)
    {
        for (int i = 0; i < 3; i++) {
            // Each character becomes its position in GlyphOrder, so text must hold at least three
            // characters.
            RankingNames[1][row_][i] = static_cast<int>(std::string(GlyphOrder).find(text[i]));
        }
    }

    // L, R and S press left, right and the shot key; B left and right at once.
    static void Play(const std::string& keys)
    {
        for (char key : keys) {
            // Any other character, by the test's convention 'B', presses left and right together.
            Press(key == 'L' ? Left : key == 'R' ? Right : key == 'S' ? Shot : Left | Right);
        }
    }

    int row_ = 0;
};

TEST_F(NameEntryTest, CursorAndTyping)
{
    struct Case {
        const char* keys;
        const char* name;
        int cursor;
        int entered;
    };
    // 29 is end and 28 is delete. With nothing entered, a left from 29 skips delete to 27; with
    // three entered, only 28 and 29 can be reached. For example "LSRRRRS": left reaches 27 and
    // types '.', four rights go 28, 29, 0, 1, and the shot types glyph 1, which gives ".A ". In
    // "RRSLLLSS" the first S after the lefts deletes the 'A', and the last does nothing.
    const Case cases[] = {
        {"", "   ", 29, 0},
        {"R", "   ", 0, 0},
        {"L", "   ", 27, 0},          // no glyph to delete: delete is stepped over
        {"B", "   ", 27, 0},          // both at once: one move, to the left
        {"RRS", "A  ", 1, 1},
        {"RRSSS", "AAA", 29, 3},      // the third glyph puts the cursor on end
        {"RRSSSR", "AAA", 28, 3},     // a full name reaches only delete and end
        {"RRSSSRR", "AAA", 29, 3},
        {"RRSSSL", "AAA", 28, 3},
        {"RRSSSLL", "AAA", 29, 3},
        {"RRSSSLS", "AA ", 28, 2},
        {"RRSLLLSS", "   ", 28, 0},   // the last glyph deleted; pressing on does nothing
        {"LSRRRRS", ".A ", 1, 2},
        {"LSSRRRRS", "..A", 29, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ResetAllObjectsExcept(-1);
        // The entry's state is global, so each case restores a blank row, no glyphs and the cursor
        // on end; otherwise one case would carry into the next.
        for (int& glyph : RankingNames[1][row_]) {
            glyph = 0;
        }
        NameEntryState.glyphsEntered = 0;
        NameEntryState.cursor = 29;
        NameEntryState.rankedRow = row_;
        SpawnEntry(49);
        Play(c.keys);
        EXPECT_EQ(Name(), c.name);
        EXPECT_EQ(NameEntryState.cursor, c.cursor);
        EXPECT_EQ(NameEntryState.glyphsEntered, c.entered);
        EXPECT_EQ(FocusKind(), ObjectKind::NameEntry);
    }
}

TEST_F(NameEntryTest, TheEndEntryClosesTheEntryIntoTheRankingAtItsFinalHeight)
{
    const int slot = SpawnEntry(49);
    Play("RRSSS");
    // Three glyphs left the cursor on end, so this shot ends the entry: its age jumps to 9999 in
    // the same frame, and the switch to the ranking display comes one frame later.
    Frame(Shot);
    EXPECT_EQ(ObjectPool[slot].age, 9999);
    Frame();
    EXPECT_EQ(FocusKind(), ObjectKind::RankingDisplay);
    EXPECT_EQ(ObjectPool[FocusObject].posY, 49);
    EXPECT_EQ(ObjectPool[FocusObject].state, 1);
    EXPECT_EQ(CountKind(ObjectKind::NameEntry), 0);
    EXPECT_EQ(Name(), "AAA");
    // 999 means no ranking row is waiting for a name.
    EXPECT_EQ(NameEntryState.rankedRow, 999);
}

TEST_F(NameEntryTest, TheShotKeyPutsTheSlidingTableInPlaceWithoutTyping)
{
    const int slot = SpawnEntry(200);
    // Ten frames move the table from 200 to 190, one unit a frame.
    Frames(10);
    EXPECT_EQ(ObjectPool[slot].posY, 190);
    // The cursor starts on end: the same press must not end the entry.
    Frame(Shot);
    EXPECT_EQ(ObjectPool[slot].posY, 49);
    EXPECT_LT(ObjectPool[slot].age, 9999);
    // Right moves the cursor to glyph 0 and the empty frame lets go. The next shot types glyph 0,
    // which is blank, so the name still reads blank while the count reaches 1.
    Frame(Right);
    Frame();
    Frame(Shot);
    EXPECT_EQ(Name(), "   ");
    EXPECT_EQ(NameEntryState.glyphsEntered, 1);
}

TEST_F(NameEntryTest, ABlankOrRefusedNameIsStoredAsTheDefaultName)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Only an all-blank or all-'.' name becomes "YOU". A name with any other glyph is kept, even "
    // . ".
    const Case cases[] = {{"   ", "YOU"}, {"...", "YOU"}, {"A  ", "A  "}, {" . ", " . "}, {"ZVX", "ZVX"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NameEntryState.rankedRow = row_;
        SetName(c.typed);
        // Called directly, with no entry object: it settles whatever row rankedRow names and then
        // clears rankedRow.
        SettleNameEntry();
        EXPECT_EQ(Name(), c.stored);
        EXPECT_EQ(NameEntryState.rankedRow, 999);
    }
}

TEST_F(NameEntryTest, AnEntryLeftAloneKeepsWhatWasTyped)
{
    SpawnEntry(49);
    Play("RRS");
    // The entry is still open after these frames. The next one times it out, and the partial name
    // "A  " is kept, not replaced with the default.
    Frames(1793);
    ASSERT_EQ(FocusKind(), ObjectKind::NameEntry);
    Frame();
    EXPECT_EQ(FocusKind(), ObjectKind::RankingDisplay);
    EXPECT_EQ(Name(), "A  ");
}

TEST_F(NameEntryTest, TheSoftResetLeavesADefaultNameRatherThanABlankRow)
{
    SpawnEntry(49);
    Frames(5);
    SoftReset();
    EXPECT_EQ(Name(), "YOU");
    EXPECT_EQ(NameEntryState.rankedRow, 999);
    EXPECT_EQ(FocusKind(), ObjectKind::TitleScreen);
    // A later reset leaves the ranking alone.
    SetName("   ");
    // rankedRow is already 999, so this reset leaves the blank name alone.
    SoftReset();
    EXPECT_EQ(Name(), "   ");
}

TEST_F(NameEntryTest, AnEntryWithoutATableRowWritesNowhere)
{
    struct Case {
        int difficulty;
        int rankedRow;
        int cursor;
        int entered;
    };
    // Rows 999 and -1 and difficulties 7 and -3 point at no table row. Cursors 4000 and -8 and
    // counts 44 and -5 are out of range. Only difficulty 1 with row 2 names a real row.
    const Case cases[] = {{1, 999, 29, 0}, {1, -1, 29, 0}, {7, 2, 29, 0}, {-3, 2, 29, 0}, {1, 2, 4000, 0},
                          {1, 2, -8, 0},   {1, 2, 5, 44},  {1, 2, 28, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.rankedRow << " " << c.cursor << " " << c.entered);
        ResetAllObjectsExcept(-1);
        // The snapshot covers all four difficulty tables, so a write into any of them is caught.
        int names[4][RankingEntries][3];
        std::memcpy(names, RankingNames, sizeof names);
        Difficulty = c.difficulty;
        NameEntryState.rankedRow = c.rankedRow;
        NameEntryState.cursor = c.cursor;
        NameEntryState.glyphsEntered = c.entered;
        SpawnEntry(49);
        Play("SRSLS");
        SettleNameEntry();
        if (c.rankedRow != 2 || c.difficulty != 1) {
            EXPECT_EQ(std::memcmp(names, RankingNames, sizeof names), 0);
        }
        // Whatever state the entry started from, its cursor ends up on one of the 30 positions,
        // 0..29.
        EXPECT_GE(NameEntryState.cursor, 0);
        EXPECT_LE(NameEntryState.cursor, 29);
    }
}

}  // namespace
