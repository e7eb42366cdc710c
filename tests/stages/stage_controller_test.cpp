// The stage controller over a small world: the two horizon strips, the
// controller, and whatever each test puts beside them.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/input.h"
#include "framework/replay.h"
#include "framework/stage_timeline.h"
#include "objects/ground_plane.h"
#include "objects/spawn.h"
#include "objects/world_fixture.h"
#include "stages/stage_controller.h"
#include "stages/stage_records.h"
#include "stages/stage_updates.h"

namespace {

// Fixture that rebuilds the same small world before every test, so each test starts from known
// globals and a known set of slots. Tests that loop over cases either call BuildWorld again
// between cases or compare counts as differences.
class StageControllerTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The base setup runs first, and this fixture's world is built on top of it.
        BuildWorld();
    }

    // The strips, the ground and the controller in an emptied pool.
    void BuildWorld()
    {
        // The pool is reset before anything is spawned, so the slots spawned below are the only
        // live objects apart from what each test adds.
        ResetAllObjectsExcept(-1);
        // Each of these globals is read by the controller. Setting them here keeps a case from
        // inheriting a replay mode, miss flag, voice mode, ceiling or music request left by the
        // case before.
        ReplayState = 0;
        MissInStageFlag = 0;
        VoiceMode = 0;
        CeilingOn = 0;
        StageSequenceCounter = 1;
        PendingMusicRequest = -1;
        // In this table, -1 marks a locked stage and any other value is that stage's no-miss clear
        // count. The RecordStageClear test relies on every entry starting at -1.
        std::fill(StageNoMissClears, StageNoMissClears + 20, -1);
        // The spawned slots are kept in globals so that the routines under test, and the accessors
        // below, can find the ground and both strips.
        GroundScrollerObject = SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
        HorizonStripFarObject = SpawnObject(ObjectKind::HorizonStripFar, 0, 0, 0);
        HorizonStripNearObject = SpawnObject(ObjectKind::HorizonStripNear, 0, 0, 0);
        controller_ = SpawnObject(ObjectKind::StageController, 0, 0, 0);
        // The slot is stored both in the fixture and in the global, so code that looks the
        // controller up through the global finds the same object the tests pass in.
        StageControllerObject = controller_;
        // Stage 9's test expects the ground to come back to 6 after a withdrawal, which is the
        // value set here.
        ScrollState.forwardSpeed = 6;
    }

    // Each call indexes the pool again, so the reference always reflects the slot's current
    // contents.
    GameObject& Controller() { return ObjectPool[controller_]; }
    static GameObject& FarStrip() { return ObjectPool[HorizonStripFarObject]; }
    static GameObject& NearStrip() { return ObjectPool[HorizonStripNearObject]; }

    // One frame of the controller, aged first as the dispatcher does.
    // The stage routine's own result, where UpdateStageController drops it.
    int Frame()
    {
        // The age wraps at 65536, so 65535 becomes 0. Playback timing and stage 16's pulse both
        // read this aged value.
        Controller().age = (Controller().age + 1) % 65536;
        // Only stages 2, 6 and 13 have their routine called directly. The freeze test and the
        // bonus entry tests check return values on exactly these stages.
        switch (StageNumber) {
        case 2: return UpdateStage2(controller_);
        case 6: return UpdateStage6(controller_);
        case 13: return UpdateStage13(controller_);
        default: return UpdateStageController(controller_);
        }
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; i++) {
            Frame();
        }
    }

    // Enters the stage and clears whatever timeline the entry found.
    void EnterStage(int stage)
    {
        // Setting Entry and running one frame lets the stage's entry work run (title card, tints,
        // strips, voices) just as it would in play.
        StageNumber = stage;
        Controller().state = ControllerState::Entry;
        Frame();
        // The timeline is zeroed after entry, so every event the test sees is one it writes
        // itself. An all-zero timeline never brings a boss.
        std::memset(StageTimeline, 0, sizeof(StageTimeline));
    }

    // Puts the controller into a state as if it had got there by itself.
    void EnterState(int stage, int state)
    {
        // Entering first means the card, tints and strips are in place. Then the state is forced,
        // and the countdown starts from 0 so frame counts in the tests are exact.
        EnterStage(stage);
        Controller().state = state;
        Controller().countdown = 0;
    }

    static int SpawnEnemy()
    {
        // The kind is only a placeholder. What the clear tests depend on is the collision class
        // set next, which makes the object count as something still to beat.
        const int slot = SpawnObject(ObjectKind::TitleCard, 0, 0, 0);
        ObjectPool[slot].collisionClass = 1;
        return slot;
    }

    static int CountKind(int kind)
    {
        // Scans all ObjectPoolSize slots, free ones included. Counting FreeSlot therefore counts
        // empty slots.
        return static_cast<int>(std::count_if(ObjectPool, ObjectPool + ObjectPoolSize,
                                              [kind](const GameObject& object) { return object.kind == kind; }));
    }

    // Stays -1 until SetUp spawns the controller. Every helper indexes the pool with it.
    int controller_ = -1;
};

