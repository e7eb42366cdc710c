// The expanding orb: flies in to the player plane (or stops at the spawn
// depth), swells and turns harmful, then shrinks away. Plain orbs hold and
// shake the screen, homing orbs drift at the player, sweeping orbs roll to a
// screen edge.
#include <cstdint>

#include "bosses/boss_updates.h"
#include "framework/draw_queue.h"
#include "framework/geometry.h"
#include "framework/random.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/effect_steps.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scripted_motion.h"
#include "objects/word_arithmetic.h"

namespace {

// Phases: each behaviour flies in, then swells (and holds or rolls), then
// shrinks.
constexpr int PlainFlyIn = 0;
constexpr int PlainHold = 1;
constexpr int PlainShrink = 2;
constexpr int HomingFlyIn = 10;
constexpr int HomingHold = 11;
constexpr int HomingShrink = 12;
constexpr int SweepRightFlyIn = 50;
constexpr int SweepRightRoll = 51;
constexpr int SweepRightShrink = 52;
constexpr int SweepLeftFlyIn = 55;
constexpr int SweepLeftRoll = 56;
constexpr int SweepLeftShrink = 57;

constexpr double ScaleStep = 0.05;
constexpr double HoldSize = 2.0;
constexpr double RollSize = 1.0;
constexpr int HoldFrames = 180;
constexpr int HomingDrift = 8;
constexpr int ScreenRightEdge = 2560;
// The collisionClass value that makes the orb hurt; the phase changes set 0 instead.
constexpr int Harmful = 4;

void StopMotion(GameObject& orb)
{
    orb.velX = 0;
    orb.velY = 0;
    orb.velZ = 0;
}

void FreeOrb(int slot)
{
    ObjectPool[slot].kind = ObjectKind::FreeSlot;
    // A lock-on that names this slot is dropped, so the player does not keep targeting a freed
    // slot.
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
}

void FlyIn(int slot, GameObject& orb)
{
    // The phases of each behaviour are consecutive, so phase + 1 leads from the fly-in to the next
    // phase: 0 to 1, 10 to 11, 50 to 51 and 55 to 56.
    const int next = orb.phase + 1;
    MoveObjectStoppingAtPlane(slot);
    // Either depth limit clamps the orb and ends the fly-in; an orb that crosses neither stays in
    // its fly-in phase.
    if (orb.posZ >= SpawnDepth) {
        orb.posZ = SpawnDepth;
        StopMotion(orb);
        orb.countdown = 0;
        orb.phase = next;
    }
    if (orb.posZ <= ViewDepth) {
        orb.posZ = ViewDepth;
        StopMotion(orb);
        orb.countdown = 0;
        orb.phase = next;
    }
}

void HoldSwollen(int slot, GameObject& orb, bool homing)
{
    orb.countdown = AddWords(orb.countdown, 1);
    // FlyIn zeroed the countdown, so the 180 frames count from the end of the fly-in.
    if (orb.countdown == HoldFrames) {
        orb.phase = homing ? HomingShrink : PlainShrink;
        orb.collisionClass = 0;
    }
    const int shakeX = PickRandom(4);
    const int shakeY = PickRandom(4);
    // The screen shake is global. Each swollen orb overwrites it every frame, and only ShrinkAway
    // sets it back to 0 when it frees the orb.
    ScreenShakeX = shakeX - 2;
    ScreenShakeY = shakeY - 2;
    orb.scale += ScaleStep;
    if (orb.scale >= HoldSize) {
        // The collisionClass test aims the homing orb once, on the first frame it reaches full
        // size; later frames keep that drift.
        if (homing && orb.collisionClass != Harmful) {
            // Aimed at the player's corner point, not her centre.
            const int b = GetBearing(orb.posX, orb.posY, PlayerRecord.posX, PlayerRecord.posY);
            orb.velX = TruncateWord(SinTable[b] * HomingDrift);
            // The tables give the bearing's x and y parts, with y negated so that bearing 0 points
            // up the screen; each is scaled by 8 and truncated.
            orb.velY = TruncateWord(-CosTable[b] * HomingDrift);
            orb.angle = b;
        }
        orb.scale = HoldSize;
        orb.collisionClass = Harmful;
    }
    if (homing) {
        orb.velZ = 0;
    } else {
        // Plain orbs are stopped every frame. Homing orbs keep their x and y drift and lose only
        // their depth motion.
        StopMotion(orb);
    }
    MoveObjectStoppingAtPlane(slot);
}

// False when the orb has shrunk to nothing and is gone.
bool ShrinkAway(int slot, GameObject& orb, bool homing)
{
    orb.scale -= ScaleStep;
    // The scale falls by 0.05 a frame, so an orb shrinking from 2.0 lasts about 40 frames. The
    // test uses <= because the double may not land exactly on 0.
    if (orb.scale <= 0.0) {
        ScreenShakeX = 0;
        ScreenShakeY = 0;
        FreeOrb(slot);
        return false;
    }
    const int shakeX = PickRandom(2);
    const int shakeY = PickRandom(2);
    ScreenShakeX = shakeX - 1;
    ScreenShakeY = shakeY - 1;
    if (!homing) {
        StopMotion(orb);
    }
    MoveObjectStoppingAtPlane(slot);
    return true;
}

void SwellAndRoll(int slot, GameObject& orb, bool rightward)
{
    // The edge test runs before the swell, so the orb stops on the first frame it is at or past x
    // 2560, or at or below 0.
    const bool atEdge = rightward ? orb.posX >= ScreenRightEdge : orb.posX <= 0;
    if (atEdge) {
        orb.phase = rightward ? SweepRightShrink : SweepLeftShrink;
        orb.collisionClass = 0;
        orb.velX = 0;
    }
    orb.scale += ScaleStep;
    if (orb.scale >= RollSize) {
        if (orb.collisionClass != Harmful) {
            // The leftward speed is negated in 64 bits and then wrapped to a word.
            orb.velX = rightward ? orb.speed : WrapWord(-static_cast<int64_t>(orb.speed));
            orb.velY = 0;
        }
        orb.scale = RollSize;
        orb.collisionClass = Harmful;
    }
    orb.velZ = 0;
    MoveObjectStoppingAtPlane(slot);
}

// The sweeping orb shrinks without touching the shake.
bool ShrinkAfterRoll(int slot, GameObject& orb)
{
    orb.scale -= ScaleStep;
    if (orb.scale <= 0.0) {
        FreeOrb(slot);
        return false;
    }
    StopMotion(orb);
    MoveObjectStoppingAtPlane(slot);
    return true;
}

}  // namespace

