// Boss 8: its first form sweeping through the depth and opening in front of
// the player, then the boss with its rings, shot walls, bursts, pinwheel and
// wing; in stage 9 it withdraws after its second attack and comes back when
// the stage controller calls it.
#include <cstdint>
#include <cstdlib>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "flow/flow_globals.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss8Number = 8;
// Script pattern for the boss's own moves: StartBossScript begins it at step 0 on hand-over, at
// WithdrawStep when it leaves in stage 9, at ReturnStep when called back and at DashStep when
// attack 6 starts.
constexpr int Boss8Pattern = 39;
constexpr int WithdrawStep = 20;
constexpr int ReturnStep = 30;
constexpr int DashStep = 50;
// Wall shots run pattern 52 from step 70. Burst shots run pattern 38 from step 5 k, so the eight
// shots of one burst point start 0, 5, ... 35 steps apart.
constexpr int WallShotPattern = 52;
constexpr int WallShotStep = 70;
constexpr int BurstShotPattern = 38;
// Only in this stage does the break after attack 2 send the boss away; in every other stage attack
// 3 starts at once.
constexpr int HomeStage = 9;

// First-form phases (set by its script).
constexpr int FormFlying = 0;
constexpr int FormOpen = 1;
// The first form fires only while posZ is above this floor.
constexpr int FormFireFloor = 140;
constexpr int FormOpenMiddle = 60;
constexpr int FormOpenLooks = 16;
// The boss appears this far above the first form's centre (cy − 264), at the form's depth.
constexpr int HandOverRise = 264;

// Boss phases.
constexpr int OpeningCue = 1;
constexpr int OpenAttack1 = 2;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;
constexpr int Attack4 = 7;
constexpr int Attack5 = 8;
constexpr int Attack6 = 9;
// On CallBack, UpdateBoss8 restarts attack 3's timer and the return script, then parks the boss in
// Waiting. Waiting falls to the default branch, so the boss does nothing per frame there.
constexpr int CallBack = 90;
constexpr int Waiting = 99;

// Home of the backdrop effect and hub that the pinwheel's arms aim through.
constexpr int ScreenCentreX = 1280;
constexpr int ScreenCentreY = 960;

// Attack 1: on these ticks of the age's 30-frame cycle, a shot at the player
// (radius 0) or a ring of twelve around the player.
struct RingVolley {
    int tick;
    int radius;
    int firstAngle;
    int variant;
};
constexpr RingVolley RingVolleys[] = {
    {0, 0, 0, 2}, {4, 800, 0, 3}, {8, 1600, 15, 2}, {12, 2400, 0, 3}, {16, 3200, 15, 2},
};
// Each volley matches at most one tick a cycle. So every 30 frames there is one aimed shot, then
// rings of radius 800 to 3200 that alternate variants 3 and 2, with every other ring turned by 15.
constexpr int RingCycle = 30;
// Twelve points 30 apart close the circle; angles run from firstAngle + 0 to firstAngle + 330, so
// they never pass 345.
constexpr int RingPoints = 12;
constexpr int RingStep = 30;

// Attack 3: shots at the player centre plus these offsets, by the age's
// 30-frame cycle.
struct Offset {
    int x;
    int y;
};
// CrossSquare aims at the four diagonal corners, 300 off in both x and y; CrossPlus aims at four
// points 500 off along the axes.
constexpr Offset CrossSquare[4] = {{-300, -300}, {-300, 300}, {300, -300}, {300, 300}};
constexpr Offset CrossPlus[4] = {{0, -500}, {0, 500}, {-500, 0}, {500, 0}};

// Attack 4: nine points around the player, each bursting eight ways at depth
// 100.
constexpr Offset BurstPoints[9] = {
    {0, 0},         {-1600, -1600}, {0, -1600}, {1600, -1600}, {-1600, 0},
    {1600, 0},      {-1600, 1600},  {0, 1600},  {1600, 1600},
};
// The burst points form a 3 × 3 grid 1600 apart, centred on the player. Eight shots go to each
// point, 72 per volley, all aimed at depth 100 rather than the player's depth.
constexpr int BurstDepth = 100;
constexpr int BurstWays = 8;
constexpr int BurstPeriod = 20;
// From countdown 3200 on, an aimed shot also goes out every 10 frames on top of the bursts.
constexpr int LateAimedAfter = 3200;
constexpr int LateAimedPeriod = 10;

