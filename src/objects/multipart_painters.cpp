// Painters of the depth objects built of several sprites: stacked layers,
// side parts and limbs, tethers of links, a pillar, an arm from its anchor,
// an orb trailing back into the depth.
#include <algorithm>
#include <cstdint>

#include "framework/draw_queue.h"
#include "framework/frame_pacing.h"
#include "framework/geometry.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/projected_painters.h"
#include "objects/projection.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/word_arithmetic.h"

namespace {

constexpr int MountLayerFrames[4] = {4, 3, 1, 0};
constexpr int VehicleLayerFrames[5] = {5, 3, 1, 0, 0};
constexpr int VehicleLayerBob[5] = {0, -8, 0, 0, 8};
constexpr int Boss1LayerFrames[3] = {1, 0, 2};
// Pixels; the last entry is the shadow.
constexpr int PodLayerWidths[6] = {116, 164, 161, 141, 239, 239};
constexpr int PodLayerHeights[6] = {127, 144, 108, 162, 183, 63};
constexpr int PodLayerOffsetX[5] = {0, 6, 11, 1, 0};
constexpr int PodLayerOffsetY[5] = {0, -4, 40, 73, 65};
// Boss 8's third limb by state 8..15.
constexpr int Boss8LimbHeights[8] = {57, 54, 50, 40, 30, 20, 10, 0};

constexpr int64_t GroundLine = 1920;
constexpr int NoStereo = -1;
constexpr int LockedByShot = 2;

// v mod m, never negative: the ages and timers it is taken of count up
// from 0.
int AgeMod(int age, int m)
{
    const int r = WordModulo(age, m);
    return r < 0 ? r + m : r;
}

int Turn(const GameObject& object)
{
    return object.mirrored != 0 ? 1 : 0;
}

// The layered painters raise any lock state but 2 (locked by a shot).
void RaiseLayeredLockState(GameObject& object)
{
    if (object.lockState != LockedByShot) {
        object.lockState = 1;
    }
}

// The layered cache is not projected: the base point itself with hit shape
// 1, else moved by half the set's size at the last layer's scale.
void WriteLayeredCache(GameObject& object, const SpriteSet& set, int64_t baseX, int64_t baseY, double lastScale)
{
    if (object.hitShape == 1) {
        object.screenX = WrapWord(baseX);
        object.screenY = WrapWord(baseY);
        return;
    }
    object.screenX = TruncateWord(static_cast<double>(baseX) + lastScale * (set.width / 2));
    object.screenY = TruncateWord(static_cast<double>(baseY) + lastScale * (set.height / 2));
}

int64_t GroundDistance(const GameObject& object, int addend)
{
    return GroundLine - object.posY + (object.hitShape != 0 ? addend : 0);
}

// a + (i - az) * (b - a) / (objectZ - az), multiplied before the truncating
// division; 128 bits hold any product of words.
int64_t TetherPoint(int64_t a, int64_t b, int64_t i, int64_t az, int64_t objectZ)
{
    const __int128 num = static_cast<__int128>(i - az) * (b - a);
    return a + static_cast<int64_t>(num / (objectZ - az));
}

// The point i of n steps from a to b; a itself when n is 0.
int64_t TrailPoint(int64_t a, int64_t b, int64_t i, int64_t n)
{
    if (n == 0) {
        return a;
    }
    const __int128 num = static_cast<__int128>(i) * (b - a);
    return a + static_cast<int64_t>(num / n);
}

// The object's sprite anchored at its top-left corner (or centre with hit
// shape 1); its projected point in sx, sy.
void QueueCornerSprite(const GameObject& object, const SpriteSet& set, double s, int* sx, int* sy)
{
    *sx = ProjectX(RelativeX(object), s);
    *sy = ProjectY(RelativeY(object), s);
    QueueSpriteRotatedAbout(DepthLayer(object.posZ), *sx, *sy, CornerPivotX(object, set), CornerPivotY(object, set),
                            s * object.scale, DrawnAngle(object), ObjectFrameHandle(object, set), 1, Turn(object),
                            object.posZ, 0);
}

// Lock, screen cache and the shadow of a sprite drawn at its corner.
void FinishCornerSprite(GameObject& object, const SpriteSet& set, double s, int sx, int sy)
{
    RaiseLockState(object);
    WriteScreenCache(object, sx, sy, s, set.width, set.height);
    QueueObjectShadow(object, set, s);
}

// The anchor of a pod: the boss of the fight plus the pod's offset. False
// while no first form of boss 6 holds the list's first entry.
bool PodAnchor(const GameObject& pod, int64_t* ax, int64_t* ay, int64_t* az)
{
    const GameObject* boss = ObjectOfKind(BossList[0][0], ObjectKind::Boss6FirstForm);
    if (boss == nullptr) {
        return false;
    }
    *ax = static_cast<int64_t>(boss->posX) + pod.anchorX;
    *ay = static_cast<int64_t>(boss->posY) + pod.anchorY;
    *az = static_cast<int64_t>(boss->posZ) + pod.anchorZ;
    return true;
}

// The object's sprite, then one link per depth unit back to its anchor,
// each with its own ground shadow. No links when the object's own shadow
// is not drawn.
int PaintTetheredObject(int slot, bool pod)
{
    const SpriteSet* set = nullptr;
    GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const double s = DepthScale(object->posZ);
    int sx = 0;
    int sy = 0;
    QueueCornerSprite(*object, *set, s, &sx, &sy);
    RaiseLockState(*object);
    WriteScreenCache(*object, sx, sy, s, set->width, set->height);
    if (!QueueObjectShadow(*object, *set, s)) {
        return -1;
    }
    int64_t ax = object->anchorX;
    int64_t ay = object->anchorY;
    int64_t az = object->anchorZ;
    if (pod && !PodAnchor(*object, &ax, &ay, &az)) {
        return -1;
    }
    const int pivotX = CornerPivotX(*object, *set);
    const int pivotY = CornerPivotY(*object, *set);
    const int64_t z = object->posZ;
    for (int64_t i = z + 1; i <= az; i++) {
        // Two requests per depth unit: a long tether ends where the queue does.
        if (DrawQueueFull()) {
            break;
        }
        const int64_t lx = TetherPoint(ax, object->posX, i, az, z);
        const int64_t ly = TetherPoint(ay, object->posY, i, az, z);
        const double si = DepthScale(i);
        const int frame = pod && i > z + 1 ? 2 : 1;
        const int stereo = pod ? DepthWord(i) : object->posZ;
        QueueSpriteRotatedAbout(DepthLayer(i), ProjectX(lx - ScrollState.cameraX, si),
                                ProjectY(ly - ScrollState.cameraY, si), pivotX, pivotY, si * object->scale,
                                object->facing, FrameHandle(set, frame), 1, Turn(*object), stereo, 0);
        const int64_t shadowY = ly - set->centreY;
        QueueShadowOnGround(ProjectX(lx - set->centreX - ScrollState.cameraX, si),
                            ProjectY(shadowY - ScrollState.cameraY, si), si, GroundLine - shadowY, set->width,
                            set->shadowHeight, set->shadow, stereo);
    }
    return -1;
}

// Boss 7's body with its two side pods while it shows frames 0-3.
int PaintBoss7Body(int slot, bool afterimage)
{
    const SpriteSet* set = nullptr;
    GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const int64_t f = static_cast<int64_t>(object->frameBase) + object->animFrame;
    int pivotX = 0;
    int pivotY = 0;
    if (object->hitShape == 1) {
        pivotX = set->centreX;
        pivotY = set->centreY;
        if (f == 5 || f == 9) {
            pivotX = 216;
            pivotY = 520;
        } else if (f == 6 || f == 10) {
            pivotX = 216;
            pivotY = 312;
        } else if (f >= 12 && f <= 19) {
            pivotX = 456;
            pivotY = 288;
        }
    }
    const double s = DepthScale(object->posZ);
    const int sx = ProjectX(RelativeX(*object), s);
    const int sy = ProjectY(RelativeY(*object), s);
    const int layer = DepthLayer(object->posZ);
    const double scale = s * object->scale;
    const double angle = DrawnAngle(*object);
    struct Part {
        int x;
        int y;
        int cx;
        int cy;
        int handle;
    };
    Part parts[3] = {{sx, sy, pivotX, pivotY, FrameHandle(set, f)}};
    int count = 1;
    if (f < 4) {
        parts[count++] = {TruncateWord(sx - 264 * s), TruncateWord(sy - 184 * s), 120, 120, FrameHandle(set, 60)};
        parts[count++] = {TruncateWord(sx + 248 * s), TruncateWord(sy - 176 * s), 120, 120, FrameHandle(set, 61)};
    }
    for (int k = 0; k < count; k++) {
        const Part& part = parts[k];
        if (afterimage) {
            QueueSpriteRotatedAboutBlended(layer, part.x, part.y, part.cx, part.cy, scale, angle, part.handle, 1,
                                           Turn(*object), object->posZ, object->alpha, object->blendMode, 0);
        } else {
            QueueSpriteRotatedAbout(layer, part.x, part.y, part.cx, part.cy, scale, angle, part.handle, 1,
                                    Turn(*object), object->posZ, 0);
        }
    }
    if (!afterimage) {
        FinishCornerSprite(*object, *set, s, sx, sy);
    }
    return -1;
}

// The stacked mounts: four layers at the depth offsets named, nearest first,
// each with its frame; the frame of one layer flickers with the age and that
// of another changes every four ticks. The vehicle's layers spread sideways
// with its motion, lift with its body and bob; it has no layer 3.
struct StackedMountLayout {
    int layers[4];
    const int* frames;     // by depth offset
    int flickerLayer;      // frame + age mod 2
    int turnLayer;         // frame + (age / 4) mod 2
    bool spreads;
};

constexpr StackedMountLayout FlyingMountLayout = {{0, 1, 2, 3}, MountLayerFrames, 0, 2, false};
constexpr StackedMountLayout GroundVehicleLayout = {{0, 1, 2, 4}, VehicleLayerFrames, 1, 2, true};

// The layers, then the lock-on state and the screen cache from the last
// layer drawn, and the ground shadow: a circle's shadow is placed from its
// centre at the depth of the last layer.
int PaintStackedMount(int slot, const StackedMountLayout& layout)
{
    const SpriteSet* set = nullptr;
    GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const int64_t rx = RelativeX(*object);
    const int64_t ry = RelativeY(*object);
    const double angle = DrawnAngle(*object);
    const int bob = AgeMod(object->age / 2, 2);
    double s = 0.0;
    int64_t x = rx;
    int64_t y = ry;
    for (int i : layout.layers) {
        const int64_t d = static_cast<int64_t>(object->posZ) + i;
        s = DepthScale(d);
        if (layout.spreads) {
            x = rx + 2LL * (i - 2) * object->velX;
            y = ry + static_cast<int64_t>(object->anchorY) * i / 3 - static_cast<int64_t>(VehicleLayerBob[i]) * bob;
        }
        int frame = layout.frames[i];
        if (i == layout.flickerLayer) {
            frame += AgeMod(object->age, 2);
        } else if (i == layout.turnLayer) {
            frame += AgeMod(object->age / 4, 2);
        }
        QueueSpriteRotatedAbout(DepthLayer(d), ProjectX(x, s), ProjectY(y, s), CornerPivotX(*object, *set),
                                CornerPivotY(*object, *set), s * object->scale, angle, FrameHandle(set, frame), 1,
                                Turn(*object), NoStereo, 0);
    }
    RaiseLayeredLockState(*object);
    WriteLayeredCache(*object, *set, x, y, s);
    int tx = WrapWord(x);
    int ty = WrapWord(y);
    if (object->hitShape == 1) {
        const double sBase = DepthScale(static_cast<int64_t>(object->posZ) + layout.layers[3]);
        tx = ProjectX(rx - set->centreX, sBase);
        ty = ProjectY(ry - set->centreY, sBase);
    }
    QueueGroundShadow(object->posY, tx, ty, DepthScale(static_cast<int64_t>(object->posZ) + 2),
                      GroundDistance(*object, set->centreY), set->width, set->shadowHeight, set->shadow, NoStereo);
    return -1;
}

}  // namespace

