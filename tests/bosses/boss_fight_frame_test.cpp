/*
 * Checks the boss fight frame routines using a fixture that spawns a Boss3 of size 400 by 300 at
 * (1000, 500, 300) with 16 hit points. Most cases call ChangeBossAttack with the request built by
 * Change(). They then read the pool, the attack timer object, TimeRecords, the score and the two
 * SceneWork holders. SceneWork[0] holds the screen dim and SceneWork[1] the attack name banner.
 * Other cases cover the half-health threshold, centre points, the boss death step, orbiters,
 * long-fight escalation, spawning a boss in its final form and companion lists.
 */
#include "boss_fixture.h"

namespace {

class BossFightFrameTest : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        // The 400 by 300 size gives the centre (1200, 650) that the centre test checks for hit
        // shape 0.
        SetKindSize(ObjectKind::Boss3, 400, 300);
        boss = SpawnObject(ObjectKind::Boss3, 1000, 500, 300);
        ASSERT_GE(boss, 0);
        // Set to 16 so the refill 0 case has a known value to find unchanged.
        ObjectPool[boss].hitPoints = 16;
    }

    // Every field is set, so each case starts from the same request and changes only the field it
    // is about. The ceremony test reads back phase 5, age 23 and banner frame 4, which match
    // nextPhase, nextAge and bannerIndex. It also reads timer anchors 3 and 2, which match boss
    // and nextAttack.
    static BossAttackChange Change()
    {
        BossAttackChange change{};
        change.boss = 3;
        change.nextAttack = 2;
        change.cancelKinds[0] = ObjectKind::EnemyBulletA;
        change.cancelKinds[1] = ObjectKind::EnemyBulletB;
        // -1 fills the unused entries of the five, so only the two bullet kinds above are
        // cancelled.
        change.cancelKinds[2] = -1;
        change.cancelKinds[3] = -1;
        change.cancelKinds[4] = -1;
        change.refill = 1;
        change.nextPhase = 5;
        change.nextAge = 23;
        change.freePrevious = 1;
        change.bannerIndex = 4;
        change.character = 2;
        change.startPoint = 6;
        change.secondPortrait = 0;
        return change;
    }

    // Slot of the spawned boss; it is -1 only before SetUp runs.
    int boss = -1;
};

TEST_F(BossFightFrameTest, ThresholdIsStrictlyBelowHalf)
{
    struct Case {
        int hitPoints, maxHitPoints;
        bool passed;
    };
    // The expectations follow a comparison with the truncated half. 51 halves to 25, so 25 of 51
    // has not passed while 24 has. 17 of 34 sits exactly on the line and has not passed.
    const Case cases[] = {{25, 50, false}, {24, 50, true}, {25, 51, false}, {24, 51, true}, {0, 50, true},
                          {17, 34, false}, {16, 34, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitPoints << " of " << c.maxHitPoints);
        GameObject object;
        object.hitPoints = c.hitPoints;
        object.maxHitPoints = c.maxHitPoints;
        EXPECT_EQ(AttackThresholdPassed(object), c.passed);
    }
}

TEST_F(BossFightFrameTest, CentresTruncateHalvesAndHonourThePointShape)
{
    // Both halves truncate. 101 / 2 is 50, so -301 + 50 gives -251. 51 / 2 is 25, so 700 + 25
    // gives 725.
    SetKindSize(ObjectKind::PlayerShip, 101, 51);
    PlayerRecord.kind = ObjectKind::PlayerShip;
    PlayerRecord.posX = -301;
    PlayerRecord.posY = 700;
    int x = 0;
    int y = 0;
    PlayerCentre(&x, &y);
    EXPECT_EQ(x, -251);
    EXPECT_EQ(y, 725);

    // Hit shape 0 adds half the kind's size to the position; hit shape 1 uses the position itself
    // as the centre.
    ObjectPool[boss].hitShape = 0;
    ObjectPool[boss].posX = 1000;
    ObjectPool[boss].posY = 500;
    ObjectCentre(ObjectPool[boss], &x, &y);
    EXPECT_EQ(x, 1200);
    EXPECT_EQ(y, 650);
    ObjectPool[boss].hitShape = 1;
    ObjectCentre(ObjectPool[boss], &x, &y);
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, 500);
}