// Attack 6: the wing of ten shots; -1 leaves the facing alone.
struct WingShot {
    Offset offset;
    int facing;
};
// Each shot leaves the boss centre plus its offset and heads for the player centre plus the same
// offset, so the wing keeps its shape in flight. Right-side offsets face 20 or 40, and their
// mirrored left partners face 340 or 320.
constexpr WingShot Wing[10] = {
    {{0, 0}, -1},        {{0, -232}, -1},     {{216, 48}, 20},     {{288, -184}, 20},  {{400, 152}, 40},
    {{536, -32}, 40},    {{-216, 48}, 340},   {{-288, -184}, 340}, {{-400, 152}, 320}, {{-536, -32}, 320},
};
constexpr int WingPeriod = 16;

// The shot walls: a square frame along the screen's edges and a small one
// around its centre, all at the player's depth; each side runs along x or y
// from its base point in steps of -168 per index.
struct WallSide {
    int x;
    int y;
    int alongX;  // 1: x - 168 i, else y + 168 i
    int facing;
};
// With indices −5 to 5, the outer sides span x 2120 down to 440 at y 36 and 1884, and y 120 to
// 1800 at x 356 and 2204. The inner sides use −1 to 1: x 1448 to 1112 at y 708 and 1212, and y 792
// to 1128 at x 1028 and 1532.
constexpr WallSide OuterWall[4] = {
    {1280, 36, 1, 90}, {1280, 1884, 1, 270}, {356, 960, 0, 0}, {2204, 960, 0, 180}};
constexpr WallSide InnerWall[4] = {
    {1280, 708, 1, 90}, {1280, 1212, 1, 270}, {1028, 960, 0, 0}, {1532, 960, 0, 180}};
constexpr int WallSpacing = 168;
constexpr int WallSpeed = 2;
// Attacks 2 and 5 repeat on a 700-frame countdown cycle. The walls go out when countdown mod 700
// is 70, and the steady fire starts only after 180 of each cycle. The countdown already reaches 60
// during the opening wait, so the first walls come ten frames after the wait ends.
constexpr int WallCycle = 700;
constexpr int WallTick = 70;
constexpr int LateFireAfter = 180;

constexpr int AttachmentSpin = 2;
// Spin rates: 2 for the pulsing attachment, 359 for the backdrop effect.
constexpr int EffectSpin = 359;

// The attack changes that bring the full ceremony.
struct Boss8Change {
    // Passed as is to ChangeBossAttack; when its freePrevious is 1, ChangeAttack first frees the
    // old backdrop.
    BossAttackChange frame;
    // The attachment grows to 2, 3, 4 and 5 over attacks 2, 4, 5 and 6.
    double attachmentScale;
    int newAttachment;  // 1 a new one, 0 the existing one grows
};
// A new ring is made only for attacks 2 and 4: attack 1 has none, and the break after attack 2
// freed the last one. Attacks 5 and 6 rescale the ring from attack 4.
constexpr Boss8Change IntoAttack2 = {
    {Boss8Number, 2, {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended, -1, -1, -1}, 1, Attack2, 23, 0, 0, 2,
     4, 0},
    2.0, 1};
constexpr Boss8Change IntoAttack4 = {
    {Boss8Number, 4, {ObjectKind::EnemyBulletBlended, -1, -1, -1, -1}, 1, Attack4, 1, 0, 1, 2, 4, 0}, 3.0, 1};
constexpr Boss8Change IntoAttack5 = {
    {Boss8Number, 5, {ObjectKind::EnemyBulletScripted, -1, -1, -1, -1}, 1, Attack5, 1, 1, 2, 2, 4, 0}, 4.0, 0};
constexpr Boss8Change IntoAttack6 = {
    {Boss8Number, 6, {ObjectKind::EnemyBulletBlended, ObjectKind::EnemyBulletScripted, -1, -1, -1}, 0, Attack6, 1, 1,
     3, 2, 4, 0},
    5.0, 0};

// The centre by sprite set 158, also once the slot is free again.
void FirstFormCentre(const GameObject& form, int* cx, int* cy)
{
    // With hitShape 1, the position already is the centre; otherwise half the Boss8FirstForm
    // sprite size is added to it.
    if (form.hitShape == 1) {
        *cx = form.posX;
        *cy = form.posY;
        return;
    }
    *cx = AddWords(form.posX, KindWidth(ObjectKind::Boss8FirstForm) / 2);
    *cy = AddWords(form.posY, KindHeight(ObjectKind::Boss8FirstForm) / 2);
}

