/*
 * Exercises the object script interpreter on one enemy in slot 5 of the shared object pool. Each
 * test writes steps into fixture pattern cells with Step, points the object at a pattern and step
 * with StartScript, and then calls RunObjectScript for the slot. That call returns 0 while a step
 * is still counting down, and -1 when a step ran, the script has stopped or the object was
 * removed. The expectations are worked out from the object's words, the player's record, the
 * random generator's sequence and the headless sound log, which the tests set or reset case by
 * case.
 */
#include <array>
#include <utility>
#include <vector>

#include "framework/random.h"
#include "objects/script_interpreter.h"
#include "script_world_fixture.h"

namespace {

// Adds a fixed slot and two helpers to the script world fixture: one places an enemy whose motion
// words all hold distinct values, the other runs a single one-tick step on it.
class ScriptInterpreterTest : public ScriptWorldTest {
protected:
    // Every test places its object here. The removal cases use this slot as the lock-on target
    // that must be released, and slot 6 as one that must not be.
    static constexpr int Slot = 5;

    // An enemy whose centre is (1000, 800), at depth 300, with a little of
    // every motion word set so that a write or a keep shows.
    static GameObject& PlaceEnemy()
    {
        // The corner (968, 776) is 32 left of and 24 above the centre (1000, 800), which the
        // aiming, spawning and shooting expectations start from.
        GameObject& object = Place(Slot, Enemy, 968, 776, 300);
        // Angle 10 and speed 4 let the store cases tell a kept word from a written one. The
        // reverse case expects 10 + 180 = 190, and save motion copies angle 10, speed 4 and velZ
        // -7 into the three anchor words.
        object.angle = 10;
        object.speed = 4;
        object.accel = 2;
        object.turnRate = 1;
        object.velX = 5;
        object.velY = -6;
        object.velZ = -7;
        // Anchors 11, 22 and 33 are what return to anchor copies into posX, posY and posZ, and
        // what restore motion copies into angle, speed and velZ.
        object.anchorX = 11;
        object.anchorY = 22;
        object.anchorZ = 33;
        object.facing = 15;
        object.spinRate = 3;
        // The spin controller's 7, 8 and 9 must survive the controllers case, whose -2 operands
        // leave that controller as it is.
        object.spinPeriod = 7;
        object.spinTarget = 8;
        object.spinStep = 9;
        // offPlane 1 must still be 1 after SetHitMode and SetHitPointsAndClass, which ignore the
        // operand at that position even when it is 0.
        object.offPlane = 1;
        return object;
    }

