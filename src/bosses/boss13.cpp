// Boss 13: eighteen parts circling it in three breathing rings (only they
// can be shot), then columns of shots on both sides of a random line, rows
// of bars rising out of the ground while the forward scroll slows to the
// shot speed, and a storm of faint aimed shots and debris under a loop.
// Also the extending bar.
#include <cstdint>
#include <initializer_list>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "platform/platform.h"

namespace {

// Passed both to StartTimedAttack and as the boss field of every entry in Boss13Changes, so the
// timed attacks and the changes refer to the same boss.
constexpr int Boss13Number = 13;
constexpr int Boss13Pattern = 25;
constexpr int EntryStep = 10;

// The phases of boss 13.
constexpr int OpenAttack0 = 0;
// The phase values are not in fight order. OpenFormation moves 0 to 1, and the end of the
// formation moves to 3, which the switch leaves to the entry script. Phase 10 lasts one frame and
// opens attack 1 as phase 4. The change table then moves 4 to 5 and 5 to 6, and RunAttack3Opening
// moves 6 to 7.
constexpr int Formation = 1;
constexpr int AwaitScript = 3;
constexpr int OpenAttack1 = 10;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3Opening = 6;
constexpr int Attack3 = 7;

// Attack 0: three rings of six parts; the radius in thousandths.
constexpr int PartCount = 18;
constexpr int PartsPerRing = 6;
// Divided by 1000 to give the radius factor, so 1000 is a factor of 1.0 and the rings never close
// in tighter than that.
constexpr int RestRadius = 1000;
// Each cycle is 240 ticks. The radius grows 200 a frame for the 20 ticks from 180 to 199, going
// from 1000 to 5000. From 200 it shrinks 20 a frame and reaches 1000 after 200 frames, at tick
// 399. The clamp then stops it until tick 420, when the next cycle breathes out again.
constexpr int BreathCycle = 240;
constexpr int BreatheOutTick = 180;
constexpr int BreatheInTick = 200;
constexpr int BreatheOutStep = 200;
constexpr int BreatheInStep = -20;
constexpr int FormationWait = 120;
constexpr int StreamPeriod = 30;
constexpr int StreamSpin = 10;

// How one ring of six parts reads the 60-entry orbit in BossList rows 62 and 63. factor scales the
// breathing radius, and offsetY moves the ring up or down from the boss centre.
struct Ring {
    int reversed;   // 1: orbit index 59 - k
    double factor;
    int offsetY;
};
// Chosen by part index divided by 6: parts 0 to 5 use the first ring, 6 to 11 the middle one, and
// 12 to 17 the last. The two outer rings run at half radius and in the reverse direction, 400
// above and 400 below the middle ring.
constexpr Ring Rings[3] = {
    {1, 0.5, -400},
    {0, 1.0, 0},
    {1, 0.5, 400},
};

// Attack 1: pairs of columns on both sides of a random line.
constexpr int Attack1Wait = 60;
// Once the 60-tick wait is over, the curtain fires whenever countdown modulo 150 equals 60, so at
// countdown 60, 210, 360 and so on.
constexpr int CurtainCycle = 150;
constexpr int CurtainTick = 60;
constexpr int ColumnShots = 6;
constexpr int ColumnSpread = 320;
constexpr int ColumnStepY = 360;

// Attack 2: rows of bars rising at depth 400.
constexpr int Attack2Wait = 120;
constexpr int BarDepth = 400;
constexpr int BarsPerRow = 6;
constexpr int AimedPeriod = 30;

// Attack 3.
constexpr int Attack3Wait = 120;
constexpr int FaintAlpha = 100;
constexpr int DebrisSpeed = 40;
constexpr int DebrisSpin = 20;
constexpr int DebrisPattern = 28;
constexpr int DebrisStep = 40;

// Bars.
constexpr int BarWaiting = 0;
constexpr int BarRising = 1;
constexpr int BarRisen = 2;
constexpr int BarRiseDepth = 500;
constexpr int BarRiseStep = 160;
constexpr int BarRiseFrames = 10;

// Entry 0 is used when attack 1 passes its threshold and entry 1 when attack 2 does. The second
// entry also cancels the extending bars.
constexpr BossAttackChange Boss13Changes[] = {
    // boss, attack, cancelled, refill, phase, age, free previous, banner, cut-in
    {Boss13Number, 2, {ObjectKind::EnemyBulletD, -1, -1, -1, -1}, 1, Attack2, 0, 0, 0, 4, 7, 0},
    {Boss13Number, 3, {ObjectKind::EnemyBulletD, ObjectKind::ExtendingBar, -1, -1, -1}, 0, Attack3Opening, 1, 1, 1,
     4, 7, 0},
};

// The attack against the parts opens only with its first part: without room
// for it the boss holds and tries again.
void OpenFormation(int slot, GameObject& boss, const FightPoints& at)
{
    // Without room the spawn would only beep again every frame.
    if (!FreePoolSlotLeft()) {
        return;
    }
    StartTimedAttack(Boss13Number, 0);
    for (int j = 0; j < PartCount; j++) {
        const int part = SpawnObject(ObjectKind::Boss13Segment, at.cx, at.cy, boss.posZ);
        if (part < 0) {
            // The rest of the list may still name slots of an earlier fight.
            for (int rest = j; rest < PartCount; rest++) {
                BossList[1][rest] = -1;
            }
            break;
        }
        GameObject& p = ObjectPool[part];
        // The anchor fields tie the part to this boss's slot and kind and to its index j.
        p.hitMode = 0;
        p.anchorX = slot;
        p.anchorY = ObjectKind::Boss13;
        p.anchorZ = j;
        StartBossScript(p, 0, 0);
        p.lockState = 3;
        BossList[1][j] = part;
    }
    boss.phase = Formation;
    boss.countdown = 0;
    // timer holds the breathing radius in thousandths and state holds its change per frame.
    boss.timer = RestRadius;
}

// Moves the parts still alive; the number of them.
int PlaceParts(const GameObject& boss, const FightPoints& at, int m, double a)
{
    int alive = 0;
    for (int j = 0; j < PartCount; j++) {
        // Neighbouring parts sit 10 entries apart, so six parts cover the 60-entry orbit evenly.
        // For example, with m = 0, part 0 reads entry 10, part 5 reads entry 0, and part 6 reads
        // entry 10 again, which gives every ring the same spacing.
        const int k = (m + 10 * (j + 1)) % 60;
        if (BossList[1][j] < 0) {
            continue;
        }
        // The slot no longer holds a segment, so the part is forgotten and is no longer counted.
        GameObject* part = ObjectOfKind(BossList[1][j], ObjectKind::Boss13Segment);
        if (part == nullptr) {
            BossList[1][j] = -1;
            continue;
        }
        const Ring& ring = Rings[j / PartsPerRing];
        const int i = ring.reversed == 1 ? 59 - k : k;
        part->posX = TruncateWord(at.cx + BossList[62][i] * ring.factor * a);
        part->posY = AddWords(at.cy, ring.offsetY);
        part->posZ = TruncateWord(boss.posZ + BossList[63][i] * ring.factor * a);
        alive++;
    }
    return alive;
}

void RunFormation(int slot, GameObject& boss, const FightPoints& at)
{
    // The same countdown drives both the orbit position, which takes one step a frame over 60
    // entries, and the 240-tick breathing cycle.
    const int t = boss.countdown;
    const int m = WordModulo(t, 60);
    const int breath = WordModulo(t, BreathCycle);
    if (breath == BreatheOutTick) {
        boss.state = BreatheOutStep;
    }
    if (breath == BreatheInTick) {
        boss.state = BreatheInStep;
    }
    boss.timer = AddWords(boss.timer, boss.state);
    // The clamp ends the breathing in: state goes back to 0 and the radius rests at 1000 until the
    // next breathe-out tick.
    if (boss.timer < RestRadius) {
        boss.timer = RestRadius;
        boss.state = 0;
    }
    const double a = boss.timer * 0.001;
    // Negative remainders are moved into the range 0 to 59 before they index the orbit.
    const int alive = PlaceParts(boss, at, m < 0 ? m + 60 : m, a);
    boss.countdown = AddWords(boss.countdown, 1);
    // The parts circle from the first frame, but the aimed stream starts only at countdown 120.
    // Because this return comes first, the attack cannot end before then even if every part is
    // already gone.
    if (boss.countdown < FormationWait) {
        return;
    }
    if (WordModulo(boss.countdown, StreamPeriod) == 0) {
        SpawnShotStream(ObjectKind::EnemyBulletD, 1, EnemyShotSpeed, at.cx, at.cy, boss.posZ, at.px, at.py, at.pz, 0,
                        StreamSpin);
        PlayShotSound(boss);
    }
    // alive counts the parts placed this frame. The formation ends on the first frame after the
    // wait on which none is left.
    if (alive != 0) {
        return;
    }
    // The remaining stream shots are cancelled and the entry script is started. Phase 3 then does
    // nothing in UpdateBoss13 while the script runs.
    CaptureTimedAttack();
    CancelObjectsOfKinds(ObjectKind::EnemyBulletD, -1, -1, -1, -1);
    StartBossScript(boss, Boss13Pattern, EntryStep);
    boss.phase = AwaitScript;
    boss.age = 0;
    boss.countdown = 0;
    const int x = boss.posX;
    const int y = boss.posY;
    const int z = boss.posZ;
    SpawnBossGlow(slot, ObjectKind::Boss13, x, y, z, 355);
}

void FireColumns(const GameObject& boss, const FightPoints& at)
{
    const int u = PickRandom(1760) + 400;
    // Speed n gets one pair of columns at 320 times n on each side of the line. For example, with
    // EnemyShotSpeed 3 the columns stand at u ± 960, ± 640 and ± 320 with speeds 3, 2 and 1, each
    // column holding six shots aimed at heights 0 to 1800 in steps of 360, which makes 36 shots.
    for (int n = EnemyShotSpeed; n >= 1; n--) {
        for (int side : {1, -1}) {
            // Widened to 64 bits so the product cannot overflow before AddWords takes it.
            const int x = AddWords(u, int64_t{side} * ColumnSpread * n);
            for (int i = 0; i < ColumnShots; i++) {
                const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, n, at.cx, at.cy, boss.posZ, x,
                                                      ColumnStepY * i, at.pz);
                if (shot >= 0) {
                    ObjectPool[shot].frameBase = 0;
                }
            }
        }
    }
    PlayShotSound(boss);
}

