#include "objects/scripted_motion.h"

#include <algorithm>
#include <cstdint>

#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/script_interpreter.h"
#include "objects/scroll_state.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int GroundLineY = 1920;

bool OutsideDepthRange(int z)
{
    return z < 0 || z > FarDepthLimit;
}

// The centre of an object: the middle of its kind's sprite, or its position
// itself when it is a circle.
void GetObjectCentre(const GameObject& object, int* cx, int* cy)
{
    if (object.hitShape == 1) {
        *cx = object.posX;
        *cy = object.posY;
        return;
    }
    *cx = AddWords(object.posX, KindWidth(object.kind) / 2);
    *cy = AddWords(object.posY, KindHeight(object.kind) / 2);
}

// The frame advances on ticks whose age is a multiple of the period and
// wraps at the frame count. True when it wrapped in this tick.
bool AdvanceAnimation(GameObject& object)
{
    if (object.animPeriod == 0) {
        return false;
    }
    if (WordModulo(object.age, object.animPeriod) == 0) {
        object.animFrame = AddWords(object.animFrame, 1);
    }
    if (object.animFrame >= object.animFrameCount) {
        object.animFrame = 0;
        return true;
    }
    return false;
}

void FadeAlpha(GameObject& object)
{
    if (object.alpha == object.alphaTarget || object.alphaStep <= 0) {
        return;
    }
    const int64_t alpha = object.alpha;
    if (alpha < object.alphaTarget) {
        object.alpha = static_cast<int>(std::min<int64_t>(alpha + object.alphaStep, object.alphaTarget));
    } else {
        object.alpha = static_cast<int>(std::max<int64_t>(alpha - object.alphaStep, object.alphaTarget));
    }
}

// One timed controller of angles (turn or spin): on its period's ticks it
// sets the rate that brings value to target by at most step, and switches
// itself off once value stands on the target.
void RunAngleController(int age, int& period, int target, int step, int value, int& rate)
{
    if (period <= 0) {
        return;
    }
    if (age % period != 0) {
        rate = 0;
        return;
    }
    const int direction = GetTurnDirection(value, target);
    if (direction == 0) {
        rate = 0;
        period = -1;
        return;
    }
    rate = WrapWord(direction * std::min<int64_t>(step, GetAngleDifference(value, target)));
}

void RunSpeedController(GameObject& object)
{
    if (object.speedPeriod <= 0) {
        return;
    }
    if (object.age % object.speedPeriod != 0) {
        object.accel = 0;
        return;
    }
    const int64_t gap = static_cast<int64_t>(object.speedTarget) - object.speed;
    const int direction = (gap > 0) - (gap < 0);
    if (direction == 0) {
        object.accel = 0;
        object.speedPeriod = -1;
        return;
    }
    const int64_t distance = gap < 0 ? -gap : gap;
    object.accel = WrapWord(direction * std::min<int64_t>(object.speedStep, distance));
}

void ReleaseLockOn(int slot)
{
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
}

}  // namespace

int MoveObjectStoppingAtPlane(int slot)
{
    if (!IsPoolSlot(slot)) {
        return 1;
    }
    GameObject& object = ObjectPool[slot];
    if (object.posZ > ViewDepth && static_cast<int64_t>(object.posZ) + object.velZ <= ViewDepth) {
        // The step reaches or crosses the plane from behind: it ends on the
        // plane, x and y moved by the same fraction of their steps.
        const int64_t depthToPlane = ViewDepth - static_cast<int64_t>(object.posZ);
        const double velZ = object.velZ;
        object.posX = AddWords(object.posX, TruncateWord(static_cast<double>(object.velX * depthToPlane) / velZ));
        object.posY = AddWords(object.posY, TruncateWord(static_cast<double>(object.velY * depthToPlane) / velZ));
        object.posZ = ViewDepth;
        object.offPlane = 0;
        return 0;
    }
    object.posX = AddWords(object.posX, object.velX);
    object.posY = AddWords(object.posY, object.velY);
    object.posZ = AddWords(object.posZ, object.velZ);
    if (object.posZ == ViewDepth && object.velZ == 0) {
        object.offPlane = 0;
        return -1;
    }
    object.offPlane = 1;
    return 1;
}

