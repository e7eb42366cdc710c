// The player ship: steering, the screen bounds, the distance score, poses,
// the sideways scroll, the horizon, the lock-on and the two shot buttons.
#include <climits>
#include <cstring>
#include <vector>

#include "framework/input.h"
#include "framework/settings.h"
#include "objects/player_ship.h"
#include "objects/player_shots.h"
#include "objects/player_side.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "world_fixture.h"

namespace {

constexpr int Ship = ObjectKind::PlayerShip;
constexpr int ShipSlot = 5;
// The kind's size is set to 160 by 240 in FreshWorld, so HoldShipAt and the expected positions
// subtract 80 and 120 to get from the centre to the top-left corner.
constexpr int ShipW = 160;   // half 80
constexpr int ShipH = 240;   // half 120
// Top-left Y at which the ship's bottom edge sits on row 1920: 1920 - 240 = 1680. Tests stand the
// ship on the ground by holding its centre at GroundPosY + 120 = 1800, and StaysInsideTheField
// expects posY clamped here.
constexpr int GroundPosY = 1920 - ShipH;
constexpr int Enemy = ObjectKind::SmallEnemyA;

class PlayerShipTest : public WorldTest {
protected:
    // KeyConfig is copied before FreshWorld overwrites entries 0 and 1, so that TearDown can hand
    // the same keys back to any test that runs after this suite.
    void SetUp() override
    {
        std::memcpy(savedKeys_, KeyConfig, sizeof(savedKeys_));
        // FreshWorld runs WorldTest::SetUp itself, so SetUp does not call the base class a second
        // time.
        FreshWorld();
    }

    // A fresh world with the ship standing in slot 5; also between the rows
    // of a table.
    void FreshWorld()
    {
        // Re-running the base setup here lets table tests call FreshWorld between rows, so state,
        // velocity and score left by one row do not leak into the next.
        WorldTest::SetUp();
        SetKindSize(Ship, ShipW, ShipH);
        KeyConfig[0] = GameButton::Shot;
        KeyConfig[1] = GameButton::AutoShot;
        InputFlags = 0;
        // Shot type 1 gets an empty sprite set, so its half width and half height are zero.
        // ShotsLeaveFromTheShip can then expect a shot's position to equal the launch origin
        // exactly, for example (1280 + dx, 1544).
        ShotSpriteSetTable[1] = SpriteSet{};
        ResetPlayerShots();
        PlayerState.playerShotKind = 1;
        // Ten ticks between auto shots. ShotButtonTimings expects auto shots at 0, 10, 20, and the
        // four-shot test expects autoShotReload to be 10.
        PlayerState.autoFireInterval = 10;
        VanishingPointX = 160;
        // The stage-start horizon. TheHorizonRisesFromTheStageStartInSixtyTicks counts down from
        // 230 at two per tick.
        HorizonY = 230;
        GroundFactor = 0.1;
        // UpdatePlayer only acts on the slot named here. OnlyTheFocusObjectActs shows every other
        // value returns -1.
        FocusObject = ShipSlot;
        // No cursor holder, so the holds that end by moving the cursor onto the ship write nothing
        // unless a test names a slot.
        CrosshairObject = -1;
        // The documented spawn state of the ship, written straight into the pool.
        GameObject& ship = ObjectPool[ShipSlot];
        ship.kind = Ship;
        ship.spriteSet = Ship;
        ship.posZ = ViewDepth;
        // Phase 1 is the standing pose: landing and the end of a ground stumble both finish on
        // phase 1.
        ship.phase = 1;
        // The full step per tick: a steering point 1000 away moves the ship 48 in
        // FliesTowardTheSteeringPoint.
        ship.speed = 48;
        ship.animFrameCount = 4;
    }

    void TearDown() override
    {
        std::memcpy(KeyConfig, savedKeys_, sizeof(savedKeys_));
        // Shots fired by the test are freed here, so the next test does not start with entries
        // already in flight.
        ResetPlayerShots();
        InputFlags = 0;
        WorldTest::TearDown();
    }

    // A reference into the pool, so writes through it change the object that UpdatePlayer reads.
    static GameObject& ShipObject() { return ObjectPool[ShipSlot]; }

    // Puts the ship's centre on (cx, cy) and the steering point with it, so
    // that it stays where it is.
    static void HoldShipAt(int cx, int cy)
    {
        // Centre to corner: for a centre of (1000, 600) the corner is (920, 480).
        ShipObject().posX = cx - ShipW / 2;
        ShipObject().posY = cy - ShipH / 2;
        // The steering point sits on the ship's centre, so the distance to fly is zero and the
        // ship holds still unless a test moves the point.
        CursorTargetX = cx;
        CursorTargetY = cy;
    }

    static void Tick()
    {
        // The ship updates before its shots, so a shot launched this tick also gets its first shot
        // update in the same tick.
        UpdatePlayer(ShipSlot);
        // Running the shot update frees shots as they end. An auto shot every ten ticks, each
        // removed on its 22nd update, keeps at most three in flight, so auto fire over 100 ticks
        // never runs out of the four entries.
        UpdatePlayerShots();
    }

