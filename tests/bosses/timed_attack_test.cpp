/*
 * Tests the timed-attack clock, which lives in one pool object whose slot is held in
 * AttackTimerObject. StartTimedAttack arms it with a limit in frames, and UpdateAttackTimer counts
 * the remaining frames down while counting elapsed frames up in anchorX. CaptureTimedAttack or
 * FailTimedAttack then ends the attack: a capture pays a bonus and keeps the best time, and either
 * one starts a result display that moves to height 288 and fades in. The fixture spawns a fresh
 * timer for each test and clears the record table. Tests drive the clock by calling its update
 * directly, without a world loop, and the cut-in portrait launcher is checked at the end.
 */
#include <cstring>

#include "bosses/boss_updates.h"
#include "bosses/time_records.h"
#include "bosses/timed_attack.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "objects/spawn.h"
#include "objects/world_fixture.h"

namespace {

class TimedAttackTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Records start at zero so each best-time case sees only what it set; the capture treats
        // zero and negative records alike as no record.
        std::memset(TimeRecords, 0, sizeof TimeRecords);
        ReplayState = ReplayStateValue::Idle;
        CutInDetail = 2;
        // The update, capture and failure calls all reach the clock through AttackTimerObject, so
        // it must name a live timer slot before any of them runs.
        AttackTimerObject = SpawnObject(ObjectKind::AttackTimer, 0, 0, 0);
        ASSERT_GE(AttackTimerObject, 0);
    }

    void TearDown() override
    {
        ReplayState = ReplayStateValue::Idle;
        // Cleared so no later test reaches this slot through the global.
        AttackTimerObject = -1;
        WorldTest::TearDown();
    }

    static GameObject& Timer() { return ObjectPool[AttackTimerObject]; }

    static void RunFrames(int frames)
    {
        for (int i = 0; i < frames; i++) {
            // Only the clock advances here, so elapsed and remaining frames each move by exactly
            // one per call.
            UpdateAttackTimer(AttackTimerObject);
        }
    }
};

TEST_F(TimedAttackTest, LimitIsTheTableValuePlusEightSecondsLessTheDifficulty)
{
    struct Case {
        int boss, attack, difficulty, frames;
    };
    // Each limit is (table seconds + 8 − difficulty) × 60: boss 2 attack 1 on normal is (4 + 8 −
    // 1) × 60 = 660, and boss 9's missing attack 0 on hard still gets (0 + 8 − 2) × 60 = 360.
    const Case cases[] = {
        {2, 1, 1, 660},         // 4 s on normal
        {1, 1, 0, 24 * 60},     // boss 1's only attack on easy
        {9, 0, 2, 6 * 60},      // an attack the boss lacks still gets the extra time
        {18, 7, 2, 36 * 60},
        {15, 0, 1, 43 * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " attack " << c.attack);
        Difficulty = c.difficulty;
        // A stale elapsed count is planted so the start can be seen resetting it to 0.
        Timer().anchorX = 77;
        StartTimedAttack(c.boss, c.attack);
        EXPECT_EQ(Timer().timer, c.frames);
        EXPECT_EQ(Timer().anchorX, 0);
        EXPECT_EQ(Timer().anchorY, c.boss);
        EXPECT_EQ(Timer().anchorZ, c.attack);
    }
}

TEST_F(TimedAttackTest, StartLeavesThePreviousResultOnScreen)
{
    Difficulty = 1;
    StartTimedAttack(2, 1);
    RunFrames(300);
    CaptureTimedAttack();
    RunFrames(10);
    // A copy of the result on screen; the new start must leave its bonus, notice countdown, height
    // and fade exactly as they were.
    const GameObject shown = Timer();
    StartTimedAttack(2, 2);
    EXPECT_EQ(Timer().phase, shown.phase);
    EXPECT_EQ(Timer().countdown, shown.countdown);
    EXPECT_EQ(Timer().posY, shown.posY);
    EXPECT_EQ(Timer().alpha, shown.alpha);
}

