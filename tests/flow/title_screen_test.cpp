// The title screen: its menu, the idle demo, the hidden direction commands
// and its painter.
#include <algorithm>
#include <vector>

#include "flow/flow_globals.h"
#include "flow/scene_updates.h"
#include "flow/title.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/random.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "objects/glyph_capture.h"
#include "objects/ground_plane.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"

namespace {

// Confirm and Cancel are the InputFlags bits that SetUp binds to the first two KeyConfig slots.
// OnlyTheShotKeySkipsTheIntro rebinds slot 0 to show that the intro skip follows whatever bit that
// slot holds, not a fixed bit.
constexpr int Confirm = 0x10;
constexpr int Cancel = 0x20;

// Each test changes globals that the title reads or writes: key bindings, Running,
// ContinueAllowance and NextDemoIndex. SetUp puts them in a known state and TearDown restores
// them, so no test depends on the order the tests run in.
class TitleTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The ten bindings are copied out before any is changed, so TearDown can put back exactly
        // what was there.
        std::copy(KeyConfig, KeyConfig + 10, savedKeys_);
        KeyConfig[0] = Confirm;
        KeyConfig[1] = Cancel;
        // Running starts at 1 so QuitEndsTheProgram can see it fall to 0. LoadedGraphicsSet -1 is
        // the value NothingOfTheTitleBeforeItsSetIsLoaded expects to find after a title is built.
        Running = 1;
        ReplayState = 0;
        StickMode = 0;
        ContinueAllowance = 9;
        VoiceMode = 0;
        NextDemoIndex = 0;
        LoadedGraphicsSet = -1;
        InputFlags = 0;
    }

    void TearDown() override
    {
        std::copy(savedKeys_, savedKeys_ + 10, KeyConfig);
        // The continue and demo tests move these two values. Resetting them here keeps a later
        // test from starting with a raised allowance or a later demo slot.
        ContinueAllowance = 9;
        NextDemoIndex = 0;
        Running = 1;
        WorldTest::TearDown();
    }

    // A fresh title; returns its slot.
    static int BuildTitle(int skipIntro)
    {
        ResetAllObjectsExcept(-1);
        GoToTitle(skipIntro);
        // GoToTitle leaves the new title screen in FocusObject, and the tests drive that slot
        // directly.
        return FocusObject;
    }

    // A title with its menu open; the direction latch set on the way in is
    // released by the next frame without a direction.
    int OpenMenu()
    {
        const int slot = BuildTitle(1);
        // With skipIntro 1 the menu is expected to be open (phase 1) after this single empty
        // frame, which also releases the direction latch.
        Frame(0);
        EXPECT_EQ(ObjectPool[slot].phase, 1);
        return slot;
    }

    // The title's own update alone: the screen it opens is not run yet.
    static void Choose(int title, int input)
    {
        // Only the title's own update runs, not UpdateAllObjects, so whatever the choice spawns
        // can be checked before its first update.
        InputFlags = input;
        UpdateTitleScreen(title);
    }

    static void Frame(int input)
    {
        InputFlags = input;
        // One whole frame: every live object updates once, with input as that frame's buttons.
        UpdateAllObjects();
    }

    // One press and its release.
    static void Press(int input)
    {
        // The empty second frame is what makes the next Press count as a new press rather than a
        // held button.
        Frame(input);
        Frame(0);
    }

    static int CountOfKind(int kind)
    {
        return static_cast<int>(std::count_if(ObjectPool, ObjectPool + ObjectPoolSize,
                                              [kind](const GameObject& o) { return o.kind == kind; }));
    }

    // These are the six kinds that a choice, a command or the idle demo can open. Exactly one is
    // expected after a choice and none after quit, so a choice that opened two screens, or none,
    // fails here.
    static int ScreenObjects()
    {
        int count = 0;
        for (int kind : {ObjectKind::OptionsScreen, ObjectKind::TimeRecordScreen, ObjectKind::SoundTest,
                         ObjectKind::ReplayMenu, ObjectKind::StageSelect, ObjectKind::PlayerShip}) {
            count += CountOfKind(kind);
        }
        return count;
    }

    int savedKeys_[10] = {};
};