TEST_F(StageControllerTest, EntryWritesTheStageGroundShowsTheCardAndStartsTheIntro)
{
    struct Case {
        int stage;
        int floor[3];
        int ceiling[3];
        int stateAfterEntry;
    };
    // Only stage 1 goes straight from entry to the timeline. The others stop in Intro, which the
    // next test shows lasts 60 frames.
    const Case cases[] = {
        {1, {100, 170, 100}, {100, 170, 100}, ControllerState::Timeline},
        {2, {50, 50, 100}, {50, 50, 100}, ControllerState::Intro},
        {5, {100, 100, 100}, {150, 150, 50}, ControllerState::Intro},
        {17, {106, 47, 21}, {126, 57, 31}, ControllerState::Intro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // The loop never rebuilds the world, so cards from earlier cases are still in the pool.
        // The count is therefore checked as one more than before.
        const int cardsBefore = CountKind(ObjectKind::TitleCard);
        // Strip phases are cleared each case so that stage 1's immediate raise to 1 can be seen.
        // Voice counts are likewise taken as differences from this point.
        FarStrip().phase = 0;
        NearStrip().phase = 0;
        VoiceMode = 1;
        const int welcomes = EffectPlays(SoundId::VoiceWelcome);
        const int starts = EffectPlays(SoundId::VoiceStageStart);
        EnterStage(c.stage);
        EXPECT_EQ(Controller().state, c.stateAfterEntry);
        for (int channel = 0; channel < 3; channel++) {
            EXPECT_EQ(GroundTints.floorTarget[channel], c.floor[channel]);
            EXPECT_EQ(GroundTints.ceilingTarget[channel], c.ceiling[channel]);
        }
        EXPECT_EQ(CountKind(ObjectKind::TitleCard), cardsBefore + 1);
        EXPECT_EQ(TimelineCursor, 0);
        // Stage 1 raises the strips at once and welcomes; the others announce the stage.
        EXPECT_EQ(FarStrip().phase, c.stage == 1 ? 1 : 0);
        EXPECT_EQ(EffectPlays(SoundId::VoiceWelcome) - welcomes, c.stage == 1 ? 1 : 0);
        EXPECT_EQ(EffectPlays(SoundId::VoiceStageStart) - starts, c.stage == 1 ? 0 : 1);
    }
}

TEST_F(StageControllerTest, TimelineStartsAfterTheIntroWithTheStageCeiling)
{
    struct Case {
        int stage;
        int firstTimelineFrame;   // frames after the entry frame
        int ceilingAfterIntro;    // CeilingOn was 7 before
    };
    // Stage 1 reads its first entry one frame after entry. The others read it on frame 61, after
    // the 60-frame intro. Stage 5 sets the ceiling to 1 and stage 11 clears it, while the rest
    // keep 7.
    const Case cases[] = {{1, 1, 7}, {2, 61, 7}, {5, 61, 1}, {11, 61, 0}, {16, 61, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EnterStage(c.stage);
        CeilingOn = 7;
        // Stops one frame short of the first read, so the cursor must still be 0 here.
        Frames(c.firstTimelineFrame - 1);
        EXPECT_EQ(TimelineCursor, 0);
        if (c.stage != 1) {
            EXPECT_EQ(FarStrip().phase, 1);
            EXPECT_EQ(NearStrip().phase, 1);
            EXPECT_EQ(Controller().state, ControllerState::Timeline);
        }
        EXPECT_EQ(CeilingOn, c.ceilingAfterIntro);
        // This frame reads entry 0 and leaves the cursor at 1.
        Frame();
        EXPECT_EQ(TimelineCursor, 1);
    }
}

TEST_F(StageControllerTest, BossEventStartsTheBossPhaseWithItsTheme)
{
    EnterStage(1);
    // Code 20 is stage 1's boss event. Three frames read the zero entries 0 to 2, the fourth reads
    // entry 3, and the cursor ends at 4.
    StageTimeline[3] = {20, 320, 240};
    Frames(3);
    EXPECT_EQ(Controller().state, ControllerState::Timeline);
    Frame();
    ASSERT_EQ(Controller().state, ControllerState::Boss);
    EXPECT_NE(ObjectOfKind(Controller().bossSlot, ObjectKind::Boss1), nullptr);
    EXPECT_EQ(PendingMusicRequest, MusicId::Stage1BossTheme);
    EXPECT_EQ(Controller().countdown, 0);
    EXPECT_EQ(TimelineCursor, 4);
}

TEST_F(StageControllerTest, AllZeroTimelineNeverReachesTheBossAndTheCursorStopsAtItsEnd)
{
    EnterStage(1);
    // Ten frames more than the timeline's length shows that the cursor holds at the last entry
    // rather than running past it.
    Frames(TimelineLength + 10);
    EXPECT_EQ(Controller().state, ControllerState::Timeline);
    EXPECT_EQ(TimelineCursor, TimelineLength - 1);
}

TEST_F(StageControllerTest, BossEventWaitsWhileThePoolIsFull)
{
    EnterStage(1);
    StageTimeline[0] = {20, 320, 240};
    // Fills every free slot so the boss event has nowhere to go. The cursor stays at 0, so the
    // event is retried rather than skipped.
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::FreeSlot) {
            object.kind = ObjectKind::TitleCard;
        }
    }
    Frames(5);
    EXPECT_EQ(Controller().state, ControllerState::Timeline);
    EXPECT_EQ(TimelineCursor, 0);
    // Frees slots 200 onward. On the next frame the same entry spawns the boss and the cursor
    // moves to 1.
    for (int slot = 200; slot < ObjectPoolSize; slot++) {
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Boss);
    EXPECT_EQ(TimelineCursor, 1);
}

