// The record's layout and reset values, the next-fit slot search and the
// bulk reset.
#include <cstring>

#include "objects/spawn.h"
#include "world_fixture.h"

namespace {

// Reads the object's bytes as 4-byte words, so word 19 is bytes 76 to 79; memcpy copies them into
// an int instead of reading an int from the middle of the record.
int Word(const GameObject& object, int word)
{
    int value;
    std::memcpy(&value, reinterpret_cast<const char*>(&object) + 4 * word, 4);
    return value;
}

TEST_F(WorldTest, ResetWritesEveryDefaultAndKeepsTheLastWord)
{
    GameObject object;
    // Filling every byte with 0x5A makes any word the reset skips read 0x5A5A5A5A, which tells a
    // written 0 apart from an untouched word.
    std::memset(static_cast<void*>(&object), 0x5A, sizeof object);
    ResetGameObject(object);
    // Word numbers with a reset value other than 0; every other word is 0.
    const struct {
        int word;
        int value;
    } nonZero[] = {
        {19, 255}, {20, 255}, {26, 16}, {27, 4}, {28, 1}, {30, -1}, {32, 1}, {34, 4}, {35, 1},
        {36, 1}, {40, -1}, {43, -1}, {46, -1}, {53, -1}, {54, 100}, {62, 1}, {65, 1}, {66, 1},
        {73, -1}, {82, -1}, {83, -1}, {84, -1}, {85, -1}, {88, 1},
    };
    for (int word = 0; word < 89; word++) {
        // Words 4 and 5 get no integer check here; the scale is checked as a double after the
        // loop.
        if (word == 4 || word == 5) {
            continue;
        }
        int expected = 0;
        // A word absent from the table is expected to be 0.
        for (const auto& entry : nonZero) {
            if (entry.word == word) {
                expected = entry.value;
            }
        }
        EXPECT_EQ(Word(object, word), expected) << "word " << word;
    }
    EXPECT_EQ(object.scale, 1.0);
    // So the reset writes words 0 to 88 and stops before word 89.
    EXPECT_EQ(Word(object, 89), 0x5A5A5A5A) << "word 89 keeps its value";
}

TEST_F(WorldTest, SlotSearchIsNextFitFromTheCursorsOwnSlot)
{
    struct Case {
        int cursor;
        int freeSlot;     // the only free slot
        int expected;
        int cursorAfter;
    };
    const Case cases[] = {
        {250, 10, 10, 10},    // wraps past 299
        {10, 10, 10, 10},     // the cursor's own slot first
        {300, 0, 0, 0},       // out of range counts as 0
        {-5, 3, 3, 3},
        {299, 299, 299, 299},
    };
    // Refilling the whole pool for each case leaves exactly one free slot, so the search can only
    // succeed there.
    for (const Case& c : cases) {
        FillPool(ObjectKind::SmallEnemyA);
        ObjectPool[c.freeSlot].kind = ObjectKind::FreeSlot;
        PoolCursor = c.cursor;
        // The search starts on the cursor's own slot: from 250 it tries 250 to 299, wraps to 0 and
        // stops at 10, and the cursor is left on the slot it found.
        EXPECT_EQ(AllocObjectSlot(), c.expected) << c.cursor;
        EXPECT_EQ(PoolCursor, c.cursorAfter) << c.cursor;
        EXPECT_EQ(AllocObjectSlot(), c.expected) << "the slot is not taken until a kind is written";
    }
    // No case was refused, so the refusal sound never played.
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0);
}

TEST_F(WorldTest, AFullPoolBeepsOnceForEveryRefusalAndKeepsTheCursor)
{
    FillPool(ObjectKind::SmallEnemyA);
    PoolCursor = 123;
    // The raw search and the spawn both refuse, and each plays the refusal sound once, hence the
    // count of 2 below.
    EXPECT_EQ(AllocObjectSlot(), -1);
    EXPECT_EQ(SpawnObject(ObjectKind::SmallEnemyA, 0, 0, 0), -1);
    EXPECT_EQ(PoolCursor, 123);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 2);
    EXPECT_EQ(DepthOrderCount, 0) << "a refused spawn makes no depth key";
}