    // Runs the single step `opcode` (duration 1) on the object.
    static int RunOneStep(GameObject& object, int opcode, std::initializer_list<int> operands)
    {
        // Duration 1 is why the store test expects stepTimer 1 after the call. Any earlier cell 0
        // of PatternA is overwritten.
        Step(PatternA, 0, opcode, 1, operands);
        StartScript(object, PatternA, 0);
        return RunObjectScript(Slot);
    }
};

using Field = int GameObject::*;
// One row for the store test: an opcode, its operands, and the words it must leave changed,
// applied on top of a snapshot of the placed enemy.
struct StoreCase {
    const char* name;
    int opcode;
    // A brace list shorter than nine leaves the rest zero, so {-7} runs the opcode with p0 = -7
    // and p1 to p8 = 0.
    std::array<int, 9> p;
    // Pointers to int members of GameObject, each paired with the value that word must hold after
    // the step.
    std::vector<std::pair<Field, int>> expected;
};

// Operations that store operands or move words around; everything not
// listed keeps the value PlaceEnemy gave it.
TEST_F(ScriptInterpreterTest, StoringOperationsWriteTheirWordsAndKeepTheOthers)
{
    // Some rows show existing values rather than stores: alpha 255, hitPoints 1, maxHitPoints 1,
    // and zero alphaStep, blendMode, age and timer are what the placed enemy already holds, so a
    // -1 or -99 that keeps shows them. A stored motion sets accel to 0. In the first motion row,
    // p3 = -1 keeps facing 15 and spinRate 3 even though p4 is 9. In the second row, p0 = -1 keeps
    // angle, speed, turnRate and accel together, while p3 = 30 and p4 = 4 are stored.
    const StoreCase cases[] = {
        {"motion", ScriptOp::SetMotion, {45, 6, 2, -1, 9},
         {{&GameObject::angle, 45}, {&GameObject::speed, 6}, {&GameObject::turnRate, 2}, {&GameObject::accel, 0},
          {&GameObject::facing, 15}, {&GameObject::spinRate, 3}}},
        {"motion kept, facing set", ScriptOp::SetMotion, {-1, 6, 2, 30, 4},
         {{&GameObject::angle, 10}, {&GameObject::speed, 4}, {&GameObject::turnRate, 1}, {&GameObject::accel, 2},
          {&GameObject::facing, 30}, {&GameObject::spinRate, 4}}},
        {"turn rate", ScriptOp::SetTurnRate, {-7}, {{&GameObject::turnRate, -7}}},
        {"flip mirror", ScriptOp::FlipMirror, {}, {{&GameObject::mirrored, 1}, {&GameObject::velX, -5}}},
        {"depth speed", ScriptOp::SetDepthSpeed, {-12}, {{&GameObject::velZ, -12}}},
        {"reverse", ScriptOp::Reverse, {},
         {{&GameObject::angle, 190}, {&GameObject::velX, -5}, {&GameObject::velY, 6}, {&GameObject::velZ, 7}}},
        {"fade", ScriptOp::SetFade, {100, 200, 5, 2},
         {{&GameObject::alpha, 100}, {&GameObject::alphaTarget, 200}, {&GameObject::alphaStep, 5},
          {&GameObject::blendMode, 2}}},
        {"fade, -1 keeps", ScriptOp::SetFade, {-1, 50, -1, -1},
         {{&GameObject::alpha, 255}, {&GameObject::alphaTarget, 50}, {&GameObject::alphaStep, 0},
          {&GameObject::blendMode, 0}}},
        {"draw priority", ScriptOp::SetDrawPriority, {321}, {{&GameObject::drawPriority, 321}}},
        {"hit mode, p1 ignored", ScriptOp::SetHitMode, {2, 0}, {{&GameObject::hitMode, 2}, {&GameObject::offPlane, 1}}},
        {"spare F", ScriptOp::SetSpareF, {44}, {{&GameObject::spareF, 44}}},
        {"spare H", ScriptOp::SetSpareH, {45}, {{&GameObject::spareH, 45}}},
        {"blink", ScriptOp::SetBlink, {5}, {{&GameObject::blinkPeriod, 5}}},
        {"blink 0 is 1", ScriptOp::SetBlink, {0}, {{&GameObject::blinkPeriod, 1}}},
        {"accel", ScriptOp::SetAccel, {-3}, {{&GameObject::accel, -3}}},
        {"below ground", ScriptOp::SetBelowGround, {0}, {{&GameObject::belowGround, 0}}},
        {"wait", ScriptOp::WaitUntil, {11, 400}, {{&GameObject::waitType, 11}, {&GameObject::waitValue, 400}}},
        {"animation", ScriptOp::SetAnimation, {1, 4, 8, 12, 0},
         {{&GameObject::animFrame, 1}, {&GameObject::animFrameCount, 4}, {&GameObject::animPeriod, 8},
          {&GameObject::frameBase, 12}, {&GameObject::animLoop, 0}}},
        {"hit points and class, p3 ignored", ScriptOp::SetHitPointsAndClass, {5, 9, 2, 0, 1},
         {{&GameObject::hitPoints, 5}, {&GameObject::maxHitPoints, 9}, {&GameObject::collisionClass, 2},
          {&GameObject::offPlane, 1}, {&GameObject::facingFollowsAngle, 1}}},
        {"hit points and class, -1 keeps", ScriptOp::SetHitPointsAndClass, {-1, -1, -1, -1, -1},
         {{&GameObject::hitPoints, 1}, {&GameObject::maxHitPoints, 1}, {&GameObject::collisionClass, 0},
          {&GameObject::facingFollowsAngle, 0}}},
        {"gravity", ScriptOp::SetGravity, {3}, {{&GameObject::gravity, 3}}},
        {"sounds", ScriptOp::SetSounds, {11, 12, -1},
         {{&GameObject::blockSound, 11}, {&GameObject::damageSound, 12}, {&GameObject::appearSound, -1}}},
        // -1 switches a controller off, -2 leaves it as it is.
        {"controllers", ScriptOp::SetTimedControllers, {4, 90, 3, -1, 6, 6, -2, 0, 0},
         {{&GameObject::turnPeriod, 4}, {&GameObject::turnTarget, 90}, {&GameObject::turnStep, 3},
          {&GameObject::speedPeriod, -1}, {&GameObject::speedTarget, 6}, {&GameObject::speedStep, 6},
          {&GameObject::spinPeriod, 7}, {&GameObject::spinTarget, 8}, {&GameObject::spinStep, 9}}},
        {"phase words", ScriptOp::SetPhaseWords, {3, -1, 8},
         {{&GameObject::phase, 3}, {&GameObject::state, 0}, {&GameObject::countdown, 8}}},
        // Here -99 keeps, and -1 is a value like any other.
        {"age and timer", ScriptOp::SetAgeAndTimer, {-1, -99}, {{&GameObject::age, -1}, {&GameObject::timer, 0}}},
        {"age kept, timer", ScriptOp::SetAgeAndTimer, {-99, 5}, {{&GameObject::age, 0}, {&GameObject::timer, 5}}},
        {"return to anchor", ScriptOp::ReturnToAnchor, {},
         {{&GameObject::posX, 11}, {&GameObject::posY, 22}, {&GameObject::posZ, 33}}},
        {"position", ScriptOp::SetPosition, {-4, 5, 600},
         {{&GameObject::posX, -4}, {&GameObject::posY, 5}, {&GameObject::posZ, 600}}},
        {"save motion", ScriptOp::SaveMotion, {},
         {{&GameObject::anchorX, 10}, {&GameObject::anchorY, 4}, {&GameObject::anchorZ, -7}}},
        {"restore motion", ScriptOp::RestoreMotion, {},
         {{&GameObject::angle, 11}, {&GameObject::speed, 22}, {&GameObject::velZ, 33}}},
        // The player's recorded x is 1000; the object's posX (not its centre) decides.
        {"mirror if player left", ScriptOp::MirrorIfPlayerLeft, {}, {{&GameObject::mirrored, 0}}},
        {"mirror if player right", ScriptOp::MirrorIfPlayerRight, {}, {{&GameObject::mirrored, 1}}},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh enemy, so a word written by one row cannot pass for a keep in the
        // next.
        GameObject& object = PlaceEnemy();
        // Copied before the step, so every word the row does not name can be compared with its old
        // value.
        const GameObject before = object;
        const auto& p = c.p;
        Step(PatternA, 0, c.opcode, 1, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]});
        StartScript(object, PatternA, 0);
        // Returns -1 because the one step ran in this call.
        EXPECT_EQ(RunObjectScript(Slot), -1);
        // This is an ASSERT rather than an EXPECT: if the step removed the object, the word
        // comparison below would only list noise.
        ASSERT_EQ(object.kind, Enemy);
        // The expected object is the snapshot plus the three script words the run leaves: pattern
        // PatternA, step 0, and the timer loaded from duration 1.
        GameObject expected = before;
        expected.scriptPattern = PatternA;
        expected.scriptStep = 0;
        expected.stepTimer = 1;
        for (const auto& [field, value] : c.expected) {
            expected.*field = value;
        }
        // Checks the first 90 int words one by one, so a stray write to a field the row does not
        // name fails with its word number. Words 4 and 5 are left out here, as the damaged-words
        // sweep also leaves them out of its fill.
        for (int word = 0; word < 90; word++) {
            if (word == 4 || word == 5) {
                continue;
            }
            EXPECT_EQ(reinterpret_cast<const int*>(&object)[word], reinterpret_cast<const int*>(&expected)[word])
                << "word " << word;
        }
    }
}

TEST_F(ScriptInterpreterTest, MirrorOperationsFollowThePlayersSide)
{
    struct Case {
        int posX, op, expected;
    };
    // The player's recorded x is 1000. At posX 1001 the player is to the left, so
    // MirrorIfPlayerLeft sets mirrored and MirrorIfPlayerRight clears it. At equal x the player
    // counts as on the right, so the results swap.
    const Case cases[] = {
        {1001, ScriptOp::MirrorIfPlayerLeft, 1},
        {1000, ScriptOp::MirrorIfPlayerLeft, 0},
        {1001, ScriptOp::MirrorIfPlayerRight, 0},
        {1000, ScriptOp::MirrorIfPlayerRight, 1},
    };
    for (const Case& c : cases) {
        GameObject& object = PlaceEnemy();
        object.posX = c.posX;
        // 7 is neither result, so both 0 and 1 prove a write.
        object.mirrored = 7;
        RunOneStep(object, c.op, {});
        EXPECT_EQ(object.mirrored, c.expected) << c.posX << " op " << c.op;
    }
}