// Takes a 64-bit amount, so callers can pass widened or negated offsets such as -int64_t{dx}
// without first narrowing them to int.
int Add(int word, int64_t amount)
{
    return AddWords(word, amount);
}

// A kind-114 shot from (x0, y0) at the boss's depth to (x1, y1) at the
// player's; its slot or -1.
int FireBlended(const GameObject& boss, int x0, int y0, int x1, int y1, int variant)
{
    // Speed comes from the global EnemyShotSpeed. Only a spawned shot gets the variant as
    // frameBase and has its spin stopped; -1 is passed back so callers can tie the shot sound to
    // success.
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, EnemyShotSpeed, x0, y0, boss.posZ, x1, y1,
                                          PlayerRecord.posZ);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = variant;
        ObjectPool[shot].spinRate = 0;
    }
    return shot;
}

// The boss's own attachment: a pulsing ring bound to its slot.
GameObject* Attachment(int slot, const GameObject& boss)
{
    // boss.state holds the ring's slot. The ring counts as this boss's only if its phase is this
    // boss's slot and its state is the Boss8 kind, so a slot since reused by another object is
    // left alone.
    GameObject* ring = ObjectOfKind(boss.state, ObjectKind::PulsingAttachment);
    if (ring == nullptr || ring->phase != slot || ring->state != ObjectKind::Boss8) {
        return nullptr;
    }
    return ring;
}

// boss.state is cleared to -1 even when no ring matched, so later lookups find nothing.
void FreeAttachment(int slot, GameObject& boss)
{
    if (GameObject* ring = Attachment(slot, boss)) {
        ring->kind = ObjectKind::FreeSlot;
    }
    boss.state = -1;
}

// The ring sits at the boss centre at depth posZ + 1. Its slot goes into boss.state even when the
// spawn failed with -1.
void SpawnAttachment(int slot, GameObject& boss, double scale)
{
    int cx = 0;
    int cy = 0;
    ObjectCentre(boss, &cx, &cy);
    const int ring = SpawnBossGlow(slot, ObjectKind::Boss8, cx, cy, Add(boss.posZ, 1), AttachmentSpin);
    boss.state = ring;
    if (ring < 0) {
        return;
    }
    ObjectPool[ring].frameBase = 1;
    ObjectPool[ring].scale = scale;
}

// SceneWork[2] may name anything by now (a bonus stage keeps item counts
// there): only the backdrop effect a boss made for its attack is freed.
void FreeAttackBackdrop()
{
    // Checks for the same phase 1 and StageNumber marks that SpawnAttackBackdrop sets.
    GameObject* effect = ObjectOfKind(SceneWork[2], ObjectKind::StageBoundEffect);
    if (effect != nullptr && effect->phase == 1 && effect->state == StageNumber) {
        effect->kind = ObjectKind::FreeSlot;
    }
    SceneWork[2] = -1;
}

// Used at the break after attack 2, where dim, banner and backdrop all go together.
void FreeAttackScenery()
{
    FreeAttackDimAndBanner();
    FreeAttackBackdrop();
}

void SpawnAttackBackdrop()
{
    // Spawned at screen centre, depth 500; SceneWork[2] takes the slot even when it is -1.
    const int slot = SpawnObject(ObjectKind::StageBoundEffect, ScreenCentreX, ScreenCentreY, 500);
    SceneWork[2] = slot;
    if (slot < 0) {
        return;
    }
    GameObject& effect = ObjectPool[slot];
    effect.phase = 1;
    effect.drawPriority = 25;
    effect.spinRate = EffectSpin;
    effect.state = StageNumber;
    effect.scale = 1.8;
    effect.alpha = 64;
}

// The old backdrop is freed before ChangeBossAttack, and the new one is spawned last, so
// SceneWork[2] names the newest. A new attachment overwrites boss.state, while an existing one
// just takes the new scale.
void ChangeAttack(int slot, GameObject& boss, const Boss8Change& change)
{
    if (change.frame.freePrevious == 1) {
        FreeAttackBackdrop();
    }
    ChangeBossAttack(slot, change.frame);
    if (change.newAttachment == 1) {
        SpawnAttachment(slot, boss, change.attachmentScale);
    } else if (GameObject* ring = Attachment(slot, boss)) {
        ring->scale = change.attachmentScale;
    }
    SpawnAttackBackdrop();
}

