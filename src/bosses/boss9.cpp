// Boss 9: rings of shots closing in on where the player was, then pairs of
// shots that stop at a fixed depth and split, then two walls thrown beyond
// the screen edges that bend back in.
//
// Random draws: attack 3 draws its one height before anything is spawned, so
// a full pool never shifts the random sequence of the attack.
#include <cstdint>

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
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss9Number = 9;

// The phases of boss 9.
constexpr int Opening = 1;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;

constexpr int OpeningWait = 60;
constexpr int ShotLook = 3;
constexpr int ShotSpin = 10;

// Attack 1: by the age's 120-frame cycle, rings around the player centre
// (the first, which also fixes the anchor) or around that anchor.
struct Ring {
    int tick;
    int count;
    int radius;
    int firstAngle;
    int angleStep;
    int aroundPlayer;
};
constexpr int RingCycle = 120;
constexpr Ring Rings[] = {
    {60, 6, 200, 0, 60, 1},
    {70, 8, 400, 0, 45, 0},
    {80, 12, 600, 0, 30, 0},
    {90, 18, 800, 15, 20, 0},
    {100, 24, 1000, 0, 15, 0},
};

// Attack 2: twelve pairs aimed at a wide ring at depth 100, where they split.
constexpr int SplitDepth = 100;
constexpr int SplitRadius = 1200;
constexpr int SplitPattern = 52;
constexpr int SplitRightStep = 80;
constexpr int SplitLeftStep = 90;

// Attack 3: two walls of seven; v is how far in from the wall's ends a shot
// sits, and picks its bend.
constexpr int WallPattern = 23;
constexpr int WallInset[7] = {0, 1, 2, 3, 2, 1, 0};

constexpr BossAttackChange Boss9Changes[] = {
    // boss, attack, cancelled, refill, phase, age, free previous, banner, cut-in
    {Boss9Number, 2, {ObjectKind::EnemyBulletBlended, -1, -1, -1, -1}, 1, Attack2, 0, 0, 0, 2, 4, 0},
    {Boss9Number, 3, {ObjectKind::EnemyBulletScripted, -1, -1, -1, -1}, 0, Attack3, 1, 1, 1, 2, 4, 0},
};

void RingPoint(int x, int y, int angle, int radius, int* tx, int* ty)
{
    const int a = AngleIndex(angle);
    *tx = AddWords(x, TruncateWord(SinTable[a] * radius));
    *ty = AddWords(y, TruncateWord(-CosTable[a] * radius));
}

int Period(int perStep, int base)
{
    const int64_t p = int64_t{perStep} * (int64_t{base} - EnemyShotSpeed);
    return p < 2 ? 2 : static_cast<int>(p > INT32_MAX ? INT32_MAX : p);
}

void OpenAttack1(int slot, GameObject& boss, const FightPoints& at)
{
    StartTimedAttack(Boss9Number, 1);
    boss.phase = Attack1;
    boss.countdown = 0;
    boss.age = 0;
    SpawnBossOrbiters(slot);
    boss.anchorX = at.px;
    boss.anchorY = at.py;
    boss.anchorZ = at.pz;
}

// Changes attack when the hit points are below half; the change into the
// last attack keeps the clock, whose wait is then already over.
void ChangeAttackFrom(int slot, GameObject& boss, int changeIndex)
{
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    const int countdown = boss.countdown;
    ChangeBossAttack(slot, Boss9Changes[changeIndex]);
    if (boss.phase == Attack3) {
        boss.countdown = countdown;
    }
}

void FireRing(GameObject& boss, const Ring& ring, const FightPoints& at, int halfSpeed)
{
    int x = boss.anchorX;
    int y = boss.anchorY;
    int z = boss.anchorZ;
    if (ring.aroundPlayer == 1) {
        x = at.px;
        y = at.py;
        z = at.pz;
    }
    for (int n = 0; n < ring.count; n++) {
        int tx = 0;
        int ty = 0;
        RingPoint(x, y, ring.firstAngle + ring.angleStep * n, ring.radius, &tx, &ty);
        const int shot =
            SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, halfSpeed, at.cx, at.cy, boss.posZ, tx, ty, z);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = ShotLook;
        }
    }
    PlayShotSound(boss);
    if (ring.aroundPlayer == 1) {
        boss.anchorX = x;
        boss.anchorY = y;
        boss.anchorZ = z;
    }
}

