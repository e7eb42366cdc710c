// Collision of the player's shots with the listed objects (depth order, the
// depth sweep, hit shapes, damage and deflection) and of the player with the
// objects on her plane (items, tripping, hits, the crash).
#include <cmath>
#include <cstring>
#include <vector>

#include "objects/collision.h"
#include "objects/player_shots.h"
#include "world_fixture.h"

namespace {

// FlyingShot gives every shot this type, and SetUp gives only this entry of the shot sprite table
// a hit box.
constexpr int ShotType = 1;
// Every object the tests place has this kind, so a kind check against it shows that an item was
// not collected or an object was not changed.
constexpr int Enemy = ObjectKind::SmallEnemyA;

// Shot-collision fixture: every test starts from the world reset, with one shot hit box, no shots
// in flight, voices off and no focused object.
class CollisionTest : public WorldTest {
protected:
    void SetUp() override
    {
        // PlayerContactTest's SetUp builds on this one. Several tests call SetUp again inside
        // their case loops so that each case starts from the same state.
        WorldTest::SetUp();
        // Zeroing the whole table leaves every other shot type with an empty hit box, so only the
        // sizes set below can matter.
        std::memset(static_cast<void*>(ShotSpriteSetTable), 0, sizeof(SpriteSet) * ShotSpriteSetCount);
        // A shot box of 160 x 80 from the shot's corner.
        ShotSpriteSetTable[ShotType].hitX2 = 160;
        ShotSpriteSetTable[ShotType].hitY2 = 80;
        // Only the shots a test places are in flight, so the hit counts and random draws come from
        // those shots alone.
        ResetPlayerShots();
        // With voices off, a crash plays no VoicePlayerHit; the full-pool test checks this, and
        // the crash test turns voices on.
        VoiceMode = 0;
        // With no focus, HitTestPlayerAgainstObjects returns -1 before it walks the pool.
        FocusObject = -1;
    }

    // A flying shot whose box is (x, y)-(x + 160, y + 80) at depth z.
    static PlayerShot& FlyingShot(int entry, int x, int y, int z, int power = 1)
    {
        PlayerShot& shot = PlayerShots[entry];
        shot.type = ShotType;
        shot.state = PlayerShotState::Flying;
        shot.posX = x;
        shot.posY = y;
        shot.posZ = z;
        // velZ is the depth the shot swept in one tick: at posZ 120 it covered 80 to 120, the
        // window that the sweep test probes.
        shot.velZ = 40;
        // At the default power of 1, each hit takes one hit point, which is why the expected hit
        // points fall by exactly 1.
        shot.power = power;
        return shot;
    }

