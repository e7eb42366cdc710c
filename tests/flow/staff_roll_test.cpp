// The staff roll: its card schedule and roll call over a small world, the
// glyph blocks, and the whole roll played from StartStage through the main
// loop with the staff-roll pictures. With ZV_FRAME_DIR naming a folder, the
// whole-roll test saves some of its frames there as BMP.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flow/end_screens.h"
#include "flow/name_texts.h"
#include "flow/scene_updates.h"
#include "flow/stage_start.h"
#include "flow/staff_roll_texts.h"
#include "framework/bitmap_text.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "objects/ground_plane.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"
#include "platform/platform.h"
#include "scripts/script_table.h"
#include "stages/stage_controller.h"
#include "stages/stage_events.h"

namespace {

constexpr int FlyerHeight = 544;   // 68 pixels

// ---- the schedule over a small world ---------------------------------------

class StaffRollWorld : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        StageNumber = 99;
        SetKindSize(ObjectKind::StaffRollFlyer, 320, FlyerHeight);
        for (int k = 0; k < 10; k++) {
            savedKeys_[k] = KeyConfig[k];
            KeyConfig[k] = 0x10 << k;
        }
        InputFlags = 0;
        Running = 1;
        FocusObject = -1;
        PendingMusicRequest = -1;
    }
    void TearDown() override
    {
        std::copy(savedKeys_, savedKeys_ + 10, KeyConfig);
        InputFlags = 0;
        Running = 1;
        WorldTest::TearDown();
    }

    static std::vector<int> SlotsOf(int kind)
    {
        std::vector<int> slots;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (ObjectPool[slot].kind == kind) {
                slots.push_back(slot);
            }
        }
        return slots;
    }
    static std::vector<int> BlocksOf(int carrier)
    {
        std::vector<int> blocks;
        for (int slot : SlotsOf(ObjectKind::GlyphBlock)) {
            if (ObjectPool[slot].state == carrier) {
                blocks.push_back(slot);
            }
        }
        return blocks;
    }
    static void EmptyPool()
    {
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
    }

    int savedKeys_[10] = {};
};

// A card as the schedule lays it out: blocks glyph blocks in a centred row
// of cells cells.
struct CardLayout {
    int step;
    int blocks;
    int cells;
};

struct TickLayout {
    int tick;
    std::vector<CardLayout> cards;
};

// The roll call's caption widths, ticks 11 to 51.
constexpr int CaptionCells[41] = {6,  6,  6,  8,  7,  7,  4,  4,  11, 6,  15, 11, 9,  5,  9,  9,  12, 13, 11, 13, 12,
                                  10, 17, 5,  5,  11, 19, 16, 13, 13, 14, 14, 12, 16, 15, 12, 13, 13, 15, 16, 15};

std::vector<TickLayout> ScheduleLayouts()
{
    std::vector<TickLayout> layouts = {
        {0, {{10, 12, 13}}},
        {1, {{0, 9, 10}, {10, 13, 14}}},
        {2, {{10, 5, 5}}},
        {3, {{0, 7, 7}, {10, 4, 4}}},
        {4, {{0, 12, 13}, {10, 9, 9}}},
        {5, {{0, 7, 7}, {10, 4, 4}}},
        {6, {{0, 13, 14}, {10, 9, 9}}},
        {7, {{0, 8, 9}, {10, 9, 9}}},
        {8, {{30, 13, 14}, {10, 9, 10}}},
        {9, {{10, 14, 16}}},
        {10, {{10, 4, 4}}},
        {52, {{10, 6, 7}}},
        {53, {{0, 11, 12}, {10, 3, 3}}},
        {54, {}},
    };
    for (int tick = 11; tick <= 51; tick++) {
        layouts.push_back({tick, {{20, CaptionCells[tick - 11], CaptionCells[tick - 11]}}});
    }
    return layouts;
}

// Every tick's carriers start where the cards fly in from, on the card path
// of their place, and carry their row of blocks at whole cell offsets of a
// row centred on them; only tick 54 ends the roll.
TEST_F(StaffRollWorld, EachTickBringsItsCardsLaidOutInCells)
{
    for (const TickLayout& layout : ScheduleLayouts()) {
        SCOPED_TRACE("tick " + std::to_string(layout.tick));
        EmptyPool();
        EXPECT_EQ(HandleStaffRollEvent(layout.tick), layout.tick == 54 ? 99 : -1);
        const std::vector<int> carriers = SlotsOf(ObjectKind::TextCardCarrier);
        ASSERT_EQ(carriers.size(), layout.cards.size());
        for (size_t c = 0; c < carriers.size(); c++) {
            const CardLayout& card = layout.cards[c];
            const GameObject& carrier = ObjectPool[carriers[c]];
            EXPECT_EQ(carrier.posX, 1280);
            EXPECT_EQ(carrier.posY, -3000);
            EXPECT_EQ(carrier.posZ, SpawnDepth - 80);
            EXPECT_EQ(carrier.scriptPattern, 11);
            EXPECT_EQ(carrier.scriptStep, card.step - 1);
            EXPECT_EQ(carrier.stepTimer, 1);
            std::vector<int> offsets;
            for (int slot : BlocksOf(carriers[c])) {
                const GameObject& block = ObjectPool[slot];
                if (block.anchorY != 0) {
                    continue;   // tick 1's small rows, below
                }
                EXPECT_EQ(block.anchorZ, 0);
                EXPECT_GE(block.frameBase, 0);
                EXPECT_LT(block.frameBase, FirstSmallCardGlyph);
                const int cellTimes136 = block.anchorX + 68 * (card.cells - 1);
                EXPECT_EQ(cellTimes136 % 136, 0) << block.anchorX;
                EXPECT_GE(cellTimes136 / 136, 0);
                EXPECT_LT(cellTimes136 / 136, card.cells);
                offsets.push_back(block.anchorX);
            }
            EXPECT_EQ(static_cast<int>(offsets.size()), card.blocks);
            std::sort(offsets.begin(), offsets.end());
            EXPECT_EQ(std::adjacent_find(offsets.begin(), offsets.end()), offsets.end()) << "two blocks in one cell";
        }
    }
}

