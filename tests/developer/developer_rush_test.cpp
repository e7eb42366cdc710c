// Stage 98, the developer rush: every boss in the order of its home stage,
// tuned as at home, with boss 7's stage-14 fight as the extra one, the boss
// skip of both final stages, and the ending with the developer pages.
// Pictures are not read: every load and cut is recorded and answered with an
// empty image of its size.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flow/epilogue_texts_dev.h"
#include "flow/flow_globals.h"
#include "flow/stage_start.h"
#include "framework/bitmap_text.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/level_parameters.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "framework/system_messages.h"
#include "objects/effects.h"
#include "objects/spawn.h"
#include "objects/world_fixture.h"
#include "platform/headless/headless.h"
#include "platform/image_recording.h"
#include "platform/platform.h"
#include "stages/stage_controller.h"
#include "stages/stage_records.h"
#include "stages/stage_updates.h"

namespace developer_rush_test {

// Paths of every picture loaded while the recorder is installed, in load order; tests clear it
// before a step and then search it with Loaded.
std::vector<std::string> LoadedPictures;

// Answers every load with a fresh 1x1 image from MakeImage, so no file is opened, and keeps the
// path so a test can ask whether that sheet was requested.
int RecordLoad(const char* path)
{
    LoadedPictures.emplace_back(path);
    return MakeImage(1, 1, 0);
}

// The source image and position are ignored; the answer only has the cut's size, raised to at
// least 1 on each side, so a 0x16 cut yields a 1x16 image rather than an empty one.
int RecordCut(int, int, int w, int h, int) { return MakeImage(std::max(w, 1), std::max(h, 1), 0); }

// The tests fill BossList rows and SceneWork with this value, so any entry still holding it
// afterwards shows that the controller never wrote there.
constexpr int Stale = 6;   // a slot number left in a word by something else
// Marks a Boss table column with no expectation: the check is skipped or falls back to a default
// (the home stage's shot speed, or attack 0).
constexpr int Unset = -999;

class DeveloperRushTest : public WorldTest {
protected:
    // Order matters: the recorder is installed and StageNumber set to 98 before StartStage, so the
    // stage's picture loads are recorded. The music request and timeline cursor are cleared after
    // the start, so each test only sees what its own steps cause.
    void SetUp() override
    {
        WorldTest::SetUp();
        // Static, so the address handed to SetImageRecorder stays valid after SetUp returns, for
        // as long as the recorder is installed.
        static const ImageRecorder recorder = {RecordLoad, RecordCut};
        SetImageRecorder(&recorder);
        InitSystemColours();
        ReplayState = ReplayStateValue::Idle;
        StickMode = 0;
        VoiceMode = 1;
        Difficulty = 1;
        // All 20 no-miss entries start at -1, so the ending test can prove that none of them was
        // written.
        std::fill(StageNoMissClears, StageNoMissClears + 20, -1);
        StageNumber = 98;
        StartStage(0, 1);
        controller_ = StageControllerObject;
        // An ASSERT in SetUp stops the test here if the stage start left no controller in that
        // slot, so Controller() is never used on another kind of object.
        ASSERT_NE(ObjectOfKind(controller_, ObjectKind::StageController), nullptr);
        PendingMusicRequest = -1;
        TimelineCursor = 0;
    }

    void TearDown() override
    {
        // The recorder is removed before the images are deleted, and both happen before the world
        // fixture is torn down.
        SetImageRecorder(nullptr);
        DeleteAllImages();
        WorldTest::TearDown();
    }

    // A reference into the pool at the slot captured in SetUp; it only names the controller while
    // that slot keeps that kind.
    GameObject& Controller() { return ObjectPool[controller_]; }

    // One frame of the controller as the dispatcher runs it, aged first.
    void Step()
    {
        // The age wraps at 65536, so 65535 becomes 0 and not 65536.
        Controller().age = (Controller().age + 1) % 65536;
        UpdateStageController(controller_);
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; i++) {
            Step();
        }
    }

    // Puts the controller straight into a state with a zero countdown and the rush index in timer,
    // skipping the frames that would normally lead there.
    void Enter(int state, int rushIndex)
    {
        Controller().state = state;
        Controller().countdown = 0;
        Controller().timer = rushIndex;
    }