    // A shootable enemy with the box (x - 40, y - 40)-(x + 40, y + 40),
    // listed at its depth.
    static GameObject& ListedEnemy(int slot, int x, int y, int z, int hitPoints = 5)
    {
        GameObject& o = ObjectPool[slot];
        o.kind = Enemy;
        o.collisionClass = CollisionClass::Enemy;
        o.posX = x;
        o.posY = y;
        o.posZ = z;
        // The box is relative to the position. At (1000, 1000) it spans 960..1040 on both axes and
        // overlaps a 160 x 80 shot placed at (960, 960).
        o.hitX1 = -40;
        o.hitY1 = -40;
        o.hitX2 = 40;
        o.hitY2 = 40;
        o.hitPoints = hitPoints;
        // Shots are tested only against listed objects, so a slot set up without this call cannot
        // be hit.
        AppendDepthKey(z, slot);
        return o;
    }
};

// --- Player shots ----------------------------------------------------------

TEST_F(CollisionTest, TheListIsSortedNearestFirstThenByLowerSlotAndTheNearestTakesTheShot)
{
    ListedEnemy(7, 1000, 1000, 100);
    ListedEnemy(250, 1000, 1000, 90);
    ListedEnemy(5, 1000, 1000, 90);
    ListedEnemy(3, 1000, 1000, 40000);   // deeper than 16 bits of depth
    ListedEnemy(9, 1000, 1000, -3);
    // The shot sweeps depths 80..120, so slots 5, 250 (both at 90) and 7 (at 100) are candidates,
    // while depth -3 and depth 40000 are not.
    FlyingShot(0, 960, 960, 120);
    HitTestPlayerShots();
    // The list is copied after HitTestPlayerShots, so the order checked here is the one the hit
    // test itself produced.
    const std::vector<DepthKey> sorted(DepthOrderList, DepthOrderList + DepthOrderCount);
    // Keys are ordered by depth and then by slot. Slot 3 sorts last, which shows a depth of 40000
    // is not cut to 16 bits.
    EXPECT_EQ(sorted, (std::vector<DepthKey>{MakeDepthKey(-3, 9), MakeDepthKey(90, 5), MakeDepthKey(90, 250),
                                             MakeDepthKey(100, 7), MakeDepthKey(40000, 3)}));
    // Slot 5 takes the hit, and the shot is then deflected, so slots 250 and 7 lose nothing.
    EXPECT_EQ(ObjectPool[5].hitPoints, 4) << "equal depths: the lower slot is tested first";
    EXPECT_EQ(ObjectPool[250].hitPoints, 5);
    EXPECT_EQ(ObjectPool[7].hitPoints, 5);
}

TEST_F(CollisionTest, AShotHitsWhatLiesInTheDepthItSweptThisTick)
{
    // The shot at depth 120 with velZ 40 swept [80, 120].
    struct Case {
        int depth;
        int velZ;
        int forwardSpeed;
        bool hit;
    };
    // An object is also hit when its estimated previous depth, depth - velZ + forwardSpeed, falls
    // in 80..120. For example, 70 + 8 + 4 = 82 hits, but 70 + 0 + 4 = 74 misses.
    const Case cases[] = {
        {80, 0, 0, true},
        {120, 0, 0, true},
        {79, 0, 0, false},
        {121, 0, 0, false},
        {70, -8, 4, true},    // was about at 82 in the last tick
        {70, 0, 4, false},    // estimated at 74
        {130, 12, 0, true},   // was about at 118
        {39, -60, 0, false},  // nearer than the player plane: never tested
    };
    for (const Case& c : cases) {
        ResetPlayerShots();
        ClearDepthOrderList();
        GameObject& o = ListedEnemy(10, 1000, 1000, c.depth);
        o.velZ = c.velZ;
        // The scroll's forward speed enters the previous-depth estimate, so it is set for each
        // case.
        ScrollState.forwardSpeed = c.forwardSpeed;
        // The arguments are the shot entry, its box (960, 960)-(1120, 1040), its depth and its
        // sweep. The call returns the slot it hit, or -1.
        EXPECT_EQ(HitTestOneShot(0, 960, 960, 1120, 1040, 120, 40), c.hit ? 10 : -1) << c.depth;
    }
}

TEST_F(CollisionTest, ClassAndHitModeDecideWhetherAShotDamagesBouncesOrPasses)
{
    // Passes leaves the object and the shot untouched. Damaged takes one point, sets reaction 2
    // and deflects. Consumed brings hit points to 0 and clears the shot's type. Blocked keeps the
    // points, sets reaction 1 and deflects.
    enum Outcome { Passes, Damaged, Consumed, Blocked };
    struct Case {
        const char* what;
        int collisionClass;
        int hitMode;
        int hitPoints;
        Outcome outcome;
    };
    const Case cases[] = {
        {"enemy", CollisionClass::Enemy, 0, 3, Damaged},
        {"enemy's last hit point", CollisionClass::Enemy, 0, 1, Consumed},
        {"solid", CollisionClass::Solid, 0, 3, Damaged},
        {"enemy bullet", CollisionClass::EnemyBullet, 0, 1, Consumed},
        {"armoured enemy", CollisionClass::Enemy, 2, 3, Blocked},
        {"any other mode blocks", CollisionClass::Solid, 7, 3, Blocked},
        {"pass-through enemy", CollisionClass::Enemy, 3, 3, Passes},
        {"pass-through bullet", CollisionClass::EnemyBullet, 3, 3, Passes},
        {"no class", CollisionClass::None, 0, 3, Passes},
        {"item", CollisionClass::Item, 0, 3, Passes},
        {"harmless", CollisionClass::Harmless, 0, 3, Passes},
    };
    for (const Case& c : cases) {
        ResetPlayerShots();
        ClearDepthOrderList();
        GameObject& o = ListedEnemy(4, 1000, 1000, 100, c.hitPoints);
        o.collisionClass = c.collisionClass;
        o.hitMode = c.hitMode;
        // Reaction 0 beforehand lets the Passes case see that nothing was recorded.
        o.hitReaction = 0;
        // Entry 1 rather than 0 shows that the hit test walks past an unused first entry.
        const PlayerShot& shot = FlyingShot(1, 960, 960, 120);
        HitTestPlayerShots();
        switch (c.outcome) {
        case Passes:
            EXPECT_EQ(o.hitPoints, c.hitPoints) << c.what;
            EXPECT_EQ(o.hitReaction, 0) << c.what;
            EXPECT_EQ(shot.state, PlayerShotState::Flying) << c.what;
            break;
        case Damaged:
            EXPECT_EQ(o.hitPoints, c.hitPoints - 1) << c.what;
            EXPECT_EQ(o.hitReaction, 2) << c.what;
            EXPECT_EQ(shot.state, PlayerShotState::Deflected) << c.what;
            break;
        case Consumed:
            EXPECT_EQ(o.hitPoints, 0) << c.what;
            EXPECT_EQ(o.hitReaction, 2) << c.what;
            EXPECT_EQ(shot.type, 0) << c.what;
            break;
        case Blocked:
            EXPECT_EQ(o.hitPoints, c.hitPoints) << c.what;
            EXPECT_EQ(o.hitReaction, 1) << c.what;
            EXPECT_EQ(shot.state, PlayerShotState::Deflected) << c.what;
            break;
        }
    }
}

TEST_F(CollisionTest, OnlyFlyingShotsWithPowerAreTested)
{
    const struct {
        int state;
        int power;
    } cases[] = {{PlayerShotState::New, 1}, {PlayerShotState::Deflected, 1}, {PlayerShotState::Flying, 0},
                 {PlayerShotState::Flying, -2}};
    // Each case is a shot that would overlap the enemy at the right depth, so an unchanged hit
    // count means the shot was skipped for its state or power alone.
    for (const auto& c : cases) {
        ClearDepthOrderList();
        GameObject& o = ListedEnemy(4, 1000, 1000, 100, 3);
        PlayerShot& shot = FlyingShot(0, 960, 960, 120, c.power);
        shot.state = c.state;
        HitTestPlayerShots();
        EXPECT_EQ(o.hitPoints, 3) << c.state << " " << c.power;
    }
}

// The shapes against a shot box of 20 x 20 centred on a point: the object is
// an 800 x 800 box from (0, 0) unless the case says otherwise.
TEST_F(CollisionTest, HitShapesDecideHitsAndTheDamageOfAShotOfPowerFive)
{
    struct Case {
        const char* what;
        int shape;
        int hitX2;   // box (0, 0)-(hitX2, hitY2)
        int hitY2;
        int px;
        int py;
        int damage;   // 0: missed
    };
    // Box corners are inclusive. At 810 the shot box 800..820 touches the corner at 800, while at
    // 811 its left edge at 801 misses. Weak boxes and cut boxes take 1 point whatever the shot's
    // power; plain boxes take the full 5.
    const Case cases[] = {
        {"box", HitShape::Box, 800, 800, 400, 400, 5},
        {"box corner touched", HitShape::Box, 800, 800, 810, 810, 5},
        {"box missed", HitShape::Box, 800, 800, 811, 400, 0},
        {"weak box", HitShape::WeakBox, 800, 800, 400, 400, 1},
        {"lower right in", HitShape::CutLowerRight, 800, 800, 700, 700, 1},
        {"lower right on the diagonal", HitShape::CutLowerRight, 800, 800, 400, 400, 1},
        {"lower right, upper-left point", HitShape::CutLowerRight, 800, 800, 100, 100, 0},
        {"lower left in", HitShape::CutLowerLeft, 800, 800, 100, 700, 1},
        {"lower left out", HitShape::CutLowerLeft, 800, 800, 700, 100, 0},
        {"upper right in", HitShape::CutUpperRight, 800, 800, 700, 100, 1},
        {"upper right out", HitShape::CutUpperRight, 800, 800, 100, 700, 0},
        {"upper left in", HitShape::CutUpperLeft, 800, 800, 100, 100, 1},
        {"upper left out", HitShape::CutUpperLeft, 800, 800, 700, 700, 0},
        // Wider than high: slope 0, the cut runs along an edge.
        {"wide lower right: only the bottom edge", HitShape::CutLowerRight, 800, 400, 700, 390, 0},
        {"wide lower right on the bottom edge", HitShape::CutLowerRight, 800, 400, 700, 400, 1},
        {"wide lower left: all of it", HitShape::CutLowerLeft, 800, 400, 700, 10, 1},
        {"wide upper right: only the top edge", HitShape::CutUpperRight, 800, 400, 100, 10, 0},
        {"cut box of width 0", HitShape::CutLowerLeft, 0, 800, 0, 700, 0},
        {"segment", HitShape::Segment, 800, 800, 400, 400, 0},
        {"unknown shape", 8, 800, 800, 400, 400, 0},
    };
    for (const Case& c : cases) {
        ResetPlayerShots();
        ClearDepthOrderList();
        GameObject& o = ListedEnemy(2, 0, 0, 100, 10);
        o.hitShape = c.shape;
        o.hitX1 = 0;
        o.hitY1 = 0;
        o.hitX2 = c.hitX2;
        o.hitY2 = c.hitY2;
        // The shot entry supplies power 5. Its position does not matter, because HitTestOneShot
        // receives the box explicitly.
        FlyingShot(0, 0, 0, 120, 5);
        // The shot box is 20 x 20, centred on (px, py).
        const int hit = HitTestOneShot(0, c.px - 10, c.py - 10, c.px + 10, c.py + 10, 120, 40);
        EXPECT_EQ(hit, c.damage > 0 ? 2 : -1) << c.what;
        EXPECT_EQ(o.hitPoints, 10 - c.damage) << c.what;
    }
}

TEST_F(CollisionTest, ACircleIsReachedWithinTheShotsHalfWidthPlusRadiusPlus240)
{
    // Half width 10, radius 100: reach 350.
    const struct {
        int distance;
        bool hit;
    } cases[] = {{0, true}, {350, true}, {351, false}};
    for (const auto& c : cases) {
        ResetPlayerShots();
        ClearDepthOrderList();
        GameObject& o = ListedEnemy(6, 5000, 5000, 100);
        o.hitShape = HitShape::Circle;
        // For a circle, hitY2 holds the radius. Half width 10 + radius 100 + 240 gives the reach
        // of 350.
        o.hitY2 = 100;
        FlyingShot(0, 0, 0, 120);
        // Only x moves; the box y 4990..5010 stays centred on the circle's y.
        const int px = 5000 + c.distance;
        EXPECT_EQ(HitTestOneShot(0, px - 10, 4990, px + 10, 5010, 120, 40), c.hit ? 6 : -1) << c.distance;
    }
}

TEST_F(CollisionTest, AReachedLockedTargetIsHitWithoutShapeOrSweepTest)
{
    struct Case {
        int targetDepth;
        bool hit;
    };
    // The shot at depth 300 sweeps [260, 300]; the target is far off to the side.
    const Case cases[] = {{300, true}, {100, true}, {301, false}};
    for (const Case& c : cases) {
        ResetPlayerShots();
        ClearDepthOrderList();
        // At 90000 the target is far outside the shot's box, and a segment is a shape shots never
        // hit, so any hit here comes from the lock alone.
        GameObject& target = ListedEnemy(30, 90000, 90000, c.targetDepth, 4);
        target.hitShape = HitShape::Segment;
        // A lock state of 2 marks the target as linked to a shot; a hit drops it to 1.
        target.lockState = 2;
        FlyingShot(0, 0, 0, 300, 3);
        // The entry is {slot, kind} for shot entry 0; a slot of -1 afterwards means the link is
        // gone.
        PlayerShotTargets[0] = {30, Enemy};
        HitTestPlayerShots();
        // A power of 3 against 4 hit points leaves 1.
        EXPECT_EQ(target.hitPoints, c.hit ? 1 : 4) << c.targetDepth;
        EXPECT_EQ(target.lockState, c.hit ? 1 : 2) << "a hit ends the link";
        EXPECT_EQ(PlayerShotTargets[0].slot, c.hit ? -1 : 30);
    }
}

TEST_F(CollisionTest, AHitOnAnotherObjectAlsoEndsTheLinkAndFreesTheLock)
{
    // At depth 700 the linked target is outside the sweep and is not reached. The shot hits slot
    // 31 instead, and the link to slot 30 is still cleared.
    GameObject& target = ListedEnemy(30, 90000, 90000, 700);
    target.lockState = 2;
    ListedEnemy(31, 1000, 1000, 100);
    FlyingShot(0, 960, 960, 120);
    PlayerShotTargets[0] = {30, Enemy};
    HitTestPlayerShots();
    EXPECT_EQ(ObjectPool[31].hitPoints, 4);
    EXPECT_EQ(target.lockState, 1);
    EXPECT_EQ(PlayerShotTargets[0].slot, -1);
}

TEST_F(CollisionTest, AnObjectFreedEarlierThisFrameStillAbsorbsAShot)
{
    // The slot stays in the depth list though its kind is FreeSlot, as if it had been freed after
    // listing. The shot is consumed, and the hit points go from 0 to -1.
    GameObject& dead = ListedEnemy(8, 1000, 1000, 100, 0);
    dead.kind = ObjectKind::FreeSlot;
    const PlayerShot& shot = FlyingShot(0, 960, 960, 120);
    HitTestPlayerShots();
    EXPECT_EQ(shot.type, 0) << "consumed";
    EXPECT_EQ(dead.hitPoints, -1);
}

// Every deflection draws exactly one random number; nothing else in the test
// draws. The direction lies between straight left and straight right through
// straight up.
TEST_F(CollisionTest, EachDeflectedShotDrawsOneRandomNumberAndBouncesUpwardAt400)
{
    struct Case {
        const char* what;
        int enemyHitPoints;
        int hitMode;
        int shots;
        int draws;
    };
    const Case cases[] = {
        {"one damaging hit", 5, 0, 1, 1},
        {"two shots deflected", 5, 0, 2, 2},
        {"four shots off armour", 5, 2, 4, 4},
        {"a killing hit consumes the shot", 1, 0, 1, 0},
        {"a pass-through object", 5, 3, 3, 0},
    };
    for (const Case& c : cases) {
        ResetPlayerShots();
        ClearDepthOrderList();
        GameObject& o = ListedEnemy(4, 1000, 1000, 100, c.enemyHitPoints);
        o.hitMode = c.hitMode;
        for (int i = 0; i < c.shots; i++) {
            FlyingShot(i, 960, 960, 120);
        }
        // The test seeds, runs the hit test and takes the next output, then reseeds and draws the
        // expected count by hand. Matching outputs show exactly that many draws were made.
        SeedRandom(1234);
        HitTestPlayerShots();
        const uint32_t next = DrawRandomOutput();
        SeedRandom(1234);
        for (int i = 0; i < c.draws; i++) {
            DrawRandomOutput();
        }
        EXPECT_EQ(next, DrawRandomOutput()) << c.what;
        for (int i = 0; i < c.shots; i++) {
            const PlayerShot& shot = PlayerShots[i];
            if (shot.state != PlayerShotState::Deflected) {
                continue;
            }
            // A deflected shot stops moving in depth, restarts its age and moves up, or level, at
            // a speed of about 400.
            EXPECT_EQ(shot.velZ, 0);
            EXPECT_EQ(shot.age, 0);
            EXPECT_LE(shot.velY, 0) << c.what;
            EXPECT_NEAR(std::hypot(shot.velX, shot.velY), 400.0, 2.0) << c.what;
        }
    }
}

// --- The player ------------------------------------------------------------

class PlayerContactTest : public CollisionTest {
protected:
    void SetUp() override
    {
        CollisionTest::SetUp();
        // The player's box (1200, 880)-(1360, 1040), centre (1280, 960).
        GameObject& player = ObjectPool[PlayerSlot];
        player.kind = ObjectKind::PlayerShip;
        player.posX = 1280;
        player.posY = 960;
        player.posZ = ViewDepth;
        player.hitX1 = -80;
        player.hitY1 = -80;
        player.hitX2 = 80;
        player.hitY2 = 80;
        player.hitPoints = 1;
        player.state = 1;
        player.age = 77;
        FocusObject = PlayerSlot;
        // Non-zero scroll speeds let the crash test see them copied into the anchors and then
        // cleared.
        ScrollState.lateralSpeed = -3;
        ScrollState.forwardSpeed = 6;
        std::fill(SceneWork, SceneWork + 64, 0);
        // Word 4 counts the items left: the items test takes it from 10 to 7, one per item. Words
        // 1 to 3 count items by type.
        SceneWork[4] = 10;
    }

