/*
 * Checks HalfShotSpeed and QuarterShotSpeed, the ClockRunning counter and the StandingBoss check,
 * each against the boss fixture.
 */
#include "bosses/boss_frame_basics.h"

#include "boss_fixture.h"
#include "framework/level_parameters.h"
#include "objects/depth_order.h"

namespace {

class BossFrameBasicsTest : public BossTest {};

TEST_F(BossFrameBasicsTest, SlowedShotSpeedsNeverFallBelowOne)
{
    struct Case {
        int speed, half, quarter;
    };
    // The expected values are EnemyShotSpeed halved or quartered with truncation, then raised to
    // at least 1. For example, 13 gives 6 and 3, 7 gives 3 and 1, and negative speeds give 1.
    const Case cases[] = {{-6, 1, 1}, {0, 1, 1}, {1, 1, 1}, {3, 1, 1}, {4, 2, 1}, {7, 3, 1}, {8, 4, 2}, {13, 6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shot speed " << c.speed);
        EnemyShotSpeed = c.speed;
        EXPECT_EQ(HalfShotSpeed(), c.half);
        EXPECT_EQ(QuarterShotSpeed(), c.quarter);
    }
}

TEST_F(BossFrameBasicsTest, ClockCountsOnAndRunsFromItsMark)
{
    GameObject boss{};
    // ClockRunning counts countdown up by one per call and reports true on the call that reaches
    // the mark, which is 0 by default. From -2 it is false and then true; from 0 with mark 3 it is
    // true on the third call.
    boss.countdown = -2;
    EXPECT_FALSE(ClockRunning(boss));
    EXPECT_TRUE(ClockRunning(boss));
    EXPECT_EQ(boss.countdown, 0);
    EXPECT_FALSE(ClockRunning(boss, 3));
    EXPECT_FALSE(ClockRunning(boss, 3));
    EXPECT_TRUE(ClockRunning(boss, 3));
}

// Only a boss that has fallen runs its death; a slot outside the pool or a
// frozen world leaves everything as it was.
TEST_F(BossFrameBasicsTest, StandingBossTellsTheFourOpeningsApart)
{
    const int cancel[5] = {ObjectKind::EnemyBulletD, -1, -1, -1, -1};
    const int boss = SpawnObject(ObjectKind::Boss11, 1000, 500, 300);
    ASSERT_GE(boss, 0);
    SpawnObject(ObjectKind::EnemyBulletD, 0, 0, 200);

    for (const int slot : {-1, ObjectPoolSize, 4000}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(StandingBoss(slot, ObjectKind::Boss11, cancel), nullptr);
    }
    EXPECT_EQ(StandingBoss(boss, ObjectKind::Boss11, cancel), &ObjectPool[boss]);

    // With HitFreezeState 2 a live boss is reported as not standing and the bullet survives. Once
    // the slot is freed, the listed bullets go and one BossExplosion is left.
    HitFreezeState = 2;
    EXPECT_EQ(StandingBoss(boss, ObjectKind::Boss11, cancel), nullptr);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 1);
    HitFreezeState = 0;

    ObjectPool[boss].kind = ObjectKind::FreeSlot;
    EXPECT_EQ(StandingBoss(boss, ObjectKind::Boss11, cancel), nullptr);
    EXPECT_EQ(CountKind(ObjectKind::EnemyBulletD), 0);
    EXPECT_EQ(CountKind(ObjectKind::BossExplosion), 1);
}

}  // namespace