// Returns -1 when FocusObject is not a pool slot, so a comparison with a kind fails instead of
// indexing outside the pool.
int FocusKind()
{
    return IsPoolSlot(FocusObject) ? ObjectPool[FocusObject].kind : -1;
}

TEST_F(TitleTest, MenuChoicesLeadToTheirScenes)
{
    struct Case {
        int cursor;
        int button;
        int focusKind;
        int requestedSet;
    };
    // Cursors 0 to 3 are new game, stage select, time records and options, and each case uses
    // Confirm or Cancel to show that both buttons choose. Graphics set 10 is requested by the two
    // choices that enter play, and set 1 by the two screens.
    const Case cases[] = {
        {0, Confirm, ObjectKind::PlayerShip, 10},
        {1, Cancel, ObjectKind::StageSelect, 10},
        {2, Confirm, ObjectKind::TimeRecordScreen, 1},
        {3, Cancel, ObjectKind::OptionsScreen, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        const int title = OpenMenu();
        ObjectPool[title].state = c.cursor;
        StageNumber = 7;
        Choose(title, c.button);
        EXPECT_EQ(Running, 1);
        EXPECT_EQ(FocusKind(), c.focusKind);
        EXPECT_EQ(RequestedGraphicsSet, c.requestedSet);
        // The title and its five entries must all be gone after the choice, leaving only the one
        // new screen.
        EXPECT_EQ(CountOfKind(ObjectKind::TitleMenuEntry), 0);
        EXPECT_EQ(CountOfKind(ObjectKind::TitleScreen), 0);
        EXPECT_EQ(ScreenObjects(), 1);
    }
}

TEST_F(TitleTest, NewGameIsLeftToTheRunAtOnce)
{
    const int title = OpenMenu();
    ObjectPool[title].state = 0;
    // Unlike Choose, the whole frame runs here, so the new run's objects update in the same frame
    // as the choice.
    Frame(Confirm);
    EXPECT_EQ(StageNumber, 1);
    EXPECT_EQ(ReplayState, 0);
    EXPECT_EQ(LoadedGraphicsSet, 10);
    EXPECT_EQ(ObjectPool[StageControllerObject].kind, ObjectKind::StageController);
    // The run's latches stand: the title's own latch step did not run on.
    EXPECT_EQ(PlayerState.shotLatch, 1);
    EXPECT_EQ(PlayerState.autoShotLatch, 1);
    EXPECT_EQ(PlayerState.directionLatch, 1);
}

TEST_F(TitleTest, StageSelectAndTimeRecordsGetTheirSettings)
{
    int title = OpenMenu();
    // Cursor 1 is stage select: StageNumber 5 must go back to 1, and the forward scroll speed
    // becomes 3.
    ObjectPool[title].state = 1;
    StageNumber = 5;
    Choose(title, Confirm);
    EXPECT_EQ(StageNumber, 1);
    EXPECT_EQ(ScrollState.forwardSpeed, 3);
    EXPECT_EQ(LoadedGraphicsSet, 10);

    title = OpenMenu();
    // Cursor 2 opens the time record screen, which is expected at posY 20.
    ObjectPool[title].state = 2;
    Choose(title, Confirm);
    EXPECT_EQ(ObjectPool[FocusObject].posY, 20);
}

TEST_F(TitleTest, QuitEndsTheProgram)
{
    const int title = OpenMenu();
    // Cursor 4, the last entry, is quit: Running drops to 0 and no screen opens.
    ObjectPool[title].state = 4;
    Frame(Confirm);
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(ScreenObjects(), 0);
}

TEST_F(TitleTest, AChoiceEndsTheUpdateBeforeTheCommands)
{
    // Right, left, down, then up with the confirm: the cursor moves from quit
    // to options and the sound-test command completes in the same frame.
    const int title = OpenMenu();
    // Right and Left leave the cursor where it is, and Down wraps it from 4 to 0, as the wrap
    // check in DirectionPressesMoveTheCursorAndRecordOneCodeEach shows.
    ObjectPool[title].state = 4;
    Frame(0);
    Press(GameButton::Right);
    Press(GameButton::Left);
    Press(GameButton::Down);
    // The cursor goes back to 4 so the Up in the confirm frame moves it to 3, options. Right,
    // Left, Down, Up are SoundTestPresses, yet no sound test opens, because the choice returns
    // before the commands are checked.
    ObjectPool[title].state = 4;
    Choose(title, GameButton::Up | Confirm);
    EXPECT_EQ(FocusKind(), ObjectKind::OptionsScreen);
    EXPECT_EQ(CountOfKind(ObjectKind::SoundTest), 0);
    EXPECT_EQ(ScreenObjects(), 1);
}

TEST_F(TitleTest, ButtonsHeldFromTheSceneBeforeDoNotChoose)
{
    const int title = BuildTitle(1);
    // The buttons are already held when the title is built, as if carried over from the scene
    // before, and five frames of holding them must not choose.
    for (int frame = 0; frame < 5; frame++) {
        Frame(Confirm | Cancel);
    }
    EXPECT_EQ(FocusObject, title);
    // Once the buttons are released, a fresh Cancel on cursor 0 starts a new game.
    Frame(0);
    Frame(Cancel);
    EXPECT_EQ(FocusKind(), ObjectKind::PlayerShip);
}

TEST_F(TitleTest, OnlyTheShotKeySkipsTheIntro)
{
    struct Case {
        int shotBit;
        int input;
        bool skips;
    };
    // The skip needs the input to contain whichever bit KeyConfig[0] holds. Cancel, and even 0x40,
    // skip once bound there. Confirm does not skip while the shot is on Cancel, and a direction
    // never does.
    const Case cases[] = {
        {Confirm, Confirm, true},
        {Cancel, Cancel, true},
        {Cancel, Confirm, false},
        {Confirm, GameButton::Down, false},
        {0x40, 0x40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        KeyConfig[0] = c.shotBit;
        const int title = BuildTitle(0);
        Frame(0);   // the latches set by the way in are released
        // The skipping frame only zeroes the timer. The menu opens on the following frame, and no
        // entries exist before that.
        Frame(c.input);
        EXPECT_EQ(ObjectPool[title].phase, 0);
        EXPECT_EQ(ObjectPool[title].timer == 0, c.skips);
        EXPECT_EQ(ObjectPool[title].state, 0);
        EXPECT_EQ(CountOfKind(ObjectKind::TitleMenuEntry), 0);
        Frame(c.input);
        EXPECT_EQ(ObjectPool[title].phase, c.skips ? 1 : 0);
        EXPECT_EQ(FocusObject, title);
    }
}

TEST_F(TitleTest, TheKeyThatSkippedTheIntroDoesNotStartAGame)
{
    // The shot on the cancel bit: the skip must hold both menu latches.
    KeyConfig[0] = Cancel;
    const int title = BuildTitle(0);
    Frame(0);
    Frame(Cancel);
    // Cancel stays held for three frames after the skip, and the title must keep its menu until
    // Cancel is released and pressed again.
    for (int frame = 0; frame < 3; frame++) {
        Frame(Cancel);
    }
    EXPECT_EQ(ObjectPool[title].phase, 1);
    EXPECT_EQ(FocusObject, title);
    Frame(0);
    Frame(Cancel);
    EXPECT_EQ(FocusKind(), ObjectKind::PlayerShip);
}

TEST_F(TitleTest, IntroRunsItsFramesThenOpensTheMenu)
{
    const int title = BuildTitle(0);
    // BuildTitle plus 239 frames leaves the timer at 1, so it counts down one per frame from 240,
    // and the 240th frame opens the menu.
    for (int frame = 1; frame < 240; frame++) {
        Frame(0);
    }
    EXPECT_EQ(ObjectPool[title].phase, 0);
    EXPECT_EQ(ObjectPool[title].timer, 1);
    Frame(0);
    ASSERT_EQ(ObjectPool[title].phase, 1);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        // The five entries are listed in SceneWork words 0 to 4. Entry i shows frame i at posY
        // 1100 + 150 i, which gives 1100, 1250, 1400, 1550 and 1700, and only the first is marked
        // current with phase 1.
        ASSERT_TRUE(ObjectOfKind(SceneWork[i], ObjectKind::TitleMenuEntry));
        const GameObject& entry = ObjectPool[SceneWork[i]];
        EXPECT_EQ(entry.frameBase, i);
        EXPECT_EQ(entry.posX, 0);
        EXPECT_EQ(entry.posY, 1100 + 150 * i);
        EXPECT_EQ(entry.phase, i == 0 ? 1 : 0);
    }
    // The direction history, words 30 to 63, starts empty when the menu opens.
    EXPECT_TRUE(std::all_of(SceneWork + 30, SceneWork + 64, [](int word) { return word == 0; }));
}

TEST_F(TitleTest, IntroLeavesStaleListedSlotsAlone)
{
    // The words the menu fills hold slots of the scene before until it opens.
    ResetAllObjectsExcept(-1);
    const int card = SpawnObject(ObjectKind::TitleCard, 0, 0, 0);
    ObjectPool[card].phase = 7;
    GoToTitle(0);
    const int title = FocusObject;
    // Words 0 to 4 get a live card, -1, one past the pool, a large number and the title itself.
    // The intro touches none of them, so the card keeps phase 7 and the title stays in phase 0.
    SceneWork[0] = card;
    SceneWork[1] = -1;
    SceneWork[2] = ObjectPoolSize;
    SceneWork[3] = 123456;
    SceneWork[4] = title;
    UpdateTitleScreen(title);
    EXPECT_EQ(ObjectPool[card].phase, 7);
    EXPECT_EQ(ObjectPool[title].phase, 0);
}

TEST_F(TitleTest, MenuEntriesThatFindNoRoomAreListedAsNone)
{
    const int title = BuildTitle(1);
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        // Every free slot except 100 and 200 is taken, so only two of the five entries find room.
        if (ObjectPool[slot].kind == ObjectKind::FreeSlot && slot != 100 && slot != 200) {
            ObjectPool[slot].kind = ObjectKind::TitleCard;
        }
    }
    UpdateTitleScreen(title);
    EXPECT_EQ(Running, 0);
    // Entries take free slots in order: the first goes to 100, and the second, showing frame 1, to
    // 200. The other three are listed as -1, and the test also expects Running to drop to 0.
    EXPECT_EQ(SceneWork[0], 100);
    EXPECT_EQ(SceneWork[1], 200);
    EXPECT_EQ(ObjectPool[200].frameBase, 1);
    for (int i = 2; i < 5; i++) {
        EXPECT_EQ(SceneWork[i], -1) << i;
    }
}

