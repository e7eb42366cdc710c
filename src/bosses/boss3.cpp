// Boss 3: the pods of its first attack, aimed bursts, the blocks it throws to
// the ground, and the volleys it freezes in the air with the ground itself.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_frame_basics.h"
#include "bosses/boss_updates.h"
#include "bosses/timed_attack.h"
#include "flow/flow_globals.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/effect_steps.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/player_record.h"
#include "objects/scripted_motion.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

// Identifies this boss to StartTimedAttack and as the first field of each BossAttackChange below.
constexpr int Boss3Number = 3;
// Script pattern of the boss itself: the pod attack starts it at step 30, attack 1 at step 60.
constexpr int Boss3Pattern = 65;
constexpr int PodsRestStep = 30;
constexpr int CirclingStep = 60;
// The pods share script pattern 64 but start at steps 0, 30 and 60, so the three of them run
// staggered through the same motion.
constexpr int PodPattern = 64;
constexpr int PodCount = 3;
constexpr int PodFirstSteps[PodCount] = {0, 30, 60};

// The phases of boss 3.
constexpr int OpenPodAttack = 1;
constexpr int PodAttack = 2;
constexpr int OpenAttack1 = 3;
constexpr int Attack1 = 4;
constexpr int Attack2 = 5;
constexpr int Attack3 = 6;

// The first shot of attack 3's volley, watched for the freeze.
constexpr int LeadShotWord = 10;

// Forward scroll speed restored after each attack 3 cycle and when the boss dies; the freeze and
// the drift set it to 0 and 1.
constexpr int StageForwardSpeed = 4;
// A block is thrown on every frame where the boss's age is a multiple of 20.
constexpr int BlockPeriod = 20;
// Upward launch speed of a block; with the 4 added to velY each frame it takes 35 frames to reach
// 0 and start falling.
constexpr int BlockRiseSpeed = -140;
// Attack 2 also ends once its timer passes 3600 frames, even if AttackThresholdPassed never
// reports true.
constexpr int Attack2TimeOut = 3600;

// Attack 3's clock: volleys from 120 to 200, the freeze sets it to 1000,
// the drift starts at 1100 and the cycle ends after 1259.
constexpr int VolleyStart = 120;
constexpr int VolleyEnd = 200;
constexpr int FrozenTime = 1000;
constexpr int DriftTime = 1100;
constexpr int CycleEnd = 1259;
// Frame look given to every EnemyBulletD on the freeze and again on the drift.
constexpr int FrozenLook = 7;
// Shots per volley, indexed by Difficulty clamped to 0..3.
constexpr int VolleyShotsByDifficulty[4] = {2, 3, 5, 7};

// One burst of attack 1: it fires when countdown % 60 equals mod, using the first count offsets,
// each added to the player's centre to make a target point.
struct Burst {
    int mod;
    int count;
    int offsets[4][2];
};

// Attack 1: one shot at the player, then a square and a cross around her.
constexpr Burst Attack1Bursts[] = {
    {0, 1, {{0, 0}}},
    {4, 4, {{-300, -300}, {-300, 300}, {300, -300}, {300, 300}}},
    {8, 4, {{0, -500}, {0, 500}, {-500, 0}, {500, 0}}},
};

// BossList row 0 keeps a pod's slot and row 1 its kind; the pod is returned only while both still
// agree, so a cleared entry or a slot since freed or reused gives nullptr.
GameObject* ListedPod(int entry)
{
    if (BossList[1][entry] != ObjectKind::Boss3Pod) {
        return nullptr;
    }
    return ObjectOfKind(BossList[0][entry], ObjectKind::Boss3Pod);
}

// A negative slot clears the entry in both rows, which ListedPod then reads as no pod.
void ListPod(int entry, int slot)
{
    BossList[0][entry] = slot;
    BossList[1][entry] = slot >= 0 ? ObjectKind::Boss3Pod : -1;
}

// Spawns a pod two depth units below the boss, resets its age and starts its script at firstStep;
// returns -1 if the spawn did not yield a pod.
int SpawnPod(int cx, int cy, int z, int firstStep)
{
    const int pod = SpawnObject(ObjectKind::Boss3Pod, cx, cy, AddWords(z, -2));
    if (ObjectOfKind(pod, ObjectKind::Boss3Pod) == nullptr) {
        return -1;
    }
    ObjectPool[pod].age = 0;
    StartBossScript(ObjectPool[pod], PodPattern, firstStep);
    return pod;
}

