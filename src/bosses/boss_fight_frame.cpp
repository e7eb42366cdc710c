/*
 * Shared machinery for every boss: the centres of the boss and the player, the change from one
 * attack to the next, the boss's death, its orbiters, the escalation of a long fight and the spawn
 * of a boss in its final form. An attack change runs in two halves. BeginBossAttackChange resets
 * the clocks, bullets and hit points, then AnnounceBossAttack spawns the flash ring, dim, banner
 * and cut-in, and ChangeBossAttack calls them in that order. SceneWork[0] and SceneWork[1] hold
 * the slots of the running attack's dim and banner. AnnounceBossAttack writes them,
 * FreeAttackDimAndBanner and RunBossDeath free them, and SpawnBossInFinalForm clears them.
 */
#include "bosses/boss_fight_frame.h"

#include <cstdint>

#include "bosses/timed_attack.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

bool AttackThresholdPassed(const GameObject& boss)
{
    // Integer division truncates: with a maximum of 7 the limit is 3, so the attack ends at 2 hit
    // points, not at 3.
    return boss.hitPoints < boss.maxHitPoints / 2;
}

bool BossFrozen()
{
    // States 0 and 1 let bosses act; only 2 and above freeze them.
    return HitFreezeState >= 2;
}

void ObjectCentre(const GameObject& object, int* cx, int* cy)
{
    // Objects of hit shape 1 already hold their centre in posX and posY. Others add half the
    // sprite size to their position, wrapped to a word: a 100-wide sprite at x 50 gives 100.
    if (object.hitShape == 1) {
        *cx = object.posX;
        *cy = object.posY;
        return;
    }
    *cx = WrapWord(int64_t{object.posX} + KindWidth(object.kind) / 2);
    *cy = WrapWord(int64_t{object.posY} + KindHeight(object.kind) / 2);
}

void PlayerCentre(int* px, int* py)
{
    *px = WrapWord(int64_t{PlayerRecord.posX} + KindWidth(PlayerRecord.kind) / 2);
    *py = WrapWord(int64_t{PlayerRecord.posY} + KindHeight(PlayerRecord.kind) / 2);
}

void StartBossScript(GameObject& boss, int pattern, int firstStep)
{
    boss.scriptPattern = pattern;
    // The step is stored one early and the timer is set to 1, so the script's next tick moves onto
    // firstStep.
    boss.scriptStep = firstStep - 1;
    boss.stepTimer = 1;
}

void FreeAttackDimAndBanner()
{
    if (GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade)) {
        dim->kind = ObjectKind::FreeSlot;
    }
    if (GameObject* banner = ObjectOfKind(SceneWork[1], ObjectKind::AttackNameBanner)) {
        banner->kind = ObjectKind::FreeSlot;
    }
    // The holders are cleared even when nothing was freed, so a stale slot index is never freed
    // later.
    SceneWork[0] = -1;
    SceneWork[1] = -1;
}

namespace {

void CancelKinds(const int kinds[5])
{
    CancelObjectsOfKinds(kinds[0], kinds[1], kinds[2], kinds[3], kinds[4]);
}

}  // namespace

void ChangeBossAttack(int slot, const BossAttackChange& change)
{
    BeginBossAttackChange(slot, change);
    AnnounceBossAttack(slot, change);
}

void BeginBossAttackChange(int slot, const BossAttackChange& change)
{
    if (!IsPoolSlot(slot)) {
        return;
    }
    GameObject& boss = ObjectPool[slot];
    CaptureTimedAttack();
    StartTimedAttack(change.boss, change.nextAttack);
    CancelKinds(change.cancelKinds);
    if (change.refill == 1) {
        boss.hitPoints = boss.maxHitPoints;
    }
    boss.phase = change.nextPhase;
    // The countdown always restarts at 0, but age comes from the table, so a boss can keep or
    // reset its cycle position. hitMode 2 stays set until the boss's own code clears it (boss 9
    // does so after its opening wait).
    boss.countdown = 0;
    boss.age = change.nextAge;
    boss.hitMode = 2;
}