TEST_F(TitleTest, EntriesGlideByTheCursor)
{
    const int title = OpenMenu();
    for (int frame = 0; frame < 15; frame++) {
        Frame(0);
    }
    for (int i = 0; i < 5; i++) {
        const GameObject& entry = ObjectPool[SceneWork[i]];
        // After 15 frames the current entry has glided to ViewDepth at full alpha, and the rest
        // sit 30 behind at alpha 105.
        EXPECT_EQ(entry.posZ, i == 0 ? ViewDepth : ViewDepth + 30) << i;
        EXPECT_EQ(entry.alpha, i == 0 ? 255 : 105) << i;
    }
    Frame(GameButton::Up);
    // Up from the first entry wraps to the last at once. Holding Up for 14 more frames does not
    // move the cursor again, and by then the two entries have swapped depths.
    EXPECT_EQ(ObjectPool[title].state, 4);
    for (int frame = 0; frame < 14; frame++) {
        Frame(GameButton::Up);
    }
    EXPECT_EQ(ObjectPool[title].state, 4);
    EXPECT_EQ(ObjectPool[SceneWork[4]].posZ, ViewDepth);
    EXPECT_EQ(ObjectPool[SceneWork[4]].alpha, 255);
    EXPECT_EQ(ObjectPool[SceneWork[0]].posZ, ViewDepth + 30);
}

