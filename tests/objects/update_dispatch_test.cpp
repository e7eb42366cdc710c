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
    ObjectPool[2].phase = 3;   // the banner at rest: its update keeps the age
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

// Which of the shared steps a visit runs, told apart by how one object moves:
// the scripted step recomputes velX from angle and speed and adds velZ, the
// bullet step keeps velX and adds velZ, the ground step keeps velX and moves
// in depth by the forward scroll alone. Kind 147 runs the scripted step, loses
// its velocity and then runs the ground step.
TEST_F(WorldTest, EachKindRunsItsSharedSteps)
{
    enum Steps { Scripted, Bullet, Ground, ScriptedThenGround, None };
    const struct {
        Steps steps;
        std::vector<int> kinds;
    } rows[] = {
        {Scripted, {115, 120, 121, 122, 123, 124, 125, 126, 127, 128, 136, 144, 152, 163, 167, 179, 186, 204}},
        {Bullet, {29, 110, 111, 112, 113, 114, 116, 185}},
        {Ground, {28, 101, 102, 103, 104, 105, 106, 107, 108, 117, 131}},
        {ScriptedThenGround, {ObjectKind::PostRider}},
        {None, {2, 6, 45, 99, 129, 198, 200, 206, 992, 1000, KindWithoutUpdate}},
    };
    const struct {
        int posX, posZ, velX;
    } after[] = {
        {1016, 495, 16},   // scripted: velX := 16 from angle 90, velZ -5
        {1003, 495, 3},    // bullet
        {1003, 490, 3},    // ground: the forward scroll of 10
        {1016, 485, 0},    // scripted, velocity cleared, then the scroll
        {1000, 500, 3},    // aged and listed only
    };
    ScrollState.forwardSpeed = 10;
    for (const auto& row : rows) {
        for (int kind : row.kinds) {
            SCOPED_TRACE(kind);
            GameObject& object = ObjectPool[5];
            object = GameObject{};
            object.kind = kind;
            object.posX = 1000;
            object.posY = 500;
            object.posZ = 500;
            object.angle = 90;
            object.speed = 16;
            object.accel = 0;
            object.velX = 3;
            object.velZ = -5;
            object.collisionClass = CollisionClass::Solid;
            object.animPeriod = 0;
            UpdateAllObjects();
            EXPECT_EQ(object.kind, kind);
            EXPECT_EQ(object.age, 1);
            EXPECT_EQ(object.posX, after[row.steps].posX);
            EXPECT_EQ(object.posZ, after[row.steps].posZ);
            EXPECT_EQ(object.velX, after[row.steps].velX);
            EXPECT_EQ(Keys(), std::vector<DepthKey>{MakeDepthKey(after[row.steps].posZ, 5)});
        }
    }
}

// A post rider whose hit points have run out is destroyed by its scripted
// step; the ground step that follows in the same visit leaves the freed slot
// alone, so there is one blast, one blast sound and one score.
TEST_F(WorldTest, PostRiderDestroyedInItsVisitBlastsOnce)
{
    SetKindSize(ObjectKind::PostRider, 64, 48);
    GameObject& object = ObjectPool[5];
    object.kind = ObjectKind::PostRider;
    object.posZ = 300;
    object.hitPoints = 0;
    object.scoreValue = 100;
    object.collisionClass = CollisionClass::Solid;
    PlayerRecord.score = 1000;
    UpdateAllObjects();
    EXPECT_EQ(object.kind, ObjectKind::FreeSlot);
    int blasts = 0;
    for (const GameObject& o : ObjectPool) {
        blasts += o.kind == ObjectKind::Explosion || o.kind == ObjectKind::GroundExplosion ? 1 : 0;
    }
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(EffectPlays(SoundId::DestroyBlast), 1);
    EXPECT_EQ(PlayerRecord.score, 1100);
}

// A hit on the player lifts the time stop for as long as the world is frozen,
// so the crash runs to the respawn (boss 17 waits out the freeze and would
// never end the stop); once she is back the stop holds again.
TEST_F(WorldTest, AHitLiftsTheTimeStopUntilTheRespawn)
{
    constexpr int CrashSlot = 4;
    constexpr int EnemySlot = 7;
    SetKindSize(ObjectKind::PlayerCrash, 256, 320);
    PlayerState.lives = 2;
    CrosshairObject = -1;
    auto setUp = [&] {
        GameObject& crash = ObjectPool[CrashSlot];
        crash = GameObject{};
        crash.kind = ObjectKind::PlayerCrash;
        crash.posX = 1000;
        crash.posY = 1920 - 320;
        crash.posZ = ViewDepth;
        crash.anchorZ = -1;
        FocusObject = CrashSlot;
        GameObject& enemy = ObjectPool[EnemySlot];
        enemy = GameObject{};
        enemy.kind = ObjectKind::SmallEnemyA;
        enemy.posZ = 300;
        enemy.stepTimer = -1;
    };
    const struct {
        int freeze;
        int aged;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}};
    for (const auto& c : cases) {
        setUp();
        TimeStopFlag = 1;
        HitFreezeState = c.freeze;
        UpdateAllObjects();
        EXPECT_EQ(ObjectPool[CrashSlot].age, c.aged) << c.freeze;
        EXPECT_EQ(ObjectPool[CrashSlot].phase, c.aged) << c.freeze;
        EXPECT_EQ(ObjectPool[EnemySlot].age, c.aged) << c.freeze;
        EXPECT_EQ(DepthOrderCount, 2) << c.freeze;
    }

    // The hit registered in the frame the stop began: the crash ends.
    setUp();
    TimeStopFlag = 1;
    HitFreezeState = 1;
    int walks = 0;
    while (walks < 1000 && ObjectPool[CrashSlot].kind == ObjectKind::PlayerCrash) {
        UpdateAllObjects();
        walks++;
    }
    ASSERT_EQ(ObjectPool[CrashSlot].kind, ObjectKind::PlayerShip);
    EXPECT_EQ(HitFreezeState, 0);
    EXPECT_EQ(PlayerState.lives, 1);
    EXPECT_EQ(TimeStopFlag, 1) << "only boss 17 ends the stop";
    const int shipAge = ObjectPool[CrashSlot].age;
    const int enemyAge = ObjectPool[EnemySlot].age;
    UpdateAllObjects();
    EXPECT_EQ(ObjectPool[CrashSlot].age, shipAge);
    EXPECT_EQ(ObjectPool[EnemySlot].age, enemyAge);
}

}  // namespace
