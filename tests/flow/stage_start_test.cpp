// StartStage and GoToTitle over the whole object world.
#include <algorithm>

#include "flow/flow_globals.h"
#include "flow/stage_start.h"
#include "flow/title.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/level_parameters.h"
#include "framework/replay.h"
#include "objects/ground_plane.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"
#include "stages/stage_controller.h"

namespace {

// Fixture that resets the globals StartStage and GoToTitle read; MissInStageFlag starts at 1 so
// the tests can see it cleared to 0.
class StageStartTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ReplayState = 0;
        StickMode = 0;
        PadDeadZone = 50;
        Running = 1;
        StageSequenceCounter = 0;
        MissInStageFlag = 1;
    }
};

// StartStage(0, 1) starts a new game: it clears the pool, the depth list and the stage tables,
// then builds eleven objects in slots 0 to 10.
TEST_F(StageStartTest, NewGameBuildsTheRunsFixedObjectsInUpdateOrder)
{
    // Leftovers of the scene before, and of an earlier run.
    FillPool(ObjectKind::TitleCard);
    // Twenty stale depth keys; afterwards only the eleven new objects are listed.
    for (int slot = 0; slot < 20; slot++) {
        AppendDepthKey(0, slot);
    }
    SceneWork[3] = 120;
    BossList[5][7] = 3;
    // Stage 4 selects graphics set 13, and StageSequenceCounter and the forward speed follow it
    // too.
    StageNumber = 4;

    StartStage(0, 1);

    struct Expected {
        int kind;
        const int* holder;
    };
    // holder is the global that must then hold the slot index; nullptr marks objects no global
    // tracks.
    const Expected expected[] = {
        {ObjectKind::GroundScroller, &GroundScrollerObject},
        {ObjectKind::PauseHandler, nullptr},
        {ObjectKind::HorizonBackdrop, &HorizonBackdropObject},
        {ObjectKind::HorizonStripFar, &HorizonStripFarObject},
        {ObjectKind::HorizonStripNear, &HorizonStripNearObject},
        {ObjectKind::DigitalCursor, &CrosshairObject},
        {ObjectKind::PlayerShip, &FocusObject},
        {ObjectKind::StageController, &StageControllerObject},
        {ObjectKind::ScoreWatcher, &ScoreWatcherObject},
        {ObjectKind::AttackTimer, &AttackTimerObject},
        {ObjectKind::ScreenFade, nullptr},
    };
    for (int slot = 0; slot < 11; slot++) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(ObjectPool[slot].kind, expected[slot].kind);
        if (expected[slot].holder != nullptr) {
            EXPECT_EQ(*expected[slot].holder, slot);
        }
    }
    for (int slot = 11; slot < ObjectPoolSize; slot++) {
        EXPECT_EQ(ObjectPool[slot].kind, ObjectKind::FreeSlot) << slot;
    }
    // Each new object is listed for painting once.
    EXPECT_EQ(DepthOrderCount, 11);
    // Starting fields of the ground scroller, cursor, ship, controller and fade as a new game sets
    // them.
    EXPECT_EQ(ObjectPool[0].state, 2);
    EXPECT_EQ(ObjectPool[6].posX, 1280);
    EXPECT_EQ(ObjectPool[6].state, 1);
    EXPECT_EQ(ObjectPool[6].countdown, 120);
    EXPECT_EQ(ObjectPool[5].posY, 1912);
    EXPECT_EQ(ObjectPool[7].state, ControllerState::Entry);
    EXPECT_EQ(ObjectPool[10].phase, 255);
    EXPECT_EQ(ObjectPool[10].countdown, -4);
    EXPECT_TRUE(std::all_of(SceneWork, SceneWork + 64, [](int word) { return word == -1; }));
    EXPECT_TRUE(std::all_of(&BossList[0][0], &BossList[0][0] + 64 * 64, [](int word) { return word == -1; }));
    EXPECT_EQ(PlayerState.shotLatch, 1);
    EXPECT_EQ(PlayerState.autoShotLatch, 1);
    EXPECT_EQ(PlayerState.directionLatch, 1);
    EXPECT_EQ(StageSequenceCounter, 4);
    EXPECT_EQ(LoadedGraphicsSet, 13);
    EXPECT_EQ(MissInStageFlag, 0);
    EXPECT_EQ(ScrollState.forwardSpeed, StageForwardSpeeds[4]);
}

// The analog cursor is built only when StickMode is 1 and the replay state is not playback; either
// kind goes in slot 5.
TEST_F(StageStartTest, AnalogCursorOnlyOutsidePlayback)
{
    struct Case {
        int stickMode;
        int replayState;
        int cursorKind;
    };
    const Case cases[] = {
        {1, ReplayStateValue::Idle, ObjectKind::AnalogCursor},
        {1, ReplayStateValue::StartRecording, ObjectKind::AnalogCursor},
        {1, ReplayStateValue::StartPlayback, ObjectKind::DigitalCursor},
        {0, ReplayStateValue::Idle, ObjectKind::DigitalCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replayState);
        StickMode = c.stickMode;
        ReplayState = c.replayState;
        StageNumber = 1;
        StartStage(0, 1);
        EXPECT_EQ(ObjectPool[5].kind, c.cursorKind);
        EXPECT_EQ(CrosshairObject, 5);
    }
}

