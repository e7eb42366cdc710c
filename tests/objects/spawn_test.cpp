// SpawnObject: the slot it takes, the depth key it appends, and what a spawn
// does outside its own object (graphics requests, holders, the player
// record, boss lists, orbit tables, companions, the one random draw).
#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "framework/game_loop.h"
#include "objects/spawn.h"
#include "objects/spawn_defaults.h"
#include "world_fixture.h"

namespace {

int LiveCount()
{
    return static_cast<int>(std::count_if(std::begin(ObjectPool), std::end(ObjectPool),
                                          [](const GameObject& o) { return o.kind != ObjectKind::FreeSlot; }));
}

// Indexes back from the newest key, so back = 0 gives the last key appended and back = 1 the one
// before it; the caller must ensure DepthOrderCount is greater than back.
DepthKey LastKey(int back = 0) { return DepthOrderList[DepthOrderCount - 1 - back]; }

// Leaves only the given slots free.
void FreeOnly(std::initializer_list<int> slots)
{
    // Marks every slot as occupied first, so a spawn can land only in the listed slots and each
    // later companion spawn runs out of room in a known order.
    for (GameObject& object : ObjectPool) {
        object.kind = ObjectKind::SmallEnemyA;
    }
    for (int slot : slots) {
        ObjectPool[slot].kind = ObjectKind::FreeSlot;
    }
}

// A refused spawn changes nothing but the beep, whatever its kind's effects.
TEST_F(WorldTest, FullPoolRefusesWithOneBeepAndNoOtherEffect)
{
    FillPool(ObjectKind::SmallEnemyA);
    PoolCursor = 123;
    // Leaves exactly one key in the list, so the count of 1 checked below shows that none of the
    // refused spawns appended a key.
    AppendDepthKey(5, 6);
    RequestedGraphicsSet = 7;
    LoadedGraphicsSet = 7;
    GroundScrollerObject = 42;
    PlayerRecord.posX = 4242;
    SceneWork[3] = 55;
    StageNumber = 2;
    // Each of these kinds has an effect outside its own object when it succeeds (graphics request,
    // holder, player record, boss lists, companions or a random draw), so each effect is checked
    // for staying untouched.
    const int kinds[] = {ObjectKind::LogoScene,      ObjectKind::TitleScreen, ObjectKind::StageController,
                         ObjectKind::GroundScroller, ObjectKind::PlayerShip,  ObjectKind::Boss1,
                         ObjectKind::Boss2,          ObjectKind::Boss6,       ObjectKind::Boss6Satellite};
    for (int kind : kinds) {
        EXPECT_EQ(SpawnObject(kind, 1, 2, 3), -1) << kind;
    }
    EXPECT_EQ(EffectPlays(SoundId::Refused), static_cast<int>(std::size(kinds)));
    EXPECT_EQ(DepthOrderCount, 1);
    EXPECT_EQ(PoolCursor, 123);
    EXPECT_EQ(RequestedGraphicsSet, 7);
    EXPECT_EQ(LoadedGraphicsSet, 7);
    EXPECT_EQ(GroundScrollerObject, 42);
    EXPECT_EQ(PlayerRecord.posX, 4242);
    EXPECT_EQ(SceneWork[3], 55);
    // Every entry of the 64 by 64 table is expected to still be -1, including the orbit rows and
    // companion rows.
    EXPECT_TRUE(std::all_of(&BossList[0][0], &BossList[0][0] + 64 * 64, [](int v) { return v == -1; }));
    // Reseeding to the same value before the refused satellite spawn means the next draw repeats
    // firstDraw only if the refusal consumed no random number.
    SeedRandom(4357);
    const int firstDraw = PickRandom(1000);
    SeedRandom(4357);
    EXPECT_EQ(SpawnObject(ObjectKind::Boss6Satellite, 0, 0, 0), -1);
    EXPECT_EQ(PickRandom(1000), firstDraw);
}

// A kind without defaults still gets a reset slot and a key, but the slot
// stays free: the next spawn takes it again and resets whatever was written.
TEST_F(WorldTest, KindWithoutDefaultsLeavesItsSlotFree)
{
    // Each of these values is used as a kind that has no defaults, including negatives and values
    // far past the named kinds.
    for (int kind : {0, 129, 2, -5, 1000}) {
        SCOPED_TRACE(kind);
        ObjectPool[7].posX = 999;
        // With the cursor on a free slot, the search is expected to take that slot itself.
        PoolCursor = 7;
        const int count = DepthOrderCount;
        const int slot = SpawnObject(kind, 100, 200, 300);
        ASSERT_EQ(slot, 7);
        EXPECT_EQ(ObjectPool[7].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(ObjectPool[7].posX, 0);
        ASSERT_EQ(DepthOrderCount, count + 1);
        // The key is just 7 because posZ was reset to 0 and no defaults raised it: (0 << 16) + 7,
        // not the (300 << 16) + 7 the requested Z would give.
        EXPECT_EQ(LastKey(), 7);

        ObjectPool[7].posX = 555;
        ObjectPool[7].hitPoints = 99;
        // Reusing slot 7 proves it was left free; hitPoints coming back as 1 instead of 99 shows
        // the reset and defaults overwrite what was written meanwhile.
        EXPECT_EQ(SpawnObject(ObjectKind::SmallEnemyA, 100, 200, 300), 7);
        EXPECT_EQ(ObjectPool[7].posX, 100);
        EXPECT_EQ(ObjectPool[7].hitPoints, 1);
        // Frees slot 7 again so the next loop pass starts from the same state.
        ObjectPool[7].kind = ObjectKind::FreeSlot;
    }
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0);
}

// The slot a spawn takes is reset first, except word 89, then given the
// kind's defaults; its key is (posZ << 16) + slot.
TEST_F(WorldTest, SpawnResetsTheSlotAndAppendsItsDepthKey)
{
    // Occupying slots 0 to 4 makes slot 5 the first free one.
    for (int slot = 0; slot < 5; slot++) {
        ObjectPool[slot].kind = ObjectKind::SmallEnemyA;
    }
    // Filling slot 5 with a non-zero byte pattern makes any byte the spawn fails to reset show up
    // in the whole-object memcmp below, padding included.
    std::memset(static_cast<void*>(&ObjectPool[5]), 0x33, sizeof(GameObject));
    ObjectPool[5].kind = ObjectKind::FreeSlot;
    // spareI is the one field expected to survive the reset, so the expected object carries the
    // same value.
    ObjectPool[5].spareI = 1234;
    SetKindSize(ObjectKind::SmallEnemyB, 20, 30);

    ASSERT_EQ(SpawnObject(ObjectKind::SmallEnemyB, 640, 480, 40), 5);
    // The expected object is built independently from the same defaults routine, so the comparison
    // checks the reset plus defaults and nothing else.
    GameObject expected;
    expected.spareI = 1234;
    ASSERT_TRUE(ApplySpawnDefaults(expected, ObjectKind::SmallEnemyB, 640, 480, 40));
    EXPECT_EQ(std::memcmp(&ObjectPool[5], &expected, sizeof expected), 0);
    // For posZ 40 and slot 5 this is 40 * 65536 + 5 = 2621445.
    EXPECT_EQ(LastKey(), (40 << 16) + 5);
    EXPECT_EQ(PoolCursor, 5);
}

TEST_F(WorldTest, PlayerSpawnIsCopiedIntoThePlayerRecord)
{
    for (int kind : {ObjectKind::PlayerShip, ObjectKind::PlayerCrash}) {
        SCOPED_TRACE(kind);
        SetKindSize(kind, 75, 51);
        PlayerRecord.score = 31337;
        const int slot = SpawnObject(kind, 1280, 960, 500);
        ASSERT_GE(slot, 0);
        const GameObject& player = ObjectPool[slot];
        // The requested Z of 500 is replaced by ViewDepth, and the key below uses that depth too.
        EXPECT_EQ(player.posZ, ViewDepth);
        EXPECT_EQ(player.drawPriority, 600);
        // Compares only the GameObject part of PlayerRecord byte for byte with the pool object,
        // while the score set before the spawn must come through unchanged.
        EXPECT_EQ(std::memcmp(static_cast<const GameObject*>(&PlayerRecord), &player, sizeof(GameObject)), 0);
        EXPECT_EQ(PlayerRecord.score, 31337);
        EXPECT_EQ(LastKey(), MakeDepthKey(ViewDepth, slot));
    }
}

TEST_F(WorldTest, ScreensRequestTheirGraphicsSets)
{
    const struct {
        int kind;
        int requested;
        int loaded;
    } cases[] = {
        {ObjectKind::LogoScene, 0, -1},
        {ObjectKind::TitleScreen, 1, -1},
        {ObjectKind::OptionsScreen, 1, 1},
        {ObjectKind::TimeRecordScreen, 1, 1},
        {ObjectKind::SoundTest, 1, 1},
        {ObjectKind::ReplayMenu, 1, 1},
        {ObjectKind::StageSelect, 1, 1},
        {ObjectKind::StageController, 10, 1},
        {ObjectKind::ScoreWatcher, 5, 1},
        {ObjectKind::SmallEnemyA, 5, 1},
    };
    for (const auto& c : cases) {
        // Both values are reset before each case so that an unchanged 5 and 1 show the kind leaves
        // the graphics sets alone.
        RequestedGraphicsSet = 5;
        LoadedGraphicsSet = 1;
        ASSERT_GE(SpawnObject(c.kind, 0, 0, 0), 0);
        EXPECT_EQ(RequestedGraphicsSet, c.requested) << c.kind;
        EXPECT_EQ(LoadedGraphicsSet, c.loaded) << c.kind;
    }
}

TEST_F(WorldTest, EveryGroundScrollerTakesTheHolder)
{
    GroundScrollerObject = -1;
    const int first = SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
    // The holder is overwritten by each new scroller rather than kept by the first.
    EXPECT_EQ(GroundScrollerObject, first);
    const int second = SpawnObject(ObjectKind::GroundScroller, 0, 0, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(GroundScrollerObject, second);
}

// Which BossList row-0 entry each kind's spawn takes; -1 for none.
TEST_F(WorldTest, BossListEntries)
{
    StageNumber = 18;   // boss 2 alone
    const struct {
        int kind;
        int entry;
    } cases[] = {
        {ObjectKind::Boss1, 0},           {ObjectKind::Boss2, 0},          {ObjectKind::Boss3, 0},
        {ObjectKind::Boss4, 0},           {ObjectKind::Boss5Carrier, 0},   {ObjectKind::Boss6FirstForm, 0},
        {ObjectKind::Boss9, 0},           {ObjectKind::Boss10, 0},         {ObjectKind::Boss13, 0},
        {ObjectKind::Boss11, 0},          {ObjectKind::Boss12, 0},         {ObjectKind::Boss14, 0},
        {ObjectKind::Boss15, 0},          {ObjectKind::Boss18, 0},         {ObjectKind::Boss5, 1},
        {ObjectKind::Boss6, 1},           {ObjectKind::Boss7, 1},          {ObjectKind::Boss8, 1},
        {ObjectKind::Boss16, -1},         {ObjectKind::Boss17, -1},        {ObjectKind::Boss4FirstForm, -1},
        {ObjectKind::Boss8FirstForm, -1}, {ObjectKind::Boss10FirstForm, -1}, {ObjectKind::Boss11FirstForm, -1},
        {ObjectKind::Boss12FirstForm, -1}, {ObjectKind::Boss14FirstForm, -1}, {ObjectKind::Boss15FirstForm, -1},
        {ObjectKind::Boss2Part, -1},      {ObjectKind::Boss5ChainSegment, -1}, {ObjectKind::Boss6Satellite, -1},
        {ObjectKind::Boss13Segment, -1},  {ObjectKind::Boss1Part, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case starts from an empty pool and a cleared row 0, so the slot and any companions
        // land in known places.
        ResetAllObjectsExcept(-1);
        std::fill(BossList[0], BossList[0] + 64, -1);
        const int slot = SpawnObject(c.kind, 1000, 900, 600);
        ASSERT_GE(slot, 0);
        // Only entries 0 to 3 are checked; with stage 18, Boss2 brings no companions to fill
        // entries 1 to 3.
        for (int entry = 0; entry < 4; entry++) {
            EXPECT_EQ(BossList[0][entry], entry == c.entry ? slot : -1) << "entry " << entry;
        }
    }
}

TEST_F(WorldTest, OrbitTablesOfBosses6And13)
{
    const struct {
        int kind;
        int halfWidth;
        int halfHeight;
    } cases[] = {
        {ObjectKind::Boss6, 1600, 30},
        {ObjectKind::Boss13, 800, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The whole table is cleared so that untouched entries of rows 61 to 63 can be told apart
        // from written ones.
        std::fill(&BossList[0][0], &BossList[0][0] + 64 * 64, -1);
        ASSERT_GE(SpawnObject(c.kind, 0, 0, 500), 0);
        // Points at 0, 90, 180 and 270 degrees, six degrees a step.
        EXPECT_EQ(BossList[62][0], 0);
        EXPECT_EQ(BossList[63][0], -c.halfHeight);
        // Point 15 is 15 * 6 = 90 degrees, where X reaches the half width and Y is 0; point 0
        // starts at -halfHeight, so the orbit starts at the top.
        EXPECT_EQ(BossList[62][15], c.halfWidth);
        EXPECT_EQ(BossList[63][15], 0);
        EXPECT_EQ(BossList[62][30], 0);
        EXPECT_EQ(BossList[63][30], c.halfHeight);
        EXPECT_EQ(BossList[62][45], -c.halfWidth);
        EXPECT_EQ(BossList[63][45], 0);
        // The table is 60 points long; nothing past it is touched.
        EXPECT_NE(BossList[62][59], -1);
        EXPECT_EQ(BossList[62][60], -1);
        EXPECT_EQ(BossList[63][60], -1);
        EXPECT_EQ(BossList[61][0], -1);
    }
}

TEST_F(WorldTest, Boss1PartStandsBesideItsBoss)
{
    // The height of 51 set here appears in the part's expected Y below.
    SetKindSize(ObjectKind::Boss1, 75, 51);
    const int boss = SpawnObject(ObjectKind::Boss1, 1000, 300, 800);
    ASSERT_GE(boss, 0);
    // The boss spawn stores its part's slot in SceneWork[3].
    const int part = SceneWork[3];
    ASSERT_NE(part, -1);
    ASSERT_NE(part, boss);
    const GameObject& p = ObjectPool[part];
    EXPECT_EQ(p.kind, ObjectKind::Boss1Part);
    // 1000 + 1464 = 2464 is the boss's X plus a fixed offset; the expected Y, 1920 - 51 + 448 =
    // 2317, uses the kind's height and not the spawn's Y of 300.
    EXPECT_EQ(p.posX, 1000 + 1464);
    EXPECT_EQ(p.posY, 1920 - 51 + 448);
    // The part stands 10 below the boss's Z of 800.
    EXPECT_EQ(p.posZ, 790);
    EXPECT_EQ(p.scriptPattern, 0);
    EXPECT_EQ(p.scriptStep, -1);
    EXPECT_EQ(p.stepTimer, 1);
    EXPECT_EQ(BossList[0][0], boss);
    // The part's key stands before its boss's until the list is rebuilt.
    EXPECT_EQ(LastKey(1), MakeDepthKey(790, part));
    EXPECT_EQ(LastKey(), MakeDepthKey(800, boss));
}

// The companions' offsets from a damaged boss position wrap like every
// placement instead of overflowing.
TEST_F(WorldTest, CompanionsOfADamagedBossPositionWrap)
{
    // Stage 2 makes Boss2 bring its part, so both cases have a companion in slot 1.
    StageNumber = 2;
    const struct {
        int kind, x, z;
        int companionKind, companionX, companionZ;
    } cases[] = {
        {ObjectKind::Boss1, INT_MAX - 1000, INT_MIN + 5, ObjectKind::Boss1Part, INT_MIN + 463, INT_MAX - 4},
        {ObjectKind::Boss2, INT_MAX, INT_MIN, ObjectKind::Boss2Part, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetAllObjectsExcept(-1);
        // After the reset the boss takes slot 0, so its first companion is in slot 1.
        ASSERT_EQ(SpawnObject(c.kind, c.x, 300, c.z), 0);
        EXPECT_EQ(ObjectPool[1].kind, c.companionKind);
        EXPECT_EQ(ObjectPool[1].posX, c.companionX);
        EXPECT_EQ(ObjectPool[1].posZ, c.companionZ);
    }
}

TEST_F(WorldTest, Boss1WithoutRoomForItsPart)
{
    // Only slot 17 is free, so the boss takes it and its part has nowhere to go.
    FreeOnly({17});
    SceneWork[3] = 55;
    EXPECT_EQ(SpawnObject(ObjectKind::Boss1, 1000, 300, 800), 17);
    EXPECT_EQ(ObjectPool[17].kind, ObjectKind::Boss1);
    EXPECT_EQ(BossList[0][0], 17);
    EXPECT_EQ(SceneWork[3], -1);   // no stale gun for the boss to reach
    // The single beep comes from the part's refused spawn; the boss itself still succeeds.
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);
}

TEST_F(WorldTest, Boss2InStage2BringsItsPartAndTwoGuards)
{
    StageNumber = 2;
    const int boss = SpawnObject(ObjectKind::Boss2, 1000, 900, 600);
    ASSERT_EQ(boss, 0);
    // The boss and its three companions take slots 0 to 3 of the empty pool.
    EXPECT_EQ(LiveCount(), 4);
    EXPECT_EQ(BossList[0][0], 0);
    EXPECT_EQ(BossList[0][1], 1);
    // Row 1 of BossList holds each companion's kind beside the slot stored in row 0.
    EXPECT_EQ(BossList[1][1], ObjectKind::Boss2Part);
    EXPECT_EQ(BossList[0][2], 2);
    EXPECT_EQ(BossList[1][2], ObjectKind::SmallEnemyD);
    EXPECT_EQ(BossList[0][3], 3);
    EXPECT_EQ(BossList[1][3], ObjectKind::SmallEnemyD);

    const GameObject& part = ObjectPool[1];
    EXPECT_EQ(part.kind, ObjectKind::Boss2Part);
    // The part stands 1 below the boss's Z of 600, while the guards share the boss's Z.
    EXPECT_EQ(part.posZ, 599);
    EXPECT_EQ(part.anchorX, 0);
    EXPECT_EQ(part.anchorY, 0);
    EXPECT_EQ(part.anchorZ, -1);
    EXPECT_EQ(part.scriptPattern, 1);   // its own start stands

    const int offsets[2] = {-150, 150};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        const GameObject& guard = ObjectPool[2 + i];
        EXPECT_EQ(guard.kind, ObjectKind::SmallEnemyD);
        EXPECT_EQ(guard.posX, 1000);
        EXPECT_EQ(guard.posY, 900);
        EXPECT_EQ(guard.posZ, 600);
        EXPECT_EQ(guard.hitPoints, 20);
        EXPECT_EQ(guard.maxHitPoints, 20);
        EXPECT_EQ(guard.hitMode, 2);
        // The first guard takes the -150 offset and the second the +150 offset.
        EXPECT_EQ(guard.anchorX, offsets[i]);
        EXPECT_EQ(guard.anchorY, 0);
        EXPECT_EQ(guard.anchorZ, 0);
        EXPECT_EQ(guard.scriptPattern, 0);
        EXPECT_EQ(guard.scriptStep, -1);
        EXPECT_EQ(guard.stepTimer, 1);
    }
    // Companions' keys come before the boss's.
    ASSERT_EQ(DepthOrderCount, 4);
    EXPECT_EQ(DepthOrderList[0], MakeDepthKey(599, 1));
    EXPECT_EQ(DepthOrderList[1], MakeDepthKey(600, 2));
    EXPECT_EQ(DepthOrderList[2], MakeDepthKey(600, 3));
    EXPECT_EQ(DepthOrderList[3], MakeDepthKey(600, 0));
}

TEST_F(WorldTest, Boss2WithRoomForTwoCompanions)
{
    StageNumber = 2;
    // Three free slots hold the boss, its part and one guard; the second guard is refused.
    FreeOnly({10, 11, 12});
    // Stale values are planted in entry 3 so the test can see that the refused guard clears them.
    BossList[0][3] = 91;
    BossList[1][3] = 92;
    EXPECT_EQ(SpawnObject(ObjectKind::Boss2, 1000, 900, 600), 10);
    EXPECT_EQ(ObjectPool[11].kind, ObjectKind::Boss2Part);
    EXPECT_EQ(ObjectPool[12].kind, ObjectKind::SmallEnemyD);
    EXPECT_EQ(ObjectPool[12].anchorX, -150);
    EXPECT_EQ(BossList[0][1], 11);
    EXPECT_EQ(BossList[0][2], 12);
    EXPECT_EQ(BossList[0][3], -1);   // the guard without room leaves no stale entry
    EXPECT_EQ(BossList[1][3], -1);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 1);
}

TEST_F(WorldTest, Boss2OutsideStage2ComesAlone)
{
    StageNumber = 18;
    const int boss = SpawnObject(ObjectKind::Boss2, 1000, 900, 600);
    EXPECT_EQ(LiveCount(), 1);
    EXPECT_EQ(BossList[0][0], boss);
    for (int entry = 1; entry < 4; entry++) {
        EXPECT_EQ(BossList[0][entry], -1);
        EXPECT_EQ(BossList[1][entry], -1);
    }
    // A lone boss appends only its own key.
    EXPECT_EQ(DepthOrderCount, 1);
}

// Kind 152 draws exactly one number for its fire timer; no other spawn draws.
TEST_F(WorldTest, OnlyTheSatelliteDrawsARandomNumber)
{
    // The expected fire timer mirrors one PickRandom(50) draw taken with EnemyFireInterval set to
    // 50.
    EnemyFireInterval = 50;
    SeedRandom(4357);
    const int first = PickRandom(50);
    const int second = PickRandom(1000);

    SeedRandom(4357);
    const int slot = SpawnObject(ObjectKind::Boss6Satellite, 0, 0, 300);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ObjectPool[slot].fireTimer, 60 + first);
    EXPECT_GE(ObjectPool[slot].fireTimer, 60);
    EXPECT_LE(ObjectPool[slot].fireTimer, 110);
    // The next draw matching the second draw shows the satellite spawn consumed exactly one
    // number.
    EXPECT_EQ(PickRandom(1000), second);

    SeedRandom(4357);
    const int firstOfAll = PickRandom(1000);
    SeedRandom(4357);
    StageNumber = 2;   // boss 2 with its companions too
    // Sweeps every kind from -1 to 1000 except the satellite, each from an empty pool, so Boss2
    // also spawns its companions here.
    for (int kind = -1; kind <= 1000; kind++) {
        if (kind == ObjectKind::Boss6Satellite) {
            continue;
        }
        ResetAllObjectsExcept(-1);
        SpawnObject(kind, 1000, 900, 600);
    }
    // Getting the first draw of the seed back shows none of these spawns drew a number.
    EXPECT_EQ(PickRandom(1000), firstOfAll);
}

}  // namespace
