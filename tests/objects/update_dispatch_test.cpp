// The per-frame walk: ageing, the depth keys, the freeze and the time stop.
#include <climits>
#include <vector>

#include "objects/update_dispatch.h"
#include "world_fixture.h"

namespace {

constexpr int KindWithoutUpdate = 45;

std::vector<DepthKey> Keys()
{
    return std::vector<DepthKey>(DepthOrderList, DepthOrderList + DepthOrderCount);
}

TEST_F(WorldTest, TheWalkAgesAndListsEveryLiveObjectInSlotOrder)
{
    const struct {
        int slot;
        int depth;
        int age;
    } objects[] = {{3, 500, 1}, {0, -20, 65535}, {299, 40, INT_MAX}, {150, 40, -7}};
    for (const auto& o : objects) {
        ObjectPool[o.slot].kind = KindWithoutUpdate;
        ObjectPool[o.slot].posZ = o.depth;
        ObjectPool[o.slot].age = o.age;
    }
    AppendDepthKey(1, 1);   // last frame's key is dropped
    EXPECT_EQ(UpdateAllObjects(), 0);
    EXPECT_EQ(Keys(), (std::vector<DepthKey>{MakeDepthKey(-20, 0), MakeDepthKey(500, 3), MakeDepthKey(40, 150),
                                             MakeDepthKey(40, 299)}));
    EXPECT_EQ(ObjectPool[3].age, 2);
    EXPECT_EQ(ObjectPool[0].age, 0) << "65535 is followed by 0";
    EXPECT_EQ(ObjectPool[299].age, 0) << "a damaged age wraps without overflowing";
    EXPECT_EQ(ObjectPool[150].age, -6) << "the remainder keeps the sign of the age";
    EXPECT_EQ(ObjectPool[1].age, 0) << "free slots are skipped";
}

TEST_F(WorldTest, AHitBecomesTheFreezeAtTheNextWalk)
{
    const struct {
        int before;
        int after;
    } cases[] = {{0, 0}, {1, 2}, {2, 2}};
    for (const auto& c : cases) {
        HitFreezeState = c.before;
        UpdateAllObjects();
        EXPECT_EQ(HitFreezeState, c.after) << c.before;
    }
}

TEST_F(WorldTest, TheFreezeStillAgesAndListsObjects)
{
    HitFreezeState = 2;
    ObjectPool[9].kind = ObjectKind::SmallEnemyA;
    ObjectPool[9].age = 10;
    ObjectPool[9].posZ = 300;
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[9].age, 11);
    EXPECT_EQ(Keys(), std::vector<DepthKey>{MakeDepthKey(300, 9)});
}

TEST_F(WorldTest, TimeStopLeavesAllButSixKindsUntouchedButListed)
{
    const int runningKinds[] = {ObjectKind::Boss17, ObjectKind::FlashRing, ObjectKind::AttackNameBanner,
                                ObjectKind::StageBoundEffect, ObjectKind::PulsingAttachment, ObjectKind::Orbiter};
    const int stoppedKinds[] = {ObjectKind::SmallEnemyA, ObjectKind::PlayerShip, ObjectKind::EnemyBulletA,
                                KindWithoutUpdate, ObjectKind::StageController};
    int slot = 0;
    for (int kind : runningKinds) {
        ObjectPool[slot].kind = kind;
        ObjectPool[slot].age = 5;
        ObjectPool[slot].stepTimer = -1;   // no script
        ObjectPool[slot].posZ = 500;
        slot++;
    }
    for (int kind : stoppedKinds) {
        ObjectPool[slot].kind = kind;
        ObjectPool[slot].age = 5;
        ObjectPool[slot].posZ = 600;
        ObjectPool[slot].velX = 9;
        slot++;
    }
    TimeStopFlag = 1;
    UpdateAllObjects();
    EXPECT_EQ(DepthOrderCount, slot) << "every object keeps its key";
    for (int i = 0; i < slot; i++) {
        const bool runs = i < 6;
        EXPECT_EQ(ObjectPool[i].age, runs ? 6 : 5) << "kind " << ObjectPool[i].kind;
        if (!runs) {
            EXPECT_EQ(ObjectPool[i].posX, 0) << "kind " << ObjectPool[i].kind;
        }
    }
}

}  // namespace