TEST_F(StageControllerTest, LongBossFightHalvesTheFireIntervalAndRaisesTheShotSpeed)
{
    struct Case {
        int stage;
        int halve;
        int raise;
    };
    // Stage 1 halves the interval at 1800 frames and raises the speed at 3600. The other listed
    // stages take 3600 and 7200.
    const Case cases[] = {{1, 1800, 3600}, {2, 3600, 7200}, {15, 3600, 7200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EnterState(c.stage, ControllerState::Boss);
        // A collidable enemy keeps the boss phase from ending while thousands of frames run.
        SpawnEnemy();
        EnemyFireInterval = 61;
        EnemyShotSpeed = 8;
        Frames(c.halve - 1);
        EXPECT_EQ(EnemyFireInterval, 61);
        Frame();
        // Integer halving turns 61 into 30.
        EXPECT_EQ(EnemyFireInterval, 30);
        Frames(c.raise - c.halve);
        EXPECT_EQ(EnemyShotSpeed, 8);
        Frame();
        EXPECT_EQ(EnemyShotSpeed, 9);
        // The countdown is reset when the speed rises, so the next halving again comes c.halve
        // frames later.
        EXPECT_EQ(Controller().countdown, 0);
        Frames(c.halve);
        // 30 halves to 15. Over the next c.raise+1 frames the interval would halve again to 7, but
        // it reads 10, and it stays 10 after a further cycle while the speed climbs 9, 10, 11.
        EXPECT_EQ(EnemyFireInterval, 15);
        Frames(c.raise + 1);
        EXPECT_EQ(EnemyFireInterval, 10);
        Frames(c.raise + 1);
        EXPECT_EQ(EnemyFireInterval, 10);
        EXPECT_EQ(EnemyShotSpeed, 11);
    }
}

TEST_F(StageControllerTest, FreezeHoldsEveryCounter)
{
    EnterState(2, ControllerState::Boss);
    SpawnEnemy();
    Frames(10);
    HitFreezeState = 2;
    // Once frozen, the routine returns -1.
    EXPECT_EQ(Frame(), -1);
    // The helper still ages the controller during the freeze, but the countdown stays at 10 across
    // all 100 frames and moves to 11 only once the freeze ends.
    Frames(100);
    EXPECT_EQ(Controller().countdown, 10);
    HitFreezeState = 0;
    Frame();
    EXPECT_EQ(Controller().countdown, 11);
}

TEST_F(StageControllerTest, ClearWaitsForTheLastCollidableObjectThenTheStripsThenMovesOn)
{
    EnterState(2, ControllerState::Boss);
    const int enemy = SpawnEnemy();
    Frames(5);
    EXPECT_EQ(Controller().state, ControllerState::Boss);
    // Freeing the only collidable object ends the boss phase on the next frame. Both strips are
    // sent to phase 3.
    ObjectPool[enemy].kind = ObjectKind::FreeSlot;
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Sinking);
    EXPECT_EQ(FarStrip().phase, 3);
    EXPECT_EQ(NearStrip().phase, 3);
    // Only one strip reaching phase 4 is not enough. The controller moves on only when both have.
    FarStrip().phase = 4;
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Sinking);
    NearStrip().phase = 4;
    Frame();
    // Stage 2 leads to stage 3, and the sequence counter goes from 1 to 2. Stage 2's entry (index
    // 1) goes from -1 to 1, because nothing was replaying and no miss was flagged.
    EXPECT_EQ(StageNumber, 3);
    EXPECT_EQ(StageSequenceCounter, 2);
    EXPECT_EQ(Controller().state, ControllerState::Entry);
    EXPECT_EQ(StageNoMissClears[1], 1);
}