void RunAttack1(int slot, GameObject& boss, const FightPoints& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < Attack1Wait) {
        return;
    }
    if (WordModulo(boss.countdown, CurtainCycle) == CurtainTick) {
        FireColumns(boss, at);
    }
    if (AttackThresholdPassed(boss)) {
        ChangeBossAttack(slot, Boss13Changes[0]);
        // The forward speed is saved here because attack 2 overwrites it every frame. RunAttack2
        // restores it from anchorZ when it hands over to attack 3.
        boss.anchorZ = ScrollState.forwardSpeed;
    }
}

void RaiseBarRow()
{
    // The sideways drift a bar gets on its way from depth 400 to the player
    // plane, taken in advance. A stopped scroll gives no drift.
    int64_t lead = 0;
    if (ScrollState.forwardSpeed != 0) {
        // The products are taken in 64 bits. The drift grows with the ratio of lateral to forward
        // speed.
        lead = -8 * ((int64_t{BarDepth - ViewDepth} * ScrollState.lateralSpeed) / ScrollState.forwardSpeed);
    }
    // Bar r gets phase 3, which UpdateExtendingBar never moves, so it stays as the gap. Bar 5
    // minus r carries the row's extend sound. For example, with r = 2 bar 2 is the gap and bar 3
    // plays the sound.
    const int r = PickRandom(5);
    const int w = KindWidth(ObjectKind::ExtendingBar);
    const int h = KindHeight(ObjectKind::ExtendingBar);
    for (int i = 0; i < BarsPerRow; i++) {
        // The bars run from 1280 plus 3 widths down to 1280 minus 2 widths, side by side, all
        // shifted by the same lead.
        const int x = WrapWord(1280 - int64_t{w} * (i - 3) + lead);
        // At 1920 minus the height, each bar's bottom edge starts at 1920.
        const int slot = SpawnObject(ObjectKind::ExtendingBar, x, 1920 - h, BarDepth);
        // A full pool ends the row early, and the bars already spawned stay.
        if (slot < 0) {
            return;
        }
        GameObject& bar = ObjectPool[slot];
        if (i == r) {
            bar.phase = 3;
        }
        bar.appearSound = i == 5 - r ? SoundId::BarExtend : -1;
    }
}

