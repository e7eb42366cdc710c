// Boss 16, the traveller: it arrives in a disguise, fades out, changes to its
// real look and fades back in. In stage 16 it then turns two bars of shots
// against each other; in the final stage it fights three attacks: lines of
// shots through the player behind a shield of eight mines, homing mines that
// keep coming back, and mines that burst into zoom bombs. The mines
// themselves are in mines.cpp.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss16Number = 16;
constexpr int Boss16Pattern = 16;
constexpr int FightStep = 20;

// The phases of boss 16.
constexpr int UnderScript = 0;
constexpr int OpenAttack1 = 1;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;
constexpr int FinalFadeOut = 40;
constexpr int FinalFadeIn = 41;
constexpr int StageFadeOut = 50;
constexpr int StageFadeIn = 51;
constexpr int Attack4 = 52;

// The change of look.
constexpr int FadeStep = 8;
constexpr int RealLookFrames = 4;
constexpr int RealLookPeriod = 4;
constexpr int FirstAttackWait = -60;
constexpr int LaterAttackWait = -120;

// The shield of eight mines, parked on an ellipse above the boss.
constexpr int ShieldMines = 8;
constexpr int ShieldStep = 45;
constexpr int ShieldRadiusX = 300;
constexpr int ShieldRadiusY = 200;
constexpr int ShieldLift = 800;
constexpr int ShieldDepth = 100;
constexpr int ShieldLook = 2;
constexpr int ParkedMine = 2;

// Attack 1: a line of eleven shots through the player every 32 frames.
constexpr int LinePeriod = 32;
constexpr int LineSpacing = 50;
constexpr int LineLook = 3;
constexpr int LineSpin = 10;
constexpr int SlowShotSpeed = 2;

// Attack 2: bursts of four aimed shots every 60 frames.
constexpr int BurstPeriod = 60;

// Attack 4: two bars of eleven shots every 16 frames.
constexpr int BarPeriod = 16;
constexpr int BarSpacing = 25;
constexpr int BarOffsetX = 640;
constexpr int BarShotRadius = 160;
constexpr int LeftTargetX = 640;
constexpr int RightTargetX = 1920;
constexpr int BarTargetY = 960;

constexpr BossAttackChange Boss16Changes[] = {
    // boss, attack, cancelled, refill, phase, age, free previous, banner, cut-in
    {Boss16Number, 2, {ObjectKind::EnemyBulletD, -1, -1, -1, -1}, 1, Attack2, 0, 0, 0, 4, 5, 0},
    {Boss16Number, 3, {ObjectKind::EnemyBulletD, ObjectKind::WarpInSpawner, ObjectKind::HomingMine, -1, -1}, 0,
     Attack3, 0, 1, 1, 4, 5, 0},
};
constexpr int StageBannerIndex = 2;

struct Points {
    int cx;
    int cy;
    int z;
    int px;
    int py;
    int pz;
};

void PlayShotSound(const GameObject& shooter)
{
    if (shooter.shotSound >= 0) {
        PlaySoundEffect(shooter.shotSound, -1, -1, -1, -1);
    }
}

// A shot toward a point at the player's depth; its slot or -1.
int FireShot(int kind, int speed, int x0, int y0, const Points& at, int x1, int y1, int look)
{
    const int shot = SpawnShotTowardPoint(kind, speed, x0, y0, at.z, x1, y1, at.pz);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = look;
    }
    return shot;
}

// Both fades of the change of look; true once the boss is fully visible
// again in its real look.
bool FadeOutToRealLook(GameObject& boss)
{
    boss.blendMode = 1;
    boss.alpha = AddWords(boss.alpha, -FadeStep);
    if (boss.alpha > 0) {
        return false;
    }
    boss.alpha = 0;
    boss.animFrame = 0;
    boss.frameBase = 0;
    boss.animFrameCount = RealLookFrames;
    boss.animPeriod = RealLookPeriod;
    return true;
}

bool FadeBackIn(GameObject& boss)
{
    boss.blendMode = 1;
    boss.alpha = AddWords(boss.alpha, FadeStep);
    if (boss.alpha < 255) {
        return false;
    }
    boss.alpha = 255;
    boss.blendMode = 0;
    boss.hitMode = 2;
    boss.countdown = FirstAttackWait;
    boss.anchorZ = 0;
    return true;
}

