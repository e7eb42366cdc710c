/*
 * Runs an object's action script one tick at a time. RunObjectScript counts down the current
 * step's duration; when it reaches zero, it walks through the ScriptTable cells of the object's
 * pattern and executes each step until one leaves a non-zero timer. ExecuteScriptStep turns each
 * step's opcode and parameters p0..p8 into writes on the object's pool record (motion, fade,
 * timers, sounds) or into spawned children and shots. The interpreter's state is scriptPattern,
 * scriptStep, stepTimer and waitType, all held in the pool record. Aiming points are read from the
 * object and PlayerRecord before each step's operation runs.
 */
#include "objects/script_interpreter.h"

#include <cstdint>

#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "scripts/script_table.h"

namespace {

// Points the operations aim at or from.
struct ScriptPoints {
    // For hitShape 1 this is the position itself; otherwise it is the position plus half the
    // kind's sprite size.
    int cx, cy;                       // the object's centre
    int playerX, playerY;             // the player's recorded position (top-left)
    int playerCx, playerCy, playerZ;  // the player's centre and depth
};

// The negation is done in 64 bits and passed through WrapWord, so negating the smallest int does
// not overflow.
int NegateWord(int v)
{
    return WrapWord(-static_cast<int64_t>(v));
}

int AbsWord(int v)
{
    // Like NegateWord, the magnitude is taken in 64 bits before WrapWord brings it back to a word.
    return WrapWord(v < 0 ? -static_cast<int64_t>(v) : v);
}

ScriptPoints GetScriptPoints(const GameObject& object)
{
    ScriptPoints points{};
    // A circle (hitShape 1) is placed by its centre; other shapes are placed by their top-left
    // corner, so half the sprite size is added.
    if (object.hitShape == 1) {
        points.cx = object.posX;
        points.cy = object.posY;
    } else {
        points.cx = AddWords(object.posX, KindWidth(object.kind) / 2);
        points.cy = AddWords(object.posY, KindHeight(object.kind) / 2);
    }
    points.playerX = PlayerRecord.posX;
    points.playerY = PlayerRecord.posY;
    points.playerCx = AddWords(PlayerRecord.posX, KindWidth(PlayerRecord.kind) / 2);
    points.playerCy = AddWords(PlayerRecord.posY, KindHeight(PlayerRecord.kind) / 2);
    points.playerZ = PlayerRecord.posZ;
    return points;
}

bool IsScriptOpcode(int opcode)
{
    // Only opcodes 0–12, 50–76 and Jump are accepted; any other code makes RunObjectScript abandon
    // the script. An accepted code with no case in ExecuteScriptStep does nothing.
    return (opcode >= 0 && opcode <= 12) || (opcode >= 50 && opcode <= 76) || opcode == ScriptOp::Jump;
}

// True when the wait condition of waitType holds; the snapping types also
// put the object on the threshold depth.
bool WaitConditionHolds(GameObject& object)
{
    const int playerX = PlayerRecord.posX;
    const int playerY = PlayerRecord.posY;
    // ScriptWait::None and unknown wait types fall to default and never hold, so the script is
    // left to its step timer.
    switch (object.waitType) {
    case ScriptWait::YAtMostPlayer:
        return object.posY <= playerY;
    case ScriptWait::YAtLeastPlayer:
        return object.posY >= playerY;
    case ScriptWait::XAtLeastPlayer:
        return object.posX >= playerX;
    case ScriptWait::XAtMostPlayer:
        return object.posX <= playerX;
    case ScriptWait::XAtMostPlayerUnlessMirrored:
        // A mirrored object moves the other way in x, so the comparison is flipped. With the
        // player at x 100, an unmirrored object at 90 meets the AtMost form, but a mirrored one
        // does not.
        return object.mirrored != 0 ? object.posX >= playerX : object.posX <= playerX;
    case ScriptWait::XAtLeastPlayerUnlessMirrored:
        return object.mirrored != 0 ? object.posX <= playerX : object.posX >= playerX;
    case ScriptWait::DepthAtMost:
        return object.posZ <= object.waitValue;
    case ScriptWait::DepthAtLeast:
        return object.posZ >= object.waitValue;
    case ScriptWait::DepthAtMostSnap:
        // Snapping puts the object exactly on the threshold. An object that overshot to z 95
        // against a value of 100 continues from 100.
        if (object.posZ <= object.waitValue) {
            object.posZ = object.waitValue;
            return true;
        }
        return false;
    case ScriptWait::DepthAtLeastSnap:
        if (object.posZ >= object.waitValue) {
            object.posZ = object.waitValue;
            return true;
        }
        return false;
    case ScriptWait::XAtMost:
        return object.posX <= object.waitValue;
    case ScriptWait::XAtLeast:
        return object.posX >= object.waitValue;
    case ScriptWait::YAtMost:
        return object.posY <= object.waitValue;
    case ScriptWait::YAtLeast:
        return object.posY >= object.waitValue;
    default:
        return false;
    }
}

// The rows that end with "speed fields" also stop turning and accelerating.
void ClearTurnAndAccel(GameObject& object)
{
    object.turnRate = 0;
    object.accel = 0;
}

void MoveToPoint(GameObject& object, const ScriptStep& s, const ScriptPoints& points)
{
    // The depth speed takes the sign of the gap to target depth p2 and the magnitude of p3. For
    // example, posZ 1000, p2 400 and p3 50 give velZ -50.
    const int64_t depthGap = static_cast<int64_t>(s.p2) - object.posZ;
    const int depthSign = (depthGap > 0) - (depthGap < 0);
    object.velZ = WrapWord(static_cast<int64_t>(depthSign) * AbsWord(s.p3));
    if (object.velZ == 0) {
        // Already at the depth: creep toward the point.
        object.angle = GetBearing(points.cx, points.cy, s.p0, s.p1);
        object.speed = 1;
        ClearTurnAndAccel(object);
        return;
    }
    // ticks is how long the depth travel takes, truncated; in the example, -600 / -50 = 12. The
    // planar speed is the distance to (p0, p1) divided by 12, so both arrive together. A gap
    // smaller than one step gives 0 and is raised to 1.
    int64_t ticks = depthGap / object.velZ;
    if (ticks == 0) {
        ticks = 1;
    }
    object.angle = GetBearing(points.cx, points.cy, s.p0, s.p1);
    object.speed = WrapWord(GetDistance(points.cx, points.cy, s.p0, s.p1) / ticks);
    ClearTurnAndAccel(object);
    // A mirrored object has its x movement flipped when angle becomes velocity, so the bearing is
    // mirrored here. For example, 90 becomes 270 and 0 stays 0.
    if (object.mirrored == 1) {
        object.angle = (360 - object.angle) % 360;
    }
}

void AimAtPlayer3D(GameObject& object, const ScriptStep& s, const ScriptPoints& points)
{
    // p0 is the depth speed: 0 leaves the motion unchanged, -1 keeps the magnitude of the current
    // velZ, and -2 takes the level's EnemyShotSpeed.
    if (s.p0 == 0) {
        return;
    }
    int depthSpeed = s.p0 == -1 ? AbsWord(object.velZ) : s.p0;
    if (depthSpeed == -2) {
        depthSpeed = EnemyShotSpeed;
    }
    int stepZ = 0;
    int bearing = 0;
    int planarSpeed = 0;
    // A non-zero result from ComputePolarStepTowards leaves the object untouched.
    if (ComputePolarStepTowards(depthSpeed, points.cx, points.cy, object.posZ, points.playerCx, points.playerCy,
                                points.playerZ, &stepZ, &bearing, &planarSpeed) != 0) {
        return;
    }
    // The planar motion is carried as bearing and speed, and the depth step as velZ.
    object.velX = 0;
    object.velY = 0;
    object.velZ = stepZ;
    object.angle = bearing;
    object.speed = planarSpeed;
}

void SpawnChild(const GameObject& parent, const ScriptStep& s, const ScriptPoints& points)
{
    int offsetX = 0;
    int offsetY = 0;
    // The offset (p6, p7) is rotated by the parent's facing, so it turns with the parent. The
    // child starts at the parent's centre plus that offset, at the parent's depth.
    RotateVector(s.p6, s.p7, parent.facing, &offsetX, &offsetY);
    const int child = SpawnObject(s.p0, AddWords(points.cx, offsetX), AddWords(points.cy, offsetY), parent.posZ);
    // -1 means no child could be made, and the step does nothing more.
    if (child == -1) {
        return;
    }
    GameObject& object = ObjectPool[child];
    // A p1 of -1 makes the child take the parent's facing as its heading.
    const int heading = s.p1 == -1 ? parent.facing : s.p1;
    const int i = AngleIndex(heading);
    object.angle = heading;
    object.mirrored = parent.mirrored;
    // A p4 of -1 makes the child face its heading and follow it as it turns. Any other value is a
    // fixed facing that then spins at p5.
    if (s.p4 == -1) {
        object.facing = heading;
        object.facingFollowsAngle = 1;
    } else {
        object.facing = s.p4;
        object.facingFollowsAngle = 0;
    }
    object.spinRate = s.p5;
    if (s.p2 == -1) {
        // The shot speed of the level shared out; no divisor, no velocity.
        if (s.p3 != 0) {
            // p3 divides the level's shot speed, so the child moves at EnemyShotSpeed / p3 along
            // its heading. Only the velocity is set, not speed.
            object.velX = TruncateWord(EnemyShotSpeed * SinTable[i] / s.p3);
            object.velY = TruncateWord(-CosTable[i] * EnemyShotSpeed / s.p3);
        }
    } else {
        // A fixed speed p2 is stored in speed and also turned into velocity along the heading.
        object.speed = s.p2;
        object.velX = TruncateWord(s.p2 * SinTable[i]);
        object.velY = TruncateWord(-CosTable[i] * s.p2);
    }
    // Mirroring flips x after either case, matching the parent's mirrored movement.
    if (parent.mirrored != 0) {
        object.velX = NegateWord(object.velX);
    }
}

// Runs one step's operation. False when the operation removed the object.
bool ExecuteScriptStep(int slot, const ScriptStep& s)
{
    GameObject& object = ObjectPool[slot];
    const ScriptPoints points = GetScriptPoints(object);
    switch (s.opcode) {
    case ScriptOp::Remove:
        // Clearing the lock-on here stops it from naming the freed slot.
        if (PlayerState.lockOnTarget == slot) {
            PlayerState.lockOnTarget = -1;
        }
        object.kind = ObjectKind::FreeSlot;
        return false;
    case ScriptOp::SetMotion:
        // A negative p0 leaves the motion alone and a negative p3 leaves the facing alone, so one
        // step can set either half.
        if (s.p0 >= 0) {
            object.angle = s.p0;
            object.speed = s.p1;
            object.turnRate = s.p2;
            object.accel = 0;
        }
        if (s.p3 >= 0) {
            object.facing = s.p3;
            object.spinRate = s.p4;
        }
        break;
    case ScriptOp::SetTurnRate:
        object.turnRate = s.p0;
        break;
    case ScriptOp::FlipMirror:
        // mirrored toggles between 0 and 1, and the x velocity flips with it.
        object.mirrored = WrapWord(1 - static_cast<int64_t>(object.mirrored));
        object.velX = NegateWord(object.velX);
        break;
    case ScriptOp::AimAtPlayer:
        // This aim targets the player's recorded top-left corner, not the player's centre.
        object.angle = GetBearing(points.cx, points.cy, points.playerX, points.playerY);
        object.speed = s.p0;
        ClearTurnAndAccel(object);
        break;
    case ScriptOp::MoveTowardPlayerX: {
        // The sprite's middle, whatever the hit shape.
        const int middleX = AddWords(object.posX, KindWidth(object.kind) / 2);
        // Left is 270 and right is 90; a mirrored object gets 360 minus that, the opposite angle.
        object.angle = middleX > points.playerX ? 270 : 90;
        if (object.mirrored != 0) {
            object.angle = 360 - object.angle;
        }
        object.speed = s.p0;
        ClearTurnAndAccel(object);
        break;
    }
    case ScriptOp::MoveTowardPlayerY: {
        const int middleY = AddWords(object.posY, KindHeight(object.kind) / 2);
        // Up is 0 and down is 180, because velocity y is minus cos times speed.
        object.angle = middleY > points.playerY ? 0 : 180;
        object.speed = s.p0;
        ClearTurnAndAccel(object);
        break;
    }
    case ScriptOp::TurnTowardPlayer: {
        // From the top-left corner, not the centre.
        const int bearing = GetBearing(object.posX, object.posY, points.playerCx, points.playerCy);
        if (object.mirrored == 0) {
            // turnRate is p0 times the turn direction toward the bearing. For a mirrored object,
            // the angle is mirrored first and the sign is flipped, because its on-screen heading
            // is 360 - angle.
            object.turnRate = WrapWord(static_cast<int64_t>(s.p0) * GetTurnDirection(object.angle, bearing));
        } else {
            const int mirroredAngle = WrapWord(360 - static_cast<int64_t>(object.angle));
            object.turnRate = WrapWord(-(static_cast<int64_t>(s.p0) * GetTurnDirection(mirroredAngle, bearing)));
        }
        break;
    }
    case ScriptOp::SetDepthSpeed:
        object.velZ = s.p0;
        break;
    case ScriptOp::MoveToPoint:
        MoveToPoint(object, s, points);
        break;
    case ScriptOp::Reverse:
        // Reverse turns the heading by 180 and flips all three velocities; for example, angle 270
        // becomes 90.
        object.angle = static_cast<int>((static_cast<int64_t>(object.angle) + 180) % 360);
        object.velX = NegateWord(object.velX);
        object.velY = NegateWord(object.velY);
        object.velZ = NegateWord(object.velZ);
        break;
    case ScriptOp::SetFade:
        // A -1 in any parameter keeps that field as it is.
        if (s.p0 != -1) {
            object.alpha = s.p0;
        }
        if (s.p1 != -1) {
            object.alphaTarget = s.p1;
        }
        if (s.p2 != -1) {
            object.alphaStep = s.p2;
        }
        if (s.p3 != -1) {
            object.blendMode = s.p3;
        }
        break;
    case ScriptOp::AimAtPlayer3D:
        AimAtPlayer3D(object, s, points);
        break;
    case ScriptOp::SetDrawPriority:
        object.drawPriority = s.p0;
        break;
    case ScriptOp::MirrorIfPlayerLeft:
        // The test uses the player's top-left x; equal x counts as the player being to the right.
        object.mirrored = object.posX > points.playerX ? 1 : 0;
        break;
    case ScriptOp::MirrorIfPlayerRight:
        object.mirrored = object.posX > points.playerX ? 0 : 1;
        break;
    case ScriptOp::SetHitMode:
        object.hitMode = s.p0;
        break;
    case ScriptOp::SetSpareF:
        object.spareF = s.p0;
        break;
    case ScriptOp::SetSpareH:
        object.spareH = s.p0;
        break;
    case ScriptOp::SetFireTimer: {
        // The one random draw of the interpreter, taken also for a spread of 0.
        const int spread = PickRandom(s.p3);
        object.fireTimer = AddWords(s.p0, spread);
        object.shotKind = s.p1;
        object.spareE = s.p2;
        break;
    }
    case ScriptOp::SetBlink:
        // A period of 0 is stored as 1.
        object.blinkPeriod = s.p0 == 0 ? 1 : s.p0;
        break;
    case ScriptOp::SetAccel:
        object.accel = s.p0;
        break;
    case ScriptOp::SetBelowGround:
        object.belowGround = s.p0;
        break;
    case ScriptOp::WaitUntil:
        // The wait is checked at the start of each RunObjectScript call, before the step
        // countdown.
        object.waitType = s.p0;
        object.waitValue = s.p1;
        break;
    case ScriptOp::SetAnimation:
        object.animFrame = s.p0;
        object.animFrameCount = s.p1;
        object.animPeriod = s.p2;
        object.frameBase = s.p3;
        object.animLoop = s.p4;
        break;
    case ScriptOp::SpawnChild:
        SpawnChild(object, s, points);
        break;
    case ScriptOp::SetHitPointsAndClass:
        // A -1 keeps the field as it is.
        if (s.p0 != -1) {
            object.hitPoints = s.p0;
        }
        if (s.p1 != -1) {
            object.maxHitPoints = s.p1;
        }
        if (s.p2 != -1) {
            object.collisionClass = s.p2;
        }
        if (s.p4 != -1) {
            object.facingFollowsAngle = s.p4;
        }
        break;
    case ScriptOp::SetGravity:
        object.gravity = s.p0;
        break;
    case ScriptOp::SetSounds:
        object.blockSound = s.p0;
        object.damageSound = s.p1;
        object.appearSound = s.p2;
        break;
    case ScriptOp::FireFlatShot: {
        // The shot sound plays only when a shot was spawned and the object has a sound set.
        const int shot = SpawnShotByAngle(slot, EnemyShotSpeed, points.cx, points.cy, s.p0, s.p1, s.p2);
        if (shot != -1 && object.shotSound != -1) {
            PlaySoundEffect(object.shotSound, -1, -1, -1, -1);
        }
        break;
    }
    case ScriptOp::SetTimedControllers:
        // Each controller (turn, speed, spin) is set only when its period parameter is -1 or more;
        // -2 or lower keeps it unchanged.
        if (s.p0 > -2) {
            object.turnPeriod = s.p0;
            object.turnTarget = s.p1;
            object.turnStep = s.p2;
        }
        if (s.p3 > -2) {
            object.speedPeriod = s.p3;
            object.speedTarget = s.p4;
            object.speedStep = s.p5;
        }
        if (s.p6 > -2) {
            object.spinPeriod = s.p6;
            object.spinTarget = s.p7;
            object.spinStep = s.p8;
        }
        break;
    case ScriptOp::PlaySound:
        // When p1 is 0 the sound plays without position; otherwise it gets the object's position
        // and sprite size.
        if (s.p1 == 0) {
            PlaySoundEffect(s.p0, -1, -1, -1, -1);
        } else {
            PlaySoundEffect(s.p0, object.posX, object.posY, KindWidth(object.kind), KindHeight(object.kind));
        }
        break;
    case ScriptOp::FireAimedShot: {
        // The shot aims at the player's centre shifted by (p0, p1), at the player's depth, using
        // the kind stored by SetFireTimer.
        const int shot = SpawnShotTowardPoint(object.shotKind, EnemyShotSpeed, points.cx, points.cy, object.posZ,
                                              AddWords(points.playerCx, s.p0), AddWords(points.playerCy, s.p1),
                                              points.playerZ);
        if (shot != -1 && object.shotSound != -1) {
            PlaySoundEffect(object.shotSound, -1, -1, -1, -1);
        }
        break;
    }
    case ScriptOp::PlayAppearSound:
        if (object.appearSound != -1) {
            PlaySoundEffect(object.appearSound, -1, -1, -1, -1);
        }
        break;
    case ScriptOp::SetPhaseWords:
        if (s.p0 != -1) {
            object.phase = s.p0;
        }
        if (s.p1 != -1) {
            object.state = s.p1;
        }
        if (s.p2 != -1) {
            object.countdown = s.p2;
        }
        break;
    case ScriptOp::SetAgeAndTimer:
        // Here -99 keeps a field, not -1, so -1 can be set as an age or timer.
        if (s.p0 != -99) {
            object.age = s.p0;
        }
        if (s.p1 != -99) {
            object.timer = s.p1;
        }
        break;
    case ScriptOp::ReturnToAnchor:
        // The anchor fields also hold the motion saved by SaveMotion, so after a SaveMotion this
        // step moves the object to those numbers.
        object.posX = object.anchorX;
        object.posY = object.anchorY;
        object.posZ = object.anchorZ;
        break;
    case ScriptOp::SetPosition:
        object.posX = s.p0;
        object.posY = s.p1;
        object.posZ = s.p2;
        break;
    case ScriptOp::SaveMotion:
        // The motion is saved into the anchor fields, and RestoreMotion reads it back.
        object.anchorX = object.angle;
        object.anchorY = object.speed;
        object.anchorZ = object.velZ;
        break;
    case ScriptOp::RestoreMotion:
        object.angle = object.anchorX;
        object.speed = object.anchorY;
        object.velZ = object.anchorZ;
        break;
    case ScriptOp::Jump:
        // The step is set one before p1, so the loop's +1 lands on p1; with a duration of 0 it
        // runs in the same tick. For example, p0 3 and p1 0 give step -1, so step 0 of pattern 3
        // runs next.
        object.stepTimer = s.duration;
        object.scriptPattern = s.p0;
        object.scriptStep = WrapWord(static_cast<int64_t>(s.p1) - 1);
        break;
    default:
        break;
    }
    return true;
}

// Removal of an object whose script cannot go on: no blast, no sound, no
// score, and the lock-on is left as it is.
int AbandonScript(GameObject& object)
{
    // The -1 is returned straight out of RunObjectScript.
    object.kind = ObjectKind::FreeSlot;
    return -1;
}

}  // namespace

