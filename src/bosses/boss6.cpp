// Boss 6: its two visits on the way through stage 7, its first form with the
// two pods on chains that dive at the heroine, the boss itself with its side
// volleys, its ring and its belt of satellites, and stage 7's tracking mines.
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
#include "objects/scripted_motion.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss6Number = 6;
constexpr int Boss6Pattern = 45;
constexpr int Boss6FightStep = 20;
constexpr int VisitPattern = 47;
constexpr int VisitLeavingStep = 90;
constexpr int SatellitePattern = 44;

// Boss phases.
constexpr int OpenAttack1 = 2;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;
constexpr int VisitOfAttack5 = 10;
constexpr int VisitOfAttack4 = 20;
constexpr int Leaving = 99;
constexpr int OpeningWait = 60;

// Pod phases.
constexpr int PodWaiting = 0;
constexpr int PodAtPost = 1;
constexpr int PodDiving = 2;
constexpr int PodReturning = 3;
constexpr int FirstDiveDelay = 10;
constexpr int SecondPodDiveDelay = 40;

// Tracking mine phases: which of the heroine's axes the mine follows.
constexpr int FollowX = 1;
constexpr int FollowY = 2;
constexpr int GroundLine = 1920;

// BossList row 0: the first form, the pods (1 and 2), the satellites from 2.
constexpr int FirstFormEntry = 0;
constexpr int SecondPodEntry = 2;
constexpr int FirstSatelliteEntry = 2;
constexpr int RingSatellites = 8;
constexpr int BeltSatellites = 10;
constexpr int RingRadius = 1200;
constexpr int RingSpacing = 45;
constexpr int BeltSpacing = 6;   // entries of the 60-entry orbit table
constexpr int OrbitEntries = 60;
constexpr int BeltHitPoints = 2;

constexpr int GlowSpin = 2;
constexpr double GlowScale = 5.0;

// Attack 1: one shot from beside the boss on these ticks of a 100-frame cycle.
struct SideShot {
    int tick;
    int dx;
};
constexpr SideShot SideShots[] = {{0, 800}, {8, -800}, {16, 1600}, {24, -1600}, {32, 2400}, {40, -2400}};
constexpr int SideShotCycle = 100;
constexpr int SideShotLook = 6;

// Attacks 2 and 3: an aimed shot on these ticks of a 60-frame cycle.
constexpr int AimedTicks[] = {0, 4, 8, 12};
constexpr int AimedCycle = 60;
constexpr int AimedLook = 3;

// The visits: aimed shots with the offset on x (attack 5) or on y (attack 4).
struct VisitShot {
    int tick;
    int offset;
    int look;
};
constexpr VisitShot VisitShots[] = {
    {0, 800, 5},   {4, 400, 5},   {8, 0, 5},  {12, -400, 5}, {16, -800, 5},
    {60, -800, 3}, {64, -400, 3}, {68, 0, 3}, {72, 400, 3},  {76, 800, 3},
};
constexpr int VisitCycle = 120;

constexpr BossAttackChange IntoAttack2 = {
    Boss6Number, 2, {ObjectKind::EnemyBulletD, -1, -1, -1, -1}, 1, Attack2, 0, 0, 0, 1, 4, 0};
constexpr BossAttackChange IntoAttack3 = {
    Boss6Number, 3, {ObjectKind::EnemyBulletD, -1, -1, -1, -1}, 0, Attack3, 1, 1, 1, 1, 4, 0};

// A boss 6 keeps in anchorZ the attack on the clock it answers for: 1 to 3
// in the fight at the end, 4 or 5 on a visit, 0 (attack 0 belongs to the
// first form) before it opens one. A visitor still on its way out when the
// next attack runs must neither fail nor capture that attack.
int& ClockAttack(GameObject& boss)
{
    return boss.anchorZ;
}

bool IsVisitor(const GameObject& boss)
{
    return boss.anchorZ == 4 || boss.anchorZ == 5;
}