// Tick 1's middle card carries two rows of small glyphs under its own row,
// left-aligned on the carrier in columns of 56 units.
TEST_F(StaffRollWorld, TickOneCarriesTwoLeftAlignedRowsOfSmallGlyphs)
{
    HandleStaffRollEvent(1);
    const std::vector<int> carriers = SlotsOf(ObjectKind::TextCardCarrier);
    ASSERT_EQ(carriers.size(), 2u);
    ASSERT_EQ(ObjectPool[carriers[1]].scriptStep, 9);
    struct Row {
        int y;
        int blocks;
        int columns;
    };
    for (const Row& row : {Row{200, 20, 23}, Row{290, 19, 21}}) {
        SCOPED_TRACE("y " + std::to_string(row.y));
        int blocks = 0;
        int lastColumn = 0;
        for (int slot : BlocksOf(carriers[1])) {
            const GameObject& block = ObjectPool[slot];
            if (block.anchorY != row.y) {
                continue;
            }
            blocks++;
            EXPECT_EQ(block.anchorX % 56, 0);
            const int column = block.anchorX / 56 + 1;
            EXPECT_GT(column, lastColumn) << "in reading order";
            lastColumn = column;
            EXPECT_GE(block.frameBase, FirstSmallCardGlyph);
            EXPECT_LT(block.frameBase, CardGlyphFrames);
        }
        EXPECT_EQ(blocks, row.blocks);
        EXPECT_EQ(lastColumn, row.columns);
    }
    EXPECT_TRUE(BlocksOf(carriers[0]).size() == 9u);
}

struct RollCallCase {
    int tick;
    int kind;
    int step;
    int animFrameCount;   // 0: the spawn's own
    int animPeriod;
};

// The paraded figure comes first, its caption right after it.
TEST_F(StaffRollWorld, RollCallParadesEachFigureBeforeItsCaption)
{
    namespace K = ObjectKind;
    const RollCallCase cases[] = {
        {11, K::SmallEnemyD, 0, 0, 0},   {12, K::SmallEnemyD, 0, 0, 0},   {13, K::SmallEnemyD, 0, 0, 0},
        {14, K::SmallEnemyB, 0, 0, 0},   {15, K::SmallEnemyF, 0, 0, 0},   {16, K::SmallEnemyF, 0, 0, 0},
        {17, K::SmallEnemyA, 0, 0, 0},   {18, K::SmallEnemyA, 0, 0, 0},   {19, K::SmallEnemyA, 0, 8, 2},
        {20, K::SmallEnemyE, 0, 0, 0},   {21, K::SmallEnemyH, 0, 0, 0},   {22, K::SmallEnemyA, 0, 4, 4},
        {23, K::SmallEnemyA, 0, 6, 4},   {24, K::SmallEnemyA, 0, 0, 0},   {25, K::SmallEnemyC, 0, 0, 0},
        {26, K::SmallEnemyC, 0, 0, 0},   {27, K::SmallEnemyD, 0, 0, 0},   {28, K::SmallEnemyC, 0, 2, 4},
        {29, K::SmallEnemyC, 0, 2, 4},   {30, K::CarrierEnemy, 0, 0, 0},  {31, K::CarrierEnemy, 0, 0, 0},
        {32, K::CarrierEnemy, 0, 0, 0},  {33, K::CarrierEnemy, 0, 0, 0},  {34, K::CarrierEnemy, 60, 0, 0},
        {35, K::CarrierEnemy, 70, 0, 0}, {36, K::CarrierEnemy, 80, 0, 0}, {37, K::CarrierEnemy, 60, 0, 0},
        {38, K::CarrierEnemy, 70, 0, 0}, {39, K::CarrierEnemy, 80, 4, 4}, {40, K::CarrierEnemy, 60, 0, 0},
        {41, K::CarrierEnemy, 70, 0, 0}, {42, K::CarrierEnemy, 80, 0, 0}, {43, K::CarrierEnemy, 60, 0, 0},
        {44, K::CarrierEnemy, 70, 0, 0}, {45, K::CarrierEnemy, 80, 0, 0}, {46, K::CarrierEnemy, 80, 0, 0},
        {47, K::CarrierEnemy, 60, 0, 0}, {48, K::CarrierEnemy, 70, 0, 0}, {49, K::CarrierEnemy, 80, 0, 0},
        {50, K::FlyingMount, 60, 0, 0},  {51, K::CarrierEnemy, 60, 0, 0},
    };
    for (const RollCallCase& c : cases) {
        SCOPED_TRACE("tick " + std::to_string(c.tick));
        EmptyPool();
        HandleStaffRollEvent(c.tick);
        const std::vector<int> figures = SlotsOf(c.kind);
        const std::vector<int> carriers = SlotsOf(ObjectKind::TextCardCarrier);
        ASSERT_EQ(figures.size(), 1u);
        ASSERT_EQ(carriers.size(), 1u);
        EXPECT_EQ(carriers[0], figures[0] + 1);
        const GameObject& figure = ObjectPool[figures[0]];
        EXPECT_EQ(figure.posX, 1280);
        EXPECT_EQ(figure.posZ, SpawnDepth - 80);
        EXPECT_EQ(figure.scriptPattern, 11);
        EXPECT_EQ(figure.scriptStep, c.step - 1);
        EXPECT_EQ(figure.stepTimer, 1);
        EXPECT_EQ(figure.fireTimer, c.kind == ObjectKind::FlyingMount ? figure.fireTimer : -1)
            << "nothing is fired in the roll";
        if (c.animFrameCount != 0) {
            EXPECT_EQ(figure.animFrame, 0);
            EXPECT_EQ(figure.animFrameCount, c.animFrameCount);
            EXPECT_EQ(figure.animPeriod, c.animPeriod);
        }
        if (c.tick == 39) {
            EXPECT_EQ(figure.frameBase, 0);
        }
        EXPECT_EQ(ObjectPool[carriers[0]].scriptStep, 19);
    }
}

