// The final stage over a run started at stage 18: the rush of the eighteen
// bosses (killed by the test, since a boss may not die by itself), the ending
// and the epilogue pages. Pictures are not read: every load and cut of the
// graphics sets is recorded and answered with an empty image of its size.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flow/epilogue_texts.h"
#include "flow/flow_globals.h"
#include "flow/stage_start.h"
#include "framework/bitmap_text.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/level_parameters.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "framework/stage_timeline.h"
#include "framework/system_messages.h"
#include "objects/effects.h"
#include "objects/ground_plane.h"
#include "objects/player_side.h"
#include "objects/spawn.h"
#include "objects/world_fixture.h"
#include "platform/headless/headless.h"
#include "platform/image_recording.h"
#include "platform/platform.h"
#include "stages/stage_controller.h"
#include "stages/stage_records.h"

namespace {

// Each path handed to the recorder's load hook, in call order. Tests clear it just before a step,
// so Loaded then answers only for what that step asked for.
std::vector<std::string> LoadedPictures;

// Stands in for reading a picture: the path is kept and a 1×1 empty image is returned, so no file
// is opened.
int RecordLoad(const char* path)
{
    LoadedPictures.emplace_back(path);
    return MakeImage(1, 1, 0);
}

// Answers a cut with an empty image of the cut's size, raised to at least 1 on each side. A 0×16
// cut, for example, gives a 1×16 image. The source and the other two arguments are not used.
int RecordCut(int, int, int w, int h, int) { return MakeImage(std::max(w, 1), std::max(h, 1), 0); }

// Tests fill boss lists, scene words and the flash word with this value before a step. A word that
// still holds it afterwards was never written by the step.
constexpr int Stale = 6;   // a slot number left in a word by something else

// Each test starts with the final stage's controller just made by StartStage at stage 18. It
// drives that one object through Step rather than through the whole world, and sets states
// directly with Enter.
class FinalStageTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Static, so the recorder the platform keeps a pointer to outlives SetUp. TearDown unhooks
        // it before any image is deleted.
        static const ImageRecorder recorder = {RecordLoad, RecordCut};
        SetImageRecorder(&recorder);
        // The flash and closing fade are compared with SystemColours entries, so the table has to
        // be filled before any step.
        InitSystemColours();
        // Fixed starting values (replay idle, stick and voice off, difficulty 1) make the base
        // fire interval and shot speed the same in every test.
        ReplayState = ReplayStateValue::Idle;
        StickMode = 0;
        VoiceMode = 0;
        Difficulty = 1;
        // Every stage's no-miss mark starts at -1, so the staff-roll test can see the final
        // stage's entry become 1.
        std::fill(StageNoMissClears, StageNoMissClears + 20, -1);
        StageNumber = 18;
        // With StageNumber at 18, this builds the final stage's world. The controller's slot is
        // read back afterwards, and later tests that rebuild the stage read it again.
        StartStage(0, 1);
        controller_ = StageControllerObject;
        ASSERT_NE(ObjectOfKind(controller_, ObjectKind::StageController), nullptr);
        // Cleared so the intro can be seen to ask for no music and each bring-in can be seen to
        // ask for its theme.
        PendingMusicRequest = -1;
    }

    void TearDown() override
    {
        SetImageRecorder(nullptr);
        DeleteAllImages();
        WorldTest::TearDown();
    }

    // A reference into the pool by slot. It stays valid only while controller_ names the
    // controller, so it is re-read after StartStage.
    GameObject& Controller() { return ObjectPool[controller_]; }

    // One frame of the controller alone, aged first as the dispatcher does.
    int Step()
    {
        // The wrap keeps age in 0..65535. Tests that need a frame to land on an exact age, such as
        // 60 or 100, set age to one less before stepping.
        Controller().age = (Controller().age + 1) % 65536;
        // Tests expect 0 from a frame that ran and -1 from a frozen frame or one spent waiting for
        // the heroine.
        return UpdateFinalStage(controller_);
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; i++) {
            Step();
        }
    }

    // Puts the controller into a state as if it had got there by itself.
    void Enter(int state, int rushIndex = 1)
    {
        // Clearing the countdown starts the state's own frame count from zero.
        Controller().state = state;
        Controller().countdown = 0;
        // The timer word holds the rush index, the place in the boss order. Index 1 is the first
        // boss and 19 is the ending.
        Controller().timer = rushIndex;
    }

    // What a dying boss and its fight leave behind: nothing that collides.
    static void ClearTheField()
    {
        // Frees everything with a non-zero collision class. Those are the objects that hold the
        // next boss back, while cards and fades survive.
        for (GameObject& object : ObjectPool) {
            if (object.kind != ObjectKind::FreeSlot && object.collisionClass != 0) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
    }

    // Slots come back in ascending order. Tests rely on this when they compare which object was
    // made first.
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

    // The title card whose phase is the given card number, the lowest such slot, or -1 when there
    // is none.
    static int CardOf(int number)
    {
        for (int slot : SlotsOfKind(ObjectKind::TitleCard)) {
            if (ObjectPool[slot].phase == number) {
                return slot;
            }
        }
        return -1;
    }

    // Keeps the first freeSlots free slots free and turns every later one into debris.
    // FillPoolLeaving(2), for example, leaves exactly the two lowest free slots open.
    // FreeKind(Debris) gives the room back.
    static void FillPoolLeaving(int freeSlots)
    {
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::FreeSlot) {
                if (freeSlots > 0) {
                    freeSlots--;
                } else {
                    object.kind = ObjectKind::Debris;
                    // Debris must not collide, or it would itself hold the fight open and hide
                    // what the room shortage does.
                    object.collisionClass = 0;
                }
            }
        }
    }

    // Frees every slot of the kind, wherever it is in the pool.
    static void FreeKind(int kind)
    {
        for (int slot : SlotsOfKind(kind)) {
            ObjectPool[slot].kind = ObjectKind::FreeSlot;
        }
    }

    // Folds the attack timer's two words into one number, ten per anchorY plus anchorZ, or -1 when
    // the attack timer slot holds no timer.
    static int RunningAttack()
    {
        const GameObject* timer = ObjectOfKind(AttackTimerObject, ObjectKind::AttackTimer);
        return timer != nullptr ? timer->anchorY * 10 + timer->anchorZ : -1;
    }

    // Exact match against a recorded path, backslashes included.
    static bool Loaded(const char* path)
    {
        return std::find(LoadedPictures.begin(), LoadedPictures.end(), path) != LoadedPictures.end();
    }

    // -1 until SetUp finds the controller.
    int controller_ = -1;
};