TEST_F(BossFightFrameTest, AttackChangeRunsTheWholeCeremony)
{
    // The 120 timer updates after StartTimedAttack(3, 1) are what the change is expected to store
    // in TimeRecords[1][3][1], with Difficulty 1 coming from the fixture.
    StartTimedAttack(3, 1);
    for (int i = 0; i < 120; i++) {
        UpdateAttackTimer(AttackTimerObject);
    }
    // Only EnemyBulletA is in the cancel list, so this bullet should become one CancelSpark while
    // the EnemyBulletC one is left alone.
    const int bullet = SpawnObject(ObjectKind::EnemyBulletA, 10, 20, 200);
    const int otherBullet = SpawnObject(ObjectKind::EnemyBulletC, 10, 20, 200);
    // Nonzero values make the resets visible: countdown should return to 0, age to nextAge 23 and
    // hitMode to 2.
    ObjectPool[boss].countdown = 300;
    ObjectPool[boss].age = 999;
    ObjectPool[boss].hitMode = 0;

    ChangeBossAttack(boss, Change());

    const GameObject& b = ObjectPool[boss];
    EXPECT_EQ(TimeRecords[1][3][1], 120);
    EXPECT_GT(PlayerRecord.score, 0);
    EXPECT_EQ(Timer().anchorY, 3);
    EXPECT_EQ(Timer().anchorZ, 2);
    EXPECT_EQ(Timer().timer, (4 + 7) * 60);
    EXPECT_NE(ObjectPool[bullet].kind, ObjectKind::EnemyBulletA);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    EXPECT_EQ(ObjectPool[otherBullet].kind, ObjectKind::EnemyBulletC);
    EXPECT_EQ(b.hitPoints, b.maxHitPoints);
    EXPECT_EQ(b.phase, 5);
    EXPECT_EQ(b.countdown, 0);
    EXPECT_EQ(b.age, 23);
    EXPECT_EQ(b.hitMode, 2);
    EXPECT_EQ(CountKind(ObjectKind::FlashRing), 1);
    EXPECT_EQ(EffectPlays(17), 1);

    // Both objects are reached through the holders, so these checks also prove that SceneWork[0]
    // and SceneWork[1] name the new objects.
    const GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->drawPriority, 20);
    const GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frameBase, 4);
    EXPECT_EQ(CountKind(ObjectKind::CutInPortrait), 1);
}

TEST_F(BossFightFrameTest, LastAttackMayRunOnTheRemainingHalf)
{
    BossAttackChange change = Change();
    // With refill 0 the boss keeps the 16 points it had instead of being set to its maximum.
    change.refill = 0;
    ChangeBossAttack(boss, change);
    EXPECT_EQ(ObjectPool[boss].hitPoints, 16);
}

TEST_F(BossFightFrameTest, SecondPortraitIsShownWhenTheBossAsksForIt)
{
    BossAttackChange change = Change();
    // Asking for the second portrait still gives a single portrait, drawn with frameBase 1.
    change.secondPortrait = 1;
    ChangeBossAttack(boss, change);
    int portraits = 0;
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::CutInPortrait) {
            portraits++;
            EXPECT_EQ(object.frameBase, 1);
        }
    }
    EXPECT_EQ(portraits, 1);
}

TEST_F(BossFightFrameTest, ConsecutiveChangesKeepOneDimAndOneBanner)
{
    BossAttackChange change = Change();
    // The first change keeps any older dim and banner. The second frees the first change's pair
    // before making its own, so one of each remains and the banner shows the second bannerIndex,
    // 5.
    change.freePrevious = 0;
    ChangeBossAttack(boss, change);
    change.freePrevious = 1;
    change.nextAttack = 3;
    change.bannerIndex = 5;
    ChangeBossAttack(boss, change);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 1);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 1);
    EXPECT_NE(ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade), nullptr);
    EXPECT_EQ(ObjectPool[SceneWork[1]].frameBase, 5);
}

// Holders may name slots that were freed and reused, or damaged words.
TEST_F(BossFightFrameTest, StaleHoldersFreeNoStranger)
{
    // The cases point both holders at this live bullet, then at -1 and 300, then at 5000 and -77.
    // Each time the bullet must keep its kind and both holders must read -1 afterwards.
    const int stranger = SpawnObject(ObjectKind::EnemyBulletA, 0, 0, 300);
    struct Case {
        int dim, banner;
    };
    const Case cases[] = {{stranger, stranger}, {-1, 300}, {5000, -77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dim << ", " << c.banner);
        SceneWork[0] = c.dim;
        SceneWork[1] = c.banner;
        FreeAttackDimAndBanner();
        EXPECT_EQ(ObjectPool[stranger].kind, ObjectKind::EnemyBulletA);
        EXPECT_EQ(SceneWork[0], -1);
        EXPECT_EQ(SceneWork[1], -1);
    }
}

