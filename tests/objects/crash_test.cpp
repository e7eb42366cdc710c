// The crash after a hit: its fall and timings, the respawn, the hand-over to
// the continue prompt or game over, and the dropped item.
#include <string>
#include <vector>

#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "objects/player_side.h"
#include "objects/update_dispatch.h"
#include "world_fixture.h"

namespace {

// Sizes given to the crash, ship and item kinds in SetUp. The edge clamps checked below use them,
// so the crash's right edge is 2560 - 256 = 2304 and the item's is 2560 - 96 = 2464.
constexpr int CrashWidth = 256;
constexpr int CrashHeight = 320;
constexpr int ItemSize = 96;
// With the 1920 ground line this is 1600, so Crash(Ground) starts her already at ground height.
constexpr int Ground = 1920 - CrashHeight;   // posY of the crash lying on the ground
// A kind number put into a slot where the code looks for a cursor or the dropped item. It checks
// that a slot holding some other kind is left alone.
constexpr int KindWithoutUpdate = 45;

class CrashTest : public WorldTest {
protected:
    // Several tests call SetUp again for each case, so every global the crash code reads is reset
    // here. Lives 2 and continues 3 give a respawn by default, and both the crosshair and the
    // saved focus start as no slot (-1).
    void SetUp() override
    {
        WorldTest::SetUp();
        SetKindSize(ObjectKind::PlayerCrash, CrashWidth, CrashHeight);
        SetKindSize(ObjectKind::PlayerShip, CrashWidth, CrashHeight);
        SetKindSize(ObjectKind::DroppedItem, ItemSize, ItemSize);
        Running = 1;
        ReplayState = 0;
        VoiceMode = 0;
        MissInStageFlag = 0;
        HorizonY = 230;
        PlayerState.lives = 2;
        PlayerState.continues = 3;
        CrosshairObject = -1;
        SavedFocusObject = -1;
    }
    // Flags that the crash and end-of-life paths change are put back before the base fixture tears
    // down, so no test's replay, voice or miss state reaches the next test.
    void TearDown() override
    {
        Running = 1;
        ReplayState = 0;
        VoiceMode = 0;
        MissInStageFlag = 0;
        WorldTest::TearDown();
    }

    // The player just hit, as the collision test leaves her: the crash object
    // in the player's slot with the saved scroll, the world frozen, and the
    // item she dropped in the slot after it.
    void Crash(int posY)
    {
        GameObject& crash = ObjectPool[CrashSlot];
        crash.kind = ObjectKind::PlayerCrash;
        crash.posX = 1000;
        crash.posY = posY;
        crash.posZ = 40;
        crash.phase = 0;
        // anchorX and anchorY carry the scroll speeds saved at the hit; the respawn test expects
        // them back as lateral -7 and forward 9. anchorZ carries the slot of the dropped item,
        // which is removed when she gets up.
        crash.anchorX = -7;
        crash.anchorY = 9;
        crash.anchorZ = ItemSlot;
        GameObject& item = ObjectPool[ItemSlot];
        item.kind = ObjectKind::DroppedItem;
        item.posX = 1100;
        item.posY = posY;
        item.hitShape = 1;
        // The crash moves only while it holds the focus. HitFreezeState 2, with both scroll speeds
        // at zero, keeps the rest of the world still meanwhile.
        FocusObject = CrashSlot;
        HitFreezeState = 2;
        ScrollState.lateralSpeed = 0;
        ScrollState.forwardSpeed = 0;
    }

    // Runs whole walks until the crash is a ship again or ticks run out;
    // ticks taken.
    static int RunUntilRespawn(int limit)
    {
        // Counts from 1, so the result is the number of whole-world updates taken; -1 means she
        // was still a crash after limit ticks.
        for (int tick = 1; tick <= limit; tick++) {
            UpdateAllObjects();
            if (ObjectPool[CrashSlot].kind != ObjectKind::PlayerCrash) {
                return tick;
            }
        }
        return -1;
    }

    // Scans the whole pool, so every slot of that kind counts, wherever it is.
    static int CountKind(int kind)
    {
        int count = 0;
        for (const GameObject& object : ObjectPool) {
            count += object.kind == kind ? 1 : 0;
        }
        return count;
    }