    // Frees only objects with a nonzero collisionClass; title cards and Debris made by
    // FillPoolLeaving stay. The tests use this to end a fight, which waits until these objects are
    // gone.
    static void ClearTheField()
    {
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::FreeSlot && object.collisionClass != 0) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }

    // Scans the whole pool in slot order; the vector is empty when no slot has that kind.
    static std::vector<int> SlotsOfKind(int kind)
    {
        std::vector<int> slots;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (ObjectPool[slot].kind == kind) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    static void FreeKind(int kind)
    {
        for (int slot : SlotsOfKind(kind)) {
            ObjectPool[slot].kind = ObjectKind::FreeSlot;
        }
    }

    // Returns the first TitleCard slot whose phase equals the card number, or -1 when there is
    // none.
    static int CardOf(int number)
    {
        for (int slot : SlotsOfKind(ObjectKind::TitleCard)) {
            if (ObjectPool[slot].phase == number) {
                return slot;
            }
        }
        return -1;
    }

    // Every free slot after the first freeSlots becomes Debris with collisionClass 0, so
    // ClearTheField keeps it and only FreeKind(Debris) gives the room back; with 0 the pool is
    // left full.
    static void FillPoolLeaving(int freeSlots)
    {
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::FreeSlot) {
                if (freeSlots > 0) {
                    freeSlots--;
                } else {
                    object.kind = ObjectKind::Debris;
                    object.collisionClass = 0;
                }
            }
        }
    }

    // Packs the attack timer's two anchors into one number, so anchorY 1 and anchorZ 1 give 11,
    // and 17 and 4 give 174; -1 when the slot does not hold an attack timer.
    static int RunningAttack()
    {
        const GameObject* timer = ObjectOfKind(AttackTimerObject, ObjectKind::AttackTimer);
        return timer != nullptr ? timer->anchorY * 10 + timer->anchorZ : -1;
    }

    static bool Loaded(const char* path)
    {
        return std::find(LoadedPictures.begin(), LoadedPictures.end(), path) != LoadedPictures.end();
    }

    // The stage's table speed shifted by Difficulty - 1; with the Difficulty of 1 set in SetUp it
    // is the table value itself.
    static int ShotSpeedAt(int stage) { return StageShotSpeeds[stage] + Difficulty - 1; }

    int controller_ = -1;
};