TEST_F(StageControllerTest, RecordStageClearCountsNoMissClearsAndUnlocksTheNextStage)
{
    struct Case {
        const char* name;
        int replayState;
        int miss;
        int stage;
        int before;
        int nextBefore;
        int after;
        int nextAfter;
    };
    // Index stage-1 holds this stage's count and index stage holds the next stage's. For example,
    // stage 4 at 4 clears becomes 5, and a locked (-1) stage 5 becomes 0. Counts stop at 999.
    // Playback or a miss leaves both entries unchanged.
    const Case cases[] = {
        {"first clear of a locked stage", 0, 0, 4, -1, -1, 1, -1},
        {"fifth clear unlocks", 0, 0, 4, 4, -1, 5, 0},
        {"an unlocked next stage keeps its count", 0, 0, 4, 4, 3, 5, 3},
        {"capped", 0, 0, 4, 999, 7, 999, 7},
        {"playback", ReplayStateValue::Playing, 0, 4, 4, -1, 4, -1},
        {"after a miss", 0, 1, 4, 4, -1, 4, -1},
        {"stage 18 unlocks nothing beyond the table's stages", 0, 0, 18, 4, -1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(StageNoMissClears, StageNoMissClears + 20, -1);
        ReplayState = c.replayState;
        MissInStageFlag = c.miss;
        StageNoMissClears[c.stage - 1] = c.before;
        StageNoMissClears[c.stage] = c.nextBefore;
        RecordStageClear(c.stage);
        EXPECT_EQ(StageNoMissClears[c.stage - 1], c.after);
        EXPECT_EQ(StageNoMissClears[c.stage], c.nextAfter);
    }
    std::fill(StageNoMissClears, StageNoMissClears + 20, -1);
    ReplayState = 0;
    MissInStageFlag = 0;
    // Stage numbers 99 and 0 change none of the 20 entries.
    RecordStageClear(99);
    RecordStageClear(0);
    EXPECT_TRUE(std::all_of(StageNoMissClears, StageNoMissClears + 20, [](int count) { return count == -1; }));
}

// The routines are called directly while stage 1's handler answers the
// events: its boss event returns the slot of boss 1, a kind no variant
// waits for.
TEST_F(StageControllerTest, EachRoutineTakesAReturnedSlotItsOwnWay)
{
    using Routine = int (*)(int);
    // Each case picks the routine by pointer, while StageNumber is set to 1 below so that stage
    // 1's handler answers the boss event.
    struct Case {
        const char* name;
        int stage;
        Routine routine;
        int stateBefore;
        int stateAfter;
        int musicRequest;
        int ceiling;          // CeilingOn was 7 before
        bool savesSpeed;
    };
    const Case cases[] = {
        {"plain", 2, UpdateStage2, ControllerState::Timeline, ControllerState::Boss, MusicId::Stage2BossTheme, 7, false},
        {"ceiling off with the boss", 15, UpdateStage15, ControllerState::Timeline, ControllerState::Boss,
         MusicId::Stage15BossTheme, 0, false},
        {"bonus: the theme plays on", 6, UpdateStage6, ControllerState::Timeline, ControllerState::Boss, -1, 7, false},
        {"stage 9 saves the speed", 9, UpdateStage9, ControllerState::Timeline, ControllerState::Boss,
         MusicId::Stage9BossTheme, 7, true},
        {"stage 10: theme first, boss later", 10, UpdateStage10, ControllerState::Timeline, ControllerState::Between,
         MusicId::Stage10BossTheme, 0, false},
        {"stage 10 waits for its own boss", 10, UpdateStage10, ControllerState::Between, ControllerState::Between, -1, 7,
         false},
        {"stage 14 mid-boss to the main theme", 14, UpdateStage14, ControllerState::Timeline, ControllerState::Boss, -1,
         7, true},
        {"stage 14 stage boss after the mid-boss", 14, UpdateStage14, ControllerState::SecondTimeline,
         ControllerState::StageBoss, MusicId::Stage14BossTheme, 0, false},
        {"stage 16 mid-boss", 16, UpdateStage16, ControllerState::Timeline, ControllerState::Boss, -1, 7, false},
        {"stage 17 stage boss after the mid-boss", 17, UpdateStage17, ControllerState::SecondTimeline,
         ControllerState::StageBoss, MusicId::Stage17BossTheme, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterState(c.stage, c.stateBefore);
        // StageNumber is set after EnterState, so entry work is done for c.stage but events come
        // from stage 1's handler.
        StageNumber = 1;
        TimelineCursor = 0;
        StageTimeline[0] = {20, 320, 240};
        PendingMusicRequest = -1;
        CeilingOn = 7;
        ScrollState.forwardSpeed = 5;
        // anchorZ starts at -3, so a routine that stores the forward speed there is seen as 5.
        // Cases with savesSpeed expect exactly that.
        Controller().anchorZ = -3;
        Controller().bossSlot = -1;
        Controller().age = 1;
        c.routine(controller_);
        EXPECT_EQ(Controller().state, c.stateAfter);
        EXPECT_EQ(PendingMusicRequest, c.musicRequest);
        EXPECT_EQ(CeilingOn, c.ceiling);
        EXPECT_EQ(Controller().anchorZ, c.savesSpeed ? 5 : -3);
        // The boss slot holds the spawned boss 1 only in cases where the state changed. Stage 10's
        // Between case waits and keeps its state.
        const bool taken = c.stateAfter != c.stateBefore;
        EXPECT_EQ(ObjectOfKind(Controller().bossSlot, ObjectKind::Boss1) != nullptr, taken);
        EXPECT_EQ(TimelineCursor, 1);
        // Each case spawns a boss and changes globals, so the world is rebuilt before the next
        // case.
        BuildWorld();
    }
}

// The stage boss (or its first form) may come without a mid-stage boss: its
// theme starts at once, but the ceiling is only taken away by a stage boss
// that follows a mid-stage boss.
TEST_F(StageControllerTest, FirstCueOfAMidBossStageTellsTheStageBossFromAMidBoss)
{
    struct Case {
        int stage;
        int kind;
        int stateAfter;
        int musicRequest;
    };
    // On each of these stages, its own boss or that boss's first form gets StageBoss and its
    // theme. Any other kind, even another stage's boss, is taken as a mid-stage boss with no music
    // request.
    const Case cases[] = {
        {14, ObjectKind::Boss12, ControllerState::StageBoss, MusicId::Stage14BossTheme},
        {14, ObjectKind::Boss12FirstForm, ControllerState::StageBoss, MusicId::Stage14BossTheme},
        {16, ObjectKind::Boss14, ControllerState::StageBoss, MusicId::Stage16BossTheme},
        {16, ObjectKind::Boss14FirstForm, ControllerState::StageBoss, MusicId::Stage16BossTheme},
        {17, ObjectKind::Boss15, ControllerState::StageBoss, MusicId::Stage17BossTheme},
        {17, ObjectKind::Boss15FirstForm, ControllerState::StageBoss, MusicId::Stage17BossTheme},
        {16, ObjectKind::Boss12, ControllerState::Boss, -1},   // another stage's boss is a mid-stage boss here
        {17, ObjectKind::SmallEnemyA, ControllerState::Boss, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.kind);
        EnterState(c.stage, ControllerState::Timeline);
        const int boss = SpawnObject(c.kind, 1280, 960, 700);
        ASSERT_NE(ObjectOfKind(boss, c.kind), nullptr);
        PendingMusicRequest = -1;
        CeilingOn = 7;
        ScrollState.forwardSpeed = 5;
        Controller().anchorZ = -3;
        // A nonzero countdown shows that the cue resets it to 0.
        Controller().countdown = 40;
        TakeFirstBossCue(Controller(), c.stage, boss);
        EXPECT_EQ(Controller().state, c.stateAfter);
        EXPECT_EQ(Controller().bossSlot, boss);
        EXPECT_EQ(Controller().countdown, 0);
        EXPECT_EQ(PendingMusicRequest, c.musicRequest);
        // No case touches the ceiling on the first cue. Only stage 14 stores the forward speed 5
        // in anchorZ.
        EXPECT_EQ(CeilingOn, 7);
        EXPECT_EQ(Controller().anchorZ, c.stage == 14 ? 5 : -3);
        BuildWorld();
    }
}

TEST_F(StageControllerTest, Stage9CallsTheWithdrawnBossBackWithTheNextReturningEvent)
{
    EnterState(9, ControllerState::Between);
    const int boss = SpawnObject(ObjectKind::Boss8, 0, 0, 800);
    // A phase of 99 marks the withdrawn boss. It is set to 90 when the boss is called back.
    ObjectPool[boss].phase = 99;
    Controller().bossSlot = boss;
    StageNumber = 1;
    TimelineCursor = 0;
    StageTimeline[2] = {20, 320, 240};
    // These two calls read entries 0 and 1, which are zero, so neither the boss nor the state
    // changes.
    for (int frame = 0; frame < 2; frame++) {
        UpdateStage9(controller_);
    }
    EXPECT_EQ(ObjectPool[boss].phase, 99);
    EXPECT_EQ(Controller().state, ControllerState::Between);
    PendingMusicRequest = -1;
    // Entry 2 is the returning event. It sets the boss to phase 90, moves to SecondTimeline with a
    // zero countdown, and requests no music.
    UpdateStage9(controller_);
    EXPECT_EQ(ObjectPool[boss].phase, 90);
    EXPECT_EQ(Controller().state, ControllerState::SecondTimeline);
    EXPECT_EQ(Controller().countdown, 0);
    EXPECT_EQ(PendingMusicRequest, -1);
}

TEST_F(StageControllerTest, Stage9FollowsTheBossUntilItWithdrawsAndCallsItBack)
{
    EnterState(9, ControllerState::Boss);
    const int firstForm = SpawnObject(ObjectKind::Boss8FirstForm, 0, 0, 800);
    Controller().bossSlot = firstForm;
    Controller().anchorZ = 6;
    ScrollState.forwardSpeed = 3;
    // While following the first form, the ground slows from 3 to 1 within 40 frames and the state
    // stays Boss.
    Frames(40);
    EXPECT_EQ(ScrollState.forwardSpeed, 1);
    EXPECT_EQ(Controller().state, ControllerState::Boss);

    // The first form gives way before its boss is written: nothing happens.
    ObjectPool[firstForm].kind = ObjectKind::FreeSlot;
    // The guard keeps a collidable object alive. Compare the stage 9 test below, where no listed
    // boss and no guard send the stage straight to Sinking.
    const int guard = SpawnEnemy();
    BossList[0][0] = -1;
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Boss);

    const int boss = SpawnObject(ObjectKind::Boss8, 0, 0, 800);
    // Once the boss list names the new boss, the controller takes it as its boss slot.
    BossList[0][0] = boss;
    ObjectPool[boss].phase = 0;
    Frame();
    EXPECT_EQ(Controller().bossSlot, boss);
    EXPECT_EQ(Controller().state, ControllerState::Boss);
    // Phase 99 moves the stage to Between and resets the ground speed to the stage's table value
    // for the current sequence counter.
    ObjectPool[boss].phase = 99;
    Frame();
    ASSERT_EQ(Controller().state, ControllerState::Between);
    EXPECT_EQ(ScrollState.forwardSpeed, StageForwardSpeeds[StageSequenceCounter]);

    // Between the fights the ground speeds up to the saved speed.
    ScrollState.forwardSpeed = 2;
    // Starting from 2, the speed reaches the 6 saved in anchorZ within 100 frames. The boss stays
    // at 99 because the zeroed timeline holds no returning event.
    Frames(100);
    EXPECT_EQ(ScrollState.forwardSpeed, 6);
    EXPECT_EQ(ObjectPool[boss].phase, 99);
    // Frees the guard so it does not stay in the pool after the checks.
    ObjectPool[guard].kind = ObjectKind::FreeSlot;
}

TEST_F(StageControllerTest, Stage9EndsWhenNoFormIsLeftToWithdraw)
{
    EnterState(9, ControllerState::Boss);
    // Slot 5 is just an arbitrary boss slot. With the boss list empty there is no form left, so
    // the stage sinks.
    Controller().bossSlot = 5;
    BossList[0][0] = -1;
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::Sinking);
}