    // Slot 2 serves as the crosshair in the respawn test, so neither of these slots may be 2.
    static constexpr int CrashSlot = 4;
    static constexpr int ItemSlot = 5;
};

TEST_F(CrashTest, TheSequenceRunsItsPhasesOnTime)
{
    Crash(Ground);
    struct Seen {
        int tick = -1;
    };
    // Each event keeps only the first tick it is seen; -1 means it was never seen.
    Seen landed, lying, missFlagged, gettingUp, itemGone, standing;
    std::vector<int> framesAfterLanding;
    for (int tick = 1; tick <= 400; tick++) {
        UpdateAllObjects();
        const GameObject& crash = ObjectPool[CrashSlot];
        // The loop ends as soon as the crash becomes the ship, so the events below belong to the
        // crash alone.
        if (crash.kind != ObjectKind::PlayerCrash) {
            break;
        }
        if (landed.tick < 0 && crash.phase == 2) {
            landed.tick = tick;
        }
        if (lying.tick < 0 && crash.phase == 3) {
            lying.tick = tick;
        }
        if (missFlagged.tick < 0 && MissInStageFlag == 1) {
            missFlagged.tick = tick;
        }
        if (gettingUp.tick < 0 && crash.phase == 4) {
            gettingUp.tick = tick;
        }
        if (itemGone.tick < 0 && ObjectPool[ItemSlot].kind == ObjectKind::FreeSlot) {
            itemGone.tick = tick;
        }
        if (standing.tick < 0 && crash.phase == 5) {
            standing.tick = tick;
        }
        // From landing on, each new animation frame is recorded once, so the vector lists the
        // frames in order without repeats.
        if (landed.tick > 0 && (framesAfterLanding.empty() || framesAfterLanding.back() != crash.animFrame)) {
            framesAfterLanding.push_back(crash.animFrame);
        }
    }
    // Knocked up at -20 from the ground, she is back down when her speed
    // has brought her below the ground line again.
    ASSERT_EQ(landed.tick, 42);
    ASSERT_EQ(ObjectPool[CrashSlot].kind, ObjectKind::PlayerShip);

    // Offsets are ticks after landing at 42: lying at 66, the miss and getting up both at 126, the
    // item gone at 142, standing at 158. The miss is recorded in the same tick she starts to get
    // up.
    const struct {
        const char* event;
        int tick;
        int afterLanding;
    } events[] = {
        {"frame 35, lying", lying.tick, 24},
        {"miss recorded", missFlagged.tick, 84},
        {"getting up", gettingUp.tick, 84},
        {"dropped item taken at frame 37", itemGone.tick, 100},
        {"standing at frame 39", standing.tick, 116},
    };
    for (const auto& e : events) {
        EXPECT_EQ(e.tick - landed.tick, e.afterLanding) << e.event;
    }
    EXPECT_EQ(framesAfterLanding, (std::vector<int>{32, 33, 34, 35, 36, 37, 38, 39}))
        << "frame 31 is replaced in the landing tick itself";
    // Once the item slot is freed, the crash's link to it is cleared to -1.
    EXPECT_EQ(ObjectPool[CrashSlot].anchorZ, -1);
}

TEST_F(CrashTest, RespawnSixtyTicksAfterStandingUp)
{
    Crash(Ground);
    const int ticks = RunUntilRespawn(400);
    // 218 ticks: the 42 of the fall, the 116 from landing to standing, then 60 standing before the
    // respawn.
    EXPECT_EQ(ticks, 42 + 116 + 60);
}

TEST_F(CrashTest, TheFallFollowsTheSpeedAndKeepsOnTheScreen)
{
    // Starting far above keeps her falling through all 90 ticks checked, so the fall speed reaches
    // its cap long before any landing.
    Crash(-20000);   // far above the screen: a long fall
    ObjectPool[CrashSlot].posX = -300;
    // The speed starts at -20 and grows by 1 a tick up to 40, reached at tick 61 and then held.
    // The frame steps from 28 to 29 at velY -10, to 30 at 10, and to 31 at 20.
    const struct {
        int tick;
        int velY;
        int frame;
    } fall[] = {
        {1, -20, 28},  {10, -11, 28}, {11, -10, 29}, {30, 9, 29},  {31, 10, 30},
        {40, 19, 30},  {41, 20, 31},  {61, 40, 31},  {62, 40, 31}, {90, 40, 31},
    };
    int tick = 0;
    int expectedY = -20000;
    for (const auto& f : fall) {
        while (tick < f.tick) {
            UpdateAllObjects();
            tick++;
            // The velocity is read after the update, so the expected position assumes each tick
            // changes the speed first and then moves her by the new value; after tick 1 she is at
            // -20020.
            expectedY += ObjectPool[CrashSlot].velY;
        }
        const GameObject& crash = ObjectPool[CrashSlot];
        EXPECT_EQ(crash.velY, f.velY) << "tick " << f.tick;
        EXPECT_EQ(crash.animFrame, f.frame) << "tick " << f.tick;
        EXPECT_EQ(crash.velX, 0);
        EXPECT_EQ(crash.posX, 0) << "clamped to the left edge";
        EXPECT_EQ(crash.posY, expectedY) << "no clamp at the top";
        EXPECT_EQ(crash.phase, 1);
        EXPECT_EQ(PlayerRecord.posY, crash.posY) << "the player record follows the crash";
        EXPECT_EQ(PlayerRecord.kind, ObjectKind::PlayerCrash);
    }

    // A second Crash on the ground starts a fresh sequence, and one update is enough to show the
    // clamp at the right edge.
    Crash(Ground);
    ObjectPool[CrashSlot].posX = 5000;
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[CrashSlot].posX, 2560 - CrashWidth) << "clamped to the right edge";
}