TEST_F(DeveloperRushTest, EveryBossComesInHomeOrderWithTheExtraFightAndEachIsTunedAsAtHome)
{
    // The expected result of one bring-in state. firstStep is checked one above the spawned
    // scriptStep, and card is the title card number, which in the table is 100 plus the home
    // stage.
    struct Boss {
        int bringIn;
        int kind;
        int pattern;
        int firstStep;
        int phase;
        int home;
        int shotSpeed;   // Unset: the home stage's own
        int attack;      // opened by the bring-in, Unset none
        int theme;
        int card;
        const char* homeSheet;
    };
    // Nineteen entries in rush order. The extra fight with bring-in 50 sits between boss 15 and
    // boss 16; the two entries after it use bring-ins 31 and 33.
    const Boss rush[] = {
        {1, ObjectKind::Boss1, 73, 0, Unset, 1, Unset, 11, 5, 101, "image\\ZV_STAGE01.bmp"},
        {3, ObjectKind::Boss2, 68, 50, 2, 2, Unset, Unset, 6, 102, "image\\ZV_STAGE02.bmp"},
        {5, ObjectKind::Boss3, 65, 80, 99, 3, Unset, Unset, 7, 103, "image\\ZV_STAGE03.bmp"},
        {7, ObjectKind::Boss4, 60, 0, Unset, 4, 5, Unset, 8, 104, "image\\ZV_STAGE04.bmp"},
        {9, ObjectKind::Boss5, 53, 0, 1, 5, Unset, Unset, 9, 105, "image\\ZV_STAGE05.bmp"},
        {11, ObjectKind::Boss6, 45, 0, Unset, 7, Unset, Unset, 10, 107, "image\\ZV_STAGE07.bmp"},
        {13, ObjectKind::Boss7, 43, 0, Unset, 8, Unset, Unset, 11, 108, "image\\ZV_STAGE08.bmp"},
        {15, ObjectKind::Boss8, 39, 0, Unset, 9, Unset, Unset, 12, 109, "image\\ZV_STAGE09.bmp"},
        {17, ObjectKind::Boss9, 30, 0, Unset, 10, Unset, Unset, 13, 110, "image\\ZV_STAGE10.bmp"},
        {19, ObjectKind::Boss10, 26, 0, Unset, 11, Unset, Unset, 14, 111, "image\\ZV_STAGE11.bmp"},
        {21, ObjectKind::Boss11, 21, 0, Unset, 12, Unset, Unset, 15, 112, "image\\ZV_STAGE12.bmp"},
        {23, ObjectKind::Boss12, 19, 0, Unset, 14, Unset, Unset, 16, 114, "image\\ZV_STAGE14.bmp"},
        {25, ObjectKind::Boss13, 25, 10, 3, 15, Unset, Unset, 17, 115, "image\\ZV_STAGE15.bmp"},
        {27, ObjectKind::Boss14, 17, 0, Unset, 16, Unset, Unset, 18, 116, "image\\ZV_STAGE16.bmp"},
        {29, ObjectKind::Boss15, 15, 0, Unset, 17, Unset, Unset, 19, 117, "image\\ZV_STAGE17.bmp"},
        // Boss 7 once more, as stage 14's event brings it: driven by its script.
        {50, ObjectKind::Boss7, 19, 50, 99, 14, Unset, 74, 11, 108, "image\\ZV_STAGE14.bmp"},
        {31, ObjectKind::Boss16, 16, 0, Unset, 16, Unset, Unset, 21, 118, "image\\ZV_STAGE16_2.bmp"},
        // Boss 17's form of stage 17, with the attack its stage opens for it.
        {33, ObjectKind::Boss17, 14, 80, 50, 17, Unset, 174, 22, 119, "image\\ZV_STAGE17.bmp"},
        {35, ObjectKind::Boss18, 12, 0, 0, 18, Unset, Unset, 20, 120, "image\\ZV_magiccircle7.bmp"},
    };

    // The count is read before the first step, so the comparison only covers sounds played by that
    // step.
    const int voices = EffectPlays(SoundId::VoiceStageStart);
    Step();
    EXPECT_EQ(Controller().state, 99);
    EXPECT_GE(CardOf(98), 0) << "the developer stage's own title";
    EXPECT_LT(CardOf(18), 0);
    EXPECT_EQ(EffectPlays(SoundId::VoiceStageStart), voices) << "no stage-start voice";
    // These 60 frames carry the title through to state 1, the first bring-in.
    Steps(60);

    for (const Boss& boss : rush) {
        SCOPED_TRACE(boss.bringIn);
        ASSERT_EQ(Controller().state, boss.bringIn);
        LoadedPictures.clear();
        // The anchors are zeroed so RunningAttack reads 0 unless this bring-in opened an attack.
        ObjectPool[AttackTimerObject].anchorY = 0;
        ObjectPool[AttackTimerObject].anchorZ = 0;
        Step();
        ASSERT_NE(Controller().state, boss.bringIn);
        // Ordinary bring-ins are odd states and move to an even fight state; bring-in 50 moves to
        // the odd state 51.
        EXPECT_EQ(Controller().state % 2, boss.bringIn == 50 ? 1 : 0) << "the fight state";
        const int slot = Controller().bossSlot;
        ASSERT_NE(ObjectOfKind(slot, boss.kind), nullptr);
        const GameObject& spawned = ObjectPool[slot];
        EXPECT_EQ(spawned.scriptPattern, boss.pattern);
        // A firstStep of 0 expects scriptStep -1, and 50 expects 49.
        EXPECT_EQ(spawned.scriptStep, boss.firstStep - 1);
        if (boss.phase != Unset) {
            EXPECT_EQ(spawned.phase, boss.phase);
        }
        EXPECT_EQ(StageSequenceCounter, boss.home);
        EXPECT_EQ(EnemyShotSpeed, boss.shotSpeed != Unset ? boss.shotSpeed : ShotSpeedAt(boss.home));
        EXPECT_EQ(ScrollState.forwardSpeed, StageForwardSpeeds[boss.home]);
        EXPECT_EQ(RunningAttack(), boss.attack != Unset ? boss.attack : 0);
        EXPECT_EQ(PendingMusicRequest, boss.theme);
        ASSERT_GE(CardOf(boss.card), 0);
        EXPECT_EQ(ObjectPool[CardOf(boss.card)].countdown, 320);
        // Graphics set 107 stays both loaded and requested for every fight, and each bring-in
        // loads the stage 18 sheet and the boss's home sheet.
        EXPECT_EQ(LoadedGraphicsSet, 107);
        EXPECT_EQ(RequestedGraphicsSet, 107);
        EXPECT_TRUE(Loaded("image\\ZV_STAGE18.bmp"));
        EXPECT_TRUE(Loaded(boss.homeSheet));
        // Three more frames with the boss alive must not remove it, so the next check proves the
        // fight did not end on its own.
        Steps(3);
        EXPECT_EQ(ObjectPool[slot].kind, boss.kind) << "the fight goes on while the boss lives";
        const int fightState = Controller().state;
        // The fight state only ends after the colliding objects and title cards are gone.
        ClearTheField();
        FreeKind(ObjectKind::TitleCard);
        Step();
        EXPECT_NE(Controller().state, fightState);
    }
    // After the nineteenth fight the controller rests in state 37 with rush index 20.
    EXPECT_EQ(Controller().state, 37);
    EXPECT_EQ(Controller().timer, 20);
}