TEST_F(TitleTest, DirectionPressesMoveTheCursorAndRecordOneCodeEach)
{
    struct Case {
        int input;
        int cursorAfter;   // from 0
        int code;
    };
    // Holding a direction for four frames gives one cursor move, one recorded code and one cursor
    // sound. Up with Down counts as Up, and Left with Right counts as Left. Left and Right record
    // a code without moving the cursor.
    const Case cases[] = {
        {GameButton::Up, 4, TitleDirection::Up},
        {GameButton::Down, 1, TitleDirection::Down},
        {GameButton::Left, 0, TitleDirection::Left},
        {GameButton::Right, 0, TitleDirection::Right},
        {GameButton::Up | GameButton::Down, 4, TitleDirection::Up},
        {GameButton::Left | GameButton::Right, 0, TitleDirection::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const int title = OpenMenu();
        for (int frame = 0; frame < 50; frame++) {
            Frame(0);
        }
        const int cursorSounds = EffectPlays(SoundId::Cursor);
        for (int frame = 0; frame < 4; frame++) {
            Frame(c.input);
        }
        EXPECT_EQ(ObjectPool[title].state, c.cursorAfter);
        // Word 30 holds the newest code, and word 31, cleared when the menu opened, stays 0.
        EXPECT_EQ(SceneWork[30], c.code);
        EXPECT_EQ(SceneWork[31], 0);
        EXPECT_EQ(EffectPlays(SoundId::Cursor) - cursorSounds, 1);
        // The idle count restarted at the press and ran on while it was held.
        EXPECT_EQ(ObjectPool[title].timer, 3);
    }
    // Down from the last entry wraps to the first.
    const int title = OpenMenu();
    // Start on the last entry, so that Down wraps to 0.
    ObjectPool[title].state = 4;
    Frame(0);
    Press(GameButton::Down);
    EXPECT_EQ(ObjectPool[title].state, 0);
}

TEST_F(TitleTest, HistoryKeepsTheLast34Presses)
{
    std::fill(SceneWork, SceneWork + 64, 0);
    for (int i = 0; i < 40; i++) {
        // Press i records 1 + i % 4, so the codes run 1, 2, 3, 4 repeatedly. For example, press 39
        // gives 1 + 3 = 4.
        RecordTitleDirection(1 + i % 4);
    }
    // Newest in word 30: press 39 was code 4, press 6 (the oldest kept) code 3.
    EXPECT_EQ(SceneWork[30], 4);
    EXPECT_EQ(SceneWork[31], 3);
    EXPECT_EQ(SceneWork[63], 3);
    // Word 29 lies outside the history and must stay 0.
    EXPECT_EQ(SceneWork[29], 0);
}

TEST_F(TitleTest, IdleDemoStartsAfter601QuietFramesAndCyclesTheSlots)
{
    std::vector<int> phases;
    for (int demo = 0; demo < 9; demo++) {
        const int title = OpenMenu();
        if (demo == 0) {
            // A direction press restarts the count; a confirm is not needed.
            for (int frame = 0; frame < 300; frame++) {
                Frame(0);
            }
            Press(GameButton::Left);
            // The press and its release leave the idle count at 1. The 599 quiet frames that
            // follow bring it to 600, as in the other rounds, and Choose then runs the 601st.
            EXPECT_EQ(ObjectPool[title].timer, 1);
            for (int frame = 1; frame < 600; frame++) {
                Frame(0);
            }
        } else {
            for (int frame = 0; frame < 600; frame++) {
                Frame(0);
            }
        }
        ASSERT_EQ(FocusObject, title);
        // A 601st quiet frame with no input opens the replay menu for the next demo slot instead
        // of choosing.
        Choose(title, 0);
        ASSERT_EQ(FocusKind(), ObjectKind::ReplayMenu);
        phases.push_back(ObjectPool[FocusObject].phase);
        EXPECT_EQ(ObjectPool[title].kind, ObjectKind::FreeSlot);
        // The entries wait for the stage start's clear.
        EXPECT_EQ(CountOfKind(ObjectKind::TitleMenuEntry), 5);
    }
    // Phases run 2 to 9 for the first eight demos and return to 2 on the ninth, which leaves
    // NextDemoIndex at 1, so eight slots are cycled in turn.
    EXPECT_EQ(phases, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 2}));
    EXPECT_EQ(NextDemoIndex, 1);
}

