// Boss 1: the ground vehicle with its gun part on a chain.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_updates.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

namespace {

// The step of pattern 73 where the boss script resumes once the streams of phase 1 end.
constexpr int StreamPatternStep = 90;
constexpr int Boss1Pattern = 73;

// Callers treat a null result as no gun part, so the streams still run without one.
GameObject* GunPart()
{
    return ObjectOfKind(SceneWork[3], ObjectKind::Boss1Part);
}

// Sums in 64 bits so the addition itself cannot overflow int before WrapWord gets the wide result.
int Offset(int word, int64_t amount)
{
    return WrapWord(int64_t{word} + amount);
}

}  // namespace

// Returns -1 for a slot outside the pool, a dead boss or a frozen fight, and 0 otherwise.
int UpdateBoss1(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    if (boss.kind != ObjectKind::Boss1) {
        const int bullets[5] = {ObjectKind::EnemyBulletA, ObjectKind::EnemyBulletB, -1, -1, -1};
        // The slot no longer holds a Boss1, so the boss has died. The bullet kinds list is padded
        // with -1.
        RunBossDeath(boss, bullets, 0);
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    // The boss drifts sideways with the scroll, eight units per unit of lateral speed.
    boss.posX = Offset(boss.posX, int64_t{ScrollState.lateralSpeed} * 8);
    // The shot speed rises by one each frame until it reaches 5.
    if (EnemyShotSpeed < 5) {
        EnemyShotSpeed++;
    }
    if (boss.age % 2 == 0) {
        SpawnObject(ObjectKind::GroundTrail, Offset(boss.posX, 320), Offset(boss.posY, 1152), Offset(boss.posZ, 1));
        SpawnObject(ObjectKind::GroundTrail, Offset(boss.posX, 2592), Offset(boss.posY, 1152), Offset(boss.posZ, 1));
    }
    int cx = 0;
    int cy = 0;
    ObjectCentre(boss, &cx, &cy);
    switch (boss.phase) {
    case 1: {
        if (boss.countdown == 0) {
            // The gun stays quiet while the streams run.
            if (GameObject* part = GunPart()) {
                // The gun's timer is parked in anchorZ until the restore at the end of the phase.
                boss.anchorZ = part->fireTimer;
                part->fireTimer = -1;
            }
        }
        boss.countdown = Offset(boss.countdown, 1);
        if (boss.countdown < 60) {
            break;
        }
        // Countdown 60 to 199 gives 140 frames of two straight depth-wise streams at cx±1200.
        // Countdown 260 gives c = 260 and ends the phase.
        const int c = boss.countdown % 600;
        if (c < 200) {
            if (c == 60) {
                PlaySoundEffect(13, 0, 0, -1, 0);
            }
            const int playerZ = PlayerRecord.posZ;
            SpawnShotTowardPoint(ObjectKind::EnemyBulletB, 9, Offset(cx, 1200), cy, boss.posZ, Offset(cx, 1200), cy,
                                 playerZ);
            SpawnShotTowardPoint(ObjectKind::EnemyBulletB, 9, Offset(cx, -1200), cy, boss.posZ, Offset(cx, -1200), cy,
                                 playerZ);
        }
        if (c > 259) {
            boss.phase = 0;
            StartBossScript(boss, Boss1Pattern, StreamPatternStep);
            if (GameObject* part = GunPart()) {
                part->fireTimer = boss.anchorZ;
            }
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

int UpdateBoss1Part(int slot)
{
    GameObject* part = ObjectOfKind(slot, ObjectKind::Boss1Part);
    if (part == nullptr) {
        return -1;
    }
    const GameObject* boss = ObjectOfKind(BossList[0][0], ObjectKind::Boss1);
    if (boss == nullptr) {
        // With no Boss1 at the boss list head, the part frees its own slot.
        part->kind = ObjectKind::FreeSlot;
        return -1;
    }
    // The part is pinned each frame at fixed offsets from the boss.
    part->posX = Offset(boss->posX, 1464);
    part->posY = Offset(boss->posY, 448);
    part->posZ = Offset(boss->posZ, -20);
    part->anchorX = Offset(boss->posX, 1464);
    part->anchorY = Offset(boss->posY, 448);
    part->anchorZ = Offset(boss->posZ, -1);
    return 0;
}