TEST_F(CrashTest, RespawnTurnsTheCrashBackIntoTheShip)
{
    struct Case {
        const char* name;
        int cursorKind;     // what the crosshair slot holds
        int crosshairSlot;
        bool cursorMoves;
    };
    const Case cases[] = {
        {"digital cursor", ObjectKind::DigitalCursor, 2, true},
        {"analog cursor", ObjectKind::AnalogCursor, 2, true},
        {"stale crosshair slot", KindWithoutUpdate, 2, false},
        {"no crosshair", ObjectKind::DigitalCursor, -1, false},
        {"crosshair out of range", ObjectKind::DigitalCursor, 300, false},
    };
    for (const Case& c : cases) {
        // Resets the globals for each case; the crosshair slot 2 is then filled with the case's
        // kind at 77, 88.
        SetUp();
        ObjectPool[2].kind = c.cursorKind;
        ObjectPool[2].posX = 77;
        ObjectPool[2].posY = 88;
        CrosshairObject = c.crosshairSlot;
        Crash(Ground);
        ObjectPool[CrashSlot].hitPoints = 3;
        GameObject& crash = ObjectPool[CrashSlot];
        // Stops in the tick before the respawn, standing in phase 5 at age 59. The last tick is
        // then run by hand, raising age and calling only the crash's update, so nothing else moves
        // in that tick.
        for (int tick = 0; tick < 400 && !(crash.phase == 5 && crash.age == 59); tick++) {
            UpdateAllObjects();
        }
        ASSERT_EQ(crash.kind, ObjectKind::PlayerCrash) << c.name;
        // Read just before the respawn, since a cursor slot may move on its own during the walks
        // above.
        const int cursorX = ObjectPool[2].posX;
        const int cursorY = ObjectPool[2].posY;
        crash.age++;
        UpdatePlayerCrash(CrashSlot);
        // The same object under a new name: the respawn turns the crash slot itself into the ship.
        const GameObject& ship = crash;

        const struct {
            const char* word;
            int actual;
            int expected;
        } words[] = {
            {"kind", ship.kind, ObjectKind::PlayerShip},
            {"countdown", ship.countdown, 120},
            {"state", ship.state, 0},
            {"hitMode (invincible)", ship.hitMode, 2},
            {"phase (standing pose)", ship.phase, 1},
            {"animPeriod", ship.animPeriod, 4},
            {"animFrame", ship.animFrame, 39},
            {"hit points kept", ship.hitPoints, 3},
            {"position kept", ship.posY, Ground},
            {"lives", PlayerState.lives, 1},
            {"HitFreezeState", HitFreezeState, 0},
            {"lateral scroll restored", ScrollState.lateralSpeed, -7},
            {"forward scroll restored", ScrollState.forwardSpeed, 9},
            {"player record", PlayerRecord.kind, ObjectKind::PlayerShip},
            {"focus kept", FocusObject, CrashSlot},
            {"one respawn caption", CountKind(ObjectKind::NoticeCaption), 1},
        };
        for (const auto& w : words) {
            EXPECT_EQ(w.actual, w.expected) << c.name << ": " << w.word;
        }
        for (const GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::NoticeCaption) {
                EXPECT_EQ(object.phase, -1) << c.name << ": the respawn caption";
            }
        }
        // With the crash at 1000, 1600 the centre is 1128, 1760. A real cursor in the crosshair
        // slot is moved there. A slot of another kind, no slot (-1), or slot 300 past the pool
        // leaves slot 2 untouched.
        const int centreX = ship.posX + CrashWidth / 2;
        const int centreY = ship.posY + CrashHeight / 2;
        if (c.cursorMoves) {
            EXPECT_EQ(ObjectPool[2].posX, centreX) << c.name;
            EXPECT_EQ(ObjectPool[2].posY, centreY) << c.name;
        } else {
            EXPECT_EQ(ObjectPool[2].posX, cursorX) << c.name;
            EXPECT_EQ(ObjectPool[2].posY, cursorY) << c.name;
            EXPECT_EQ(ObjectPool[2].kind, c.cursorKind) << c.name;
        }
    }
}