TEST_F(FinalStageTest, RushMeetsTheBossesInItsOwnOrderEachWithItsThemeCardAndPictures)
{
    // bringIn is the controller state that brings the boss in, and bringIn + 1 is its fight. The
    // other fields are what that bring-in must leave: the script, the music request, the card
    // number and the boss's own sheet.
    struct Boss {
        int bringIn;
        int kind;
        int pattern;
        int firstStep;
        int theme;
        int card;
        const char* homeSheet;
    };
    // Listed by rush index 1 to 18. Bring-in states are odd, from 1 to 35, and the order follows
    // neither state nor kind numbering: index 2 is state 31, for example.
    const Boss rush[] = {
        {1, ObjectKind::Boss1, 73, 0, 5, 101, "image\\ZV_STAGE01.bmp"},
        {31, ObjectKind::Boss16, 16, 10, 21, 118, "image\\ZV_STAGE16_2.bmp"},
        {3, ObjectKind::Boss2, 68, 50, 6, 102, "image\\ZV_STAGE02.bmp"},
        {17, ObjectKind::Boss9, 30, 0, 13, 110, "image\\ZV_STAGE10.bmp"},
        {5, ObjectKind::Boss3, 65, 80, 7, 103, "image\\ZV_STAGE03.bmp"},
        {7, ObjectKind::Boss4, 60, 0, 8, 104, "image\\ZV_STAGE04.bmp"},
        {25, ObjectKind::Boss13, 25, 10, 17, 115, "image\\ZV_STAGE15.bmp"},
        {9, ObjectKind::Boss5, 53, 0, 9, 105, "image\\ZV_STAGE05.bmp"},
        {27, ObjectKind::Boss14, 17, 0, 18, 116, "image\\ZV_STAGE16.bmp"},
        {23, ObjectKind::Boss12, 19, 0, 16, 114, "image\\ZV_STAGE14.bmp"},
        {21, ObjectKind::Boss11, 21, 0, 15, 112, "image\\ZV_STAGE12.bmp"},
        {19, ObjectKind::Boss10, 26, 0, 14, 111, "image\\ZV_STAGE11.bmp"},
        {13, ObjectKind::Boss7, 43, 0, 11, 108, "image\\ZV_STAGE08.bmp"},
        {29, ObjectKind::Boss15, 15, 0, 19, 117, "image\\ZV_STAGE17.bmp"},
        {33, ObjectKind::Boss17, 14, 0, 22, 119, "image\\ZV_STAGE17.bmp"},
        {11, ObjectKind::Boss6, 45, 0, 10, 107, "image\\ZV_STAGE07.bmp"},
        {15, ObjectKind::Boss8, 39, 0, 12, 109, "image\\ZV_STAGE09.bmp"},
        // The last boss has the final stage's whole sheet and its own circle.
        {35, ObjectKind::Boss18, 12, 0, 20, 120, "image\\ZV_magiccircle7.bmp"},
    };

    // Set so the end of the intro can be seen turning the ceiling off.
    CeilingOn = 1;
    // The first frame leaves state 0 for the intro state 99. It makes card 18 for 120 frames and
    // sets the floor's green target to full.
    Step();
    EXPECT_EQ(Controller().state, 99);
    EXPECT_GE(CardOf(18), 0);
    EXPECT_EQ(ObjectPool[CardOf(18)].countdown, 120);
    EXPECT_EQ(GroundTints.floorTarget[1], 255);
    // Sixty intro frames in all. Nothing changes until the sixtieth, which lowers both horizon
    // strips to phase 1, turns the ceiling off and moves on to state 1.
    Steps(59);
    EXPECT_EQ(Controller().state, 99);
    EXPECT_EQ(ObjectPool[HorizonStripFarObject].phase, 0);
    EXPECT_EQ(PendingMusicRequest, -1) << "the stage starts without music";
    Step();
    EXPECT_EQ(ObjectPool[HorizonStripFarObject].phase, 1);
    EXPECT_EQ(ObjectPool[HorizonStripNearObject].phase, 1);
    EXPECT_EQ(CeilingOn, 0);

    // Each pass is one bring-in step, three fight frames, then clearing the field so the next step
    // ends the fight and reaches the next bring-in.
    for (const Boss& boss : rush) {
        SCOPED_TRACE(boss.bringIn);
        ASSERT_EQ(Controller().state, boss.bringIn);
        LoadedPictures.clear();
        Step();
        ASSERT_EQ(Controller().state, boss.bringIn + 1);
        const GameObject* spawned = ObjectOfKind(Controller().bossSlot, boss.kind);
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->scriptPattern, boss.pattern);
        EXPECT_EQ(spawned->scriptStep, boss.firstStep - 1);
        EXPECT_EQ(spawned->stepTimer, 1);
        EXPECT_EQ(PendingMusicRequest, boss.theme);
        ASSERT_GE(CardOf(boss.card), 0);
        EXPECT_EQ(ObjectPool[CardOf(boss.card)].countdown, 320);
        // Every bring-in reloads set 27. That set holds the final stage's own sheet next to the
        // boss's home sheet.
        EXPECT_EQ(LoadedGraphicsSet, 27);
        EXPECT_TRUE(Loaded("image\\ZV_STAGE18.bmp"));
        EXPECT_TRUE(Loaded(boss.homeSheet));
        // Both scene words are reset to -1 at each bring-in, so nothing from the fight before
        // carries over.
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
        // The fight goes on while the boss lives; the card does not hold it.
        Steps(3);
        EXPECT_EQ(Controller().state, boss.bringIn + 1);
        // Cards do not collide, so ClearTheField leaves them. They are freed here so eighteen of
        // them do not pile up in the pool.
        ClearTheField();
        FreeKind(ObjectKind::TitleCard);
        Step();
    }
    // After the eighteenth fight the rush index is 19, and the controller is in the ending pause,
    // state 37.
    EXPECT_EQ(Controller().state, 37);
    EXPECT_EQ(Controller().timer, 19);
}

TEST_F(FinalStageTest, EntryReadsItsTimelineRewindsTheCursorAndSpeaksOnlyWithTheVoiceOn)
{
    struct Case {
        int voiceMode;
        int voices;
    };
    // The start voice is expected only with voice mode 1; modes 0 and 2 stay silent.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voiceMode);
        // State 0 with rush index 0 is the stage's entry frame.
        Enter(0, 0);
        VoiceMode = c.voiceMode;
        // What the stage before left: a cursor pushed on by the skip key and
        // an event of its own timeline.
        TimelineCursor = 1000;
        StageTimeline[40].code = 12345;
        // Plays are counted before and after the step, so earlier plays in the run do not matter.
        const int voices = EffectPlays(SoundId::VoiceStageStart);
        EXPECT_EQ(Step(), 0);
        EXPECT_EQ(Controller().state, 99);
        EXPECT_EQ(Controller().countdown, 0);
        // The cursor goes back to the timeline's start, and the reload overwrites the planted
        // event.
        EXPECT_EQ(TimelineCursor, 0);
        EXPECT_NE(StageTimeline[40].code, 12345);
        EXPECT_EQ(EffectPlays(SoundId::VoiceStageStart) - voices, c.voices);
        // Each entry makes a card; freeing it keeps the passes apart.
        FreeKind(ObjectKind::TitleCard);
    }
}