// The bosses' captions spell the names the rest of the game gives them, and
// the small fliers' captions run on one row whose last glyph counts them.
TEST_F(StaffRollWorld, RollCallCaptionsNameTheBossesAndCountTheFliers)
{
    for (const RollCallBossName& name : RollCallBossNames) {
        SCOPED_TRACE("tick " + std::to_string(name.tick));
        const int index = StaffRollTickIndex(name.tick);
        ASSERT_GE(index, 0);
        const CardRow& row = StaffRollCards[index].cards[0].rows[0];
        const int count = BuildBossNameText(name.character, 0);
        ASSERT_EQ(row.blocks, count);
        for (int i = 0; i < count; i++) {
            EXPECT_EQ(row.glyph[i], GlyphBuffer[i]) << i;
        }
    }
    const int countedTicks[] = {11, 12, 13, 20, 27};
    for (int d = 0; d < 5; d++) {
        const CardRow& row = StaffRollCards[StaffRollTickIndex(countedTicks[d])].cards[0].rows[0];
        EXPECT_EQ(row.glyph[row.blocks - 1], 2 + d) << "digit " << d + 1;
    }
}

// Without room a carrier is left out with its blocks, and the tick goes on:
// with one slot free, the first card takes it and no block finds room.
TEST_F(StaffRollWorld, WithoutRoomCardsAndBlocksAreLeftOut)
{
    FillPool(ObjectKind::Debris);
    EXPECT_EQ(HandleStaffRollEvent(54), 99);
    EXPECT_EQ(HandleStaffRollEvent(30), -1);
    ObjectPool[7] = GameObject{};
    EXPECT_EQ(HandleStaffRollEvent(3), -1);
    EXPECT_EQ(ObjectPool[7].kind, ObjectKind::TextCardCarrier);
    EXPECT_EQ(ObjectPool[7].scriptStep, -1);
}

// ---- glyph blocks ------------------------------------------------------------

