/*
 * Creates objects in set ways: shots aimed at a point (one or a stream of speeds), flat shots
 * fired along an angle from a parent, sparks replacing cancelled objects, and glyph blocks in a
 * row tied to a carrier slot. Every routine goes through SpawnObject and then writes fields of the
 * new ObjectPool entry, so a full pool makes it return -1 or do nothing. Arithmetic is widened to
 * 64 bits and brought back through WrapWord or TruncateWord, so results wrap like 32-bit words.
 * ConvertScreenToWorld inverts the perspective about (1280, 1920) for stage spawns.
 */
#include "objects/placement.h"

#include <cstdint>

#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"

namespace {

int Sign64(int64_t v)
{
    return (v > 0) - (v < 0);
}

int64_t Abs64(int64_t v)
{
    return v < 0 ? -v : v;
}

// The per-tick step across diff in ticks ticks, to the nearest integer with
// halves away from zero, formed in floating point.
int RoundedStep(int64_t diff, int64_t ticks)
{
    // Adding half the sign before the truncation gives the rounding, e.g. diff 7, ticks 2: 3.5 +
    // 0.5 = 4.0, so 4; diff -7 gives -4.
    return TruncateWord(static_cast<double>(diff) / static_cast<double>(ticks) + 0.5 * Sign64(diff));
}

bool IsCancellableKind(int kind)
{
    // Bounds the kind before it indexes SpriteSetTable, so kinds outside the table are never
    // cancelled.
    return kind >= 0 && kind < SpriteSetCount;
}

void SpawnGlyphBlockAt(int carrierSlot, int glyph, int x, int y, int z)
{
    const int block = SpawnObject(ObjectKind::GlyphBlock, x, y, z);
    if (block == -1) {
        return;
    }
    // The block keeps its carrier's slot in state and its glyph in frameBase; a failed spawn drops
    // the glyph silently.
    ObjectPool[block].state = carrierSlot;
    ObjectPool[block].frameBase = glyph;
}

}  // namespace

int SpawnShotTowardPoint(int kind, int speedZ, int x0, int y0, int z0, int x1, int y1, int z1)
{
    const int64_t depthGap = static_cast<int64_t>(z1) - z0;
    // On the easy levels a shot takes at least 12 ticks.
    if (EnemyShotSpeed < 10) {
        // Example: a depth gap of 100 caps speedZ at 8, giving 12 ticks; a gap under 12 caps it at
        // 0, so the shot is freed below.
        const int64_t cap = Abs64(depthGap) / 12;
        if (cap < speedZ) {
            speedZ = static_cast<int>(cap);
        }
    }
    // The slot is taken before the speed checks, so each failure after this point must free it
    // again.
    const int slot = SpawnObject(kind, x0, y0, z0);
    if (slot == -1) {
        return -1;
    }
    GameObject& shot = ObjectPool[slot];
    if (speedZ == 0) {
        shot.kind = ObjectKind::FreeSlot;
        return -1;
    }
    // The flight time is whole ticks, and the lateral steps and speed are spread over it.
    const int64_t ticks = Abs64(depthGap) / speedZ;
    if (ticks == 0) {
        shot.kind = ObjectKind::FreeSlot;
        return -1;
    }
    // Bullets fly by their velocity words...
    shot.velX = RoundedStep(static_cast<int64_t>(x1) - x0, ticks);
    shot.velY = RoundedStep(static_cast<int64_t>(y1) - y0, ticks);
    // The depth step keeps its full speed and points the way of the gap; only x and y are fitted
    // to the tick count.
    shot.velZ = WrapWord(static_cast<int64_t>(Sign64(depthGap)) * speedZ);
    // ...scripted shots by angle and speed.
    shot.angle = GetBearing(x0, y0, x1, y1);
    shot.turnRate = 0;
    shot.speed = WrapWord(GetDistance(x0, y0, x1, y1) / ticks);
    shot.accel = 0;
    if (shot.mirrored == 1) {
        // Mirrored shots reflect the bearing, e.g. 90 becomes 270 and 0 stays 0 through the % 360.
        shot.angle = (360 - shot.angle) % 360;
    }
    return slot;
}

int SpawnShotStream(int kind, int minSpeed, int maxSpeed, int x0, int y0, int z0, int x1, int y1, int z1,
                    int variant, int spin)
{
    // Both bounds are raised to at least 1, and a reversed range shrinks to hi alone, so at least
    // one spawn is always tried.
    int lo = minSpeed <= 0 ? 1 : minSpeed;
    const int hi = maxSpeed <= 0 ? 1 : maxSpeed;
    if (hi < lo) {
        lo = hi;
    }
    // Example: min 3, max 5 fires speeds 5, 4 and 3 at the same point, arriving after different
    // tick counts; spawns that fail are skipped.
    for (int speed = hi; speed >= lo; speed--) {
        const int shot = SpawnShotTowardPoint(kind, speed, x0, y0, z0, x1, y1, z1);
        if (shot != -1) {
            ObjectPool[shot].frameBase = variant;
            ObjectPool[shot].spinRate = spin;
        }
    }
    return 0;
}