// The break after attack 2: in stage 9 the boss withdraws and waits for the
// controller; elsewhere attack 3 follows at once.
void BreakAfterAttack2(int slot, GameObject& boss)
{
    // The old attack's timer is captured before another starts, and shots are cancelled
    // afterwards. Hit points refill and age restarts at 1 either way. On withdrawal the boss shows
    // frameBase 8 and runs the withdraw script while Waiting. Otherwise attack 3 begins with
    // countdown 0 and hitMode 2, which stays until its wait ends.
    FreeAttackScenery();
    FreeAttachment(slot, boss);
    CaptureTimedAttack();
    const bool withdraws = StageNumber == HomeStage;
    if (!withdraws) {
        StartTimedAttack(Boss8Number, 3);
    }
    CancelObjectsOfKinds(ObjectKind::EnemyBulletScripted, ObjectKind::EnemyBulletBlended, -1, -1, -1);
    boss.hitPoints = boss.maxHitPoints;
    boss.age = 1;
    if (withdraws) {
        boss.phase = Waiting;
        boss.frameBase = 8;
        StartBossScript(boss, Boss8Pattern, WithdrawStep);
    } else {
        boss.phase = Attack3;
        boss.countdown = 0;
        boss.hitMode = 2;
    }
    PlaySoundEffect(SoundId::Boss8Break, -1, -1, -1, -1);
}

// Returns x and writes y. OuterWall[0] at index -5 gives x 1280 + 840 = 2120 and y 36; a side with
// alongX 0 keeps x and moves y by 168 per index.
int WallCoordinate(const WallSide& side, int index, int* y)
{
    if (side.alongX == 1) {
        *y = side.y;
        return side.x - WallSpacing * index;
    }
    *y = side.y + WallSpacing * index;
    return side.x;
}

// Each shot flies at speed 2 from the boss centre and depth toward its wall point at the player's
// depth. The target is kept as its anchor, its hit height is halved, and it cycles four frames,
// one every two ticks.
void FireWallShot(const GameObject& boss, int cx, int cy, const WallSide& side, int index)
{
    int ty = 0;
    const int tx = WallCoordinate(side, index, &ty);
    const int tz = PlayerRecord.posZ;
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, WallSpeed, cx, cy, boss.posZ, tx, ty, tz);
    if (shot < 0) {
        return;
    }
    GameObject& wall = ObjectPool[shot];
    wall.facing = side.facing;
    wall.hitY2 /= 2;
    wall.anchorX = tx;
    wall.anchorY = ty;
    wall.anchorZ = tz;
    // C++'s remainder keeps the dividend's sign, as the pictures expect.
    wall.animFrame = index % 4;
    wall.frameBase = 4;
    wall.animFrameCount = 4;
    wall.animPeriod = 2;
    wall.spinRate = 0;
    StartBossScript(wall, WallShotPattern, WallShotStep);
}

// 11 indices × 4 outer sides plus 3 × 4 inner sides make 56 shots. The sound plays once after
// them, whether or not any shot spawned.
void FireShotWalls(const GameObject& boss, int cx, int cy)
{
    for (int i = -5; i <= 5; i++) {
        for (const WallSide& side : OuterWall) {
            FireWallShot(boss, cx, cy, side, i);
        }
    }
    for (int j = -1; j <= 1; j++) {
        for (const WallSide& side : InnerWall) {
            FireWallShot(boss, cx, cy, side, j);
        }
    }
    PlaySoundEffect(SoundId::ShotWall, -1, -1, -1, -1);
}

// Counts the attack clock on; false while the opening wait lasts.
bool AttackClockRuns(GameObject& boss, int wait)
{
    // Called once per frame. With wait 60, the calls that bring countdown to 1–59 return false,
    // and the attack runs from the 60th call on; countdown keeps counting past the wait.
    boss.countdown = Add(boss.countdown, 1);
    return boss.countdown >= wait;
}