TEST_F(DeveloperRushTest, ExtraFightForgetsEarlierListsAndWaitsWholeForRoom)
{
    for (int row = 0; row < 3; row++) {
        // All three rows of 64 entries, and the three scene words below, start as Stale so the
        // step must visibly overwrite them.
        std::fill(BossList[row], BossList[row] + 64, Stale);
    }
    SceneWork[0] = SceneWork[1] = SceneWork[2] = Stale;
    Enter(50, 16);
    // No free slot is left, so bring-in 50 cannot place its boss.
    FillPoolLeaving(0);
    LoadedGraphicsSet = -1;
    // With no room the state stays 50, but the graphics set is already loaded and every list entry
    // and scene word is already reset to -1; no theme is requested yet.
    Step();
    EXPECT_EQ(Controller().state, 50);
    EXPECT_EQ(LoadedGraphicsSet, 107);
    EXPECT_EQ(BossList[0][0], -1) << "no boss, no slot";
    for (int row = 0; row < 3; row++) {
        for (int entry = 0; entry < 64; entry++) {
            ASSERT_EQ(BossList[row][entry], -1) << "row " << row << " entry " << entry;
        }
    }
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(SceneWork[2], -1);
    EXPECT_EQ(PendingMusicRequest, -1);

    // Freeing the debris gives room back, and one step then spawns Boss7, places it first in the
    // list and adds one linked animation whose phase names the boss slot.
    FreeKind(ObjectKind::Debris);
    Step();
    EXPECT_EQ(Controller().state, 51);
    const int boss = Controller().bossSlot;
    ASSERT_NE(ObjectOfKind(boss, ObjectKind::Boss7), nullptr);
    EXPECT_EQ(BossList[0][0], boss);
    ASSERT_EQ(SlotsOfKind(ObjectKind::LinkedAnimation).size(), 1u) << "its stage-14 companion";
    EXPECT_EQ(ObjectPool[SlotsOfKind(ObjectKind::LinkedAnimation)[0]].phase, boss);

    // A long fight escalates as every fight of the rush does.
    ComputeLevelParameters();
    const int speed = EnemyShotSpeed;
    // A countdown of 7200 makes one step reset it to 0 and raise the shot speed by exactly 1,
    // while the controller stays in fight state 51.
    Controller().countdown = 7200;
    Step();
    EXPECT_EQ(Controller().countdown, 0);
    EXPECT_EQ(EnemyShotSpeed, speed + 1);
    EXPECT_EQ(Controller().state, 51);
}

TEST_F(DeveloperRushTest, BringInsOfOrdinaryBossesForgetEarlierLists)
{
    // Each of these bring-ins must overwrite every one of the 3x64 entries, none of which may keep
    // the Stale value.
    for (int state : {7, 31, 33}) {
        SCOPED_TRACE(state);
        ClearTheField();
        for (int row = 0; row < 3; row++) {
            std::fill(BossList[row], BossList[row] + 64, Stale);
        }
        Enter(state, 3);
        Step();
        ASSERT_EQ(Controller().state, state + 1);
        for (int row = 0; row < 3; row++) {
            for (int entry = 0; entry < 64; entry++) {
                ASSERT_NE(BossList[row][entry], Stale) << "row " << row << " entry " << entry;
            }
        }
    }
}