int PaintFlyingMount(int slot)
{
    return PaintStackedMount(slot, FlyingMountLayout);
}

int PaintGroundVehicle(int slot)
{
    return PaintStackedMount(slot, GroundVehicleLayout);
}

int PaintBoss1(int slot)
{
    const SpriteSet* set = nullptr;
    GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const int64_t rx = RelativeX(*object);
    const int64_t ry = RelativeY(*object);
    const double angle = DrawnAngle(*object);
    double s = 0.0;
    for (int i = -1; i <= 1; i++) {
        const int64_t d = static_cast<int64_t>(object->posZ) + 5 * i;
        s = DepthScale(d);
        QueueSpriteRotatedAbout(DepthLayer(d), ProjectX(rx, s), ProjectY(ry, s), CornerPivotX(*object, *set),
                                CornerPivotY(*object, *set), s * object->scale, angle,
                                FrameHandle(set, Boss1LayerFrames[i + 1]), 1, Turn(*object), DepthWord(d), 0);
    }
    RaiseLayeredLockState(*object);
    WriteLayeredCache(*object, *set, rx, ry, s);
    // The shadow's base is projected at the far layer's depth.
    int64_t baseX = rx;
    int64_t baseY = ry;
    if (object->hitShape == 1) {
        baseX -= set->centreX;
        baseY -= set->centreY;
    }
    QueueGroundShadow(object->posY, ProjectX(baseX, s), ProjectY(baseY, s), DepthScale(object->posZ),
                      GroundDistance(*object, set->centreY), set->width, set->shadowHeight, set->shadow,
                      object->posZ);
    return -1;
}