TEST_F(TitleTest, GroundTintAndParticleDrawsComeInTheirOrder)
{
    const int title = OpenMenu();
    const int particlesBefore = CountOfKind(ObjectKind::EnemyBulletD);
    // Seeding twice with the same value lets the test replay the title's draws: three for the
    // floor tint, then the x, y, speed, frame and spin of one particle. The tenth value matching
    // `after` shows that the update took exactly those nine draws.
    SeedRandom(2024);
    const int red = PickRandom(255);
    const int green = PickRandom(255);
    const int blue = PickRandom(255);
    const int x = PickRandom(7680) - 2560;
    const int y = PickRandom(3840) - 1920;
    const int speed = PickRandom(2) + 1;
    const int frameBase = PickRandom(5);
    const int spin = PickRandom(10) - 5;
    const int after = PickRandom(1000000);

    SeedRandom(2024);
    InputFlags = 0;
    ObjectPool[title].age = 60;
    UpdateTitleScreen(title);
    EXPECT_EQ(PickRandom(1000000), after);

    // With age 60 the ground scroller is expected in state 3, and its floor target holds the three
    // tint draws.
    EXPECT_EQ(ObjectPool[GroundScrollerObject].state, 3);
    EXPECT_EQ(GroundTints.floorTarget[0], red);
    EXPECT_EQ(GroundTints.floorTarget[1], green);
    EXPECT_EQ(GroundTints.floorTarget[2], blue);
    ASSERT_EQ(CountOfKind(ObjectKind::EnemyBulletD), particlesBefore + 1);
    const GameObject* particle = nullptr;
    for (const GameObject& o : ObjectPool) {
        // The new particle is found by its position at ViewDepth + 200. Its velZ must be the
        // negated speed, and its velX 0.
        if (o.kind == ObjectKind::EnemyBulletD && o.posZ == ViewDepth + 200 && o.posX == x && o.posY == y) {
            particle = &o;
        }
    }
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->velZ, -speed);
    EXPECT_EQ(particle->velX, 0);
    EXPECT_EQ(particle->frameBase, frameBase);
    EXPECT_EQ(particle->spinRate, spin);
}