void RunAttack2(int slot, GameObject& boss, const FightPoints& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    const int t = boss.countdown;
    if (t < Attack2Wait) {
        return;
    }
    boss.hitMode = 0;
    // The row period is (11 - speed) × 10 with a floor of 50. For example, speed 4 gives 70 ticks,
    // and speed 7 gives 40, which is raised to 50. The cap of 1000000 only matters for a large
    // negative speed.
    const int64_t slower = (11 - int64_t{EnemyShotSpeed}) * 10;
    const int period = slower > 50 ? static_cast<int>(slower > 1000000 ? 1000000 : slower) : 50;
    // After the wait the scroll runs at the shot speed every frame, so the saved speed in anchorZ
    // has to be put back when the attack ends.
    ScrollState.forwardSpeed = EnemyShotSpeed;
    if (t % period == 0) {
        RaiseBarRow();
    }
    if (t % AimedPeriod == 0) {
        const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, EnemyShotSpeed, at.cx, at.cy, boss.posZ, at.px,
                                              at.py, at.pz);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = 0;
            PlayShotSound(boss);
        }
    }
    if (AttackThresholdPassed(boss)) {
        ChangeBossAttack(slot, Boss13Changes[1]);
        ScrollState.forwardSpeed = boss.anchorZ;
    }
}