int PaintBoss2Part(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return -1;
    }
    return PaintProjectedSpriteBlended(slot, object->alpha, object->blendMode);
}

int PaintBoss6FirstForm(int slot)
{
    const SpriteSet* set = nullptr;
    GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const int64_t rx = RelativeX(*object);
    const int64_t ry = RelativeY(*object);
    const double angle = DrawnAngle(*object);
    double s = 0.0;
    for (int i = 0; i < 5; i++) {
        const int64_t d = static_cast<int64_t>(object->posZ) + i;
        s = DepthScale(d);
        QueueSpriteRotatedAbout(DepthLayer(d), ProjectX(rx + 8 * PodLayerOffsetX[i], s),
                                ProjectY(ry + 8 * PodLayerOffsetY[i], s), 8 * (PodLayerWidths[i] / 2),
                                8 * (PodLayerHeights[i] / 2), s * object->scale, angle, FrameHandle(set, i), 1,
                                Turn(*object), DepthWord(d), 0);
    }
    RaiseLockState(*object);
    WriteLayeredCache(*object, *set, rx, ry, s);
    // The shadow spans the widest layer, centred under the body.
    constexpr int ShadowWidth = 8 * PodLayerWidths[5];
    constexpr int ShadowHalfWidth = 956;
    constexpr int ShadowDrop = 252;
    const double sBase = DepthScale(object->posZ);
    int tx = WrapWord(rx);
    int ty = WrapWord(ry);
    if (object->hitShape == 1) {
        tx = ProjectX(rx - ShadowHalfWidth, sBase);
        ty = ProjectY(ry - ShadowDrop, sBase);
    }
    QueueGroundShadow(object->posY, tx, ty, sBase, GroundDistance(*object, ShadowDrop), ShadowWidth,
                      set->shadowHeight, set->shadow, object->posZ);
    return -1;
}

