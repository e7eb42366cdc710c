// The zoom bomb (kind 178): a bullet that swells and shrinks by its variant,
// its touch growing with it; made by boss 14, boss 15 and the bursting mine.
// Also the attached effect (kind 181) that rides on a parent and shrinks away
// once the parent is gone.
//
// Random draws: two per random point of a swelling bomb's burst (x, then y),
// drawn before the shot is spawned.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_updates.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/effect_steps.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/scripted_motion.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

// Variants of the zoom bomb (its phase word).
constexpr int RingBomb = 0;
constexpr int Swelling = 1;
constexpr int Subsiding = 2;
constexpr int AimedStream = 50;
constexpr int Puff = 65;
constexpr int PuffFading = 66;
constexpr int MineBurst = 70;
constexpr int MineBurstFading = 71;

constexpr int BurstLook = 7;
constexpr int BurstSpeed = 2;
constexpr int BurstRandomShots = 2;
constexpr int StreamCycle = 120;
constexpr int StreamTicks = 60;
constexpr int StreamPeriod = 3;
constexpr int PuffShotDepth = 100;
constexpr double RadiusShare = 0.8;

constexpr int RandomSpanX = 7680;
constexpr int RandomLeft = 2560;
constexpr int RandomSpanY = 3840;
constexpr int RandomTop = 1920;

int FreeEffect(int slot)
{
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
    ObjectPool[slot].kind = ObjectKind::FreeSlot;
    return -1;
}

void Stop(GameObject& bomb)
{
    bomb.velX = 0;
    bomb.velY = 0;
    bomb.velZ = 0;
}

void Grow(GameObject& bomb, double step, double limit)
{
    bomb.scale = bomb.scale + step > limit ? limit : bomb.scale + step;
}

void LookedShot(int speed, const GameObject& from, int x, int y, int z, int look)
{
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, speed, from.posX, from.posY, from.posZ, x, y, z);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = look;
    }
}

// One shot at the player and two toward random points.
void Burst(const GameObject& bomb)
{
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    LookedShot(BurstSpeed, bomb, px, py, PlayerRecord.posZ, BurstLook);
    for (int k = 0; k < BurstRandomShots; k++) {
        const int rx = PickRandom(RandomSpanX) - RandomLeft;
        const int ry = PickRandom(RandomSpanY) - RandomTop;
        LookedShot(BurstSpeed, bomb, rx, ry, PlayerRecord.posZ, BurstLook);
    }
}

// Every two seconds the bomb takes aim where the player is and streams a
// shot there every third tick for one second.
void RunAimedStream(GameObject& bomb)
{
    bomb.countdown = AddWords(bomb.countdown, 1);
    if (bomb.countdown < 0) {
        return;
    }
    const int tick = bomb.countdown % StreamCycle;
    if (tick == 0) {
        int px = 0;
        int py = 0;
        PlayerCentre(&px, &py);
        bomb.anchorX = AddWords(px, -int64_t{bomb.posX});
        bomb.anchorY = AddWords(py, -int64_t{bomb.posY});
        bomb.anchorZ = AddWords(PlayerRecord.posZ, -int64_t{bomb.posZ});
    } else if (tick >= StreamTicks || tick % StreamPeriod != 0) {
        return;
    }
    LookedShot(EnemyShotSpeed, bomb, AddWords(bomb.posX, bomb.anchorX), AddWords(bomb.posY, bomb.anchorY),
               AddWords(bomb.posZ, bomb.anchorZ), 0);
    if (tick == 0) {
        PlaySoundEffect(SoundId::ShotStream, -1, -1, -1, -1);
    }
}

// The touch radius follows the size; out of the depth range it is freed.
int FinishBombStep(int slot)
{
    GameObject& bomb = ObjectPool[slot];
    const SpriteSet* set = SpriteSetOfKind(bomb.spriteSet);
    const int radius = set != nullptr ? set->radius : 0;
    bomb.hitY2 = TruncateWord(radius * bomb.scale * RadiusShare);
    if (bomb.posZ < 0 || bomb.posZ > FarDepthLimit) {
        return FreeEffect(slot);
    }
    return 0;
}

}  // namespace

int UpdateZoomBomb(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::ZoomBomb);
    if (found == nullptr) {
        return -1;
    }
    GameObject& bomb = *found;
    bomb.facing = SpunFacing(bomb, 0);
    if (AdvanceEffectAnimation(bomb) && bomb.animLoop == 0) {
        return FreeEffect(slot);
    }
    if (HitFreezeState > 1) {
        return -1;
    }
    switch (bomb.phase) {
    case RingBomb:
        // Its maker moves it.
        Grow(bomb, 0.05, 3.0);
        Stop(bomb);
        break;
    case Swelling:
        bomb.scale += 1.0;
        if (bomb.scale > 10.0) {
            bomb.scale = 10.0;
            bomb.phase = Subsiding;
            Burst(bomb);
        }
        break;
    case Subsiding:
        bomb.scale = bomb.scale - 0.1 < 1.0 ? 1.0 : bomb.scale - 0.1;
        break;
    case AimedStream:
        Grow(bomb, 0.05, 2.0);
        Stop(bomb);
        RunAimedStream(bomb);
        break;
    case Puff:
        bomb.scale += 0.5;
        if (bomb.scale > 3.0) {
            bomb.scale = 3.0;
            bomb.phase = PuffFading;
            if (bomb.posZ > PuffShotDepth) {
                int px = 0;
                int py = 0;
                PlayerCentre(&px, &py);
                LookedShot(1, bomb, px, py, PlayerRecord.posZ, 0);
            }
        }
        break;
    case PuffFading:
        bomb.scale -= 1.0;
        if (bomb.scale <= 0.0) {
            FreeEffect(slot);
            return 0;
        }
        break;
    case MineBurst:
        bomb.scale += 0.5;
        if (bomb.scale > 2.0) {
            bomb.scale = 2.0;
            bomb.phase = MineBurstFading;
        }
        Stop(bomb);
        break;
    case MineBurstFading:
        bomb.scale -= 0.1;
        if (bomb.scale <= 0.0) {
            FreeEffect(slot);
            return 0;
        }
        break;
    default:
        // An unknown variant neither grows nor moves.
        return FinishBombStep(slot);
    }
    MoveObjectStoppingAtPlane(slot);
    return FinishBombStep(slot);
}

int UpdateAttachedEffect(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::AttachedEffect);
    if (found == nullptr) {
        return -1;
    }
    GameObject& effect = *found;
    if (AdvanceEffectAnimation(effect) && effect.animLoop == 0) {
        return FreeEffect(slot);
    }
    if (HitFreezeState > 1) {
        return -1;
    }
    effect.velX = 0;
    effect.velY = 0;
    effect.velZ = 0;
    if (const GameObject* parent = ObjectOfKind(effect.phase, effect.state)) {
        effect.posX = AddWords(parent->posX, effect.anchorX);
        effect.posY = AddWords(parent->posY, effect.anchorY);
        effect.posZ = AddWords(parent->posZ, effect.anchorZ);
    } else {
        effect.scale -= 0.1;
    }
    if (effect.scale <= 0.0) {
        return FreeEffect(slot);
    }
    if (effect.posZ < 0 || effect.posZ > FarDepthLimit) {
        FreeEffect(slot);
    }
    return 0;
}