// Volleys follow age mod 30, while the wait follows countdown. The threshold is checked only once
// the wait is over, and reaching it moves to attack 2.
void RunRings(int slot, GameObject& boss, int cx, int cy)
{
    if (!AttackClockRuns(boss, 60)) {
        return;
    }
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    const int tick = WordModulo(boss.age, RingCycle);
    for (const RingVolley& volley : RingVolleys) {
        if (volley.tick != tick) {
            continue;
        }
        if (volley.radius == 0) {
            if (FireBlended(boss, cx, cy, px, py, volley.variant) >= 0) {
                PlayShotSound(boss);
            }
            continue;
        }
        // Each ring point lies radius away from the player centre at angle a, with x from the sine
        // and y from the negated cosine; all twelve shots share one sound.
        for (int n = 0; n < RingPoints; n++) {
            const int a = volley.firstAngle + RingStep * n;
            const int tx = Add(px, TruncateWord(SinTable[a] * volley.radius));
            const int ty = Add(py, TruncateWord(-CosTable[a] * volley.radius));
            FireBlended(boss, cx, cy, tx, ty, volley.variant);
        }
        PlayShotSound(boss);
    }
    if (AttackThresholdPassed(boss)) {
        ChangeAttack(slot, boss, IntoAttack2);
    }
}

// hitMode drops to 0 only after the 60-frame wait. Here the steady fire is an aimed shot every 8
// frames, and reaching the threshold leads to the break, not to ChangeAttack.
void RunWalls(int slot, GameObject& boss, int cx, int cy)
{
    if (!AttackClockRuns(boss, 60)) {
        return;
    }
    boss.hitMode = 0;
    const int c = WordModulo(boss.countdown, WallCycle);
    if (c > LateFireAfter && WordModulo(boss.countdown, 8) == 0) {
        int px = 0;
        int py = 0;
        PlayerCentre(&px, &py);
        if (FireBlended(boss, cx, cy, px, py, 2) >= 0) {
            PlayShotSound(boss);
        }
    }
    if (c == WallTick) {
        FireShotWalls(boss, cx, cy);
    }
    if (AttackThresholdPassed(boss)) {
        BreakAfterAttack2(slot, boss);
    }
}

// Four shots at the player centre plus the offsets; the sound goes with the
// first.
void FireCross(const GameObject& boss, int cx, int cy, int px, int py, const Offset (&offsets)[4])
{
    // first is cleared after the first offset whether or not its shot spawned, so the sound plays
    // only when that first shot did.
    bool first = true;
    for (const Offset& o : offsets) {
        const int shot = FireBlended(boss, cx, cy, Add(px, o.x), Add(py, o.y), 0);
        if (first && shot >= 0) {
            PlayShotSound(boss);
        }
        first = false;
    }
}

// After a 120-frame wait, age mod 30 picks the fire: 0 an aimed shot, 4 the diagonal four, 8 the
// axis four, and nothing on other ticks.
void RunCrosses(int slot, GameObject& boss, int cx, int cy)
{
    if (!AttackClockRuns(boss, 120)) {
        return;
    }
    boss.hitMode = 0;
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    switch (WordModulo(boss.age, 30)) {
    case 0:
        if (FireBlended(boss, cx, cy, px, py, 0) >= 0) {
            PlayShotSound(boss);
        }
        break;
    case 4:
        FireCross(boss, cx, cy, px, py, CrossSquare);
        break;
    case 8:
        FireCross(boss, cx, cy, px, py, CrossPlus);
        break;
    default:
        break;
    }
    if (AttackThresholdPassed(boss)) {
        ChangeAttack(slot, boss, IntoAttack4);
    }
}

// A volley comes every 20 frames of the countdown, and its sound plays even if no burst shot
// spawned. The eight shots of one point share their start and target and differ only in their
// script step.
void RunBursts(int slot, GameObject& boss, int cx, int cy)
{
    if (!AttackClockRuns(boss, 120)) {
        return;
    }
    boss.hitMode = 0;
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    if (WordModulo(boss.countdown, BurstPeriod) == 0) {
        // Far more than the pool holds over a few volleys: every shot that
        // finds no room is skipped on its own.
        for (const Offset& point : BurstPoints) {
            const int tx = Add(px, point.x);
            const int ty = Add(py, point.y);
            for (int k = 0; k < BurstWays; k++) {
                const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, EnemyShotSpeed, cx, cy,
                                                      boss.posZ, tx, ty, BurstDepth);
                if (shot < 0) {
                    continue;
                }
                GameObject& burst = ObjectPool[shot];
                burst.frameBase = 2;
                burst.facing = 0;
                burst.spinRate = 0;
                StartBossScript(burst, BurstShotPattern, 5 * k);
            }
        }
        PlayShotSound(boss);
    }
    if (boss.countdown > LateAimedAfter && WordModulo(boss.countdown, LateAimedPeriod) == 0) {
        if (FireBlended(boss, cx, cy, px, py, 0) >= 0) {
            PlayShotSound(boss);
        }
    }
    if (AttackThresholdPassed(boss)) {
        ChangeAttack(slot, boss, IntoAttack5);
    }
}