int PaintBoss6TetheredPod(int slot)
{
    return PaintTetheredObject(slot, true);
}

int PaintBoss1Part(int slot)
{
    return PaintTetheredObject(slot, false);
}

int PaintBoss7(int slot)
{
    return PaintBoss7Body(slot, false);
}

int PaintBoss7Afterimage(int slot)
{
    return PaintBoss7Body(slot, true);
}

int PaintBoss8FirstFormParts(int slot)
{
    const SpriteSet* set = nullptr;
    const GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const int64_t rx = RelativeX(*object);
    const int64_t ry = RelativeY(*object);
    const double s = DepthScale(object->posZ);
    const int sx = ProjectX(rx, s);
    const int sy = ProjectY(ry, s);
    const int layer = DepthLayer(object->posZ);
    const int pivotX = CornerPivotX(*object, *set);
    const int pivotY = CornerPivotY(*object, *set);
    const double angle = DrawnAngle(*object);
    const int turn = Turn(*object);
    const int headX = ProjectX(rx + 616, s);
    const int headY = ProjectY(ry - 264, s);
    if (object->phase != 1) {
        QueueSpriteRotatedAbout(layer, headX, headY, 0, 0, s * object->scale, angle,
                                FrameHandle(set, 10 + AgeMod(object->timer / 12, 6)), 1, turn, object->posZ, 0);
        return -1;
    }
    int armAX = 0;
    int armAY = 0;
    int armBX = 0;
    int armBY = 0;
    int64_t limbDepth = object->posZ;
    int limbHeight = 20;
    if (object->state >= 0 && object->state <= 6) {
        armAX = TruncateWord(1344 * s);
        armAY = TruncateWord(464 * s);
        armBX = TruncateWord(-552 * s);
        armBY = TruncateWord(472 * s);
        limbDepth = static_cast<int64_t>(object->posZ) - 2;
        limbHeight = 38;
    } else {
        // A fraction: the arms close in smoothly from state 7 to state 15.
        const double q = (15.0 - object->state) / 9.0;
        armAX = TruncateWord(s * 8 * (83 * q + 85));
        armAY = TruncateWord(s * 8 * (43 * q + 15));
        armBX = TruncateWord(s * 8 * (13 - 82 * q));
        armBY = TruncateWord(s * 8 * (43 * q + 16));
        if (object->state == 7) {
            limbDepth = static_cast<int64_t>(object->posZ) - 1;
            limbHeight = 50;
        } else if (object->state >= 8 && object->state <= 15) {
            limbHeight = Boss8LimbHeights[object->state - 8];
        }
    }
    const double limbScale = DepthScale(limbDepth);
    QueueSpriteRotatedAbout(layer, WrapWord(int64_t{sx} + armAX), WrapWord(int64_t{sy} + armAY), pivotX, pivotY,
                            s * object->scale, angle, FrameHandle(set, 5), 1, turn, object->posZ, 0);
    QueueSpriteRotatedAbout(layer, WrapWord(int64_t{sx} + armBX), WrapWord(int64_t{sy} + armBY), pivotX, pivotY,
                            s * object->scale, angle, FrameHandle(set, 6), 1, turn, object->posZ, 0);
    QueueSpriteRotatedAbout(DepthLayer(limbDepth), ProjectX(rx + 456, limbScale),
                            ProjectY(ry + 8 * limbHeight, limbScale), pivotX, pivotY, limbScale * object->scale, angle,
                            FrameHandle(set, 4), 1, turn, DepthWord(limbDepth), 0);
    QueueSpriteRotatedAbout(layer, sx, sy, pivotX, pivotY, s * object->scale, angle, FrameHandle(set, 3), 1, turn,
                            object->posZ, 0);
    QueueSpriteRotatedAbout(layer, headX, headY, 0, 0, s * object->scale, angle,
                            FrameHandle(set, 16 + AgeMod(object->age / 4, 4)), 1, turn, object->posZ, 0);
    return -1;
}