    // An object on the player plane whose box covers the player's centre.
    static GameObject& Touching(int slot, int collisionClass, int hitMode = 0)
    {
        GameObject& o = ObjectPool[slot];
        o.kind = Enemy;
        o.collisionClass = collisionClass;
        o.hitMode = hitMode;
        // A value of 0 puts the object on the player's plane. Contact sets it to 1 so the object
        // touches only once per tick.
        o.offPlane = 0;
        o.posX = 1280;
        o.posY = 960;
        o.hitX1 = -40;
        o.hitY1 = -40;
        o.hitX2 = 40;
        o.hitY2 = 40;
        return o;
    }

    static GameObject& Player() { return ObjectPool[PlayerSlot]; }
    static bool Crashed() { return Player().kind == ObjectKind::PlayerCrash; }

    static constexpr int PlayerSlot = 2;
};

TEST_F(PlayerContactTest, WhatTouchesThePlayerByClassAndHitMode)
{
    enum Outcome { Nothing, Crash, Collected };
    struct Case {
        const char* what;
        int collisionClass;
        int hitMode;
        Outcome outcome;
    };
    const Case cases[] = {
        {"enemy", CollisionClass::Enemy, 0, Crash},
        {"armoured enemy", CollisionClass::Enemy, 2, Crash},
        {"solid", CollisionClass::Solid, 0, Crash},
        {"enemy bullet", CollisionClass::EnemyBullet, 0, Crash},
        {"pass-through enemy bullet still hurts", CollisionClass::EnemyBullet, 3, Crash},
        {"pass-through enemy", CollisionClass::Enemy, 3, Nothing},
        {"pass-through solid", CollisionClass::Solid, 3, Nothing},
        {"harmless", CollisionClass::Harmless, 0, Nothing},
        {"no class", CollisionClass::None, 0, Nothing},
        {"item", CollisionClass::Item, 0, Collected},
        {"pass-through item", CollisionClass::Item, 3, Collected},
    };
    for (const Case& c : cases) {
        // SetUp runs again so that a previous case's crash, freeze or collected item does not
        // carry over.
        SetUp();
        GameObject& o = Touching(50, c.collisionClass, c.hitMode);
        EXPECT_EQ(HitTestPlayerAgainstObjects(), 0) << c.what;
        EXPECT_EQ(Crashed(), c.outcome == Crash) << c.what;
        // A crash starts the hit freeze at 1; items and harmless contacts leave it at 0.
        EXPECT_EQ(HitFreezeState, c.outcome == Crash ? 1 : 0) << c.what;
        EXPECT_EQ(o.kind, c.outcome == Collected ? ObjectKind::FreeSlot : Enemy) << c.what;
    }
}

TEST_F(PlayerContactTest, AHitTurnsThePlayerIntoTheCrashKeepingTheScrollAndDroppingAnItem)
{
    for (int kind : {ObjectKind::PlayerShip, ObjectKind::FlyingMount, ObjectKind::GroundVehicle}) {
        SetUp();
        // Voices are on only in this test, so the hit voice is counted here but not in the
        // full-pool test.
        VoiceMode = 1;
        Player().kind = kind;
        GameObject& bullet = Touching(60, CollisionClass::EnemyBullet);
        const int voiceBefore = EffectPlays(SoundId::VoicePlayerHit);
        EXPECT_EQ(HitTestPlayerAgainstObjects(), 0);
        const GameObject& player = Player();
        EXPECT_EQ(player.kind, ObjectKind::PlayerCrash) << kind;
        EXPECT_EQ(player.hitPoints, 0);
        EXPECT_EQ(player.phase, 0);
        EXPECT_EQ(player.age, 0);
        // The anchors keep the scroll speeds from before the hit (lateral -3, forward 6), and then
        // both speeds become 0.
        EXPECT_EQ(player.anchorX, -3);
        EXPECT_EQ(player.anchorY, 6);
        EXPECT_EQ(ScrollState.lateralSpeed, 0);
        EXPECT_EQ(ScrollState.forwardSpeed, 0);
        EXPECT_EQ(HitFreezeState, 1);
        EXPECT_EQ(bullet.offPlane, 1) << "touches once per tick";
        // anchorZ holds the slot of the item dropped by the crash.
        ASSERT_TRUE(IsPoolSlot(player.anchorZ));
        EXPECT_EQ(ObjectPool[player.anchorZ].kind, ObjectKind::DroppedItem);
        EXPECT_EQ(EffectPlays(SoundId::VoicePlayerHit), voiceBefore + 1);
    }
}

TEST_F(PlayerContactTest, AHitInAFullPoolLeavesTheCrashWithoutADroppedItem)
{
    // Debris fills every slot but the player's, so no free slot is left for the dropped item. Slot
    // 60 is then overwritten by the touching enemy.
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (slot != PlayerSlot) {
            ObjectPool[slot].kind = ObjectKind::Debris;   // no class
        }
    }
    Touching(60, CollisionClass::Enemy);
    EXPECT_EQ(HitTestPlayerAgainstObjects(), 0);
    EXPECT_TRUE(Crashed());
    EXPECT_EQ(Player().anchorZ, -1);
    EXPECT_EQ(EffectPlays(SoundId::VoicePlayerHit), 0) << "voices off";
}

