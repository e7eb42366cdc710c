// The effects around a timed attack (flash ring, name banner, cut-in
// portrait) and the objects that follow a parent at an offset.
#include <cstdint>

#include "framework/geometry.h"
#include "framework/random.h"
#include "objects/depth_order.h"
#include "objects/effect_steps.h"
#include "objects/effects.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"

namespace {

// The cap that pose 11 of the cut-in portrait fades in to.
constexpr int OpaqueAlpha = 255;

// The banner's resting rows: top and bottom of the screen.
constexpr int BannerTopY = 160;
// A banner sliding up stops at BannerTopY, one sliding down at BannerBottomY; both then rest in
// phase 3.
constexpr int BannerBottomY = 1680;
constexpr int BannerSlideStep = 64;
// A zoomed banner leaves its hold once its age, restarted at 0 by the zoom, exceeds this.
constexpr int BannerHoldTicks = 120;

// Poses 0 to 4 gain 4 alpha per tick while the timer is at most this; the timer is counted up
// first, so 32 ticks add 128.
constexpr int PortraitFadeInTicks = 32;
constexpr int PortraitDriftTicks = 80;
// Drifting velocities lose one unit per tick until they reach this size either way, then stay.
constexpr int PortraitDriftFloor = 8;

constexpr int OrbiterPlanarPull = 32;
constexpr int OrbiterDepthPull = 3;

void Free(GameObject& object)
{
    object.kind = ObjectKind::FreeSlot;
}

int64_t Clamp(int64_t v, int64_t low, int64_t high)
{
    return v < low ? low : (v > high ? high : v);
}

// Grows the ring's scale; past the limit it shows the next, larger frame.
void GrowRing(GameObject& ring, double step, double limit, int nextPhase)
{
    ring.scale += step;
    // The new phase number doubles as the frame base; phases 0 to 2 grow by 0.4, 0.3 and 0.1 up to
    // 6, 8 and 10.
    if (ring.scale > limit) {
        ring.frameBase = nextPhase;
        ring.phase = nextPhase;
        ring.age = 0;
    }
}

// Zooms the banner down from its spawn scale; at 1.0 it holds.
void ZoomBanner(GameObject& banner, int holdPhase)
{
    // From a scale of 2.0, for example, this takes about ten ticks; the clamp makes the hold start
    // at exactly 1.0.
    banner.scale -= 0.1;
    if (banner.scale < 1.0) {
        banner.scale = 1.0;
        banner.phase = holdPhase;
        banner.age = 0;
    }
}

// Moves v one step toward zero but not inside [-8, 8]: 12 becomes 11, -9 becomes -8, and 5 stays
// 5.
int TowardFloor(int v)
{
    if (v > PortraitDriftFloor) {
        return v - 1;
    }
    if (v < -PortraitDriftFloor) {
        return v + 1;
    }
    return v;
}

void SlowDrift(GameObject& portrait)
{
    portrait.velX = TowardFloor(portrait.velX);
    portrait.velY = TowardFloor(portrait.velY);
}

// The parent of a follower: phase holds its slot, state the kind it had.
GameObject* LiveParent(const GameObject& follower)
{
    return ObjectOfKind(follower.phase, follower.state);
}

void PlaceAtParentOffset(GameObject& follower, const GameObject& parent)
{
    follower.posX = AddToWord(parent.posX, follower.anchorX);
    follower.posY = AddToWord(parent.posY, follower.anchorY);
    follower.posZ = AddToWord(parent.posZ, follower.anchorZ);
}

void ReleaseLockOn(int slot)
{
    if (PlayerState.lockOnTarget == slot) {
        PlayerState.lockOnTarget = -1;
    }
}

// A follower that shrank away or left the depth range is removed, and the
// lock-on lets go of it.
int EndFollowerIfDone(int slot, GameObject& follower)
{
    // Returns -1 after freeing, 0 otherwise, so the update functions can return its result as
    // their own.
    if (follower.scale <= 0.0 || follower.posZ < 0 || follower.posZ > FarDepthLimit) {
        ReleaseLockOn(slot);
        Free(follower);
        return -1;
    }
    return 0;
}

}  // namespace