int PaintExtendingBar(int slot)
{
    const SpriteSet* set = nullptr;
    GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const double s = DepthScale(object->posZ);
    const int sx = ProjectX(RelativeX(*object), s);
    const int sy = ProjectY(RelativeY(*object), s);
    const int layer = DepthLayer(object->posZ);
    const int pivotX = CornerPivotX(*object, *set);
    const int pivotY = CornerPivotY(*object, *set);
    const double angle = DrawnAngle(*object);
    if (object->phase == 1) {
        // Pillar pieces stand on the ground line, 160 fine units apart.
        for (int64_t k = 0; k < object->countdown; k++) {
            if (DrawQueueFull()) {
                break;
            }
            const int64_t y = GroundLine - set->height - 160 * k - ScrollState.cameraY;
            QueueSpriteRotatedAbout(layer, sx, ProjectY(y, s), pivotX, pivotY, s * object->scale, angle,
                                    FrameHandle(set, 0), 1, Turn(*object), object->posZ, 0);
        }
    }
    QueueSpriteRotatedAbout(layer, sx, sy, pivotX, pivotY, s * object->scale, angle, ObjectFrameHandle(*object, *set),
                            1, Turn(*object), object->posZ, 0);
    FinishCornerSprite(*object, *set, s, sx, sy);
    return -1;
}

