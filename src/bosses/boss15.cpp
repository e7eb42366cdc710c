// Boss 15: its first form of two chains of ten shooters, then the boss with
// rows of quick and slow shots walking across the screen, a ring of four zoom
// bombs circling it in depth, and rings of zoom bombs rolled out along the
// ground line.
//
// A spawn that fails ends its list, which is -1 from there on.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "framework/geometry.h"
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
#include "stages/stage_events.h"

namespace {

constexpr int Boss15Number = 15;
constexpr int Boss15Pattern = 15;

// Boss phases.
constexpr int OpenAttack1 = 1;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;
constexpr int Attack1Wait = 60;
constexpr int LaterWait = 120;

// Attack 1: every 30 frames four quick shots walk from left to right across
// the player, then four slow ones from right to left across a random point.
enum class Aim { Keep, Player, Random };
struct RowShot {
    int tick;
    Aim aim;        // the aim point taken before the shot
    int kind;
    int quick;      // 1: half the shot speed, 0: speed 1
    int offsetX;
    int sound;      // 1: the boss's shot sound on success
};
constexpr int RowCycle = 30;
constexpr RowShot RowShots[] = {
    {0, Aim::Player, ObjectKind::EnemyBulletA, 1, -640, 1},
    {4, Aim::Keep, ObjectKind::EnemyBulletA, 1, 0, 0},
    {8, Aim::Keep, ObjectKind::EnemyBulletA, 1, 640, 0},
    {12, Aim::Keep, ObjectKind::EnemyBulletA, 1, 1280, 0},
    {16, Aim::Random, ObjectKind::EnemyBulletD, 0, 640, 1},
    {20, Aim::Keep, ObjectKind::EnemyBulletD, 0, 0, 0},
    {24, Aim::Keep, ObjectKind::EnemyBulletD, 0, -640, 0},
    {28, Aim::Keep, ObjectKind::EnemyBulletD, 0, -1280, 0},
};
constexpr int RandomAimWidth = 7680;
constexpr int RandomAimLeft = 2560;
constexpr int RandomAimHeight = 3840;
constexpr int RandomAimTop = 1920;

// Attacks 2 and 3: the ring radius in thousandths.
constexpr int RingGrowth = 50;
constexpr int Ring2Limit = 5000;
constexpr int Ring3Limit = 11000;
constexpr int RingDepth = 15;

// Attack 2: four bombs circling the boss, two above and two below.
constexpr int CirclingBombs = 4;
constexpr int CirclingRise = 480;
constexpr int CirclingPhase = 50;
constexpr int CirclingAlpha = 200;
constexpr int BombDelayRange = 120;
constexpr int BombDelayBase = 60;

// Attack 3: eight bombs on the ground line around the screen's centre line.
constexpr int RolledBombs = 8;
constexpr int RolledPhase = 65;
constexpr int RolledAlpha = 200;
constexpr int RingCentreX = 1280;
constexpr int GroundLine = 1920;
constexpr int MinRingPeriod = 4;

constexpr BossAttackChange Boss15Changes[] = {
    // boss, attack, cancelled, refill, phase, age, free previous, banner, cut-in
    {Boss15Number, 2, {ObjectKind::EnemyBulletA, ObjectKind::EnemyBulletD, -1, -1, -1}, 1, Attack2, 0, 0, 0, 0, 6,
     0},
    {Boss15Number, 3, {ObjectKind::EnemyBulletD, ObjectKind::ZoomBomb, -1, -1, -1}, 0, Attack3, 0, 1, 1, 0, 6, 0},
};

// First form.
constexpr int Leader = 0;
constexpr int Follower = 1;
constexpr int LeaderCount = 2;
constexpr int CountColumn = 2;
constexpr int FireCycle = 80;
constexpr int FireWindow = 30;
constexpr int FireInterval = 10;
constexpr int FireDepth = 100;
constexpr int FirstFormTopSpeed = 5;
constexpr int BreakDelay = 6;
constexpr int HighestY = -800;
constexpr int BackdropEvent = 53;

// The ring widens by a step; past the limit it stops there (wrap 0) or
// starts again at 0 (wrap 1). The radius in whole units.
double WidenRing(GameObject& boss, int limit, int wrap)
{
    boss.state = RingGrowth;
    boss.timer = AddWords(boss.timer, boss.state);
    if (boss.timer > limit) {
        boss.timer = wrap == 1 ? 0 : limit;
        if (wrap == 0) {
            boss.state = 0;
        }
    }
    return boss.timer * 0.001;
}

void OpenFirstAttack(int slot, GameObject& boss, const FightPoints& at)
{
    StartTimedAttack(Boss15Number, 1);
    boss.phase = Attack1;
    boss.countdown = -Attack1Wait;
    boss.age = 0;
    SpawnBossOrbiters(slot);
    const int glow = SpawnBossGlow(slot, ObjectKind::Boss15, at.cx, at.cy, boss.posZ, 2);
    if (glow >= 0) {
        ObjectPool[glow].scale = 4.0;
        ObjectPool[glow].timer = 0;
    }
    boss.anchorX = at.px;
    boss.anchorY = at.py;
    boss.anchorZ = 0;
}

// The four bombs of attack 2 into BossList row 1; the first without room
// ends the list.
void SpawnCirclingBombs(const GameObject& boss, const FightPoints& at)
{
    int l = 0;
    for (; l < CirclingBombs; l++) {
        const int slot = SpawnObject(ObjectKind::ZoomBomb, at.cx, at.cy, boss.posZ);
        if (slot < 0) {
            break;
        }
        const int delay = PickRandom(BombDelayRange);
        GameObject& bomb = ObjectPool[slot];
        bomb.phase = CirclingPhase;
        bomb.scale = 0.0;
        bomb.alpha = CirclingAlpha;
        bomb.countdown = WrapWord(-int64_t{delay} - BombDelayBase);
        BossList[1][l] = slot;
    }
    for (; l < CirclingBombs; l++) {
        BossList[1][l] = -1;
    }
}

void RunRows(int slot, GameObject& boss, const FightPoints& at)
{
    if (!ClockRunning(boss)) {
        return;
    }
    const int tick = WordModulo(boss.countdown, RowCycle);
    for (const RowShot& row : RowShots) {
        if (row.tick != tick) {
            continue;
        }
        if (row.aim == Aim::Player) {
            boss.anchorX = at.px;
            boss.anchorY = at.py;
            boss.anchorZ = 0;
        } else if (row.aim == Aim::Random) {
            const int x = PickRandom(RandomAimWidth) - RandomAimLeft;
            const int y = PickRandom(RandomAimHeight) - RandomAimTop;
            boss.anchorX = x;
            boss.anchorY = y;
            boss.anchorZ = 0;
        }
        const int speed = row.quick == 1 ? HalfShotSpeed() : 1;
        const int shot = SpawnShotTowardPoint(row.kind, speed, at.cx, at.cy, boss.posZ,
                                              AddWords(boss.anchorX, row.offsetX), boss.anchorY, at.pz);
        if (shot >= 0) {
            ObjectPool[shot].frameBase = 1;
            if (row.sound == 1) {
                PlayShotSound(boss);
            }
        }
    }
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    ChangeBossAttack(slot, Boss15Changes[0]);
    boss.countdown = -LaterWait;
    SpawnCirclingBombs(boss, at);
}

// Two bombs above and two below the boss on a ring in the horizontal plane;
// a bomb that is gone leaves the list.
void CircleBombs(GameObject& boss, const FightPoints& at)
{
    const double r = WidenRing(boss, Ring2Limit, 0);
    int a = WordModulo(boss.countdown / 2, 360);
    for (int l = 0; l < CirclingBombs; l++) {
        a = (a + 90) % 360;
        if (BossList[1][l] < 0) {
            continue;
        }
        GameObject* bomb = ObjectOfKind(BossList[1][l], ObjectKind::ZoomBomb);
        if (bomb == nullptr) {
            BossList[1][l] = -1;
            continue;
        }
        const int i = AngleIndex(a);
        bomb->posX = TruncateWord(at.cx + SinTable[i] * r * 100 * 8);
        bomb->posY = AddWords(at.cy, l % 2 == 0 ? -CirclingRise : CirclingRise);
        const int z = TruncateWord(boss.posZ - CosTable[i] * r * RingDepth);
        bomb->posZ = z < ViewDepth ? ViewDepth : z;
    }
}

void RunCirclingBombs(int slot, GameObject& boss, const FightPoints& at)
{
    CircleBombs(boss, at);
    if (!ClockRunning(boss)) {
        return;
    }
    boss.hitMode = 0;
    if (!AttackThresholdPassed(boss)) {
        return;
    }
    const int age = boss.age;
    ChangeBossAttack(slot, Boss15Changes[1]);
    boss.age = age;
    boss.countdown = -LaterWait;
    // The bombs went with the change: nothing of the list is left to follow.
    for (int l = 0; l < CirclingBombs; l++) {
        BossList[1][l] = -1;
    }
}

void RollOutRing(const GameObject& boss, double r)
{
    PlaySoundEffect(SoundId::Burst, -1, -1, -1, -1);
    int a = WordModulo(boss.countdown, 360);
    for (int n = 0; n < RolledBombs; n++) {
        a = (a + 45) % 360;
        const int i = AngleIndex(a);
        const int x = AddWords(RingCentreX, TruncateWord(SinTable[i] * r * 100 * 8));
        const int z = TruncateWord(boss.posZ - CosTable[i] * r * RingDepth);
        const int slot = SpawnObject(ObjectKind::ZoomBomb, x, GroundLine, z < ViewDepth ? ViewDepth : z);
        if (slot < 0) {
            return;
        }
        GameObject& bomb = ObjectPool[slot];
        bomb.frameBase = 1;
        bomb.spinRate = 0;
        bomb.phase = RolledPhase;
        bomb.scale = 0.0;
        bomb.alpha = RolledAlpha;
    }
}

void RunRolledRings(GameObject& boss)
{
    if (!ClockRunning(boss)) {
        return;
    }
    boss.hitMode = 0;
    const int64_t slower = 2 * (16 - int64_t{EnemyShotSpeed});
    const int period = slower > MinRingPeriod ? static_cast<int>(slower > 1000000 ? 1000000 : slower)
                                              : MinRingPeriod;
    const double r = WidenRing(boss, Ring3Limit, 1);
    if (WordModulo(boss.countdown, period) == 0) {
        RollOutRing(boss, r);
    }
}

// --- first form ---

// The leader in a slot of the list: a live segment that leads its chain.
bool IsLeader(int slot)
{
    const GameObject* segment = ObjectOfKind(slot, ObjectKind::Boss15FirstForm);
    return segment != nullptr && segment->phase == Leader;
}

// The leaders still listed and alive besides the one that has just died.
// A list the event cut short (or never filled) may name an old slot, which
// counts only while it holds a leader.
int OtherLeadersAlive(int deadSlot)
{
    int alive = 0;
    for (int column = 0; column < LeaderCount; column++) {
        const int slot = BossList[0][column];
        if (slot == deadSlot || (column == 1 && slot == BossList[0][0])) {
            continue;
        }
        alive += IsLeader(slot) ? 1 : 0;
    }
    return alive;
}

// Both chains are gone: attack 0 is won and the boss comes in where the
// last leader died.
void BringInBoss(const GameObject& leader, int cx, int cy, int z)
{
    CaptureTimedAttack();
    CancelObjectsOfKinds(leader.shotKind, -1, -1, -1, -1);
    const int boss = SpawnObject(ObjectKind::Boss15, cx, cy, z);
    if (boss >= 0) {
        StartBossScript(ObjectPool[boss], Boss15Pattern, 0);
    } else {
        BossList[0][0] = -1;
    }
    HandleStage17Event(BackdropEvent, 0, 0);
}

// A segment the generic step has just destroyed. Only a leader counts down
// the chains, and the boss comes once no listed leader is left.
void SegmentDestroyed(int slot, const GameObject& segment, int cx, int cy, int z)
{
    const bool listed = slot == BossList[0][0] || slot == BossList[0][1];
    if (!listed || segment.phase != Leader) {
        return;
    }
    const int others = OtherLeadersAlive(slot);
    BossList[0][CountColumn] = others;
    if (others > 0) {
        return;
    }
    BringInBoss(segment, cx, cy, z);
}

void RunLeader(GameObject& leader, const FightPoints& at, int z)
{
    if (z <= FireDepth) {
        return;
    }
    const int m = WordModulo(leader.age, FireCycle);
    if (m <= 0 || m >= FireWindow || m % FireInterval != 0) {
        return;
    }
    if (EnemyShotSpeed < FirstFormTopSpeed) {
        EnemyShotSpeed++;
    }
    if (SpawnShotTowardPoint(leader.shotKind, EnemyShotSpeed, at.cx, at.cy, z, at.px, at.py, at.pz) >= 0) {
        PlayShotSound(leader);
    }
}

// Without its leader a follower stops; once the segment in front is gone
// too it breaks up after a few frames.
void RunFollower(GameObject& follower)
{
    if (IsLeader(follower.anchorX)) {
        return;
    }
    follower.velX = 0;
    follower.velY = 0;
    follower.velZ = 0;
    follower.speed = 0;
    follower.scriptPattern = 0;
    follower.scriptStep = -1;
    follower.stepTimer = 999;
    if (ObjectOfKind(follower.anchorZ, ObjectKind::Boss15FirstForm) != nullptr) {
        return;
    }
    follower.timer = AddWords(follower.timer, 1);
    if (follower.timer > BreakDelay) {
        follower.hitPoints = 0;
    }
}

}  // namespace