TEST_F(CrashTest, WithoutLivesTheFocusGoesToTheContinuePromptOrGameOver)
{
    struct Case {
        const char* name;
        int lives;
        int continues;
        int replayState;
        int screen;
    };
    // The continue prompt needs continues above zero and no playback, and lives below zero count
    // as none. Recording still allows the prompt, while StartPlayback and Playing give game over
    // even with continues left.
    const Case cases[] = {
        {"continues left", 0, 3, ReplayStateValue::Idle, ObjectKind::ContinuePrompt},
        {"recording, one continue left", 0, 1, ReplayStateValue::Recording, ObjectKind::ContinuePrompt},
        {"negative lives", -1, 1, ReplayStateValue::Idle, ObjectKind::ContinuePrompt},
        {"no continues", 0, 0, ReplayStateValue::Idle, ObjectKind::GameOver},
        {"playback starting", 0, 3, ReplayStateValue::StartPlayback, ObjectKind::GameOver},
        {"playback", 0, 3, ReplayStateValue::Playing, ObjectKind::GameOver},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerState.lives = c.lives;
        PlayerState.continues = c.continues;
        ReplayState = c.replayState;
        Crash(Ground);
        int standingTick = -1;
        // Runs until the focus leaves the crash, for at most 200 ticks.
        for (int tick = 1; tick <= 200 && FocusObject == CrashSlot; tick++) {
            UpdateAllObjects();
            if (standingTick < 0 && ObjectPool[CrashSlot].phase == 5) {
                standingTick = tick;
                // The hand-over comes after the tick she first reaches phase 5, not in it.
                EXPECT_EQ(FocusObject, CrashSlot) << c.name << ": not in the tick she stands up";
            }
        }
        ASSERT_TRUE(IsPoolSlot(FocusObject)) << c.name;
        EXPECT_EQ(ObjectPool[FocusObject].kind, c.screen) << c.name;
        EXPECT_EQ(ObjectPool[FocusObject].posX, 1280) << c.name;
        EXPECT_EQ(ObjectPool[FocusObject].posY, -640) << c.name;
        // Only the continue prompt keeps the crash slot to hand the focus back to; game over
        // leaves no saved slot.
        EXPECT_EQ(SavedFocusObject, c.screen == ObjectKind::ContinuePrompt ? CrashSlot : -1) << c.name;
        EXPECT_EQ(ObjectPool[CrashSlot].kind, ObjectKind::PlayerCrash) << c.name << ": no respawn";
        EXPECT_EQ(PlayerState.lives, c.lives) << c.name;

        // From now on the crash does nothing.
        const GameObject before = ObjectPool[CrashSlot];
        // Age is raised by hand as a world walk would raise it, then the crash alone is updated.
        // Without the focus it returns -1 and changes nothing.
        ObjectPool[CrashSlot].age += 1;
        EXPECT_EQ(UpdatePlayerCrash(CrashSlot), -1) << c.name;
        EXPECT_EQ(ObjectPool[CrashSlot].phase, before.phase) << c.name;
        EXPECT_EQ(ObjectPool[CrashSlot].animFrame, before.animFrame) << c.name;
        EXPECT_EQ(HitFreezeState, 2) << c.name << ": the world stays frozen";
        EXPECT_EQ(Running, 1) << c.name;
    }
}

TEST_F(CrashTest, AfterAContinueTheCrashRespawnsAtOnce)
{
    PlayerState.lives = 0;
    Crash(Ground);
    for (int tick = 0; tick < 200 && FocusObject == CrashSlot; tick++) {
        UpdateAllObjects();
    }
    ASSERT_EQ(ObjectPool[FocusObject].kind, ObjectKind::ContinuePrompt);
    for (int tick = 0; tick < 300; tick++) {
        UpdateAllObjects();   // the prompt waits for the player
    }
    // What the prompt does on a confirm.
    ObjectPool[FocusObject].kind = ObjectKind::FreeSlot;
    PlayerState.lives = 3;
    FocusObject = SavedFocusObject;
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[CrashSlot].kind, ObjectKind::PlayerShip);
    EXPECT_EQ(PlayerState.lives, 2);
    EXPECT_EQ(HitFreezeState, 0);
}