TEST_F(WorldTest, BulkResetKeepsOnlyTheNamedSlot)
{
    // -1 and 300 name no slot, so with them every slot is freed.
    for (int keep : {-1, 0, 150, 299, 300}) {
        FillPool(ObjectKind::SmallEnemyA);
        // posX set to the slot index and age 77 mark each record, which shows that the kept slot
        // is untouched and the freed slots are zeroed.
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            ObjectPool[slot].posX = slot;
            ObjectPool[slot].age = 77;
        }
        PoolCursor = 42;
        EXPECT_EQ(ResetAllObjectsExcept(keep), 0);
        EXPECT_EQ(PoolCursor, 0);
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (slot == keep) {
                EXPECT_EQ(ObjectPool[slot].kind, ObjectKind::SmallEnemyA);
                EXPECT_EQ(ObjectPool[slot].posX, slot);
                EXPECT_EQ(ObjectPool[slot].age, 77);
            } else {
                // ASSERT stops at the first bad slot instead of reporting up to 299 failures for
                // one keep value.
                ASSERT_EQ(ObjectPool[slot].kind, ObjectKind::FreeSlot) << keep << " " << slot;
                ASSERT_EQ(ObjectPool[slot].posX, 0);
            }
        }
    }
}

TEST_F(WorldTest, AFreedObjectKeepsItsWordsUntilTheSlotIsReused)
{
    const int slot = SpawnObject(ObjectKind::SmallEnemyA, 100, 200, 300);
    ASSERT_GE(slot, 0);
    // Freeing here only rewrites the kind, so the position words survive until the spawn below,
    // which is expected to reuse this slot, writes new ones.
    ObjectPool[slot].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(ObjectPool[slot].posX, 100);
    EXPECT_EQ(ObjectPool[slot].posZ, 300);
    EXPECT_EQ(SpawnObject(ObjectKind::SmallEnemyB, 1, 2, 3), slot);
    EXPECT_EQ(ObjectPool[slot].posX, 1);
}

TEST_F(WorldTest, SlotHoldersAreCheckedBeforeThePoolIsIndexed)
{
    // ObjectOfKind answers only for an index inside the pool whose slot holds exactly the kind
    // asked for; LiveObject answers for slot 7 because it holds a kind.
    ObjectPool[7].kind = ObjectKind::StageController;
    EXPECT_EQ(ObjectOfKind(7, ObjectKind::StageController), &ObjectPool[7]);
    EXPECT_EQ(ObjectOfKind(7, ObjectKind::ScoreWatcher), nullptr) << "stale: another kind";
    EXPECT_EQ(ObjectOfKind(-1, ObjectKind::StageController), nullptr);
    EXPECT_EQ(ObjectOfKind(300, ObjectKind::StageController), nullptr);
    // Slot 8 is not live, as LiveObject(8) shows below, yet asking for FreeSlot there still yields
    // null.
    EXPECT_EQ(ObjectOfKind(8, ObjectKind::FreeSlot), nullptr);
    EXPECT_EQ(LiveObject(7), &ObjectPool[7]);
    EXPECT_EQ(LiveObject(8), nullptr);
    EXPECT_EQ(LiveObject(-1), nullptr);
}

TEST_F(WorldTest, DepthKeysOrderByDepthThenSlotAtAnyDepth)
{
    // (40 << 16) + 5 is 2621445: the depth sits above the low 16 bits and the slot in them.
    EXPECT_EQ(MakeDepthKey(40, 5), (40 << 16) + 5);
    const struct {
        int depth;
        int slot;
    } cases[] = {{0, 0}, {40, 5}, {-3, 299}, {32768, 17}, {2000000, 299}, {-2000000, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(SlotOfDepthKey(MakeDepthKey(c.depth, c.slot)), c.slot) << c.depth;
    }
    // Depth decides first, so depth -1 with slot 299 still sorts before depth 0 with slot 0; equal
    // depths fall back to the slot.
    EXPECT_LT(MakeDepthKey(-1, 299), MakeDepthKey(0, 0));
    EXPECT_LT(MakeDepthKey(32767, 299), MakeDepthKey(32768, 0)) << "no overflow past 16 bits of depth";
    EXPECT_LT(MakeDepthKey(40, 3), MakeDepthKey(40, 4));
}

}  // namespace