int SpawnShotByAngle(int parentSlot, int speed, int x, int y, int angle, int useFacing, int offset)
{
    const GameObject* parent = LiveObject(parentSlot);
    if (parent == nullptr) {
        return -1;
    }
    // There is no depth argument: the shot starts at depth 0.
    const int slot = SpawnObject(parent->shotKind, x, y, 0);
    if (slot == -1) {
        return -1;
    }
    if (useFacing == 1) {
        angle = parent->facing;
    }
    // The added 360 keeps the sum non-negative for offsets down to -360, e.g. offset -30 and angle
    // 10 give 340.
    const int heading = WordModulo(WrapWord(static_cast<int64_t>(offset) + angle + 360), 360);
    const int i = AngleIndex(heading);
    GameObject& shot = ObjectPool[slot];
    shot.angle = heading;
    shot.mirrored = parent->mirrored;
    // Angle 0 points up the screen, since velY is the negated cosine.
    shot.velX = TruncateWord(speed * SinTable[i]);
    shot.velY = TruncateWord(-CosTable[i] * speed);
    if (parent->mirrored != 0) {
        // Only the velocity is mirrored; the stored angle stays unmirrored, and the mirrored flag
        // goes with it.
        shot.velX = WrapWord(-static_cast<int64_t>(shot.velX));
    }
    return slot;
}

void CancelObjectsOfKinds(int k1, int k2, int k3, int k4, int k5)
{
    const int kinds[5] = {k1, k2, k3, k4, k5};
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        GameObject& object = ObjectPool[slot];
        // A free slot is no object, so kind 0 matches nothing either.
        if (object.kind == ObjectKind::FreeSlot || !IsCancellableKind(object.kind)) {
            continue;
        }
        bool listed = false;
        // Unused arguments of -1 match nothing, because only kinds from 0 up pass the check above.
        for (int kind : kinds) {
            if (kind == object.kind) {
                listed = true;
            }
        }
        if (!listed) {
            continue;
        }
        int x = object.posX;
        int y = object.posY;
        // Hit shape 1 sparks at the position itself; the others are moved to their sprite set's
        // centre.
        if (object.hitShape != 1) {
            const SpriteSet& set = SpriteSetTable[object.kind];
            x = WrapWord(static_cast<int64_t>(object.posX) + set.centreX);
            y = WrapWord(static_cast<int64_t>(object.posY) + set.centreY);
        }
        // The spark is spawned before this slot is freed, so it never reuses the cancelled
        // object's slot.
        SpawnObject(ObjectKind::CancelSpark, x, y, object.posZ);
        object.kind = ObjectKind::FreeSlot;
    }
}

void ConvertScreenToWorld(int sx, int sy, int depth, int* wx, int* wy)
{
    // 32-bit products, as the stage placements were worked out with.
    const int productX = WrapWord(static_cast<int64_t>(WrapWord(1280 - static_cast<int64_t>(sx))) * depth);
    // Each coordinate is scaled by depth / ViewDepth away from the anchor, e.g. at depth equal to
    // ViewDepth the point comes back unchanged when no product wraps.
    const int productY = WrapWord(static_cast<int64_t>(WrapWord(1920 - static_cast<int64_t>(sy))) * depth);
    *wx = WrapWord(1280 - static_cast<int64_t>(productX / ViewDepth));
    *wy = WrapWord(1920 - static_cast<int64_t>(productY / ViewDepth));
}

void SpawnGlyphBlockCentred(int carrierSlot, int glyph, int columns, int column, int y, int z)
{
    // Cells are 136 units apart and centred on 0, e.g. three columns put columns 1, 2 and 3 at
    // -136, 0 and 136.
    const int x = WrapWord(136 * (static_cast<int64_t>(column) - 1) - 68 * (static_cast<int64_t>(columns) - 1));
    SpawnGlyphBlockAt(carrierSlot, glyph, x, y, z);
}

void SpawnGlyphBlock(int carrierSlot, int glyph, int, int column, int y, int z)
{
    // Cells are 56 units apart with column 1 at x 0.
    const int x = WrapWord(56 * (static_cast<int64_t>(column) - 1));
    SpawnGlyphBlockAt(carrierSlot, glyph, x, y, z);
}