GameObject* ClockOfAttack(const GameObject& boss)
{
    GameObject* timer = ObjectOfKind(AttackTimerObject, ObjectKind::AttackTimer);
    if (timer == nullptr || boss.anchorZ == 0 || timer->anchorY != Boss6Number || timer->anchorZ != boss.anchorZ) {
        return nullptr;
    }
    return timer;
}

// An aimed kind-113 shot from (x, y) at the boss's depth toward the player's
// centre plus an offset.
void FireAimedShot(const GameObject& boss, int x, int y, int targetX, int targetY, int look)
{
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, EnemyShotSpeed, x, y, boss.posZ, targetX,
                                          targetY, PlayerRecord.posZ);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = look;
        PlayShotSound(boss);
    }
}

void FireAimedCycle(const GameObject& boss, int cx, int cy)
{
    const int tick = WordModulo(boss.age, AimedCycle);
    for (const int aimed : AimedTicks) {
        if (aimed == tick) {
            int px = 0;
            int py = 0;
            PlayerCentre(&px, &py);
            FireAimedShot(boss, cx, cy, px, py, AimedLook);
        }
    }
}

// A satellite at the point with its look; the spawn draws its fire timer.
int SpawnSatellite(int x, int y, int z, int look)
{
    const int slot = SpawnObject(ObjectKind::Boss6Satellite, x, y, z);
    if (slot < 0) {
        return -1;
    }
    GameObject& satellite = ObjectPool[slot];
    satellite.frameBase = look;
    satellite.phase = 1;
    return slot;
}

GameObject* ListedSatellite(int entry)
{
    GameObject* satellite = ObjectOfKind(BossList[0][entry], ObjectKind::Boss6Satellite);
    if (satellite == nullptr) {
        BossList[0][entry] = -1;
    }
    return satellite;
}

// Satellites at the boss's centre into the list from entry 2; the first
// that finds no room ends the list, which is then -1 to its end so that no
// slot of an earlier list is taken for one of these.
void ListSatellites(const GameObject& boss, int cx, int cy, int count, int look, int hitPoints)
{
    int i = 0;
    for (; i < count; i++) {
        const int slot = SpawnSatellite(cx, cy, boss.posZ, look);
        if (slot < 0) {
            break;
        }
        GameObject& satellite = ObjectPool[slot];
        if (hitPoints > 0) {
            satellite.hitPoints = hitPoints;
            satellite.maxHitPoints = hitPoints;
            satellite.hitMode = 0;
        }
        StartBossScript(satellite, 0, 0);
        BossList[0][FirstSatelliteEntry + i] = slot;
    }
    for (; i < count; i++) {
        BossList[0][FirstSatelliteEntry + i] = -1;
    }
}

void SpawnGlow(int slot, const GameObject& boss, int cx, int cy)
{
    const int glow = SpawnBossGlow(slot, ObjectKind::Boss6, cx, cy, AddWords(boss.posZ, 1), GlowSpin);
    if (glow < 0) {
        return;
    }
    ObjectPool[glow].frameBase = 1;
    ObjectPool[glow].scale = GlowScale;
}

void OpenTheFirstAttack(int slot, GameObject& boss)
{
    StartTimedAttack(Boss6Number, 1);
    ClockAttack(boss) = 1;
    StartBossScript(boss, Boss6Pattern, Boss6FightStep);
    boss.phase = Attack1;
    boss.countdown = 0;
    boss.age = 0;
    SpawnBossOrbiters(slot);
}