// The tenth button adds 1000 to the cursor; the controller turns that into
// one boss left out, in both final stages.
TEST_F(DeveloperRushTest, SkipLeavesOutOneBossButNeverTheLastOneOrTheEnding)
{
    // One skip case: the stage, the state and rush index entered, the cursor and hit freeze at the
    // step, and the rush index and cursor expected afterwards.
    struct Case {
        const char* name;
        int stage;
        int state;
        int rushIndex;
        int cursor;
        int freeze;
        int rushIndexAfter;
        int cursorAfter;
    };
    // A single press (1000) is used up and moves the index by one. Nothing changes for 2000, no
    // press, or a hit freeze, and in stage 98 nothing changes at index 18 or 19. In stage 18,
    // index 17 still moves to 18, but 18 is kept.
    const Case cases[] = {
        {"a press in a fight", 98, 4, 2, 1000, 0, 3, 0},
        {"a press in the extra fight", 98, 51, 16, 1000, 0, 17, 0},
        {"boss 18 is next", 98, 34, 18, 1000, 0, 18, 1000},
        {"the ending is next", 98, 36, 19, 1000, 0, 19, 1000},
        {"a second press held over", 98, 4, 2, 2000, 0, 2, 2000},
        {"no press", 98, 4, 2, 0, 0, 2, 0},
        {"frozen", 98, 4, 2, 1000, 1, 2, 1000},
        {"frozen in the extra fight", 98, 51, 16, 1000, 1, 16, 1000},
        {"the final stage", 18, 2, 1, 1000, 0, 2, 0},
        {"the final stage's boss 18 is next", 18, 16, 17, 1000, 0, 18, 0},
        {"the final stage's ending is next", 18, 36, 18, 1000, 0, 18, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageNumber = c.stage;
        Enter(c.state, c.rushIndex);
        SpawnObject(ObjectKind::BossExplosion, 1280, 960, 400);   // keeps the fight going
        TimelineCursor = c.cursor;
        HitFreezeState = c.freeze;
        Step();
        // The freeze is cleared at once, so the next case and the later steps run unfrozen.
        HitFreezeState = 0;
        EXPECT_EQ(Controller().timer, c.rushIndexAfter);
        EXPECT_EQ(TimelineCursor, c.cursorAfter);
        // The state never changes in any case: a skip only moves the index, and the fight itself
        // goes on.
        EXPECT_EQ(Controller().state, c.state);
        ClearTheField();
    }

    // The fight that ends next takes the entry after the skipped one.
    StageNumber = 98;
    // After a skip from index 2, ending the fight leads to state 7, boss 4's bring-in, instead of
    // 5.
    Enter(4, 2);
    SpawnObject(ObjectKind::BossExplosion, 1280, 960, 400);
    TimelineCursor = 1000;
    Step();
    ClearTheField();
    Step();
    EXPECT_EQ(Controller().state, 7) << "boss 3 is left out";
    TimelineCursor = 1000;
    // At index 18 the press is refused, so the end of state 34 still leads to 35.
    Enter(34, 18);
    Step();
    EXPECT_EQ(Controller().state, 35) << "boss 18 is not";
}

TEST_F(DeveloperRushTest, EndingTypesTheDeveloperPagesAndRecordsNoClear)
{
    // The played page 1 with only a stretch of the heroine's words changed.
    TextBox played{};
    TextBox developer{};
    ResetTextBox(played);
    ResetTextBox(developer);
    // Both page 1 texts parse to 471 glyphs, so their glyphs can be compared one for one.
    ASSERT_EQ(ParseMarkupText(played, EpiloguePage1), 471);
    ASSERT_EQ(ParseMarkupText(developer, DeveloperEpiloguePage1), 471);
    // 6 + 62 + 204 = 272: every changed glyph must fall in [272, 306), while fonts must match at
    // every index from 0 to 469.
    const int heroine = 6 + 62 + 204;
    int changed = 0;
    for (int glyph = 0; glyph < 470; glyph++) {
        ASSERT_EQ(developer.font[glyph], played.font[glyph]) << glyph;
        if (developer.glyph[glyph] != played.glyph[glyph]) {
            EXPECT_GE(glyph, heroine);
            EXPECT_LT(glyph, heroine + 34);
            changed++;
        }
    }
    EXPECT_GT(changed, 0);

    ClearTheField();
    // Entering ending state 40 with no lives left, one step moves to 41 and spawns a single
    // epilogue text whose box holds the developer page 1, at 34 characters a line.
    Enter(40, 20);
    PlayerState.lives = 0;
    Step();
    ASSERT_EQ(Controller().state, 41);
    ASSERT_EQ(SlotsOfKind(ObjectKind::EpilogueText).size(), 1u);
    EXPECT_TRUE(std::equal(developer.glyph, developer.glyph + 471, EpilogueTextBox.glyph));
    EXPECT_EQ(EpilogueTextBox.charsPerLine, 34);

    // Freeing the text lets the controller move to 42, which shows the played page 2 of 470 glyphs
    // unchanged.
    FreeKind(ObjectKind::EpilogueText);
    Step();
    ASSERT_EQ(Controller().state, 42);
    TextBox second{};
    ResetTextBox(second);
    ASSERT_EQ(ParseMarkupText(second, EpiloguePage2), 470);
    EXPECT_TRUE(std::equal(second.glyph, second.glyph + 470, EpilogueTextBox.glyph)) << "the played page 2";

    // No miss in the rush: still nothing is recorded for stage 98.
    MissInStageFlag = 0;
    FreeKind(ObjectKind::EpilogueText);
    // One step from state 94 moves to stage 99 and advances the sequence counter by one, while
    // leaving every no-miss entry at -1.
    Enter(94, 20);
    const int sequence = StageSequenceCounter;
    Step();
    EXPECT_EQ(StageNumber, 99);
    EXPECT_EQ(StageSequenceCounter, sequence + 1);
    EXPECT_TRUE(std::all_of(StageNoMissClears, StageNoMissClears + 20, [](int clears) { return clears == -1; }));
}

// Stage 98 played through the main loop from a new run, as the developer
// stage select starts it; the test kills each boss once it has come in.
class DeveloperRushPlay : public ::testing::Test {
protected:
    // ZV_FRAME_DIR decides the mode: when set, its directory is created and Save writes frames
    // there; otherwise drawing is skipped.
    void SetUp() override
    {
        ASSERT_EQ(StartHeadlessGame(), 0);
        Difficulty = 1;
        if (const char* dir = std::getenv("ZV_FRAME_DIR")) {
            frameDir_ = dir;
            std::filesystem::create_directories(frameDir_);
        } else {
            HeadlessSkipDrawing(true);
        }
    }

    void TearDown() override
    {
        // The input script is emptied before the platform shuts down.
        HeadlessSetInputScript({});
        ShutDownPlatform();
    }

    static GameObject* Controller() { return ObjectOfKind(StageControllerObject, ObjectKind::StageController); }
    // -1 when the controller slot no longer holds a controller, as in stages after the rush.
    static int State() { return Controller() != nullptr ? Controller()->state : -1; }

    // heldReads: further reads of the same keys, which a wait for their
    // release inside the frame takes.
    void Frame(int padButtons = 0, int heldReads = 0)
    {
        HeadlessInput input;
        input.padButtons = padButtons;
        // The same buttons answer all 2 + heldReads reads of this pass.
        HeadlessSetInputScript(std::vector<HeadlessInput>(2 + heldReads, input));
        RunMainLoopPass();
        // After every pass of stage 98 up to state 37, the player ship gets hitMode 1; from the
        // ending on it is left as it is.
        if (StageNumber == 98 && State() <= 37) {
            if (GameObject* ship = ObjectOfKind(FocusObject, ObjectKind::PlayerShip)) {
                ship->hitMode = 1;
            }
        }
    }

    // Runs at most limit frames and stops as soon as done holds; the result is checked again at
    // the end, so a condition met on the last frame still counts.
    bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit && !done(); i++) {
            Frame();
        }
        return done();
    }

    // The developer stage select, its boss-rush row confirmed.
    void StartFromStageSelect()
    {
        ResetAllObjectsExcept(-1);
        const int screen = SpawnObject(ObjectKind::StageSelect, 0, 0, 0);
        ASSERT_NE(ObjectOfKind(screen, ObjectKind::StageSelect), nullptr);
        FocusObject = screen;
        ObjectPool[screen].posY = 18;
        for (int frame = 0; frame < 10 && StageNumber != 98; frame++) {
            Frame(PadConfirm);
        }
        ASSERT_EQ(StageNumber, 98);
        EXPECT_EQ(ObjectOfKind(screen, ObjectKind::StageSelect), nullptr);
        EXPECT_EQ(LoadedGraphicsSet, 107);
    }

    // Every object that collides is gone, and the cards with them.
    static void KillTheField()
    {
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::FreeSlot &&
                (object.collisionClass != 0 || object.kind == ObjectKind::TitleCard)) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }

    static constexpr int PadConfirm = 0x10;

    // Runs the roll for frames frames with held keys and gives, for every
    // card carrier sent meanwhile, the frames from its tick until it and all
    // its glyph blocks stand on the player plane (-1: it never got there).
    std::vector<int> CardFlights(int frames, int held)
    {
        int sentAt[ObjectPoolSize];
        std::fill(sentAt, sentAt + ObjectPoolSize, -1);
        std::vector<int> flights;
        for (int frame = 1; frame <= frames; frame++) {
            Frame(held);
            for (int slot = 0; slot < ObjectPoolSize; slot++) {
                const GameObject& object = ObjectPool[slot];
                if (object.kind != ObjectKind::TextCardCarrier) {
                    // The slot stopped holding a carrier while it was tracked, so its flight is
                    // reported as -1.
                    if (sentAt[slot] >= 0) {
                        flights.push_back(-1);   // gone before it landed
                    }
                    sentAt[slot] = -1;
                    continue;
                }
                if (sentAt[slot] == -1) {
                    sentAt[slot] = frame;
                }
                if (sentAt[slot] >= 0 && object.posZ == ViewDepth && BlocksLanded(slot)) {
                    flights.push_back(frame - sentAt[slot]);
                    sentAt[slot] = -2;   // landed: counted once
                }
            }
        }
        return flights;
    }

    // True when every GlyphBlock whose state names this carrier stands at ViewDepth plus its own
    // anchorZ; also true when the carrier has no blocks.
    static bool BlocksLanded(int carrier)
    {
        for (const GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::GlyphBlock && object.state == carrier &&
                object.posZ != ViewDepth + object.anchorZ) {
                return false;
            }
        }
        return true;
    }

    // Does nothing unless a frame directory was given; the presented frame is written as name.bmp
    // there.
    void Save(const std::string& name)
    {
        if (!frameDir_.empty()) {
            const std::string path = frameDir_ + "/" + name + ".bmp";
            EXPECT_TRUE(WriteSurfaceBmp(HeadlessPresentedFrame(), path.c_str())) << path;
        }
    }

    std::string frameDir_;
};