// Returns -1 for a slot outside the pool or once the ring has freed itself; phase 3 keeps growing
// by 0.05 while LowerAlpha takes 3 per tick, until it reports the ring done.
int UpdateFlashRing(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& ring = ObjectPool[slot];
    ring.facing = SpunFacing(ring, 0);
    switch (ring.phase) {
    case 0:
        GrowRing(ring, 0.4, 6.0, 1);
        break;
    case 1:
        GrowRing(ring, 0.3, 8.0, 2);
        break;
    case 2:
        GrowRing(ring, 0.1, 10.0, 3);
        break;
    case 3:
        ring.scale += 0.05;
        if (LowerAlpha(ring, 3)) {
            Free(ring);
            return -1;
        }
        break;
    default:
        break;
    }
    return 0;
}

// Phases 0 to 2 zoom, hold and slide the banner up to the top; phases 10 to 12 do the same toward
// the bottom. Both paths end in phase 3, where the banner stays; this function never frees it.
int UpdateAttackNameBanner(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& banner = ObjectPool[slot];
    switch (banner.phase) {
    case 0:
        ZoomBanner(banner, 1);
        break;
    case 1:
        if (banner.age > BannerHoldTicks) {
            banner.phase = 2;
        }
        break;
    case 2: {
        // Worked in 64 bits so the step cannot overflow; the position is clamped to the row, and
        // the phase changes only once the unclamped value passes it: from 200 the banner lands on
        // 160 and rests.
        const int64_t y = static_cast<int64_t>(banner.posY) - BannerSlideStep;
        banner.posY = static_cast<int>(y < BannerTopY ? BannerTopY : y);
        if (y < BannerTopY) {
            banner.phase = 3;
        }
        break;
    }
    case 10:
        ZoomBanner(banner, 11);
        break;
    case 11:
        if (banner.age > BannerHoldTicks) {
            banner.phase = 12;
        }
        break;
    case 12: {
        const int64_t y = static_cast<int64_t>(banner.posY) + BannerSlideStep;
        banner.posY = static_cast<int>(y > BannerBottomY ? BannerBottomY : y);
        if (y > BannerBottomY) {
            banner.phase = 3;
        }
        break;
    }
    default:
        break;   // resting until its boss removes it
    }
    return 0;
}

int UpdateCutInPortrait(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    // phase: the pose, fixed by the creator.
    GameObject& portrait = ObjectPool[slot];
    portrait.timer = AddToWord(portrait.timer, 1);
    const int pose = portrait.phase;
    if (pose >= 0 && pose <= 4 && portrait.timer <= PortraitFadeInTicks) {
        portrait.alpha = AddToWord(portrait.alpha, 4);
    }
    switch (pose) {
    case 0:
        // Slows, then zooms up and vanishes.
        SlowDrift(portrait);
        if (portrait.timer > PortraitDriftTicks) {
            portrait.velX = 0;
            // After 80 ticks pose 0 stops sideways, keeps its vertical drift, grows by a whole
            // unit of scale a tick and fades by 8 until LowerAlpha ends it.
            portrait.scale += 1.0;
            if (LowerAlpha(portrait, 8)) {
                Free(portrait);
                return -1;
            }
        }
        break;
    case 1:
    case 2:
    case 3:
        if (portrait.timer > PortraitDriftTicks && LowerAlpha(portrait, 4)) {
            Free(portrait);
            return -1;
        }
        break;
    case 4:
        // Slows, then speeds off while fading.
        if (portrait.timer <= PortraitDriftTicks) {
            SlowDrift(portrait);
        } else {
            // Each velocity grows by one unit per tick in its own direction, reversing the earlier
            // slowing.
            portrait.velX = AddToWord(portrait.velX, GetSign(portrait.velX));
            portrait.velY = AddToWord(portrait.velY, GetSign(portrait.velY));
            if (LowerAlpha(portrait, 4)) {
                Free(portrait);
                return -1;
            }
        }
        break;
    case 10:
        // Pose 10 gets no fade-in and is freed whenever its alpha is at most 0, not only after its
        // fade from tick 260 on, so it must start with positive alpha.
        if (portrait.timer > 140) {
            portrait.velX = 0;
        }
        if (portrait.timer > 260) {
            LowerAlpha(portrait, 4);
        }
        if (portrait.alpha <= 0) {
            Free(portrait);
            return -1;
        }
        break;
    case 11:
        // Pose 11 fades in for its first 63 ticks, capped at opaque, and is never freed here.
        if (portrait.timer < 64) {
            const int64_t alpha = static_cast<int64_t>(portrait.alpha) + 4;
            portrait.alpha = static_cast<int>(alpha > OpaqueAlpha ? OpaqueAlpha : alpha);
        }
        break;
    default:
        break;
    }
    portrait.posX = AddToWord(portrait.posX, portrait.velX);
    portrait.posY = AddToWord(portrait.posY, portrait.velY);
    return 0;
}