// Aims a pair of shots through the screen centre, mirrored about it. The offset is k × 360 scaled
// by the table sine (x) and negated cosine (y), and the second shot takes the negated offset.
void FirePinwheelArm(const GameObject& boss, int cx, int cy, int k, int a, int variant)
{
    const int dx = TruncateWord(k * SinTable[a] * 45 * 8);
    const int dy = TruncateWord(-CosTable[a] * k * 45 * 8);
    FireBlended(boss, cx, cy, Add(ScreenCentreX, dx), Add(ScreenCentreY, dy), variant);
    FireBlended(boss, cx, cy, Add(ScreenCentreX, -int64_t{dx}), Add(ScreenCentreY, -int64_t{dy}), variant);
}

void RunPinwheel(int slot, GameObject& boss, int cx, int cy)
{
    if (!AttackClockRuns(boss, 60)) {
        return;
    }
    boss.hitMode = 0;
    // The firing period is 23 − EnemyShotSpeed, floored at 2: speed 3 gives 20, and speed 21 or
    // more gives 2.
    const int period = 23 - EnemyShotSpeed < 2 ? 2 : 23 - EnemyShotSpeed;
    const int c = WordModulo(boss.countdown, WallCycle);
    if (c > LateFireAfter && WordModulo(boss.countdown, period) == 0) {
        // The two arms start 90 apart from an angle that turns with the countdown. Each k step
        // moves both back by 10, so the arms bend as they reach out. Each volley is one centre
        // shot plus 28 arm shots.
        int a1 = AngleIndex(WordModulo(boss.countdown, 360));
        int a2 = AngleIndex(WordModulo(Add(boss.countdown, 90), 360));
        if (FireBlended(boss, cx, cy, ScreenCentreX, ScreenCentreY, 0) >= 0) {
            PlayShotSound(boss);
        }
        for (int k = 1; k <= 7; k++) {
            FirePinwheelArm(boss, cx, cy, k, a1, 0);
            FirePinwheelArm(boss, cx, cy, k, a2, 1);
            a1 = (a1 + 350) % 360;
            a2 = (a2 + 350) % 360;
        }
    }
    if (c == WallTick) {
        FireShotWalls(boss, cx, cy);
    }
    // Entering attack 6 also starts the dash script on the boss itself.
    if (AttackThresholdPassed(boss)) {
        ChangeAttack(slot, boss, IntoAttack6);
        StartBossScript(boss, Boss8Pattern, DashStep);
    }
}

// Takes no slot because it never checks a threshold or changes attack. After a 90-frame wait it
// leaves an afterimage with the boss's frame every frame; shots go out only every 16 frames.
void RunWing(GameObject& boss, int cx, int cy)
{
    if (!AttackClockRuns(boss, 90)) {
        return;
    }
    boss.hitMode = 0;
    const int copy = SpawnObject(ObjectKind::Afterimage, boss.posX, boss.posY, boss.posZ);
    if (copy >= 0) {
        GameObject& image = ObjectPool[copy];
        image.animFrame = boss.animFrame;
        image.frameBase = boss.frameBase;
        image.animPeriod = boss.animPeriod;
        image.mirrored = boss.mirrored;
    }
    if (WordModulo(boss.countdown, WingPeriod) != 0) {
        return;
    }
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    // The variant switches every 128 frames: countdown 100 gives 2, 200 gives 3, 300 gives 2.
    const int variant = WordModulo(boss.countdown / 128, 2) + 2;
    for (const WingShot& wing : Wing) {
        const int shot = FireBlended(boss, Add(cx, wing.offset.x), Add(cy, wing.offset.y), Add(px, wing.offset.x),
                                     Add(py, wing.offset.y), variant);
        if (shot >= 0 && wing.facing >= 0) {
            ObjectPool[shot].facing = wing.facing;
        }
    }
    PlayShotSound(boss);
}

}  // namespace