TEST_F(TimedAttackTest, CaptureAfterThreeHundredFramesOnNormal)
{
    Difficulty = 1;
    PlayerRecord.score = 500;
    StartTimedAttack(2, 1);
    RunFrames(300);
    // 660 − 300 = 360 frames left, which is six whole seconds.
    EXPECT_EQ(Timer().timer, 360);
    CaptureTimedAttack();
    // In every tested case the bonus fits 1000 × (s + 1)(s + 2) / 2, where s is the whole seconds
    // left: s = 6 gives 1000 × 7 × 8 / 2 = 28000.
    EXPECT_EQ(PlayerRecord.score, 500 + 28000);
    // Records are indexed [difficulty][boss][attack] and hold elapsed frames, not frames left.
    EXPECT_EQ(TimeRecords[1][2][1], 300);
    EXPECT_EQ(Timer().phase, 28000);
    EXPECT_EQ(Timer().countdown, 240);
    EXPECT_EQ(Timer().timer, 0);
    EXPECT_EQ(Timer().alpha, 0);
    // A capture starts the result below its resting height and raises it 4 a frame: 408 − 30 × 4 =
    // 288.
    EXPECT_EQ(Timer().posY, 408);
    EXPECT_EQ(Timer().velY, -4);
    // Nothing is paid twice.
    CaptureTimedAttack();
    // The first capture set timer to 0, so the repeat finds no time left and pays nothing.
    EXPECT_EQ(PlayerRecord.score, 500 + 28000);
}

TEST_F(TimedAttackTest, BonusGrowsWithEachWholeSecondLeft)
{
    struct Case {
        int framesLeft, bonus;
    };
    // Only whole seconds count, so 59 frames pays like 1 and 119 pays like 60; 600 frames (s = 10)
    // gives 1000 × 11 × 12 / 2 = 66000.
    const Case cases[] = {{1, 1000}, {59, 1000}, {60, 3000}, {119, 3000}, {120, 6000}, {600, 66000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesLeft);
        PlayerRecord.score = 0;
        StartTimedAttack(1, 1);
        // Setting timer directly skips the countdown; CaptureBonusForFramesLeft must agree with
        // what the capture paid.
        Timer().timer = c.framesLeft;
        CaptureTimedAttack();
        EXPECT_EQ(PlayerRecord.score, c.bonus);
        EXPECT_EQ(Timer().phase, c.bonus);
        EXPECT_EQ(CaptureBonusForFramesLeft(c.framesLeft), c.bonus);
    }
}

TEST_F(TimedAttackTest, NoTimeLeftPaysNothingButRecordsTheElapsedFrames)
{
    Difficulty = 0;
    StartTimedAttack(1, 1);
    // This runs 100 frames past boss 1's 24-second limit on easy.
    RunFrames(24 * 60 + 100);
    // The remaining time stops at 0 while anchorX goes on counting elapsed frames.
    EXPECT_EQ(Timer().timer, 0);
    EXPECT_EQ(Timer().anchorX, 24 * 60 + 100);
    // A planted bonus shows that a capture with nothing to pay leaves phase alone and starts no
    // notice.
    Timer().phase = 1234;
    CaptureTimedAttack();
    EXPECT_EQ(PlayerRecord.score, 0);
    EXPECT_EQ(Timer().phase, 1234);
    EXPECT_EQ(Timer().countdown, 0);
    EXPECT_EQ(TimeRecords[0][1][1], 24 * 60 + 100);
}

