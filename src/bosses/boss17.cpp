// Boss 17, the silver-haired girl: in stage 17 the mid-stage boss with a
// sweep of arms up and down the screen and a slow rain of shots; in the final
// stage sweeps of arms with decoys, then the attacks that stop time: every
// 420 frames she sprays shots that hang still, stops the world, lays frozen
// arms around the screen and lets time run again.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "flow/flow_globals.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss17Number = 17;
// Script pattern the decoys run; each decoy starts it at its own entry of DecoySteps.
constexpr int Boss17Pattern = 14;

// The phases of boss 17.
constexpr int Opening = 1;
// The final stage runs Opening, Attack1, Attack2 and then Attack3; stage 17 runs Approach, Attack4
// and then Attack5. Phase 0 is the entrance script.
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;
// Approach only resets the aim each frame; nothing in this file moves it on to Attack4.
constexpr int Approach = 50;
constexpr int Attack4 = 51;
constexpr int Attack5 = 52;

// Attack 1: arms swept along the player's height, decoys flying off.
constexpr int Attack1Wait = 60;
// A wave of decoys comes whenever the countdown is a multiple of 360, so the first wave comes with
// the attack's first running frame.
constexpr int DecoyCycle = 360;
// A decoy's fire timer is DecoyFireBase plus one random draw over DecoyFireSpread, so the four
// decoys of a wave do not fire together.
constexpr int DecoyFireBase = 30;
constexpr int DecoyFireSpread = 30;
constexpr int DecoyPeriod = 900;
// One decoy per entry, so four per wave.
constexpr int DecoySteps[4] = {50, 55, 60, 65};
constexpr int Attack1ArmPeriod = 6;
constexpr int Attack1ArmLook = 6;
// The arm's aim moves AimStep along the line per arm and is held between 0 and AimRight (AimBottom
// for attack 4). Going right from 0 the aims are 0, 320, … 2560. The next step, 2880, is clamped
// back to 2560 and the direction flips, so each edge gets two arms in a row.
constexpr int AimStep = 320;
constexpr int AimRight = 2560;
constexpr int AimBottom = 1920;

// Attacks 2 and 3: the time-stop cycle.
constexpr int TimeStopWait = 120;
constexpr int TimeStopCycle = 420;
constexpr int SprayEnd = 60;       // frames 0..59 spray, time stops at 60
constexpr int TimeStops = 60;
constexpr int ArmsBegin = 120;
constexpr int ArmsEnd = 150;
constexpr int TimeRuns = 180;
constexpr int SprayLook = 3;
constexpr int SpraySpin = 5;
constexpr int FrozenArmLook = 0;
constexpr int StrayArmLook = 12;

// Attacks 4 and 5 (stage 17).
constexpr int Attack4ArmPeriod = 4;
constexpr int Attack5Wait = 60;
constexpr int RainPeriod = 8;
constexpr int RainLook = 1;

// The pictures of the attack changes.
constexpr int Attack2Banner = 3;
constexpr int Attack3Banner = 4;
// Attack 5 opens with dim, banner and backdrop but no portrait.
constexpr int Attack5Banner = 2;
constexpr int PortraitCharacter = 0;
constexpr int PortraitStart = 6;

// A random point from one screen left of the screen to one screen right,
// and from one screen above it down to the ground line.
struct RandomSpan {
    // x is drawn as PickRandom(rangeX) + offsetX, and y the same way.
    int rangeX;
    int offsetX;
    int rangeY;
    int offsetY;
};
constexpr RandomSpan WideSpan{7680, -2560, 3840, -1920};
// Half a screen beyond each side, and only the screen's own height.
constexpr RandomSpan MiddleSpan{5120, -1280, 1920, 0};
// The screen itself, used as the target of attack 3's stray arms.
constexpr RandomSpan ScreenSpan{2560, 0, 1920, 0};

// The three drops of each rain of attack 5, in the order of their draws.
constexpr RandomSpan RainSpans[3] = {WideSpan, MiddleSpan, ScreenSpan};

