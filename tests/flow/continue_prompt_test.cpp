// The continue prompt: a continue, the countdown and its shortening.
#include "flow/end_screen_fixture.h"
#include "objects/player_record.h"
#include "objects/spawn.h"

namespace {

// Drives the continue prompt frame by frame and checks what confirm, cancel and the countdown do.
// SetUp leaves the player with no lives, five continues, a score and a score watcher in phase 3,
// then spawns the prompt and gives it the focus. A continue must undo each of these and hand the
// focus back to the saved object 42. Running out the timer or shortening it with cancel leads to a
// game over instead.
constexpr int Confirm = 0x10;
// Input bit that shortens the countdown.
constexpr int Cancel = 0x20;

class ContinuePromptTest : public EndScreenTest {
protected:
    void SetUp() override
    {
        EndScreenTest::SetUp();
        // Phase 3 is a non-zero start, so a continue's reset of it to 0 can be seen.
        ScoreWatcherObject = SpawnObject(ObjectKind::ScoreWatcher, 0, 0, 0);
        ObjectPool[ScoreWatcherObject].phase = 3;
        // Arbitrary object number that a continue hands the focus back to.
        SavedFocusObject = 42;
        PlayerState.lives = 0;
        PlayerState.continues = 5;
        PlayerRecord.score = 123450;
        // The game over that replaces the prompt takes these coordinates.
        prompt_ = SpawnObject(ObjectKind::ContinuePrompt, 1280, -640, 0);
        // The prompt acts only while it holds the focus, as the last test shows.
        FocusObject = prompt_;
    }
    int prompt_ = -1;
};

TEST_F(ContinuePromptTest, AContinueGivesThreeLivesAndAFreshScoreForOneContinue)
{
    Frame(Confirm);
    EXPECT_EQ(PlayerState.lives, 3);
    EXPECT_EQ(PlayerRecord.score, 0);
    EXPECT_EQ(PlayerState.continues, 4);
    EXPECT_EQ(ObjectPool[ScoreWatcherObject].phase, 0);
    EXPECT_EQ(FocusObject, 42);
    EXPECT_EQ(ObjectPool[prompt_].kind, ObjectKind::FreeSlot);
    // The latch is left set so the confirm still held after the prompt closes is not read again.
    EXPECT_EQ(PlayerState.shotLatch, 1);
}

TEST_F(ContinuePromptTest, AHeldConfirmWaitsForItsRelease)
{
    // With the latch set, a confirm counts only after one frame without input clears it.
    PlayerState.shotLatch = 1;
    Frame(Confirm);
    EXPECT_EQ(FocusObject, prompt_);
    Frame(0);
    Frame(Confirm);
    EXPECT_EQ(FocusObject, 42);
}

TEST_F(ContinuePromptTest, TheCountdownEndsInTheGameOverAfter599Frames)
{
    Frames(598);
    ASSERT_EQ(FocusObject, prompt_);
    // The timer starts at 599 and drops by one each frame, so 598 frames leave 1.
    EXPECT_EQ(ObjectPool[prompt_].timer, 1);
    Frame();
    EXPECT_EQ(FocusKind(), ObjectKind::GameOver);
    EXPECT_EQ(ObjectPool[FocusObject].posX, 1280);
    EXPECT_EQ(ObjectPool[FocusObject].posY, -640);
    EXPECT_EQ(CountKind(ObjectKind::ContinuePrompt), 0);
    EXPECT_EQ(PlayerState.continues, 5);
}

TEST_F(ContinuePromptTest, EachCancelPressTakesASecond)
{
    for (int press = 0; press < 9; press++) {
        Press(Cancel);
    }
    ASSERT_EQ(FocusObject, prompt_);
    // 599 - 540 - 18 leaves 41 frames, fewer than the next press takes off.
    EXPECT_EQ(ObjectPool[prompt_].timer, 599 - 9 * 60 - 18);
    // The tenth press ends it in its own frame.
    Frame(Cancel);
    EXPECT_EQ(FocusKind(), ObjectKind::GameOver);
}

TEST_F(ContinuePromptTest, APromptWithoutTheFocusStandsStill)
{
    FocusObject = 7;
    Frames(5, Confirm | Cancel);
    // Neither the timer nor the continues change while another object has the focus.
    EXPECT_EQ(ObjectPool[prompt_].timer, 599);
    EXPECT_EQ(PlayerState.continues, 5);
    EXPECT_EQ(FocusObject, 7);
}

}  // namespace