// The attack against the pods opens only with its first pod, whose loss
// ends it: without room for that pod the boss holds and tries again.
void OpenThePodAttack(GameObject& boss, int cx, int cy)
{
    // Without room the spawn would only beep again every frame.
    const int first = FreePoolSlotLeft() ? SpawnPod(cx, cy, boss.posZ, PodFirstSteps[0]) : -1;
    // Entry 1 is recorded even when -1, since WatchTheFirstPod ends the attack as soon as it finds
    // no pod there.
    ListPod(1, first);
    // With no first pod the phase stays OpenPodAttack, so the next frame tries again; entries 2
    // and 3 are cleared so no stale slots are read meanwhile.
    if (first < 0) {
        for (int entry = 2; entry <= PodCount; entry++) {
            ListPod(entry, -1);
        }
        return;
    }
    // The boss's own script starts only once the first pod exists, so a holding boss does not
    // start its motion.
    StartBossScript(boss, Boss3Pattern, PodsRestStep);
    for (int i = 1; i < PodCount; i++) {
        // The second and third pods are optional: a failed spawn lists -1 for that entry.
        ListPod(1 + i, SpawnPod(cx, cy, boss.posZ, PodFirstSteps[i]));
    }
    // Timed attack 0 of this boss covers the pod attack; OpenTheFirstAttack captures it before
    // starting attack 1.
    StartTimedAttack(Boss3Number, 0);
    boss.phase = PodAttack;
}

// Each frame of the pod attack: while pod 1 stands nothing happens; once it is gone the other pods
// have their hit points zeroed and the next frame opens attack 1.
void WatchTheFirstPod(GameObject& boss)
{
    if (ListedPod(1) != nullptr) {
        return;
    }
    for (int entry = 2; entry <= PodCount; entry++) {
        if (GameObject* pod = ListedPod(entry)) {
            pod->hitPoints = 0;
        }
    }
    boss.phase = OpenAttack1;
    boss.countdown = 0;
}

// Runs for a single frame: the pod attack's timing is captured before timed attack 1 starts, any
// EnemyBulletB shots are cancelled, and hitMode 2 holds until RunAttack1 clears it after its
// opening wait.
void OpenTheFirstAttack(int slot, GameObject& boss)
{
    CaptureTimedAttack();
    StartTimedAttack(Boss3Number, 1);
    CancelObjectsOfKinds(ObjectKind::EnemyBulletB, -1, -1, -1, -1);
    StartBossScript(boss, Boss3Pattern, CirclingStep);
    boss.phase = Attack1;
    boss.countdown = 0;
    boss.hitMode = 2;
    boss.age = 0;
    SpawnBossOrbiters(slot);
}

// The countdown counts frames since the opening; through countdown 120 the boss only moves. From
// 121 on the bursts cycle every 60 frames: at countdown 180, c is 0 and one shot goes at the
// player; at 184 the square; at 188 the cross.
void RunAttack1(int slot, GameObject& boss, int cx, int cy, int px, int py)
{
    boss.countdown = AddWords(boss.countdown, 1);
    if (boss.countdown < 121) {
        return;
    }
    boss.hitMode = 0;
    const int c = boss.countdown % 60;
    for (const Burst& burst : Attack1Bursts) {
        if (burst.mod != c) {
            continue;
        }
        bool made = false;
        for (int i = 0; i < burst.count; i++) {
            const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, EnemyShotSpeed, cx, cy, boss.posZ,
                                                  AddWords(px, burst.offsets[i][0]),
                                                  AddWords(py, burst.offsets[i][1]), PlayerRecord.posZ);
            // Only shots actually made get frameBase 1; the sound plays once per burst and only if
            // at least one shot appeared.
            if (shot >= 0) {
                ObjectPool[shot].frameBase = 1;
                made = true;
            }
        }
        if (made) {
            PlayShotSound(boss);
        }
    }
    // Reached only after the opening wait, so attack 1 cannot hand over during its first 120
    // frames.
    if (AttackThresholdPassed(boss)) {
        // The change leaves the countdown where it was.
        const int countdown = boss.countdown;
        const BossAttackChange change{Boss3Number, 2, {ObjectKind::EnemyBulletD, -1, -1, -1, -1}, 1, Attack2, 1, 0,
                                      0, 0, 6, 0};
        ChangeBossAttack(slot, change);
        boss.countdown = countdown;
        // The timer restarts at 0 for attack 2's 3600-frame limit.
        boss.timer = 0;
    }
}

// A block leaves one depth unit below the boss with a random sideways speed, a rising speed of
// -140 and a small non-positive depth speed; the sound plays only if the block was made.
void ThrowBlock(const GameObject& boss, int cx, int cy)
{
    // The speeds are drawn for every throw, made or not.
    const int velX = PickRandom(64) - 32;
    const int velZ = -PickRandom(2);
    const int block = SpawnObject(ObjectKind::FallingObject, cx, cy, AddWords(boss.posZ, -1));
    if (GameObject* object = ObjectOfKind(block, ObjectKind::FallingObject)) {
        object->velX = velX;
        object->velY = BlockRiseSpeed;
        object->velZ = velZ;
        PlayShotSound(boss);
    }
}

