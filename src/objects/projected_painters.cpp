// The single-sprite painters of the depth: the lockable objects with their
// screen cache and ground shadow, and the plain, blended, glowing and
// stretched variants.
#include "objects/projected_painters.h"

#include <cstdint>

#include "framework/draw_queue.h"
#include "framework/geometry.h"
#include "objects/object_pool.h"
#include "objects/projection.h"

namespace {

// The frame index, within the object's own sprite set, of the glow picture that PaintWarpInGlow
// blends over the object.
constexpr int GlowFrame = 62;

// The shared path of the lockable painters. ProjectedObjectToPaint rejects dead slots, objects
// nearer than ViewDepth and missing sprite sets. The object is then queued about the set's centre
// at depth scale times its own scale, opaque or blended, and only after that is it made lockable,
// cached for the lock-on search and given a ground shadow.
int PaintLockableObject(int slot, bool blended, int alpha, int blendMode)
{
    const SpriteSet* set = nullptr;
    GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const double s = DepthScale(object->posZ);
    int sx = 0;
    int sy = 0;
    ProjectObjectCentre(*object, *set, s, &sx, &sy);
    const int layer = DepthLayer(object->posZ);
    const int handle = ObjectFrameHandle(*object, *set);
    // Any nonzero mirrored value is passed on as 1.
    const int turn = object->mirrored != 0 ? 1 : 0;
    if (!blended) {
        QueueSpriteRotatedAbout(layer, sx, sy, set->centreX, set->centreY, s * object->scale, DrawnAngle(*object),
                                handle, 1, turn, object->posZ, 0);
    } else {
        QueueSpriteRotatedAboutBlended(layer, sx, sy, set->centreX, set->centreY, s * object->scale,
                                       DrawnAngle(*object), handle, 1, turn, object->posZ, alpha, blendMode, 0);
    }
    // This is reached only once the sprite is queued, so an object rejected above is never raised
    // to lock state 1 here.
    RaiseLockState(*object);
    // For a box object sx, sy is already the projected centre, and the cache adds s times half the
    // set size again: with s 0.5, width 64 and sx 100, screenX becomes 116.
    WriteScreenCache(*object, sx, sy, s, set->width, set->height);
    QueueObjectShadow(*object, *set, s);
    // Every path returns -1, whether or not anything was drawn.
    return -1;
}

}  // namespace

int PaintProjectedObject(int slot)
{
    return PaintLockableObject(slot, false, 255, 0);
}

int PaintProjectedObjectBlended(int slot, int alpha, int blendMode)
{
    return PaintLockableObject(slot, true, alpha, blendMode);
}

// This only draws: no lock state, screen cache or shadow is written for the object.
int PaintProjectedSpriteBlended(int slot, int alpha, int blendMode)
{
    const SpriteSet* set = nullptr;
    const GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const double s = DepthScale(object->posZ);
    int sx = 0;
    int sy = 0;
    ProjectObjectCentre(*object, *set, s, &sx, &sy);
    QueueSpriteRotatedAboutBlended(DepthLayer(object->posZ), sx, sy, set->centreX, set->centreY, s * object->scale,
                                   DrawnAngle(*object), ObjectFrameHandle(*object, *set), 1,
                                   object->mirrored != 0 ? 1 : 0, object->posZ, alpha, blendMode, 0);
    return -1;
}

// The projected raw position is the anchor, so with hit shape 1 the stored centre lands on the
// set's centre, which is used as the pivot.
int PaintProjectedSprite(int slot)
{
    const SpriteSet* set = nullptr;
    const GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const double s = DepthScale(object->posZ);
    // Box objects are anchored, scaled and turned about their top-left corner.
    QueueSpriteRotatedAbout(DepthLayer(object->posZ), ProjectX(RelativeX(*object), s),
                            ProjectY(RelativeY(*object), s), CornerPivotX(*object, *set), CornerPivotY(*object, *set),
                            s * object->scale, DrawnAngle(*object), ObjectFrameHandle(*object, *set), 1,
                            object->mirrored != 0 ? 1 : 0, object->posZ, 0);
    return -1;
}

int PaintWarpInGlow(int slot, int timer)
{
    const SpriteSet* set = nullptr;
    const GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    // Phases 10 and 11 are the flash of the spawner that hands over hit
    // points: it shows like phases 0 and 1.
    bool sprite = false;
    switch (object->phase) {
    case 0:
    case 10:
        break;
    case 1:
    case 11:
        sprite = true;
        break;
    default:
        // Any other phase queues nothing, the glow included.
        return -1;
    }
    const double s = DepthScale(object->posZ);
    int sx = 0;
    int sy = 0;
    ProjectObjectCentre(*object, *set, s, &sx, &sy);
    const int layer = DepthLayer(object->posZ);
    const double angle = DrawnAngle(*object);
    const int turn = object->mirrored != 0 ? 1 : 0;
    if (sprite) {
        // The object's own frame is drawn at plain depth scale, without object->scale, which only
        // the glow uses.
        QueueSpriteRotatedAbout(layer, sx, sy, set->centreX, set->centreY, s, angle,
                                ObjectFrameHandle(*object, *set), 1, turn, object->posZ, 0);
    }
    // timer is the glow's alpha, drawn under blend mode 1.
    QueueSpriteRotatedAboutBlended(layer, sx, sy, set->centreX, set->centreY, s * object->scale, angle,
                                   FrameHandle(set, GlowFrame), 1, turn, object->posZ, timer, 1, 0);
    return -1;
}

// Each hit-box corner is projected on its own, so the stretched picture fills the projected box.
// The width is s times (hitX2 - hitX1) before truncation, for example 100 at s 0.5 for a 200-unit
// box. No rotation, mirroring or object scale applies.
int PaintProjectedHitBoxQuad(int slot)
{
    const SpriteSet* set = nullptr;
    const GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const double s = DepthScale(object->posZ);
    const int64_t x = RelativeX(*object);
    const int64_t y = RelativeY(*object);
    QueueSpriteStretched(DepthLayer(object->posZ), ProjectX(x + object->hitX1, s), ProjectY(y + object->hitY1, s),
                         ProjectX(x + object->hitX2, s), ProjectY(y + object->hitY2, s),
                         ObjectFrameHandle(*object, *set), 1, object->posZ, 0);
    return -1;
}