    // Builds an enemy the lock-on accepts: Enemy collision class, hitMode 0 and lockState 1. The
    // lock-on table shows that lockState 0, 2 or 3 and hitMode 3 are each refused.
    static GameObject& PutLockable(int slot, int screenX, int screenY, int depth)
    {
        GameObject& object = ObjectPool[slot];
        // The whole slot is reset first, so fields left by earlier tests cannot make the object
        // pass or fail the lock-on rules.
        object = GameObject{};
        object.kind = Enemy;
        object.collisionClass = CollisionClass::Enemy;
        object.hitMode = 0;
        object.lockState = 1;
        // The lock-on searches by the drawn screen point, so screenX and screenY are set rather
        // than posX and posY.
        object.screenX = screenX;
        object.screenY = screenY;
        object.posZ = depth;
        return object;
    }

    // Holds exactly ten key entries; the memcpy calls use this array's size, so only
    // KeyConfig[0..9] are saved and restored.
    int savedKeys_[10] = {};
};

TEST_F(PlayerShipTest, OnlyTheFocusObjectActs)
{
    // The ship is held still, but the point is then moved 1000 to the right and forward speed is
    // 6. If the ship acted, it would move and score.
    HoldShipAt(1000, 600);
    CursorTargetX = 2000;
    ScrollState.forwardSpeed = 6;
    // Three values that are not the ship: no focus, the next slot, and a slot past the pool.
    for (int focus : {-1, ShipSlot + 1, 300}) {
        FocusObject = focus;
        const GameObject before = ShipObject();
        EXPECT_EQ(UpdatePlayer(ShipSlot), -1) << focus;
        // A byte compare of the whole object: a refused update leaves every field untouched.
        EXPECT_EQ(std::memcmp(&before, &ShipObject(), sizeof(GameObject)), 0) << focus;
        EXPECT_EQ(PlayerRecord.score, 0) << focus;
        // The record is not refreshed either; its posX still differs from the ship's 920.
        EXPECT_NE(PlayerRecord.posX, ShipObject().posX) << "the record keeps its last copy";
    }
    FocusObject = ShipSlot;
    // With the focus restored, the same call goes through and returns 0.
    EXPECT_EQ(UpdatePlayer(ShipSlot), 0);
}

// The stage start's cursor and ship, run by the update walk: the cursor in
// the lower slot sets the point the ship flies to in the same frame.
TEST_F(PlayerShipTest, TheShipFollowsTheDigitalCursorThroughTheWalk)
{
    ObjectPool[ShipSlot] = GameObject{};
    CrosshairObject = SpawnObject(ObjectKind::DigitalCursor, 1280, 1912, 0);
    FocusObject = SpawnObject(Ship, 1280, 1920, 0);
    // The update walk runs in slot order, so the cursor must be in the lower slot to set the
    // steering point before the ship reads it.
    ASSERT_LT(CrosshairObject, FocusObject);
    const GameObject& ship = ObjectPool[FocusObject];
    InputFlags = GameButton::Up;
    for (int frame = 0; frame < 60; frame++) {
        UpdateAllObjects();
    }
    // Sixty ticks of Up leave the cursor at 119 while the ship is stopped at the field's top edge,
    // posY 0.
    EXPECT_EQ(ObjectPool[CrosshairObject].posY, 119);
    EXPECT_EQ(ship.posY, 0);
    EXPECT_EQ(ship.state, 0);
    // Off the ground and centred on 1360 horizontally, the ship is in the air with the centred
    // pose 0.
    EXPECT_EQ(ship.phase, 0);
    EXPECT_EQ(PlayerRecord.posY, 0);
    InputFlags = GameButton::Left;
    for (int frame = 0; frame < 60; frame++) {
        UpdateAllObjects();
    }
    EXPECT_EQ(ObjectPool[CrosshairObject].posX, 79);
    EXPECT_EQ(ship.posX, 0);
    // At the left edge the ship's centre is 80, inside the leftmost band (425 or less), which
    // gives lean pose 2. The same centre gives a lateral scroll of 10, as in the scroll table.
    EXPECT_EQ(ship.phase, 2);
    EXPECT_EQ(ScrollState.lateralSpeed, 10);
    EXPECT_EQ(PlayerRecord.posX, 0);
}

TEST_F(PlayerShipTest, FliesTowardTheSteeringPointAtItsSpeed)
{
    const struct {
        const char* name;
        int state;
        int oldVelY;
        // The steering point is given relative to the ship's centre (1280, 960).
        int pointDx, pointDy;   // from the ship's centre
        int vx, vy;
    } cases[] = {
        {"far right: a full step", 0, 0, 1000, 0, 48, 0},
        {"far up", 0, 0, 0, -1000, 0, -48},
        {"closer than a step: lands on it", 0, 0, 0, -30, 0, -30},
        {"the bearing straight down is 179", 0, 0, 0, 1000, 0, 47},
        {"stumbling does not move", 3, 0, 1000, -1000, 0, 0},
        {"held to the ground: steers to the ground row", 1, 0, 0, -500, 0, 47},
        {"ground mode: falls one faster each tick", 6, 5, 0, -500, 0, 6},
    };
    for (const auto& c : cases) {
        // Each row sets state and velocity, so the world is rebuilt to keep rows apart.
        FreshWorld();
        HoldShipAt(1280, 960);
        ShipObject().state = c.state;
        ShipObject().velY = c.oldVelY;
        CursorTargetX = 1280 + c.pointDx;
        CursorTargetY = 960 + c.pointDy;
        EXPECT_EQ(UpdatePlayer(ShipSlot), 0);
        EXPECT_EQ(ShipObject().velX, c.vx) << c.name;
        EXPECT_EQ(ShipObject().velY, c.vy) << c.name;
        // The new velocity is applied in the same tick: position equals the start corner plus the
        // velocity.
        EXPECT_EQ(ShipObject().posX, 1280 - ShipW / 2 + c.vx) << c.name;
        EXPECT_EQ(ShipObject().posY, 960 - ShipH / 2 + c.vy) << c.name;
    }
}

TEST_F(PlayerShipTest, TheRecordIsAWholeCopyAndKeepsTheScore)
{
    HoldShipAt(700, 500);
    // The point 200 to the right makes the ship move, so the record must pick up a changed
    // position.
    CursorTargetX = 900;
    PlayerRecord.score = 1234;
    ShipObject().colour = 77;
    Tick();
    // The compare covers the GameObject bytes of PlayerRecord, including the colour 77 set only on
    // the ship, so the record is a full copy made after the move.
    EXPECT_EQ(std::memcmp(static_cast<const GameObject*>(&PlayerRecord), &ShipObject(), sizeof(GameObject)), 0);
    // The score set before the tick still reads 1234 after the copy.
    EXPECT_EQ(PlayerRecord.score, 1234);
}

TEST_F(PlayerShipTest, StaysInsideTheField)
{
    const struct {
        int posX, posY;
        int pointX, pointY;
        int wantX, wantY;
    } cases[] = {
        {20, 600, -5000, 720, 0, 600},
        {600, 10, 680, -5000, 600, 0},
        {2560 - ShipW - 20, 600, 9000, 720, 2560 - ShipW, 600},
        {600, GroundPosY - 20, 680, 9000, 600, GroundPosY},
    };
    for (const auto& c : cases) {
        ShipObject().posX = c.posX;
        ShipObject().posY = c.posY;
        // There is no FreshWorld between these rows, so state is put back to 0 by hand.
        ShipObject().state = 0;
        CursorTargetX = c.pointX;
        CursorTargetY = c.pointY;
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(ShipObject().posX, c.wantX) << c.posX << "," << c.posY;
        EXPECT_EQ(ShipObject().posY, c.wantY) << c.posX << "," << c.posY;
    }
}

TEST_F(PlayerShipTest, GroundModeKeepsSpeedingDownWhileTheGroundHoldsTheShip)
{
    HoldShipAt(1280, GroundPosY + ShipH / 2);
    ShipObject().state = 6;
    // In ground mode velY grows by one each tick (1 through 10), but the field clamp keeps posY at
    // GroundPosY the whole time.
    for (int tick = 1; tick <= 10; tick++) {
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(ShipObject().posY, GroundPosY) << tick;
        EXPECT_EQ(ShipObject().velY, tick) << tick;
    }
}

TEST_F(PlayerShipTest, DistanceScoreCountsDoubleOnTheGround)
{
    const struct {
        int forwardSpeed;
        bool onGround;
        int perTick;
    } cases[] = {{6, false, 6}, {6, true, 12}, {0, true, 0}, {-4, false, 0}, {-4, true, 0}};
    for (const auto& c : cases) {
        FreshWorld();
        HoldShipAt(1280, c.onGround ? GroundPosY + ShipH / 2 : 700);
        ScrollState.forwardSpeed = c.forwardSpeed;
        PlayerRecord.score = 100;
        for (int tick = 0; tick < 3; tick++) {
            UpdatePlayer(ShipSlot);
        }
        EXPECT_EQ(PlayerRecord.score, 100 + 3 * c.perTick) << c.forwardSpeed << " " << c.onGround;
    }
}

TEST_F(PlayerShipTest, LeansByScreenPositionInTheAir)
{
    const struct {
        int cx;
        int pose;
    } cases[] = {{425, 2}, {426, 3}, {851, 3}, {852, 0}, {1704, 0}, {1705, 4}, {2130, 4}, {2131, 5}};
    for (const auto& c : cases) {
        // Three different starting poses give the same result, so the lean depends only on
        // position and not on the previous pose.
        for (int startPose : {0, 2, 5}) {
            ShipObject().state = 0;
            ShipObject().phase = startPose;
            HoldShipAt(c.cx, 700);
            UpdatePlayer(ShipSlot);
            EXPECT_EQ(ShipObject().phase, c.pose) << c.cx;
            EXPECT_EQ(ShipObject().state, 0) << c.cx;
        }
    }
}

TEST_F(PlayerShipTest, TakesOffAndLandsThroughTheirAnimations)
{
    // Standing on the ground, steered up: pose 6 while the take-off plays,
    // then the lean poses.
    HoldShipAt(1280, GroundPosY + ShipH / 2);
    ShipObject().phase = 1;
    CursorTargetY = 200;
    std::vector<int> poses;
    std::vector<int> states;
    for (int tick = 0; tick < 25; tick++) {
        UpdatePlayer(ShipSlot);
        poses.push_back(ShipObject().phase);
        states.push_back(ShipObject().state);
    }
    for (int tick = 0; tick < 23; tick++) {
        // The take-off runs in state 4 with pose 6 for 23 ticks; the 24th update, index 23, ends
        // it.
        EXPECT_EQ(poses[tick], 6) << tick;
        EXPECT_EQ(states[tick], 4) << tick;
    }
    EXPECT_EQ(poses[23], 0) << "the take-off ends centred";
    EXPECT_EQ(states[23], 0);
    // After the take-off the pose period is back to 4.
    EXPECT_EQ(ShipObject().animPeriod, 4);

    // Back down: pose 11 for four frames of six ticks, then standing.
    CursorTargetY = 5000;
    int tick = 0;
    // Steering far down until the clamp holds the ship on the ground. The cap of 100 ticks stops
    // the loop if it never lands.
    while (ShipObject().posY < GroundPosY && tick < 100) {
        UpdatePlayer(ShipSlot);
        tick++;
    }
    ASSERT_EQ(ShipObject().posY, GroundPosY);
    EXPECT_EQ(ShipObject().phase, 11);
    // The touchdown tick already shows the landing pose 11 in state 5.
    EXPECT_EQ(ShipObject().state, 5);
    // The landing pose stays on for the touchdown tick plus 22 more; the 24th update stands the
    // ship.
    for (int more = 1; more < 23; more++) {
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(ShipObject().phase, 11) << more;
    }
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(ShipObject().phase, 1);
    EXPECT_EQ(ShipObject().state, 0);
    EXPECT_EQ(ShipObject().animPeriod, 4);
}

TEST_F(PlayerShipTest, GroundModePlaysTheGroundPosesWithoutLeavingIt)
{
    // Lifted off the ground in ground mode the ship keeps its pose.
    HoldShipAt(1280, 700);
    ShipObject().state = 6;
    ShipObject().phase = 1;
    // An upward velocity lifts the ship off; in the air, ground mode keeps pose 1 rather than
    // leaning.
    ShipObject().velY = -100;
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(ShipObject().phase, 1);
    EXPECT_EQ(ShipObject().state, 6);

    // Put into ground mode during a take-off: the take-off ends centred.
    ShipObject().phase = 6;
    // The take-off animation is restarted from frame 0 with a period of 6, so it plays four frames
    // of six ticks: 24 updates.
    ShipObject().timer = 0;
    ShipObject().animFrame = 0;
    ShipObject().animPeriod = 6;
    for (int tick = 1; tick <= 24; tick++) {
        ASSERT_EQ(ShipObject().phase, 6) << tick;
        UpdatePlayer(ShipSlot);
        // The ship stays above the ground row for all 24 ticks, so the pose change at the end
        // comes from the animation and not from a landing.
        ASSERT_LT(ShipObject().posY, GroundPosY) << tick;
    }
    EXPECT_EQ(ShipObject().phase, 0);
    // In ground mode state 6 survives both the take-off ending and the landing.
    EXPECT_EQ(ShipObject().state, 6);

    // Touching down in ground mode: the landing pose, then standing.
    HoldShipAt(1280, GroundPosY + ShipH / 2);
    ShipObject().phase = 0;
    ShipObject().velY = 0;
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(ShipObject().phase, 11);
    EXPECT_EQ(ShipObject().state, 6);
    // The touchdown tick plus 23 more: 24 ticks of pose 11, then standing pose 1.
    for (int tick = 1; tick < 24; tick++) {
        UpdatePlayer(ShipSlot);
    }
    EXPECT_EQ(ShipObject().phase, 1);
    EXPECT_EQ(ShipObject().state, 6);
}

TEST_F(PlayerShipTest, ThePoseTimerWrapsAt65535)
{
    const struct {
        int timerBefore;
        int timerAfter;
        int frameAfter;
    } cases[] = {{65533, 65534, 0}, {65534, 0, 1}, {5, 6, 1}};
    for (const auto& c : cases) {
        HoldShipAt(1000, 700);
        ShipObject().phase = 0;
        ShipObject().animPeriod = 6;
        ShipObject().animFrame = 0;
        ShipObject().timer = c.timerBefore;
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(ShipObject().timer, c.timerAfter) << c.timerBefore;
        EXPECT_EQ(ShipObject().animFrame, c.frameAfter) << c.timerBefore;
    }
}

TEST_F(PlayerShipTest, AStumbleOnTheGroundHoldsStillThenRecentresTheCursor)
{
    const int cursorSlot = 40;
    ObjectPool[cursorSlot].kind = ObjectKind::DigitalCursor;
    ObjectPool[cursorSlot].posX = 2000;
    ObjectPool[cursorSlot].posY = 300;
    CrosshairObject = cursorSlot;
    // On the ground with the cursor far away at (2000, 300): a stumble ignores the point.
    HoldShipAt(900, GroundPosY + ShipH / 2);
    CursorTargetX = 2000;
    CursorTargetY = 300;
    ShipObject().state = 3;
    ShipObject().phase = 1;
    ShipObject().timer = 0;
    ShipObject().animFrame = 0;
    ShipObject().animPeriod = 6;
    // For 23 ticks the stumble shows pose 10 and the ship does not move sideways.
    for (int tick = 1; tick < 24; tick++) {
        UpdatePlayer(ShipSlot);
        ASSERT_EQ(ShipObject().phase, 10) << tick;
        ASSERT_EQ(ShipObject().state, 3) << tick;
        ASSERT_EQ(ShipObject().posX, 900 - ShipW / 2) << tick;
    }
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(ShipObject().state, 0);
    EXPECT_EQ(ShipObject().phase, 1);
    EXPECT_EQ(ShipObject().animPeriod, 4);
    // When the stumble ends, the cursor in slot 40 is put on the ship's centre, (900, 1800), so
    // steering resumes from where the ship stands.
    EXPECT_EQ(ObjectPool[cursorSlot].posX, 900);
    EXPECT_EQ(ObjectPool[cursorSlot].posY, GroundPosY + ShipH / 2);
}

// The pose rules apply one after the other: a stumble caught in the air is
// taken over by the take-off rule.
TEST_F(PlayerShipTest, AStumbleInTheAirTurnsIntoTheTakeOff)
{
    HoldShipAt(900, 700);
    ShipObject().state = 3;
    ShipObject().phase = 0;
    UpdatePlayer(ShipSlot);
    // The stumble rule runs first, then the take-off rule sees the ship in the air and replaces
    // state 3 with the take-off: state 4, pose 6, period 6.
    EXPECT_EQ(ShipObject().state, 4);
    EXPECT_EQ(ShipObject().phase, 6);
    EXPECT_EQ(ShipObject().animPeriod, 6);
}

TEST_F(PlayerShipTest, TheCursorIsMovedOnlyWhenItsHolderNamesACursor)
{
    const int other = 40;
    const struct {
        const char* name;
        int holder;
        int kindThere;
        bool moved;
    } cases[] = {
        {"digital cursor", other, ObjectKind::DigitalCursor, true},
        {"analog cursor", other, ObjectKind::AnalogCursor, true},
        {"an enemy took the slot", other, Enemy, false},
        {"a freed slot", other, ObjectKind::FreeSlot, false},
        {"none", -1, Enemy, false},
        {"past the pool", 300, Enemy, false},
    };
    for (const auto& c : cases) {
        FreshWorld();
        ObjectPool[other].kind = c.kindThere;
        ObjectPool[other].posX = 7;
        ObjectPool[other].posY = 8;
        CrosshairObject = c.holder;
        // Held to the ground after a dismount: the hold ends with the cursor
        // brought onto the ship.
        HoldShipAt(1000, GroundPosY + ShipH / 2);
        ShipObject().state = 1;
        // A countdown of 2 keeps the hold on the first tick; the second tick ends it, clears
        // hitMode and moves the cursor.
        ShipObject().countdown = 2;
        ShipObject().hitMode = 2;
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(ShipObject().state, 1) << c.name;
        EXPECT_EQ(ShipObject().hitMode, 2) << c.name;
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(ShipObject().state, 0) << c.name;
        EXPECT_EQ(ShipObject().hitMode, 0) << c.name;
        EXPECT_EQ(ObjectPool[other].posX, c.moved ? 1000 : 7) << c.name;
        EXPECT_EQ(ObjectPool[other].posY, c.moved ? GroundPosY + ShipH / 2 : 8) << c.name;
        // Moving the cursor changes its position only, never the kind stored in the slot.
        EXPECT_EQ(ObjectPool[other].kind, c.kindThere) << c.name;
    }
}

TEST_F(PlayerShipTest, TheCountdownEndsTheInvincibilityOnce)
{
    HoldShipAt(1000, 700);
    // A countdown of 120 keeps hitMode 2 for 119 ticks; the 120th tick clears it.
    ShipObject().countdown = 120;
    ShipObject().hitMode = 2;
    for (int tick = 1; tick < 120; tick++) {
        UpdatePlayer(ShipSlot);
        ASSERT_EQ(ShipObject().hitMode, 2) << tick;
    }
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(ShipObject().hitMode, 0);
    EXPECT_EQ(ShipObject().state, 0);
    // With no countdown running a hit mode set elsewhere is left alone.
    ShipObject().hitMode = 3;
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(ShipObject().hitMode, 3);
}

TEST_F(PlayerShipTest, TheWorldScrollsSidewaysAgainstTheShip)
{
    // Half the room the ship has: (2560 - 160) / 2 = 1200.
    const struct {
        int cx;
        int lateral;
    } cases[] = {{1280, 0}, {80, 10}, {2480, -10}, {1160, 1}, {1161, 0}, {1399, 0}, {1400, -1}, {700, 4}};
    for (const auto& c : cases) {
        HoldShipAt(c.cx, 700);
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(ScrollState.lateralSpeed, c.lateral) << c.cx;
    }
}

TEST_F(PlayerShipTest, ShipsAsWideAsTheFieldOrWithoutAnimationDoNotDivideByZero)
{
    CursorTargetX = 1280;
    CursorTargetY = 620;
    // Width 2560 leaves no room, and 2559 leaves 1, whose half is 0. Both would divide by zero,
    // and both expect lateral speed 0 and the ship clamped to posX 2560 - width.
    for (int width : {2560, 2559}) {
        SetKindSize(Ship, width, ShipH);
        ShipObject().posX = 0;
        ShipObject().posY = 500;
        ScrollState.lateralSpeed = 99;
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(ScrollState.lateralSpeed, 0) << width;
        EXPECT_EQ(ShipObject().posX, 2560 - width) << width;
    }
    SetKindSize(Ship, ShipW, ShipH);
    HoldShipAt(1000, 700);
    ShipObject().phase = 0;
    // A period of 0 is skipped entirely: timer and frame keep 17 and 2.
    ShipObject().animPeriod = 0;
    ShipObject().timer = 17;
    ShipObject().animFrame = 2;
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(ShipObject().timer, 17);
    EXPECT_EQ(ShipObject().animFrame, 2);
}

TEST_F(PlayerShipTest, TheHorizonFollowsTheHeightTwoPixelsATick)
{
    // span = 240 - 240 / 8 = 210; top = (centreY - 120) / 8.
    const struct {
        int horizon;
        int centreY;
        int after;
    } cases[] = {
        {230, 120, 228},    // at the top: toward 110
        {111, 120, 110},    // the last step is cut to the gap
        {110, 120, 110},
        {230, 1800, 228},   // on the ground: toward 220
        {219, 1800, 220},
        {200, 1800, 202},
        {220, 1800, 220},
        {77, -400, 76},     // above the screen: below 110 (top -65, target 76)
        {150, 967, 152},    // top 105: target 165
    };
    // Slot 9 is given the ship's kind so the ship's 240 height sets the span.
    ObjectPool[9].kind = Ship;
    for (const auto& c : cases) {
        HorizonY = c.horizon;
        EXPECT_EQ(UpdateHorizonFollow(9, c.centreY), 0);
        EXPECT_EQ(HorizonY, c.after) << c.horizon << " " << c.centreY;
        // The factor is (240 - horizon) / 130, so horizon 110 gives 1.0 and horizon 220 gives
        // 20/130.
        EXPECT_DOUBLE_EQ(GroundFactor, (240 - c.after) / 130.0) << c.horizon << " " << c.centreY;
    }
}

TEST_F(PlayerShipTest, TheHorizonRisesFromTheStageStartInSixtyTicks)
{
    // Centre 120 gives top 0 and target 110.
    HoldShipAt(1280, ShipH / 2);
    HorizonY = 230;
    for (int tick = 1; tick <= 59; tick++) {
        UpdatePlayer(ShipSlot);
    }
    // From 230 down two a tick: 230 - 2 × 59 = 112. The 60th tick reaches 110, and it stays there.
    EXPECT_EQ(HorizonY, 112);
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(HorizonY, 110);
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(HorizonY, 110);
    EXPECT_DOUBLE_EQ(GroundFactor, 1.0);
}

TEST_F(PlayerShipTest, TheHorizonIgnoresBadSlotsAndScreenTallObjects)
{
    // A 1920-tall kind gives span 240 - 1920 / 8 = 0, so slot 12 is passed over.
    SetKindSize(Enemy, 64, 1920);   // span 0
    ObjectPool[12].kind = Enemy;
    // -1 and 300 lie outside the pool, and slot 11 is left untouched by the test, so none of the
    // four slots moves the horizon.
    for (int slot : {-1, 300, 11, 12}) {
        HorizonY = 150;
        GroundFactor = 0.5;
        UpdateHorizonFollow(slot, 900);
        EXPECT_EQ(HorizonY, 150) << slot;
    }
    // The factor is still recomputed from the unchanged horizon: (240 - 150) / 130 = 90/130,
    // replacing the 0.5 set before.
    EXPECT_DOUBLE_EQ(GroundFactor, 90 / 130.0) << "the factor still follows the horizon";
}

TEST_F(PlayerShipTest, TheLockOnTakesTheNearestDrawnEnemyInDepth)
{
    struct Candidate {
        int slot;
        int dx;            // screen point from (1000, 700)
        int depth;
        int kind = Enemy;
        int collisionClass = CollisionClass::Enemy;
        int lockState = 1;
        int hitMode = 0;
    };
    const struct {
        const char* name;
        std::vector<Candidate> objects;
        int expected;
    } cases[] = {
        {"nearest in depth, not on screen", {{20, 5, 300}, {21, 60, 200}}, 21},
        {"equal depth: the lower slot", {{31, 0, 250}, {30, 70, 250}}, 30},
        {"79 is in range", {{10, 79, 300}}, 10},
        {"80 is not", {{10, 80, 300}}, -1},
        {"never drawn", {{10, 0, 300, Enemy, CollisionClass::Enemy, 0}}, -1},
        {"locked by a shot", {{10, 0, 300, Enemy, CollisionClass::Enemy, 2}}, -1},
        {"never lockable", {{10, 0, 300, Enemy, CollisionClass::Enemy, 3}}, -1},
        {"not an enemy", {{10, 0, 300, Enemy, CollisionClass::Solid}, {11, 0, 300, Enemy, CollisionClass::Item}}, -1},
        {"not hittable", {{10, 0, 300, Enemy, CollisionClass::Enemy, 1, 3}}, -1},
        {"a freed slot", {{10, 0, 300, ObjectKind::FreeSlot}}, -1},
        {"the depth key starts at 99999", {{10, 0, 99999 + ViewDepth}, {11, 0, 99998 + ViewDepth}}, 11},
        {"far depths never win", {{10, 0, INT_MAX}}, -1},
        {"a shallower wins among all", {{0, 0, 700}, {299, 3, -50}, {150, 10, 40}}, 299},
    };
    for (const auto& c : cases) {
        // The whole pool is cleared, the ship too, so only the row's candidates can be found.
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        for (const Candidate& o : c.objects) {
            GameObject& object = PutLockable(o.slot, 1000 + o.dx, 700, o.depth);
            object.kind = o.kind;
            object.collisionClass = o.collisionClass;
            object.lockState = o.lockState;
            object.hitMode = o.hitMode;
        }
        EXPECT_EQ(FindLockOnTarget(1000, 700, ViewDepth), c.expected) << c.name;
    }
}

TEST_F(PlayerShipTest, ALockLastsThirtyTicksAndIsTakenAgainWithItsSound)
{
    HoldShipAt(1000, 700);
    PutLockable(20, 1000, 700, 300);
    std::vector<int> acquiredAt;
    for (int tick = 1; tick <= 61; tick++) {
        const int before = EffectPlays(SoundId::LockOn);
        UpdatePlayer(ShipSlot);
        // The target is held on every one of the 61 ticks, with no gaps.
        ASSERT_EQ(PlayerState.lockOnTarget, 20) << tick;
        if (EffectPlays(SoundId::LockOn) > before) {
            acquiredAt.push_back(tick);
            EXPECT_EQ(PlayerState.lockOnTimer, 30) << tick;
        }
    }
    // Each lock runs 30 ticks; the next search takes the same enemy again with the lock sound, at
    // ticks 1, 31 and 61.
    EXPECT_EQ(acquiredAt, (std::vector<int>{1, 31, 61}));
}

TEST_F(PlayerShipTest, ALockOnAFreedOrDamagedSlotRunsOutHarmlessly)
{
    HoldShipAt(1000, 700);
    PutLockable(20, 1000, 700, 300);
    UpdatePlayer(ShipSlot);
    ASSERT_EQ(PlayerState.lockOnTarget, 20);
    // The locked slot is freed after the first tick; the lock still names 20 until its 30 ticks
    // run out.
    ObjectPool[20].kind = ObjectKind::FreeSlot;
    for (int tick = 2; tick <= 30; tick++) {
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(PlayerState.lockOnTarget, 20) << tick;
    }
    UpdatePlayer(ShipSlot);
    // At tick 31 the freed slot is not taken again, so the lock is empty.
    EXPECT_EQ(PlayerState.lockOnTarget, -1);

    // A lock word that names no slot at all, fired on: the shot flies
    // unlinked and the lock is used up.
    for (int damaged : {300, 5000, INT_MAX}) {
        ResetPlayerShots();
        PlayerState.lockOnTarget = damaged;
        PlayerState.lockOnTimer = 10;
        // The latch is cleared so the held Shot counts as a new press on this tick.
        PlayerState.shotLatch = 0;
        InputFlags = GameButton::Shot;
        UpdatePlayer(ShipSlot);
        EXPECT_EQ(PlayerShots[0].type, 1) << damaged;
        // The shot still launches as type 1, with no link, and the lock word is cleared.
        EXPECT_EQ(PlayerShotTargets[0].slot, -1) << damaged;
        EXPECT_EQ(PlayerState.lockOnTarget, -1) << damaged;
        InputFlags = 0;
    }
}

TEST_F(PlayerShipTest, ShotSpeedIsTenEleventhsOfTheDistanceRoundedDown)
{
    const struct {
        int dist;
        int speed;
    } cases[] = {{0, 0},    {1, 0},      {10, 9},      {11, 9},          {12, 10},
                 {22, 19},  {23, 20},    {121, 109},   {1111, 1009},     {2000, 1818},
                 {INT_MAX, 1952257860}};
    for (const auto& c : cases) {
        EXPECT_EQ(ComputePlayerShotSpeed(c.dist), c.speed) << c.dist;
    }
}

TEST_F(PlayerShipTest, ShotsLeaveFromTheShipTowardTheVanishingPointsAway)
{
    // With the horizon at 203 the ship on the shot origin's row keeps it
    // there: origin (1280, 8 x 203 - 80 = 1544).
    const struct {
        int dx;
        // velX is the ship's horizontal offset passed through the 10/11 rule: 121 gives 109 and
        // -121 gives -109.
        int velX;
    } cases[] = {{0, 0}, {11, 9}, {12, 10}, {121, 109}, {-121, -109}};
    for (const auto& c : cases) {
        FreshWorld();
        // A centre Y of 1544 gives top (1544 - 120) / 8 = 178 and target 110 + 178 × 110 / 210 =
        // 203, so the horizon does not move during the tick.
        HorizonY = 203;
        HoldShipAt(1280 + c.dx, 1544);
        InputFlags = GameButton::Shot;
        UpdatePlayer(ShipSlot);
        ASSERT_EQ(HorizonY, 203);
        ASSERT_EQ(PlayerShots[0].type, 1) << c.dx;
        EXPECT_EQ(PlayerShots[0].velX, c.velX) << c.dx;
        // The ship is on the origin's row, so there is no vertical offset and velY is 0.
        EXPECT_EQ(PlayerShots[0].velY, 0) << c.dx;
        EXPECT_EQ(PlayerShots[0].posX, 1280 + c.dx) << c.dx;
        EXPECT_EQ(PlayerShots[0].posY, 1544) << c.dx;
        EXPECT_EQ(EffectPlays(SoundId::ShotFired), 1) << c.dx;
    }
}

TEST_F(PlayerShipTest, ShotButtonTimings)
{
    const int S = GameButton::Shot;
    const int A = GameButton::AutoShot;
    const struct {
        const char* name;
        int held;               // button held from tick 0 ...
        int heldTicks;          // ... for this many ticks
        int inhibitedTicks;     // fireInhibit 1 for the first ticks
        std::vector<int> firedAt;
    } cases[] = {
        {"one press, one shot", S, 100, 0, {0}},
        {"auto shot every ten ticks", A, 100, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"both: the press and the auto shot", S | A, 25, 0, {0, 0, 10, 20}},
        {"inhibited, then fires at once", S, 30, 7, {7}},
        {"auto inhibited, then every ten", A, 30, 7, {7, 17, 27}},
    };
    for (const auto& c : cases) {
        FreshWorld();
        HoldShipAt(1000, 700);
        std::vector<int> firedAt;
        for (int tick = 0; tick < c.heldTicks + 5; tick++) {
            InputFlags = tick < c.heldTicks ? c.held : 0;
            // fireInhibit is written before every tick, so it drops to 0 exactly at
            // inhibitedTicks.
            PlayerState.fireInhibit = tick < c.inhibitedTicks ? 1 : 0;
            const int before = EffectPlays(SoundId::ShotFired);
            Tick();
            // Counting every new sound play, not just one per tick, catches the two shots fired at
            // tick 0.
            for (int n = before; n < EffectPlays(SoundId::ShotFired); n++) {
                firedAt.push_back(tick);
            }
            if (tick < c.inhibitedTicks) {
                EXPECT_EQ(PlayerState.shotLatch, 0) << c.name << " " << tick;
                EXPECT_EQ(PlayerState.autoShotLatch, 0) << c.name << " " << tick;
            }
        }
        EXPECT_EQ(firedAt, c.firedAt) << c.name;
        // After the release, both latches and the reload are back at 0.
        EXPECT_EQ(PlayerState.shotLatch, 0) << c.name;
        EXPECT_EQ(PlayerState.autoShotLatch, 0) << c.name;
        EXPECT_EQ(PlayerState.autoShotReload, 0) << c.name;
    }
}

TEST_F(PlayerShipTest, ReleasingAndPressingAgainFiresAgain)
{
    HoldShipAt(1000, 700);
    // Holding the button for two ticks fires once. Each release followed by a press fires again,
    // at ticks 3 and 6.
    const int pattern[] = {GameButton::Shot, GameButton::Shot, 0, GameButton::Shot, 0, 0, GameButton::Shot};
    std::vector<int> firedAt;
    for (int tick = 0; tick < 7; tick++) {
        InputFlags = pattern[tick];
        const int before = EffectPlays(SoundId::ShotFired);
        Tick();
        if (EffectPlays(SoundId::ShotFired) > before) {
            firedAt.push_back(tick);
        }
    }
    EXPECT_EQ(firedAt, (std::vector<int>{0, 3, 6}));
}

TEST_F(PlayerShipTest, WithFourShotsInFlightAPressIsUsedUpAndTheLockStays)
{
    HoldShipAt(1000, 700);
    PutLockable(20, 1000, 700, 300);
    // All four entries are made busy, at a depth that a single update does not remove.
    for (PlayerShot& shot : PlayerShots) {
        shot.type = 1;
        shot.posZ = 400;
    }
    InputFlags = GameButton::Shot | GameButton::AutoShot;
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(EffectPlays(SoundId::ShotFired), 0);
    // With no free entry the press and the auto press are still latched and the reload still
    // starts at 10, so holding the buttons does not fire when an entry frees up.
    EXPECT_EQ(PlayerState.shotLatch, 1);
    EXPECT_EQ(PlayerState.autoShotLatch, 1);
    EXPECT_EQ(PlayerState.autoShotReload, 10);
    // No shot left, so the lock is kept for the next launch.
    EXPECT_EQ(PlayerState.lockOnTarget, 20);
    // A shot fired with the lock links it and uses it up.
    PlayerShots[2].type = 0;
    // A released tick clears the latch, so the next press fires into the freed entry 2.
    InputFlags = 0;
    UpdatePlayer(ShipSlot);
    InputFlags = GameButton::Shot;
    UpdatePlayer(ShipSlot);
    EXPECT_EQ(EffectPlays(SoundId::ShotFired), 1);
    EXPECT_EQ(PlayerShotTargets[2].slot, 20);
    EXPECT_EQ(ObjectPool[20].lockState, 2);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
}

}  // namespace