// Taken once at the frame's start, so every shot of one frame uses the same speeds.
struct Points : FightPoints {
    int h;   // HalfShotSpeed() at the frame's start
    int g;   // QuarterShotSpeed() at the frame's start
};

// x is drawn before y, so each point takes two draws from the random sequence in that order; the
// order of calls fixes which values each shot gets.
void DrawPoint(const RandomSpan& span, int* x, int* y)
{
    *x = PickRandom(span.rangeX) + span.offsetX;
    *y = PickRandom(span.rangeY) + span.offsetY;
}

void SpawnFlashRing(const GameObject& boss)
{
    SpawnObject(ObjectKind::FlashRing, boss.posX, boss.posY, boss.posZ);
}

// SceneWork[2] may name anything by now: only the backdrop an attack made is
// freed.
void FreeAttackScenery()
{
    FreeAttackDimAndBanner();
    GameObject* effect = ObjectOfKind(SceneWork[2], ObjectKind::StageBoundEffect);
    // Phase 1 and the current stage number are the marks SpawnBackdrop leaves. A different effect
    // of the same kind that now holds the slot is left alone.
    if (effect != nullptr && effect->phase == 1 && effect->state == StageNumber) {
        effect->kind = ObjectKind::FreeSlot;
    }
    // Cleared even when nothing was freed, so a later call cannot free whatever takes the slot
    // next.
    SceneWork[2] = -1;
}

void SpawnDim()
{
    // The slot is kept in SceneWork[0] for FreeAttackDimAndBanner. Draw priority is set only if
    // the spawn really made a ScreenFade.
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    if (GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade)) {
        dim->drawPriority = 20;
    }
}

void SpawnBanner(int index)
{
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, index);
}

void SpawnPortrait()
{
    const int portrait = LaunchCutInPortrait(PortraitCharacter, PortraitStart);
    if (GameObject* picture = ObjectOfKind(portrait, ObjectKind::CutInPortrait)) {
        picture->frameBase = 1;
    }
}

void SpawnBackdrop()
{
    // The slot, or -1, goes into SceneWork[2], the slot FreeAttackScenery reads. The phase and
    // state set below are the marks it checks before freeing.
    const int slot = SpawnObject(ObjectKind::StageBoundEffect, 1280, 960, 500);
    SceneWork[2] = slot;
    if (GameObject* effect = ObjectOfKind(slot, ObjectKind::StageBoundEffect)) {
        effect->phase = 1;
        effect->drawPriority = 25;
        effect->state = StageNumber;
        effect->scale = 1.8;
        effect->alpha = 64;
    }
}

// An arm shot whose arm starts one step behind it: frozen in place, it
// shows as a short stub pointing where it will go.
void TrailArm(int shot, int look)
{
    GameObject& arm = ObjectPool[shot];
    arm.frameBase = look;
    // The arm's start is its position minus one frame of velocity. A shot at (100, 200) moving (8,
    // -4) gets its start at (92, 204). The negation is done in 64 bits so the lowest velocity
    // cannot overflow.
    arm.anchorX = AddWords(arm.posX, -int64_t{arm.velX});
    arm.anchorY = AddWords(arm.posY, -int64_t{arm.velY});
    arm.anchorZ = AddWords(arm.posZ, -int64_t{arm.velZ});
}

void Open(int slot, GameObject& boss, const Points& at)
{
    StartTimedAttack(Boss17Number, 1);
    boss.phase = Attack1;
    boss.countdown = -Attack1Wait;
    boss.age = 0;
    SpawnBossOrbiters(slot);
    const int made = SpawnObject(ObjectKind::PulsingAttachment, at.cx, at.cy, boss.posZ);
    if (GameObject* glow = ObjectOfKind(made, ObjectKind::PulsingAttachment)) {
        // Phase and state carry the boss's slot and kind, which tie the glow to this boss.
        glow->phase = slot;
        glow->state = ObjectKind::Boss17;
        glow->scale = 2.0;
        glow->spinRate = 0;
        glow->anchorX = 0;
        glow->anchorY = 0;
        glow->anchorZ = 1;
        glow->timer = 0;
    }
    // The first sweep starts at the left edge, at the player's height, moving right (+1).
    boss.anchorX = 0;
    boss.anchorY = at.py;
    boss.anchorZ = 1;
}