// Each frame sets hitMode 0, throws a block every 20 frames of age and advances the timer toward
// the 3600-frame limit.
void RunAttack2(int slot, GameObject& boss, int cx, int cy)
{
    boss.hitMode = 0;
    if (WordModulo(boss.age, BlockPeriod) == 0) {
        ThrowBlock(boss, cx, cy);
    }
    boss.timer = AddWords(boss.timer, 1);
    if (AttackThresholdPassed(boss) || boss.timer > Attack2TimeOut) {
        const int countdown = boss.countdown;
        const BossAttackChange change{Boss3Number, 3, {ObjectKind::FallingObject, -1, -1, -1, -1}, 1, Attack3,
                                      boss.age, 1, 1, 0, 6, 0};
        ChangeBossAttack(slot, change);
        boss.countdown = countdown;
        // Attack 3 starts its clock at 1, so its first volley comes at 120, and the lead shot is
        // reset so that volley can record one.
        boss.timer = 1;
        SceneWork[LeadShotWord] = -1;
    }
}

// Fires one volley of 2 to 7 shots at random points spread around the field, each with a random
// look; e.g. Difficulty 5 is clamped to 3 and gives 7 shots.
void FireVolley(const GameObject& boss, int cx, int cy)
{
    const int level = Difficulty < 0 ? 0 : (Difficulty > 3 ? 3 : Difficulty);
    const int count = VolleyShotsByDifficulty[level];
    for (int i = 0; i < count; i++) {
        const int targetX = PickRandom(5120) - 1280;
        const int targetY = PickRandom(2880) - 960;
        const int shot = SpawnShotTowardPoint(ObjectKind::EnemyBulletD, EnemyShotSpeed, cx, cy, boss.posZ, targetX,
                                              targetY, PlayerRecord.posZ);
        if (shot < 0) {
            continue;
        }
        const int look = PickRandom(6);
        ObjectPool[shot].frameBase = look;
        // Only the first volley, at timer 120, may supply the lead, and only its first shot made,
        // because the word is no longer -1 after that.
        if (boss.timer == VolleyStart && SceneWork[LeadShotWord] == -1) {
            SceneWork[LeadShotWord] = shot;
        }
    }
    // The sound plays for every volley, even when no shot was made.
    PlayShotSound(boss);
}

// The lead shot has reached the player plane, or is gone: then it passed
// the plane or was cancelled, and waiting for it would stall the cycle.
bool LeadShotArrived(int lead)
{
    const GameObject* shot = ObjectOfKind(lead, ObjectKind::EnemyBulletD);
    return shot == nullptr || shot->posZ <= ViewDepth;
}

// Stops every EnemyBulletD in the pool where it is, gives it the frozen look, flashes a ring at
// the boss and halts the forward scroll.
void FreezeTheField(const GameObject& boss)
{
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletD) {
            object.velX = 0;
            object.velY = 0;
            object.velZ = 0;
            object.frameBase = FrozenLook;
        }
    }
    SpawnObject(ObjectKind::FlashRing, boss.posX, boss.posY, boss.posZ);
    ScrollState.forwardSpeed = 0;
}

// Sets each EnemyBulletD going again with a small random sideways and vertical speed and a steady
// -2 in depth, flashes a ring and lets the scroll creep at speed 1.
void LetTheFieldDrift(const GameObject& boss)
{
    for (GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::EnemyBulletD) {
            const int velX = PickRandom(32) - 16;
            const int velY = PickRandom(32) - 16;
            object.velX = velX;
            object.velY = velY;
            object.velZ = -2;
            object.frameBase = FrozenLook;
        }
    }
    SpawnObject(ObjectKind::FlashRing, boss.posX, boss.posY, boss.posZ);
    ScrollState.forwardSpeed = 1;
}