void RunRings(int slot, GameObject& boss, const FightPoints& at, int halfSpeed)
{
    const int tick = WordModulo(boss.age, RingCycle);
    for (const Ring& ring : Rings) {
        if (ring.tick == tick) {
            FireRing(boss, ring, at, halfSpeed);
        }
    }
    ChangeAttackFrom(slot, boss, 0);
}

// A shot of kind 115 that runs its own script from the step given.
void ThrowScriptedShot(const GameObject& boss, int speed, const FightPoints& at, int tx, int ty, int tz, int pattern,
                       int step)
{
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, speed, at.cx, at.cy, boss.posZ, tx, ty, tz);
    if (shot < 0) {
        return;
    }
    GameObject& object = ObjectPool[shot];
    object.frameBase = ShotLook;
    object.spinRate = ShotSpin;
    StartBossScript(object, pattern, step);
}

// True once the attack's opening wait is over; the boss is shootable again.
bool OpeningWaitOver(GameObject& boss)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < OpeningWait) {
        return false;
    }
    boss.hitMode = 0;
    return true;
}

void RunSplitPairs(int slot, GameObject& boss, const FightPoints& at, int halfSpeed)
{
    if (!OpeningWaitOver(boss)) {
        return;
    }
    if (WordModulo(boss.age, Period(4, 17)) == 0) {
        for (int a = 0; a < 360; a += 30) {
            int tx = 0;
            int ty = 0;
            RingPoint(at.px, at.py, a, SplitRadius, &tx, &ty);
            ThrowScriptedShot(boss, halfSpeed, at, tx, ty, SplitDepth, SplitPattern, SplitRightStep);
            ThrowScriptedShot(boss, halfSpeed, at, tx, ty, SplitDepth, SplitPattern, SplitLeftStep);
        }
        PlayShotSound(boss);
    }
    ChangeAttackFrom(slot, boss, 1);
}

void RunWalls(GameObject& boss, const FightPoints& at)
{
    if (!OpeningWaitOver(boss)) {
        return;
    }
    if (WordModulo(boss.age, Period(6, 16)) != 0) {
        return;
    }
    const int y0 = PickRandom(960) + 720;
    const int y1 = y0 - 480;
    for (int i = 0; i < 7; i++) {
        const int v = WallInset[i];
        ThrowScriptedShot(boss, EnemyShotSpeed, at, 2160 + 160 * i, y0, at.pz, WallPattern, 10 * v + 10);
        ThrowScriptedShot(boss, EnemyShotSpeed, at, 400 - 160 * i, y1, at.pz, WallPattern, 10 * v + 50);
    }
    PlayShotSound(boss);
}

}  // namespace

int UpdateBoss9(int slot)
{
    const int bullets[5] = {ObjectKind::EnemyBulletScripted, -1, -1, -1, -1};
    GameObject* standing = StandingBoss(slot, ObjectKind::Boss9, bullets);
    if (standing == nullptr) {
        return -1;
    }
    GameObject& boss = *standing;
    const int halfSpeed = HalfShotSpeed();
    const FightPoints at = TakeFightPoints(boss);
    switch (boss.phase) {
    case Opening:
        OpenAttack1(slot, boss, at);
        break;
    case Attack1:
        RunRings(slot, boss, at, halfSpeed);
        break;
    case Attack2:
        RunSplitPairs(slot, boss, at, halfSpeed);
        break;
    case Attack3:
        RunWalls(boss, at);
        break;
    default:
        // 0 under the script on the way in.
        break;
    }
    return 0;
}