void AnnounceBossAttack(int slot, const BossAttackChange& change)
{
    if (!IsPoolSlot(slot)) {
        return;
    }
    const GameObject& boss = ObjectPool[slot];
    SpawnObject(ObjectKind::FlashRing, boss.posX, boss.posY, boss.posZ);
    PlaySoundEffect(17, 0, 0, -1, 0);
    if (change.freePrevious == 1) {
        FreeAttackDimAndBanner();
    }
    // Both holders are overwritten with the new spawn results. The dim's priority is set only when
    // the spawned slot really holds a dim.
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    if (GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade)) {
        dim->drawPriority = 20;
    }
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, change.bannerIndex);
    // The portrait's slot is used only to switch it to frame 1 when the second portrait is wanted.
    const int portrait = LaunchCutInPortrait(change.character, change.startPoint);
    if (change.secondPortrait == 1) {
        if (GameObject* picture = ObjectOfKind(portrait, ObjectKind::CutInPortrait)) {
            picture->frameBase = 1;
        }
    }
}

void RunBossDeath(const GameObject& destroyed, const int cancelKinds[5], int withExplosion)
{
    // The boss's slot is free by now, so the explosion may take it over and
    // reset its words: keep the look from a copy.
    const GameObject boss = destroyed;
    CaptureTimedAttack();
    // Only 1 frees the dim and banner and spawns the explosion; bullets are cancelled either way.
    if (withExplosion == 1) {
        FreeAttackDimAndBanner();
        const int blast = SpawnObject(ObjectKind::BossExplosion, boss.posX, boss.posY, boss.posZ);
        if (GameObject* explosion = ObjectOfKind(blast, ObjectKind::BossExplosion)) {
            explosion->spriteSet = boss.spriteSet;
            explosion->frameBase = boss.frameBase;
            explosion->animFrameCount = boss.animFrameCount;
            explosion->animPeriod = boss.animPeriod;
            explosion->facing = boss.facing;
        }
    }
    CancelKinds(cancelKinds);
}

void SpawnBossOrbiters(int slot)
{
    // Nothing spawns when the slot yields no live object.
    const GameObject* boss = LiveObject(slot);
    if (boss == nullptr) {
        return;
    }
    int cx = 0;
    int cy = 0;
    ObjectCentre(*boss, &cx, &cy);
    const int bossKind = boss->kind;
    const int z = boss->posZ;
    for (int i = 0; i < 4; i++) {
        const int orbiter = SpawnObject(ObjectKind::Orbiter, cx, cy, z);
        // A full pool ends the loop early, and the orbiters already spawned stay.
        if (orbiter < 0) {
            return;
        }
        // Each orbiter is bound to the boss by its slot (in phase) and its kind (in state).
        ObjectPool[orbiter].phase = slot;
        ObjectPool[orbiter].state = bossKind;
    }
}

void EscalateLongFight(int* ticks, int halveTick, int lastTick)
{
    *ticks = WrapWord(int64_t{*ticks} + 1);
    if (*ticks == halveTick) {
        // The interval is halved once, on the tick equal to halveTick, and never goes below 10: 30
        // becomes 15, and 16 becomes 10.
        EnemyFireInterval = EnemyFireInterval / 2 < 10 ? 10 : EnemyFireInterval / 2;
    }
    // Past lastTick the count returns to 0. The halving then repeats every cycle of lastTick + 1
    // ticks, and the shot speed rises by one each cycle.
    if (*ticks > lastTick) {
        *ticks = 0;
        EnemyShotSpeed = WrapWord(int64_t{EnemyShotSpeed} + 1);
    }
}

int SpawnBossInFinalForm(int kind, int x, int y, int z, int pattern, int firstStep)
{
    const int slot = SpawnObject(kind, x, y, z);
    if (slot < 0) {
        return -1;
    }
    StartBossScript(ObjectPool[slot], pattern, firstStep);
    // No attack has been announced yet, so the holders are cleared rather than freed.
    SceneWork[0] = -1;
    SceneWork[1] = -1;
    return slot;
}