int RunObjectScript(int slot)
{
    // An index outside the pool returns -1 with nothing done.
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];

    // A wait condition that holds cuts the running step short, and also
    // restarts a script that has stopped.
    if (WaitConditionHolds(object)) {
        // A timer of 1 is brought to 0 by the decrement below, so the next step runs now, even
        // from a stopped timer.
        object.stepTimer = 1;
        object.waitType = ScriptWait::None;
    }

    // A timer of 0 or less means the script has stopped and is not advanced.
    if (object.stepTimer <= 0) {
        return -1;
    }
    object.stepTimer -= 1;
    if (object.stepTimer > 0) {
        return 0;
    }

    int stepsRun = 0;
    // Steps run back to back while each leaves a timer of 0. The loop ends on a non-zero duration,
    // or when scriptStep is ScriptStepCount or more.
    while (object.stepTimer == 0 && object.scriptStep < ScriptStepCount) {
        int next = object.scriptStep + 1;
        if (next == ScriptStepCount) {
            next = 0;   // step 99 is followed by step 0 of the same pattern
        }
        const int pattern = object.scriptPattern;
        // A pattern or step outside the table (written by code outside the
        // interpreter) is treated like an unknown opcode.
        if (pattern < 0 || pattern >= ScriptPatternCount || next < 0) {
            return AbandonScript(object);
        }
        const ScriptStep& s = ScriptTable[pattern][next];
        if (!IsScriptOpcode(s.opcode)) {
            return AbandonScript(object);
        }
        // The limit counts steps within this call only.
        if (++stepsRun > ScriptStepLimitPerTick) {
            return AbandonScript(object);
        }
        // Remove has freed the slot, so the object is not written again.
        if (!ExecuteScriptStep(slot, s)) {
            return -1;
        }
        // Jump has already set pattern, step and timer, so they are not overwritten here.
        if (s.opcode != ScriptOp::Jump) {
            object.stepTimer = s.duration;
            object.scriptPattern = pattern;
            object.scriptStep = next;
        }
    }
    // -1 is also returned after steps ran; only a step still waiting returns 0.
    return -1;
}