TEST_F(BossFightFrameTest, FullPoolLeavesTheHoldersEmpty)
{
    // With no free slot the change can place neither dim nor banner. Slot 7 must keep its Orbiter,
    // both holders must end at -1 and the boss must still move on to phase 5.
    SceneWork[0] = 7;
    SceneWork[1] = 8;
    FillPoolLeaving(0, ObjectKind::Orbiter);
    ChangeBossAttack(boss, Change());
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(ObjectPool[boss].phase, 5);
    EXPECT_EQ(ObjectPool[7].kind, ObjectKind::Orbiter);
}

TEST_F(BossFightFrameTest, DeathCapturesAndLeavesABigExplosionWithTheBossLook)
{
    // A timed attack plus one change leaves a dim, a banner and a running attack, all of which the
    // death must clear.
    StartTimedAttack(3, 3);
    ChangeBossAttack(boss, Change());
    const int bullet = SpawnObject(ObjectKind::EnemyBulletB, 10, 20, 200);
    GameObject& b = ObjectPool[boss];
    // The explosion is expected to copy these fields and the position from the boss slot even
    // though its kind is freed below.
    b.spriteSet = 135;
    b.frameBase = 3;
    b.animFrameCount = 4;
    b.animPeriod = 5;
    b.facing = 90;
    b.kind = ObjectKind::FreeSlot;   // destroyed by the generic step
    const int scoreBefore = PlayerRecord.score;

    const int kinds[5] = {ObjectKind::EnemyBulletA, ObjectKind::EnemyBulletB, -1, -1, -1};
    RunBossDeath(b, kinds, 1);

    EXPECT_GT(PlayerRecord.score, scoreBefore);
    EXPECT_EQ(CountKind(ObjectKind::ScreenFade), 0);
    EXPECT_EQ(CountKind(ObjectKind::AttackNameBanner), 0);
    EXPECT_NE(ObjectPool[bullet].kind, ObjectKind::EnemyBulletB);
    EXPECT_EQ(CountKind(ObjectKind::CancelSpark), 1);
    int explosions = 0;
    for (const GameObject& object : ObjectPool) {
        if (object.kind != ObjectKind::BossExplosion) {
            continue;
        }
        explosions++;
        EXPECT_EQ(object.posX, 1000);
        EXPECT_EQ(object.posZ, 300);
        EXPECT_EQ(object.spriteSet, 135);
        EXPECT_EQ(object.frameBase, 3);
        EXPECT_EQ(object.animFrameCount, 4);
        EXPECT_EQ(object.animPeriod, 5);
        EXPECT_EQ(object.facing, 90);
    }
    EXPECT_EQ(explosions, 1);
}

TEST_F(BossFightFrameTest, DeathExplosionTakingTheBossSlotKeepsTheBossLook)
{
    GameObject& b = ObjectPool[boss];
    b.spriteSet = 135;
    b.frameBase = 3;
    b.facing = 90;
    b.kind = ObjectKind::FreeSlot;   // destroyed by the generic step
    // Every other free slot is taken, so the explosion can only go into the boss's own freed slot.
    // Its look must survive spawning over the fields it was copied from.
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::FreeSlot && &object != &b) {
            object.kind = ObjectKind::GroundTrail;
        }
    }
    const int kinds[5] = {-1, -1, -1, -1, -1};
    RunBossDeath(b, kinds, 1);
    ASSERT_EQ(b.kind, ObjectKind::BossExplosion);
    EXPECT_EQ(b.posX, 1000);
    EXPECT_EQ(b.spriteSet, 135);
    EXPECT_EQ(b.frameBase, 3);
    EXPECT_EQ(b.facing, 90);
}

TEST_F(BossFightFrameTest, OrbitersCircleTheBossUntilThePoolIsFull)
{
    // With room for 10 the boss gets 4 orbiters; with room for 2 it gets 2, one per free slot.
    for (int room : {10, 2}) {
        SCOPED_TRACE(room);
        // Clears the previous round's orbiters and filler bullets so each round starts from the
        // same free slots.
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::Orbiter || object.kind == ObjectKind::EnemyBulletC) {
                object.kind = ObjectKind::FreeSlot;
            }
        }
        FillPoolLeaving(room, ObjectKind::EnemyBulletC);
        SpawnBossOrbiters(boss);
        int orbiters = 0;
        for (const GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::Orbiter) {
                orbiters++;
                // Each orbiter keeps the boss's slot in phase and the boss's kind in state.
                EXPECT_EQ(object.phase, boss);
                EXPECT_EQ(object.state, ObjectKind::Boss3);
            }
        }
        EXPECT_EQ(orbiters, room < 4 ? room : 4);
    }
}