TEST_F(StaffRollWorld, GlyphBlockFollowsItsCarrierOnlyWhileTheSlotHoldsOne)
{
    struct Case {
        const char* name;
        int carrierSlot;       // the block's state word
        int kindThere;         // kind put in slot 5 (0: none)
        bool followed;
    };
    const Case cases[] = {
        {"carrier", 5, ObjectKind::TextCardCarrier, true},
        {"other kind", 5, ObjectKind::SmallEnemyA, false},
        {"freed", 5, 0, false},
        {"none", -1, ObjectKind::TextCardCarrier, false},
        {"out of range", 300, ObjectKind::TextCardCarrier, false},
        {"far out", INT_MIN, ObjectKind::TextCardCarrier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyPool();
        GameObject& carrier = ObjectPool[5];
        carrier.kind = c.kindThere;
        carrier.posX = 1000;
        carrier.posY = -200;
        carrier.posZ = 300;
        carrier.angle = 45;
        carrier.scale = 2.5;
        carrier.facing = 1;
        carrier.alpha = 77;
        carrier.blendMode = 2;
        GameObject& block = ObjectPool[9];
        block.kind = ObjectKind::GlyphBlock;
        block.state = c.carrierSlot;
        block.anchorX = -136;
        block.anchorY = 200;
        block.anchorZ = 3;
        EXPECT_EQ(UpdateGlyphBlock(9), c.followed ? 0 : -1);
        if (!c.followed) {
            EXPECT_EQ(block.kind, ObjectKind::FreeSlot);
            EXPECT_EQ(carrier.kind, c.kindThere) << "the slot named is left alone";
            continue;
        }
        EXPECT_EQ(block.kind, ObjectKind::GlyphBlock);
        EXPECT_EQ(block.posX, 864);
        EXPECT_EQ(block.posY, 0);
        EXPECT_EQ(block.posZ, 303);
        EXPECT_EQ(block.angle, 45);
        EXPECT_EQ(block.scale, 2.5);
        EXPECT_EQ(block.facing, 1);
        EXPECT_EQ(block.alpha, 77);
        EXPECT_EQ(block.blendMode, 2);
    }
}

// A carrier far out with a large offset wraps as a 32-bit word would.
TEST_F(StaffRollWorld, GlyphBlockOffsetWrapsAtTheEdgeOfTheWord)
{
    ObjectPool[5].kind = ObjectKind::TextCardCarrier;
    ObjectPool[5].posX = INT_MAX;
    ObjectPool[9].kind = ObjectKind::GlyphBlock;
    ObjectPool[9].state = 5;
    ObjectPool[9].anchorX = 136;
    EXPECT_EQ(UpdateGlyphBlock(9), 0);
    EXPECT_EQ(ObjectPool[9].posX, INT_MIN + 135);
}

// Blocks of a card die with it, whichever slot order they ended up in.
TEST_F(StaffRollWorld, CardBlocksGoWithTheirCarrier)
{
    PoolCursor = 290;
    HandleStaffRollEvent(33);   // 17 blocks: the row wraps to the pool's start
    const std::vector<int> carriers = SlotsOf(ObjectKind::TextCardCarrier);
    ASSERT_EQ(carriers.size(), 1u);
    ASSERT_EQ(BlocksOf(carriers[0]).size(), 17u);
    ObjectPool[carriers[0]].kind = ObjectKind::FreeSlot;
    UpdateAllObjects();
    EXPECT_TRUE(SlotsOf(ObjectKind::GlyphBlock).empty());
}

// Where the cards come to stand, played through the update walk with the
// built script table. A card flies 113 whole steps from depth 720 and lands
// on the player plane on its 114th update. Its flat speed is the distance
// over 113 steps, truncated, and straight down is bearing 179, so each step
// goes trunc(speed x cos 1 degree) = speed - 1 down; the last step is cut at
// the plane: 640 -> speed 32, 31 a step, 3503 + 10 = 513; 960 -> 34 a step,
// 853; 1280 -> 36 a step, 1080. The card holds there, then goes, and its
// blocks with it in the same walk.
TEST_F(StaffRollWorld, CardsLandOnThePlaneAndHoldWhereTheirFlightEnds)
{
    ASSERT_EQ(BuildScriptTable(), 0);
    struct Case {
        int tick;
        int card;       // index among the tick's carriers
        int step;
        int landY;
        int removedOn;  // the update that removes the carrier
    };
    constexpr int LandsOn = 114;
    const Case cases[] = {
        {3, 0, 0, 513, LandsOn + 1 + 180},  {3, 1, 10, 853, LandsOn + 1 + 180},
        {11, 0, 20, 1080, LandsOn + 1 + 180}, {8, 0, 30, 513, LandsOn + 1 + 540},
        {8, 1, 10, 853, LandsOn + 1 + 180},  {1, 1, 10, 853, LandsOn + 1 + 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tick " + std::to_string(c.tick) + " card " + std::to_string(c.card));
        EmptyPool();
        HandleStaffRollEvent(c.tick);
        const std::vector<int> carriers = SlotsOf(ObjectKind::TextCardCarrier);
        ASSERT_LT(c.card, static_cast<int>(carriers.size()));
        const int slot = carriers[c.card];
        ASSERT_EQ(ObjectPool[slot].scriptStep, c.step - 1);
        const std::vector<int> blocks = BlocksOf(slot);
        ASSERT_FALSE(blocks.empty());
        int landedOn = 0;
        int removedOn = 0;
        for (int update = 1; update <= 700 && removedOn == 0; update++) {
            UpdateAllObjects();
            const GameObject& carrier = ObjectPool[slot];
            if (carrier.kind != ObjectKind::TextCardCarrier) {
                removedOn = update;
                for (int block : blocks) {
                    EXPECT_EQ(ObjectPool[block].kind, ObjectKind::FreeSlot) << "block " << block;
                }
                break;
            }
            ASSERT_EQ(carrier.posX, 1280) << "update " << update;
            if (landedOn == 0 && carrier.posZ == ViewDepth) {
                landedOn = update;
            }
            if (landedOn != 0) {
                ASSERT_EQ(carrier.posZ, ViewDepth) << "update " << update;
                ASSERT_EQ(carrier.posY, c.landY) << "update " << update;
                for (int block : blocks) {
                    const GameObject& b = ObjectPool[block];
                    ASSERT_EQ(b.posY, c.landY + b.anchorY) << "block " << block;
                    ASSERT_EQ(b.posZ, ViewDepth);
                }
            }
        }
        EXPECT_EQ(landedOn, LandsOn);
        EXPECT_EQ(removedOn, c.removedOn);
    }
}

// ---- the controller over the small world --------------------------------------

class StaffRollControllerWorld : public StaffRollWorld {
protected:
    void SetUp() override
    {
        StaffRollWorld::SetUp();
        HorizonStripFarObject = SpawnObject(ObjectKind::HorizonStripFar, 0, 0, 0);
        HorizonStripNearObject = SpawnObject(ObjectKind::HorizonStripNear, 0, 0, 0);
        controller_ = SpawnObject(ObjectKind::StageController, 0, 0, 0);
        StageControllerObject = controller_;
    }
    GameObject& Controller() { return ObjectPool[controller_]; }
    // One frame of the controller alone, aged first as the dispatcher does.
    int Step(int input = 0)
    {
        InputFlags = input;
        Controller().age += 1;
        return UpdateStaffRoll(controller_);
    }
    int controller_ = -1;
};

// The roll frees the focus only when it holds the player's ship, and holds
// no focus itself whatever the slot names; it moves only a figure its anchor
// still names.
TEST_F(StaffRollControllerWorld, SlotsKeptInWordsAreCheckedBeforeUse)
{
    struct Case {
        const char* name;
        int focusKind;    // what the focus slot holds at the start
        int focusSlot;
        bool shipFreed;
    };
    constexpr int Far = 250;   // beyond what the roll's spawns take
    const Case cases[] = {
        {"ship", ObjectKind::PlayerShip, Far, true},
        {"prompt", ObjectKind::ContinuePrompt, Far, false},
        {"a fade in the vehicle's old slot", ObjectKind::ScreenFade, Far, false},
        {"none", 0, -1, false},
        {"freed slot (the ending's vehicle)", 0, Far, false},
        {"out of range", 0, 4000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller().state = 0;
        ObjectPool[Far] = GameObject{};
        if (c.focusKind != 0) {
            ObjectPool[Far].kind = c.focusKind;
        }
        FocusObject = c.focusSlot;
        Step();
        EXPECT_EQ(ObjectPool[Far].kind, c.shipFreed ? ObjectKind::FreeSlot : c.focusKind);
        EXPECT_EQ(FocusObject, -1);
    }
    // A stale anchor: the skip leaves the object now in that slot alone.
    for (int anchor : {-1, Far, 300, INT_MAX}) {
        SCOPED_TRACE("anchor " + std::to_string(anchor));
        Controller().state = 1;
        Controller().anchorZ = anchor;
        ObjectPool[Far] = GameObject{};
        ObjectPool[Far].kind = ObjectKind::SmallEnemyA;
        Step(GameButton::Shot);
        EXPECT_EQ(ObjectPool[Far].velZ, 0);
        EXPECT_EQ(ObjectPool[Far].kind, ObjectKind::SmallEnemyA);
        EXPECT_EQ(Controller().state, 10);
        ASSERT_TRUE(IsPoolSlot(FocusObject));
        ObjectPool[FocusObject].kind = ObjectKind::FreeSlot;
    }
}

// The roll stands still while a hit freezes the world.
TEST_F(StaffRollControllerWorld, NothingMovesDuringAHitFreeze)
{
    HitFreezeState = 2;
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(Controller().state, 0);
    EXPECT_TRUE(SlotsOf(ObjectKind::StaffRollFlyer).empty());
    HitFreezeState = 0;
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Controller().state, 1);
}

// A game-over screen that finds no room ends the program, from the skip as
// from the end of the roll.
TEST_F(StaffRollControllerWorld, NoRoomForTheGameOverScreenEndsTheProgram)
{
    for (int state : {1, 2}) {
        SCOPED_TRACE("state " + std::to_string(state));
        Running = 1;
        Controller().state = state;
        Controller().age = 1;
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::FreeSlot) {
                object.kind = ObjectKind::Debris;
            }
        }
        Step(state == 1 ? GameButton::Shot : 0);
        EXPECT_EQ(Running, 0);
        EXPECT_EQ(Controller().state, 10);
        EXPECT_EQ(FocusObject, -1);
    }
}

