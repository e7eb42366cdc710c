// The developer build's title keys, its invincibility switch and what it
// adds to the logo, the collision test and the stage controllers.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "flow/developer_build.h"
#include "flow/menu_fixture.h"
#include "flow/scene_updates.h"
#include "flow/stage_start.h"
#include "flow/title.h"
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/stage_timeline.h"
#include "objects/collision.h"
#include "objects/glyph_capture.h"
#include "objects/paint_dispatch.h"
#include "framework/level_parameters.h"
#include "framework/settings.h"
#include "stages/stage_controller.h"

namespace developer_build_test {

TEST(DeveloperBuild, FlagIsOnInTheDeveloperPrograms)
{
    EXPECT_EQ(DeveloperBuildFlag, 1);
}

class DeveloperTitleTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        DeveloperInvincibility = 0;
        // The first key slot confirms, so the invincibility test below can compare Confirm against
        // Cancel.
        KeyConfig[0] = Confirm;
    }
    void TearDown() override
    {
        DeveloperInvincibility = 0;
        MenuTest::TearDown();
    }

    // The title with its menu open and the way-in latches released.
    static int OpenTitleMenu()
    {
        ResetAllObjectsExcept(-1);
        // Argument 1 opens at the menu, while the next test's 0 opens at the intro.
        GoToTitle(1);
        const int title = FocusObject;
        // One frame with no input lets the title open its menu, phase 1.
        Frame(0);
        EXPECT_EQ(ObjectPool[title].phase, 1);
        return title;
    }
    // −1 when the focus is not a pool slot, as after the program ends.
    static int FocusKind() { return IsPoolSlot(FocusObject) ? ObjectPool[FocusObject].kind : -1; }
    static int CountOfKind(int kind)
    {
        return static_cast<int>(std::count_if(ObjectPool, ObjectPool + ObjectPoolSize,
                                              [kind](const GameObject& o) { return o.kind == kind; }));
    }
};

TEST_F(DeveloperTitleTest, EachDeveloperKeyOpensItsScreenWithItsSetUp)
{
    struct Case {
        const char* name;
        int bit;
        int kind;
        bool menuSet;   // stage 1, speed 3, set 10 loaded at once, cursor 0
        int invincibilityAfter;
    };
    // Each bit opens one screen and frees the title along with its menu strips. Every screen
    // except the time records also resets to stage 1, speed 3, graphics set 10 and cursor 0, and
    // only the replay menu ends invincibility.
    const Case cases[] = {
        {"time records", 0x80, ObjectKind::TimeRecordScreen, false, 1},
        {"timeline editor", 0x100, ObjectKind::TimelineEditor, true, 1},
        {"stage select", 0x200, ObjectKind::StageSelect, true, 1},
        {"music position test", 0x400, ObjectKind::MusicPositionTest, true, 1},
        {"replay menu, which ends invincibility", 0x800, ObjectKind::ReplayMenu, true, 0},
        {"sound test", 0x40, ObjectKind::SoundTest, true, 1},
        {"tuning screen", 0x2000, ObjectKind::TuningScreen, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int title = OpenTitleMenu();
        // Set away from the menu's values so any reset is visible.
        DeveloperInvincibility = 1;
        StageNumber = 7;
        ScrollState.forwardSpeed = 2;
        TimelineCursor = 1234;
        LoadedGraphicsSet = 1;
        ASSERT_GT(CountOfKind(ObjectKind::TitleMenuEntry), 0);
        InputFlags = c.bit;
        EXPECT_EQ(UpdateTitleScreen(title), -1);
        EXPECT_EQ(CountOfKind(ObjectKind::TitleMenuEntry), 0) << "the menu strips go with the title";
        EXPECT_EQ(ObjectPool[title].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(FocusKind(), c.kind);
        EXPECT_EQ(DeveloperInvincibility, c.invincibilityAfter);
        EXPECT_EQ(StageNumber, c.menuSet ? 1 : 7);
        if (c.kind == ObjectKind::TimelineEditor) {
            // Speed 3, then the level parameters of stage 1 set their own.
            const int editorSpeed = ScrollState.forwardSpeed;
            // The editor's speed must already equal what ComputeLevelParameters gives for stage 1,
            // so recomputing leaves it unchanged.
            ComputeLevelParameters();
            EXPECT_EQ(editorSpeed, ScrollState.forwardSpeed);
        } else {
            EXPECT_EQ(ScrollState.forwardSpeed, c.menuSet ? 3 : 2);
        }
        EXPECT_EQ(LoadedGraphicsSet, c.menuSet ? 10 : 1);
        EXPECT_EQ(TimelineCursor, c.menuSet ? 0 : 1234);
        EXPECT_EQ(CountOfKind(ObjectKind::PlayerShip), 0) << "the editor's ship is freed at once";
    }
}

TEST_F(DeveloperTitleTest, TheKeysWaitForTheMenuAndAFullPoolEndsTheProgram)
{
    // During the intro nothing opens.
    ResetAllObjectsExcept(-1);
    GoToTitle(0);
    const int title = FocusObject;
    Frame(0);
    // The stage-select bit arrives while the intro is showing.
    InputFlags = 0x200;
    UpdateTitleScreen(title);
    EXPECT_EQ(ObjectPool[title].kind, ObjectKind::TitleScreen);
    EXPECT_EQ(FocusObject, title);

    // With every slot taken the screen cannot come: the program ends. (The
    // menu strips are freed first, so they are no room to be had either.)
    const int menuTitle = OpenTitleMenu();
    // Menu strips are filled too, because the title frees them before it looks for room.
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::FreeSlot || object.kind == ObjectKind::TitleMenuEntry) {
            object.kind = ObjectKind::Explosion;
        }
    }
    InputFlags = 0x400;
    UpdateTitleScreen(menuTitle);
    // Running 0 ends the program, and focus is left at −1.
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(FocusObject, -1);
}