// Opcode 4 aims from the centre at the player's top-left corner (1000, 1200,
// straight below the centre), opcodes 5 and 6 compare the sprite's middle
// whatever the hit shape, and all three stop turning and accelerating.
TEST_F(ScriptInterpreterTest, AimingOperationsUseTheirReferencePoints)
{
    struct Case {
        const char* name;
        int op, hitShape, posX, posY, mirrored, expectedAngle;
    };
    // Angles run clockwise from 0 up: 90 is right, 180 down, 270 left. Straight down from the aim
    // comes out as 179. The run operations compare the sprite's middle, the corner plus (32, 24),
    // with the player's corner (1000, 1200). For example, 990 + 32 = 1022 is right of 1000, so the
    // object runs left (270), while 960 + 32 = 992 runs right (90). Likewise 1180 + 24 = 1204 is
    // below 1200, so it runs up (0), and 1194 runs down (180). Mirroring swaps only 90 and 270.
    const Case cases[] = {
        {"aim from the centre", ScriptOp::AimAtPlayer, 0, 968, 776, 0, 179},
        {"aim from a circle's position", ScriptOp::AimAtPlayer, 1, 1000, 800, 0, 179},
        {"run left: middle right of the player", ScriptOp::MoveTowardPlayerX, 1, 990, 0, 0, 270},
        {"run left, mirrored", ScriptOp::MoveTowardPlayerX, 1, 990, 0, 1, 90},
        {"run right", ScriptOp::MoveTowardPlayerX, 0, 960, 0, 0, 90},
        {"run right, mirrored", ScriptOp::MoveTowardPlayerX, 0, 960, 0, 1, 270},
        {"run up: middle below the player", ScriptOp::MoveTowardPlayerY, 1, 0, 1180, 0, 0},
        {"run down, never mirrored", ScriptOp::MoveTowardPlayerY, 1, 0, 1170, 1, 180},
    };
    // Puts the player's corner straight below the enemy's centre, at the recorded x of 1000.
    PlayerRecord.posY = 1200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = PlaceEnemy();
        // Hit shape 1 makes the aim start from posX and posY themselves, which is why that row
        // places the object at (1000, 800) rather than at its corner.
        object.hitShape = c.hitShape;
        object.posX = c.posX;
        object.posY = c.posY;
        object.mirrored = c.mirrored;
        // Operand 6 is the new speed for all three operations, and each operation also zeroes
        // turnRate and accel.
        RunOneStep(object, c.op, {6});
        EXPECT_EQ(object.angle, c.expectedAngle);
        EXPECT_EQ(object.speed, 6);
        EXPECT_EQ(object.turnRate, 0);
        EXPECT_EQ(object.accel, 0);
    }
}