// ---- the re-cut sprite sets ------------------------------------------------------

class StaffRollPictures : public StaffRollWorld {
protected:
    // In the game's folder, on a fresh platform with no picture loaded.
    void SetUp() override
    {
        ASSERT_EQ(StartHeadlessGame(), 0);
        StaffRollWorld::SetUp();
    }
    void TearDown() override
    {
        StaffRollWorld::TearDown();
        ShutDownPlatform();
    }
    static bool Alive(int handle)
    {
        int w = -1;
        return GetImageSize(handle, &w, nullptr) == 0;
    }
    static std::pair<int, int> SizeOf(int handle)
    {
        int w = 0;
        int h = 0;
        GetImageSize(handle, &w, &h);
        return {w, h};
    }
};

// The set takes its new pictures and its sizes from them: the width from the
// shadow, the height from frame 0, the centre halves of them. The default
// hit box and the radius are the set's load's, not the roll's to write.
TEST_F(StaffRollPictures, RollCallRecutsTheSetFromTheStagePicture)
{
    struct Case {
        int tick;
        int set;
        int frames;          // frames 0 .. frames - 1 cut
        int frameW, frameH;  // frame 0
        int shadowW, shadowH;
        int extraFrame;      // frame 62 cut too, or -1
    };
    const Case cases[] = {
        {11, ObjectKind::SmallEnemyD, 2, 82, 62, 82, 25, -1},
        {19, ObjectKind::SmallEnemyA, 8, 120, 120, 120, 27, -1},
        {20, ObjectKind::SmallEnemyE, 2, 82, 77, 82, 25, 62},
        {39, ObjectKind::CarrierEnemy, 4, 93, 72, 54, 21, -1},
        {46, ObjectKind::CarrierEnemy, 7, 54, 72, 54, 21, -1},
        {50, ObjectKind::FlyingMount, 6, 122, 72, 122, 23, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tick " + std::to_string(c.tick));
        EmptyPool();
        SpriteSet& set = SpriteSetTable[c.set];
        set.hitFlag = 0;
        set.hitX1 = 11;
        set.hitY1 = 12;
        set.hitX2 = 13;
        set.hitY2 = 14;
        set.radius = 15;
        HandleStaffRollEvent(c.tick);
        for (int i = 0; i < c.frames; i++) {
            EXPECT_TRUE(Alive(set.frames[i])) << "frame " << i;
        }
        EXPECT_EQ(SizeOf(set.frames[0]), std::make_pair(c.frameW, c.frameH));
        EXPECT_EQ(SizeOf(set.shadow), std::make_pair(c.shadowW, c.shadowH));
        if (c.extraFrame >= 0) {
            EXPECT_EQ(SizeOf(set.frames[c.extraFrame]), std::make_pair(c.frameW, c.frameH));
        }
        EXPECT_EQ(set.width, 8 * c.shadowW);
        EXPECT_EQ(set.height, 8 * c.frameH);
        EXPECT_EQ(set.shadowHeight, 8 * c.shadowH);
        EXPECT_EQ(set.centreX, 4 * c.shadowW);
        EXPECT_EQ(set.centreY, 4 * c.frameH);
        EXPECT_EQ(set.hitFlag, 1);
        EXPECT_EQ(set.hitX1, 11);
        EXPECT_EQ(set.hitY1, 12);
        EXPECT_EQ(set.hitX2, 13);
        EXPECT_EQ(set.hitY2, 14);
        EXPECT_EQ(set.radius, 15);
    }
}

// A re-cut deletes only the pictures the roll cut itself: what the set held
// from elsewhere stays alive, and the shadow never lands in a frame.
TEST_F(StaffRollPictures, RecutDeletesOnlyWhatTheRollCut)
{
    SpriteSet& set = SpriteSetTable[ObjectKind::SmallEnemyD];
    const int loaded = MakeImage(8, 8, 0);
    const int shared = MakeImage(8, 8, 0);
    ASSERT_TRUE(Alive(loaded));
    ASSERT_TRUE(Alive(shared));
    set.frames[0] = loaded;
    set.frames[1] = shared;
    set.shadow = shared;
    set.frames[62] = loaded;

    HandleStaffRollEvent(11);
    EXPECT_TRUE(Alive(loaded));
    EXPECT_TRUE(Alive(shared));
    EXPECT_EQ(set.frames[62], loaded) << "frame 62 is not the shadow";
    const int firstCut[3] = {set.frames[0], set.frames[1], set.shadow};
    for (int handle : firstCut) {
        EXPECT_TRUE(Alive(handle));
        EXPECT_NE(handle, loaded);
        EXPECT_NE(handle, shared);
    }

    // Frame 1 is taken over by another load before the next cut of the set.
    const int other = MakeImage(8, 8, 0);
    set.frames[1] = other;
    HandleStaffRollEvent(12);
    EXPECT_FALSE(Alive(firstCut[0]));
    EXPECT_FALSE(Alive(firstCut[2]));
    EXPECT_TRUE(Alive(other));
    EXPECT_TRUE(Alive(firstCut[1])) << "no longer the set's: left for the next load to release";
    EXPECT_TRUE(Alive(shared));
}

// ---- the whole roll through the main loop --------------------------------------

class StaffRollRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(StartHeadlessGame(), 0);
        for (int k = 0; k < 10; k++) {
            savedKeys_[k] = KeyConfig[k];
            KeyConfig[k] = 0x10 << k;
        }
        if (const char* dir = std::getenv("ZV_FRAME_DIR")) {
            frameDir_ = dir;
            std::filesystem::create_directories(frameDir_);
        } else {
            HeadlessSkipDrawing(true);
        }
        StageNumber = 99;
        ReplayState = 0;
        ASSERT_EQ(StartStage(0, 1), 0);
    }
    void TearDown() override
    {
        std::copy(savedKeys_, savedKeys_ + 10, KeyConfig);
        ReplayState = ReplayStateValue::Idle;
        HeadlessSetInputScript({});
        ShutDownPlatform();
    }

    void Frame(int pad = 0)
    {
        HeadlessInput input;
        input.padButtons = pad;
        HeadlessSetInputScript(std::vector<HeadlessInput>(2, input));
        RunMainLoopPass();
        frames_++;
        gameOversSeen_ = std::max(gameOversSeen_, CountKind(ObjectKind::GameOver));
        if (ObjectOfKind(lastGameOver_, ObjectKind::GameOver) == nullptr) {
            for (int slot = 0; slot < ObjectPoolSize; slot++) {
                if (ObjectPool[slot].kind == ObjectKind::GameOver && slot != lastGameOver_) {
                    lastGameOver_ = slot;
                    gameOversOpened_++;
                }
            }
        }
    }
    bool RunUntil(const std::function<bool()>& done, int limit, int pad = 0)
    {
        for (int i = 0; i < limit && !done(); i++) {
            Frame(pad);
        }
        return done();
    }
    void Save(const char* name)
    {
        if (frameDir_.empty()) {
            return;
        }
        const std::string path = frameDir_ + "/" + name + ".bmp";
        EXPECT_TRUE(WriteSurfaceBmp(HeadlessPresentedFrame(), path.c_str())) << path;
    }
    static GameObject* Controller() { return ObjectOfKind(StageControllerObject, ObjectKind::StageController); }
    static int CountKind(int kind)
    {
        int count = 0;
        for (const GameObject& object : ObjectPool) {
            count += object.kind == kind ? 1 : 0;
        }
        return count;
    }
    static int FocusKind() { return IsPoolSlot(FocusObject) ? ObjectPool[FocusObject].kind : 0; }

    int savedKeys_[10] = {};
    int frames_ = 0;
    int gameOversSeen_ = 0;
    int gameOversOpened_ = 0;
    int lastGameOver_ = -1;
    std::string frameDir_;
};