void RunAttack3Opening(GameObject& boss)
{
    boss.countdown = AddWords(boss.countdown, 1);
    // Only the frame on which countdown equals 120 opens the storm. Later frames cannot reach this
    // point because the phase has changed by then.
    if (boss.countdown != Attack3Wait) {
        return;
    }
    boss.hitMode = 0;
    // The loop keeps playing through the storm until RunBoss13Death stops it.
    PlaySoundHandle(SoundEffectHandles[SoundId::Boss13Loop], SoundPlayType::PlayLoop, 0);
    boss.phase = Attack3;
    boss.countdown = 0;
}

// Called on every frame of attack 3, so each frame adds one faint aimed shot and one piece of
// debris.
void RunStorm(const GameObject& boss, const FightPoints& at)
{
    const int shot =
        SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, EnemyShotSpeed, at.cx, at.cy, boss.posZ, at.px, at.py,
                             at.pz);
    if (shot >= 0) {
        ObjectPool[shot].alpha = FaintAlpha;
        ObjectPool[shot].blendMode = 1;
    }
    const int slot = SpawnObject(ObjectKind::FollowerEnemy, at.cx, at.cy, boss.posZ);
    if (slot < 0) {
        return;
    }
    // Both draws happen before either is used. The debris flies at a random angle with one of two
    // looks and is then handed to script 28.
    const int angle = PickRandom(359);
    const int look = PickRandom(1);
    GameObject& debris = ObjectPool[slot];
    debris.angle = angle;
    debris.turnRate = 0;
    debris.speed = DebrisSpeed;
    debris.accel = 0;
    debris.frameBase = look;
    debris.facing = 0;
    debris.spinRate = DebrisSpin;
    StartBossScript(debris, DebrisPattern, DebrisStep);
}

