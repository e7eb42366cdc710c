// Boss 10: a column of a leader and seven followers that fires rings while
// it comes on; its leader's fall brings in the boss, which fights with
// aimed pairs and a ring around the player, a harmless curtain over a
// stream of aimed shots, and dashes that leave afterimages or sparks.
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
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss10Number = 10;
constexpr int Boss10Pattern = 26;
constexpr int DashStep = 30;

// The phases of boss 10.
constexpr int Opening = 1;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;

// First form: the leader's ring while it comes on, deeper than FireFloor.
constexpr int RingPeriod = 50;
constexpr int RingRadius = 500;
constexpr int FireFloor = 100;
constexpr int FollowerBreakUp = 6;

// Attack 1: by t mod 90, aimed shots spread across the player's line, then a
// ring about the player.
struct AimedShot {
    int tick;
    int dx;      // across the player's line
    int angle;   // about the player, for the ring
    int look;
};
constexpr int Attack1Wait = 60;
constexpr int Attack1Cycle = 90;
constexpr int Attack1RingRadius = 800;
constexpr AimedShot LineShots[] = {
    {0, 800, 0, 0}, {4, 400, 0, 0}, {8, 0, 0, 0}, {12, -400, 0, 0}, {16, -800, 0, 0},
};
// The eighth lies at 325 degrees, not 315.
constexpr AimedShot RingShots[] = {
    {30, 0, 0, 1},   {34, 0, 45, 1},  {38, 0, 90, 1},  {42, 0, 135, 1},
    {46, 0, 180, 1}, {50, 0, 225, 1}, {54, 0, 270, 1}, {58, 0, 325, 1},
};

// Attack 2: a curtain early in each cycle, a stream later.
constexpr int Attack2Wait = 60;
constexpr int Attack2Cycle = 600;
constexpr int CurtainFrom = 60;
constexpr int CurtainTo = 180;
constexpr int CurtainSoundTick = 62;
constexpr int CurtainPattern = 51;
constexpr int CurtainStep = 50;
constexpr int StreamFrom = 240;
constexpr int StreamTo = 540;

// Attack 3.
constexpr int Attack3Wait = 120;
constexpr int DashSpeed = 2100;
constexpr int BurstPeriod = 6;
constexpr int BurstSpread = 400;
constexpr int SparkPictures = 14;

constexpr BossAttackChange Boss10Changes[] = {
    // boss, attack, cancelled, refill, phase, age, free previous, banner, cut-in
    {Boss10Number, 2, {ObjectKind::EnemyBulletD, -1, -1, -1, -1}, 1, Attack2, 0, 0, 0, 3, 0, 0},
    {Boss10Number, 3, {ObjectKind::EnemyBulletC, ObjectKind::EnemyBulletScripted, -1, -1, -1}, 0, Attack3, 1, 1, 1, 3,
     0, 0},
};

// A shot at ES from the boss centre; its look and spin set and the shot
// sound played only when it was made.
void FireAimed(const GameObject& boss, int kind, const FightPoints& at, int tx, int ty, int look, int spin)
{
    const int shot = SpawnShotTowardPoint(kind, EnemyShotSpeed, at.cx, at.cy, boss.posZ, tx, ty, at.pz);
    if (shot < 0) {
        return;
    }
    ObjectPool[shot].frameBase = look;
    ObjectPool[shot].spinRate = spin;
    PlayShotSound(boss);
}

// The leader is gone: the column stops, and each follower dies a few
// frames after the one ahead of it.
void BreakUpColumn(GameObject& follower)
{
    follower.velX = 0;
    follower.velY = 0;
    follower.velZ = 0;
    follower.speed = 0;
    follower.scriptPattern = 0;
    follower.scriptStep = -1;
    follower.stepTimer = 999;
    if (ObjectOfKind(follower.anchorZ, ObjectKind::Boss10FirstFormFollower) != nullptr) {
        return;
    }
    follower.timer = AddWords(follower.timer, 1);
    if (follower.timer > FollowerBreakUp) {
        follower.hitPoints = 0;
    }
}

// One sound per ring, made or not.
void FireLeaderRing(const GameObject& leader, int cx, int cy)
{
    for (int a = 0; a < 360; a += 45) {
        const int tx = AddWords(cx, TruncateWord(RingRadius * SinTable[a]));
        const int ty = AddWords(cy, TruncateWord(-RingRadius * CosTable[a]));
        SpawnShotTowardPoint(ObjectKind::EnemyBulletB, EnemyShotSpeed, cx, cy, leader.posZ, tx, ty,
                             PlayerRecord.posZ);
    }
    PlayShotSound(leader);
}