// The first frame takes the ship away, stands the heroine at the bottom of
// the player plane, raises the horizon, starts the theme and sends tick 0;
// tick 1 follows 360 frames later.
TEST_F(StaffRollRun, FirstFrameSetsTheSceneAndTheClockTicksEvery360Frames)
{
    const int ship = FocusObject;
    ASSERT_NE(ObjectOfKind(ship, ObjectKind::PlayerShip), nullptr);
    HeadlessRecordSoundCalls(true);
    Frame();
    EXPECT_EQ(ObjectPool[ship].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(FocusObject, -1);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->state, 1);
    EXPECT_EQ(TimelineCursor, 1);
    EXPECT_EQ(CountKind(ObjectKind::TextCardCarrier), 1);

    const GameObject* figure = ObjectOfKind(Controller()->anchorZ, ObjectKind::StaffRollFlyer);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->posX, 1280);
    EXPECT_EQ(figure->posY, 1920 - SpriteSetTable[ObjectKind::StaffRollFlyer].height / 2);
    EXPECT_EQ(SpriteSetTable[ObjectKind::StaffRollFlyer].height, FlyerHeight);
    EXPECT_EQ(figure->posZ, ViewDepth);
    EXPECT_EQ(figure->frameBase, 4);
    EXPECT_EQ(figure->animFrameCount, 4);
    EXPECT_EQ(figure->animPeriod, 4);
    EXPECT_EQ(figure->scriptPattern, 0);

    EXPECT_EQ(ObjectPool[HorizonStripFarObject].phase, 1) << "rising";
    EXPECT_EQ(GroundTints.floorTarget[1], 170);
    EXPECT_EQ(GroundTints.ceilingTarget[0], 100);
    EXPECT_EQ(VanishingPointX, 160);
    EXPECT_EQ(HorizonY, 200);
    const auto& calls = HeadlessSoundCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const HeadlessSoundCall& call) {
        return call.name == "LoadSoundFile" && call.path == "music\\ZV_main.ogg";
    }));
    HeadlessRecordSoundCalls(false);

    RunUntil([] { return false; }, 359);
    EXPECT_EQ(TimelineCursor, 1) << "360 frames after tick 0's";
    Frame();
    EXPECT_EQ(TimelineCursor, 2) << "the 361st frame";
    EXPECT_EQ(CountKind(ObjectKind::TextCardCarrier), 2) << "tick 0's card is gone, tick 1's two are there";
    Save("roll_tick1_arrives");
    RunUntil([] { return false; }, 130);
    Save("roll_tick1_cards");
}