// The timer wraps into 0..65535. Volleys go on timer 120, 124, ... 200, 21 in all; the other
// frames of that span return early and skip the checks below. The freeze comes at 200 if no lead
// was recorded, else on the first frame from 200 on that the lead arrives; it jumps the timer to
// 1000, and clearing the lead keeps it from repeating. At 1100 the field drifts, and past 1259
// every EnemyBulletD is cancelled and the timer restarts at 0.
void RunAttack3(GameObject& boss, int cx, int cy)
{
    boss.hitMode = 0;
    boss.timer = WordModulo(AddWords(boss.timer, 1), 65536);
    if (boss.timer >= VolleyStart && boss.timer <= VolleyEnd) {
        if (boss.timer % 4 != 0) {
            return;
        }
        FireVolley(boss, cx, cy);
    }
    const int lead = SceneWork[LeadShotWord];
    if ((lead == -1 && boss.timer == VolleyEnd) ||
        (lead != -1 && boss.timer >= VolleyEnd && LeadShotArrived(lead))) {
        FreezeTheField(boss);
        boss.timer = FrozenTime;
        SceneWork[LeadShotWord] = -1;
    }
    if (boss.timer == DriftTime) {
        LetTheFieldDrift(boss);
    }
    if (boss.timer > CycleEnd) {
        CancelObjectsOfKinds(ObjectKind::EnemyBulletD, -1, -1, -1, -1);
        ScrollState.forwardSpeed = StageForwardSpeed;
        SpawnObject(ObjectKind::FlashRing, boss.posX, boss.posY, boss.posZ);
        boss.timer = 0;
    }
}

}  // namespace

// Returns -1 for a slot outside the pool, when the slot no longer holds boss 3 (the scroll speed
// is restored and RunBossDeath runs with EnemyBulletD listed) and while BossFrozen; otherwise it
// runs the current phase and returns 0.
int UpdateBoss3(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& boss = ObjectPool[slot];
    if (boss.kind != ObjectKind::Boss3) {
        ScrollState.forwardSpeed = StageForwardSpeed;
        const int bullets[5] = {ObjectKind::EnemyBulletD, -1, -1, -1, -1};
        RunBossDeath(boss, bullets, 1);
        return -1;
    }
    if (BossFrozen()) {
        return -1;
    }
    int cx = 0;
    int cy = 0;
    // The boss and player centres are taken each frame, before any phase runs.
    ObjectCentre(boss, &cx, &cy);
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    switch (boss.phase) {
    case OpenPodAttack:
        OpenThePodAttack(boss, cx, cy);
        break;
    case PodAttack:
        WatchTheFirstPod(boss);
        break;
    case OpenAttack1:
        OpenTheFirstAttack(slot, boss);
        break;
    case Attack1:
        RunAttack1(slot, boss, cx, cy, px, py);
        break;
    case Attack2:
        RunAttack2(slot, boss, cx, cy);
        break;
    case Attack3:
        RunAttack3(boss, cx, cy);
        break;
    default:
        // 0 under the script, 99 the final stage's wait for its script.
        break;
    }
    return 0;
}

// Phases: 0 rising, 1 falling and growing, 2 landed; a landed block is handed entirely to
// UpdateGroundObject.
int UpdateFallingObject(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::FallingObject);
    if (found == nullptr) {
        return -1;
    }
    GameObject& block = *found;
    if (block.phase == 2) {
        return UpdateGroundObject(slot);
    }
    // The spin comes before the freeze check, so a block keeps turning while the boss is frozen;
    // the 64-bit sum cannot overflow before the % 360.
    block.facing = static_cast<int>((int64_t{block.facing} + block.spinRate) % 360);
    if (BossFrozen()) {
        return -1;
    }
    // A finished animation that does not loop frees the block.
    if (AdvanceEffectAnimation(block) && block.animLoop == 0) {
        block.kind = ObjectKind::FreeSlot;
        return -1;
    }
    // Only blocks with a collision class move, stopping at the plane.
    if (block.collisionClass != 0) {
        MoveObjectStoppingAtPlane(slot);
    }
    block.angle = AddWords(block.angle, block.turnRate);
    // Gravity: 4 per frame on velY.
    block.velY = AddWords(block.velY, 4);
    // One phase step a frame: the fall starts on the frame after the rise ends.
    if (block.phase == 0) {
        if (block.velY >= 0) {
            block.phase = 1;
        }
    } else if (block.phase == 1) {
        // The block grows by 0.1 a frame while falling until it reaches 1.0, and landing waits for
        // that.
        if (block.scale < 1.0) {
            block.scale += 0.1;
        }
        const int height = KindHeight(block.kind);
        // Landing happens once the bottom edge passes 1919; the block is set so its bottom sits at
        // 1920, e.g. a height of 200 puts posY at 1720.
        if (block.scale >= 1.0 && int64_t{block.posY} + height > 1919) {
            // Landed: from now on it scrolls with the ground as an obstacle.
            block.posY = WrapWord(1920 - int64_t{height});
            block.velX = 0;
            block.velY = 0;
            block.velZ = 0;
            block.scale = 1.0;
            block.frameBase = 1;
            block.phase = 2;
            block.hitMode = 2;
        }
    }
    // Airborne blocks are freed outside depth 0..FarDepthLimit or after 600 frames of age.
    if (block.posZ < 0 || block.posZ > FarDepthLimit || block.age > 600) {
        block.kind = ObjectKind::FreeSlot;
        return -1;
    }
    return 0;
}
