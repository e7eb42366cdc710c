/*
 * The opening and the common helpers of each boss's update. StandingBoss decides whether the boss
 * acts this frame, and runs its death once its slot holds another kind. TakeFightPoints then fixes
 * the boss and player centres for the rest of the frame. SpawnBossGlow binds a glow to a boss slot
 * and kind.
 */
#include "bosses/boss_frame_basics.h"

#include "bosses/boss_fight_frame.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

FightPoints TakeFightPoints(const GameObject& boss)
{
    FightPoints at{};
    ObjectCentre(boss, &at.cx, &at.cy);
    at.z = boss.posZ;
    PlayerCentre(&at.px, &at.py);
    at.pz = PlayerRecord.posZ;
    return at;
}

void PlayShotSound(const GameObject& shooter)
{
    if (shooter.shotSound >= 0) {
        PlaySoundEffect(shooter.shotSound, -1, -1, -1, -1);
    }
}

int HalfShotSpeed()
{
    const int half = EnemyShotSpeed / 2;
    // Floored at 1: a speed of 3 halves to 1, and speeds of 1, 0 or below also give 1.
    return half > 1 ? half : 1;
}

int QuarterShotSpeed()
{
    const int quarter = EnemyShotSpeed / 4;
    return quarter > 1 ? quarter : 1;
}

bool ClockRunning(GameObject& boss, int from)
{
    boss.countdown = AddWords(boss.countdown, 1);
    // The clock counts before it compares, so with from 60 the first true result comes on the 60th
    // call.
    return boss.countdown >= from;
}

GameObject* StandingBoss(int slot, int kind, const int cancelKinds[5])
{
    if (!IsPoolSlot(slot)) {
        return nullptr;
    }
    GameObject& boss = ObjectPool[slot];
    if (boss.kind != kind) {
        RunBossDeath(boss, cancelKinds, 1);
        return nullptr;
    }
    if (BossFrozen()) {
        return nullptr;
    }
    return &boss;
}

int SpawnBossGlow(int boss, int bossKind, int x, int y, int z, int spin)
{
    const int glow = SpawnObject(ObjectKind::PulsingAttachment, x, y, z);
    if (glow < 0) {
        return -1;
    }
    GameObject& ring = ObjectPool[glow];
    ring.phase = boss;
    ring.state = bossKind;
    ring.spinRate = spin;
    ring.anchorX = 0;
    ring.anchorY = 0;
    ring.anchorZ = 1;
    return glow;
}