// Stage 16's attack opens with ring, sound, dim and banner, but no portrait.
void AnnounceStageAttack(const GameObject& boss)
{
    SpawnObject(ObjectKind::FlashRing, boss.posX, boss.posY, boss.posZ);
    PlaySoundEffect(SoundId::TimedAttackStart, -1, -1, -1, -1);
    SceneWork[0] = SpawnObject(ObjectKind::ScreenFade, 255, -1, 128);
    if (GameObject* dim = ObjectOfKind(SceneWork[0], ObjectKind::ScreenFade)) {
        dim->drawPriority = 20;
    }
    SceneWork[1] = SpawnObject(ObjectKind::AttackNameBanner, 1920, 1600, StageBannerIndex);
}

void OpenFinalFight(int slot, GameObject& boss, const Points& at)
{
    StartTimedAttack(Boss16Number, 1);
    boss.phase = Attack1;
    boss.countdown = FirstAttackWait;
    boss.age = 0;
    const int glowSlot = SpawnObject(ObjectKind::PulsingAttachment, at.cx, at.cy, at.z);
    if (GameObject* glow = ObjectOfKind(glowSlot, ObjectKind::PulsingAttachment)) {
        glow->phase = slot;
        glow->state = ObjectKind::Boss16;
        glow->scale = 4.0;
        glow->spinRate = 355;
        glow->anchorX = 0;
        glow->anchorY = 0;
        glow->anchorZ = 1;
        glow->timer = 0;
    }
    for (int i = 0; i < ShieldMines; i++) {
        const int a = AngleIndex(WordModulo(AddWords(boss.anchorZ, int64_t{ShieldStep} * i), 360));
        const int x = AddWords(at.cx, TruncateWord(SinTable[a] * ShieldRadiusX * 8));
        const int y = AddWords(AddWords(at.cy, TruncateWord(-CosTable[a] * ShieldRadiusY * 8)), -ShieldLift);
        const int mine = SpawnShotTowardPoint(ObjectKind::HomingMine, 1, at.cx, at.cy, at.z, x, y, ShieldDepth);
        if (GameObject* m = ObjectOfKind(mine, ObjectKind::HomingMine)) {
            m->phase = ParkedMine;
            m->frameBase = ShieldLook;
        }
    }
    boss.anchorX = at.px;
    boss.anchorY = at.py;
    boss.anchorZ = 0;
}

void FireLine(const GameObject& boss, const Points& at)
{
    const int a = AngleIndex(WordModulo(boss.countdown, 360));
    const int aimX = boss.anchorX;
    const int aimY = boss.anchorY;
    auto fire = [&](int x, int y) {
        const int shot = FireShot(ObjectKind::EnemyBulletD, SlowShotSpeed, at.cx, at.cy, at, x, y, LineLook);
        if (shot >= 0) {
            ObjectPool[shot].spinRate = LineSpin;
        }
        return shot;
    };
    if (fire(aimX, aimY) >= 0) {
        PlayShotSound(boss);
    }
    for (int i = 1; i <= 5; i++) {
        const int dx = TruncateWord(i * SinTable[a] * LineSpacing * 8);
        const int dy = TruncateWord(i * -CosTable[a] * LineSpacing * 8);
        fire(AddWords(aimX, dx), AddWords(aimY, dy));
        fire(AddWords(aimX, -int64_t{dx}), AddWords(aimY, -int64_t{dy}));
    }
}

void RunAttack1(int slot, GameObject& boss, const Points& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 0) {
        return;
    }
    if (WordModulo(boss.countdown, LinePeriod) == 0) {
        boss.anchorX = at.px;
        boss.anchorY = at.py;
        boss.anchorZ = 0;
        FireLine(boss, at);
    }
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    BeginBossAttackChange(slot, Boss16Changes[0]);
    boss.countdown = LaterAttackWait;
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::HomingMine) {
            object.hitPoints = 1;
            object.phase = 0;
            object.hitMode = 0;
            object.frameBase = 0;
        }
    }
    AnnounceBossAttack(slot, Boss16Changes[0]);
}

void RunAttack2(int slot, GameObject& boss, const Points& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 0) {
        return;
    }
    boss.hitMode = 0;
    const int tick = WordModulo(boss.countdown, BurstPeriod);
    if (tick == 0 || tick == 4 || tick == 8 || tick == 12) {
        if (FireShot(ObjectKind::EnemyBulletD, EnemyShotSpeed, at.cx, at.cy, at, at.px, at.py, 0) >= 0) {
            PlayShotSound(boss);
        }
    }
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    // Attack 3 keeps the age it had.
    BossAttackChange change = Boss16Changes[1];
    change.nextAge = boss.age;
    BeginBossAttackChange(slot, change);
    boss.countdown = LaterAttackWait;
    AnnounceBossAttack(slot, change);
}