// The presses of each command, oldest first.
const std::vector<int> ReplayMenuPresses = {4, 4, 1, 1, 3, 3, 4, 1, 3, 4, 4, 1, 1, 3, 3, 4, 1, 3};
const std::vector<int> SoundTestPresses = {4, 3, 2, 1};
const std::vector<int> TwentyContinuesPresses = {3, 4, 3, 4, 2, 1, 2, 1};
const std::vector<int> NinetyNineContinuesPresses = {1, 1, 4, 4, 2, 2, 3, 3, 4, 4, 3, 3, 2, 2, 1, 1};
const std::vector<int> VoicePresses = {3, 2, 4, 1, 2, 1, 3, 2};

// Any code that is not Up, Down or Left maps to Right.
int BitOfCode(int code)
{
    switch (code) {
    case TitleDirection::Up:
        return GameButton::Up;
    case TitleDirection::Down:
        return GameButton::Down;
    case TitleDirection::Left:
        return GameButton::Left;
    default:
        return GameButton::Right;
    }
}

class TitleCommandTest : public TitleTest {
protected:
    // Every press but the last through the whole frame; the last through the
    // title alone, so that a screen it opens is not run yet.
    static void Enter(int title, const std::vector<int>& presses)
    {
        // The opening empty frame releases any direction held before, so the command's first press
        // counts as new.
        Frame(0);
        for (size_t i = 0; i + 1 < presses.size(); i++) {
            Press(BitOfCode(presses[i]));
        }
        // The last press goes through Choose, so the screen it opens has not run yet when it is
        // checked.
        Choose(title, BitOfCode(presses.back()));
    }
};