// StartStage raises EndObjectWalk for the walk it was called from; the next UpdateAllObjects
// clears it and moves the controller out of Entry.
TEST_F(StageStartTest, NewGameObjectsFirstMoveInTheNextWalk)
{
    StageNumber = 1;
    StartStage(0, 1);
    // Raised for the walk the run was started from; a new walk starts whole.
    EXPECT_EQ(EndObjectWalk, 1);
    UpdateAllObjects();
    EXPECT_EQ(EndObjectWalk, 0);
    EXPECT_NE(ObjectPool[StageControllerObject].state, ControllerState::Entry);
}

// StartStage(controller, 0) moves to the next stage without a new game: it keeps objects, score,
// SceneWork[0] and BossList, but resets SceneWork[3], the miss flag and the controller's state.
TEST_F(StageStartTest, NextStageKeepsTheWorldAndRestartsTheController)
{
    StageNumber = 1;
    StartStage(0, 1);
    const int controller = StageControllerObject;
    ObjectPool[controller].state = ControllerState::Clear;
    const int enemy = SpawnObject(ObjectKind::TitleCard, 0, 0, 0);
    PlayerRecord.score = 4500;
    SceneWork[0] = 12;
    SceneWork[3] = 40;
    BossList[0][0] = 77;
    MissInStageFlag = 1;

    StageNumber = 2;
    StartStage(controller, 0);
    EXPECT_EQ(ObjectPool[controller].state, ControllerState::Entry);
    EXPECT_EQ(ObjectPool[enemy].kind, ObjectKind::TitleCard);
    EXPECT_EQ(PlayerRecord.score, 4500);
    EXPECT_EQ(StageSequenceCounter, 2);
    EXPECT_EQ(SceneWork[0], 12);
    EXPECT_EQ(SceneWork[3], -1);
    EXPECT_EQ(BossList[0][0], 77);
    EXPECT_EQ(MissInStageFlag, 0);
    EXPECT_EQ(LoadedGraphicsSet, 11);
}

// The graphics set is stage + 9 for stages 1 to 18 and for 99 (108); stages 0 and 19 fall back to
// set 10, and only stage 99 adds an extra ScreenFade.
TEST_F(StageStartTest, StageNumberChoosesTheGraphicsSet)
{
    struct Case {
        int stage;
        int set;
        int extraFades;
    };
    const Case cases[] = {{1, 10, 0}, {18, 27, 0}, {99, 108, 1}, {0, 10, 0}, {19, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        StageNumber = 1;
        StartStage(0, 1);
        // Fades are counted before the second call so only the ones it adds are compared.
        const int fadesBefore = static_cast<int>(std::count_if(
            ObjectPool, ObjectPool + ObjectPoolSize,
            [](const GameObject& object) { return object.kind == ObjectKind::ScreenFade; }));
        StageNumber = c.stage;
        StartStage(StageControllerObject, 0);
        EXPECT_EQ(LoadedGraphicsSet, c.set);
        const int fadesAfter = static_cast<int>(std::count_if(
            ObjectPool, ObjectPool + ObjectPoolSize,
            [](const GameObject& object) { return object.kind == ObjectKind::ScreenFade; }));
        EXPECT_EQ(fadesAfter - fadesBefore, c.extraFades);
    }
}

// Slots -1 and ObjectPoolSize are outside the pool and slot 4 holds no controller; none of these
// calls changes slot 4's state.
TEST_F(StageStartTest, StaleControllerSlotIsLeftAlone)
{
    StageNumber = 1;
    StartStage(0, 1);
    ObjectPool[4].state = 9;
    for (int slot : {-1, 4, ObjectPoolSize}) {
        StartStage(slot, 0);
    }
    EXPECT_EQ(ObjectPool[4].state, 9);
}

// GoToTitle puts the ground in slot 0 and the focused title in slot 1, gives the title a 240-frame
// timer only when skipIntro is 0, and brings Difficulty back from SavedDifficulty.
TEST_F(StageStartTest, GoToTitleBuildsTheTitleOverTheGround)
{
    for (int skipIntro : {0, 1}) {
        SCOPED_TRACE(skipIntro);
        ResetAllObjectsExcept(-1);
        ReplayState = ReplayStateValue::Playing;
        SavedDifficulty = 2;
        Difficulty = 0;
        PlayerState.shotLatch = 0;
        ScrollState.forwardSpeed = 9;
        GoToTitle(skipIntro);
        EXPECT_EQ(ObjectPool[0].kind, ObjectKind::GroundScroller);
        EXPECT_EQ(GroundScrollerObject, 0);
        ASSERT_EQ(FocusObject, 1);
        EXPECT_EQ(ObjectPool[1].kind, ObjectKind::TitleScreen);
        EXPECT_EQ(ObjectPool[1].timer, skipIntro == 0 ? 240 : 0);
        EXPECT_EQ(PlayerState.shotLatch, 1);
        EXPECT_EQ(PlayerState.autoShotLatch, 1);
        EXPECT_EQ(PlayerState.directionLatch, 1);
        EXPECT_EQ(VanishingPointX, 160);
        EXPECT_EQ(HorizonY, 160);
        EXPECT_EQ(ScrollState.forwardSpeed, 2);
        EXPECT_EQ(ReplayState, 0);
        EXPECT_EQ(Difficulty, 2);
        EXPECT_EQ(Running, 1);
    }
}

// When the title cannot be spawned because the pool is full, Running drops to 0.
TEST_F(StageStartTest, GoToTitleOnAFullPoolEndsTheProgram)
{
    FillPool(ObjectKind::TitleCard);
    GoToTitle(1);
    EXPECT_EQ(Running, 0);
}

}  // namespace