// Returns -1 for a bad slot, for a frozen boss or after the hand-over, and 0 otherwise. The centre
// is taken before the kind check, so the boss spawns where the form last was.
int UpdateBoss8FirstForm(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& form = ObjectPool[slot];
    int cx = 0;
    int cy = 0;
    FirstFormCentre(form, &cx, &cy);
    // Once the slot no longer holds the first form, the hand-over runs. Its attack is captured,
    // its shots are cancelled and the boss is spawned with its script at step 0. BossList[0][0]
    // takes the new slot, even if it is -1.
    if (form.kind != ObjectKind::Boss8FirstForm) {
        // Its script removes it at SpawnDepth or beyond: it got away, and
        // attack 0 is lost.
        if (form.posZ >= SpawnDepth) {
            if (GameObject* timer = ObjectOfKind(AttackTimerObject, ObjectKind::AttackTimer)) {
                timer->timer = -1;
            }
        }
        CaptureTimedAttack();
        CancelObjectsOfKinds(form.shotKind, -1, -1, -1, -1);
        const int boss = SpawnObject(ObjectKind::Boss8, cx, Add(cy, -HandOverRise), form.posZ);
        if (boss >= 0) {
            StartBossScript(ObjectPool[boss], Boss8Pattern, 0);
        }
        BossList[0][0] = boss;
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    switch (form.phase) {
    case FormFlying: {
        form.timer = Add(form.timer, 1);
        const int tick = WordModulo(form.age, 60);
        // Shoots on ticks 10, 20 and 30 of each 60 frames of age, and only while posZ exceeds 140.
        if (form.posZ <= FormFireFloor || (tick != 10 && tick != 20 && tick != 30)) {
            break;
        }
        // Raising EnemyShotSpeed to at least 3 changes the global value that every later shot here
        // uses, the boss's included.
        if (EnemyShotSpeed <= 2) {
            EnemyShotSpeed = 3;
        }
        int px = 0;
        int py = 0;
        PlayerCentre(&px, &py);
        if (SpawnShotTowardPoint(form.shotKind, EnemyShotSpeed, cx, cy, form.posZ, px, py, PlayerRecord.posZ) >= 0) {
            PlayShotSound(form);
        }
        break;
    }
    case FormOpen: {
        form.timer = Add(form.timer, 1);
        // state = |60 − timer| / 4 + 1 while that quotient stays under 16, else 0. Timer 60 gives
        // 1, 40 gives 6, 0 gives 16 and 124 gives 0; the 64-bit difference keeps the subtraction
        // from overflowing.
        const int64_t v = std::llabs(int64_t{FormOpenMiddle} - form.timer) / 4;
        form.state = v < FormOpenLooks ? static_cast<int>(v) + 1 : 0;
        break;
    }
    default:
        break;
    }
    return 0;
}

// Returns -1 for a bad slot, after death handling or while frozen, and 0 otherwise.
int UpdateBoss8(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    // Once the slot no longer holds Boss8, the backdrop is freed and RunBossDeath takes over, with
    // the blended bullets as its only listed kind.
    if (boss.kind != ObjectKind::Boss8) {
        FreeAttackBackdrop();
        const int bullets[5] = {ObjectKind::EnemyBulletBlended, -1, -1, -1, -1};
        RunBossDeath(boss, bullets, 1);
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    int cx = 0;
    int cy = 0;
    ObjectCentre(boss, &cx, &cy);
    switch (boss.phase) {
    // OpeningCue lasts a single frame before attack 1 opens.
    case OpeningCue:
        boss.phase = OpenAttack1;
        break;
    // Attack 1 starts with countdown and age at 0 and the orbiters spawned.
    case OpenAttack1:
        StartTimedAttack(Boss8Number, 1);
        boss.phase = Attack1;
        boss.countdown = 0;
        boss.age = 0;
        SpawnBossOrbiters(slot);
        break;
    case Attack1:
        RunRings(slot, boss, cx, cy);
        break;
    case Attack2:
        RunWalls(slot, boss, cx, cy);
        break;
    case CallBack:
        StartTimedAttack(Boss8Number, 3);
        boss.frameBase = 0;
        StartBossScript(boss, Boss8Pattern, ReturnStep);
        boss.phase = Waiting;
        break;
    case Attack3:
        RunCrosses(slot, boss, cx, cy);
        break;
    case Attack4:
        RunBursts(slot, boss, cx, cy);
        break;
    case Attack5:
        RunPinwheel(slot, boss, cx, cy);
        break;
    case Attack6:
        RunWing(boss, cx, cy);
        break;
    default:
        break;
    }
    return 0;
}