int UpdateExpandingOrb(int slot)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::ExpandingOrb);
    if (found == nullptr) {
        return -1;
    }
    GameObject& orb = *found;
    // Facing turns by spinRate a frame and the modulo keeps it below 360 (350 plus 10 gives 0). A
    // negative sum stays negative, because % in C++ keeps the sign.
    orb.facing = static_cast<int>((static_cast<int64_t>(orb.facing) + orb.spinRate) % 360);
    if (AdvanceEffectAnimation(orb) && orb.animLoop == 0) {
        FreeOrb(slot);
        return -1;
    }
    // The freeze is checked after the facing and animation steps, so those keep running while the
    // world is frozen.
    if (HitFreezeState >= 2) {
        return -1;
    }
    switch (orb.phase) {
    case PlainFlyIn:
    case HomingFlyIn:
    case SweepRightFlyIn:
    case SweepLeftFlyIn:
        FlyIn(slot, orb);
        break;
    case PlainHold:
    case HomingHold:
        HoldSwollen(slot, orb, orb.phase == HomingHold);
        break;
    case PlainShrink:
    case HomingShrink:
        // A freed orb returns at once, so the hit size and depth checks below never read its freed
        // slot.
        if (!ShrinkAway(slot, orb, orb.phase == HomingShrink)) {
            return 0;
        }
        break;
    case SweepRightRoll:
    case SweepLeftRoll:
        SwellAndRoll(slot, orb, orb.phase == SweepRightRoll);
        break;
    case SweepRightShrink:
    case SweepLeftShrink:
        if (!ShrinkAfterRoll(slot, orb)) {
            return 0;
        }
        break;
    default:
        break;
    }
    // The hit extent follows the current scale: 0.7 times the sprite radius times the scale, so a
    // radius of 100 at scale 2.0 gives 140.
    orb.hitY2 = TruncateWord(SpriteSetTable[ObjectKind::ExpandingOrb].radius * orb.scale * 0.7);
    // Orbs with a negative depth or a depth past FarDepthLimit are freed, and the update returns
    // -1, as it does when the slot holds no orb.
    if (orb.posZ < 0 || orb.posZ > FarDepthLimit) {
        FreeOrb(slot);
        return -1;
    }
    return 0;
}
