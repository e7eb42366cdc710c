// Scripts and damaged data can set object words to anything. Every
// operation and every motion step must then still be defined behaviour: the
// test build stops at the first signed overflow, bad shift or read outside
// a table, so these sweeps need no other checks than that they end.
// Depths are kept to a quarter of the range: the spawner works out a draw
// priority from the depth it is given, and that is the spawner's own affair.
#include <climits>

#include "objects/placement.h"
#include "objects/script_interpreter.h"
#include "objects/scripted_motion.h"
#include "script_world_fixture.h"

namespace {

class DamagedWordsTest : public ScriptWorldTest {
protected:
    static constexpr int Slot = 150;
    static constexpr int Extremes[] = {INT_MIN, INT_MIN + 1, -361, -1, 0, 1, 359, 361, INT_MAX - 1, INT_MAX};

    static int Depth(int value) { return value / 4; }

    // Every int word of the object set to value, but a live kind and depth
    // words a quarter of it.
    static GameObject& PlaceDamaged(int kind, int value)
    {
        GameObject& object = ObjectPool[Slot];
        int* words = reinterpret_cast<int*>(&object);
        for (int word = 0; word < 90; word++) {
            if (word != 4 && word != 5) {
                words[word] = value;
            }
        }
        object.kind = kind;
        object.posZ = Depth(value);
        object.velZ = Depth(value);
        object.anchorZ = Depth(value);
        object.waitValue = Depth(value);
        return object;
    }

    static void ClearPoolButTheFixtureSlot()
    {
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            if (slot != Slot) {
                ObjectPool[slot] = GameObject{};
            }
        }
        PoolCursor = 0;
    }
};

const int ScriptOpcodes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 50, 51, 52, 53, 54, 55, 56, 57,
                             58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 100};

TEST_F(DamagedWordsTest, EveryOperationWithExtremeWordsAndOperands)
{
    for (int value : Extremes) {
        for (int opcode : ScriptOpcodes) {
            SCOPED_TRACE(testing::Message() << "opcode " << opcode << " value " << value);
            ClearPoolButTheFixtureSlot();
            PlayerRecord.posX = value;
            PlayerRecord.posY = value;
            PlayerRecord.posZ = Depth(value);
            PlayerRecord.kind = Player;
            int p[9] = {value, value, value, value, value, value, value, value, value};
            switch (opcode) {   // the operands that are depths
            case ScriptOp::SetDepthSpeed:
            case ScriptOp::AimAtPlayer3D:
                p[0] = Depth(value);
                break;
            case ScriptOp::MoveToPoint:
                p[2] = Depth(value);
                p[3] = Depth(value);
                break;
            case ScriptOp::WaitUntil:
                p[1] = Depth(value);
                break;
            case ScriptOp::SetPosition:
                p[2] = Depth(value);
                break;
            default:
                break;
            }
            Step(PatternA, 0, opcode, 1, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]});
            GameObject& object = PlaceDamaged(Enemy, value);
            object.shotKind = Bullet;
            StartScript(object, PatternA, 0);
            RunObjectScript(Slot);
            // And the step that follows, with whatever the operation left.
            if (object.kind != ObjectKind::FreeSlot) {
                object.kind = Enemy;
                UpdateScriptedObject(Slot);
            }
        }
    }
}

TEST_F(DamagedWordsTest, MotionStepsWithExtremeWords)
{
    for (int value : Extremes) {
        for (int scroll : {INT_MIN, -1, 10, INT_MAX}) {
            SCOPED_TRACE(testing::Message() << "value " << value << " scroll " << scroll);
            ScrollState.lateralSpeed = scroll;
            ScrollState.verticalSpeed = scroll;
            ScrollState.forwardSpeed = scroll;
            PlayerRecord.posX = value;
            PlayerRecord.posY = value;
            PlayerRecord.posZ = Depth(value);
            PlayerRecord.kind = value;
            PlayerRecord.score = value;

            ClearPoolButTheFixtureSlot();
            PlaceDamaged(Enemy, value);
            UpdateScriptedObject(Slot);
            GameObject& alive = PlaceDamaged(Enemy, value);
            alive.hitPoints = 1;
            alive.scriptPattern = PatternA;   // an unwritten cell at worst
            alive.scriptStep = 0;
            UpdateScriptedObject(Slot);

            ClearPoolButTheFixtureSlot();
            PlaceDamaged(Bullet, value);
            UpdateBullet(Slot);
            PlaceDamaged(Bullet, value);
            MoveObjectStoppingAtPlane(Slot);

            ClearPoolButTheFixtureSlot();
            PlaceDamaged(ObjectKind::GroundTargetA, value);
            UpdateGroundObject(Slot);
            GameObject& ground = PlaceDamaged(ObjectKind::GroundTargetA, value);
            ground.hitPoints = 1;
            ground.animPeriod = 0;
            UpdateGroundObject(Slot);
        }
    }
}

TEST_F(DamagedWordsTest, PlacementWithExtremeArguments)
{
    for (int value : Extremes) {
        SCOPED_TRACE(value);
        ClearPoolButTheFixtureSlot();
        for (int speed : {INT_MIN, -8, 8, INT_MAX}) {
            EnemyShotSpeed = speed;
            SpawnShotTowardPoint(Bullet, speed, value, value, Depth(value), ~value, value ^ 0x55555555, value);
            SpawnShotTowardPoint(Bullet, value, 0, 0, 800, value, value, value);
        }
        SpawnShotStream(Bullet, value, 3, value, value, Depth(value), 0, 0, value, value, value);
        GameObject& parent = PlaceDamaged(Enemy, value);
        parent.shotKind = Bullet;
        SpawnShotByAngle(Slot, value, value, value, value, 1, value);
        SpawnShotByAngle(Slot, value, value, value, value, 0, value);
        SpriteSetTable[ObjectKind::EnemyBulletD].centreX = value;
        SpriteSetTable[ObjectKind::EnemyBulletD].centreY = value;
        PlaceDamaged(ObjectKind::EnemyBulletD, value).hitShape = 0;
        CancelObjectsOfKinds(ObjectKind::EnemyBulletD, value, -1, -1, -1);
        int wx = 0;
        int wy = 0;
        ConvertScreenToWorld(value, value, value, &wx, &wy);
        SpawnGlyphBlockCentred(value, value, value, value, value, Depth(value));
        SpawnGlyphBlock(value, value, value, value, value, Depth(value));
    }
}

}  // namespace