void RunAttack3(GameObject& boss, const Points& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 0) {
        return;
    }
    boss.hitMode = 0;
    // Kept in 64 bits: a huge negative shot speed must not wrap it to 0.
    const int64_t period = 2 * (16 - int64_t{EnemyShotSpeed});
    const int64_t p = period < 4 ? 4 : period;
    if (int64_t{boss.countdown} % p != 0) {
        return;
    }
    const int mine = SpawnObject(ObjectKind::BurstingMine, at.cx, at.cy, at.z);
    if (GameObject* m = ObjectOfKind(mine, ObjectKind::BurstingMine)) {
        m->phase = 0;
        PlayShotSound(boss);
    }
}

// One bar of eleven shots around (cx + side, cy) toward (targetX, 960),
// turned by angle a.
void FireBar(const GameObject& boss, const Points& at, int side, int targetX, int a, int look)
{
    const int fromX = AddWords(at.cx, side);
    auto fire = [&](int64_t dx, int64_t dy) {
        const int shot = FireShot(ObjectKind::EnemyBulletBlended, SlowShotSpeed, AddWords(fromX, dx),
                                  AddWords(at.cy, dy), at, AddWords(targetX, dx), AddWords(BarTargetY, dy), look);
        if (shot >= 0) {
            ObjectPool[shot].hitY2 = BarShotRadius;
        }
        return shot;
    };
    if (fire(0, 0) >= 0) {
        PlayShotSound(boss);
    }
    for (int i = 1; i <= 5; i++) {
        const int dx = TruncateWord(i * SinTable[a] * BarSpacing * 8);
        const int dy = TruncateWord(i * -CosTable[a] * BarSpacing * 8);
        fire(dx, dy);
        fire(-int64_t{dx}, -int64_t{dy});
    }
}

void RunAttack4(GameObject& boss, const Points& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 0) {
        return;
    }
    boss.hitMode = 0;
    const int turn = EnemyShotSpeed / 4 > 1 ? EnemyShotSpeed / 4 : 1;
    boss.anchorZ = WordModulo(AddWords(boss.anchorZ, turn), 360);
    const int a = AngleIndex(boss.anchorZ);
    if (WordModulo(boss.age, BarPeriod) != 0) {
        return;
    }
    FireBar(boss, at, -BarOffsetX, LeftTargetX, a, 0);
    const int b = 359 - (a + 90) % 360;
    FireBar(boss, at, BarOffsetX, RightTargetX, b, 1);
}

}  // namespace

int UpdateBoss16(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    if (boss.kind != ObjectKind::Boss16) {
        // The homing mines outlive the boss. One brought down before attack 3
        // takes them and their pending warp-ins along, as the change into
        // attack 3 would have: parked or forever coming back, they would
        // never let the field clear.
        const bool minesOut = boss.phase == OpenAttack1 || boss.phase == Attack1 || boss.phase == Attack2;
        const int bullets[5] = {ObjectKind::EnemyBulletBlended, ObjectKind::BurstingMine,
                                minesOut ? ObjectKind::WarpInSpawner : -1, minesOut ? ObjectKind::HomingMine : -1,
                                -1};
        RunBossDeath(boss, bullets, 1);
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    Points at{};
    ObjectCentre(boss, &at.cx, &at.cy);
    at.z = boss.posZ;
    PlayerCentre(&at.px, &at.py);
    at.pz = PlayerRecord.posZ;
    switch (boss.phase) {
    case FinalFadeOut:
    case StageFadeOut:
        if (FadeOutToRealLook(boss)) {
            boss.phase = boss.phase + 1;
        }
        break;
    case FinalFadeIn:
        if (FadeBackIn(boss)) {
            boss.phase = UnderScript;
            StartBossScript(boss, Boss16Pattern, FightStep);
        }
        break;
    case StageFadeIn:
        // The clock of attack 4 counts from the frame the boss is whole again.
        StartTimedAttack(Boss16Number, 4);
        if (FadeBackIn(boss)) {
            boss.phase = Attack4;
            AnnounceStageAttack(boss);
        }
        break;
    case OpenAttack1:
        OpenFinalFight(slot, boss, at);
        break;
    case Attack1:
        RunAttack1(slot, boss, at);
        break;
    case Attack2:
        RunAttack2(slot, boss, at);
        break;
    case Attack3:
        RunAttack3(boss, at);
        break;
    case Attack4:
        RunAttack4(boss, at);
        break;
    default:
        // Under its script.
        break;
    }
    return 0;
}