int UpdateScriptedObject(int slot)
{
    // A slot freed earlier in the same visit (by the kind's own routine that
    // runs first) is no object: it neither runs its script nor dies again.
    if (!IsPoolSlot(slot) || ObjectPool[slot].kind == ObjectKind::FreeSlot) {
        return -1;
    }
    if (HitFreezeState > 1) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];
    if (object.hitPoints > 0) {
        PlayPendingSoundEffect(slot);
    }
    const int height = KindHeight(object.kind);
    const int clampHeight = object.hitShape == 1 ? height / 2 : height;
    int cx = 0;
    int cy = 0;
    GetObjectCentre(object, &cx, &cy);

    if (object.hitPoints <= 0) {
        const int blastHeight = KindHeight(ObjectKind::Explosion);
        SpawnObject(ObjectKind::Explosion, cx, AddWords(cy, -(blastHeight / 2)), object.posZ);
        PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
        PlayerRecord.score = AddWords(PlayerRecord.score, object.scoreValue);
        ReleaseLockOn(slot);
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }

    RunObjectScript(slot);
    AdvanceAnimation(object);   // the generic step always loops its animation
    FadeAlpha(object);
    if (object.kind == ObjectKind::FreeSlot) {
        return -1;
    }

    RunAngleController(object.age, object.turnPeriod, object.turnTarget, object.turnStep, object.angle,
                       object.turnRate);
    RunAngleController(object.age, object.spinPeriod, object.spinTarget, object.spinStep, object.facing,
                       object.spinRate);
    RunSpeedController(object);

    object.angle = static_cast<int>((static_cast<int64_t>(object.angle) + object.turnRate + 360) % 360);
    const int direction = object.mirrored != 0 ? (360 - object.angle) % 360 : object.angle;
    if (object.facingFollowsAngle != 0) {
        object.facing = object.angle;
    } else {
        object.facing = static_cast<int>((static_cast<int64_t>(object.facing) + object.spinRate + 360) % 360);
    }
    const int i = AngleIndex(direction);
    object.velX = TruncateWord(object.speed * SinTable[i]);
    object.velY = TruncateWord(-CosTable[i] * object.speed);

    MoveObjectStoppingAtPlane(slot);

    if (object.belowGround == 0 && object.posY > GroundLineY - clampHeight) {
        object.posY = GroundLineY - clampHeight;
    }

    if (object.hidden == 0 && object.fireTimer > 0) {
        object.fireTimer -= 1;
        if (object.fireTimer == 0) {
            GetObjectCentre(object, &cx, &cy);
            const int targetX = AddWords(PlayerRecord.posX, KindWidth(PlayerRecord.kind) / 2);
            const int targetY = AddWords(PlayerRecord.posY, KindHeight(PlayerRecord.kind) / 2);
            const int shot = SpawnShotTowardPoint(object.shotKind, EnemyShotSpeed, cx, cy, object.posZ, targetX,
                                                  targetY, PlayerRecord.posZ);
            if (shot != -1 && object.shotSound != -1) {
                PlaySoundEffect(object.shotSound, -1, -1, -1, -1);
            }
            // Reloaded also when no shot could be made.
            object.fireTimer = EnemyFireInterval;
        }
    }

    const int64_t speed = static_cast<int64_t>(object.speed) + object.accel;
    object.speed = static_cast<int>(std::clamp<int64_t>(speed, 0, INT32_MAX));

    if (OutsideDepthRange(object.posZ)) {
        ReleaseLockOn(slot);
        object.kind = ObjectKind::FreeSlot;
    }
    return 0;
}

int UpdateBullet(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];
    // No +360 here: a negative sum stays negative.
    object.facing = static_cast<int>((static_cast<int64_t>(object.facing) + object.spinRate) % 360);
    if (AdvanceAnimation(object) && object.animLoop == 0) {
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }
    if (HitFreezeState > 1) {
        return -1;
    }
    // A bullet of class 0 (a cancel spark) stays where it is.
    if (object.collisionClass != 0) {
        MoveObjectStoppingAtPlane(slot);
    }
    if (OutsideDepthRange(object.posZ) || object.age > 600) {
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }
    return 0;
}

int UpdateGroundObject(int slot)
{
    // A post rider destroyed by its scripted step, or an object its own
    // routine freed, is not stepped again: no second blast and no second score.
    if (!IsPoolSlot(slot) || ObjectPool[slot].kind == ObjectKind::FreeSlot) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];
    const int height = KindHeight(object.kind);
    const int cx = AddWords(object.posX, KindWidth(object.kind) / 2);
    const int bottomY = AddWords(object.posY, height);
    const int z0 = object.posZ;

    object.facing = static_cast<int>((static_cast<int64_t>(object.facing) + object.spinRate) % 360);
    if (AdvanceAnimation(object) && object.animLoop == 0) {
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }
    if (HitFreezeState > 1) {
        return -1;
    }
    PlayPendingSoundEffect(slot);

    if (object.hitPoints <= 0) {
        if (object.deathVariant == 0) {
            const int blastHeight = KindHeight(ObjectKind::Explosion);
            SpawnObject(ObjectKind::Explosion, cx, AddWords(bottomY, -(blastHeight / 2)), z0);
        } else {
            // The ground blast is as tall as the screen and keeps y 0.
            SpawnObject(ObjectKind::GroundExplosion, cx, 0, z0);
        }
        PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
        PlayerRecord.score = AddWords(PlayerRecord.score, object.scoreValue);
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }

    // Ground objects travel in depth with the forward scroll only; velZ only
    // decides, with the scroll, in which tick the plane is reached. The
    // landing works in 32-bit words, as the stage layouts were made with.
    const int lateralStep = WrapWord(object.velX + 8 * static_cast<int64_t>(ScrollState.lateralSpeed));
    const int newDepth = WrapWord(static_cast<int64_t>(object.posZ) - ScrollState.forwardSpeed + object.velZ);
    if (object.collisionClass != 0 && object.posZ > ViewDepth && newDepth <= ViewDepth) {
        if (newDepth != 0) {
            // Divided by the new depth, not by the depth step.
            const int depthAbovePlane = WrapWord(static_cast<int64_t>(object.posZ) - ViewDepth);
            const int stepX = WrapWord(static_cast<int64_t>(lateralStep) * depthAbovePlane);
            const int stepY = WrapWord(static_cast<int64_t>(object.velY) * depthAbovePlane);
            object.posX = AddWords(object.posX, static_cast<int64_t>(stepX) / newDepth);
            object.posY = AddWords(object.posY, static_cast<int64_t>(stepY) / newDepth);
        }
        object.posZ = ViewDepth;
        object.offPlane = 0;
    } else {
        object.posX = AddWords(object.posX, lateralStep);
        object.posY = AddWords(object.posY, object.velY + 8 * static_cast<int64_t>(ScrollState.verticalSpeed));
        object.posZ = AddWords(object.posZ, -static_cast<int64_t>(ScrollState.forwardSpeed));
        object.offPlane = 1;
    }

    if (OutsideDepthRange(object.posZ)) {
        object.kind = ObjectKind::FreeSlot;
    }
    return 0;
}
