// Boss 16's mines: the homing mine, which parks in the shield or waits and
// then homes on the player and, shot down or gone past, comes back from a
// random point through a warp-in spawner; and the bursting mine, which homes
// the same way and bursts into a zoom bomb at the player plane.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/boss_updates.h"
#include "framework/geometry.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "objects/effect_steps.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scripted_motion.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

// Mine phases.
constexpr int Waiting = 0;
constexpr int Spent = 1;
constexpr int Parked = 2;
constexpr int Homing = 3;

constexpr int WaitFrames = 60;
constexpr int HomingStep = 16;
constexpr int ParkDepth = 100;
constexpr int GroundLine = 1920;

// Zoom bomb left at the plane by a bursting mine.
constexpr int BurstPhase = 70;
constexpr int BurstAlpha = 100;

// The steps both mines open with. False when the mine is gone (its last
// animation frame without a loop) or the world stands still.
bool OpenMineFrame(int slot, GameObject& mine)
{
    mine.facing = WordModulo(AddWords(mine.facing, mine.spinRate), 360);
    if (AdvanceEffectAnimation(mine) && mine.animLoop == 0) {
        if (PlayerState.lockOnTarget == slot) {
            PlayerState.lockOnTarget = -1;
        }
        mine.kind = ObjectKind::FreeSlot;
        return false;
    }
    if (BossFrozen()) {
        return false;
    }
    if (mine.hitPoints > 0) {
        PlayPendingSoundEffect(slot);
    }
    return true;
}

// A parked shield mine that took a hit stops and turns harmless.
void RetireHitShieldMine(GameObject& mine)
{
    if (mine.phase == Parked && mine.hitPoints < mine.maxHitPoints) {
        mine.phase = Spent;
        mine.frameBase = 0;
        mine.hitMode = 3;
    }
}

// True when the mine was shot down: explosion, sound, score, lock-on
// released, slot freed.
bool DestroyShotMine(int slot, GameObject& mine, int x, int y)
{
    if (mine.hitPoints > 0) {
        return false;
    }
    SpawnObject(ObjectKind::Explosion, x, AddWords(y, -(KindHeight(ObjectKind::Explosion) / 2)), mine.posZ);
    PlaySoundEffect(SoundId::DestroyBlast, -1, -1, -1, -1);
    PlayerRecord.score = AddWords(PlayerRecord.score, mine.scoreValue);
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
    mine.kind = ObjectKind::FreeSlot;
    return true;
}

void StopMine(GameObject& mine)
{
    mine.velX = 0;
    mine.velY = 0;
    mine.velZ = 0;
}

// The sign of to - from, formed without overflow.
int SignOfGap(int to, int from)
{
    return to > from ? 1 : (to < from ? -1 : 0);
}

void HomeOnPlayer(GameObject& mine)
{
    int px = 0;
    int py = 0;
    PlayerCentre(&px, &py);
    mine.velX = HomingStep * SignOfGap(px, mine.posX);
    mine.velY = HomingStep * SignOfGap(py, mine.posY);
    mine.velZ = -1;
}

// Waits WaitFrames frames, then homes; true in the frame homing begins.
bool WaitThenHome(GameObject& mine)
{
    StopMine(mine);
    mine.timer = AddWords(mine.timer, 1);
    if (mine.timer > WaitFrames) {
        mine.phase = Homing;
        return true;
    }
    return false;
}

// Kept above the ground line, its centre at least half its height above it.
void KeepAboveGround(GameObject& mine)
{
    if (mine.belowGround != 0) {
        return;
    }
    const int height = KindHeight(mine.kind);
    const int h = mine.hitShape == 1 ? height / 2 : height;
    const int64_t lowest = int64_t{GroundLine} - h;
    if (mine.posY > lowest) {
        mine.posY = WrapWord(lowest);
    }
}

// A fresh homing mine out of a flash at a random point. The depth is drawn
// first, then y, then x, and all three are drawn even when the pool is full.
void ReplaceHomingMine()
{
    const int z = PickRandom(50) + 100;
    const int y = PickRandom(3840) - 1920;
    const int x = PickRandom(7680) - 2560;
    const int slot = SpawnObject(ObjectKind::WarpInSpawner, x, y, z);
    GameObject* spawner = ObjectOfKind(slot, ObjectKind::WarpInSpawner);
    if (spawner == nullptr) {
        return;
    }
    spawner->hitPoints = 1;
    spawner->maxHitPoints = 1;
    spawner->phase = 10;
    spawner->scriptPattern = 0;
    spawner->scriptStep = -1;
    spawner->stepTimer = 1;
    spawner->anchorZ = ObjectKind::HomingMine;
    spawner->spriteSet = ObjectKind::HomingMine;
}

}  // namespace

int UpdateHomingMine(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::HomingMine);
    if (found == nullptr) {
        return -1;
    }
    GameObject& mine = *found;
    if (!OpenMineFrame(slot, mine)) {
        return -1;
    }
    int x = 0;
    int y = 0;
    ObjectCentre(mine, &x, &y);
    RetireHitShieldMine(mine);
    if (DestroyShotMine(slot, mine, x, y)) {
        ReplaceHomingMine();
        return -1;
    }
    switch (mine.phase) {
    case Waiting:
        WaitThenHome(mine);
        break;
    case Spent:
        StopMine(mine);
        break;
    case Parked:
        // It flies out on its launch velocity and stops at the ellipse.
        if (mine.posZ <= ParkDepth) {
            StopMine(mine);
        }
        break;
    case Homing:
        HomeOnPlayer(mine);
        break;
    default:
        break;
    }
    MoveObjectStoppingAtPlane(slot);
    if (mine.posZ < ViewDepth) {
        ReplaceHomingMine();
        mine.kind = ObjectKind::FreeSlot;
        if (PlayerState.lockOnTarget == slot) {
            PlayerState.lockOnTarget = -1;
        }
        return -1;
    }
    KeepAboveGround(mine);
    return 0;
}

int UpdateBurstingMine(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::BurstingMine);
    if (found == nullptr) {
        return -1;
    }
    GameObject& mine = *found;
    if (!OpenMineFrame(slot, mine)) {
        return -1;
    }
    int x = 0;
    int y = 0;
    ObjectCentre(mine, &x, &y);
    RetireHitShieldMine(mine);
    if (DestroyShotMine(slot, mine, x, y)) {
        return -1;
    }
    switch (mine.phase) {
    case Waiting:
        if (WaitThenHome(mine)) {
            // Shootable from the moment it starts to home.
            mine.hitMode = 0;
        }
        break;
    case Homing:
        HomeOnPlayer(mine);
        break;
    default:
        break;
    }
    MoveObjectStoppingAtPlane(slot);
    if (mine.posZ < ViewDepth) {
        const int bombSlot = SpawnObject(ObjectKind::ZoomBomb, x, y, ViewDepth);
        if (GameObject* bomb = ObjectOfKind(bombSlot, ObjectKind::ZoomBomb)) {
            bomb->phase = BurstPhase;
            bomb->alpha = BurstAlpha;
        }
        PlaySoundEffect(SoundId::Burst, -1, -1, -1, -1);
        mine.kind = ObjectKind::FreeSlot;
        if (PlayerState.lockOnTarget == slot) {
            PlayerState.lockOnTarget = -1;
        }
        return -1;
    }
    KeepAboveGround(mine);
    return 0;
}
