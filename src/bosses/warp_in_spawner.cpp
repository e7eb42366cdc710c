// The warp-in spawner, which flashes in and out at a point and leaves an
// enemy there carrying on its script, and the hopping bomb that comes at the
// player in hops toward the middle of the screen.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_updates.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scripted_motion.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

// Spawner phases: flash in, flash out, deliver; the second variant also
// hands over its hit points.
constexpr int Brighten = 0;
constexpr int Fade = 1;
constexpr int Deliver = 2;
constexpr int BrightenWithHitPoints = 10;
constexpr int FadeWithHitPoints = 11;
constexpr int DeliverWithHitPoints = 12;
constexpr int FlashStep = 16;
constexpr int FlashFull = 255;

// Bomb phases and looks.
constexpr int Launch = 0;
constexpr int InTheAir = 1;
constexpr int OnTheGround = 2;
constexpr int LevelLook = 0;
constexpr int RisingLook = 1;
constexpr int FallingLook = 2;
constexpr int GroundLine = 1920;
constexpr int HopSpeed = -128;
constexpr int Gravity = 4;
constexpr int GroundWait = 10;
constexpr int ScreenMiddleX = 1280;
constexpr int LongestLife = 600;

void FreeSlotOf(int slot, GameObject& object)
{
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
    object.kind = ObjectKind::FreeSlot;
}

// The delivered enemy carries on the spawner's script, shot and sound; it
// gets the flash's pulsing glow only in the plain variant.
void DeliverEnemy(GameObject& spawner, bool withHitPoints)
{
    int cx = 0;
    int cy = 0;
    ObjectCentre(spawner, &cx, &cy);
    const int kind = spawner.anchorZ;
    const int slot = SpawnObject(kind, cx, cy, spawner.posZ);
    GameObject* enemy = ObjectOfKind(slot, kind);
    if (enemy == nullptr) {
        return;
    }
    if (withHitPoints) {
        enemy->hitPoints = spawner.hitPoints;
        enemy->maxHitPoints = spawner.maxHitPoints;
    }
    enemy->shotKind = spawner.shotKind;
    enemy->shotSound = spawner.shotSound;
    enemy->scriptPattern = spawner.scriptPattern;
    enemy->scriptStep = spawner.scriptStep;
    enemy->stepTimer = spawner.stepTimer;
    if (withHitPoints) {
        return;
    }
    const int glowSlot = SpawnObject(ObjectKind::PulsingAttachment, cx, cy, AddWords(spawner.posZ, 1));
    if (GameObject* glow = ObjectOfKind(glowSlot, ObjectKind::PulsingAttachment)) {
        glow->frameBase = 1;
        glow->scale = 0.1;
        glow->phase = slot;
        glow->state = enemy->kind;
        glow->timer = 1;
        glow->spinRate = 0;
        glow->anchorX = 0;
        glow->anchorY = 0;
        glow->anchorZ = 1;
    }
}

int BombCentreX(const GameObject& bomb)
{
    int cx = 0;
    int cy = 0;
    ObjectCentre(bomb, &cx, &cy);
    return cx;
}

// Sideways step that brings the bomb to the middle of the screen by the time
// it reaches depth 0, counted in frames at its own approach speed (the depth
// speed itself is negative and would send it away from the middle). False,
// and no drift, when there is no such count.
bool DriftTowardMiddle(GameObject& bomb)
{
    bomb.velX = 0;
    const int64_t approach = bomb.velZ < 0 ? -int64_t{bomb.velZ} : int64_t{bomb.velZ};
    if (bomb.posZ == 0 || approach == 0) {
        return false;
    }
    const int64_t frames = bomb.posZ / approach;
    if (frames <= 0) {
        return false;
    }
    bomb.velX = WrapWord((int64_t{ScreenMiddleX} - BombCentreX(bomb)) / frames);
    return true;
}