TEST_F(FinalStageTest, EachBossComesInWithItsOwnWordsAndCompanionsAndNoListOfAnEarlierFight)
{
    // A field the case does not check.
    constexpr int Unset = -999;
    // Where a companion is spawned, the anchor words it must carry (offset goes to anchorX,
    // anchorY and anchorZ), and one member, picked through a pointer, with its expected value.
    struct Companion {
        int kind;
        int x;
        int y;
        int z;
        int offset[3];
        int GameObject::*word;
        int value;
    };
    const Companion ringA = {ObjectKind::PulsingAttachment, 1280, 0, 800, {0, 0, 1}, &GameObject::spinRate, 356};
    const Companion ringB = {ObjectKind::PulsingAttachment, 1280, 960, 720, {0, 0, 1}, &GameObject::spinRate, 355};
    const Companion linkedA = {ObjectKind::LinkedAnimation, 1280, 960, 720, {200, -400, 5}, &GameObject::animPeriod, 2};
    const Companion linkedB = {ObjectKind::LinkedAnimation, 1280, 960, 720, {0, -400, 0}, &GameObject::animPeriod, 2};
    const Companion glowA = {ObjectKind::AttachedEffect, 1280, 800, 720, {0, -160, 1}, &GameObject::alpha, 200};
    const Companion glowB = {ObjectKind::AttachedEffect, 1280, 800, 720, {0, 0, 1}, &GameObject::alpha, 200};
    struct Case {
        int state;
        int kind;
        int phase;
        int countdown;
        int hitMode;
        bool listsBoss;
        bool clearsWork2;
        std::vector<Companion> companions;
    };
    // Each row is a bring-in state and what that bring-in must leave behind. The bosses not listed
    // here have no companions of their own.
    const std::vector<Case> cases = {
        {3, ObjectKind::Boss2, 2, Unset, Unset, false, false, {}},
        {5, ObjectKind::Boss3, 99, 0, Unset, false, false, {}},
        {9, ObjectKind::Boss5, 1, 0, 2, false, false, {ringA}},
        {13, ObjectKind::Boss7, Unset, Unset, Unset, false, false, {linkedA}},
        {19, ObjectKind::Boss10, Unset, Unset, Unset, false, false, {ringB}},
        {21, ObjectKind::Boss11, Unset, Unset, Unset, false, false, {ringB}},
        {25, ObjectKind::Boss13, 3, Unset, Unset, true, false, {ringB, glowA}},
        {27, ObjectKind::Boss14, Unset, Unset, Unset, true, false, {linkedB}},
        {29, ObjectKind::Boss15, Unset, Unset, Unset, true, false, {}},
        {31, ObjectKind::Boss16, Unset, Unset, Unset, true, false, {glowB}},
        {33, ObjectKind::Boss17, 0, Unset, Unset, true, true, {}},
        {35, ObjectKind::Boss18, 0, Unset, Unset, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The field, the companion kinds, cards and fades are cleared first, so everything counted
        // below was made by this one bring-in.
        ClearTheField();
        for (int kind : {ObjectKind::PulsingAttachment, ObjectKind::LinkedAnimation, ObjectKind::AttachedEffect,
                         ObjectKind::TitleCard, ObjectKind::ScreenFade}) {
            FreeKind(kind);
        }
        // Both boss-list rows and all three scene words are spoiled. Rows 0 and 1 must come back
        // rewritten, row 2 all -1, scene words 0 and 1 set to -1, and word 2 only for the last two
        // bosses.
        for (int row = 0; row < 3; row++) {
            std::fill(BossList[row], BossList[row] + 64, Stale);
        }
        SceneWork[0] = SceneWork[1] = SceneWork[2] = Stale;
        Enter(c.state);
        Step();
        ASSERT_EQ(Controller().state, c.state + 1);
        const int slot = Controller().bossSlot;
        const GameObject& boss = ObjectPool[slot];
        ASSERT_EQ(boss.kind, c.kind);
        if (c.phase != Unset) {
            EXPECT_EQ(boss.phase, c.phase);
        }
        if (c.countdown != Unset) {
            EXPECT_EQ(boss.countdown, c.countdown);
        }
        if (c.hitMode != Unset) {
            EXPECT_EQ(boss.hitMode, c.hitMode);
        }
        if (c.listsBoss) {
            EXPECT_EQ(BossList[0][0], slot);
        }
        for (int entry = 0; entry < 64; entry++) {
            EXPECT_NE(BossList[0][entry], Stale) << "row 0 entry " << entry;
            EXPECT_NE(BossList[1][entry], Stale) << "row 1 entry " << entry;
            EXPECT_EQ(BossList[2][entry], -1) << "row 2 entry " << entry;
        }
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
        EXPECT_EQ(SceneWork[2], c.clearsWork2 ? -1 : Stale);

        std::vector<int> made;
        // Gathered kind by kind, so for Boss13 the ring comes before the glow in made.
        for (int kind : {ObjectKind::PulsingAttachment, ObjectKind::LinkedAnimation, ObjectKind::AttachedEffect}) {
            for (int companion : SlotsOfKind(kind)) {
                made.push_back(companion);
            }
        }
        ASSERT_EQ(made.size(), c.companions.size());
        for (const Companion& expected : c.companions) {
            // A companion is told apart by its kind and its anchorY and anchorZ offsets.
            const auto found = std::find_if(made.begin(), made.end(), [&](int s) {
                const GameObject& o = ObjectPool[s];
                return o.kind == expected.kind && o.anchorY == expected.offset[1] && o.anchorZ == expected.offset[2];
            });
            ASSERT_NE(found, made.end()) << "companion of kind " << expected.kind;
            const GameObject& companion = ObjectPool[*found];
            EXPECT_EQ(companion.posX, expected.x);
            EXPECT_EQ(companion.posY, expected.y);
            EXPECT_EQ(companion.posZ, expected.z);
            // A companion names its boss by slot in phase and by kind in state.
            EXPECT_EQ(companion.phase, slot);
            EXPECT_EQ(companion.state, c.kind);
            EXPECT_EQ(companion.anchorX, expected.offset[0]);
            EXPECT_EQ(companion.*expected.word, expected.value);
            // Boss16's glow follows the boss itself in boss-list row 0.
            if (c.kind == ObjectKind::Boss16) {
                EXPECT_EQ(BossList[0][1], *found);
            }
        }
        // Boss 13's ring and glow come after its card.
        if (c.kind == ObjectKind::Boss13) {
            EXPECT_LT(CardOf(115), made[0]);
        }
        // The controller's anchorZ keeps the flash's slot so a later state can free it.
        const int flash = Controller().anchorZ;
        if (c.kind == ObjectKind::Boss18) {
            ASSERT_NE(ObjectOfKind(flash, ObjectKind::ScreenFade), nullptr);
            EXPECT_EQ(ObjectPool[flash].phase, 255);
            EXPECT_EQ(ObjectPool[flash].countdown, -2);
            EXPECT_EQ(ObjectPool[flash].state, 0);
            EXPECT_EQ(ObjectPool[flash].colour, SystemColours[0]);
            EXPECT_EQ(ObjectPool[flash].drawPriority, 1898);
            // The flash takes a higher slot than card 120, so it was made after the card.
            EXPECT_GT(flash, CardOf(120));
        }
    }
}

// State 1 with index 1 is the first boss; its bring-in starts attack 11 on the attack timer.
TEST_F(FinalStageTest, OnlyTheFirstBossHasItsAttackOpenedByTheController)
{
    Enter(1, 1);
    Step();
    EXPECT_EQ(RunningAttack(), 11);
    ClearTheField();
    Enter(3, 2);
    // Both timer words are zeroed, so any attack the second bring-in opened would show as
    // non-zero.
    GameObject& timer = ObjectPool[AttackTimerObject];
    timer.anchorY = 0;
    timer.anchorZ = 0;
    Step();
    EXPECT_EQ(RunningAttack(), 0);
}

TEST_F(FinalStageTest, BringInWithoutRoomRepeatsWholeAndCompanionsWithoutRoomAreLeftOut)
{
    struct Case {
        int state;
        int freeSlots;
        bool boss;
        bool card;
        int companions;   // pulsing rings, linked animations and glows made
        bool flash;
    };
    // Objects are made in this order: the boss, then its card, then its companions or flash. One
    // free slot, for example, gives a boss and no card. Three free slots for Boss13 give the boss,
    // the card and a single companion.
    const Case cases[] = {
        {1, 0, false, false, 0, false},
        {9, 1, true, false, 0, false},
        {25, 2, true, true, 0, false},
        {25, 3, true, true, 1, false},
        {35, 2, true, true, 0, false},
        {35, 3, true, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", " << c.freeSlots << " free");
        // The stage is rebuilt for each case so no earlier case's objects or room remain; the
        // controller slot is read again.
        ResetAllObjectsExcept(-1);
        StageNumber = 18;
        StartStage(0, 1);
        controller_ = StageControllerObject;
        Enter(c.state);
        // Spoiled so a flash that could not be made must reset the word.
        Controller().anchorZ = Stale;
        // Both planted values must be replaced even when no object fits, because the pictures and
        // base values are set before anything is spawned.
        EnemyFireInterval = 3;
        LoadedGraphicsSet = -1;
        FillPoolLeaving(c.freeSlots);
        Step();
        EXPECT_EQ(LoadedGraphicsSet, 27) << "the pictures come first";
        EXPECT_NE(EnemyFireInterval, 3) << "and the stage's base values";
        EXPECT_EQ(Controller().state, c.boss ? c.state + 1 : c.state);
        // The card expected for the bring-in state under test.
        EXPECT_EQ(CardOf(c.state == 1 ? 101 : c.state == 9 ? 105 : c.state == 25 ? 115 : 120) >= 0, c.card);
        // Counts rings and glows, the companion kinds of the bosses in these cases.
        const int companions = static_cast<int>(SlotsOfKind(ObjectKind::PulsingAttachment).size() +
                                                SlotsOfKind(ObjectKind::AttachedEffect).size());
        EXPECT_EQ(companions, c.companions);
        if (c.state == 35) {
            EXPECT_EQ(ObjectOfKind(Controller().anchorZ, ObjectKind::ScreenFade) != nullptr, c.flash);
            if (!c.flash) {
                EXPECT_EQ(Controller().anchorZ, -1) << "a flash that was not made leaves no slot behind";
            }
        }
        // Only the no-room case of state 1 ends here; freeing the debris lets the whole step run
        // again.
        if (!c.boss) {
            // Room again: the whole step runs on the next frame.
            FreeKind(ObjectKind::Debris);
            Step();
            EXPECT_EQ(Controller().state, c.state + 1);
            EXPECT_GE(CardOf(101), 0);
        }
    }
}

TEST_F(FinalStageTest, LongFightHalvesTheFireIntervalThenRaisesTheShotSpeedAndTheNextBossStartsAtBase)
{
    // Boss 1 is brought in, then the stage's level parameters are computed to learn the base fire
    // interval and shot speed.
    Enter(1, 1);
    Step();
    ComputeLevelParameters();
    const int baseInterval = EnemyFireInterval;
    const int baseSpeed = EnemyShotSpeed;

    // 15 halved is 7, which is raised to the floor of 10. So the halving shows as exactly 10.
    EnemyFireInterval = 15;
    // 3598 becomes 3599 on the next frame with no change. The frame after reaches 3600 and halves
    // the interval.
    Controller().countdown = 3598;
    Step();
    EXPECT_EQ(EnemyFireInterval, 15);
    Step();
    EXPECT_EQ(Controller().countdown, 3600);
    EXPECT_EQ(EnemyFireInterval, 10) << "halved, but not below 10";
    // 7199 becomes 7200 on the next frame, which wraps the count to 0 and raises the shot speed by
    // one. The fight continues in state 2.
    Controller().countdown = 7199;
    Step();
    EXPECT_EQ(EnemyShotSpeed, baseSpeed);
    Step();
    EXPECT_EQ(Controller().countdown, 0);
    EXPECT_EQ(EnemyShotSpeed, baseSpeed + 1);
    EXPECT_EQ(Controller().state, 2);

    // Clearing the field ends the fight, and the rush moves to state 31. That bring-in puts the
    // interval and speed back to base.
    ClearTheField();
    Step();
    EXPECT_EQ(Controller().state, 31);
    Step();
    EXPECT_EQ(EnemyFireInterval, baseInterval);
    EXPECT_EQ(EnemyShotSpeed, baseSpeed);
}

TEST_F(FinalStageTest, AnythingThatCollidesHoldsTheNextBossBack)
{
    struct Case {
        int kind;
        bool holds;
    };
    const Case cases[] = {
        {ObjectKind::EnemyBulletA, true},
        {ObjectKind::BossExplosion, true},
        {ObjectKind::BonusItem, true},
        {ObjectKind::TitleCard, false},
        {ObjectKind::ScreenFade, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ClearTheField();
        // State 4 is the fight of rush index 3. Its next bring-in is state 17 at index 4.
        Enter(4, 3);
        // Spawned at the middle of the field so only its kind decides whether it holds the fight.
        const int slot = SpawnObject(c.kind, 1280, 960, 400);
        ASSERT_GE(slot, 0);
        Step();
        EXPECT_EQ(Controller().state, c.holds ? 4 : 17);
        if (c.holds) {
            ObjectPool[slot].kind = ObjectKind::FreeSlot;
            Step();
            EXPECT_EQ(Controller().state, 17);
        }
        EXPECT_EQ(Controller().timer, 4);
    }
}

TEST_F(FinalStageTest, ARushIndexOutsideTheOrderStartsTheRushAfreshInsteadOfReadingPastIt)
{
    struct Case {
        int state;   // the intro's last frame or the end of a fight
        int rushIndex;
        int next;
        int nextIndex;
    };
    // Entry 19, past the ending, is the table's last and leads to boss 1.
    const Case cases[] = {
        {99, 0, 1, 1},  {99, -1, 1, 1}, {99, 20, 1, 1},       {2, 18, 37, 19},
        {2, 19, 1, 20}, {2, 20, 1, 1},  {2, 1 << 30, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " at " << c.rushIndex);
        ClearTheField();
        Enter(c.state, c.rushIndex);
        if (c.state == 99) {
            // Countdown 59 makes the step the intro's sixtieth frame, when the rush starts.
            Controller().countdown = 59;
        }
        Step();
        EXPECT_EQ(Controller().state, c.next);
        EXPECT_EQ(Controller().countdown, 0);
        EXPECT_EQ(Controller().timer, c.nextIndex);
    }
}

TEST_F(FinalStageTest, FreezeStopsTheStatesButNotTheGroundPulseWhichDarkensForTheLastBoss)
{
    struct Case {
        int state;
        int age;     // the age the frame brings
        int tint[3];
    };
    // Each case is a state and a multiple of 60 for the age. The tint is set only on those frames
    // and depends on the state: intro, fight, the last boss's fight at three ages, and the pages.
    const Case cases[] = {
        {99, 60, {200, 255, 200}},
        {2, 120, {200, 200, 255}},
        {36, 180, {155, 100, 100}},
        {36, 240, {200, 55, 0}},
        {36, 300, {100, 0, 0}},
        {41, 360, {255, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        // While frozen, states and countdowns must stay put, but the ground scroller still moves
        // from 2 to 3 on the pulse frame.
        HitFreezeState = 1;
        Enter(c.state);
        Controller().countdown = 5;
        // One short of the case's age, so Step lands on it exactly.
        Controller().age = c.age - 1;
        ObjectPool[GroundScrollerObject].state = 2;
        EXPECT_EQ(Step(), -1);
        EXPECT_EQ(Controller().state, c.state);
        EXPECT_EQ(Controller().countdown, 5);
        EXPECT_EQ(ObjectPool[GroundScrollerObject].state, 3);
        for (int channel = 0; channel < 3; channel++) {
            EXPECT_EQ(GroundTints.floorTarget[channel], c.tint[channel]);
            EXPECT_EQ(GroundTints.ceilingTarget[channel], c.tint[channel]);
        }
        // Between the seconds the pulse leaves the ground alone.
        ObjectPool[GroundScrollerObject].state = 2;
        Step();
        EXPECT_EQ(ObjectPool[GroundScrollerObject].state, 2);
    }
    // Once unfrozen, the intro counts on and returns 0.
    HitFreezeState = 0;
    Enter(99);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Controller().countdown, 1);
}

TEST_F(FinalStageTest, TheLastFightFreesItsFlashOnlyWhereTheWordStillNamesOne)
{
    // A real flash to point the word at. Its phase, countdown and state are the same ones the last
    // boss's bring-in gives its flash.
    const int flash = SpawnObject(ObjectKind::ScreenFade, 255, -2, 0);
    struct Case {
        const char* name;
        int anchorZ;
        int freed;   // the slot that must be free afterwards, -1 none
    };
    // Only a word naming a live fade in the pool frees it. A word of -1, one past the pool, or one
    // naming the ship frees nothing.
    const Case cases[] = {
        {"the flash", flash, flash},
        {"none made", -1, -1},
        {"out of the pool", 4000, -1},
        {"the heroine's slot", FocusObject, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the flash that an earlier pass freed, so each case starts with it present.
        if (ObjectPool[flash].kind == ObjectKind::FreeSlot) {
            ObjectPool[flash].kind = ObjectKind::ScreenFade;
        }
        ClearTheField();
        // The last boss's fight at rush index 18; ending it must lead to the ending pause.
        Enter(36, 18);
        Controller().anchorZ = c.anchorZ;
        Step();
        EXPECT_EQ(Controller().state, 37);
        EXPECT_EQ(ObjectPool[flash].kind == ObjectKind::FreeSlot, c.freed == flash);
        EXPECT_EQ(ObjectPool[FocusObject].kind, ObjectKind::PlayerShip);
    }
}

TEST_F(FinalStageTest, EndingPausesThenSendsTheVehicleForTheHeroineWithTheEpilogueTheme)
{
    // The ending pause lasts sixty frames. The sixtieth makes a full-phase flash in
    // SystemColours[0] and moves to state 38.
    Enter(37, 19);
    Steps(59);
    EXPECT_EQ(Controller().state, 37);
    Step();
    EXPECT_EQ(Controller().state, 38);
    const int flash = Controller().anchorZ;
    ASSERT_NE(ObjectOfKind(flash, ObjectKind::ScreenFade), nullptr);
    EXPECT_EQ(ObjectPool[flash].colour, SystemColours[0]);
    EXPECT_EQ(ObjectPool[flash].phase, 255);

    // Sound calls and pictures are cleared so only state 38's loads are checked.
    HeadlessClearSoundCalls();
    LoadedPictures.clear();
    const int heroine = FocusObject;
    // One frame of state 38 reloads set 27 with only the final stage's sheet. It puts the heroine
    // in state 6, brings in the vehicle and its cards, and loads the epilogue theme.
    EXPECT_EQ(Step(), 0);
    EXPECT_TRUE(Loaded("image\\ZV_STAGE18.bmp"));
    EXPECT_EQ(std::count_if(LoadedPictures.begin(), LoadedPictures.end(),
                            [](const std::string& path) { return path.find("ZV_STAGE") != std::string::npos; }),
              1)
        << "the final stage's own sheet alone";
    EXPECT_EQ(ObjectPool[heroine].state, 6);
    EXPECT_EQ(ObjectPool[heroine].countdown, 0);
    EXPECT_EQ(ObjectPool[heroine].hitMode, 0);
    const int vehicle = Controller().bossSlot;
    ASSERT_NE(ObjectOfKind(vehicle, ObjectKind::GroundVehicle), nullptr);
    const GameObject& car = ObjectPool[vehicle];
    EXPECT_EQ(car.posX, 1280);
    // 1920 − 72 × 8 / 2 = 1632.
    EXPECT_EQ(car.posY, 1920 - 72 * 8 / 2);
    EXPECT_EQ(car.posZ, 800);
    EXPECT_EQ(car.collisionClass, CollisionClass::Solid);
    EXPECT_EQ(car.scriptPattern, 49);
    EXPECT_EQ(car.scriptStep, 69);
    EXPECT_EQ(car.stepTimer, 1);
    EXPECT_EQ(SceneWork[0], vehicle);
    EXPECT_EQ(BossList[0][0], vehicle);
    // The cursor target is set to the middle of the field, 1280 by 960.
    EXPECT_EQ(CursorTargetX, 1280);
    EXPECT_EQ(CursorTargetY, 960);
    EXPECT_EQ(Controller().state, 39);
    ASSERT_GE(CardOf(121), 0);
    EXPECT_EQ(ObjectPool[CardOf(121)].countdown, 180);
    ASSERT_GE(CardOf(99), 0);
    EXPECT_EQ(ObjectPool[CardOf(99)].countdown, 120);
    const bool themeLoaded = std::any_of(HeadlessSoundCalls().begin(), HeadlessSoundCalls().end(),
                                         [](const HeadlessSoundCall& call) {
                                             return call.name == "LoadSoundFile" &&
                                                    call.path == MusicFiles[MusicId::EpilogueTheme];
                                         });
    EXPECT_TRUE(themeLoaded);

    // The ride is over when the vehicle has left with her.
    Steps(5);
    EXPECT_EQ(Controller().state, 39);
    // Freeing the vehicle stands for it leaving; the next frame makes the one closing figure far
    // above at y -1000.
    ObjectPool[vehicle].kind = ObjectKind::FreeSlot;
    Step();
    EXPECT_EQ(Controller().state, 40);
    const std::vector<int> figures = SlotsOfKind(ObjectKind::SmallEnemyA);
    ASSERT_EQ(figures.size(), 1u);
    const GameObject& figure = ObjectPool[figures[0]];
    EXPECT_EQ(figure.posX, 1280);
    EXPECT_EQ(figure.posY, -1000);
    EXPECT_EQ(figure.posZ, 720);
    EXPECT_EQ(figure.animFrame, 0);
    EXPECT_EQ(figure.animFrameCount, 1);
    EXPECT_EQ(figure.scriptPattern, 12);
    EXPECT_EQ(figure.scriptStep, 39);
    EXPECT_EQ(figure.collisionClass, CollisionClass::Enemy);
}

TEST_F(FinalStageTest, RideWaitsForTheHeroineHerselfAndForRoomForTheVehicle)
{
    // A live object that is not the player ship, to point the focus at.
    const int prompt = SpawnObject(ObjectKind::ContinuePrompt, 1280, -640, 0);
    ASSERT_GE(prompt, 0);
    struct Case {
        const char* name;
        int focus;
    };
    // A focus of -1, a slot past the pool, or an object that is not the ship all make state 38
    // wait. It still returns -1, reloads set 27, and touches neither the prompt nor the vehicle.
    const Case cases[] = {{"no focus", -1}, {"beyond the pool", 300}, {"the continue prompt", prompt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(38, 19);
        FocusObject = c.focus;
        const int promptState = ObjectPool[prompt].state;
        LoadedGraphicsSet = -1;
        EXPECT_EQ(Step(), -1);
        EXPECT_EQ(LoadedGraphicsSet, 27);
        EXPECT_EQ(Controller().state, 38);
        EXPECT_EQ(ObjectPool[prompt].state, promptState);
        EXPECT_TRUE(SlotsOfKind(ObjectKind::GroundVehicle).empty());
    }

    // With the real ship but no room, the step returns 0, stays in 38 and resets scene word 0 and
    // boss-list entry 0. Room again lets it reach 39.
    FocusObject = SlotsOfKind(ObjectKind::PlayerShip)[0];
    SceneWork[0] = Stale;
    BossList[0][0] = Stale;
    FillPoolLeaving(0);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Controller().state, 38);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(BossList[0][0], -1);
    FreeKind(ObjectKind::Debris);
    Step();
    EXPECT_EQ(Controller().state, 39);
}

TEST_F(FinalStageTest, LeftoverLivesTurnIntoScoreTenFramesApartWithoutExtraLives)
{
    struct Case {
        int lives;
        int score;
        int watcherPhase;
    };
    // Three lives from zero score with the watcher at phase 0, and no lives with 90000 and phase
    // 4.
    const Case cases[] = {{3, 0, 0}, {0, 90000, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        ClearTheField();
        Enter(40, 19);
        // Age 99, so the first step lands on age 100, the first payment.
        Controller().age = 99;
        PlayerState.lives = c.lives;
        PlayerRecord.score = c.score;
        GameObject& watcher = ObjectPool[ScoreWatcherObject];
        watcher.phase = c.watcherPhase;
        const int tallies = EffectPlays(SoundId::TallyCount);
        std::vector<int> scores;
        // At most 30 frames, stopping when the state leaves 40. For 3 lives that is 21 frames,
        // ages 100 to 120.
        for (int frame = 0; frame < 30 && Controller().state == 40; frame++) {
            Step();
            // Step runs only the controller, so the score watcher is updated here as the
            // dispatcher would.
            UpdateScoreWatcher(ScoreWatcherObject);
            scores.push_back(PlayerRecord.score);
        }
        EXPECT_EQ(PlayerState.lives, 0);
        EXPECT_EQ(PlayerRecord.score, c.score + 100000 * c.lives);
        EXPECT_EQ(EffectPlays(SoundId::TallyCount) - tallies, c.lives);
        // Paying any life puts the watcher at 999; with no lives paid it keeps its phase.
        EXPECT_EQ(watcher.phase, c.lives > 0 ? 999 : c.watcherPhase);
        EXPECT_EQ(Controller().state, 41);
        if (c.lives == 3) {
            // Paid on ages 100, 110 and 120; the page comes with the last.
            ASSERT_EQ(scores.size(), 21u);
            EXPECT_EQ(scores[0], 100000);
            EXPECT_EQ(scores[9], 100000);
            EXPECT_EQ(scores[10], 200000);
            EXPECT_EQ(scores[20], 300000);
        } else {
            // With no lives the first frame goes straight to the page.
            EXPECT_EQ(scores.size(), 1u);
        }
        FreeKind(ObjectKind::EpilogueText);
    }
}

TEST_F(FinalStageTest, PagesTypeOneGlyphAFrameStayTheirTimeThenTheScreenFadesAndTheStaffRollBegins)
{
    ClearTheField();
    Enter(40, 19);
    // Stands for the white flash the controller's word names at this point, so the move to state
    // 43 can be seen freeing it.
    const int whiteFlash = SpawnObject(ObjectKind::ScreenFade, 255, -2, 0);
    Controller().anchorZ = whiteFlash;
    PlayerState.lives = 0;
    Step();
    ASSERT_EQ(Controller().state, 41);
    const std::vector<int> pages = SlotsOfKind(ObjectKind::EpilogueText);
    ASSERT_EQ(pages.size(), 1u);
    const int page = pages[0];
    EXPECT_EQ(ObjectPool[page].posX, 24);
    EXPECT_EQ(ObjectPool[page].posY, 28);
    EXPECT_EQ(ObjectPool[page].posZ, 0);
    EXPECT_EQ(ObjectPool[page].countdown, 900);
    EXPECT_EQ(ObjectPool[page].drawPriority, 1900);
    EXPECT_EQ(ObjectPool[page].collisionClass, 2);
    // Pages use 8 units per glyph and 12 per line, 34 glyphs to a line. Glyph 470 holds the -1 end
    // marker.
    EXPECT_EQ(EpilogueTextBox.charStep, 8);
    EXPECT_EQ(EpilogueTextBox.lineStep, 12);
    EXPECT_EQ(EpilogueTextBox.charsPerLine, 34);
    EXPECT_EQ(EpilogueTextBox.glyph[470], -1);
    EXPECT_EQ(EpilogueTextBox.font[6], 4) << "the heading";

    // Each update shows one more glyph in phase: 469 after 469 updates and all 470 after 470. 899
    // updates leave the page one short of its 900-frame countdown.
    for (int update = 1; update <= 899; update++) {
        ObjectPool[page].age += 1;
        UpdateEpilogueText(page);
        if (update == 469) {
            EXPECT_EQ(ObjectPool[page].phase, 469);
        }
        if (update == 470) {
            EXPECT_EQ(ObjectPool[page].phase, 470) << "the whole page shows";
        }
    }
    Step();
    EXPECT_EQ(Controller().state, 41) << "the page is still up";
    // The 900th update frees the page; the next controller frame then makes page 2.
    ObjectPool[page].age += 1;
    UpdateEpilogueText(page);
    EXPECT_EQ(ObjectPool[page].kind, ObjectKind::FreeSlot);
    Step();
    ASSERT_EQ(Controller().state, 42);
    ASSERT_EQ(SlotsOfKind(ObjectKind::EpilogueText).size(), 1u);
    // Page 2 has 469 glyphs and starts in font 3.
    EXPECT_EQ(EpilogueTextBox.glyph[469], -1);
    EXPECT_EQ(EpilogueTextBox.font[0], 3);

    // Freeing page 2 lets the next frame free the white flash and make the closing fade in
    // SystemColours[5].
    FreeKind(ObjectKind::EpilogueText);
    Step();
    EXPECT_EQ(Controller().state, 43);
    EXPECT_EQ(ObjectPool[whiteFlash].kind == ObjectKind::ScreenFade && ObjectPool[whiteFlash].phase == 255, false)
        << "the white flash is freed";
    const int closing = Controller().anchorZ;
    ASSERT_NE(ObjectOfKind(closing, ObjectKind::ScreenFade), nullptr);
    EXPECT_EQ(ObjectPool[closing].phase, 0);
    EXPECT_EQ(ObjectPool[closing].countdown, 2);
    EXPECT_EQ(ObjectPool[closing].state, 255);
    EXPECT_EQ(ObjectPool[closing].colour, SystemColours[5]);
    EXPECT_EQ(ObjectPool[closing].drawPriority, 1998);

    // The strips are put at phase 2. The 240th frame of state 43 moves them to 3 and goes to state
    // 93, which waits until both are at 4.
    ObjectPool[HorizonStripFarObject].phase = 2;
    ObjectPool[HorizonStripNearObject].phase = 2;
    Steps(239);
    EXPECT_EQ(ObjectPool[HorizonStripFarObject].phase, 2);
    Step();
    EXPECT_EQ(Controller().state, 93);
    EXPECT_EQ(ObjectPool[HorizonStripFarObject].phase, 3);
    EXPECT_EQ(ObjectPool[HorizonStripNearObject].phase, 3);
    ObjectPool[HorizonStripFarObject].phase = 4;
    Step();
    EXPECT_EQ(Controller().state, 93) << "both strips must be down";
    ObjectPool[HorizonStripNearObject].phase = 4;
    const int sequence = StageSequenceCounter;
    // With both strips down, the run turns into the staff roll. StageNumber becomes 99, the
    // sequence counter goes up one, the controller restarts at state 0 and set 108 is loaded.
    Step();
    EXPECT_EQ(StageNumber, 99);
    EXPECT_EQ(StageSequenceCounter, sequence + 1);
    EXPECT_EQ(Controller().state, 0);
    EXPECT_EQ(Controller().kind, ObjectKind::StageController);
    EXPECT_EQ(LoadedGraphicsSet, 108);
    EXPECT_TRUE(ObjectOfKind(closing, ObjectKind::ScreenFade) == nullptr ||
                (ObjectPool[closing].phase == 255 && ObjectPool[closing].countdown == -2))
        << "the closing fade is freed; the slot may hold the staff roll's own fade";
    EXPECT_EQ(StageNoMissClears[17], 1);
}

TEST_F(FinalStageTest, FadesThatWereNotMadeFreeNothingElse)
{
    // The run's own fade, the first in the pool, must outlive both states.
    const int runFade = SlotsOfKind(ObjectKind::ScreenFade)[0];
    for (int state : {42, 94}) {
        SCOPED_TRACE(state);
        ClearTheField();
        Enter(state, 19);
        // The word names the ship rather than a fade, so neither state may free it.
        Controller().anchorZ = FocusObject;
        if (state == 42) {
            // No room, so state 42 makes no closing fade. It must still move to 43 and leave the
            // word at -1.
            FillPoolLeaving(0);
        }
        Step();
        EXPECT_EQ(ObjectPool[FocusObject].kind, ObjectKind::PlayerShip);
        EXPECT_EQ(ObjectPool[runFade].kind, ObjectKind::ScreenFade);
        if (state == 42) {
            EXPECT_EQ(Controller().state, 43);
            EXPECT_EQ(Controller().anchorZ, -1) << "no closing fade, no slot";
            FreeKind(ObjectKind::Debris);
        } else {
            EXPECT_EQ(StageNumber, 99);
        }
    }
}

TEST_F(FinalStageTest, EpiloguePagesParseIntoTheirFontsAndFourteenLines)
{
    struct Case {
        int page;
        int glyphs;
        std::vector<EpilogueRun> runs;
        int lastLine;
    };
    // Each page as runs of (font, glyph count). Page 0 adds up to 6 + 62 + 204 + 34 + 164 = 470,
    // and page 1 to 102 + 60 + 307 = 469.
    const Case cases[] = {
        {0, 470, {{0, 6}, {4, 62}, {3, 204}, {1, 34}, {3, 164}}, 28},
        {1, 469, {{3, 102}, {1, 60}, {3, 307}}, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TextBox box{};
        ResetTextBox(box);
        // The parser returns the glyph count plus one.
        ASSERT_EQ(ParseMarkupText(box, EpiloguePages[c.page]), c.glyphs + 1);
        EXPECT_EQ(EpiloguePageGlyphs[c.page], c.glyphs);
        int at = 0;
        for (const EpilogueRun& run : c.runs) {
            for (int i = 0; i < run.glyphs; i++, at++) {
                ASSERT_EQ(box.font[at], run.font) << "glyph " << at;
                ASSERT_GE(box.glyph[at], 0);
                ASSERT_LT(box.glyph[at], GlyphCount);
            }
        }
        EXPECT_EQ(box.glyph[at], -1);
        // Fourteen lines of 34: 470 + 33 = 503, and 503 / 34 = 14. Thirteen full lines take 442
        // glyphs, leaving 28 on page 0's last line and 27 on page 1's.
        EXPECT_EQ((c.glyphs + 33) / 34, 14);
        EXPECT_EQ(c.glyphs - 13 * 34, c.lastLine);
        // The heroine's words are marked off at both ends.
        const int close = static_cast<int>(std::string(GlyphOrder).find(']'));
        const int wordsStart = c.page == 0 ? 6 + 62 + 204 : 102;
        const int wordsEnd = wordsStart + (c.page == 0 ? 34 : 60);
        EXPECT_EQ(std::count(box.glyph + wordsStart, box.glyph + wordsEnd, close), 2);
    }
}

// The final stage played through the real main loop from a new run at stage
// 18 with the game's own pictures: every boss is killed by the test once it
// has come in, and the ending plays by itself. With ZV_FRAME_DIR naming a
// folder, a few frames of the rush, the ride and the pages are saved there.
class FinalStagePlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole game starts headless and must report 0. Difficulty and cut-in detail are then
        // set for the run.
        ASSERT_EQ(StartHeadlessGame(), 0);
        Difficulty = 1;
        CutInDetail = 2;
        // Frames are saved only when ZV_FRAME_DIR is set; otherwise drawing is skipped.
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
    // -1 when the controller slot holds something other than the controller.
    static int State() { return Controller() != nullptr ? Controller()->state : -1; }

    void Frame()
    {
        // Each pass is fed two empty inputs, so nothing is ever held.
        HeadlessSetInputScript(std::vector<HeadlessInput>(2, HeadlessInput{}));
        RunMainLoopPass();
        // Out of harm's way while the bosses fight; the ending sets her free.
        if (StageNumber == 18 && State() <= 37) {
            if (GameObject* ship = ObjectOfKind(FocusObject, ObjectKind::PlayerShip)) {
                // Only while StageNumber is 18 and the state is at most 37, that is the intro, the
                // rush and the ending pause.
                ship->hitMode = 1;
            }
        }
    }

    // Runs frames until done holds or limit frames have passed, then checks done once more. A
    // condition met on the last frame still counts.
    bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit && !done(); i++) {
            Frame();
        }
        return done();
    }

    void Save(const std::string& name)
    {
        if (!frameDir_.empty()) {
            const std::string path = frameDir_ + "/" + name + ".bmp";
            // Writes the last presented frame as a bitmap named after the moment.
            EXPECT_TRUE(WriteSurfaceBmp(HeadlessPresentedFrame(), path.c_str())) << path;
        }
    }

    // Empty when no frames are to be saved.
    std::string frameDir_;
};

TEST_F(FinalStagePlay, ANewRunAtTheFinalStageMeetsEveryBossThenRidesAwayReadsTheEpilogueAndReachesTheStaffRoll)
{
    StageNumber = 18;
    ReplayState = 0;
    ASSERT_EQ(StartStage(0, 1), 0);
    // Kept so the leftover lives can be checked as score later; the ship cannot be hit during the
    // rush.
    const int startLives = PlayerState.lives;
    // The intro lasts sixty frames, so 120 is ample.
    ASSERT_TRUE(RunUntil([] { return State() == 1; }, 120));

    const int bossKinds[18] = {ObjectKind::Boss1,  ObjectKind::Boss16, ObjectKind::Boss2,  ObjectKind::Boss9,
                               ObjectKind::Boss3,  ObjectKind::Boss4,  ObjectKind::Boss13, ObjectKind::Boss5,
                               ObjectKind::Boss14, ObjectKind::Boss12, ObjectKind::Boss11, ObjectKind::Boss10,
                               ObjectKind::Boss7,  ObjectKind::Boss15, ObjectKind::Boss17, ObjectKind::Boss6,
                               ObjectKind::Boss8,  ObjectKind::Boss18};
    for (int i = 0; i < 18; i++) {
        SCOPED_TRACE(i);
        const int bringIn = State();
        ASSERT_EQ(bringIn % 2, 1);
        Frame();
        ASSERT_EQ(State(), bringIn + 1);
        EXPECT_NE(ObjectOfKind(Controller()->bossSlot, bossKinds[i]), nullptr);
        // A few fights go on long enough for the boss to come near and the
        // card of the one before to be gone.
        const bool saved = i == 0 || i == 1 || i == 6 || i == 17;
        for (int frame = 0; frame < (saved ? 330 : 5); frame++) {
            Frame();
            if (saved && frame == 60) {
                Save("rush_" + std::to_string(i + 1) + "_in");
            }
        }
        if (saved) {
            Save("rush_" + std::to_string(i + 1));
        }
        // The boss and all it has fired are gone; what it left running may
        // still send something, which goes the same way.
        for (int frame = 0; frame < 600 && State() == bringIn + 1; frame++) {
            for (GameObject& object : ObjectPool) {
                // A card outliving a fight cut this short would cover the next one's.
                if (object.kind != ObjectKind::FreeSlot &&
                    (object.collisionClass != 0 || object.kind == ObjectKind::TitleCard)) {
                    object.kind = ObjectKind::FreeSlot;
                }
            }
            Frame();
        }
        ASSERT_NE(State(), bringIn + 1) << "the fight ends once the field is empty";
    }
    ASSERT_EQ(State(), 37);

    // The ending pause and the frame that sends the vehicle.
    ASSERT_TRUE(RunUntil([] { return State() == 39; }, 120));
    for (int frame = 1; frame <= 600 && State() == 39; frame++) {
        Frame();
        if (frame == 40 || frame == 420 || frame == 600) {
            Save("ride_" + std::to_string(frame));
        }
    }
    // The ride ends when the vehicle leaves, which may take well past the 600 frames already run.
    ASSERT_TRUE(RunUntil([] { return State() == 40; }, 3000)) << "the vehicle leaves with the heroine";
    for (int frame = 1; frame <= 180; frame++) {
        Frame();
    }
    Save("closing_figure");
    ASSERT_TRUE(RunUntil([] { return State() == 41; }, 2000));
    EXPECT_EQ(PlayerState.lives, 0);
    // Every life the run began with is still there, so at least 100000 per life is paid.
    EXPECT_GE(PlayerRecord.score, 100000 * startLives);
    for (int frame = 1; frame <= 480; frame++) {
        Frame();
    }
    Save("page_1");
    ASSERT_TRUE(RunUntil([] { return State() == 42; }, 900));
    for (int frame = 1; frame <= 480; frame++) {
        Frame();
    }
    Save("page_2");
    ASSERT_TRUE(RunUntil([] { return State() == 43; }, 900));
    Frame();
    ASSERT_TRUE(RunUntil([] { return StageNumber == 99; }, 1200));
    EXPECT_EQ(StageSequenceCounter, 19);
    EXPECT_EQ(LoadedGraphicsSet, 108);
}

}  // namespace