// The final stage spawns its ground vehicle solid; boarded, it holds the
// focus with hitMode 0 and may rest on the player plane. The walk passes
// over the player's own slot and still meets what really touches her.
TEST_F(PlayerContactTest, ThePlayerDoesNotTouchHerself)
{
    struct Case {
        const char* what;
        int kind;
        bool enemyAfter;
    };
    const Case cases[] = {
        {"solid vehicle alone", ObjectKind::GroundVehicle, false},
        {"solid flying mount alone", ObjectKind::FlyingMount, false},
        {"solid ship alone", ObjectKind::PlayerShip, false},
        {"solid vehicle and an enemy after it", ObjectKind::GroundVehicle, true},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject& player = Player();
        player.kind = c.kind;
        player.collisionClass = CollisionClass::Solid;
        player.offPlane = 0;
        // The player is given a plain solid shape on her own plane, which would touch her if her
        // slot were not skipped.
        player.hitShape = 1;
        if (c.enemyAfter) {
            // The enemy in the next slot shows that the walk goes on past the player's slot.
            Touching(PlayerSlot + 1, CollisionClass::Enemy);
        }
        EXPECT_EQ(HitTestPlayerAgainstObjects(), 0) << c.what;
        EXPECT_EQ(Crashed(), c.enemyAfter) << c.what;
        // Her own offPlane stays 0, so the walk never treated her as a contact.
        EXPECT_EQ(player.offPlane, 0) << c.what;
        EXPECT_EQ(HitFreezeState, c.enemyAfter ? 1 : 0) << c.what;
    }
}

