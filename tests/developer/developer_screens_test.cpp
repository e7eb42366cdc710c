// The developer tool screens: the stage select that starts any stage, the
// music position test and the tuning screen.
#include <climits>

#include "flow/developer_build.h"
#include "flow/end_screens.h"
#include "flow/menu_fixture.h"
#include "flow/scene_painters.h"
#include "framework/draw_queue.h"
#include "framework/key_codes.h"
#include "framework/sound.h"
#include "objects/glyph_capture.h"
#include "objects/player_shots.h"
#include "objects/projection.h"
#include "objects/scroll_state.h"
#include "flow/static_tables.h"
#include "graphics_sets/graphics_sets.h"
#include "stages/stage_events.h"
#include "stages/stage_controller.h"

namespace developer_screens_test {

// Fixture for the developer tool screens, built on MenuTest's Open, Screen, Frame and Press. Its
// teardown undoes the global state these cases change, so that Shift keys and tuned values do not
// carry into later cases.
class ToolScreenTest : public MenuTest {
protected:
    void TearDown() override
    {
        // Both Shift keys are cleared before the base teardown. Otherwise the music position and
        // sound test cases would leave a Shift held, and every later step would grow from 1 to
        // 101, 10001 or 1010101.
        KeyboardState[KeyLeftShift] = 0;
        KeyboardState[KeyRightShift] = 0;
        RestoreTuning();
        MenuTest::TearDown();
    }
    // Puts the squared flag and the five tuned values back to their defaults, then rebuilds the
    // perspective table. DepthScale reads the built table, so setting ViewDepth alone would leave
    // the last tuned scale in force.
    static void RestoreTuning()
    {
        SquaredPerspective = 0;
        ViewDepth = DefaultViewDepth;
        FarDepthLimit = DefaultFarDepthLimit;
        SpawnDepth = DefaultSpawnDepth;
        PlayerShotLaunchSpeed = DefaultPlayerShotLaunchSpeed;
        StartForwardSpeed = DefaultStartForwardSpeed;
        BuildPerspectiveTable();
    }
    // Marks every stage locked. The painter draws a stage with -1 no-miss clears in font 5 with no
    // counter, and a stage with a count of 0 or more as open.
    static void LockAllStages()
    {
        for (int& clears : StageNoMissClears) {
            clears = -1;
        }
    }
};

// Each of the four tool kinds is spawned at 5, 6, 7 but ends up at the origin, anchored at 320,
// 240, with hit mode 3 and collision class 0. Each spawn also sets RequestedGraphicsSet to 1.
TEST_F(ToolScreenTest, TheToolKindsSpawnAsScreens)
{
    for (int kind : {ObjectKind::MusicPositionTest, ObjectKind::StageSelect, ObjectKind::TimelineEditor,
                     ObjectKind::TuningScreen}) {
        SCOPED_TRACE(kind);
        ResetAllObjectsExcept(-1);
        // Graphics set 10 is requested beforehand, so reading 1 afterwards shows that the spawn
        // itself made the request.
        RequestedGraphicsSet = 10;
        const int slot = SpawnObject(kind, 5, 6, 7);
        ASSERT_TRUE(IsPoolSlot(slot));
        const GameObject& screen = ObjectPool[slot];
        EXPECT_EQ(screen.posX, 0);
        EXPECT_EQ(screen.posY, 0);
        EXPECT_EQ(screen.posZ, 0);
        EXPECT_EQ(screen.anchorX, 320);
        EXPECT_EQ(screen.anchorY, 240);
        EXPECT_EQ(screen.hitMode, 3);
        EXPECT_EQ(screen.collisionClass, 0);
        EXPECT_EQ(RequestedGraphicsSet, 1);
    }
}

// Rows 0 to 17 start stage row + 1, for example row 12 starts stage 13. Row 18 starts 98 and row
// 19 starts 99, the rows the painter labels BOSS RUSH and STAFF ROLL.
TEST_F(ToolScreenTest, TheStageSelectStartsEveryStageAndTheTwoSpecialOnes)
{
    struct Case {
        int row;
        int stage;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {12, 13}, {17, 18}, {18, 98}, {19, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Every stage is locked before each confirm, and no Refused sound plays. The select starts
        // a stage whatever its lock shows.
        LockAllStages();
        Open(ObjectKind::StageSelect);
        Screen().posY = c.row;
        // The replay state and stage number are cleared first, so StartRecording and the expected
        // stage can only come from the confirm.
        ReplayState = ReplayStateValue::Idle;
        StageNumber = 0;
        Frame(Confirm);
        EXPECT_FALSE(ScreenOpen(ObjectKind::StageSelect));
        EXPECT_EQ(StageNumber, c.stage);
        // Starting a stage leaves a StageController in the StageControllerObject slot.
        EXPECT_EQ(ObjectOfKind(StageControllerObject, ObjectKind::StageController) != nullptr, true);
        EXPECT_EQ(ReplayState, ReplayStateValue::StartRecording);
        EXPECT_EQ(EffectPlays(SoundId::Refused), 0);
    }
}

// The cursor has 21 rows, 0 to 20. Up from row 0 wraps to 20, the exit row, and Down from 20 wraps
// back to 0.
TEST_F(ToolScreenTest, TheStageSelectCursorWrapsAndEveryRowCancelsToTheTitle)
{
    Open(ObjectKind::StageSelect);
    Press(Up);
    EXPECT_EQ(Screen().posY, 20);
    Press(Down);
    EXPECT_EQ(Screen().posY, 0);

    // Cancel leaves for the title from every row, including the two special rows and the exit row,
    // and writes config.dat on the way out.
    for (int row : {0, 7, 18, 19, 20}) {
        SCOPED_TRACE(row);
        Open(ObjectKind::StageSelect);
        Screen().posY = row;
        Frame(Cancel);
        EXPECT_FALSE(ScreenOpen(ObjectKind::StageSelect));
        EXPECT_TRUE(TitleOpen());
        EXPECT_TRUE(std::filesystem::exists("config.dat"));
    }
    // The exit row leaves on confirm.
    Open(ObjectKind::StageSelect);
    // Row 20 is the exit row, so confirm there also goes to the title instead of starting a stage.
    Screen().posY = 20;
    Frame(Confirm);
    EXPECT_TRUE(TitleOpen());
}

TEST_F(ToolScreenTest, TheStageSelectShowsLocksWithoutHeedingThem)
{
    LockAllStages();
    // Index 2 is stage 3. A count of 4 opens it and puts "4" in its counter column, while stage 2
    // at index 1 stays at -1.
    StageNoMissClears[2] = 4;
    Open(ObjectKind::StageSelect);
    Screen().posY = 19;
    Screen().age = 2;   // the cursor row blinks in font age mod 4
    glyphs::UseCountingFontHandles();
    ClearDrawQueue();
    PaintStageSelectDev(screen_);
    // HasLine takes x, y, glyph width, font, layer and text. Rows are 10 pixels apart from y 24:
    // stage 2 (row 1) is at 34, stage 3 at 44, row 18 at 204 and row 19 at 214.
    EXPECT_TRUE(glyphs::HasLine(118, 8, 7, 1, 900, "STAGE SELECT"));
    EXPECT_TRUE(glyphs::HasLine(16, 34, 7, 5, 900, "STAGE")) << "stage 2 is locked";
    EXPECT_TRUE(glyphs::HasLine(16, 44, 7, 0, 900, "STAGE")) << "stage 3 is open";
    // Counters are right-aligned in three 7-pixel glyphs from x 100, so a single digit sits at 100
    // + 14.
    EXPECT_TRUE(glyphs::HasLine(100 + 14, 44, 7, 0, 900, "4"));
    EXPECT_FALSE(glyphs::HasLine(100 + 14, 34, 7, 0, 900, "0")) << "no counter for a locked stage";
    EXPECT_TRUE(glyphs::HasLine(16, 204, 7, 0, 900, "BOSS RUSH"));
    // Row 19 is the cursor row, so at age 2 it is drawn in font 2 instead of 0.
    EXPECT_TRUE(glyphs::HasLine(16, 214, 7, 2, 900, "STAFF ROLL"));
    EXPECT_TRUE(glyphs::HasLine(176, 220, 7, 0, 900, "BACK"));
}

// Each frame held on the position row moves anchorZ by 1 with no Shift, 101 with left Shift, 10001
// with right Shift and 1010101 with both. The result is clamped to 0..INT_MAX.
TEST_F(ToolScreenTest, TheMusicPositionMovesByTheShiftKeysAndStaysInRange)
{
    struct Case {
        const char* name;
        int start;
        int input;
        bool leftShift;
        bool rightShift;
        int frames;
        int expected;
    };
    // Left from 150 with left Shift for two frames would reach -52 and stops at 0. From INT_MAX -
    // 10 with both Shifts, the first frame already clamps and the two that follow stay at INT_MAX
    // with no wrap.
    const Case cases[] = {
        {"right", 0, Right, false, false, 3, 3},
        {"right with left Shift", 0, Right, true, false, 2, 202},
        {"right with right Shift", 0, Right, false, true, 1, 10001},
        {"right with both", 5, Right, true, true, 2, 5 + 2 * 1010101},
        {"left stops at 0", 150, Left, true, false, 2, 0},
        {"left with both from the top", INT_MAX, Left, true, true, 1, INT_MAX - 1010101},
        {"right stops at the top of the range", INT_MAX - 10, Right, true, true, 3, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(ObjectKind::MusicPositionTest);
        // anchorZ holds the position the confirm will restart the music at.
        Screen().anchorZ = c.start;
        KeyboardState[KeyLeftShift] = c.leftShift ? 1 : 0;
        KeyboardState[KeyRightShift] = c.rightShift ? 1 : 0;
        Frames(c.frames, c.input);
        EXPECT_EQ(Screen().anchorZ, c.expected);
    }

    // Off the position row the keys leave it alone.
    Open(ObjectKind::MusicPositionTest);
    // Row 1 is the exit row checked below. Right held there leaves the position at 0.
    Screen().posY = 1;
    Frames(3, Right);
    EXPECT_EQ(Screen().anchorZ, 0);
}

TEST_F(ToolScreenTest, TheRunningCounterFollowsThePlayAndConfirmRestartsAtTheChosenPosition)
{
    Open(ObjectKind::MusicPositionTest);
    // The counter in timer gains 735 every frame, so four frames give 2940.
    Frames(4, 0);
    EXPECT_EQ(Screen().timer, 4 * 735);

    // INT_MAX - 100 plus 735 would overflow an int, so the counter saturates at INT_MAX.
    Screen().timer = INT_MAX - 100;
    Frame(0);
    EXPECT_EQ(Screen().timer, INT_MAX) << "the counter stops at the top of the range";

    // Confirm copies anchorZ, here 441000, into the counter. It asks for the stage theme only when
    // a music handle is loaded, which is why that check is guarded.
    Screen().anchorZ = 441000;
    PendingMusicRequest = -1;
    Frame(Confirm);
    EXPECT_EQ(Screen().timer, 441000);
    if (MusicHandles[0] != -1) {
        EXPECT_EQ(PendingMusicRequest, MusicId::StageTheme);
    }
    // One press, one reload.
    Screen().timer = 0;
    // Confirm is still held from the last frame, so this is no new press. The counter only
    // advances from 0 to 735 and is not reloaded from anchorZ.
    Frame(Confirm);
    EXPECT_EQ(Screen().timer, 735);

    // The release frame lets Down register as a press. Confirm on row 1 then leaves for the title.
    Frame(0);
    Press(Down);
    EXPECT_EQ(Screen().posY, 1);
    Frame(Confirm);
    EXPECT_TRUE(TitleOpen());
}

// Left and Right on the preset row switch between two presets, each writing all five values. Left
// while flat changes nothing, and ViewDepth stays at its default of 40.
TEST_F(ToolScreenTest, TheTuningPresetsReplaceAllFiveValues)
{
    Open(ObjectKind::TuningScreen);
    Press(Left);   // already flat: nothing changes
    EXPECT_EQ(SquaredPerspective, 0);
    EXPECT_EQ(ViewDepth, 40);

    Press(Right);
    EXPECT_EQ(SquaredPerspective, 1);
    EXPECT_EQ(ViewDepth, 30);
    EXPECT_EQ(FarDepthLimit, 200);
    EXPECT_EQ(SpawnDepth, 200);
    EXPECT_EQ(PlayerShotLaunchSpeed, 2);
    EXPECT_EQ(StartForwardSpeed, 1);

    // A fresh press of Right held for five frames, while already squared, switches nothing.
    Frames(5, Right);   // held: once per press
    Frame(0);
    // The flat preset is 20, 500, 400, 20 and 3, not the defaults that RestoreTuning sets.
    Press(Left);
    EXPECT_EQ(SquaredPerspective, 0);
    EXPECT_EQ(ViewDepth, 20);
    EXPECT_EQ(FarDepthLimit, 500);
    EXPECT_EQ(SpawnDepth, 400);
    EXPECT_EQ(PlayerShotLaunchSpeed, 20);
    EXPECT_EQ(StartForwardSpeed, 3) << "switching back does not restore 40, 1000, 800, 40, 6";
}

// A direction held since another row is no press on the preset row.
TEST_F(ToolScreenTest, ADirectionHeldOntoThePresetRowSwitchesNothing)
{
    // The preset switch needs a press that starts on row 0. A direction held since row 1, with Up
    // pressed on top of it, keeps counting as held after the move.
    struct Case {
        const char* name;
        int held;
        int squaredBefore;
    };
    const Case cases[] = {
        {"right held from the view depth row", Right, 0},
        {"left held from the view depth row", Left, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreTuning();
        // Set before Open, so each case starts in the state its direction would switch away from:
        // Right from flat, Left from squared.
        SquaredPerspective = c.squaredBefore;
        Open(ObjectKind::TuningScreen);
        Screen().posY = 1;
        Frames(3, c.held);
        // Up together with the held direction moves the cursor to the preset row, while the
        // direction is still not a new press.
        Frame(c.held | Up);
        EXPECT_EQ(Screen().posY, 0);
        Frames(2, c.held);
        EXPECT_EQ(SquaredPerspective, c.squaredBefore);
        // Letting go for one frame makes the next frame of the same direction a press, which
        // switches to the other preset.
        Frame(0);
        Frame(c.held);   // a new press does switch
        EXPECT_EQ(SquaredPerspective, 1 - c.squaredBefore);
    }
}

// Rows 1 to 4 tune ViewDepth, FarDepthLimit, SpawnDepth and PlayerShotLaunchSpeed. Unlike the
// preset row, they move by 1 on every held frame.
TEST_F(ToolScreenTest, TheTunedConstantsMoveEveryFrameWithinTheirLimits)
{
    struct Case {
        const char* name;
        int row;
        int* value;
        int start;
        int input;
        int frames;
        int expected;
    };
    // The clamps are 1..1000 for view depth, 0..1000 for the far limit, up to 1000 for spawn depth
    // and 1..30 for shot speed. View depth from 2 with five Left frames stops at 1, and shot speed
    // 40 with one Left frame comes back to 30.
    const Case cases[] = {
        {"view depth up", 1, &ViewDepth, 40, Right, 3, 43},
        {"view depth never reaches 0", 1, &ViewDepth, 2, Left, 5, 1},
        {"view depth top", 1, &ViewDepth, 999, Right, 4, 1000},
        {"far limit down to 0", 2, &FarDepthLimit, 2, Left, 5, 0},
        {"far limit top", 2, &FarDepthLimit, 1000, Right, 1, 1000},
        {"spawn depth down", 3, &SpawnDepth, 800, Left, 10, 790},
        {"spawn depth top", 3, &SpawnDepth, 1000, Right, 2, 1000},
        {"shot speed bottom", 4, &PlayerShotLaunchSpeed, 2, Left, 3, 1},
        {"shot speed top", 4, &PlayerShotLaunchSpeed, 29, Right, 3, 30},
        {"a value out of range comes back in", 4, &PlayerShotLaunchSpeed, 40, Left, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tuned values are reset each case, so one row's case cannot leave a value another
        // row's case reads.
        RestoreTuning();
        Open(ObjectKind::TuningScreen);
        Screen().posY = c.row;
        *c.value = c.start;
        Frames(c.frames, c.input);
        EXPECT_EQ(*c.value, c.expected);
    }
}

TEST_F(ToolScreenTest, TheTuningScreenShowsItsValuesAndLeavesOnItsExitRow)
{
    Open(ObjectKind::TuningScreen);
    FarDepthLimit = 500;
    glyphs::UseCountingFontHandles();
    ClearDrawQueue();
    PaintTuningScreen(screen_);
    // Flat is the current preset and is drawn in font 2, and SQUARE VIEW in font 3.
    EXPECT_TRUE(glyphs::HasLine(130, 28, 7, 2, 900, "FLAT"));
    EXPECT_TRUE(glyphs::HasLine(186, 28, 7, 3, 900, "SQUARE VIEW"));
    // Values are right-aligned in four 7-pixel glyphs from x 50: "40" at 50 + 14 and "500" at 50 +
    // 7.
    EXPECT_TRUE(glyphs::HasLine(50 + 7 * 2, 68, 7, 0, 900, "40"));
    EXPECT_TRUE(glyphs::HasLine(50 + 7, 84, 7, 0, 900, "500"));
    // The bars: value x 250 / 1000 pixels long, the shot speed's x 250 / 30.
    int barEnds[4] = {};
    int bars = 0;
    for (const DrawRequest& r : glyphs::Requests()) {
        // The bars are the first four requests on layer 899, read from each request's own end and
        // start, inclusive.
        if (r.layer == 899 && bars < 4) {
            barEnds[bars++] = r.x2 - r.x + 1;   // the queue holds pixels
        }
    }
    EXPECT_EQ(bars, 4);
    // View depth 40 gives 40 × 250 / 1000 = 10, far limit 500 gives 125, default spawn depth 800
    // gives 200, and shot speed 40 gives 40 × 250 / 30 = 333 with integer division.
    EXPECT_EQ(barEnds[0], 10);
    EXPECT_EQ(barEnds[1], 125);
    EXPECT_EQ(barEnds[2], 200);
    EXPECT_EQ(barEnds[3], 333);

    // Row 5 is the tuning screen's exit row.
    Screen().posY = 5;
    Frame(Confirm);
    EXPECT_TRUE(TitleOpen());
}

// On the sound test, rows index MusicLoopPoints, and a held direction moves a loop point with the
// same Shift steps as the music position. Two frames with both Shifts give 2 × 1010101 = 2020202.
TEST_F(ToolScreenTest, TheSoundTestTunesLoopPointsAndKeepsAStartPosition)
{
    struct Case {
        const char* name;
        int row;
        int start;
        int input;
        bool leftShift;
        bool rightShift;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {"main theme up", 1, 1000, Right, false, false, 3, 1003},
        {"boss theme up with both Shifts", 7, 0, Right, true, true, 2, 2020202},
        {"down with the left Shift stops at 0", 22, 150, Left, true, false, 2, 0},
        {"up stops at the top of the range", 5, INT_MAX - 5, Right, false, true, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each loop point is saved and restored after its case, so the shared table is unchanged
        // afterwards.
        const int saved = MusicLoopPoints[c.row];
        Open(ObjectKind::SoundTest, -1);
        Screen().posY = c.row;
        MusicLoopPoints[c.row] = c.start;
        KeyboardState[KeyLeftShift] = c.leftShift ? 1 : 0;
        KeyboardState[KeyRightShift] = c.rightShift ? 1 : 0;
        Frames(c.frames, c.input);
        EXPECT_EQ(MusicLoopPoints[c.row], c.expected);
        MusicLoopPoints[c.row] = saved;
    }
    // The Shift keys are cleared here because the rows below expect plain steps.
    KeyboardState[KeyLeftShift] = 0;
    KeyboardState[KeyRightShift] = 0;

    // The stop row and the exit row have no loop point.
    const int before = MusicLoopPoints[0];
    Open(ObjectKind::SoundTest, -1);
    Frames(3, Right);
    EXPECT_EQ(MusicLoopPoints[0], before);

    // The running counter, kept once per press and set back to 0.
    Open(ObjectKind::SoundTest, -1);
    // Pad bit 0x2000 stores the counter into MusicStartPosition. The counter advances before the
    // store in the same frame, so the third frame stores 3 × 735, and the held fourth frame stores
    // nothing.
    MusicStartPosition = 0;
    Frames(2, 0);
    EXPECT_EQ(Screen().timer, 2 * 735);
    Frames(2, 0x2000);
    EXPECT_EQ(MusicStartPosition, 3 * 735) << "stored in the frame of the press only";
    Frame(0);
    // Pad bit 0x40 clears both MusicStartPosition and the counter on a press. Held into the next
    // frame it does not clear again, and the counter counts on to 735.
    Frame(0x40);
    EXPECT_EQ(MusicStartPosition, 0);
    EXPECT_EQ(Screen().timer, 0);
    Frame(0x40);
    EXPECT_EQ(Screen().timer, 735);

    // The painter shows the start position, the counter and the loop points.
    MusicStartPosition = 12345;
    MusicLoopPoints[1] = 777;
    glyphs::UseCountingFontHandles();
    ClearDrawQueue();
    PaintSoundTest(screen_);
    EXPECT_TRUE(glyphs::HasLine(176 + 7 * 5, 184, 7, 0, 900, "12345"));
    EXPECT_TRUE(glyphs::HasLine(100 + 7 * 5, 34, 7, 0, 900, "777"));
    MusicStartPosition = 0;
}

TEST_F(ToolScreenTest, TracksTheGameLoadsStartFromTheKeptPosition)
{
    struct Case {
        int musicId;
        int kept;
    };
    // For track 7 and for track 3, the last SetSoundPlayPosition call that PlayMusicTrack makes
    // carries MusicStartPosition, including when it is 0.
    for (const Case& c : {Case{7, 44100}, Case{3, 0}}) {
        SCOPED_TRACE(c.musicId);
        MusicStartPosition = c.kept;
        MusicFadeLevel = MusicFadeTarget;
        HeadlessClearSoundCalls();
        PlayMusicTrack(c.musicId, 0);
        int position = -1;
        // Only the last SetSoundPlayPosition call recorded is kept, so position stays -1 if none
        // was made.
        for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
            if (call.name == "SetSoundPlayPosition") {
                position = call.a;
            }
        }
        EXPECT_EQ(position, c.kept);
    }
    // Cleared so later cases start their tracks from 0.
    MusicStartPosition = 0;
}

// The squared preset sets all five values, then the view depth row moves on
// from it; every part of the world that reads one follows.
TEST_F(ToolScreenTest, TunedValuesReachTheWorld)
{
    Open(ObjectKind::TuningScreen);
    Press(Right);   // the squared preset: 30, 200, 200, 2 and 1
    ASSERT_EQ(SquaredPerspective, 1);
    // The pool is emptied after the preset, so the objects below are the only ones in the world.
    ResetAllObjectsExcept(-1);

    // Projection and culling at view depth 30, squared: depth 35 is in front
    // of the untuned player plane, and drawn now.
    EXPECT_DOUBLE_EQ(DepthScale(60), 0.25);
    EXPECT_DOUBLE_EQ(LookupPerspectiveScale(ViewDepth, 60), 0.25) << "the ground reads the same table";
    // The spawn depth is forced to 35 and then 29, so the only change between the two paint calls
    // is the side of the depth-30 plane the object is on.
    const int near = SpawnObject(ObjectKind::SmallEnemyA, 1280, 960, 35);
    ASSERT_TRUE(IsPoolSlot(near));
    ObjectPool[near].posZ = 35;
    const SpriteSet* set = nullptr;
    EXPECT_NE(ProjectedObjectToPaint(near, &set), nullptr);
    ObjectPool[near].posZ = 29;
    EXPECT_EQ(ProjectedObjectToPaint(near, &set), nullptr) << "behind the tuned player plane";

    // Spawns: a stage event's row at the spawn depth, the horizon at the far limit.
    ResetAllObjectsExcept(-1);
    StageNumber = 1;
    ScrollState.forwardSpeed = 3;
    // Event 1 on stage 1 spawns a SoftObstacleA, passed the tuned SpawnDepth of 200.
    DispatchStageEvent(1, 160, 120, SpawnDepth);
    int obstacle = -1;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (ObjectPool[slot].kind == ObjectKind::SoftObstacleA) {
            obstacle = slot;
        }
    }
    ASSERT_TRUE(IsPoolSlot(obstacle));
    EXPECT_EQ(ObjectPool[obstacle].posZ, 200);
    const int horizon = SpawnObject(ObjectKind::HorizonStripFar, 0, 0, 0);
    ASSERT_TRUE(IsPoolSlot(horizon));
    // With the far limit tuned to 200, the horizon strip spawns at depth 100.
    EXPECT_EQ(ObjectPool[horizon].posZ, 100);

    // Removal beyond the far limit of 200.
    ResetAllObjectsExcept(-1);
    const int inside = SpawnObject(ObjectKind::SmallEnemyA, 1280, 960, 150);
    const int beyond = SpawnObject(ObjectKind::SmallEnemyA, 1280, 960, 150);
    ASSERT_TRUE(IsPoolSlot(inside) && IsPoolSlot(beyond));
    ObjectPool[beyond].posZ = 250;
    for (const int slot : {inside, beyond}) {
        // A pending step timer keeps the two scripts from moving them, so only the far-limit check
        // can act in UpdateAllObjects.
        ObjectPool[slot].stepTimer = 100;   // their scripts wait
    }
    // At depth 250, beyond the tuned limit of 200, the second object is freed. The one at 150
    // stays.
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[inside].kind, ObjectKind::SmallEnemyA);
    EXPECT_EQ(ObjectPool[beyond].kind, ObjectKind::FreeSlot);

    // The shot launch and a new run's forward speed.
    const SpriteSet savedShotSet = ShotSpriteSetTable[1];
    // Shot sprite set 1 gets a frame and a size before FirePlayerShot and is put back right after,
    // so the table is unchanged for later code.
    ShotSpriteSetTable[1].frames[0] = 500;
    ShotSpriteSetTable[1].width = 520;
    ShotSpriteSetTable[1].height = 256;
    ResetPlayerShots();
    const int shot = FirePlayerShot(1, 1280, 960, 0, 0, 1, 0);
    ShotSpriteSetTable[1] = savedShotSet;
    ASSERT_GE(shot, 0);
    // A shot's forward speed is PlayerShotLaunchSpeed, 2 in the squared preset.
    EXPECT_EQ(PlayerShots[shot].velZ, 2);
    ResetPlayerShots();
    // A new run's scroll speed starts at StartForwardSpeed, 1 in the squared preset.
    ResetGameState();
    EXPECT_EQ(ScrollState.forwardSpeed, 1);

    // The view depth row rebuilds the scale at once: 40 is flat 0.5 at 80,
    // squared 0.25.
    Open(ObjectKind::TuningScreen);
    Press(Down);
    // Ten held frames take view depth from 30 to 40. Squared, 80 then scales by (40 / 80)² = 0.25
    // with no explicit rebuild, so the row rebuilds the table itself.
    Frames(10, Right);
    ASSERT_EQ(ViewDepth, 40);
    EXPECT_DOUBLE_EQ(DepthScale(80), 0.25);
}

TEST_F(ToolScreenTest, TheTunedViewDepthAndSquaredPerspectiveScaleTheDrawing)
{
    struct Case {
        int viewDepth;
        int squared;
        int depth;
        double scale;
    };
    // The cases show scale = view depth / depth, squared when the flag is set: 40/80 = 0.5, 20/80
    // = 0.25 and (40/20)² = 4. The 900 case reads 0 from the squared table at view depth 40.
    const Case cases[] = {
        {40, 0, 80, 0.5},  {20, 0, 80, 0.25}, {30, 1, 60, 0.25},
        {40, 1, 20, 4.0},  {40, 1, 900, 0.0}, {1, 0, 1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewDepth << " " << c.squared << " " << c.depth);
        ViewDepth = c.viewDepth;
        SquaredPerspective = c.squared;
        BuildPerspectiveTable();
        EXPECT_NEAR(DepthScale(c.depth), c.scale, 1e-12);
    }
    RestoreTuning();
    // Once the defaults are rebuilt, the built table matches LookupPerspectiveScale exactly, with
    // no tolerance.
    EXPECT_EQ(DepthScale(80), LookupPerspectiveScale(ViewDepth, 80)) << "the built-in table when nothing is tuned";
}

}  // namespace developer_screens_test