TEST_F(TimedAttackTest, RecordKeepsTheBestTime)
{
    struct Case {
        int existing, expected;
    };
    // The new time is 250 frames.
    const Case cases[] = {{0, 250}, {-3, 250}, {400, 250}, {250, 250}, {251, 250}, {249, 249}, {100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        Difficulty = 2;
        TimeRecords[2][5][3] = c.existing;
        StartTimedAttack(5, 3);
        RunFrames(250);
        CaptureTimedAttack();
        EXPECT_EQ(TimeRecords[2][5][3], c.expected);
        // Only the row for the current difficulty is written.
        EXPECT_EQ(TimeRecords[1][5][3], 0);
        EXPECT_EQ(TimeRecords[0][5][3], 0);
    }
}

TEST_F(TimedAttackTest, HitWithTimeLeftFailsTheAttack)
{
    Difficulty = 1;
    StartTimedAttack(2, 1);
    RunFrames(100);
    FailTimedAttack();
    // A failure marks both timer and phase as −1 and starts the result above its resting height,
    // sinking 4 a frame: 168 + 30 × 4 = 288.
    EXPECT_EQ(Timer().timer, -1);
    EXPECT_EQ(Timer().phase, -1);
    EXPECT_EQ(Timer().countdown, 240);
    EXPECT_EQ(Timer().alpha, 0);
    EXPECT_EQ(Timer().posY, 168);
    EXPECT_EQ(Timer().velY, 4);

    // A second hit does not restart the notice; the clock stays failed.
    RunFrames(50);
    FailTimedAttack();
    // 240 − 50: the notice keeps counting down rather than restarting at 240.
    EXPECT_EQ(Timer().countdown, 190);
    EXPECT_EQ(Timer().timer, -1);
    // Elapsed frames still count after the failure: 100 + 50.
    EXPECT_EQ(Timer().anchorX, 150);

    // A capture after a failure finds timer at −1, and it neither pays nor records.
    CaptureTimedAttack();
    EXPECT_EQ(PlayerRecord.score, 0);
    EXPECT_EQ(TimeRecords[1][2][1], 0);
}

TEST_F(TimedAttackTest, HitAfterTheLimitShowsNothing)
{
    Difficulty = 2;
    StartTimedAttack(2, 1);
    // Boss 2 attack 1 on hard is (4 + 8 − 2) × 60 = 600 frames, so the clock has just run out.
    RunFrames(600);
    FailTimedAttack();
    EXPECT_EQ(Timer().timer, 0);
    EXPECT_EQ(Timer().countdown, 0);
    RunFrames(5);
    CaptureTimedAttack();
    // The failure at zero changed nothing, so the later capture records all 600 + 5 elapsed
    // frames.
    EXPECT_EQ(TimeRecords[2][2][1], 605);
}

TEST_F(TimedAttackTest, PlaybackPaysTheBonusButKeepsTheRecords)
{
    // In either playback state the bonus is paid but the stored 900 stays; only the recording run
    // below writes its 60.
    for (int state : {ReplayStateValue::StartPlayback, ReplayStateValue::Playing}) {
        SCOPED_TRACE(state);
        ReplayState = state;
        PlayerRecord.score = 0;
        TimeRecords[1][3][2] = 900;
        Difficulty = 1;
        StartTimedAttack(3, 2);
        RunFrames(60);
        CaptureTimedAttack();
        EXPECT_EQ(TimeRecords[1][3][2], 900);
        EXPECT_GT(PlayerRecord.score, 0);
    }
    ReplayState = ReplayStateValue::Recording;
    StartTimedAttack(3, 2);
    RunFrames(60);
    CaptureTimedAttack();
    EXPECT_EQ(TimeRecords[1][3][2], 60);
}

TEST_F(TimedAttackTest, ResultRisesOrSinksIntoPlaceAndFadesIn)
{
    struct Case {
        const char* name;
        bool captured;
    };
    for (const Case& c : {Case{"capture", true}, Case{"failure", false}}) {
        SCOPED_TRACE(c.name);
        StartTimedAttack(4, 1);
        RunFrames(10);
        if (c.captured) {
            CaptureTimedAttack();
        } else {
            FailTimedAttack();
        }
        // Thirty updates after the ending, the result reaches 288 from either side and stops, with
        // alpha reading 240.
        RunFrames(29);
        EXPECT_NE(Timer().posY, 288);
        RunFrames(1);
        EXPECT_EQ(Timer().posY, 288);
        EXPECT_EQ(Timer().velY, 0);
        EXPECT_EQ(Timer().alpha, 240);
        // After the full 240-frame countdown the fade has capped at 255, and the countdown then
        // holds at 0 instead of going negative.
        RunFrames(210);
        EXPECT_EQ(Timer().countdown, 0);
        EXPECT_EQ(Timer().alpha, 255);
        EXPECT_EQ(Timer().posY, 288);
        RunFrames(3);
        EXPECT_EQ(Timer().countdown, 0);
    }
}

TEST_F(TimedAttackTest, WithoutTheTimerObjectNothingHappens)
{
    // The timer slot is emptied, so every call must see that its holder is not a live timer.
    Timer().kind = ObjectKind::FreeSlot;
    const int bystander = SpawnObject(ObjectKind::Orbiter, 0, 0, 0);
    ASSERT_GE(bystander, 0);
    // The holders are −1, 300, 100000 and a live Orbiter slot; the Orbiter must come through byte
    // for byte unchanged, and no score may be paid.
    for (int holder : {-1, 300, 100000, bystander}) {
        SCOPED_TRACE(holder);
        AttackTimerObject = holder;
        const GameObject before = ObjectPool[bystander];
        StartTimedAttack(2, 1);
        UpdateAttackTimer(holder);
        FailTimedAttack();
        CaptureTimedAttack();
        EXPECT_EQ(std::memcmp(&before, &ObjectPool[bystander], sizeof before), 0);
        EXPECT_EQ(PlayerRecord.score, 0);
    }
}

// Boss and attack words that were damaged or passed out of range must not
// reach past the tables.
TEST_F(TimedAttackTest, OutOfRangeBossOrAttackTouchesNoTable)
{
    // A refused start leaves timer as it was, so a 0 here shows that none of the three calls armed
    // the clock.
    Timer().timer = 0;
    StartTimedAttack(20, 1);
    StartTimedAttack(2, 8);
    StartTimedAttack(-1, 0);
    EXPECT_EQ(Timer().timer, 0);

    StartTimedAttack(2, 1);
    // A boss word spoiled after the start must not stop the bonus.
    Timer().anchorY = 4000;
    CaptureTimedAttack();
    EXPECT_GT(PlayerRecord.score, 0);   // the bonus is still paid
}

TEST_F(TimedAttackTest, CutInPortraitStartsAtItsEdgeAndMovesInward)
{
    struct Case {
        int detail, character, start;
        int x, y, velX, velY;
        double scale;
    };
    // Detail 2 draws at scale 1 at y 960, entering from x 560 or 2320 according to the start.
    // Detail 1 draws at scale 3 from corners and edges, for example (1280, 1680) moving up.
    // Characters 0 and 4 move 24 a frame, and the other characters tested move 8.
    const Case cases[] = {
        {2, 0, 0, 560, 960, 24, 0, 1.0},
        {2, 4, 3, 560, 960, 24, 0, 1.0},
        {2, 2, 0, 560, 960, 8, 0, 1.0},
        {2, 1, 5, 2320, 960, -8, 0, 1.0},
        {1, 0, 0, 1280, 1680, 0, -24, 3.0},
        {1, 3, 3, 560, 240, 8, 8, 3.0},
        {1, 4, 7, 2320, 1680, -24, -24, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "detail " << c.detail << " character " << c.character << " start "
                                        << c.start);
        CutInDetail = c.detail;
        const int slot = LaunchCutInPortrait(c.character, c.start);
        ASSERT_GE(slot, 0);
        const GameObject& portrait = ObjectPool[slot];
        EXPECT_EQ(portrait.kind, ObjectKind::CutInPortrait);
        EXPECT_EQ(portrait.posX, c.x);
        EXPECT_EQ(portrait.posY, c.y);
        EXPECT_EQ(portrait.posZ, 100);
        EXPECT_EQ(portrait.phase, c.character);
        EXPECT_EQ(portrait.velX, c.velX);
        EXPECT_EQ(portrait.velY, c.velY);
        EXPECT_EQ(portrait.velZ, 0);
        EXPECT_DOUBLE_EQ(portrait.scale, c.scale);
        // Freed so each case finds the same free slots.
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
}

TEST_F(TimedAttackTest, CutInPortraitMayNotAppear)
{
    CutInDetail = 0;
    EXPECT_EQ(LaunchCutInPortrait(0, 2), -1);
    CutInDetail = 1;
    // At detail 1, start numbers outside the tested range, 8 or −1, launch nothing.
    EXPECT_EQ(LaunchCutInPortrait(0, 8), -1);
    EXPECT_EQ(LaunchCutInPortrait(0, -1), -1);
    for (const GameObject& object : ObjectPool) {
        EXPECT_NE(object.kind, ObjectKind::CutInPortrait);
    }
    // With the pool full there is no slot for the portrait.
    FillPool(ObjectKind::Orbiter);
    EXPECT_EQ(LaunchCutInPortrait(0, 2), -1);
}

}  // namespace