// The leader fell: the boss comes in where it was. The boss may take the
// leader's freed slot, so the place is passed by value.
int BringInBoss(int x, int y, int z)
{
    CaptureTimedAttack();
    CancelObjectsOfKinds(ObjectKind::EnemyBulletB, -1, -1, -1, -1);
    const int boss = SpawnObject(ObjectKind::Boss10, x, y, z);
    if (boss < 0) {
        BossList[0][0] = -1;
        return -1;
    }
    StartBossScript(ObjectPool[boss], Boss10Pattern, 0);
    if (SpawnBossGlow(boss, ObjectKind::Boss10, x, y, z, 355) < 0) {
        return -1;
    }
    SceneWork[0] = -1;
    SceneWork[1] = -1;
    return -1;
}

void OpenAttack1(GameObject& boss)
{
    StartTimedAttack(Boss10Number, 1);
    boss.phase = Attack1;
    boss.countdown = 0;
    boss.age = 0;
}

void RunAttack1(int slot, GameObject& boss, const FightPoints& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < Attack1Wait) {
        return;
    }
    const int tick = WordModulo(boss.countdown, Attack1Cycle);
    for (const AimedShot& shot : LineShots) {
        if (shot.tick == tick) {
            FireAimed(boss, ObjectKind::EnemyBulletD, at, AddWords(at.px, shot.dx), at.py, shot.look, 0);
        }
    }
    for (const AimedShot& shot : RingShots) {
        if (shot.tick == tick) {
            const int tx = TruncateWord(at.px + Attack1RingRadius * SinTable[shot.angle]);
            const int ty = TruncateWord(at.py - Attack1RingRadius * CosTable[shot.angle]);
            FireAimed(boss, ObjectKind::EnemyBulletD, at, tx, ty, shot.look, 0);
        }
    }
    if (AttackThresholdPassed(boss)) {
        ChangeBossAttack(slot, Boss10Changes[0]);
    }
}

void DropCurtainObject(const GameObject& boss, const FightPoints& at)
{
    // y first, as the curtain has always drawn them.
    const int y = PickRandom(1920);
    const int x = PickRandom(2560);
    const int slot = SpawnShotTowardPoint(ObjectKind::EnemyBulletScripted, EnemyShotSpeed, at.cx, at.cy, boss.posZ, x,
                                          y, AddWords(at.pz, -4));
    if (slot < 0) {
        return;
    }
    const int look = PickRandom(1);
    const int spin = PickRandom(9) + 1;
    GameObject& object = ObjectPool[slot];
    object.collisionClass = 0;
    object.frameBase = look;
    object.spinRate = spin;
    StartBossScript(object, CurtainPattern, CurtainStep);
}

void RunAttack2(int slot, GameObject& boss, const FightPoints& at)
{
    boss.countdown = AddWords(boss.countdown, 1);
    const int t = boss.countdown;
    if (t < Attack2Wait) {
        return;
    }
    boss.hitMode = 0;
    const int u = WordModulo(t, Attack2Cycle);
    if (u > CurtainFrom && u < CurtainTo && t % 2 == 0) {
        DropCurtainObject(boss, at);
        if (u == CurtainSoundTick) {
            PlaySoundEffect(SoundId::EnemyAppearG, -1, -1, -1, -1);
        }
    }
    if (u > StreamFrom && u < StreamTo && t % 4 == 0) {
        FireAimed(boss, ObjectKind::EnemyBulletC, at, at.px, at.py, 0, 5);
    }
    if (AttackThresholdPassed(boss)) {
        const BossAttackChange& change = Boss10Changes[1];
        BeginBossAttackChange(slot, change);
        StartBossScript(boss, Boss10Pattern, DashStep);
        AnnounceBossAttack(slot, change);
    }
}

void LeaveAfterimage(const GameObject& boss)
{
    const int slot = SpawnObject(ObjectKind::Afterimage, boss.posX, boss.posY, boss.posZ);
    if (slot < 0) {
        return;
    }
    GameObject& image = ObjectPool[slot];
    image.spriteSet = ObjectKind::Boss10;
    image.animFrame = boss.animFrame;
    image.frameBase = boss.frameBase;
    image.animPeriod = boss.animPeriod;
    image.mirrored = boss.mirrored;
}

