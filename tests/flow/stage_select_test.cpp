// The stage select: which stages open, the recorded new game, the way back.
#include <filesystem>
#include <string>

#include "flow/menu_fixture.h"
#include "flow/scene_painters.h"
#include "flow/stage_select.h"
#include "flow/stage_start.h"
#include "framework/sound.h"
#include "objects/glyph_capture.h"
#include "stages/stage_controller.h"

namespace {

// Fixture for the stage select screen; LockAll and OpenAtRow set up the clear counters and the
// cursor row directly.
class StageSelectTest : public MenuTest {
protected:
    // Writes the cursor row straight into posY after opening, so a test starts on any row without
    // pressing keys or playing cursor sounds.
    void OpenAtRow(int row)
    {
        Open(ObjectKind::StageSelect);
        Screen().posY = row;
    }
    // Sets every StageNoMissClears word to -1; the first test shows -1 locks every stage except
    // stage 1.
    static void LockAll()
    {
        for (int& clears : StageNoMissClears) {
            clears = -1;
        }
    }
    // Rows 0 to 17 are stages 1 to 18 (row = stage - 1), so the row after the last stage is the
    // exit.
    static constexpr int ExitRow = 18;
};

TEST_F(StageSelectTest, StagesOpenAsTheirClearCountersSay)
{
    struct Case {
        const char* name;
        int stage;
        int counter;    // the stage's StageNoMissClears word
        bool open;
        int shownCount;
    };
    // Stage 1 is always open and shows 0 while its counter is -1; any other stage opens once its
    // counter is 0 or more and then shows that counter.
    const Case cases[] = {
        {"the first stage on a first run", 1, -1, true, 0},
        {"the first stage with clears", 1, 4, true, 4},
        {"a locked stage", 2, -1, false, 0},
        {"the last stage, locked", 18, -1, false, 0},
        {"opened by five clears of the stage before", 6, 0, true, 0},
        {"cleared three times", 6, 3, true, 3},
        {"the last stage, opened", 18, 999, true, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LockAll();
        // Counters are indexed from zero, so stage 6 uses word 5.
        StageNoMissClears[c.stage - 1] = c.counter;
        EXPECT_EQ(IsStageSelectable(c.stage), c.open);

        // Painted on a row the cursor is not on.
        OpenAtRow(c.stage == 1 ? 1 : 0);
        glyphs::UseCountingFontHandles();   // a started run loads its own fonts
        ClearDrawQueue();
        PaintStageSelect(screen_);
        // Each stage row is 10 pixels below the one before: stage 1 at 24, stage 6 at 74, stage 18
        // at 194.
        const int y = 24 + 10 * (c.stage - 1);
        // Open stages are drawn in font 0 and locked ones in font 5.
        EXPECT_TRUE(glyphs::HasLine(16, y, 7, c.open ? 0 : 5, 900, "STAGE"));
        const std::string count = std::to_string(c.shownCount);
        // The count is right-aligned in three 7-pixel cells: "4" starts at 100 + 7 * 2 = 114 and
        // "999" at 100; a locked stage shows no count.
        const bool countShown = glyphs::HasLine(100 + 7 * (3 - static_cast<int>(count.size())), y, 7, 0, 900, count);
        EXPECT_EQ(countShown, c.open);

        // Chosen.
        OpenAtRow(c.stage - 1);
        // Cleared first so a refused choice can be seen to leave StageNumber untouched.
        StageNumber = 0;
        HeadlessClearSoundCalls();
        Frame(Confirm);
        if (c.open) {
            EXPECT_FALSE(ScreenOpen(ObjectKind::StageSelect));
            EXPECT_EQ(StageNumber, c.stage);
            EXPECT_EQ(ObjectPool[StageControllerObject].kind, ObjectKind::StageController);
            EXPECT_EQ(ReplayState, ReplayStateValue::StartRecording);
            EXPECT_EQ(EffectPlays(SoundId::Refused), 0);
        } else {
            EXPECT_TRUE(ScreenOpen(ObjectKind::StageSelect));
            EXPECT_EQ(StageNumber, 0);
            EXPECT_EQ(ReplayState, ReplayStateValue::Idle);
            EXPECT_EQ(EffectPlays(SoundId::Refused), 1);
        }
        // Resets the replay state so the next case starts Idle.
        ReplayState = ReplayStateValue::Idle;
    }
}

// Confirm held for 30 frames, released for one, then held again gives two refusals, so the beep
// plays once per press and not once per frame.
TEST_F(StageSelectTest, ALockedStageBeepsOncePerPress)
{
    LockAll();
    OpenAtRow(4);
    Frames(30, Confirm);
    Frame(0);
    Frames(3, Confirm);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 2);
    EXPECT_TRUE(ScreenOpen(ObjectKind::StageSelect));
}

// Up from row 0 wraps to the exit row and Down from there wraps back to 0, with a cursor sound for
// each move.
TEST_F(StageSelectTest, TheCursorWrapsOverTheExitRow)
{
    OpenAtRow(0);
    Press(Up);
    EXPECT_EQ(Screen().posY, ExitRow);
    Press(Down);
    EXPECT_EQ(Screen().posY, 0);
    EXPECT_EQ(EffectPlays(SoundId::Cursor), 2);
}

TEST_F(StageSelectTest, Button2LeavesFromEveryRowAndButton1FromTheExitRow)
{
    struct Case {
        int row;
        int input;
    };
    // Cancel leaves from a stage row or the exit row; Confirm leaves only from the exit row.
    const Case cases[] = {{0, Cancel}, {9, Cancel}, {ExitRow, Cancel}, {ExitRow, Confirm}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        OpenAtRow(c.row);
        // Removed first so its presence afterwards proves the way back to the title wrote it.
        std::filesystem::remove("playdata.dat");
        Frame(c.input);
        EXPECT_FALSE(ScreenOpen(ObjectKind::StageSelect));
        EXPECT_TRUE(TitleOpen());
        EXPECT_TRUE(std::filesystem::exists("playdata.dat")) << "saved on the way";
        EXPECT_EQ(ReplayState, ReplayStateValue::Idle) << "nothing is recorded";
    }
}

// The run replaces the screen inside the object walk: nothing after the
// screen's slot runs in that frame, so the new run's objects first move in the
// next one, whichever slot the screen had.
TEST_F(StageSelectTest, ANewGameEndsTheWalkAndIsRecordedFromTheNextFrame)
{
    // The ages a new run's objects are spawned with.
    StageNumber = 1;
    // A new game on stage 1 fills slots 0 to 10; their ages are kept as the values no update has
    // touched yet.
    StartStage(0, 1);
    int spawnAges[11];
    for (int slot = 0; slot <= 10; slot++) {
        spawnAges[slot] = ObjectPool[slot].age;
    }
    // With no fillers the screen lands in slot 1 right after the ground scroller, and with nine it
    // lands in slot 10, the last of the run's fixed slots.
    for (int fillers : {0, 9}) {
        SCOPED_TRACE(fillers);
        ResetAllObjectsExcept(-1);
        SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
        for (int i = 0; i < fillers; i++) {
            SpawnObject(ObjectKind::TitleMenuEntry, 0, 0, 0);
        }
        FocusObject = SpawnObject(ObjectKind::StageSelect, 0, 0, 0);
        screen_ = FocusObject;
        PlayerState.shotLatch = 0;
        Frame(Confirm);
        // A player ship in slot 6 shows the new run has already replaced the pool within this
        // frame.
        ASSERT_EQ(ObjectPool[6].kind, ObjectKind::PlayerShip);
        for (int slot = 0; slot <= 10; slot++) {
            EXPECT_EQ(ObjectPool[slot].age, spawnAges[slot]) << "slot " << slot << " not yet updated";
        }
        EXPECT_EQ(ObjectPool[StageControllerObject].state, ControllerState::Entry);
        EXPECT_EQ(ReplayState, ReplayStateValue::StartRecording);

        // Reading one input frame turns StartRecording into Recording and writes the stage into
        // the first entry and Difficulty into the second.
        HeadlessSetInputScript(Idle(1));
        ReadInputFrame();
        EXPECT_EQ(ReplayState, ReplayStateValue::Recording);
        EXPECT_EQ(ReplayBuffer[0].flags, 1) << "the stage";
        EXPECT_EQ(ReplayBuffer[1].runLength, Difficulty);
        ReplayState = ReplayStateValue::Idle;
    }
}

}  // namespace