// Some boss attacks fill the pool: the end of a life must not end the program.
TEST_F(CrashTest, AFullPoolMakesRoomForTheEndOfLifeScreen)
{
    struct Case {
        const char* name;
        int fillerKind;
        int fillerClass;
        bool screenAtOnce;
    };
    const Case cases[] = {
        {"bullets: one gives way", ObjectKind::EnemyBulletA, CollisionClass::EnemyBullet, true},
        {"no bullets: tried again next tick", ObjectKind::SmallEnemyA, CollisionClass::Enemy, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerState.lives = 0;
        PlayerState.continues = 0;
        Crash(Ground);
        ObjectPool[ItemSlot].kind = ObjectKind::FreeSlot;
        // Stand her up; then fill every other slot.
        for (int tick = 0; tick < 200 && ObjectPool[CrashSlot].phase != 5; tick++) {
            UpdateAllObjects();
        }
        ASSERT_EQ(ObjectPool[CrashSlot].phase, 5) << c.name;
        // Every slot but the crash's is replaced by a fresh filler, so no slot is free when the
        // end-of-life screen needs one.
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (slot != CrashSlot) {
                ObjectPool[slot] = GameObject{};
                ObjectPool[slot].kind = c.fillerKind;
                ObjectPool[slot].collisionClass = c.fillerClass;
            }
        }
        ObjectPool[CrashSlot].age++;
        UpdatePlayerCrash(CrashSlot);
        EXPECT_EQ(Running, 1) << c.name;
        if (c.screenAtOnce) {
            ASSERT_NE(FocusObject, CrashSlot) << c.name;
            ASSERT_TRUE(IsPoolSlot(FocusObject)) << c.name;
            EXPECT_EQ(ObjectPool[FocusObject].kind, ObjectKind::GameOver) << c.name;
            // One slot is the crash and one is the game-over screen in the freed bullet's place,
            // so ObjectPoolSize - 2 bullets remain.
            EXPECT_EQ(CountKind(c.fillerKind), ObjectPoolSize - 2) << c.name << ": exactly one bullet freed";
            continue;
        }
        EXPECT_EQ(FocusObject, CrashSlot) << c.name << ": the crash keeps the focus";
        // Enemies are not given up for the screen. It waits, and the crash keeps the focus so the
        // next update tries again.
        EXPECT_EQ(CountKind(c.fillerKind), ObjectPoolSize - 1) << c.name << ": enemies are not freed";
        // Assumes the pool has more than 200 slots; this becomes the only free slot, which is
        // where the screen must go.
        ObjectPool[200].kind = ObjectKind::FreeSlot;   // something leaves
        ObjectPool[CrashSlot].age++;
        UpdatePlayerCrash(CrashSlot);
        EXPECT_EQ(FocusObject, 200) << c.name;
        EXPECT_EQ(ObjectPool[200].kind, ObjectKind::GameOver) << c.name;
    }
}

TEST_F(CrashTest, TheDroppedItemGoesOnlyIfItsSlotStillHoldsIt)
{
    struct Case {
        const char* name;
        int anchorZ;
        int slotKind;      // what ItemSlot holds when she gets up
        int anchorAfter;
        int slotKindAfter;
    };
    // The item is removed and anchorZ cleared only when anchorZ is a pool index whose slot still
    // holds a DroppedItem. Any other kind, a free slot, or an anchorZ of -1, 300 or -9 leaves both
    // untouched.
    const Case cases[] = {
        {"the item", ItemSlot, ObjectKind::DroppedItem, -1, ObjectKind::FreeSlot},
        {"slot taken by another kind", ItemSlot, KindWithoutUpdate, ItemSlot, KindWithoutUpdate},
        {"slot freed", ItemSlot, ObjectKind::FreeSlot, ItemSlot, ObjectKind::FreeSlot},
        {"no item", -1, ObjectKind::DroppedItem, -1, ObjectKind::DroppedItem},
        {"slot out of range", 300, ObjectKind::DroppedItem, 300, ObjectKind::DroppedItem},
        {"negative slot", -9, ObjectKind::DroppedItem, -9, ObjectKind::DroppedItem},
    };
    for (const Case& c : cases) {
        SetUp();
        Crash(Ground);
        ObjectPool[CrashSlot].anchorZ = c.anchorZ;
        ObjectPool[ItemSlot].kind = c.slotKind;
        for (int tick = 0; tick < 200 && ObjectPool[CrashSlot].phase != 5; tick++) {
            UpdateAllObjects();
        }
        EXPECT_EQ(ObjectPool[CrashSlot].phase, 5) << c.name;
        EXPECT_EQ(ObjectPool[CrashSlot].anchorZ, c.anchorAfter) << c.name;
        EXPECT_EQ(ObjectPool[ItemSlot].kind, c.slotKindAfter) << c.name;
    }
}