int PaintStateSizedSprite(int slot)
{
    const SpriteSet* set = nullptr;
    GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    // A state between the class ranges takes the first class's sizes.
    int sizeClass = 0;
    switch (object->state) {
    case 10: case 11: case 12: case 13: case 14:
        sizeClass = 1;
        break;
    case 20: case 21: case 22: case 23: case 24:
        sizeClass = 2;
        break;
    case 30: case 31: case 32: case 33: case 34:
        sizeClass = 3;
        break;
    default:
        sizeClass = 0;
        break;
    }
    const int* sizes = &set->frames[SpriteSetPart::Words * sizeClass];
    const double s = DepthScale(object->posZ);
    int sx = 0;
    int sy = 0;
    QueueCornerSprite(*object, *set, s, &sx, &sy);
    RaiseLockState(*object);
    WriteScreenCache(*object, sx, sy, s, sizes[SpriteSetPart::Width], sizes[SpriteSetPart::Height]);
    int64_t baseX = RelativeX(*object);
    int64_t baseY = RelativeY(*object);
    if (object->hitShape == 1) {
        baseX -= set->centreX;
        baseY -= set->centreY;
    }
    QueueGroundShadow(object->posY, ProjectX(baseX, s), ProjectY(baseY, s), s, GroundDistance(*object, set->centreY),
                      sizes[SpriteSetPart::ShadowWidth], sizes[SpriteSetPart::ShadowHeight],
                      sizes[SpriteSetPart::Shadow], object->posZ);
    return -1;
}

int PaintAnchoredShot(int slot)
{
    const SpriteSet* set = nullptr;
    GameObject* object = ProjectedObjectToPaint(slot, &set);
    if (object == nullptr) {
        return -1;
    }
    const double sa = DepthScale(object->anchorZ);
    const int ax = ProjectX(object->anchorX, sa);
    const int ay = ProjectY(object->anchorY, sa);
    const double s = DepthScale(object->posZ);
    int sx = 0;
    int sy = 0;
    ProjectObjectCentre(*object, *set, s, &sx, &sy);
    RaiseLockState(*object);
    WriteScreenCache(*object, sx, sy, s, set->width, set->height);
    // The arm points away from its anchor and shows longer the further it
    // reaches; a resting arm shows its end frame.
    const int angle = GetBearing(ax, ay, object->screenX, object->screenY);
    const int reach = GetDistance(ax, ay, object->screenX, object->screenY) / 40;
    const int64_t frame = static_cast<int64_t>(object->frameBase) + (object->velZ != 0 ? std::min(reach, 4) : 5);
    QueueSpriteRotatedAbout(DepthLayer(object->posZ), sx, sy, set->centreX, set->centreY, s * object->scale, angle,
                            FrameHandle(set, frame), 1, Turn(*object), object->posZ, 0);
    QueueObjectShadow(*object, *set, s);
    return -1;
}

