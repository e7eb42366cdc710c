// Boss 2 with its core part and side guns, and the carrier enemy that leaves
// another object in its place.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "objects/effect_steps.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/scripted_motion.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int Boss2Number = 2;
// Passed to StartTimedAttack and to each BossAttackChange, so every timed attack of this fight is
// filed under boss 2.
constexpr int Boss2Pattern = 68;
constexpr int CirclingStep = 8;
constexpr int CarrierLeavingPattern = 70;
constexpr int CarrierLeavingStep = 90;

// The phases of boss 2.
constexpr int OpenPartsAttack = 1;
// Phase 2 has no case in UpdateBoss2: the boss just waits in it, with its parts following, until
// the core part dies and sets OpenAttack1.
constexpr int PartsAttack = 2;
// Set only by UpdateBoss2Part when the core part's hit points run out.
constexpr int OpenAttack1 = 3;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;

// anchorZ of the boss once attack 0 has been opened.
constexpr int PartsAttackOpened = 1;

// Entries of BossList rows 0 and 1 for the parts, with the only kind each
// entry may name: a stale list left by another fight never moves a stranger.
struct PartEntry {
    int entry;
    int kind;
};
// Row 0 of BossList holds slots and row 1 the kinds; entry 0 is the boss itself, so the parts take
// entries 1 to 3.
constexpr PartEntry CorePart{1, ObjectKind::Boss2Part};
constexpr PartEntry SideGuns[2] = {{2, ObjectKind::SmallEnemyD}, {3, ObjectKind::SmallEnemyD}};
constexpr PartEntry AllParts[3] = {CorePart, SideGuns[0], SideGuns[1]};

// Returns null when row 1 names another kind; otherwise ObjectOfKind looks up the slot from row 0
// under that kind.
GameObject* ListedPart(const PartEntry& part)
{
    if (BossList[1][part.entry] != part.kind) {
        return nullptr;
    }
    return ObjectOfKind(BossList[0][part.entry], part.kind);
}

// mod is the countdown residue on which the shot fires; the offsets are added to the player's
// centre to get the aim point; frameBase goes to the spawned shot.
struct AimedShot {
    int mod;
    int offsetX;
    int offsetY;
    int frameBase;
};

// Attack 2: two diagonal lines of five shots across the player, 90 frames a cycle.
constexpr AimedShot Attack2Shots[] = {
    {0, 800, 800, 1},   {4, 400, 400, 1},   {8, 0, 0, 1},    {12, -400, -400, 1}, {16, -800, -800, 1},
    {30, -800, 800, 6}, {34, -400, 400, 6}, {38, 0, 0, 6},   {42, 400, -400, 6},  {46, 800, -800, 6},
};

struct Ring {
    int mod;
    int radius;
    int firstAngle;
    int frameBase;
};

// At residues 60, 100 and 140 of the 160-frame cycle, 12 shots aim at points on a circle of this
// radius round the player; the second ring is turned 15 degrees.
constexpr Ring Attack3Rings[] = {
    {60, 800, 0, 1},
    {100, 1000, 15, 0},
    {140, 1200, 0, 3},
};

// Four aimed shots, two frames apart, early in each 160-frame cycle.
constexpr int Attack3AimedMods[] = {20, 22, 24, 26};

// Returns the pool slot of the shot, or a negative value when none was spawned; frameBase is set
// only on success, and callers play the sound only then.
int SpawnAimedShot(const GameObject& boss, int cx, int cy, int targetX, int targetY, int frameBase)
{
    const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, EnemyShotSpeed, cx, cy, boss.posZ, targetX,
                                          targetY, PlayerRecord.posZ);
    if (shot >= 0) {
        ObjectPool[shot].frameBase = frameBase;
    }
    return shot;
}

// X and Y anchors are scaled by 8 and Z is not: an anchorX of 10 puts the part 80 units right of
// the boss. The int64_t keeps the product from overflowing int before AddWords.
void FollowParts(const GameObject& boss)
{
    for (const PartEntry& entry : AllParts) {
        if (GameObject* part = ListedPart(entry)) {
            part->posX = AddWords(boss.posX, int64_t{part->anchorX} * 8);
            part->posY = AddWords(boss.posY, int64_t{part->anchorY} * 8);
            part->posZ = AddWords(boss.posZ, part->anchorZ);
        }
    }
}