void RunBoss13Death(const GameObject& destroyed)
{
    // The explosion may take over the freed slot: keep the look from a copy.
    const GameObject boss = destroyed;
    CaptureTimedAttack();
    FreeAttackDimAndBanner();
    StopSoundHandle(SoundEffectHandles[SoundId::Boss13Loop]);
    const int blast = SpawnObject(ObjectKind::BossExplosion, boss.posX, boss.posY, boss.posZ);
    if (GameObject* explosion = ObjectOfKind(blast, ObjectKind::BossExplosion)) {
        explosion->spriteSet = boss.spriteSet;
        explosion->frameBase = boss.frameBase;
        explosion->animFrameCount = boss.animFrameCount;
        explosion->animPeriod = boss.animPeriod;
        explosion->facing = boss.facing;
    }
    // Only the storm's blended shots are cancelled here.
    CancelObjectsOfKinds(ObjectKind::EnemyBulletBlended, -1, -1, -1, -1);
}

}  // namespace

int UpdateBoss13(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    // A slot that no longer holds this boss is treated as the boss's death: its leftovers are
    // cleaned up once and -1 is returned.
    if (boss.kind != ObjectKind::Boss13) {
        RunBoss13Death(boss);
        return -1;
    }
    // While frozen, no phase moves on and -1 is returned.
    if (BossFrozen()) {
        return -1;
    }
    // Taken once per frame, before the phase runs, so every step in this frame aims from the same
    // points.
    const FightPoints at = TakeFightPoints(boss);
    switch (boss.phase) {
    case OpenAttack0:
        OpenFormation(slot, boss, at);
        break;
    case Formation:
        RunFormation(slot, boss, at);
        break;
    // Lasts one frame: it starts timed attack 1 and resets the countdown for attack 1's 60-tick
    // wait.
    case OpenAttack1:
        StartTimedAttack(Boss13Number, 1);
        boss.phase = Attack1;
        boss.countdown = 0;
        break;
    case Attack1:
        RunAttack1(slot, boss, at);
        break;
    case Attack2:
        RunAttack2(slot, boss, at);
        break;
    case Attack3Opening:
        RunAttack3Opening(boss);
        break;
    case Attack3:
        RunStorm(boss, at);
        break;
    default:
        // 3 under the entry script.
        break;
    }
    return 0;
}

int UpdateExtendingBar(int slot)
{
    // -1 when the slot no longer holds a bar.
    GameObject* bar = ObjectOfKind(slot, ObjectKind::ExtendingBar);
    if (bar == nullptr) {
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    switch (bar->phase) {
    case BarWaiting:
        // A bar waits until its depth is 500 or less. On that frame it starts rising and plays its
        // sound, if it carries one, only once.
        if (bar->posZ <= BarRiseDepth) {
            bar->phase = BarRising;
            bar->countdown = 0;
            if (bar->appearSound != -1) {
                PlaySoundEffect(bar->appearSound, -1, -1, -1, -1);
            }
        }
        break;
    case BarRising:
        // Over 10 frames the bar climbs 160 a frame, 1600 in all. hitY2 grows by the same 160 each
        // frame, so the hit area stretches down behind the rising top.
        bar->posY = AddWords(bar->posY, -BarRiseStep);
        bar->countdown = AddWords(bar->countdown, 1);
        bar->hitY2 = AddWords(bar->hitY2, BarRiseStep);
        if (bar->countdown == BarRiseFrames) {
            // The risen bar switches to look 1 and stays in this phase from then on.
            bar->phase = BarRisen;
            bar->frameBase = 1;
        }
        break;
    default:
        // Risen, or the gap that never rises.
        break;
    }
    return 0;
}