TEST_F(TitleCommandTest, ScreenCommandsOpenTheirScreenOverTheMenuSet)
{
    struct Case {
        const std::vector<int>* presses;
        int kind;
    };
    const Case cases[] = {{&ReplayMenuPresses, ObjectKind::ReplayMenu}, {&SoundTestPresses, ObjectKind::SoundTest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int title = OpenMenu();
        // A stray press before the command shows that only the newest presses are compared.
        Press(GameButton::Down);   // earlier presses do not matter
        StageNumber = 4;
        Enter(title, *c.presses);
        EXPECT_EQ(FocusKind(), c.kind);
        EXPECT_EQ(ObjectPool[title].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(StageNumber, 1);
        EXPECT_EQ(ScrollState.forwardSpeed, 3);
        // Both screens start from stage 1 at forward speed 3, with graphics set 10 both requested
        // and loaded.
        EXPECT_EQ(RequestedGraphicsSet, 10);
        EXPECT_EQ(LoadedGraphicsSet, 10);
        EXPECT_EQ(ScreenObjects(), 1);
    }
}

TEST_F(TitleCommandTest, ContinueCommandsRaiseTheAllowanceOnce)
{
    const int title = OpenMenu();
    Enter(title, TwentyContinuesPresses);
    EXPECT_EQ(ContinueAllowance, 20);
    EXPECT_EQ(EffectPlays(SoundId::Extend), 1);
    // The twenty command plays the extend sound once and spawns one cut-in portrait just in front
    // of the view, at draw priority 2000.
    ASSERT_EQ(CountOfKind(ObjectKind::CutInPortrait), 1);
    const GameObject* portrait = &*std::find_if(ObjectPool, ObjectPool + ObjectPoolSize, [](const GameObject& o) {
        return o.kind == ObjectKind::CutInPortrait;
    });
    EXPECT_EQ(portrait->posZ, ViewDepth - 1);
    EXPECT_EQ(portrait->phase, 10);
    EXPECT_EQ(portrait->drawPriority, 2000);
    EXPECT_EQ(portrait->alpha, 255);
    // The history is cleared after a command, so the next command starts fresh.
    EXPECT_EQ(SceneWork[30], 0);

    // Given again it does nothing; 99 can follow, then nothing raises it.
    Enter(title, TwentyContinuesPresses);
    EXPECT_EQ(EffectPlays(SoundId::Extend), 1);
    Enter(title, NinetyNineContinuesPresses);
    EXPECT_EQ(ContinueAllowance, 99);
    EXPECT_EQ(EffectPlays(SoundId::Extend), 2);
    Enter(title, TwentyContinuesPresses);
    Enter(title, NinetyNineContinuesPresses);
    EXPECT_EQ(ContinueAllowance, 99);
    EXPECT_EQ(EffectPlays(SoundId::Extend), 2);
    // None of these commands leaves the menu: the title still has focus.
    EXPECT_EQ(FocusObject, title);
}

TEST_F(TitleCommandTest, VoiceCommandToggles)
{
    const int title = OpenMenu();
    Enter(title, VoicePresses);
    EXPECT_EQ(VoiceMode, 1);
    EXPECT_EQ(EffectPlays(SoundId::VoiceReady), 1);
    // The same presses again turn the voice off, and this time VoicePlayerTrip plays instead of
    // VoiceReady.
    Enter(title, VoicePresses);
    EXPECT_EQ(VoiceMode, 0);
    EXPECT_EQ(EffectPlays(SoundId::VoicePlayerTrip), 1);
}

TEST_F(TitleCommandTest, HistoryStartsEmptyWhenTheMenuOpens)
{
    // The first half of the sound-test command before a return to the title
    // does not count after it.
    OpenMenu();
    Frame(0);
    Press(GameButton::Right);
    Press(GameButton::Left);
    // Reopening rebuilds the title and clears the history, so Down and Up alone do not complete
    // the sound-test command.
    OpenMenu();
    Frame(0);
    Press(GameButton::Down);
    Press(GameButton::Up);
    EXPECT_EQ(CountOfKind(ObjectKind::SoundTest), 0);
    EXPECT_EQ(CountOfKind(ObjectKind::TitleScreen), 1);
}

class TitlePainterTest : public TitleTest {
protected:
    void SetUp() override
    {
        TitleTest::SetUp();
        glyphs::UseCountingFontHandles();
        // Giving the picture and the title panel distinct first frames lets the queued handle show
        // which one was drawn.
        SpriteSetTable[SpriteSetId::TitlePicture].frames[0] = 0x1200;
        SpriteSetTable[SpriteSetId::TitleScreen].frames[0] = 0x1300;
    }
};

TEST_F(TitlePainterTest, IntroShowsThePictureAndTheMenuThePanelAndVersion)
{
    const int title = BuildTitle(0);
    LoadedGraphicsSet = GraphicsSet::Title;
    ClearDrawQueue();
    PaintTitleScreen(title);
    // Phase 0 queues only the picture, on layer 1, opaque.
    ASSERT_EQ(DrawRequestCount, 1);
    EXPECT_EQ(DrawRequestPool[0].handle, 0x1200);
    EXPECT_EQ(DrawRequestPool[0].layer, 1);
    EXPECT_EQ(DrawRequestPool[0].trans, 0);

    ObjectPool[title].phase = 1;
    ClearDrawQueue();
    PaintTitleScreen(title);
    const std::vector<DrawRequest> requests = glyphs::Requests();
    ASSERT_FALSE(requests.empty());
    // Phase 1 queues the panel first, on layer 1900 with transparency. It then queues the version
    // text as eight glyphs of font 3 on layer 900, in a row placed at 261.
    EXPECT_EQ(requests[0].handle, 0x1300);
    EXPECT_EQ(requests[0].layer, 1900);
    EXPECT_EQ(requests[0].trans, 1);
    EXPECT_EQ(glyphs::Row(0), std::make_pair(261, std::string("VER.1.00")));
    for (const DrawRequest& glyph : glyphs::Glyphs()) {
        EXPECT_EQ(glyph.layer, 900);
        EXPECT_EQ(glyphs::FontOf(glyph), 3);
    }
    EXPECT_EQ(glyphs::Glyphs().size(), 8u);
}

TEST_F(TitlePainterTest, NothingOfTheTitleBeforeItsSetIsLoaded)
{
    const int title = BuildTitle(1);
    // BuildTitle leaves the graphics set unloaded, and in either phase the painter queues nothing.
    EXPECT_EQ(LoadedGraphicsSet, -1);
    for (int phase : {0, 1}) {
        ObjectPool[title].phase = phase;
        ClearDrawQueue();
        PaintTitleScreen(title);
        EXPECT_EQ(DrawRequestCount, 0);
    }
}

}  // namespace