TEST_F(StageControllerTest, Stage14SlowsToAStopForTheMidBossAndGoesOnWithTheTimeline)
{
    EnterState(14, ControllerState::Boss);
    const int midBoss = SpawnEnemy();
    ScrollState.forwardSpeed = 4;
    // The ground slows from 4 to a full stop within 60 frames while the mid-boss lives.
    Frames(60);
    EXPECT_EQ(ScrollState.forwardSpeed, 0);
    ObjectPool[midBoss].kind = ObjectKind::FreeSlot;
    // Beating the mid-boss continues the timeline instead of clearing the stage. The speed returns
    // to the table value, and the strips are not sent to phase 3.
    Frame();
    EXPECT_EQ(Controller().state, ControllerState::SecondTimeline);
    EXPECT_EQ(ScrollState.forwardSpeed, StageForwardSpeeds[StageSequenceCounter]);
    EXPECT_NE(FarStrip().phase, 3);
}

TEST_F(StageControllerTest, Stage14EntryLeavesItsStageBoundEffect)
{
    EnterStage(14);
    int effect = -1;
    // Scans the whole pool and keeps the last match.
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (ObjectPool[slot].kind == ObjectKind::StageBoundEffect) {
            effect = slot;
        }
    }
    ASSERT_NE(effect, -1);
    EXPECT_EQ(ObjectPool[effect].state, 14);
    EXPECT_DOUBLE_EQ(ObjectPool[effect].scale, 24.0);
    EXPECT_EQ(ObjectPool[effect].alpha, 120);
    EXPECT_EQ(ObjectPool[effect].blendMode, 1);
}

