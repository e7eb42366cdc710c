// The blast of a destroyed object, a boss's long explosion and the debris it
// throws out.
#include <cstdint>

#include "framework/geometry.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/effect_steps.h"
#include "objects/effects.h"
#include "objects/object_pool.h"
#include "objects/scripted_motion.h"
#include "objects/scroll_state.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"

namespace {

// The blast falls 800 per tick until it rests on the ground line less half its kind's height: from
// posY 0 with that limit at 1800 it goes 800, 1600, then 1800 by the clamp.
constexpr int GroundLineY = 1920;
constexpr int BlastFallStep = 800;
constexpr int EffectLifetime = 180;
constexpr int BossExplosionTicks = 120;
// A boss explosion throws two debris pieces and plays a blast on ticks whose age is 0, 8, 16 and
// so on.
constexpr int DebrisBurstPeriod = 8;
constexpr int DebrisPerBurst = 2;
constexpr int DebrisFadeStep = 4;

bool OutsideDepthRange(const GameObject& object)
{
    return object.posZ < ViewDepth || object.posZ > FarDepthLimit;
}

void ThrowDebris(const GameObject& explosion)
{
    // A failed spawn gives a negative slot, and then no piece is thrown.
    const int piece = SpawnObject(ObjectKind::Debris, explosion.posX, explosion.posY, explosion.posZ);
    if (piece < 0) {
        return;
    }
    GameObject& debris = ObjectPool[piece];
    debris.frameBase = PickRandom(3);
    // 32 times the draw less 32: a draw of 0 gives -32, a draw of 1 gives 0.
    debris.velX = 32 * PickRandom(2) - 32;
    debris.velY = 32 * PickRandom(2) - 32;
    debris.velZ = PickRandom(2) - 1;
}

}  // namespace

int UpdateExplosion(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];
    // The wrap flag is ignored, so the blast loops its frames and ends only by depth or age.
    AdvanceEffectAnimation(object);

    // Falls to the ground line and stays on it.
    const int64_t ground = GroundLineY - KindHeight(ObjectKind::Explosion) / 2;
    const int64_t y = static_cast<int64_t>(object.posY) + BlastFallStep;
    object.posY = static_cast<int>(y > ground ? ground : y);

    // Lateral scroll moves it eight times as far, and forward scroll brings it nearer in depth.
    object.posX = AddToWord(object.posX, 8 * static_cast<int64_t>(ScrollState.lateralSpeed));
    object.posZ = AddToWord(object.posZ, -static_cast<int64_t>(ScrollState.forwardSpeed));
    if (OutsideDepthRange(object)) {
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }
    if (object.age > EffectLifetime) {
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }
    return 0;
}

int UpdateBossExplosion(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    // While frozen the timer holds still, so the explosion waits without being freed.
    if (HitFreezeState > 1) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];
    object.timer = AddToWord(object.timer, 1);
    // On the 121st running call the timer is 121 and the slot is freed with a final blast,
    // returning 0.
    if (object.timer > BossExplosionTicks) {
        PlaySoundEffect(SoundId::BossBlast, -1, -1, -1, -1);
        object.kind = ObjectKind::FreeSlot;
        return 0;
    }
    if (object.age % DebrisBurstPeriod == 0) {
        for (int i = 0; i < DebrisPerBurst; i++) {
            ThrowDebris(object);
        }
        PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
    }
    // Velocities are zeroed each tick before the move, so any set on the object are discarded.
    object.velX = 0;
    object.velY = 0;
    object.velZ = 0;
    MoveObjectStoppingAtPlane(slot);
    return 0;
}

int UpdateDebris(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& object = ObjectPool[slot];
    // Spin and animation come before the freeze check, so debris keeps turning while the world is
    // frozen.
    object.facing = SpunFacing(object, 0);
    AdvanceEffectAnimation(object);
    if (HitFreezeState > 1) {
        return -1;
    }
    // From alpha 255 the piece is 3 after 63 ticks and -1 on the 64th, when it is freed.
    if (LowerAlpha(object, DebrisFadeStep)) {
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }
    MoveObjectStoppingAtPlane(slot);
    if (OutsideDepthRange(object)) {
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }
    if (object.age > EffectLifetime) {
        object.kind = ObjectKind::FreeSlot;
        return -1;
    }
    return 0;
}