TEST_F(PlayerContactTest, ATrippingObstacleMakesThePlayerStumbleAndEndsTheTest)
{
    GameObject& obstacle = Touching(40, CollisionClass::Solid);
    obstacle.tripsPlayer = 1;
    GameObject& bullet = Touching(41, CollisionClass::EnemyBullet);   // later in slot order
    // A timer of 9 and frame 3 let the stumble's resets to 0 show.
    Player().timer = 9;
    Player().animFrame = 3;
    EXPECT_EQ(HitTestPlayerAgainstObjects(), 0);
    const GameObject& player = Player();
    EXPECT_EQ(player.kind, ObjectKind::PlayerShip);
    // The stumble sets state 3 with a 6-tick animation period and takes no hit point. The walk
    // stops there, so the later bullet is not reached and no freeze starts.
    EXPECT_EQ(player.state, 3);
    EXPECT_EQ(player.timer, 0);
    EXPECT_EQ(player.animFrame, 0);
    EXPECT_EQ(player.animPeriod, 6);
    EXPECT_EQ(player.hitPoints, 1);
    EXPECT_EQ(obstacle.offPlane, 1);
    EXPECT_EQ(bullet.offPlane, 0) << "not reached in this tick";
    EXPECT_EQ(HitFreezeState, 0);
    EXPECT_EQ(ScrollState.forwardSpeed, 6);
}

