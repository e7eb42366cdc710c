/*
 * Maps positions in the depth onto the screen for the painters. DepthScale turns a depth into a
 * scale through the perspective table, and ProjectX and ProjectY pull a camera-relative point
 * toward the vanishing point by that scale. Painters call ProjectedObjectToPaint first, then place
 * the sprite with ProjectObjectCentre or the corner pivots, leave the lock-on point through
 * RaiseLockState and WriteScreenCache, and drop a flattened shadow onto the ground line. Sums stay
 * in 64 bits and are cut back to words only at the end.
 */
#include "objects/projection.h"

#include <cstdint>

#include "framework/draw_queue.h"
#include "framework/geometry.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/word_arithmetic.h"

namespace {

// The fine-unit y of the ground: shadow distances are measured down to it, and objects whose posY
// is greater get no shadow.
constexpr int64_t GroundLine = 1920;
constexpr int ShadowLayer = 12;

}  // namespace

double DepthScale(int64_t depth)
{
    // A depth outside a word gets scale 0, which ProjectX and ProjectY turn into the vanishing
    // point itself.
    if (depth < INT32_MIN || depth > INT32_MAX) {
        return 0.0;
    }
    return LookupPerspectiveScale(ViewDepth, static_cast<int>(depth));
}

int ProjectX(int64_t x, double s)
{
    // The 8 turns the vanishing point's pixels into fine units. Scale 1 leaves x unchanged; with a
    // vanishing point of 1280 fine units, x 0 at s 0.5 projects to 640.
    const double vanishX = 8.0 * VanishingPointX;
    return TruncateWord(vanishX - s * (vanishX - static_cast<double>(x)));
}

int ProjectY(int64_t y, double s)
{
    const double horizonY = 8.0 * HorizonY;
    return TruncateWord(horizonY - s * (horizonY - static_cast<double>(y)));
}

int DepthLayer(int64_t depth)
{
    // For example, depth 100 gives layer 1000, depth 1100 gives 0, and deeper parts go negative.
    return WrapWord(1100 - depth);
}

int DepthWord(int64_t depth)
{
    return WrapWord(depth);
}

int64_t RelativeX(const GameObject& object)
{
    return static_cast<int64_t>(object.posX) - ScrollState.cameraX;
}

int64_t RelativeY(const GameObject& object)
{
    return static_cast<int64_t>(object.posY) - ScrollState.cameraY;
}

const SpriteSet* SpriteSetOfObject(const GameObject& object)
{
    if (object.spriteSet < 0 || object.spriteSet >= SpriteSetCount) {
        return nullptr;
    }
    return &SpriteSetTable[object.spriteSet];
}

int ObjectFrameHandle(const GameObject& object, const SpriteSet& set)
{
    return FrameHandle(&set, static_cast<int64_t>(object.animFrame) + object.frameBase);
}

GameObject* ProjectedObjectToPaint(int slot, const SpriteSet** set)
{
    GameObject* object = LiveObject(slot);
    // *set is written only past this test, so callers start it at null.
    if (object == nullptr || object->posZ < ViewDepth) {
        return nullptr;
    }
    *set = SpriteSetOfObject(*object);
    return *set != nullptr ? object : nullptr;
}

void ProjectObjectCentre(const GameObject& object, const SpriteSet& set, double s, int* sx, int* sy)
{
    int64_t x = RelativeX(object);
    int64_t y = RelativeY(object);
    // A box object has the set's centre added to its corner before projecting, so scaling pulls
    // its true centre toward the vanishing point.
    if (object.hitShape != 1) {
        x += set.centreX;
        y += set.centreY;
    }
    *sx = ProjectX(x, s);
    *sy = ProjectY(y, s);
}

int CornerPivotX(const GameObject& object, const SpriteSet& set)
{
    return object.hitShape == 1 ? set.centreX : 0;
}

int CornerPivotY(const GameObject& object, const SpriteSet& set)
{
    return object.hitShape == 1 ? set.centreY : 0;
}

void RaiseLockState(GameObject& object)
{
    if (object.lockState == 0) {
        object.lockState = 1;
    }
}

void WriteScreenCache(GameObject& object, int sx, int sy, double s, int width, int height)
{
    if (object.hitShape == 1) {
        object.screenX = sx;
        object.screenY = sy;
        return;
    }
    // width / 2 is integer division: width 33, s 0.5 and sx 100 give 108.
    object.screenX = TruncateWord(sx + s * (width / 2));
    object.screenY = TruncateWord(sy + s * (height / 2));
}

bool QueueShadowOnGround(int tx, int ty, double s, int64_t groundDistance, int shadowWidth, int shadowHeight,
                         int shadowHandle, int stereoDepth)
{
    const int h = TruncateWord(shadowHeight * GroundFactor);
    // The shadow is centred on the projected ground line: ty 600, s 0.5, ground distance 400 and h
    // 40 give top 600 + 200 - 10 = 790.
    const int top = TruncateWord(ty + s * static_cast<double>(groundDistance) - s * h * 0.5);
    if (static_cast<int64_t>(top) < 8LL * HorizonY + 40) {
        return false;
    }
    QueueSpriteStretched(ShadowLayer, tx, top, TruncateWord(tx + s * shadowWidth), TruncateWord(top + s * h),
                         shadowHandle, 1, stereoDepth, 0);
    return true;
}

bool QueueGroundShadow(int posY, int tx, int ty, double s, int64_t groundDistance, int shadowWidth,
                       int shadowHeight, int shadowHandle, int stereoDepth)
{
    if (posY > GroundLine) {
        return false;
    }
    return QueueShadowOnGround(tx, ty, s, groundDistance, shadowWidth, shadowHeight, shadowHandle, stereoDepth);
}

bool QueueObjectShadow(const GameObject& object, const SpriteSet& set, double s)
{
    int64_t baseX = RelativeX(object);
    int64_t baseY = RelativeY(object);
    // With hit shape 1 the position is the centre, so the set's centre is taken off to get back to
    // the corner the shadow starts from.
    if (object.hitShape == 1) {
        baseX -= set.centreX;
        baseY -= set.centreY;
    }
    // Example: posY 1500 with centreY 32 gives 420 for hit shape 0 and 452 for any other shape.
    int64_t ground = GroundLine - object.posY;
    if (object.hitShape != 0) {
        ground += set.centreY;
    }
    return QueueGroundShadow(object.posY, ProjectX(baseX, s), ProjectY(baseY, s), s, ground, set.width,
                             set.shadowHeight, set.shadow, object.posZ);
}

bool DrawQueueFull()
{
    return DrawRequestCount >= DrawRequestCapacity;
}