TEST_F(DeveloperRushPlay, StartedFromTheStageSelectItMeetsNineteenFightsThenTheEndingAndTheStaffRoll)
{
    StartFromStageSelect();
    // Up to 120 frames for the intro to reach state 1, the first bring-in.
    ASSERT_TRUE(RunUntil([] { return State() == 1; }, 120));
    Save("intro");

    // The nineteen bosses in rush order, with Boss7 listed twice: the second time is the extra
    // fight.
    const int bossKinds[19] = {ObjectKind::Boss1,  ObjectKind::Boss2,  ObjectKind::Boss3,  ObjectKind::Boss4,
                               ObjectKind::Boss5,  ObjectKind::Boss6,  ObjectKind::Boss7,  ObjectKind::Boss8,
                               ObjectKind::Boss9,  ObjectKind::Boss10, ObjectKind::Boss11, ObjectKind::Boss12,
                               ObjectKind::Boss13, ObjectKind::Boss14, ObjectKind::Boss15, ObjectKind::Boss7,
                               ObjectKind::Boss16, ObjectKind::Boss17, ObjectKind::Boss18};
    for (int i = 0; i < 19; i++) {
        SCOPED_TRACE(i);
        const int bringIn = State();
        // In play, bring-ins are odd states except 50, and each fight is its bring-in plus one.
        ASSERT_EQ(bringIn % 2, bringIn == 50 ? 0 : 1);
        Frame();
        ASSERT_EQ(State(), bringIn + 1);
        EXPECT_NE(ObjectOfKind(Controller()->bossSlot, bossKinds[i]), nullptr);
        // Fights 4, 16 and 18 run 240 frames before a picture is saved; the others run 5.
        const bool saved = i == 3 || i == 15 || i == 17;
        for (int frame = 0; frame < (saved ? 240 : 5); frame++) {
            Frame();
        }
        if (saved) {
            Save("rush_" + std::to_string(i + 1));
        }
        if (i == 17) {
            // Boss 18 is next: the skip key leaves it in.
            for (int frame = 0; frame < 5; frame++) {
                Frame(KeyConfig[9]);
            }
        }
        // Up to 600 frames of emptying the field; the fight must end within them.
        for (int frame = 0; frame < 600 && State() == bringIn + 1; frame++) {
            KillTheField();
            Frame();
        }
        ASSERT_NE(State(), bringIn + 1) << "the fight ends once the field is empty";
    }
    ASSERT_EQ(State(), 37);

    // Up to 6000 frames from state 37 to the first epilogue page, then 480 more before that page
    // is checked.
    ASSERT_TRUE(RunUntil([] { return State() == 41; }, 6000)) << "the ride and the closing figure";
    for (int frame = 1; frame <= 480; frame++) {
        Frame();
    }
    Save("page_1");
    TextBox page{};
    ResetTextBox(page);
    ParseMarkupText(page, DeveloperEpiloguePage1);
    EXPECT_TRUE(std::equal(page.glyph, page.glyph + 471, EpilogueTextBox.glyph));
    ASSERT_TRUE(RunUntil([] { return State() == 42; }, 900));
    // The roll starts as stage 99 with the sequence counter at 19 and graphics set 108.
    ASSERT_TRUE(RunUntil([] { return StageNumber == 99; }, 3000));
    EXPECT_EQ(StageSequenceCounter, 19);
    EXPECT_EQ(LoadedGraphicsSet, 108);

    // The focus still names the vehicle she rode away on, long gone; the
    // roll forgets it before its first spawn can take that slot.
    const int stale = FocusObject;
    EXPECT_TRUE(IsPoolSlot(stale));
    EXPECT_EQ(LiveObject(stale), nullptr);
    // 3 x 360 frames cover ticks 0-2 with Left held throughout.
    const std::vector<int> flights = CardFlights(3 * 360, GameButton::Left);
    EXPECT_EQ(FocusObject, -1);
    // Ticks 0-2 send one, two and one cards; each lands 113 frames after
    // its tick ((720 - 40) / 6, the last step cut short on the plane).
    EXPECT_EQ(flights, std::vector<int>(4, 113));
}

