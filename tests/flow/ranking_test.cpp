// The ranking insertion, the game-over screen and the ranking display.
#include <climits>

#include "flow/end_screen_fixture.h"
#include "framework/replay.h"
#include "objects/player_record.h"
#include "objects/spawn.h"

namespace {

class RankingTest : public EndScreenTest {
protected:
    // Rows told apart by their stage and name.
    static void FillTable(int d)
    {
        // The scores strictly descend from 12000 to 1000, so each row's place depends on its score
        // alone, and 1000 in row 6 is the lowest score that stays in the table.
        const int scores[RankingEntries] = {12000, 10000, 8000, 6000, 4000, 2000, 1000};
        for (int row = 0; row < RankingEntries; row++) {
            RankingScores[d][row] = scores[row];
            RankingStages[d][row] = 100 + row;
            for (int i = 0; i < 3; i++) {
                RankingNames[d][row][i] = 11 + row;
            }
        }
    }

    static int SpawnGameOver()
    {
        // The screen becomes the focus because a game-over screen without the focus ignores every
        // key, as the last test in this file shows.
        FocusObject = SpawnObject(ObjectKind::GameOver, 1280, -640, 0);
        return FocusObject;
    }
};

TEST_F(RankingTest, AScoreEntersBelowEveryScoreNotLowerThanIt)
{
    struct Case {
        int score;
        int row;
    };
    // Ties rank below: 12000 lands in row 1 under the existing 12000, and 8000 lands in row 3. A
    // score of 1000 equals the last row, so it does not enter, and 999 is the "not ranked" result.
    // INT_MAX checks the top end of the comparison.
    const Case cases[] = {
        {INT_MAX, 0}, {12001, 0}, {12000, 1}, {10001, 1}, {8000, 3}, {4001, 4}, {1001, 6}, {1000, 999}, {0, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Only the table of the current difficulty (1) may change; table 2 is filled as well so
        // the check at the end of the row loop can show that it stays untouched.
        Difficulty = 1;
        FillTable(1);
        FillTable(2);
        // The latches are cleared first, so that a ranked insertion can be seen setting them.
        PlayerState.shotLatch = PlayerState.autoShotLatch = PlayerState.directionLatch = 0;
        PlayerRecord.score = c.score;
        // The new row takes its stage from StageSequenceCounter, which is why 9 is expected in the
        // inserted row.
        StageSequenceCounter = 9;

        ASSERT_EQ(InsertRankingEntry(), c.row);
        EXPECT_EQ(NameEntryState.rankedRow, c.row);

        // Rows above keep their place, the rows below move down one and the
        // last one drops out.
        const int scores[RankingEntries] = {12000, 10000, 8000, 6000, 4000, 2000, 1000};
        for (int row = 0; row < RankingEntries; row++) {
            SCOPED_TRACE(row);
            // Gives the old row that now sits in this row. For example, with c.row = 3, rows 0 to
            // 2 map to themselves, row 4 maps to old row 3 and row 6 maps to old row 5, while old
            // row 6 (1000) falls out. With 999, every row maps to itself.
            const int old = c.row > 6 || row < c.row ? row : row - 1;
            if (row == c.row) {
                EXPECT_EQ(RankingScores[1][row], c.score);
                EXPECT_EQ(RankingStages[1][row], 9);
                // The inserted row's name starts blank, ready to be typed.
                EXPECT_EQ(RankingNames[1][row][0], 0);
                EXPECT_EQ(RankingNames[1][row][2], 0);
            } else {
                EXPECT_EQ(RankingScores[1][row], scores[old]);
                EXPECT_EQ(RankingStages[1][row], 100 + old);
                EXPECT_EQ(RankingNames[1][row][1], 11 + old);
            }
            EXPECT_EQ(RankingScores[2][row], scores[row]);
        }
        // A ranked score starts name entry with no glyphs and the cursor at 29, and it sets the
        // shot and direction latches, so a key still held from play must be released before it
        // counts. An unranked score leaves the latches as they were.
        if (c.row <= 6) {
            EXPECT_EQ(NameEntryState.glyphsEntered, 0);
            EXPECT_EQ(NameEntryState.cursor, 29);
            EXPECT_EQ(PlayerState.shotLatch, 1);
            EXPECT_EQ(PlayerState.directionLatch, 1);
        } else {
            EXPECT_EQ(PlayerState.shotLatch, 0);
        }
    }
}

TEST_F(RankingTest, ADifficultyWithoutATableRanksNothing)
{
    // Only difficulties 0 to 3 have tables. Any other value, including INT_MIN, returns 999 and
    // also overwrites the rankedRow that was set to 2, while the top row of all four tables keeps
    // 12000.
    for (int d : {-1, 4, 99, INT_MIN}) {
        SCOPED_TRACE(d);
        for (int t = 0; t < 4; t++) {
            FillTable(t);
        }
        Difficulty = d;
        PlayerRecord.score = INT_MAX;
        NameEntryState.rankedRow = 2;
        EXPECT_EQ(InsertRankingEntry(), 999);
        EXPECT_EQ(NameEntryState.rankedRow, 999);
        for (int t = 0; t < 4; t++) {
            EXPECT_EQ(RankingScores[t][0], 12000);
        }
    }
}

// The game-over screen lasts exactly 300 frames. On the 300th, 50000 (above 12000) goes to name
// entry and 500 (below 1000) goes to the ranking display. Both next screens start at (44, 200) in
// state 0, and the insertion happens at this switch.
TEST_F(RankingTest, GameOverLastsThreeHundredFramesThenNamesARankedScore)
{
    struct Case {
        int score;
        int nextKind;
    };
    for (const Case& c : {Case{50000, ObjectKind::NameEntry}, Case{500, ObjectKind::RankingDisplay}}) {
        SCOPED_TRACE(c.score);
        ResetAllObjectsExcept(-1);
        Difficulty = 0;
        FillTable(0);
        PlayerRecord.score = c.score;
        const int slot = SpawnGameOver();
        // After 299 frames the same slot still holds the focused game-over screen.
        Frames(299);
        ASSERT_EQ(FocusObject, slot);
        ASSERT_EQ(ObjectPool[slot].kind, ObjectKind::GameOver);
        Frame();
        EXPECT_EQ(FocusKind(), c.nextKind);
        EXPECT_EQ(CountKind(ObjectKind::GameOver), 0);
        // Whichever screen follows, it starts at the same position.
        EXPECT_EQ(ObjectPool[FocusObject].posX, 44);
        EXPECT_EQ(ObjectPool[FocusObject].posY, 200);
        EXPECT_EQ(ObjectPool[FocusObject].state, 0);
        EXPECT_EQ(RankingScores[0][0], c.score > 12000 ? c.score : 12000);
    }
}

TEST_F(RankingTest, AnAssignedKeyEndsTheGameOverAtTheNextFrame)
{
    // The shot is on another bit: the raw confirm bit is no key here.
    KeyConfig[0] = 0x100;
    Difficulty = 0;
    PlayerRecord.score = 0;
    const int slot = SpawnGameOver();
    // All three latches start set, as after play.
    PlayerState.shotLatch = PlayerState.autoShotLatch = PlayerState.directionLatch = 1;
    Frame(0x100);   // held over from play: latched
    // 0x10 is no assigned key here, so it neither ends the screen nor clears the shot latch.
    Frame(0x10);
    // This release clears the shot latch, so the next 0x100 counts as a fresh press.
    Frame(0);
    ASSERT_EQ(FocusObject, slot);
    Frame(0x100);
    // A press sets age to 999, and the switch itself follows on the next frame; a score of 0 is
    // unranked, so the next screen is the ranking display.
    EXPECT_EQ(ObjectPool[slot].age, 999);
    Frame(0x100);
    EXPECT_EQ(FocusKind(), ObjectKind::RankingDisplay);

    // Each of the three buttons counts on its own latch.
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        ResetAllObjectsExcept(-1);
        const int next = SpawnGameOver();
        PlayerState.shotLatch = 1;
        PlayerState.autoShotLatch = PlayerState.directionLatch = 0;
        // 0x100 is still latched, so only the unlatched button 1 or 2 can end the screen here.
        Frame(KeyConfig[button] | 0x100);
        EXPECT_EQ(ObjectPool[next].age, 999);
    }
}

// In playback the screen ends on its first frame. The ranking display opens in state 2, the replay
// state drops to 0, and 99999 enters neither the table nor rankedRow (999), while the shot latch
// is set.
TEST_F(RankingTest, APlaybackGoesToItsRankingAtOnceAndLeavesItAlone)
{
    Difficulty = 2;
    FillTable(2);
    PlayerRecord.score = 99999;
    ReplayState = ReplayStateValue::Playing;
    SpawnGameOver();
    Frame();
    EXPECT_EQ(FocusKind(), ObjectKind::RankingDisplay);
    EXPECT_EQ(ObjectPool[FocusObject].state, 2);
    EXPECT_EQ(ReplayState, 0);
    EXPECT_EQ(RankingScores[2][0], 12000);
    EXPECT_EQ(NameEntryState.rankedRow, 999);
    EXPECT_EQ(PlayerState.shotLatch, 1);
}

TEST_F(RankingTest, TheRankingSlidesUpThenReturnsToTheTitle)
{
    const int slot = SpawnObject(ObjectKind::RankingDisplay, 44, 200, 0);
    FocusObject = slot;
    // The display starts at y 200 and rises one unit per frame: 200 - 150 = 50.
    Frames(150);
    EXPECT_EQ(ObjectPool[slot].posY, 50);
    Frame();
    EXPECT_EQ(ObjectPool[slot].posY, 49);
    // The display stays for 150 + 1 + 448 = 599 frames, and on the 600th the title takes over and
    // the display is freed.
    Frames(448);
    ASSERT_EQ(FocusObject, slot);
    Frame();
    EXPECT_EQ(FocusKind(), ObjectKind::TitleScreen);
    EXPECT_EQ(CountKind(ObjectKind::RankingDisplay), 0);

    // A key cuts it short; one not yet released does not.
    ResetAllObjectsExcept(-1);
    const int again = SpawnObject(ObjectKind::RankingDisplay, 44, 200, 0);
    FocusObject = again;
    PlayerState.autoShotLatch = 1;
    // With autoShotLatch set, the held 0x20 is ignored on both frames.
    Frame(0x20);
    Frame(0x20);
    ASSERT_EQ(FocusObject, again);
    Frame(0);
    Frame(0x20);
    // The fresh 0x20 ends the display, and the title appears one frame later.
    Frame(0);
    EXPECT_EQ(FocusKind(), ObjectKind::TitleScreen);
}

TEST_F(RankingTest, AScreenWithoutTheFocusWaitsForNoKey)
{
    const int slot = SpawnObject(ObjectKind::GameOver, 1280, -640, 0);
    FocusObject = -1;
    Frame(0x10);
    Frame(0);
    Frame(0x10);
    // Without the focus, neither a press nor a release of 0x10 reaches the screen, so age never
    // reaches the 999 that ends it.
    EXPECT_LT(ObjectPool[slot].age, 999);
    EXPECT_EQ(ObjectPool[slot].kind, ObjectKind::GameOver);
}

}  // namespace