TEST_F(CrashTest, TheReadyVoicePlaysAsSheStandsUpWhenVoicesAreOn)
{
    for (int voice : {0, 1}) {
        SetUp();
        VoiceMode = voice;
        Crash(Ground);
        int plays = 0;
        // Stops in the tick she reaches phase 5. No ready voice may play before that tick, and
        // with voices on exactly one plays in it.
        for (int tick = 0; tick < 200 && ObjectPool[CrashSlot].phase != 5; tick++) {
            UpdateAllObjects();
            plays = EffectPlays(SoundId::VoiceReady);
            if (ObjectPool[CrashSlot].phase != 5) {
                EXPECT_EQ(plays, 0) << "voice " << voice << ", tick " << tick;
            }
        }
        EXPECT_EQ(plays, voice) << "voice " << voice;
    }
}

TEST_F(CrashTest, OnlyTheFocusedCrashMoves)
{
    Crash(Ground);
    // Slot 9 holds the focus instead of the crash.
    FocusObject = 9;
    const GameObject before = ObjectPool[CrashSlot];
    EXPECT_EQ(UpdatePlayerCrash(CrashSlot), -1);
    EXPECT_EQ(ObjectPool[CrashSlot].phase, before.phase);
    EXPECT_EQ(ObjectPool[CrashSlot].posY, before.posY);
    // PlayerRecord is written only by a focused crash, so its kind is expected to still read 0.
    EXPECT_EQ(PlayerRecord.kind, 0) << "the player record is left alone";
}

TEST_F(CrashTest, TheDroppedItemIsThrownUpSpinningAndLandsFlat)
{
    constexpr int Slot = 7;
    GameObject& item = ObjectPool[Slot];
    item.kind = ObjectKind::DroppedItem;
    item.posX = 600;
    item.posY = 1500;
    item.hitShape = 1;
    std::vector<int> velocities;
    int landedTick = -1;
    for (int tick = 1; tick <= 120; tick++) {
        // The item is updated directly, so age is raised by hand as a world walk would raise it.
        item.age++;
        EXPECT_EQ(UpdateDroppedItem(Slot), 0);
        // The velocity starts at -28 and grows by 1 each update, so after k ticks it is k - 29.
        velocities.push_back(item.velY);
        if (item.phase == 1) {
            EXPECT_EQ(item.spinRate, 30) << tick;
            EXPECT_EQ(item.facing, (30 * tick) % 360) << tick;
        }
        if (landedTick < 0 && item.phase == 2) {
            // At tick 66 the position formula below gives 1797, still above 1824; at tick 67 it
            // gives 1835, so the item lands then.
            landedTick = tick;
        }
    }
    EXPECT_EQ(std::vector<int>(velocities.begin(), velocities.begin() + 3), (std::vector<int>{-28, -27, -26}));
    // 1500 - 29k + k(k+1)/2 first exceeds 1920 - 96 at tick 67.
    EXPECT_EQ(landedTick, 67);
    EXPECT_EQ(item.posY, 1919) << "its centre one unit above the ground line";
    EXPECT_EQ(item.facing, 0);
    EXPECT_EQ(item.spinRate, 0);
    EXPECT_EQ(item.velY, 0);
    EXPECT_EQ(item.posX, 600);
    EXPECT_EQ(item.kind, ObjectKind::DroppedItem) << "it never frees itself";

    // Clamping is checked after landing: -40 goes to 0, 2600 goes to 2560 - 96 = 2464, and 1200 is
    // kept.
    const struct {
        int posX;
        int expected;
    } edges[] = {{-40, 0}, {2600, 2560 - ItemSize}, {1200, 1200}};
    for (const auto& e : edges) {
        item.posX = e.posX;
        UpdateDroppedItem(Slot);
        EXPECT_EQ(item.posX, e.expected) << e.posX;
    }
}

}  // namespace