// The script's hold loop sets phase 1 again every 999 frames: attack 0 is
// opened once, else its clock would restart and a failure be forgotten.
void OpenThePartsAttack(GameObject& boss)
{
    // Set before the early return so that phase 1 always turns into phase 2, on the first call and
    // on every repeat.
    boss.phase = PartsAttack;
    // The boss's anchorZ serves as the opened flag.
    if (boss.anchorZ == PartsAttackOpened) {
        return;
    }
    boss.anchorZ = PartsAttackOpened;
    for (const PartEntry& entry : AllParts) {
        if (GameObject* part = ListedPart(entry)) {
            part->hitMode = 0;
        }
    }
    for (const PartEntry& entry : SideGuns) {
        if (GameObject* gun = ListedPart(entry)) {
            gun->fireTimer = 30;
        }
    }
    StartTimedAttack(Boss2Number, 0);
}

// Runs for one frame only, since it moves the phase on to Attack1; resetting countdown makes
// RunAttack1's 120-frame wait count from here.
void OpenTheFirstAttack(int slot, GameObject& boss)
{
    CaptureTimedAttack();
    StartTimedAttack(Boss2Number, 1);
    // The -1 entries fill the unused places in the list of kinds.
    CancelObjectsOfKinds(ObjectKind::EnemyBulletC, -1, -1, -1, -1);
    StartBossScript(boss, Boss2Pattern, CirclingStep);
    boss.phase = Attack1;
    boss.countdown = 0;
    SpawnBossOrbiters(slot);
}

void RunAttack1(int slot, GameObject& boss, int cx, int cy, int px, int py)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 121) {
        return;
    }
    // Four aimed shots four frames apart at the start of each 60-frame cycle: countdown 180 gives
    // c = 0 and fires, 184 gives 4 and fires again.
    const int c = boss.countdown % 60;
    if (c == 0 || c == 4 || c == 8 || c == 12) {
        if (SpawnAimedShot(boss, cx, cy, px, py, 3) >= 0) {
            PlayShotSound(boss);
        }
    }
    if (AttackThresholdPassed(boss)) {
        // Timed attack 2 cancels EnemyBulletD shots and passes Attack2 as the next phase.
        const BossAttackChange change{Boss2Number, 2, {ObjectKind::EnemyBulletD, -1, -1, -1, -1}, 1, Attack2, 76, 0,
                                      0, 0, 6, 0};
        ChangeBossAttack(slot, change);
    }
}

void RunAttack2(int slot, GameObject& boss, int cx, int cy, int px, int py)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 61) {
        return;
    }
    boss.hitMode = 0;
    // Countdown 120 gives c = 30, the first shot of the second diagonal, aimed 800 left and 800
    // down of the player. Attack 2 plays no shot sound.
    const int c = boss.countdown % 90;
    for (const AimedShot& shot : Attack2Shots) {
        if (shot.mod == c) {
            SpawnAimedShot(boss, cx, cy, AddWords(px, shot.offsetX), AddWords(py, shot.offsetY), shot.frameBase);
        }
    }
    if (AttackThresholdPassed(boss)) {
        // Timed attack 3 passes Attack3 as the next phase.
        const BossAttackChange change{Boss2Number, 3, {ObjectKind::EnemyBulletD, -1, -1, -1, -1}, 0, Attack3, 1, 1,
                                      1, 0, 6, 0};
        ChangeBossAttack(slot, change);
    }
}

// Unlike attacks 1 and 2, there is no threshold check here, so nothing in this function moves the
// boss out of attack 3.
void RunAttack3(GameObject& boss, int cx, int cy, int px, int py)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 60) {
        return;
    }
    boss.hitMode = 0;
    const int c = boss.countdown % 160;
    for (int mod : Attack3AimedMods) {
        if (mod == c && SpawnAimedShot(boss, cx, cy, px, py, 1) >= 0) {
            PlayShotSound(boss);
        }
    }
    for (const Ring& ring : Attack3Rings) {
        if (ring.mod != c) {
            continue;
        }
        for (int i = 0; i < 12; i++) {
            // Twelve steps of 30 degrees make one full circle; AngleIndex wraps the sum into the
            // table's range.
            const int angle = AngleIndex(ring.firstAngle + 30 * i);
            const int targetX = AddWords(px, TruncateWord(ring.radius * SinTable[angle]));
            // Sine gives X and negated cosine gives Y, so angle 0 points from the player toward
            // negative Y.
            const int targetY = AddWords(py, TruncateWord(-ring.radius * CosTable[angle]));
            const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletBlended, EnemyShotSpeed, cx, cy, boss.posZ,
                                                  targetX, targetY, PlayerRecord.posZ);
            if (shot >= 0) {
                ObjectPool[shot].frameBase = ring.frameBase;
            }
        }
        // One sound per ring, whether or not any of its shots spawned.
        PlayShotSound(boss);
    }
}

}  // namespace