void AnimateBomb(GameObject& bomb, bool* expired)
{
    *expired = false;
    if (bomb.animPeriod <= 0 || WordModulo(bomb.age, bomb.animPeriod) != 0) {
        return;
    }
    bomb.animFrame = AddWords(bomb.animFrame, 1);
    if (bomb.animFrame >= bomb.animFrameCount) {
        bomb.animFrame = 0;
        *expired = bomb.animLoop == 0;
    }
}

}  // namespace

int UpdateWarpInSpawner(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::WarpInSpawner);
    if (found == nullptr || BossFrozen()) {
        return -1;
    }
    GameObject& spawner = *found;
    switch (spawner.phase) {
    case Brighten:
    case BrightenWithHitPoints:
        spawner.timer = AddWords(spawner.timer, FlashStep);
        if (spawner.timer >= FlashFull) {
            spawner.timer = FlashFull;
            spawner.phase = spawner.phase + 1;
        }
        break;
    case Fade:
    case FadeWithHitPoints:
        spawner.timer = AddWords(spawner.timer, -FlashStep);
        if (spawner.timer <= 0) {
            spawner.phase = spawner.phase + 1;
        }
        break;
    case Deliver:
    case DeliverWithHitPoints:
        DeliverEnemy(spawner, spawner.phase == DeliverWithHitPoints);
        spawner.kind = ObjectKind::FreeSlot;
        return -1;
    default:
        break;
    }
    return 0;
}

int UpdateHoppingBomb(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::HoppingBomb);
    if (found == nullptr) {
        return -1;
    }
    GameObject& bomb = *found;
    bomb.facing = WordModulo(AddWords(bomb.facing, bomb.spinRate), 360);
    if (BossFrozen()) {
        return -1;
    }
    PlayPendingSoundEffect(slot);
    if (bomb.hitPoints <= 0) {
        int cx = 0;
        int cy = 0;
        ObjectCentre(bomb, &cx, &cy);
        SpawnObject(ObjectKind::Explosion, cx, AddWords(cy, -(KindHeight(ObjectKind::Explosion) / 2)), bomb.posZ);
        PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
        PlayerRecord.score = AddWords(PlayerRecord.score, bomb.scoreValue);
        FreeSlotOf(slot, bomb);
        return -1;
    }
    bool expired = false;
    AnimateBomb(bomb, &expired);
    if (expired) {
        FreeSlotOf(slot, bomb);
        return -1;
    }
    if (bomb.collisionClass != 0) {
        MoveObjectStoppingAtPlane(slot);
    }
    bomb.angle = WordModulo(AddWords(bomb.angle, bomb.turnRate), 360);
    bomb.velY = AddWords(bomb.velY, Gravity);

    const int height = KindHeight(bomb.spriteSet);
    switch (bomb.phase) {
    case Launch:
        bomb.phase = InTheAir;
        bomb.velZ = -EnemyShotSpeed;
        bomb.velY = HopSpeed;
        if (DriftTowardMiddle(bomb)) {
            PlaySoundEffect(SoundId::BombHop, -1, -1, -1, -1);
        }
        break;
    case InTheAir:
        if (int64_t{bomb.posY} + height >= GroundLine) {
            bomb.posY = WrapWord(int64_t{GroundLine} - height);
            bomb.velY = 0;
            bomb.countdown = GroundWait;
            bomb.phase = OnTheGround;
        }
        bomb.frameBase = bomb.velY > 10 ? FallingLook : (bomb.velY < -10 ? RisingLook : LevelLook);
        break;
    case OnTheGround:
        bomb.countdown = AddWords(bomb.countdown, -1);
        bomb.frameBase = LevelLook;
        if (bomb.countdown <= 0) {
            bomb.velY = HopSpeed;
            bomb.posY = WrapWord(int64_t{GroundLine} - height - 1);
            bomb.phase = InTheAir;
            PlaySoundEffect(SoundId::BombHop, -1, -1, -1, -1);
        }
        break;
    default:
        break;
    }
    if (bomb.posZ < 0 || bomb.posZ > FarDepthLimit || bomb.age > LongestLife) {
        FreeSlotOf(slot, bomb);
        return -1;
    }
    return 0;
}