TEST_F(DeveloperTitleTest, TheButtonThatConfirmsAnEntryChoosesInvincibility)
{
    struct Case {
        int entry;
        int input;
        int invincibility;
    };
    // Cancel on an entry turns invincibility on and Confirm turns it off; when both are held,
    // Cancel wins.
    const Case cases[] = {
        {0, Cancel, 1}, {0, Confirm, 0}, {3, Cancel, 1}, {3, Confirm, 0}, {1, Confirm | Cancel, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const int title = OpenTitleMenu();
        ObjectPool[title].state = c.entry;
        // Starts from the opposite value so each case shows a change.
        DeveloperInvincibility = c.invincibility == 1 ? 0 : 1;
        InputFlags = c.input;
        UpdateTitleScreen(title);
        EXPECT_EQ(DeveloperInvincibility, c.invincibility);
    }
}

TEST_F(DeveloperTitleTest, ThePlayersTenthKeyIsReadAsSheFlies)
{
    ResetAllObjectsExcept(-1);
    FocusObject = SpawnObject(ObjectKind::PlayerShip, 1280, 1912, 0);
    const int savedKey = KeyConfig[9];
    // The tenth key slot moves the timeline cursor; its saved value is put back at the end.
    KeyConfig[9] = 0x2000;
    TimelineCursor = 0;
    PlayerState.buttonLatch16 = 0;
    // Held over two frames, the key moves the cursor only once, to 1000, because the latch blocks
    // the second frame.
    Frame(0x2000);
    Frame(0x2000);
    EXPECT_EQ(TimelineCursor, 1000);
    KeyConfig[9] = savedKey;
}

TEST_F(DeveloperTitleTest, TheLogoGivesWayToTheTitleInItsFirstUpdate)
{
    ResetAllObjectsExcept(-1);
    FocusObject = SpawnObject(ObjectKind::LogoScene, 0, 0, 0);
    Frame(0);
    EXPECT_EQ(FocusKind(), ObjectKind::TitleScreen);
}

// An invincible player is touched by what would crash her and flies on;
// items are still taken.
class InvincibilityTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The player stands in slot 2 at (1280, 960) at the view depth, with a box of ±80, so
        // anything at that point on the plane overlaps her.
        GameObject& player = ObjectPool[PlayerSlot];
        player.kind = ObjectKind::PlayerShip;
        player.posX = 1280;
        player.posY = 960;
        player.posZ = ViewDepth;
        player.hitX1 = -80;
        player.hitY1 = -80;
        player.hitX2 = 80;
        player.hitY2 = 80;
        player.hitPoints = 1;
        player.hitMode = 0;
        player.state = 1;
        FocusObject = PlayerSlot;
        std::fill(SceneWork, SceneWork + 64, 0);
    }
    void TearDown() override
    {
        DeveloperInvincibility = 0;
        ReplayState = ReplayStateValue::Idle;
        WorldTest::TearDown();
    }
    static GameObject& Touching(int slot, int collisionClass, int tripsPlayer = 0)
    {
        GameObject& o = ObjectPool[slot];
        o.kind = ObjectKind::SmallEnemyA;
        o.collisionClass = collisionClass;
        o.tripsPlayer = tripsPlayer;
        o.hitMode = 0;
        o.offPlane = 0;
        o.posX = 1280;
        o.posY = 960;
        o.hitX1 = -40;
        o.hitY1 = -40;
        o.hitX2 = 40;
        o.hitY2 = 40;
        // A box of ±40 about the player's point, on the plane and hit-testable, so each case
        // varies only in what the hit does.
        return o;
    }
    static constexpr int PlayerSlot = 2;
};