int UpdateBoss2(int slot)
{
    const int bullets[5] = {ObjectKind::EnemyBulletD, ObjectKind::EnemyBulletBlended, -1, -1, -1};
    GameObject* standing = StandingBoss(slot, ObjectKind::Boss2, bullets);
    if (standing == nullptr) {
        return -1;
    }
    GameObject& boss = *standing;
    int cx = 0;
    int cy = 0;
    ObjectCentre(boss, &cx, &cy);
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    // Parts track the boss only in phases 0 to 2; from attack 1 on, the core part is gone.
    if (boss.phase < OpenAttack1) {
        FollowParts(boss);
    }
    switch (boss.phase) {
    case OpenPartsAttack:
        OpenThePartsAttack(boss);
        break;
    case OpenAttack1:
        OpenTheFirstAttack(slot, boss);
        break;
    case Attack1:
        RunAttack1(slot, boss, cx, cy, px, py);
        break;
    case Attack2:
        RunAttack2(slot, boss, cx, cy, px, py);
        break;
    case Attack3:
        RunAttack3(boss, cx, cy, px, py);
        break;
    default:
        // 0 under the script, 2 the parts' attack (and the final stage's wait).
        break;
    }
    return 0;
}

int UpdateBoss2Part(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::Boss2Part);
    if (found == nullptr) {
        return -1;
    }
    GameObject& part = *found;
    // A part whose boss is missing frees its own slot.
    GameObject* boss = ObjectOfKind(BossList[0][0], ObjectKind::Boss2);
    if (boss == nullptr) {
        part.kind = ObjectKind::FreeSlot;
        return -1;
    }
    // The core part's death drops the player's lock on it, kills both side guns and starts the
    // boss's first attack.
    if (part.hitPoints < 1) {
        if (PlayerState.lockOnTarget == slot) {
            PlayerState.lockOnTarget = -1;
        }
        for (const PartEntry& entry : SideGuns) {
            if (GameObject* gun = ListedPart(entry)) {
                gun->hitPoints = 0;
            }
        }
        boss->phase = OpenAttack1;
        // The boss takes the blow: no blast and no score of its own.
        part.kind = ObjectKind::FreeSlot;
        return -1;
    }
    // The int64_t sum cannot overflow; a negative sum stays negative under %.
    part.facing = static_cast<int>((int64_t{part.facing} + part.spinRate) % 360);
    // While the boss is frozen, the part still spins but does no animation, motion or fading.
    if (BossFrozen()) {
        return -1;
    }
    PlayPendingSoundEffect(slot);
    if (AdvanceEffectAnimation(part) && part.animLoop == 0) {
        part.kind = ObjectKind::FreeSlot;
        return -1;
    }
    if (part.collisionClass != 0) {
        MoveObjectStoppingAtPlane(slot);
    }
    part.angle = AddWords(part.angle, part.turnRate);
    // Gravity is added on one frame in four.
    if (part.age % 4 == 0) {
        part.velY = AddWords(part.velY, part.gravity);
    }
    if (part.posZ < 0 || part.posZ > FarDepthLimit) {
        part.kind = ObjectKind::FreeSlot;
        return -1;
    }
    // It fades with its damage from two thirds down; at one third the boss
    // shows its damaged look.
    const int64_t twoThirds = int64_t{part.maxHitPoints} * 2 / 3;
    int look = 255;
    if (part.hitPoints < twoThirds) {
        // hitPoints is at least 1 here, so a twoThirds of 0 never reaches the division. With
        // maxHitPoints 300, twoThirds is 200, and 100 hit points give a look of 127.
        look = static_cast<int>(int64_t{part.hitPoints} * 255 / twoThirds);
    }
    part.phase = look;
    part.alpha = look;
    // With maxHitPoints 300, this starts below 100 hit points.
    if (part.hitPoints < part.maxHitPoints / 3) {
        boss->frameBase = 4;
    }
    return 0;
}

int UpdateCarrierEnemy(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    const GameObject& carrier = ObjectPool[slot];
    // Returns 0 while the object is still a live carrier or has no deathVariant to leave.
    if (carrier.deathVariant == 0 || carrier.kind == ObjectKind::CarrierEnemy) {
        return 0;
    }
    // Only a carrier shot down leaves something behind, not one that flew off.
    if (carrier.hitPoints > 0) {
        return -1;
    }
    const int kind = carrier.deathVariant;
    // The new object takes the kind stored in deathVariant and appears at the carrier's position;
    // every path past the first check returns -1.
    const int left = SpawnObject(kind, carrier.posX, carrier.posY, carrier.posZ);
    if (GameObject* object = ObjectOfKind(left, kind)) {
        object->hitMode = 3;
        StartBossScript(*object, CarrierLeavingPattern, CarrierLeavingStep);
    }
    return -1;
}