// The homing turn takes its bearing from the top-left corner to the
// player's centre (1040, 820).
TEST_F(ScriptInterpreterTest, HomingTurnFromTheCornerToThePlayersCentre)
{
    struct Case {
        const char* name;
        int posX, posY, angle, mirrored, expectedTurnRate;
    };
    // The player's centre is (1040, 820). From corner (1040, 300) it lies straight below, bearing
    // 179, so an object at angle 180 turns by -3. From corner (500, 820) it lies level to the
    // right, bearing 90, so angle 45 turns by +3. A mirrored object's 45 counts as 315, and the
    // same bearing then yields -3.
    const Case cases[] = {
        // The centre (1072, 324) or the player's corner would lie the other way round.
        {"bearing 179 from the corner", 1040, 300, 180, 0, -3},
        {"bearing 90, turning up to it", 500, 820, 45, 0, 3},
        {"bearing 90, mirrored angle 315", 500, 820, 45, 1, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = PlaceEnemy();
        object.posX = c.posX;
        object.posY = c.posY;
        object.angle = c.angle;
        object.mirrored = c.mirrored;
        RunOneStep(object, ScriptOp::TurnTowardPlayer, {3});
        EXPECT_EQ(object.turnRate, c.expectedTurnRate);
        EXPECT_EQ(object.angle, c.angle);
        EXPECT_EQ(object.speed, 4);
    }
}

// Move to a point: the centre is (1000, 800) at depth 300.
TEST_F(ScriptInterpreterTest, MoveToPointSharesTheDistanceOverTheDepthTicks)
{
    struct Case {
        const char* name;
        int x, y, depth, depthSpeed, mirrored;
        int velZ, angle, speed;
    };
    // The centre is (1000, 800, 300). In row one, 200 deep at 10 a tick takes 20 ticks, and 600
    // across in 20 ticks gives speed 30 at angle 90. velZ takes its sign from the direction, so
    // +10 toward a nearer point also gives -10. Away from the viewer, 200 deep at 20 takes 10
    // ticks, so 600 up gives speed 60 at angle 0. Depth 295 is 5 deep, less than a tick at 10, so
    // it counts as one tick and the whole 600 goes into it. With no depth to cover or no depth
    // speed, velZ is 0 and speed is 1.
    const Case cases[] = {
        {"200 deep in 20 ticks", 1600, 800, 100, -10, 0, -10, 90, 30},
        {"mirrored exactly 1", 1600, 800, 100, 10, 1, -10, 270, 30},
        {"mirrored 2 is not mirrored here", 1600, 800, 100, 10, 2, -10, 90, 30},
        {"away from the viewer", 1000, 200, 500, 20, 0, 20, 0, 60},
        {"less than a tick counts as one", 1600, 800, 295, 10, 0, -10, 90, 600},
        // At its own depth it creeps one unit a tick, never mirrored.
        {"own depth", 1000, 1000, 300, 5, 1, 0, 179, 1},
        {"no depth speed", 1600, 800, 100, 0, 0, 0, 90, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = PlaceEnemy();
        // Only mirrored == 1 turns the heading to 270. A value of 2 is treated as not mirrored,
        // and the own-depth row ignores mirroring altogether.
        object.mirrored = c.mirrored;
        RunOneStep(object, ScriptOp::MoveToPoint, {c.x, c.y, c.depth, c.depthSpeed});
        EXPECT_EQ(object.velZ, c.velZ);
        EXPECT_EQ(object.angle, c.angle);
        EXPECT_EQ(object.speed, c.speed);
        EXPECT_EQ(object.turnRate, 0);
        EXPECT_EQ(object.accel, 0);
    }
}

// 3-D aim from the centre (1000, 800, 300) at the player's centre
// (1000, 1600, 40): 260 deep.
TEST_F(ScriptInterpreterTest, AimAtPlayer3DChoosesItsDepthSpeed)
{
    struct Case {
        const char* name;
        int p0, velZ;
        bool changes;
        int expectedVelZ, expectedSpeed;
    };
    // Going from the centre (1000, 800, 300) to the player's centre (1000, 1600, 40) covers 260
    // deep and 800 down. p0 -2 takes the level shot speed 8: 260 / 8 = 32 whole ticks, and 800 /
    // 32 = 25. p0 -1 takes the size of the object's own velZ, 13: 20 ticks, speed 40. p0 4 gives
    // 65 ticks, and 800 / 65 truncates to 12. p0 0 changes nothing, and 261 gives 260 / 261 = 0
    // whole ticks, so nothing changes either. velX and velY are zeroed.
    const Case cases[] = {
        {"level shot speed 8: 32 ticks", -2, -7, true, -8, 25},
        {"own depth speed 13: 20 ticks", -1, -13, true, -13, 40},
        {"given speed 4: 65 ticks", 4, -7, true, -4, 12},
        {"0 does nothing", 0, -7, false, 0, 0},
        {"no whole step: nothing", 261, -7, false, 0, 0},
    };
    // With the player's centre 40 right of and 20 below its corner, this puts that centre at
    // (1000, 1600), straight below the enemy's.
    PlayerRecord.posX = 960;
    PlayerRecord.posY = 1580;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = PlaceEnemy();
        object.velZ = c.velZ;
        const GameObject before = object;
        RunOneStep(object, ScriptOp::AimAtPlayer3D, {c.p0});
        if (!c.changes) {
            EXPECT_EQ(object.velX, before.velX);
            EXPECT_EQ(object.velY, before.velY);
            EXPECT_EQ(object.velZ, before.velZ);
            EXPECT_EQ(object.angle, before.angle);
            EXPECT_EQ(object.speed, before.speed);
            continue;
        }
        EXPECT_EQ(object.velX, 0);
        EXPECT_EQ(object.velY, 0);
        EXPECT_EQ(object.velZ, c.expectedVelZ);
        EXPECT_EQ(object.angle, 179);
        EXPECT_EQ(object.speed, c.expectedSpeed);
        // Turning and acceleration are left alone.
        EXPECT_EQ(object.turnRate, 1);
        EXPECT_EQ(object.accel, 2);
    }
}

// Opcode 56 is the interpreter's only random draw: exactly one, also for a
// spread of 0.
TEST_F(ScriptInterpreterTest, FireTimerDrawsExactlyOneRandomNumber)
{
    // Both spreads must draw once; spread 0 shows the draw is made even then.
    for (const int spread : {30, 0}) {
        SCOPED_TRACE(spread);
        // Reseeding with the same value replays the sequence. first is the pick the operation
        // should add to its base of 10, and second is the value that must follow if nothing else
        // drew.
        SeedRandom(99);
        const int first = PickRandom(spread);
        const int second = PickRandom(1000);

        SeedRandom(99);
        GameObject& object = PlaceEnemy();
        // The operands are base 10, the shot kind, 77 for spareE, and the spread.
        RunOneStep(object, ScriptOp::SetFireTimer, {10, Bullet, 77, spread});
        EXPECT_EQ(object.fireTimer, 10 + first);
        EXPECT_EQ(object.shotKind, Bullet);
        EXPECT_EQ(object.spareE, 77);
        EXPECT_EQ(PickRandom(1000), second);
    }
}

// No other operation draws: a script of every other operation leaves the
// generator where it was.
TEST_F(ScriptInterpreterTest, NoOtherOperationDraws)
{
    // Opcodes 0, 56, 62, 66, 69 and 100 are not in this list. 56 is the drawing operation, and 0
    // would remove the object before the chain ends.
    const int ops[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 50, 51, 52, 53, 54, 55, 57, 58, 59, 60, 61,
                       63, 64, 65, 67, 68, 70, 71, 72, 73, 74, 75, 76};
    int step = 0;
    for (int op : ops) {
        // Every step has duration 0, so one RunObjectScript call walks the whole chain. All
        // operands are 1.
        Step(PatternA, step++, op, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    }
    // A spawn draws only when the kind's own defaults do; a bullet's do not.
    Step(PatternA, step++, ScriptOp::SpawnChild, 0, {Bullet, 90, 4, 0, -1, 0, 0, 0});
    // Duration 5 ends the chain inside the call, and its spareF value of 1234, checked below,
    // shows that the chain reached its end.
    Step(PatternA, step, ScriptOp::SetSpareF, 5, {1234});
    SeedRandom(7);
    const int expected = PickRandom(1000);
    SeedRandom(7);
    GameObject& object = PlaceEnemy();
    StartScript(object, PatternA, 0);
    RunObjectScript(Slot);
    ASSERT_EQ(object.spareF, 1234);
    EXPECT_EQ(PickRandom(1000), expected);
}

// The parent's centre is (1000, 800) at depth 300, facing 90 (right).
TEST_F(ScriptInterpreterTest, SpawnChildHeadsAlongItsAngleOrTheParentsFacing)
{
    struct Case {
        const char* name;
        int mirrored;
        std::array<int, 9> p;
        int x, y;   // where the child is made
        int angle, facing, followsAngle, velX, velY;
    };
    // The operands used here are kind, angle, speed, speed divisor, facing and spin rate, then an
    // offset in p6 and p7. Angle -1 takes the parent's facing 90, speed -1 takes the level shot
    // speed 8, which p3 = 2 halves to velX 4, and facing -1 makes the child's facing follow its
    // angle. The offset is turned by the facing but not mirrored, so both first rows spawn at x
    // 1016 and only velX changes sign. Row three has angle 180 and speed 10, which gives velY 10,
    // and fixes the facing at 45.
    const Case cases[] = {
        // The offset (0, -16) turned by the facing 90 becomes (16, 0).
        {"along the facing, shot speed halved", 0, {Bullet, -1, -1, 2, -1, 7, 0, -16}, 1016, 800, 90, 90, 1, 4, 0},
        {"mirrored parent", 1, {Bullet, -1, -1, 2, -1, 7, 0, -16}, 1016, 800, 90, 90, 1, -4, 0},
        {"own angle and speed, fixed facing", 0, {Bullet, 180, 10, 0, 45, 7, 0, 0}, 1000, 800, 180, 45, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = PlaceEnemy();
        parent.facing = 90;
        parent.mirrored = c.mirrored;
        // Resets the pool cursor before each spawn so every row spawns from the same cursor
        // position.
        PoolCursor = 0;
        const auto& p = c.p;
        RunOneStep(parent, ScriptOp::SpawnChild, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]});
        const int child = FindKind(Bullet);
        ExpectSpawnedAt(child, Bullet, c.x, c.y, 300);
        const GameObject& object = ObjectPool[child];
        EXPECT_EQ(object.angle, c.angle);
        EXPECT_EQ(object.mirrored, c.mirrored);
        EXPECT_EQ(object.facing, c.facing);
        EXPECT_EQ(object.facingFollowsAngle, c.followsAngle);
        EXPECT_EQ(object.spinRate, 7);
        EXPECT_EQ(object.velX, c.velX);
        EXPECT_EQ(object.velY, c.velY);
        // Rows with speed -1 take their speed from elsewhere, so only a speed given as an operand
        // is compared directly.
        if (p[2] >= 0) {
            EXPECT_EQ(object.speed, p[2]);
        }
        // Frees the child so the next row's FindKind cannot find this one.
        ObjectPool[child] = GameObject{};
    }
}

TEST_F(ScriptInterpreterTest, SpawnChildWithoutSpeedOrDivisorKeepsTheSpawnVelocity)
{
    // Holds what a plain Bullet spawn at the parent's centre and depth has, for comparison with
    // the scripted child.
    const GameObject reference = ReferenceSpawn(Bullet, 1000, 800, 300);
    GameObject& parent = PlaceEnemy();
    parent.mirrored = 0;
    PoolCursor = 0;
    // Speed -1 with divisor 0 leaves the spawned velocity and speed untouched, yet the given angle
    // 90 is still written.
    RunOneStep(parent, ScriptOp::SpawnChild, {Bullet, 90, -1, 0, -1, 0, 0, 0});
    const int child = FindKind(Bullet);
    ASSERT_NE(child, -1);
    EXPECT_EQ(ObjectPool[child].velX, reference.velX);
    EXPECT_EQ(ObjectPool[child].velY, reference.velY);
    EXPECT_EQ(ObjectPool[child].speed, reference.speed);
    EXPECT_EQ(ObjectPool[child].angle, 90);
}

// Flat shot: the parent's shot kind from its centre at depth 0, at the
// level's shot speed 8.
TEST_F(ScriptInterpreterTest, FlatShotTakesTheParentsShotKindAndSound)
{
    struct Case {
        const char* name;
        int facing, mirrored, shotSound;
        int angle, useFacing, offset;
        int expectedAngle, expectedVelX, expectedVelY;
    };
    // The operands are an angle, whether to use the facing, and an offset added to the facing.
    // Facing 180 plus -90 is 90, and 180 plus 270 is 450, which wraps to 90. The shot flies at
    // speed 8 along the result, so 90 gives velX 8 (-8 when mirrored), and 0 gives velY -8.
    const Case cases[] = {
        {"right", 0, 0, SoundId::EnemyShotA, 90, 0, 0, 90, 8, 0},
        {"facing down, offset", 180, 0, SoundId::EnemyShotA, 0, 1, -90, 90, 8, 0},
        {"facing plus offset wraps", 180, 0, -1, 0, 1, 270, 90, 8, 0},
        {"mirrored", 0, 1, SoundId::EnemyShotA, 90, 0, 0, 90, -8, 0},
        {"up", 0, 0, -1, 0, 0, 0, 0, 0, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the sound log so each row counts only its own plays.
        HeadlessClearSoundCalls();
        GameObject& parent = PlaceEnemy();
        parent.facing = c.facing;
        parent.mirrored = c.mirrored;
        parent.shotKind = Bullet;
        parent.shotSound = c.shotSound;
        PoolCursor = 0;
        RunOneStep(parent, ScriptOp::FireFlatShot, {c.angle, c.useFacing, c.offset});
        const int shot = FindKind(Bullet);
        ExpectSpawnedAt(shot, Bullet, 1000, 800, 0);
        EXPECT_EQ(ObjectPool[shot].angle, c.expectedAngle);
        EXPECT_EQ(ObjectPool[shot].mirrored, c.mirrored);
        EXPECT_EQ(ObjectPool[shot].velX, c.expectedVelX);
        EXPECT_EQ(ObjectPool[shot].velY, c.expectedVelY);
        // A shot sound of -1 plays nothing; any other plays exactly one effect.
        EXPECT_EQ(AllEffectPlays(), c.shotSound == -1 ? 0 : 1);
        EXPECT_EQ(EffectPlays(SoundId::EnemyShotA), c.shotSound == -1 ? 0 : 1);
        ObjectPool[shot] = GameObject{};
    }
}

// Aimed shot from the centre (1000, 800, 360) at the player's centre
// (1000, 1600, 40) moved by (80, 0): 40 ticks at speed 8.
TEST_F(ScriptInterpreterTest, AimedShotFliesAtThePlayersCentrePlusTheOffset)
{
    // Puts the player's centre at (1000, 1600, 40). With the offset of 80 the target is (1080,
    // 1600). 360 - 40 = 320 deep at 8 takes 40 ticks, so velX is 80 / 40 = 2 and velY is 800 / 40
    // = 20.
    PlayerRecord.posX = 960;
    PlayerRecord.posY = 1580;
    GameObject& parent = PlaceEnemy();
    parent.posZ = 360;
    parent.shotKind = Bullet;
    parent.shotSound = SoundId::EnemyShotB;
    PoolCursor = 0;
    RunOneStep(parent, ScriptOp::FireAimedShot, {80, 0});
    const int shot = FindKind(Bullet);
    ExpectSpawnedAt(shot, Bullet, 1000, 800, 360);
    EXPECT_EQ(ObjectPool[shot].velX, 2);
    EXPECT_EQ(ObjectPool[shot].velY, 20);
    EXPECT_EQ(ObjectPool[shot].velZ, -8);
    EXPECT_EQ(EffectPlays(SoundId::EnemyShotB), 1);

    // No shot (target at the object's own depth): no sound.
    ObjectPool[shot] = GameObject{};
    // The player is now at the shooter's own depth, which leaves no ticks to fly. No shot is made
    // and no sound plays, so the count stays at the 1 from the first shot.
    PlayerRecord.posZ = 360;
    RunOneStep(parent, ScriptOp::FireAimedShot, {0, 0});
    EXPECT_EQ(CountKind(Bullet), 0);
    EXPECT_EQ(EffectPlays(SoundId::EnemyShotB), 1);
}

TEST_F(ScriptInterpreterTest, SoundOperations)
{
    struct Case {
        const char* name;
        int op;
        std::array<int, 2> p;
        int appearSound, posX;
        int plays;
    };
    // PlaySound with p1 = 0 plays wherever the object is. With p1 = 1 it plays only while the
    // object is in view, and posX 100000 is outside it. PlayAppearSound plays the object's
    // appearSound wherever the object is, and plays nothing for -1.
    const Case cases[] = {
        {"heard everywhere", ScriptOp::PlaySound, {SoundId::BossShot, 0}, -1, 100000, 1},
        {"positional, in view", ScriptOp::PlaySound, {SoundId::BossShot, 1}, -1, 1000, 1},
        {"positional, out of view", ScriptOp::PlaySound, {SoundId::BossShot, 1}, -1, 100000, 0},
        {"appear sound", ScriptOp::PlayAppearSound, {}, SoundId::BossShot, 100000, 1},
        {"no appear sound", ScriptOp::PlayAppearSound, {}, -1, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessClearSoundCalls();
        GameObject& object = PlaceEnemy();
        object.appearSound = c.appearSound;
        object.posX = c.posX;
        RunOneStep(object, c.op, {c.p[0], c.p[1]});
        EXPECT_EQ(EffectPlays(SoundId::BossShot), c.plays);
        EXPECT_EQ(AllEffectPlays(), c.plays);
    }
}

// A fresh script runs step 0 in its first call and goes on through the
// steps of duration 0; a step of duration 5 is followed five calls later.
TEST_F(ScriptInterpreterTest, StepsRunAfterTheirPredecessorsDuration)
{
    // Steps 0 and 1 take no time, so the first call runs steps 0, 1 and 2. Step 2's duration of 5
    // then holds step 3 back through calls 2 to 5, each returning 0, and the sixth call runs it.
    Step(PatternA, 0, ScriptOp::SetDrawPriority, 0, {7});
    Step(PatternA, 1, ScriptOp::SetSpareF, 0, {9});
    Step(PatternA, 2, ScriptOp::SetSpareH, 5, {3});
    Step(PatternA, 3, ScriptOp::SetDrawPriority, 1, {8});
    GameObject& object = PlaceEnemy();
    StartScript(object, PatternA, 0);

    EXPECT_EQ(RunObjectScript(Slot), -1);
    EXPECT_EQ(object.drawPriority, 7);
    EXPECT_EQ(object.spareF, 9);
    EXPECT_EQ(object.spareH, 3);
    EXPECT_EQ(object.scriptStep, 2);
    EXPECT_EQ(object.stepTimer, 5);
    for (int call = 2; call <= 5; call++) {
        EXPECT_EQ(RunObjectScript(Slot), 0) << call;
        EXPECT_EQ(object.drawPriority, 7) << call;
    }
    EXPECT_EQ(RunObjectScript(Slot), -1);
    EXPECT_EQ(object.drawPriority, 8);
    EXPECT_EQ(object.scriptStep, 3);
}

TEST_F(ScriptInterpreterTest, StepNinetyNineIsFollowedByStepZero)
{
    // Starts at step 99 of PatternB. The step after 99 is step 0 of the same pattern, and it runs
    // in the same call because step 99 takes no time.
    Step(PatternB, 99, ScriptOp::SetSpareF, 0, {1});
    Step(PatternB, 0, ScriptOp::SetSpareH, 3, {2});
    GameObject& object = PlaceEnemy();
    StartScript(object, PatternB, 99);
    RunObjectScript(Slot);
    EXPECT_EQ(object.spareF, 1);
    EXPECT_EQ(object.spareH, 2);
    EXPECT_EQ(object.scriptPattern, PatternB);
    EXPECT_EQ(object.scriptStep, 0);
    EXPECT_EQ(object.stepTimer, 3);
}

// A jump sets the timer to its own duration and the next step to p1 of
// pattern p0; past step 99 it stops the script.
TEST_F(ScriptInterpreterTest, JumpRunsTheTargetStepAfterItsDuration)
{
    struct Case {
        const char* name;
        int target, duration;
        int callsUntilTarget;   // 0: never
        int targetCell;         // the cell that runs
    };
    // The Jump operands are pattern and step. Duration 0 runs the target in the first call, and
    // duration 3 holds it back until the fourth, like any step. Step 100 wraps to 0, but 101 stops
    // the script, keeping the object with stepTimer 0.
    const Case cases[] = {
        {"step 30 at once", 30, 0, 1, 30},
        {"step 0 at once", 0, 0, 1, 0},
        {"step 100 wraps to 0", 100, 0, 1, 0},
        {"step 30 three calls later", 30, 3, 4, 30},
        {"past 99: stopped", 101, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the fixture patterns so no cell written by an earlier row can run.
        ClearFixturePatterns();
        Step(PatternA, 0, ScriptOp::Jump, c.duration, {PatternB, c.target});
        // If this step ran, -1 would make spareF non-zero and be counted as the target running,
        // and the value check would then fail.
        Step(PatternA, 1, ScriptOp::SetSpareF, 1, {-1});   // must never run
        if (c.targetCell >= 0) {
            Step(PatternB, c.targetCell, ScriptOp::SetSpareF, 2, {c.targetCell + 100});
        }
        GameObject& object = PlaceEnemy();
        StartScript(object, PatternA, 0);
        int ranOnCall = 0;
        // Six calls are more than the four that the slowest row needs; the loop stops at the first
        // call that sets spareF.
        for (int call = 1; call <= 6 && ranOnCall == 0; call++) {
            RunObjectScript(Slot);
            if (object.spareF != 0) {
                ranOnCall = call;
            }
        }
        EXPECT_EQ(ranOnCall, c.callsUntilTarget);
        EXPECT_EQ(object.kind, Enemy);
        if (c.targetCell >= 0) {
            EXPECT_EQ(object.spareF, c.targetCell + 100);
            EXPECT_EQ(object.scriptPattern, PatternB);
            EXPECT_EQ(object.scriptStep, c.targetCell);
        } else {
            // A stopped script keeps timer 0, and the next call still returns -1.
            EXPECT_EQ(object.stepTimer, 0);
            EXPECT_EQ(RunObjectScript(Slot), -1);
        }
    }
}

// A negative duration stops the script for good; the object stays as its
// last step left it.
TEST_F(ScriptInterpreterTest, NegativeDurationStopsTheScript)
{
    Step(PatternA, 0, ScriptOp::SetSpareF, -1, {4});
    Step(PatternA, 1, ScriptOp::SetSpareH, 0, {5});
    GameObject& object = PlaceEnemy();
    StartScript(object, PatternA, 0);
    for (int call = 0; call < 10; call++) {
        EXPECT_EQ(RunObjectScript(Slot), -1);
    }
    EXPECT_EQ(object.spareF, 4);
    EXPECT_EQ(object.spareH, 0);
    EXPECT_EQ(object.stepTimer, -1);
    EXPECT_EQ(object.kind, Enemy);
}

// Opcode 0, also an unwritten cell, removes the object and releases the
// lock-on when it points here; an unknown opcode, or a pattern or step
// outside the table, removes it without touching the lock-on.
TEST_F(ScriptInterpreterTest, RemovalByScript)
{
    struct Case {
        const char* name;
        int opcode;
        int pattern, firstStep;
        int lockOn, expectedLockOn;
    };
    // Unknown opcodes and out-of-range starts free the slot, but leave the lock-on alone even when
    // it points here.
    const Case cases[] = {
        {"remove, locked on here", ScriptOp::Remove, PatternA, 0, Slot, -1},
        {"remove, locked on elsewhere", ScriptOp::Remove, PatternA, 0, 6, 6},
        {"opcode 13", 13, PatternA, 0, Slot, Slot},
        {"opcode 49", 49, PatternA, 0, Slot, Slot},
        {"opcode 77", 77, PatternA, 0, Slot, Slot},
        {"opcode 99", 99, PatternA, 0, Slot, Slot},
        {"opcode 101", 101, PatternA, 0, Slot, Slot},
        {"opcode -1", -1, PatternA, 0, Slot, Slot},
        {"pattern 100", ScriptOp::SetSpareF, 100, 0, Slot, Slot},
        {"pattern -1", ScriptOp::SetSpareF, -1, 0, Slot, Slot},
        {"step -5", ScriptOp::SetSpareF, PatternA, -5, Slot, Slot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFixturePatterns();
        // Step 0 takes no time, so cell 1, which holds the row's opcode with duration 5, runs in
        // the first call.
        Step(PatternA, 0, ScriptOp::SetSpareH, 0, {3});
        Step(PatternA, 1, c.opcode, 5, {1});
        GameObject& object = PlaceEnemy();
        StartScript(object, c.pattern, c.firstStep);
        PlayerState.lockOnTarget = c.lockOn;
        EXPECT_EQ(RunObjectScript(Slot), -1);
        EXPECT_EQ(object.kind, ObjectKind::FreeSlot);
        EXPECT_EQ(PlayerState.lockOnTarget, c.expectedLockOn);
        // spareF 0 shows that an out-of-range start ran no SetSpareF, and no removal plays a
        // sound.
        EXPECT_EQ(object.spareF, 0);
        EXPECT_EQ(AllEffectPlays(), 0);
    }
}

TEST_F(ScriptInterpreterTest, UnwrittenCellRemovesTheObject)
{
    // Cell 1 of PatternA is never written, so once step 0 is passed it acts as opcode 0 and
    // releases the lock-on on this slot.
    Step(PatternA, 0, ScriptOp::SetSpareF, 0, {1});
    GameObject& object = PlaceEnemy();
    StartScript(object, PatternA, 0);
    PlayerState.lockOnTarget = Slot;
    RunObjectScript(Slot);
    EXPECT_EQ(object.spareF, 1);
    EXPECT_EQ(object.kind, ObjectKind::FreeSlot);
    EXPECT_EQ(PlayerState.lockOnTarget, -1);
}

// A chain of 2000 zero-duration steps across every fixture pattern runs to
// its end in one call; a cycle of zero-duration steps, which could never
// end, removes the object instead of hanging the game.
TEST_F(ScriptInterpreterTest, OnlyAnEndlessChainIsCut)
{
    // Every fixture pattern gets 99 steps that store pattern * 100 + step, then a jump to step 0
    // of the next pattern, all of duration 0.
    for (int pattern = FirstFixturePattern; pattern < ScriptPatternCount; pattern++) {
        for (int step = 0; step < 99; step++) {
            Step(pattern, step, ScriptOp::SetSpareF, 0, {pattern * 100 + step});
        }
        Step(pattern, 99, ScriptOp::Jump, 0, {pattern + 1, 0});
    }
    // Replaces the last pattern's jump with a step that takes time, so the chain ends here. The
    // last SetSpareF before it stores 99 * 100 + 98 = 9998.
    Step(99, 99, ScriptOp::SetSpareH, 1, {7});
    GameObject& object = PlaceEnemy();
    StartScript(object, FirstFixturePattern, 0);
    RunObjectScript(Slot);
    EXPECT_EQ(object.kind, Enemy);
    EXPECT_EQ(object.spareF, 9998);
    EXPECT_EQ(object.spareH, 7);

    ClearFixturePatterns();
    Step(PatternA, 0, ScriptOp::SetSpareF, 0, {1});
    // Steps 0 and 1 lead back to each other with no duration, a cycle the interpreter cuts by
    // removing the object.
    Step(PatternA, 1, ScriptOp::Jump, 0, {PatternA, 0});
    GameObject& looping = PlaceEnemy();
    StartScript(looping, PatternA, 0);
    EXPECT_EQ(RunObjectScript(Slot), -1);
    EXPECT_EQ(looping.kind, ObjectKind::FreeSlot);
}

// One row of the wait table: the wait type and value, the object's placed position and mirroring,
// whether the condition holds, and the depth expected afterwards.
struct WaitCase {
    const char* name;
    int type;
    int posX, posY, posZ, mirrored, waitValue;
    bool holds;
    int posZAfter;
};

// The player's recorded position is (1000, 800). A wait that holds cuts the
// running step short: the next step runs in the same call.
TEST_F(ScriptInterpreterTest, WaitConditions)
{
    // Types 1 to 6 compare posX or posY with the player's recorded position; for types 1 to 4,
    // equality holds. Types 5 and 6 swap sides when the object is mirrored. Types 10 to 17 compare
    // posZ, posX or posY with waitValue, and types 12 and 13 also snap posZ to that value once it
    // is reached or passed.
    const WaitCase cases[] = {
        {"1 level", ScriptWait::YAtMostPlayer, 0, 800, 0, 0, 0, true, 0},
        {"1 below", ScriptWait::YAtMostPlayer, 0, 801, 0, 0, 0, false, 0},
        {"2 level", ScriptWait::YAtLeastPlayer, 0, 800, 0, 0, 0, true, 0},
        {"2 above", ScriptWait::YAtLeastPlayer, 0, 799, 0, 0, 0, false, 0},
        {"3 level", ScriptWait::XAtLeastPlayer, 1000, 0, 0, 0, 0, true, 0},
        {"3 left", ScriptWait::XAtLeastPlayer, 999, 0, 0, 0, 0, false, 0},
        {"4 level", ScriptWait::XAtMostPlayer, 1000, 0, 0, 0, 0, true, 0},
        {"4 right", ScriptWait::XAtMostPlayer, 1001, 0, 0, 0, 0, false, 0},
        {"5 left", ScriptWait::XAtMostPlayerUnlessMirrored, 999, 0, 0, 0, 0, true, 0},
        {"5 right", ScriptWait::XAtMostPlayerUnlessMirrored, 1001, 0, 0, 0, 0, false, 0},
        {"5 mirrored right", ScriptWait::XAtMostPlayerUnlessMirrored, 1001, 0, 0, 1, 0, true, 0},
        {"5 mirrored left", ScriptWait::XAtMostPlayerUnlessMirrored, 999, 0, 0, 1, 0, false, 0},
        {"6 right", ScriptWait::XAtLeastPlayerUnlessMirrored, 1001, 0, 0, 0, 0, true, 0},
        {"6 left", ScriptWait::XAtLeastPlayerUnlessMirrored, 999, 0, 0, 0, 0, false, 0},
        {"6 mirrored left", ScriptWait::XAtLeastPlayerUnlessMirrored, 999, 0, 0, 1, 0, true, 0},
        {"6 mirrored right", ScriptWait::XAtLeastPlayerUnlessMirrored, 1001, 0, 0, 1, 0, false, 0},
        {"10 on", ScriptWait::DepthAtMost, 0, 0, 40, 0, 40, true, 40},
        {"10 behind", ScriptWait::DepthAtMost, 0, 0, 41, 0, 40, false, 41},
        {"11 on", ScriptWait::DepthAtLeast, 0, 0, 40, 0, 40, true, 40},
        {"11 in front", ScriptWait::DepthAtLeast, 0, 0, 39, 0, 40, false, 39},
        {"12 past, snapped", ScriptWait::DepthAtMostSnap, 0, 0, 30, 0, 40, true, 40},
        {"12 behind", ScriptWait::DepthAtMostSnap, 0, 0, 41, 0, 40, false, 41},
        {"13 past, snapped", ScriptWait::DepthAtLeastSnap, 0, 0, 50, 0, 40, true, 40},
        {"13 in front", ScriptWait::DepthAtLeastSnap, 0, 0, 39, 0, 40, false, 39},
        {"14 on", ScriptWait::XAtMost, 500, 0, 0, 0, 500, true, 0},
        {"14 right", ScriptWait::XAtMost, 501, 0, 0, 0, 500, false, 0},
        {"15 on", ScriptWait::XAtLeast, 500, 0, 0, 0, 500, true, 0},
        {"15 left", ScriptWait::XAtLeast, 499, 0, 0, 0, 500, false, 0},
        {"16 on", ScriptWait::YAtMost, 0, 500, 0, 0, 500, true, 0},
        {"16 below", ScriptWait::YAtMost, 0, 501, 0, 0, 500, false, 0},
        {"17 on", ScriptWait::YAtLeast, 0, 500, 0, 0, 500, true, 0},
        {"17 above", ScriptWait::YAtLeast, 0, 499, 0, 0, 500, false, 0},
        // Not wait types: nothing is tested, even where every comparison holds.
        {"0", 0, 1000, 800, 0, 0, 0, false, 0},
        {"-1", -1, 1000, 800, 0, 0, 0, false, 0},
        {"7", 7, 1000, 800, 0, 0, 0, false, 0},
        {"9", 9, 1000, 800, 0, 0, 0, false, 0},
        {"18", 18, 1000, 800, 0, 0, 0, false, 0},
    };
    // Step 1 is what a holding wait runs next; its duration of 10 and its spareF of 1 mark it.
    Step(PatternA, 1, ScriptOp::SetSpareF, 10, {1});
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = Place(Slot, Enemy, c.posX, c.posY, c.posZ);
        object.mirrored = c.mirrored;
        object.waitType = c.type;
        object.waitValue = c.waitValue;
        object.scriptPattern = PatternA;
        object.scriptStep = 0;
        // The timer is 50 with step 0 current, so a wait that does not hold only counts the timer
        // down to 49 and returns 0.
        object.stepTimer = 50;
        EXPECT_EQ(RunObjectScript(Slot), c.holds ? -1 : 0);
        EXPECT_EQ(object.spareF, c.holds ? 1 : 0);
        EXPECT_EQ(object.stepTimer, c.holds ? 10 : 49);
        EXPECT_EQ(object.waitType, c.holds ? 0 : c.type);
        EXPECT_EQ(object.posZ, c.posZAfter);
    }
}

// Opcode 60 with a time-out of 999: the next step runs in the first call in
// which the condition holds, or after the time-out; a wait that timed out
// stays set and later cuts short whatever step is counting.
TEST_F(ScriptInterpreterTest, WaitUntilEndsOnTheConditionOrTheTimeOut)
{
    // The WaitUntil operands are the wait type and value, and its duration of 999 is the time-out.
    Step(PatternA, 0, ScriptOp::WaitUntil, 999, {ScriptWait::DepthAtMost, 40});
    Step(PatternA, 1, ScriptOp::SetSpareF, 50, {1});
    Step(PatternA, 2, ScriptOp::SetSpareH, 5, {2});

    GameObject& object = PlaceEnemy();
    object.posZ = 60;
    StartScript(object, PatternA, 0);
    RunObjectScript(Slot);
    int calls = 0;
    // Each call moves the object 5 closer: 55, 50, 45, 40. The fourth call finds the depth at most
    // 40 and runs step 1.
    while (object.spareF == 0 && calls < 10) {
        object.posZ -= 5;
        RunObjectScript(Slot);
        calls++;
    }
    EXPECT_EQ(calls, 4);   // depth 40
    EXPECT_EQ(object.waitType, 0);

    GameObject& late = PlaceEnemy();
    late.posZ = 100;
    StartScript(late, PatternA, 0);
    // This call runs step 0 and loads the 999-tick time-out. At depth 100 the condition never
    // holds.
    RunObjectScript(Slot);
    for (int call = 1; call < 999; call++) {
        RunObjectScript(Slot);
    }
    EXPECT_EQ(late.spareF, 0);
    // The 999th call after step 0 ran is the time-out: step 1 runs, but the wait type stays set.
    RunObjectScript(Slot);
    EXPECT_EQ(late.spareF, 1);
    EXPECT_EQ(late.waitType, ScriptWait::DepthAtMost);
    // Step 1 counts 50; the condition coming true cuts it short.
    RunObjectScript(Slot);
    EXPECT_EQ(late.spareH, 0);
    late.posZ = 40;
    // At depth 40 the leftover wait holds and cuts step 1's count of 50 short, so step 2 runs and
    // the wait is cleared.
    RunObjectScript(Slot);
    EXPECT_EQ(late.spareH, 2);
    EXPECT_EQ(late.waitType, 0);
}

// The wait test runs whatever the timer holds: it restarts a stopped script.
TEST_F(ScriptInterpreterTest, AHoldingWaitRestartsAStoppedScript)
{
    Step(PatternA, 1, ScriptOp::SetSpareF, 3, {6});
    GameObject& object = PlaceEnemy();
    object.scriptPattern = PatternA;
    object.scriptStep = 0;
    // The timer is 0 with a wait set. XAtLeast with waitValue 0 holds for posX 968, so step 1 runs
    // at once.
    object.stepTimer = 0;
    object.waitType = ScriptWait::XAtLeast;
    object.waitValue = 0;
    EXPECT_EQ(RunObjectScript(Slot), -1);
    EXPECT_EQ(object.spareF, 6);
}

}  // namespace
