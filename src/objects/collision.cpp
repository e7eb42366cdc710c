#include "objects/collision.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "bosses/timed_attack.h"
#include "flow/flow_globals.h"
#include "flow/developer_build.h"
#include "framework/geometry.h"
#include "framework/input.h"
#include "framework/random.h"
#include "framework/replay.h"
#include "framework/sound.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_shots.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"
#include "platform/platform.h"

namespace {

// Products of box sizes and offsets can pass 64 bits on damaged words.
using Wide = __int128;

constexpr int DeflectedShotSpeed = 400;
constexpr int ShotCircleAllowance = 240;
constexpr int PlayerCircleAllowance = 80;
constexpr int SegmentAllowance = 40;
constexpr int TrippedState = 3;
constexpr int CollectedItemTypes = 3;   // SceneWork[1..3]
constexpr int ItemsLeftWord = 4;

// Corners included; the corners are 32-bit words as the game forms them.
struct HitBox {
    int left;
    int top;
    int right;
    int bottom;
};

HitBox ObjectHitBox(const GameObject& o)
{
    return HitBox{AddWords(o.posX, o.hitX1), AddWords(o.posY, o.hitY1), AddWords(o.posX, o.hitX2),
                  AddWords(o.posY, o.hitY2)};
}

bool BoxesOverlap(const HitBox& a, const HitBox& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The half of the box that counts for shapes 2-5, the test point (px, py)
// taken relative to the box's top-left corner. The slope is an integer, so a
// box wider than high is cut along its top or bottom edge.
bool InCountingHalf(int shape, const HitBox& box, int px, int py)
{
    const int64_t width = static_cast<int64_t>(box.right) - box.left;
    const int64_t height = static_cast<int64_t>(box.bottom) - box.top;
    if (width == 0) {
        return false;
    }
    const Wide u = static_cast<int64_t>(px) - box.left;
    const Wide v = static_cast<int64_t>(py) - box.top;
    const Wide slope = height / width;
    switch (shape) {
    case HitShape::CutLowerRight:
        return -slope * u + height <= v;
    case HitShape::CutLowerLeft:
        return slope * u <= v;
    case HitShape::CutUpperRight:
        return slope * u >= v;
    case HitShape::CutUpperLeft:
        return -slope * u + height >= v;
    default:
        return false;
    }
}

// Shape 7: a thin segment between two screen-plane points, against the
// player's box and its centre.
bool SegmentTouches(const GameObject& o, const HitBox& player, int pcx, int pcy)
{
    int xL = o.hitX1, yL = o.hitY1, xR = o.hitX2, yR = o.hitY2;
    if (!(o.hitX2 > o.hitX1)) {
        xL = o.hitX2;
        yL = o.hitY2;
        xR = o.hitX1;
        yR = o.hitY1;
    }
    if (xL == xR) {
        return false;
    }
    if (player.left > xR || player.right < xL) {
        return false;
    }
    if (yL < yR && (player.top > yR || yL > player.bottom)) {
        return false;
    }
    if (yL > yR && (yL < player.top || player.bottom < yR)) {
        return false;
    }
    const Wide slope = (static_cast<int64_t>(yR) - yL) / (static_cast<int64_t>(xR) - xL);
    const Wide d = slope * (static_cast<int64_t>(pcx) - xL) - (static_cast<int64_t>(pcy) - yL);
    return d >= -SegmentAllowance && d <= SegmentAllowance;
}

// The shot bounces off upwards: one random draw per deflection.
void DeflectPlayerShot(PlayerShot& shot)
{
    shot.state = PlayerShotState::Deflected;
    shot.age = 0;
    shot.velZ = 0;
    const int direction = (PickRandom(180) + 270) % 360;
    shot.velX = TruncateWord(SinTable[direction] * DeflectedShotSpeed);
    shot.velY = TruncateWord(-CosTable[direction] * DeflectedShotSpeed);
}

bool InSweep(int64_t depth, int64_t nearEnd, int64_t farEnd)
{
    return depth >= nearEnd && depth <= farEnd;
}

// Whether the shot's box hits o by o's shape, and the damage that deals:
// the shot's power, or 1 for the cut boxes and shape 6.
bool ShotTouches(const GameObject& o, const HitBox& shotBox, int sx, int sy, int64_t halfWidth, int power,
                 int* damage)
{
    switch (o.hitShape) {
    case HitShape::Box:
        *damage = power;
        return BoxesOverlap(shotBox, ObjectHitBox(o));
    case HitShape::Circle:
        *damage = power;
        return GetDistance(sx, sy, o.posX, o.posY) <= halfWidth + o.hitY2 + ShotCircleAllowance;
    case HitShape::CutLowerRight:
    case HitShape::CutLowerLeft:
    case HitShape::CutUpperRight:
    case HitShape::CutUpperLeft: {
        const HitBox box = ObjectHitBox(o);
        *damage = 1;
        return BoxesOverlap(shotBox, box) && InCountingHalf(o.hitShape, box, sx, sy);
    }
    case HitShape::WeakBox:
        *damage = 1;
        return BoxesOverlap(shotBox, ObjectHitBox(o));
    default:
        return false;   // segments and unknown shapes: only a locked shot hits them
    }
}

bool TouchesPlayer(const GameObject& o, const HitBox& player, int pcx, int pcy)
{
    switch (o.hitShape) {
    case HitShape::Box:
    case HitShape::WeakBox:
        return BoxesOverlap(player, ObjectHitBox(o));
    case HitShape::Circle:
        return GetDistance(pcx, pcy, o.posX, o.posY) <= static_cast<int64_t>(o.hitY2) + PlayerCircleAllowance;
    case HitShape::CutLowerRight:
    case HitShape::CutLowerLeft:
    case HitShape::CutUpperRight:
    case HitShape::CutUpperLeft: {
        const HitBox box = ObjectHitBox(o);
        return BoxesOverlap(player, box) && InCountingHalf(o.hitShape, box, pcx, pcy);
    }
    case HitShape::Segment:
        return SegmentTouches(o, player, pcx, pcy);
    default:
        return false;
    }
}

bool IsPlayerKind(int kind)
{
    switch (kind) {
    case ObjectKind::PlayerShip:
    case ObjectKind::FlyingMount:
    case ObjectKind::GroundVehicle:
        return true;
    default:
        return false;
    }
}

void CollectItem(GameObject& item)
{
    item.kind = ObjectKind::FreeSlot;
    // The item's type picks its counter; a type outside them counts nowhere.
    if (item.phase >= 0 && item.phase < CollectedItemTypes) {
        SceneWork[1 + item.phase] = AddWords(SceneWork[1 + item.phase], 1);
    }
    PlaySoundEffect(SoundId::ItemCollect, -1, -1, -1, -1);
    SceneWork[ItemsLeftWord] = AddWords(SceneWork[ItemsLeftWord], -1);
}

void TripPlayer(GameObject& player)
{
    player.state = TrippedState;
    player.timer = 0;
    player.animFrame = 0;
    player.animPeriod = 6;
    if (VoiceMode != 0 && IsSoundPlaying(SoundEffectHandles[SoundId::VoicePlayerTrip]) == 0) {
        PlaySoundEffect(SoundId::VoicePlayerTrip, -1, -1, -1, -1);
    }
}

// The player turns into the crash object in place, keeps the scroll for the
// crash sequence and drops an item; the world freezes from the next frame.
void HitPlayer(GameObject& player, int pcx, int pcy)
{
    player.hitPoints = AddWords(player.hitPoints, -1);
    player.kind = ObjectKind::PlayerCrash;
    player.phase = 0;
    player.age = 0;
    if (VoiceMode != 0) {
        PlaySoundEffect(SoundId::VoicePlayerHit, -1, -1, -1, -1);
    }
    HitFreezeState = 1;
    player.anchorX = ScrollState.lateralSpeed;
    player.anchorY = ScrollState.forwardSpeed;
    ScrollState.lateralSpeed = 0;
    ScrollState.forwardSpeed = 0;
    player.anchorZ = SpawnObject(ObjectKind::DroppedItem, pcx, pcy, player.posZ);
    FailTimedAttack();
}

}  // namespace

int HitTestPlayerShots()
{
    // A key holds depth and slot, so equal keys are equal entries and any
    // sort orders like a stable one: nearest first, then the lower slot.
    std::sort(DepthOrderList, DepthOrderList + DepthOrderCount);
    for (int entry = 0; entry < PlayerShotCount; entry++) {
        const PlayerShot& shot = PlayerShots[entry];
        if (shot.type == 0 || shot.power <= 0 || shot.state == PlayerShotState::New ||
            shot.state == PlayerShotState::Deflected) {
            continue;
        }
        const SpriteSet& set = ShotSpriteSetOfType(shot.type);
        HitTestOneShot(entry, AddWords(shot.posX, set.hitX1), AddWords(shot.posY, set.hitY1),
                       AddWords(shot.posX, set.hitX2), AddWords(shot.posY, set.hitY2), shot.posZ, shot.velZ);
    }
    return 0;
}

int HitTestOneShot(int entry, int x1, int y1, int x2, int y2, int z, int velZ)
{
    if (entry < 0 || entry >= PlayerShotCount) {
        return -1;
    }
    PlayerShot& shot = PlayerShots[entry];
    const HitBox shotBox{x1, y1, x2, y2};
    const int sx = static_cast<int>((static_cast<int64_t>(x1) + x2) / 2);
    const int sy = static_cast<int>((static_cast<int64_t>(y1) + y2) / 2);
    const int64_t halfWidth = std::llabs(static_cast<int64_t>(x1) - x2) / 2;
    const int64_t sweepNear = static_cast<int64_t>(z) - velZ;
    const int64_t sweepFar = z;

    for (int k = 0; k < DepthOrderCount; k++) {
        const int slot = SlotOfDepthKey(DepthOrderList[k]);
        if (!IsPoolSlot(slot)) {
            continue;
        }
        // Objects freed earlier in this frame are still listed and are
        // tested with what their slot holds.
        GameObject& o = ObjectPool[slot];
        if (o.hitMode == HitMode::PassThrough || o.collisionClass == CollisionClass::None ||
            o.collisionClass == CollisionClass::Item || o.collisionClass == CollisionClass::Harmless ||
            o.posZ < ViewDepth) {
            continue;
        }
        int damage = 0;
        if (PlayerShotTargets[entry].slot == slot && o.posZ <= z) {
            damage = shot.power;   // the locked target, once reached in depth
        } else {
            const int64_t previousDepth = static_cast<int64_t>(o.posZ) - o.velZ + ScrollState.forwardSpeed;
            if (!InSweep(o.posZ, sweepNear, sweepFar) && !InSweep(previousDepth, sweepNear, sweepFar)) {
                continue;
            }
            if (!ShotTouches(o, shotBox, sx, sy, halfWidth, shot.power, &damage)) {
                continue;
            }
        }

        EndPlayerShotLink(entry);
        if (o.hitMode == HitMode::Normal) {
            const int64_t left = static_cast<int64_t>(o.hitPoints) - damage;
            o.hitPoints = static_cast<int>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
            o.hitReaction = 2;
            if (o.hitPoints > 0) {
                DeflectPlayerShot(shot);
            } else {
                shot.type = 0;
            }
        } else {
            o.hitReaction = 1;
            DeflectPlayerShot(shot);
        }
        return slot;
    }
    return -1;
}

int HitTestPlayerAgainstObjects()
{
    if (!IsPoolSlot(FocusObject)) {
        return -1;
    }
    GameObject& player = ObjectPool[FocusObject];
    if (!IsPlayerKind(player.kind) || player.hitMode != 0 || HitFreezeState > 0) {
        return -1;
    }
    const HitBox box = ObjectHitBox(player);
    const int pcx = static_cast<int>((static_cast<int64_t>(box.left) + box.right) / 2);
    const int pcy = static_cast<int>((static_cast<int64_t>(box.top) + box.bottom) / 2);

    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        // The player is in the pool too: a mount spawned solid (the final
        // stage's vehicle) must not run into herself once she rides it.
        if (slot == FocusObject) {
            continue;
        }
        GameObject& o = ObjectPool[slot];
        if (o.kind == ObjectKind::FreeSlot || o.collisionClass == CollisionClass::None || o.offPlane == 1) {
            continue;
        }
        if (o.collisionClass != CollisionClass::Item && o.collisionClass != CollisionClass::EnemyBullet &&
            o.hitMode == HitMode::PassThrough) {
            continue;
        }
        if (!TouchesPlayer(o, box, pcx, pcy)) {
            continue;
        }
        switch (o.collisionClass) {
        case CollisionClass::Harmless:
            break;
        case CollisionClass::Item:
            CollectItem(o);   // several items can go in one tick
            break;
        default:
            // A replay or demo plays back as it was recorded, where she was hit.
            if (DeveloperBuildFlag != 0 && DeveloperInvincibility != 0 &&
                ReplayState < ReplayStateValue::StartPlayback) {
                break;
            }
            o.offPlane = 1;   // touches once per tick
            if (o.tripsPlayer == 1) {
                TripPlayer(player);
            } else {
                HitPlayer(player, pcx, pcy);
            }
            return 0;
        }
    }
    return 0;
}