void RunSideVolleys(int slot, GameObject& boss, int cx, int cy)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < OpeningWait) {
        return;
    }
    const int tick = WordModulo(boss.age, SideShotCycle);
    for (const SideShot& side : SideShots) {
        if (side.tick == tick) {
            int px = 0;
            int py = 0;
            PlayerCentre(&px, &py);
            FireAimedShot(boss, AddWords(cx, side.dx), cy, px, py, SideShotLook);
        }
    }
    if (AttackThresholdPassed(boss)) {
        BeginBossAttackChange(slot, IntoAttack2);
        ClockAttack(boss) = 2;
        ListSatellites(boss, cx, cy, RingSatellites, 0, 0);
        SpawnGlow(slot, boss, cx, cy);
        AnnounceBossAttack(slot, IntoAttack2);
    }
}

void RunRing(int slot, GameObject& boss, int cx, int cy)
{
    boss.hitMode = 0;
    boss.countdown = AddWords(boss.countdown, 1);
    int a = WordModulo(boss.countdown, 360);
    a = a < 0 ? a + 360 : a;
    for (int i = 0; i < RingSatellites; i++) {
        a = (a + RingSpacing) % 360;
        if (GameObject* satellite = ListedSatellite(FirstSatelliteEntry + i)) {
            satellite->posX = TruncateWord(cx + RingRadius * SinTable[a]);
            satellite->posY = TruncateWord(cy - RingRadius * CosTable[a]);
            satellite->posZ = boss.posZ;
        }
    }
    if (boss.countdown < OpeningWait) {
        return;
    }
    FireAimedCycle(boss, cx, cy);
    if (AttackThresholdPassed(boss)) {
        BeginBossAttackChange(slot, IntoAttack3);
        ClockAttack(boss) = 3;
        for (int i = 0; i < RingSatellites; i++) {
            if (GameObject* satellite = ListedSatellite(FirstSatelliteEntry + i)) {
                satellite->hitPoints = 0;
            }
        }
        ListSatellites(boss, cx, cy, BeltSatellites, 2, BeltHitPoints);
        AnnounceBossAttack(slot, IntoAttack3);
    }
}

void RunBelt(GameObject& boss, int cx, int cy)
{
    boss.hitMode = 0;
    int c = WordModulo(boss.countdown, OrbitEntries);
    c = c < 0 ? c + OrbitEntries : c;
    for (int i = 0; i < BeltSatellites; i++) {
        c = (c + BeltSpacing) % OrbitEntries;
        if (GameObject* satellite = ListedSatellite(FirstSatelliteEntry + i)) {
            satellite->posX = AddWords(cx, BossList[62][c]);
            satellite->posY = cy;
            satellite->posZ = AddWords(boss.posZ, BossList[63][c]);
        }
    }
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < OpeningWait) {
        return;
    }
    const int period = (16 - EnemyShotSpeed) * 3 < 2 ? 2 : (16 - EnemyShotSpeed) * 3;
    if (WordModulo(boss.age, period) == 0) {
        // The spawn draws the fire timer, then the path is drawn.
        const int launched = SpawnSatellite(cx, cy, boss.posZ, 2);
        if (launched < 0) {
            return;
        }
        const int r = PickRandom(8);
        GameObject& satellite = ObjectPool[launched];
        satellite.hitMode = 0;
        StartBossScript(satellite, SatellitePattern, 5 * r);
        PlayShotSound(boss);
    }
    FireAimedCycle(boss, cx, cy);
}

void RunVisit(GameObject& boss, int cx, int cy)
{
    const bool sideways = boss.phase == VisitOfAttack5;
    ClockAttack(boss) = sideways ? 5 : 4;
    const int tick = WordModulo(boss.age, VisitCycle);
    for (const VisitShot& shot : VisitShots) {
        if (shot.tick != tick) {
            continue;
        }
        int px = 0;
        int py = 0;
        PlayerCentre(&px, &py);
        const int targetX = sideways ? AddWords(px, shot.offset) : px;
        const int targetY = sideways ? py : AddWords(py, shot.offset);
        FireAimedShot(boss, cx, cy, targetX, targetY, shot.look);
    }
    if (AttackThresholdPassed(boss)) {
        // Beaten: it pays its own attack and half its score, and leaves.
        if (ClockOfAttack(boss) != nullptr) {
            CaptureTimedAttack();
        }
        StartBossScript(boss, VisitPattern, VisitLeavingStep);
        boss.phase = Leaving;
        boss.hitMode = 3;
        PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
        PlayerRecord.score = AddWords(PlayerRecord.score, boss.scoreValue / 2);
    }
}