// Left alone, the roll sends ticks 0 to 54, waits for the field to empty
// and opens one game-over screen, which hands over to the ranking.
TEST_F(StaffRollRun, WithoutASkipTheRollEndsInOneGameOverScreen)
{
    struct Shot {
        int frame;
        const char* name;
    };
    const Shot shots[] = {{130, "roll_tick0"},      {360 * 4 + 130, "roll_tick4"},  {360 * 8 + 400, "roll_tick8"},
                          {360 * 11 + 130, "roll_tick11"}, {360 * 19 + 130, "roll_tick19"},
                          {360 * 37 + 130, "roll_tick37"}, {360 * 50 + 130, "roll_tick50"},
                          {360 * 53 + 130, "roll_tick53"}};
    int tickFrames[56] = {};
    int lastCursor = 0;
    for (const Shot& shot : shots) {
        while (frames_ < shot.frame) {
            Frame();
            if (TimelineCursor != lastCursor) {
                lastCursor = TimelineCursor;
                tickFrames[std::min(lastCursor, 55)] = frames_;
            }
        }
        Save(shot.name);
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            if (TimelineCursor != lastCursor) {
                lastCursor = TimelineCursor;
                tickFrames[std::min(lastCursor, 55)] = frames_;
            }
            return Controller()->state != 1;
        },
        19440));
    EXPECT_EQ(TimelineCursor, 55);
    for (int tick = 0; tick <= 54; tick++) {
        EXPECT_EQ(tickFrames[tick + 1], 1 + 360 * tick) << "tick " << tick;
    }
    EXPECT_EQ(Controller()->state, 2);
    EXPECT_EQ(Controller()->countdown, 0);
    const GameObject* figure = ObjectOfKind(Controller()->anchorZ, ObjectKind::StaffRollFlyer);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->velZ, 2);
    EXPECT_EQ(gameOversSeen_, 0);

    ASSERT_TRUE(RunUntil([] { return FocusKind() == ObjectKind::GameOver; }, 2000));
    EXPECT_EQ(ObjectOfKind(Controller()->anchorZ, ObjectKind::StaffRollFlyer), nullptr) << "flown away first";
    EXPECT_EQ(Controller()->state, 10);
    Save("roll_game_over");
    ASSERT_TRUE(RunUntil([] { return FocusKind() == ObjectKind::RankingDisplay; }, 400));
    EXPECT_EQ(gameOversOpened_, 1);
    RunUntil([] { return false; }, 160);
    Save("roll_ranking");
}

struct SkipCase {
    const char* name;
    int assigned;     // pad bit of the first game button
    int held;         // pad bits held
    bool skips;
};