TEST_F(InvincibilityTest, NothingHitsOrTripsAnInvinciblePlayer)
{
    struct Case {
        const char* what;
        int invincibility;
        int collisionClass;
        int tripsPlayer;
        int playerKindAfter;
        int playerStateAfter;
        bool objectStays;
        int replayState = ReplayStateValue::Idle;
    };
    constexpr int Ship = ObjectKind::PlayerShip;
    constexpr int Crash = ObjectKind::PlayerCrash;
    // With the switch off, or while recording without invincibility, a bullet turns her into a
    // PlayerCrash and sets the hit freeze to 1, and a tripping solid sets her state to 3 while she
    // stays a ship. Invincibility stops both except during a playback; items are taken either way.
    const Case cases[] = {
        {"enemy bullet, invincible", 1, CollisionClass::EnemyBullet, 0, Ship, 1, true},
        {"enemy, invincible", 1, CollisionClass::Enemy, 0, Ship, 1, true},
        {"obstacle that trips, invincible", 1, CollisionClass::Solid, 1, Ship, 1, true},
        {"item, invincible", 1, CollisionClass::Item, 0, Ship, 1, false},
        {"enemy bullet, switch off", 0, CollisionClass::EnemyBullet, 0, Crash, 1, true},
        {"obstacle that trips, switch off", 0, CollisionClass::Solid, 1, Ship, 3, true},
        {"enemy bullet, invincible while recording", 1, CollisionClass::EnemyBullet, 0, Ship, 1, true,
         ReplayStateValue::Recording},
        // Demos and replays were recorded where she was hit: they play back so.
        {"enemy bullet, invincible in a playback", 1, CollisionClass::EnemyBullet, 0, Crash, 1, true,
         ReplayStateValue::Playing},
        {"obstacle that trips, invincible in a playback", 1, CollisionClass::Solid, 1, Ship, 3, true,
         ReplayStateValue::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again so each case starts from a fresh world and player.
        SetUp();
        ReplayState = c.replayState;
        DeveloperInvincibility = c.invincibility;
        Touching(50, c.collisionClass, c.tripsPlayer);
        HitTestPlayerAgainstObjects();
        EXPECT_EQ(ObjectPool[PlayerSlot].kind, c.playerKindAfter);
        EXPECT_EQ(ObjectPool[PlayerSlot].state, c.playerStateAfter);
        EXPECT_EQ(HitFreezeState, c.playerKindAfter == Crash ? 1 : 0);
        EXPECT_EQ(ObjectPool[50].kind != ObjectKind::FreeSlot, c.objectStays);
    }
}

TEST_F(InvincibilityTest, TheTenthKeyMovesTheTimelineCursorOncePerPressAndNeverPastTheEnd)
{
    struct Case {
        const char* name;
        int start;
        int focus;
        int latch;
        int held;
        int cursorAfter;
        int latchAfter;
    };
    // A press adds 1000 to the cursor, capped at 4999, and sets the latch to 1; while latched
    // nothing moves, and a release clears the latch. Another key, or a slot that is not the focus,
    // changes neither cursor nor latch.
    const Case cases[] = {
        {"a press", 0, PlayerSlot, 0, 0x2000, 1000, 1},
        {"held from before", 1000, PlayerSlot, 1, 0x2000, 1000, 1},
        {"let go", 1000, PlayerSlot, 1, 0, 1000, 0},
        {"near the end", 4500, PlayerSlot, 0, 0x2000, 4999, 1},
        {"at the end", 4999, PlayerSlot, 0, 0x2000, 4999, 1},
        {"another key", 0, PlayerSlot, 0, 0x1000, 0, 0},
        {"not the focus", 0, 7, 0, 0x2000, 0, 0},
    };
    const int savedKey = KeyConfig[9];
    KeyConfig[9] = 0x2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimelineCursor = c.start;
        FocusObject = c.focus;
        PlayerState.buttonLatch16 = c.latch;
        InputFlags = c.held;
        // Always called with the player's slot, so the focus case shows the key is read only while
        // that slot is focused.
        ReadTimelineSkipKey(PlayerSlot);
        EXPECT_EQ(TimelineCursor, c.cursorAfter);
        EXPECT_EQ(PlayerState.buttonLatch16, c.latchAfter);
    }
    KeyConfig[9] = savedKey;
}