TEST_F(PlayerContactTest, ItemsTouchedInOneTickAreAllCollectedAndCountedByType)
{
    const struct {
        int slot;
        int type;
    } items[] = {{10, 0}, {11, 2}, {12, 2}};
    for (const auto& item : items) {
        Touching(item.slot, CollisionClass::Item).phase = item.type;
    }
    GameObject& enemy = Touching(13, CollisionClass::Enemy);   // after the items
    EXPECT_EQ(HitTestPlayerAgainstObjects(), 0);
    for (const auto& item : items) {
        EXPECT_EQ(ObjectPool[item.slot].kind, ObjectKind::FreeSlot);
    }
    EXPECT_EQ(SceneWork[1], 1);
    EXPECT_EQ(SceneWork[2], 0);
    EXPECT_EQ(SceneWork[3], 2);
    EXPECT_EQ(SceneWork[4], 7) << "items left";
    EXPECT_EQ(EffectPlays(SoundId::ItemCollect), 3);
    EXPECT_TRUE(Crashed()) << "the walk goes on after items";
    EXPECT_EQ(enemy.offPlane, 1);
}

// An item's type comes from a word anything may have set: only types 0-2
// have counters, and no other work word is touched.
TEST_F(PlayerContactTest, AnItemOfAnUnknownTypeIsCollectedButCountedNowhere)
{
    for (int type : {3, 59, 62, -1, -2, 1 << 30}) {
        SetUp();
        // Filling every word with 100 makes any stray counter write visible.
        std::fill(SceneWork, SceneWork + 64, 100);
        Touching(10, CollisionClass::Item).phase = type;
        HitTestPlayerAgainstObjects();
        EXPECT_EQ(ObjectPool[10].kind, ObjectKind::FreeSlot) << type;
        // Word 4, the items-left count, still drops by one for an item of any type.
        EXPECT_EQ(SceneWork[4], 99) << type;
        for (int word = 0; word < 64; word++) {
            if (word != 4) {
                EXPECT_EQ(SceneWork[word], 100) << "type " << type << " word " << word;
            }
        }
    }
}