void SpawnDecoys(const GameObject& boss, const Points& at)
{
    for (int step : DecoySteps) {
        const int slot = SpawnObject(ObjectKind::SmallEnemyA, at.cx, at.cy, boss.posZ);
        // A failed spawn skips only that decoy; the rest of the wave is still made.
        if (slot < 0) {
            continue;
        }
        const int fire = DecoyFireBase + PickRandom(DecoyFireSpread);
        GameObject& decoy = ObjectPool[slot];
        decoy.hitMode = 3;
        decoy.fireTimer = fire;
        decoy.animFrameCount = 1;
        decoy.animPeriod = DecoyPeriod;
        decoy.animLoop = 1;
        StartBossScript(decoy, Boss17Pattern, step);
    }
}

void RunAttack1(GameObject& boss, const Points& at)
{
    if (!ClockRunning(boss)) {
        return;
    }
    if (WordModulo(boss.countdown, DecoyCycle) == 0) {
        SpawnDecoys(boss, at);
    }
    // One arm every six frames of age, aimed at the sweep point at the player's depth. The sound
    // plays only if the shot exists.
    if (WordModulo(boss.age, Attack1ArmPeriod) == 0) {
        const int shot = SpawnShotTowardPoint(ObjectKind::AnchoredShot, EnemyShotSpeed, at.cx, at.cy, boss.posZ,
                                              boss.anchorX, boss.anchorY, at.pz);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = Attack1ArmLook;
            PlayShotSound(boss);
        }
        boss.anchorX = AddWords(boss.anchorX, int64_t{AimStep} * boss.anchorZ);
        if (boss.anchorX < 0) {
            boss.anchorX = 0;
            boss.anchorY = at.py;
            // The direction only flips between +1 and -1. The player's height is read again at
            // each edge, so the next sweep follows the player.
            boss.anchorZ = WrapWord(-int64_t{boss.anchorZ});
        } else if (boss.anchorX > AimRight) {
            boss.anchorX = AimRight;
            boss.anchorY = at.py;
            boss.anchorZ = WrapWord(-int64_t{boss.anchorZ});
        }
    }
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    // As in every change here, the current attack is captured before the next one's clock is
    // started.
    CaptureTimedAttack();
    StartTimedAttack(Boss17Number, 2);
    // Decoys, their kind of bullet and the arms of attack 1 are all cancelled. The refill gives
    // attack 2 full hit points.
    CancelObjectsOfKinds(ObjectKind::EnemyBulletA, ObjectKind::SmallEnemyA, ObjectKind::AnchoredShot, -1, -1);
    boss.hitPoints = boss.maxHitPoints;
    boss.phase = Attack2;
    boss.age = 0;
    boss.countdown = -TimeStopWait;
    boss.hitMode = 2;
    SpawnFlashRing(boss);
    PlaySoundEffect(SoundId::TimedAttackStart, -1, -1, -1, -1);
    SpawnDim();
    SpawnBanner(Attack2Banner);
    SpawnPortrait();
    SpawnBackdrop();
}

void SprayShot(const GameObject& boss, const Points& at)
{
    // The sound plays before the spawn, so it is heard even when no shot is made.
    PlayShotSound(boss);
    int x = 0;
    int y = 0;
    DrawPoint(WideSpan, &x, &y);
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, at.h, at.cx, at.cy, boss.posZ, x, y, at.pz);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = SprayLook;
        ObjectPool[shot].spinRate = SpraySpin;
    }
}