// A stage started as a new game in a folder of its own.
class DeveloperStageTest : public MenuTest {
protected:
    static void WriteTimeline(const char* name, int firstCode)
    {
        // A whole timeline file whose first entry has the given code and x of 100.
        TimelineEntry entries[TimelineLength] = {};
        entries[0] = {firstCode, 100, 200};
        WriteTestFile(name, entries, sizeof entries);
    }
    static int Controller() { return StageControllerObject; }
};

TEST_F(DeveloperStageTest, StagesPlayTheWorkingFolderTimelineOrTheShippedOne)
{
    struct Case {
        const char* name;
        int stage;
        bool workingCopy;
        int firstCode;
    };
    // The shipped files start with code 55, the working folder's with 77.
    const Case cases[] = {
        {"ordinary stage, no working copy", 3, false, 55},
        {"ordinary stage, working copy", 3, true, 77},
        {"bonus stage, no working copy", 6, false, 55},
        {"bonus stage, working copy", 6, true, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The working copy sits in the current folder under the same name as the shipped file in
        // data/.
        const std::string name = c.stage == 3 ? "data03.dat" : "data06.dat";
        // Removes a copy left by an earlier case, so the no-working-copy cases read only the
        // shipped file.
        std::filesystem::remove(name);
        WriteTimeline(("data/" + name).c_str(), 55);
        if (c.workingCopy) {
            WriteTimeline(name.c_str(), 77);
        }
        // Cleared so a timeline left by an earlier case cannot pass the check.
        std::memset(StageTimeline, 0, sizeof StageTimeline);
        StageNumber = c.stage;
        StartStage(0, 1);
        Frame(0);
        EXPECT_EQ(StageTimeline[0].code, c.firstCode);
        EXPECT_EQ(StageTimeline[0].x, 100);
    }
}

TEST_F(DeveloperStageTest, TheCursorShowsInTheTimelineStatesAndStage13ShowsItsAnchor)
{
    struct Case {
        const char* name;
        int stage;
        int state;
        bool cursorShown;
        bool anchorShown;
    };
    // The cursor number shows in the Timeline and SecondTimeline states, except on stage 18; stage
    // 13 shows its anchorZ in any state.
    const Case cases[] = {
        {"timeline", 2, ControllerState::Timeline, true, false},
        {"second timeline", 9, ControllerState::SecondTimeline, true, false},
        {"boss", 2, ControllerState::Boss, false, false},
        {"stage 13 in its intro", 13, ControllerState::Intro, false, true},
        {"stage 13 on its timeline", 13, ControllerState::Timeline, true, true},
        {"final stage", 18, ControllerState::Timeline, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllObjectsExcept(-1);
        const int slot = SpawnObject(ObjectKind::StageController, 0, 0, 0);
        ObjectPool[slot].state = c.state;
        // anchorZ 42 and cursor 321 are the numbers looked for on screen.
        ObjectPool[slot].anchorZ = 42;
        StageNumber = c.stage;
        TimelineCursor = 321;
        // With counting font handles and an emptied queue, HasLine sees only the lines this paint
        // call queued.
        glyphs::UseCountingFontHandles();
        ClearDrawQueue();
        PaintStageControllerDev(slot);
        EXPECT_EQ(static_cast<bool>(glyphs::HasLine(10 + 7, 200, 7, 1, 1200, "321")), c.cursorShown);
        EXPECT_EQ(static_cast<bool>(glyphs::HasLine(20 + 7, 20, 7, 1, 200, "42")), c.anchorShown);
    }
}

}  // namespace developer_build_test