// The slot no longer holds the boss: shot down near the heroine it explodes;
// gone beyond SpawnDepth it escaped and its attack is failed. The boss comes
// as a copy: the explosion may be spawned into its own freed slot.
void EndBoss6(const GameObject boss)
{
    const bool escaped = boss.posZ > SpawnDepth;
    if (GameObject* timer = ClockOfAttack(boss)) {
        if (escaped) {
            timer->timer = -1;
        }
        CaptureTimedAttack();
    }
    if (!IsVisitor(boss)) {
        FreeAttackDimAndBanner();
        for (GameObject& object : ObjectPool) {
            if (object.kind == ObjectKind::Boss6Satellite) {
                object.hitPoints = 0;
            }
        }
    }
    if (!escaped) {
        const int blast = SpawnObject(ObjectKind::BossExplosion, boss.posX, boss.posY, boss.posZ);
        if (GameObject* explosion = ObjectOfKind(blast, ObjectKind::BossExplosion)) {
            explosion->spriteSet = boss.spriteSet;
            explosion->frameBase = boss.frameBase;
            explosion->animFrameCount = boss.animFrameCount;
            explosion->animPeriod = boss.animPeriod;
            explosion->facing = boss.facing;
        }
    }
    CancelObjectsOfKinds(ObjectKind::EnemyBulletD, -1, -1, -1, -1);
}

void FreeSelf(int slot)
{
    ObjectPool[slot].kind = ObjectKind::FreeSlot;
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
}

// sign(gap) * min(|gap|, limit)
int FollowStep(int64_t gap, int64_t limit)
{
    const int64_t reach = gap < 0 ? -gap : gap;
    const int64_t step = reach < limit ? reach : limit;
    return WrapWord(gap < 0 ? -step : step);
}

void MoveToPost(GameObject& pod, int postX, int postY, int postZ)
{
    pod.posX = postX;
    pod.posY = postY;
    pod.posZ = postZ;
}

}  // namespace