TEST_F(StageControllerTest, Stage16GroundPulsesThroughFreezesAndEveryState)
{
    EnterState(16, ControllerState::Sinking);
    GameObject& scroller = ObjectPool[GroundScrollerObject];
    HitFreezeState = 2;
    // Number of frames until the age reaches the next multiple of 60. For example, age 5 gives 55,
    // so after 54 frames the next one lands on age 60.
    const int toNextMinute = 60 - Controller().age % 60;
    Frames(toNextMinute - 1);
    // The state is cleared just before the pulse frame, so reading 3 afterward shows that this
    // frame set it. The freeze set above does not stop the pulse.
    scroller.state = 0;
    Frame();
    EXPECT_EQ(scroller.state, 3);
    // Even multiples of 60 set floor blue to 57 and ceiling green to 100. Odd ones set 100 and
    // 188. The next pulse, 60 frames later, swaps them.
    const bool even = (Controller().age / 60) % 2 == 0;
    EXPECT_EQ(GroundTints.floorTarget[2], even ? 57 : 100);
    EXPECT_EQ(GroundTints.ceilingTarget[1], even ? 100 : 188);
    scroller.state = 0;
    Frames(60);
    EXPECT_EQ(scroller.state, 3);
    EXPECT_EQ(GroundTints.floorTarget[2], even ? 100 : 57);
    EXPECT_EQ(Controller().state, ControllerState::Sinking);
}

TEST_F(StageControllerTest, Stage17HandsOverToTheFinalStageFreeingOnlyItsBackdrop)
{
    struct Case {
        const char* name;
        int backdropKind;   // 0: the word holds -1
        bool freed;
    };
    const Case cases[] = {
        {"backdrop", ObjectKind::VanishingPointSprite, true},
        {"a slot since taken by something else", ObjectKind::TitleCard, false},
        {"no backdrop", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterState(17, ControllerState::Sinking);
        int backdrop = -1;
        if (c.backdropKind != 0) {
            backdrop = SpawnObject(c.backdropKind, 0, 0, 0);
            // The kind is written again so the slot certainly holds the kind the case names.
            ObjectPool[backdrop].kind = c.backdropKind;
        }
        // SceneWork[3] holds the backdrop slot. It ends as -1 in every case, but only a slot still
        // holding the backdrop kind is freed.
        SceneWork[3] = backdrop;
        Controller().timer = 5;
        FarStrip().phase = 4;
        NearStrip().phase = 4;
        Frame();
        EXPECT_EQ(StageNumber, 18);
        EXPECT_EQ(Controller().timer, 0);
        EXPECT_EQ(Controller().state, ControllerState::Entry);
        EXPECT_EQ(SceneWork[3], -1);
        if (backdrop != -1) {
            EXPECT_EQ(ObjectPool[backdrop].kind == ObjectKind::FreeSlot, c.freed);
            // The world is not rebuilt between cases, so the slot is freed by hand.
            ObjectPool[backdrop].kind = ObjectKind::FreeSlot;
        }
    }
}

// ---- bonus stages ----

class BonusStageTest : public StageControllerTest {
protected:
    void SetUp() override
    {
        StageControllerTest::SetUp();
        // The player starts at (1280, 1920). Stage 13 places its mount from this position and the
        // vehicle's size set next: 1920 minus half of 300 gives the expected y of 1770.
        FocusObject = SpawnObject(ObjectKind::PlayerShip, 1280, 1920, 0);
        SetKindSize(ObjectKind::GroundVehicle, 400, 300);
    }
};

TEST_F(BonusStageTest, EntryWaitsForThePlayerThenPlacesTheGuideMount)
{
    struct Case {
        int stage;
        int mountKind;
        int mountY;
        int firstStep;
    };
    const Case cases[] = {{6, ObjectKind::FlyingMount, 960, -1}, {13, ObjectKind::GroundVehicle, 1920 - 150, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const int player = FocusObject;
        // Without a player, entry returns -1 and stays in Entry.
        FocusObject = -1;
        StageNumber = c.stage;
        Controller().state = ControllerState::Entry;
        EXPECT_EQ(Frame(), -1);
        EXPECT_EQ(Controller().state, ControllerState::Entry);

        FocusObject = player;
        ObjectPool[player].hitMode = 2;
        ObjectPool[player].velY = -30;
        // Every scene word is filled with 7 first, so it can be seen which words entry writes.
        // Words 1 to 4 are zeroed, while words 30 and 40 change only on stage 13.
        std::fill(SceneWork, SceneWork + 64, 7);
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(Controller().state, ControllerState::Intro);
        EXPECT_EQ(ObjectPool[player].state, 6);
        EXPECT_EQ(ObjectPool[player].hitMode, 0);
        EXPECT_EQ(ObjectPool[player].velY, 0);
        const GameObject* mount = ObjectOfKind(SceneWork[0], c.mountKind);
        ASSERT_NE(mount, nullptr);
        EXPECT_EQ(mount->posX, 1280);
        EXPECT_EQ(mount->posY, c.mountY);
        EXPECT_EQ(mount->scriptPattern, 49);
        EXPECT_EQ(mount->scriptStep, c.firstStep);
        EXPECT_EQ(mount->stepTimer, 1);
        for (int word = 1; word <= 4; word++) {
            EXPECT_EQ(SceneWork[word], 0);
        }
        EXPECT_EQ(SceneWork[30], c.stage == 13 ? -1 : 7);
        EXPECT_EQ(SceneWork[40], c.stage == 13 ? 0 : 7);
    }
}

TEST_F(BonusStageTest, GuideMountWithoutRoomLeavesNoStaleMountSlot)
{
    for (const int stage : {6, 13}) {
        SCOPED_TRACE(stage);
        StageNumber = stage;
        Controller().state = ControllerState::Entry;
        // A slot left from the stage before. When the mount cannot be spawned it is replaced by
        // -1, and entry still goes on to Intro.
        SceneWork[0] = HorizonStripFarObject;   // a word left from the stage before
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::FreeSlot) {
                object.kind = ObjectKind::Explosion;
            }
        }
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(Controller().state, ControllerState::Intro);
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[4], 0);
        // BuildWorld does not spawn a player, so the next case needs one spawned again.
        BuildWorld();
        FocusObject = SpawnObject(ObjectKind::PlayerShip, 1280, 1920, 0);
    }
}