void LayFrozenArms(const GameObject& boss, const Points& at)
{
    int x = 0;
    int y = 0;
    DrawPoint(WideSpan, &x, &y);
    // The arm's depth lies around the boss, at posZ + 50 minus the draw: with posZ 300 and a draw
    // of 120 it is 230. Attack 3's stray arm draws over 100 instead.
    const int depth = PickRandom(150);
    const int z = AddWords(boss.posZ, 50 - int64_t{depth});
    const int shot = SpawnShotTowardPoint(ObjectKind::AnchoredShot, at.g, x, y, z, at.px, at.py, at.pz);
    if (shot >= 0) {
        TrailArm(shot, FrozenArmLook);
        PlayShotSound(boss);
    }
    // Only attack 3 adds a silent stray arm, aimed at a random point on screen rather than at the
    // player. It takes five more draws in the order x2, y2, depth, tx, ty.
    if (boss.phase != Attack3) {
        return;
    }
    int x2 = 0;
    int y2 = 0;
    DrawPoint(WideSpan, &x2, &y2);
    const int depth2 = PickRandom(100);
    const int z2 = AddWords(boss.posZ, 50 - int64_t{depth2});
    int tx = 0;
    int ty = 0;
    DrawPoint(ScreenSpan, &tx, &ty);
    const int stray = SpawnShotTowardPoint(ObjectKind::AnchoredShot, at.g, x2, y2, z2, tx, ty, at.pz);
    if (stray >= 0) {
        TrailArm(stray, StrayArmLook);
    }
}

// Attacks 2 and 3.
void RunTimeStop(GameObject& boss, const Points& at)
{
    if (!ClockRunning(boss)) {
        return;
    }
    boss.hitMode = 0;
    // One cycle of 420 frames: frames 0–59 spray one shot each and time stops at 60. Frames
    // 120–149 lay one frozen arm each, and time runs again at 180. The other frames do nothing.
    const int t = WordModulo(boss.countdown, TimeStopCycle);
    if (t < SprayEnd) {
        SprayShot(boss, at);
    } else if (t == TimeStops) {
        TimeStopFlag = 1;
        SpawnFlashRing(boss);
    } else if (t >= ArmsBegin && t < ArmsEnd) {
        LayFrozenArms(boss, at);
    } else if (t == TimeRuns) {
        TimeStopFlag = 0;
        SpawnFlashRing(boss);
    }
    // Attack 3 has no threshold here; it lasts until the boss is destroyed.
    if (boss.phase != Attack2 || !AttackThresholdPassed(boss)) {
        return;
    }
    CaptureTimedAttack();
    StartTimedAttack(Boss17Number, 3);
    CancelObjectsOfKinds(ObjectKind::EnemyBulletBlended, ObjectKind::AnchoredShot, -1, -1, -1);
    boss.hitMode = 2;
    boss.phase = Attack3;
    boss.countdown = -TimeStopWait;
    SpawnFlashRing(boss);
    PlaySoundEffect(SoundId::TimedAttackStart, -1, -1, -1, -1);
    // Attack 2's dim, banner and backdrop are freed before the new ones overwrite their SceneWork
    // slots.
    FreeAttackScenery();
    // The change may fall while time is stopped (cycle frames 60–179). Clearing the flag keeps
    // attack 3 from starting with the world frozen.
    TimeStopFlag = 0;
    SpawnDim();
    SpawnBanner(Attack3Banner);
    SpawnPortrait();
    SpawnBackdrop();
}

void RunApproach(GameObject& boss, const Points& at)
{
    // Rewritten every frame, so attack 4's first arm starts at the top of the screen above the
    // player, sweeping down.
    boss.anchorX = at.px;
    boss.anchorY = 0;
    boss.anchorZ = 1;
}