// Entered from the stage select's STAFF ROLL row with the cancel button and
// the arrows held into the roll: every card still lands 113 frames after its
// tick, its letters with it, and the ticks keep to their 360 frames.
TEST_F(DeveloperRushPlay, TheStaffRollRowWithKeysHeldFliesEveryCardIn)
{
    // Keys held all through the roll, to show that they change neither the flights nor the tick
    // timing.
    constexpr int Held = GameButton::AutoShot | GameButton::Left | GameButton::Up;
    // The release wait is answered either at once or after 700 further reads of the held keys.
    for (int releaseWait : {0, 700}) {
        SCOPED_TRACE("reads of the release wait: " + std::to_string(releaseWait));
        ResetAllObjectsExcept(-1);
        StageNumber = 1;
        const int screen = SpawnObject(ObjectKind::StageSelect, 0, 0, 0);
        FocusObject = screen;
        // Row 19 of the stage select, which sends StageNumber straight to 99.
        ObjectPool[screen].posY = 19;
        // Up held on the confirming frame would move the cursor first.
        Frame(PadConfirm | GameButton::AutoShot | GameButton::Left, releaseWait);
        ASSERT_EQ(StageNumber, 99);
        // 12 x 360 frames must cover exactly twelve ticks, so the cursor ends at 12.
        const std::vector<int> flights = CardFlights(12 * 360, Held);
        EXPECT_EQ(TimelineCursor, 12);
        // Ticks 0-11: 1 + 2 + 1 + 2 x 6 + 1 + 1 cards and one roll-call caption.
        EXPECT_EQ(flights, std::vector<int>(19, 113));
    }
}