TEST_F(BonusStageTest, Stage13ReadsItsTimelineByDistance)
{
    struct Case {
        int distance;
        int forward;
        int cursorAfter;
        int distanceAfter;
    };
    // Entry i is read when distance i*15 falls in the window from posZ to posZ+forward-1. For
    // example, 14..20 holds 15, giving entry 1, and 75000/15 gives entry 5000. A speed of 0 leaves
    // the window empty.
    const Case cases[] = {
        {14, 7, 1, 21},     // entry 1 is read at i = 1
        {16, 7, 1, 23},     // no multiple of 15 in 16..22: the cursor stays
        {0, 31, 2, 31},     // 0, 15 and 30 are passed in one frame
        {75000, 6, 5000, 75006},
        {30, 0, 1, 30},     // standing still reads nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EnterState(13, ControllerState::Timeline);
        TimelineCursor = 1;
        Controller().posZ = c.distance;
        ScrollState.forwardSpeed = c.forward;
        Frame();
        EXPECT_EQ(TimelineCursor, c.cursorAfter);
        EXPECT_EQ(Controller().posZ, c.distanceAfter);
        EXPECT_EQ(Controller().state, ControllerState::Timeline);
    }
}

// Stage 1's handler answers here too: its boss event returns a slot that is
// no tally, so it becomes the anchor of the relative entries after it.
TEST_F(BonusStageTest, Stage13AnchorsRelativeEntriesOnTheLastReturnedObject)
{
    EnterState(13, ControllerState::Timeline);
    StageNumber = 1;
    ScrollState.forwardSpeed = 1;
    Controller().posZ = 0;
    Controller().anchorZ = -1;
    // Code 70 places relative to the anchor. While anchorZ is -1 it is skipped, and no object
    // appears.
    StageTimeline[0] = {70, 320, 240};   // relative, before any anchor: skipped
    StageTimeline[1] = {20, 320, 240};
    UpdateStage13(controller_);
    EXPECT_EQ(CountKind(ObjectKind::Boss1), 0);
    EXPECT_EQ(Controller().anchorZ, -1);
    // With speed 1, the window at 15 holds only entry 1, which spawns boss 1 and makes that slot
    // the anchor.
    Controller().posZ = 15;
    UpdateStage13(controller_);
    ASSERT_EQ(CountKind(ObjectKind::Boss1), 1);
    const int anchor = Controller().anchorZ;
    EXPECT_NE(ObjectOfKind(anchor, ObjectKind::Boss1), nullptr);
    EXPECT_EQ(Controller().state, ControllerState::Timeline);

    // A relative entry from the anchor brings the next object, which takes over.
    StageTimeline[2] = {70, 320, 240};
    // Entry 2 is relative. It spawns a second boss 1, which then becomes the anchor.
    Controller().posZ = 30;
    UpdateStage13(controller_);
    EXPECT_EQ(CountKind(ObjectKind::Boss1), 2);
    EXPECT_NE(Controller().anchorZ, anchor);
    EXPECT_NE(ObjectOfKind(Controller().anchorZ, ObjectKind::Boss1), nullptr);
}