int UpdateBoss6(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    if (boss.kind != ObjectKind::Boss6) {
        EndBoss6(boss);
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    int cx = 0;
    int cy = 0;
    ObjectCentre(boss, &cx, &cy);
    switch (boss.phase) {
    case OpenAttack1:
        OpenTheFirstAttack(slot, boss);
        break;
    case Attack1:
        RunSideVolleys(slot, boss, cx, cy);
        break;
    case Attack2:
        RunRing(slot, boss, cx, cy);
        break;
    case Attack3:
        RunBelt(boss, cx, cy);
        break;
    case VisitOfAttack5:
    case VisitOfAttack4:
        RunVisit(boss, cx, cy);
        break;
    default:
        // 0 and 1 under the script, 99 leaving or driven by it.
        break;
    }
    return 0;
}

int UpdateBoss6FirstForm(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    const GameObject& form = ObjectPool[slot];
    if (form.kind != ObjectKind::Boss6FirstForm) {
        CaptureTimedAttack();
        int cx = 0;
        int cy = 0;
        ObjectCentre(form, &cx, &cy);
        const int boss = SpawnObject(ObjectKind::Boss6, cx, cy, form.posZ);
        if (boss >= 0) {
            StartBossScript(ObjectPool[boss], Boss6Pattern, 0);
        }
        return -1;
    }
    return 0;
}

int UpdateBoss6TetheredPod(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::Boss6TetheredPod);
    if (found == nullptr) {
        return -1;
    }
    GameObject& pod = *found;
    const GameObject* form = ObjectOfKind(BossList[0][FirstFormEntry], ObjectKind::Boss6FirstForm);
    if (form == nullptr) {
        const int x = pod.posX;
        const int y = pod.posY;
        const int z = pod.posZ;
        FreeSelf(slot);
        SpawnObject(ObjectKind::Explosion, x, AddWords(y, -(KindHeight(ObjectKind::Explosion) / 2)), z);
        PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
        return 0;
    }
    if (BossFrozen()) {
        return -1;
    }
    const int postX = AddWords(form->posX, pod.anchorX);
    const int postY = AddWords(form->posY, pod.anchorY);
    const int postZ = AddWords(form->posZ, pod.anchorZ);
    switch (pod.phase) {
    case PodWaiting:
        MoveToPost(pod, postX, postY, postZ);
        if (form->phase != 0) {
            pod.phase = PodAtPost;
            pod.fireTimer = slot == BossList[0][SecondPodEntry] ? SecondPodDiveDelay : FirstDiveDelay;
        }
        break;
    case PodAtPost: {
        MoveToPost(pod, postX, postY, postZ);
        pod.fireTimer = AddWords(pod.fireTimer, -1);
        if (pod.fireTimer > 0) {
            break;
        }
        // Without a whole step to the heroine it tries again next frame.
        int px = 0;
        int py = 0;
        PlayerCentre(&px, &py);
        int dx = 0;
        int dy = 0;
        int dz = 0;
        if (ComputeStepTowards(EnemyShotSpeed, pod.posX, pod.posY, pod.posZ, px, py, PlayerRecord.posZ, &dx, &dy,
                               &dz) == 0) {
            pod.velX = dx;
            pod.velY = dy;
            pod.velZ = dz;
            pod.phase = PodDiving;
            pod.fireTimer = EnemyFireInterval;
            PlaySoundEffect(SoundId::SatelliteDive, -1, -1, -1, -1);
        }
        break;
    }
    case PodDiving:
        MoveObjectStoppingAtPlane(slot);
        if (pod.posZ == ViewDepth) {
            pod.phase = PodReturning;
        }
        break;
    case PodReturning: {
        pod.offPlane = 1;
        int dx = 0;
        int dy = 0;
        int dz = 0;
        if (ComputeStepTowards(EnemyShotSpeed, pod.posX, pod.posY, pod.posZ, postX, postY, postZ, &dx, &dy, &dz) ==
            0) {
            pod.posX = AddWords(pod.posX, dx);
            pod.posY = AddWords(pod.posY, dy);
            pod.posZ = AddWords(pod.posZ, dz);
        } else {
            // Less than one step left: it would otherwise hang short of its post.
            MoveToPost(pod, postX, postY, postZ);
        }
        if (pod.posZ >= postZ) {
            pod.posZ = postZ;
            pod.phase = PodAtPost;
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

int UpdateTrackingMine(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::TrackingMine);
    if (found == nullptr || BossFrozen()) {
        return -1;
    }
    GameObject& mine = *found;
    int px = 0;
    int py = 0;
    int cx = 0;
    int cy = 0;
    PlayerCentre(&px, &py);
    ObjectCentre(mine, &cx, &cy);
    const int64_t limit = 2 * static_cast<int64_t>(PlayerRecord.speed);
    switch (mine.phase) {
    case FollowX:
        mine.velY = 0;
        mine.velX = FollowStep(static_cast<int64_t>(px) - cx, limit);
        break;
    case FollowY:
        mine.velX = 0;
        mine.velY = FollowStep(static_cast<int64_t>(py) - cy, limit);
        break;
    default:
        break;
    }
    const int height = KindHeight(ObjectKind::TrackingMine);
    if (static_cast<int64_t>(mine.posY) + height > GroundLine) {
        mine.posY = WrapWord(int64_t{GroundLine} - height);
    }
    return 0;
}