void RunAttack4(GameObject& boss, const Points& at)
{
    if (!ClockRunning(boss)) {
        return;
    }
    boss.hitMode = 0;
    if (WordModulo(boss.age, Attack4ArmPeriod) == 0) {
        const int shot = SpawnShotTowardPoint(ObjectKind::AnchoredShot, at.h, at.cx, at.cy, boss.posZ, boss.anchorX,
                                              boss.anchorY, at.pz);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = 0;
            PlayShotSound(boss);
        }
        boss.anchorY = AddWords(boss.anchorY, int64_t{AimStep} * boss.anchorZ);
        if (boss.anchorY < 0) {
            boss.anchorY = 0;
            // At each end the sweep takes the player's current x for its next pass.
            boss.anchorX = at.px;
            boss.anchorZ = WrapWord(-int64_t{boss.anchorZ});
        } else if (boss.anchorY > AimBottom) {
            boss.anchorY = AimBottom;
            boss.anchorX = at.px;
            boss.anchorZ = WrapWord(-int64_t{boss.anchorZ});
        }
    }
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    CaptureTimedAttack();
    StartTimedAttack(Boss17Number, 5);
    CancelObjectsOfKinds(ObjectKind::AnchoredShot, -1, -1, -1, -1);
    boss.phase = Attack5;
    boss.hitMode = 2;
    boss.countdown = -Attack5Wait;
    // Attack 4 used anchorZ as the sweep's direction; attack 5 starts it at 0.
    boss.anchorZ = 0;
    SpawnFlashRing(boss);
    PlaySoundEffect(SoundId::TimedAttackStart, -1, -1, -1, -1);
    SpawnDim();
    SpawnBanner(Attack5Banner);
    SpawnBackdrop();
}

void RunAttack5(GameObject& boss, const Points& at)
{
    if (!ClockRunning(boss)) {
        return;
    }
    boss.hitMode = 0;
    if (WordModulo(boss.age, RainPeriod) != 0) {
        return;
    }
    for (int i = 0; i < 3; i++) {
        int x = 0;
        int y = 0;
        DrawPoint(RainSpans[i], &x, &y);
        // Three slow drops every eight frames of age, one from each span in RainSpans order. Only
        // the first drop plays the sound, and only if it was made.
        const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, 1, at.cx, at.cy, boss.posZ, x, y, at.pz);
        if (shot < 0) {
            continue;
        }
        ObjectPool[shot].frameBase = RainLook;
        if (i == 0) {
            PlayShotSound(boss);
        }
    }
}

void RunBoss17Death(const GameObject& destroyed)
{
    // The explosion may take over the freed slot: keep the look from a copy.
    const GameObject boss = destroyed;
    // Capture, scenery and the time flag are handled before the explosion. A boss destroyed
    // mid-stop would otherwise leave the world frozen and its backdrop up.
    CaptureTimedAttack();
    FreeAttackScenery();
    TimeStopFlag = 0;
    const int blast = SpawnObject(ObjectKind::BossExplosion, boss.posX, boss.posY, boss.posZ);
    if (GameObject* explosion = ObjectOfKind(blast, ObjectKind::BossExplosion)) {
        explosion->spriteSet = boss.spriteSet;
        explosion->frameBase = boss.frameBase;
        explosion->animFrameCount = boss.animFrameCount;
        explosion->animPeriod = boss.animPeriod;
        explosion->facing = boss.facing;
    }
    CancelObjectsOfKinds(ObjectKind::EnemyBulletBlended, ObjectKind::AnchoredShot, -1, -1, -1);
}

}  // namespace

int UpdateBoss17(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    // A boss slot whose kind is no longer Boss17 means the boss has been destroyed: the death work
    // runs in its place.
    if (boss.kind != ObjectKind::Boss17) {
        RunBoss17Death(boss);
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    const Points at{TakeFightPoints(boss), HalfShotSpeed(), QuarterShotSpeed()};
    switch (boss.phase) {
    case Opening:
        Open(slot, boss, at);
        break;
    case Attack1:
        RunAttack1(boss, at);
        break;
    case Attack2:
    case Attack3:
        RunTimeStop(boss, at);
        break;
    case Approach:
        RunApproach(boss, at);
        break;
    case Attack4:
        RunAttack4(boss, at);
        break;
    case Attack5:
        RunAttack5(boss, at);
        break;
    default:
        // 0 under the entrance script.
        break;
    }
    return 0;
}