TEST_F(PlayerContactTest, NothingTouchesAnInvincibleFrozenOrMissingPlayer)
{
    struct Case {
        const char* what;
        int focus;
        int kind;
        int hitMode;
        int freeze;
    };
    const Case cases[] = {
        {"invincible after a respawn", PlayerSlot, ObjectKind::PlayerShip, 1, 0},
        {"already hit this frame", PlayerSlot, ObjectKind::PlayerShip, 0, 1},
        {"frozen", PlayerSlot, ObjectKind::PlayerShip, 0, 2},
        {"no focus", -1, ObjectKind::PlayerShip, 0, 0},
        {"focus past the pool", ObjectPoolSize, ObjectKind::PlayerShip, 0, 0},
        {"the focus is the crash", PlayerSlot, ObjectKind::PlayerCrash, 0, 0},
        {"the focus is a menu", PlayerSlot, ObjectKind::TitleScreen, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        FocusObject = c.focus;
        Player().kind = c.kind;
        Player().hitMode = c.hitMode;
        HitFreezeState = c.freeze;
        GameObject& item = Touching(10, CollisionClass::Item);
        GameObject& enemy = Touching(11, CollisionClass::Enemy);
        // A return of -1 means the walk did not run: neither the item nor the enemy was touched.
        EXPECT_EQ(HitTestPlayerAgainstObjects(), -1) << c.what;
        EXPECT_EQ(item.kind, Enemy) << c.what;
        EXPECT_EQ(enemy.offPlane, 0) << c.what;
        EXPECT_EQ(Player().kind, c.kind) << c.what;
    }
}

TEST_F(PlayerContactTest, OnlyObjectsOnThePlayerPlaneTouchHer)
{
    GameObject& o = Touching(70, CollisionClass::EnemyBullet);
    o.offPlane = 1;
    EXPECT_EQ(HitTestPlayerAgainstObjects(), 0);
    EXPECT_FALSE(Crashed());
}

TEST_F(PlayerContactTest, ShapesAgainstThePlayersBoxAndCentre)
{
    struct Case {
        const char* what;
        int shape;
        int posX;
        int posY;
        int hitX1, hitY1, hitX2, hitY2;
        bool hit;
    };
    const Case cases[] = {
        // Circles of radius 100 reach 180 from the player's centre (1280, 960).
        {"circle at 180", HitShape::Circle, 1280 + 180, 960, 0, 0, 0, 100, true},
        {"circle at 181", HitShape::Circle, 1280, 960 - 181, 0, 0, 0, 100, false},
        {"box edge on the player's box", HitShape::Box, 1400, 960, -40, -40, 40, 40, true},
        {"box just beside it", HitShape::WeakBox, 1401, 960, -40, -40, 40, 40, false},
        // Cut boxes test the player's centre.
        {"lower-left half holds the centre", HitShape::CutLowerLeft, 1280, 960, 0, -100, 200, 100, true},
        {"upper-right half does not", HitShape::CutUpperRight, 1280, 960, 0, -100, 200, 100, false},
        // Segments in screen-plane units, whatever the position.
        {"flat segment through the centre", HitShape::Segment, 0, 0, 0, 960, 3000, 960, true},
        {"flat segment 40 below", HitShape::Segment, 0, 0, 0, 1000, 3000, 1000, true},
        {"flat segment 41 above", HitShape::Segment, 0, 0, 0, 919, 3000, 919, false},
        {"end points given right to left", HitShape::Segment, 0, 0, 3000, 960, 0, 960, true},
        {"rising diagonal through the centre", HitShape::Segment, 0, 0, 280, 1960, 2280, -40, true},
        {"falling diagonal through the centre", HitShape::Segment, 0, 0, 280, -40, 2280, 1960, true},
        {"diagonal ending left of the box", HitShape::Segment, 0, 0, 0, 0, 800, 800, false},
        {"segment left of the box", HitShape::Segment, 0, 0, 0, 960, 1199, 960, false},
        {"vertical segment", HitShape::Segment, 0, 0, 1280, 0, 1280, 1920, false},
        {"unknown shape", 9, 1280, 960, -40, -40, 40, 40, false},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject& o = Touching(80, CollisionClass::Enemy);
        o.hitShape = c.shape;
        o.posX = c.posX;
        o.posY = c.posY;
        o.hitX1 = c.hitX1;
        o.hitY1 = c.hitY1;
        o.hitX2 = c.hitX2;
        o.hitY2 = c.hitY2;
        HitTestPlayerAgainstObjects();
        EXPECT_EQ(Crashed(), c.hit) << c.what;
    }
}

}  // namespace