int UpdateOrbiter(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& orbiter = ObjectPool[slot];
    orbiter.facing = SpunFacing(orbiter, 360);
    if (AdvanceEffectAnimation(orbiter) && orbiter.animLoop == 0) {
        Free(orbiter);
        return -1;
    }

    if (LiveParent(orbiter) != nullptr) {
        // A spring pulls the offset back toward the parent.
        int64_t vx = orbiter.velX;
        int64_t vy = orbiter.velY;
        int64_t vz = orbiter.velZ;
        // The spring acts on every second tick in the plane and every fourth in depth, one unit
        // against the sign of the offset; the result is capped at 32 in the plane and 3 in depth.
        if (orbiter.age % 2 == 0) {
            vx -= GetSign(orbiter.anchorX);
            vy -= GetSign(orbiter.anchorY);
        }
        if (orbiter.age % 4 == 0) {
            vz -= GetSign(orbiter.anchorZ);
        }
        orbiter.velX = static_cast<int>(Clamp(vx, -OrbiterPlanarPull, OrbiterPlanarPull));
        orbiter.velY = static_cast<int>(Clamp(vy, -OrbiterPlanarPull, OrbiterPlanarPull));
        orbiter.velZ = static_cast<int>(Clamp(vz, -OrbiterDepthPull, OrbiterDepthPull));
        // A velocity that has settled to zero gets a random kick, so the orbiter does not rest on
        // its offset.
        if (orbiter.velX == 0 && orbiter.velY == 0 && orbiter.velZ == 0) {
            const int kickX = PickRandom(80) - 40;
            const int kickY = PickRandom(80) - 40;
            const int kickZ = PickRandom(8) - 4;
            orbiter.velX = kickX;
            orbiter.velY = kickY;
            orbiter.velZ = kickZ;
        }
    } else {
        // Without a live parent the orbiter only shrinks, 0.1 per tick, until EndFollowerIfDone
        // frees it at scale 0.
        orbiter.scale -= 0.1;
    }

    orbiter.anchorX = AddToWord(orbiter.anchorX, orbiter.velX);
    orbiter.anchorY = AddToWord(orbiter.anchorY, orbiter.velY);
    orbiter.anchorZ = AddToWord(orbiter.anchorZ, orbiter.velZ);
    // The parent's slot is read even once the parent is gone (it holds its
    // last place until reused); a slot outside the pool leaves the orbiter
    // where it is.
    if (IsPoolSlot(orbiter.phase)) {
        PlaceAtParentOffset(orbiter, ObjectPool[orbiter.phase]);
    }
    return EndFollowerIfDone(slot, orbiter);
}

int UpdatePulsingAttachment(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& attachment = ObjectPool[slot];
    attachment.facing = SpunFacing(attachment, 360);
    // While HitFreezeState is above 1 only the facing turns; the rest of the update is skipped.
    if (HitFreezeState > 1) {
        return -1;
    }
    attachment.velX = 0;
    attachment.velY = 0;
    attachment.velZ = 0;

    const GameObject* parent = LiveParent(attachment);
    if (parent != nullptr) {
        PlaceAtParentOffset(attachment, *parent);
        // timer: the scale mode; bossSlot: the size that mode 3 grows to.
        switch (attachment.timer) {
        // Modes 1 and 2 swing the scale between 1.0 and 1.3 at 0.02 a tick; mode 3 stops at its
        // target and switches to mode 0; mode 4 shrinks until EndFollowerIfDone frees the
        // attachment.
        case 1:
            attachment.scale += 0.02;
            if (attachment.scale > 1.3) {
                attachment.timer = 2;
            }
            break;
        case 2:
            attachment.scale -= 0.02;
            if (attachment.scale < 1.0) {
                attachment.timer = 1;
            }
            break;
        case 3:
            attachment.scale += 0.02;
            if (attachment.scale > attachment.bossSlot) {
                attachment.scale = attachment.bossSlot;
                attachment.timer = 0;
            }
            break;
        case 4:
            attachment.scale -= 0.02;
            break;
        default:
            break;
        }
    } else {
        attachment.scale -= 0.1;
    }
    return EndFollowerIfDone(slot, attachment);
}