int UpdateBoss15(int slot)
{
    const int cancelled[5] = {ObjectKind::EnemyBulletD, ObjectKind::ZoomBomb, -1, -1, -1};
    GameObject* standing = StandingBoss(slot, ObjectKind::Boss15, cancelled);
    if (standing == nullptr) {
        return -1;
    }
    GameObject& boss = *standing;
    const FightPoints at = TakeFightPoints(boss);
    switch (boss.phase) {
    case OpenAttack1:
        OpenFirstAttack(slot, boss, at);
        break;
    case Attack1:
        RunRows(slot, boss, at);
        break;
    case Attack2:
        RunCirclingBombs(slot, boss, at);
        break;
    case Attack3:
        RunRolledRings(boss);
        break;
    default:
        // 0 under the script on the way in.
        break;
    }
    return 0;
}

int UpdateBoss15FirstForm(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& segment = ObjectPool[slot];
    FightPoints at{};
    const int z = segment.posZ;
    if (segment.kind != ObjectKind::Boss15FirstForm) {
        // The freed slot still holds the segment's words; its centre is
        // taken as the segment's own.
        GameObject last = segment;
        last.kind = ObjectKind::Boss15FirstForm;
        ObjectCentre(last, &at.cx, &at.cy);
        SegmentDestroyed(slot, last, at.cx, at.cy, z);
        return -1;
    }
    ObjectCentre(segment, &at.cx, &at.cy);
    if (BossFrozen()) {
        return -1;
    }
    PlayerCentre(&at.px, &at.py);
    at.pz = PlayerRecord.posZ;
    switch (segment.phase) {
    case Leader:
        RunLeader(segment, at, z);
        break;
    case Follower:
        RunFollower(segment);
        break;
    default:
        break;
    }
    if (segment.posY < HighestY) {
        segment.posY = HighestY;
    }
    return 0;
}