// An entry that finds the pool full would be lost, and with the tally the
// end of the stage: the distance stops short of it until there is room.
TEST_F(BonusStageTest, Stage13WaitsAtAnEntryWhileThePoolIsFull)
{
    EnterState(13, ControllerState::Timeline);
    StageNumber = 1;   // stage 1's handler answers: code 20 brings boss 1
    StageTimeline[1] = {20, 320, 240};
    // From 10 at speed 7 the window would pass 15. With the pool full, the distance stops at 15
    // and the second call also leaves it there.
    Controller().posZ = 10;
    ScrollState.forwardSpeed = 7;
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::FreeSlot) {
            object.kind = ObjectKind::Explosion;
        }
    }
    UpdateStage13(controller_);
    UpdateStage13(controller_);
    EXPECT_EQ(Controller().posZ, 15);
    EXPECT_EQ(CountKind(ObjectKind::Boss1), 0);

    // One free slot lets entry 1 spawn. The distance then moves its full 7, from 15 to 22.
    ObjectPool[ObjectPoolSize - 1].kind = ObjectKind::FreeSlot;
    UpdateStage13(controller_);
    EXPECT_EQ(CountKind(ObjectKind::Boss1), 1);
    EXPECT_EQ(Controller().posZ, 22);
}

// Stage 1's handler answers: code 20 brings boss 1.
TEST_F(BonusStageTest, Stage13TakesAnyEntryTheFileHolds)
{
    EnterState(13, ControllerState::Timeline);
    StageNumber = 1;
    ScrollState.forwardSpeed = 1;
    Controller().anchorZ = -1;
    // Far positions wrap in 32 bits instead of overflowing.
    StageTimeline[0] = {20, INT32_MAX, INT32_MIN};
    Controller().posZ = 0;
    UpdateStage13(controller_);
    const int first = Controller().anchorZ;
    ASSERT_NE(ObjectOfKind(first, ObjectKind::Boss1), nullptr);
    StageTimeline[1] = {70, INT32_MIN, INT32_MAX};
    Controller().posZ = 15;
    UpdateStage13(controller_);
    EXPECT_NE(Controller().anchorZ, first);
    EXPECT_NE(ObjectOfKind(Controller().anchorZ, ObjectKind::Boss1), nullptr);

    // A negative code is no event: it neither waits for room nor moves the anchor.
    const int anchor = Controller().anchorZ;
    StageTimeline[2] = {-7, 320, 240};
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::FreeSlot) {
            object.kind = ObjectKind::Explosion;
        }
    }
    // The pool is full, yet the negative code lets the distance move from 30 to 31 and leaves the
    // anchor unchanged.
    Controller().posZ = 30;
    UpdateStage13(controller_);
    EXPECT_EQ(Controller().posZ, 31);
    EXPECT_EQ(Controller().anchorZ, anchor);
}

TEST_F(BonusStageTest, IntroEndResetsStage13Distance)
{
    EnterStage(13);
    Controller().posZ = 99;
    Controller().posX = 5;
    // The 60 intro frames end in Timeline with posZ and posX both back at 0.
    Frames(60);
    EXPECT_EQ(Controller().state, ControllerState::Timeline);
    EXPECT_EQ(Controller().posZ, 0);
    EXPECT_EQ(Controller().posX, 0);
}

TEST_F(BonusStageTest, PlaybackDarkensAtFrame3000AndReturnsToTheTitleAfter3060)
{
    EnterState(6, ControllerState::Timeline);
    ReplayState = ReplayStateValue::Playing;
    // Frame ages first, so this frame runs at age 3000 and starts the fade.
    Controller().age = 2999;
    const int fades = CountKind(ObjectKind::ScreenFade);
    Frame();
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), fades + 1);
    // These frames bring the age to 3060 and the controller is still there. The frame after that
    // returns -1, frees the controller, puts a title screen in FocusObject and clears ReplayState.
    Frames(60);
    EXPECT_EQ(ObjectPool[controller_].kind, ObjectKind::StageController);
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(ObjectPool[controller_].kind, ObjectKind::FreeSlot);
    EXPECT_NE(ObjectOfKind(FocusObject, ObjectKind::TitleScreen), nullptr);
    EXPECT_EQ(ReplayState, 0);
}

TEST_F(BonusStageTest, RecordingDoesNotTimeOut)
{
    EnterState(6, ControllerState::Timeline);
    ReplayState = ReplayStateValue::Recording;
    // The same age as the playback test, run 100 frames past 3000, times nothing out while
    // recording.
    Controller().age = 2999;
    Frames(100);
    EXPECT_EQ(ObjectPool[controller_].kind, ObjectKind::StageController);
    EXPECT_EQ(Controller().state, ControllerState::Timeline);
}

TEST_F(BonusStageTest, TallyPhaseClearsIntoTheNextStage)
{
    struct Case {
        int stage;
        int next;
    };
    for (const Case& c : {Case{6, 7}, Case{13, 14}}) {
        SCOPED_TRACE(c.stage);
        EnterState(c.stage, ControllerState::Boss);
        const int tally = SpawnObject(ObjectKind::BonusTally, 0, 0, 0);
        // The tally is given collision class 2, and the phase lasts only while it exists. Once it
        // is freed and both strips reach phase 4, stage 6 leads to 7 and stage 13 to 14.
        ObjectPool[tally].collisionClass = 2;
        Frames(3);
        EXPECT_EQ(Controller().state, ControllerState::Boss);
        ObjectPool[tally].kind = ObjectKind::FreeSlot;
        Frame();
        EXPECT_EQ(Controller().state, ControllerState::Sinking);
        FarStrip().phase = 4;
        NearStrip().phase = 4;
        Frame();
        EXPECT_EQ(StageNumber, c.next);
    }
}

}  // namespace