TEST_F(BossFightFrameTest, LongFightsHalveTheFireIntervalThenSpeedUpTheShots)
{
    struct Case {
        const char* name;
        int halveTick, lastTick, interval, halved;
    };
    // Each call adds one tick. The call that brings ticks to halveTick halves EnemyFireInterval,
    // never below 10. The call after ticks reaches lastTick raises EnemyShotSpeed by one and
    // resets ticks to 0. For stage 1, 40 becomes 20 on call 1800, speed 8 becomes 9 on call 3601,
    // and 20 becomes 10 in the next cycle. An interval of 15 halves to 10, not 7.
    const Case cases[] = {
        {"later stages", 3600, 7200, 60, 30},
        {"stage 1", 1800, 3600, 40, 20},
        {"floor of 10", 3600, 7200, 15, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyFireInterval = c.interval;
        EnemyShotSpeed = 8;
        int ticks = 0;
        for (int i = 1; i < c.halveTick; i++) {
            EscalateLongFight(&ticks, c.halveTick, c.lastTick);
        }
        EXPECT_EQ(EnemyFireInterval, c.interval);
        EscalateLongFight(&ticks, c.halveTick, c.lastTick);
        EXPECT_EQ(EnemyFireInterval, c.halved);
        for (int i = c.halveTick; i < c.lastTick; i++) {
            EscalateLongFight(&ticks, c.halveTick, c.lastTick);
        }
        EXPECT_EQ(EnemyShotSpeed, 8);
        EXPECT_EQ(ticks, c.lastTick);
        EscalateLongFight(&ticks, c.halveTick, c.lastTick);
        EXPECT_EQ(EnemyShotSpeed, 9);
        EXPECT_EQ(ticks, 0);
        // The next cycle halves once more.
        for (int i = 0; i < c.halveTick; i++) {
            EscalateLongFight(&ticks, c.halveTick, c.lastTick);
        }
        EXPECT_EQ(EnemyFireInterval, c.halved / 2 < 10 ? 10 : c.halved / 2);
    }
}

TEST_F(BossFightFrameTest, BossInItsFinalFormStartsItsScriptWithFreshHolders)
{
    SceneWork[0] = 12;
    SceneWork[1] = 13;
    // A successful spawn starts the script one step before its first, with a one-frame timer. It
    // also resets both holders and puts the slot in BossList[0][0].
    const int slot = SpawnBossInFinalForm(ObjectKind::Boss1, 1280, 0, 800, 73, 0);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ObjectPool[slot].scriptPattern, 73);
    EXPECT_EQ(ObjectPool[slot].scriptStep, -1);
    EXPECT_EQ(ObjectPool[slot].stepTimer, 1);
    EXPECT_EQ(SceneWork[0], -1);
    EXPECT_EQ(SceneWork[1], -1);
    EXPECT_EQ(BossList[0][0], slot);

    // On a full pool the spawn fails with -1 and leaves the holder it would have reset untouched.
    FillPool(ObjectKind::Orbiter);
    SceneWork[0] = 12;
    EXPECT_EQ(SpawnBossInFinalForm(ObjectKind::Boss1, 1280, 0, 800, 73, 0), -1);
    EXPECT_EQ(SceneWork[0], 12);
}

// A companion that finds no room must not leave an earlier fight's slot in
// the lists its boss reads.
TEST_F(BossFightFrameTest, CompanionsWithoutRoomLeaveEmptyListEntries)
{
    // Columns 1 to 3 of row 0 are preset to a slot number and those of row 1 to a kind. The single
    // free slot is then taken by the boss itself, so no companion finds room.
    StageNumber = 2;
    for (int column = 1; column <= 3; column++) {
        BossList[0][column] = 42;
        BossList[1][column] = ObjectKind::SmallEnemyD;
    }
    FillPoolLeaving(1, ObjectKind::EnemyBulletC);
    const int slot = SpawnObject(ObjectKind::Boss2, 1280, 0, 800);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(BossList[0][0], slot);
    for (int column = 1; column <= 3; column++) {
        SCOPED_TRACE(column);
        EXPECT_EQ(BossList[0][column], -1);
        EXPECT_EQ(BossList[1][column], -1);
    }
}

}  // namespace