// A screen picture: it keeps its offset from the perspective centre and has
// no depth of its own (its event places it at depth 0).
int PaintVanishingPointSprite(int slot)
{
    const GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return -1;
    }
    const int x = WrapWord(static_cast<int64_t>(object->posX) + 8LL * VanishingPointX - 1280);
    const int y = WrapWord(static_cast<int64_t>(object->posY) + 8LL * HorizonY - 960);
    QueueSprite(object->drawPriority, x, y, SpriteSetTable[ObjectKind::VanishingPointSprite].frames[0], 1, 0, NoStereo,
                0);
    return -1;
}

int PaintExpandingOrb(int slot)
{
    GameObject* object = LiveObject(slot);
    if (object == nullptr) {
        return -1;
    }
    // On a slow machine the trail thins once a second and the orb stops
    // blending.
    if (FramePacing.fpsFrameCount == 0 && FramePacing.shownFps < 40) {
        object->trailStep = WrapWord(static_cast<int64_t>(object->trailStep) + 1);
    }
    if (object->trailStep > 2) {
        object->blendMode = 0;
    }
    const SpriteSet* set = nullptr;
    if (ProjectedObjectToPaint(slot, &set) == nullptr) {
        return -1;
    }
    const int trailStep = std::max(object->trailStep, 1);
    const int64_t ax = object->anchorX;
    const int64_t ay = object->anchorY;
    const int64_t az = object->anchorZ;
    const int64_t gap = static_cast<int64_t>(object->posZ) - az;
    const int64_t n = gap < 0 ? -gap : gap;
    const int64_t direction = (gap > 0) - (gap < 0);
    const int pivotX = CornerPivotX(*object, *set);
    const int pivotY = CornerPivotY(*object, *set);
    const int handle = ObjectFrameHandle(*object, *set);
    double f = 0.1;
    for (int64_t i = 0; i <= n;) {
        if (DrawQueueFull()) {
            break;
        }
        const bool drawn = i % trailStep == 0;
        const int64_t m = az + i * direction;
        const double sm = DepthScale(m);
        if (drawn) {
            const int64_t x = TrailPoint(ax, object->posX, i, n);
            const int64_t y = TrailPoint(ay, object->posY, i, n);
            QueueSpriteRotatedAboutBlended(DepthLayer(m), ProjectX(x - ScrollState.cameraX, sm),
                                           ProjectY(y - ScrollState.cameraY, sm), pivotX, pivotY,
                                           sm * object->scale * f, object->facing, handle, 1, Turn(*object),
                                           object->posZ, object->alpha, object->blendMode, 0);
        }
        f = std::min(f + 0.05, 1.0);
        if (drawn) {
            // The shadow of the next point along, at this point's scale.
            const int64_t x = TrailPoint(ax, object->posX, i + 1, n) - set->centreX;
            const int64_t y = TrailPoint(ay, object->posY, i + 1, n) - set->centreY;
            QueueShadowOnGround(ProjectX(x - ScrollState.cameraX, sm), ProjectY(y - ScrollState.cameraY, sm), sm,
                                GroundLine - y, set->width, set->shadowHeight, set->shadow, object->posZ);
        }
        // Once the copies are full size the steps between drawn ones change
        // nothing.
        i = f >= 1.0 ? (i / trailStep + 1) * trailStep : i + 1;
    }
    return -1;
}