// The skip reads the first game button through the key assignment, as a
// playback gives the recorded button back, not the raw pad bit.
TEST_F(StaffRollRun, SkipReadsTheFirstButtonThroughTheAssignment)
{
    const SkipCase cases[] = {
        {"default shot key", 0x10, 0x10, true},
        {"shot moved to another button", 0x40, 0x40, true},
        {"raw bit of a moved shot", 0x40, 0x10, false},
        {"another button", 0x10, 0x20, false},
        {"no key assigned", 0, 0x10, false},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(StartStage(0, 1), 0);
        KeyConfig[0] = c.assigned;
        Frame(c.held);
        ASSERT_NE(Controller(), nullptr);
        EXPECT_EQ(CountKind(ObjectKind::TextCardCarrier), 1) << "tick 0 is sent before the skip is read";
        EXPECT_EQ(Controller()->state, c.skips ? 10 : 1);
        EXPECT_EQ(FocusKind(), c.skips ? ObjectKind::GameOver : 0);
        if (c.skips) {
            const GameObject* figure = ObjectOfKind(Controller()->anchorZ, ObjectKind::StaffRollFlyer);
            ASSERT_NE(figure, nullptr);
            EXPECT_EQ(figure->velZ, 2);
            // Still held: no press on the game-over screen.
            RunUntil([] { return false; }, 20, c.held);
            EXPECT_EQ(FocusKind(), ObjectKind::GameOver);
            EXPECT_LT(ObjectPool[FocusObject].age, 100);
        }
    }
}

// A roll recorded with the shot on one pad bit and played back with the
// shot on another skips on the same frame.
TEST_F(StaffRollRun, APlaybackSkipsWhereItsRecordingDid)
{
    constexpr int SkipFrame = 101;
    ReplayState = ReplayStateValue::StartRecording;
    RunUntil([] { return false; }, SkipFrame - 1);
    Frame(0x10);
    ASSERT_EQ(Controller()->state, 10);
    RunUntil([] { return false; }, 5);
    ReplayState = ReplayStateValue::Idle;

    KeyConfig[0] = 0x40;
    KeyConfig[2] = 0x10;
    StageNumber = ReplayBuffer[0].flags;
    ASSERT_EQ(StartStage(0, 1), 0);
    ReplayState = ReplayStateValue::StartPlayback;
    frames_ = 0;
    RunUntil([] { return false; }, SkipFrame - 1);
    ASSERT_EQ(ReplayState, ReplayStateValue::Playing);
    EXPECT_EQ(Controller()->state, 1);
    Frame();
    EXPECT_EQ(Controller()->state, 10);
    EXPECT_EQ(FocusKind(), ObjectKind::RankingDisplay) << "a playback's game over gives way at once";
}

// A skip leaves what is in flight to fly on under the game-over screen: the
// roll call's figure and its caption card with all its blocks.
TEST_F(StaffRollRun, ASkipLeavesTheCardsAndFiguresInFlight)
{
    Frame();
    int tickZeroCard = -1;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        tickZeroCard = ObjectPool[slot].kind == ObjectKind::TextCardCarrier ? slot : tickZeroCard;
    }
    Controller()->age = 360 * 11 - 1;
    TimelineCursor = 11;
    Frame(GameButton::Shot);
    ASSERT_EQ(FocusKind(), ObjectKind::GameOver);
    int figure = -1;
    int caption = -1;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        figure = ObjectPool[slot].kind == ObjectKind::SmallEnemyD ? slot : figure;
        if (ObjectPool[slot].kind == ObjectKind::TextCardCarrier && slot != tickZeroCard) {
            caption = slot;
        }
    }
    ASSERT_NE(figure, -1);
    ASSERT_NE(caption, -1);
    const int figureZ = ObjectPool[figure].posZ;
    const int captionZ = ObjectPool[caption].posZ;

    RunUntil([] { return false; }, 30);
    EXPECT_EQ(FocusKind(), ObjectKind::GameOver);
    ASSERT_NE(ObjectOfKind(figure, ObjectKind::SmallEnemyD), nullptr);
    ASSERT_NE(ObjectOfKind(caption, ObjectKind::TextCardCarrier), nullptr);
    EXPECT_LT(ObjectPool[figure].posZ, figureZ) << "the figure flies on";
    EXPECT_LT(ObjectPool[caption].posZ, captionZ) << "the card flies on";
    int blocks = 0;
    for (const GameObject& object : ObjectPool) {
        blocks += object.kind == ObjectKind::GlyphBlock && object.state == caption ? 1 : 0;
    }
    EXPECT_EQ(blocks, 6);
}

// A skip held on the very frame of tick 54 ends the roll alone: one
// game-over screen, however long the field takes to empty.
TEST_F(StaffRollRun, SkipOnTheFrameOfTheLastTickOpensOneGameOverScreen)
{
    Frame();
    Controller()->age = 360 * 54 - 1;
    TimelineCursor = 54;
    Frame(GameButton::Shot);
    EXPECT_EQ(TimelineCursor, 55);
    EXPECT_EQ(Controller()->state, 10);
    EXPECT_EQ(FocusKind(), ObjectKind::GameOver);
    // The game-over screen hands over to the ranking before the heroine is
    // gone; no second screen opens behind it once the field is empty.
    const int figure = Controller()->anchorZ;
    ASSERT_TRUE(RunUntil([figure] { return ObjectOfKind(figure, ObjectKind::StaffRollFlyer) == nullptr; }, 700));
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(FocusKind(), ObjectKind::RankingDisplay);
    EXPECT_EQ(gameOversOpened_, 1);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->state, 10);
}

}  // namespace