TEST_F(DeveloperRushPlay, HoldingTheSkipKeyLeavesOutOneBossAndEachFurtherSkipNeedsANewPress)
{
    StartFromStageSelect();
    // State 2 is the first fight, at rush index 1.
    ASSERT_TRUE(RunUntil([] { return State() == 2; }, 120));
    ASSERT_EQ(Controller()->timer, 1);
    // Thirty frames with the key held give a single skip, moving the index from 1 to 2 and no
    // further.
    for (int frame = 0; frame < 30; frame++) {
        Frame(KeyConfig[9]);
    }
    EXPECT_EQ(Controller()->timer, 2) << "one skip however long the key is held";
    EXPECT_EQ(State(), 2);
    // One frame without the key lets the next press count, moving the index to 3.
    Frame();
    Frame(KeyConfig[9]);
    EXPECT_EQ(Controller()->timer, 3);
    // Ending the fight at index 3 leads to state 7, whose step spawns Boss4.
    for (int frame = 0; frame < 600 && State() == 2; frame++) {
        KillTheField();
        Frame();
    }
    EXPECT_EQ(State(), 7) << "bosses 2 and 3 are left out";
    Frame();
    EXPECT_NE(ObjectOfKind(Controller()->bossSlot, ObjectKind::Boss4), nullptr);
}

}  // namespace developer_rush_test