void LeaveSpark(int bossSlot, const GameObject& boss)
{
    const int x = AddWords(boss.posX, -(KindWidth(ObjectKind::EnemyBulletE) / 2));
    const int y = AddWords(boss.posY, -(KindHeight(ObjectKind::EnemyBulletE) / 2));
    const int slot = SpawnObject(ObjectKind::EnemyBulletE, x, y, boss.posZ);
    if (slot < 0) {
        return;
    }
    GameObject& spark = ObjectPool[slot];
    // A spark in a later slot is aged and animated later in this frame.
    spark.animFrame = slot > bossSlot ? -1 : 0;
    spark.animFrameCount = SparkPictures;
    spark.animPeriod = 1;
    spark.frameBase = 0;
    spark.animLoop = 0;
    spark.facing = static_cast<int>((int64_t{boss.angle} + 90) % 360);
}

bool CentreOnScreen(const GameObject& boss)
{
    return boss.screenX > 0 && boss.screenX < 2560 && boss.screenY > 0 && boss.screenY < 1920;
}

void FireBurst(const GameObject& boss, const FightPoints& at, int q)
{
    const int r = PickRandom(1);
    const int s = q + r;
    SpawnShotTowardPoint(ObjectKind::EnemyBulletC, s, at.cx, at.cy, boss.posZ, at.px, at.py, at.pz);
    if (r != 0) {
        return;
    }
    SpawnShotTowardPoint(ObjectKind::EnemyBulletC, s, AddWords(at.cx, BurstSpread), at.cy, boss.posZ,
                         AddWords(at.px, BurstSpread), at.py, at.pz);
    SpawnShotTowardPoint(ObjectKind::EnemyBulletC, s, AddWords(at.cx, -BurstSpread), at.cy, boss.posZ,
                         AddWords(at.px, -BurstSpread), at.py, at.pz);
}

void RunAttack3(int slot, GameObject& boss, const FightPoints& at, int q)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < Attack3Wait) {
        return;
    }
    boss.hitMode = 0;
    if (boss.speed < DashSpeed) {
        LeaveAfterimage(boss);
    } else {
        LeaveSpark(slot, boss);
    }
    if (boss.countdown % BurstPeriod == 0 && CentreOnScreen(boss)) {
        FireBurst(boss, at, q);
    }
}

// The boss's death. A boss that never opened an attack (it died under its
// entry script) leaves the clock alone: whatever it holds is not its own.
void RunBoss10Death(const GameObject& boss)
{
    const int bullets[5] = {ObjectKind::EnemyBulletC, -1, -1, -1, -1};
    if (boss.phase == Attack1 || boss.phase == Attack2 || boss.phase == Attack3) {
        RunBossDeath(boss, bullets, 1);
    } else {
        const GameObject copy = boss;
        FreeAttackDimAndBanner();
        const int blast = SpawnObject(ObjectKind::BossExplosion, copy.posX, copy.posY, copy.posZ);
        if (GameObject* explosion = ObjectOfKind(blast, ObjectKind::BossExplosion)) {
            explosion->spriteSet = copy.spriteSet;
            explosion->frameBase = copy.frameBase;
            explosion->animFrameCount = copy.animFrameCount;
            explosion->animPeriod = copy.animPeriod;
            explosion->facing = copy.facing;
        }
        CancelObjectsOfKinds(bullets[0], bullets[1], bullets[2], bullets[3], bullets[4]);
    }
    // The sparks go at once, without cancel sparks.
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletE) {
            object.kind = ObjectKind::FreeSlot;
        }
    }
}

}  // namespace

int UpdateBoss10FirstForm(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& form = ObjectPool[slot];
    const int cx = form.posX;
    const int cy = form.posY;
    if (form.kind != ObjectKind::Boss10FirstForm && form.kind != ObjectKind::Boss10FirstFormFollower) {
        if (slot == BossList[0][0]) {
            return BringInBoss(cx, cy, form.posZ);
        }
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    if (form.kind == ObjectKind::Boss10FirstForm) {
        form.frameBase = form.velZ > 0 ? 1 : 0;
        if (form.velZ < 0 && form.posZ > FireFloor && WordModulo(form.age, RingPeriod) == 0) {
            FireLeaderRing(form, cx, cy);
        }
        return 0;
    }
    if (ObjectOfKind(BossList[0][0], ObjectKind::Boss10FirstForm) == nullptr) {
        BreakUpColumn(form);
    }
    return 0;
}

int UpdateBoss10(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    if (boss.kind != ObjectKind::Boss10) {
        RunBoss10Death(boss);
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    const int q = QuarterShotSpeed();
    const FightPoints at = TakeFightPoints(boss);
    switch (boss.phase) {
    case Opening:
        OpenAttack1(boss);
        break;
    case Attack1:
        RunAttack1(slot, boss, at);
        break;
    case Attack2:
        RunAttack2(slot, boss, at);
        break;
    case Attack3:
        RunAttack3(slot, boss, at, q);
        break;
    default:
        // 0 under the entry script.
        break;
    }
    return 0;
}
