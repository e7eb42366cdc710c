/*
 * Runs the player's shots in a fixed array apart from the object pool, with a parallel table
 * linking each entry to a target. FirePlayerShot takes an entry whose type is 0 (free), launches
 * it at ViewDepth and, when the lock word names a live enemy, marks it LockedByShot and records
 * its slot and kind. Each tick UpdatePlayerShots ages the shots, retires those outside the depth
 * range and releases their link, steers linked shots toward their target, then moves them.
 * PaintPlayerShots projects each live shot about the vanishing point and queues its sprite and a
 * ground shadow.
 */
#include "objects/player_shots.h"

#include <cstdint>

#include "framework/draw_queue.h"
#include "framework/geometry.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/scroll_state.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

PlayerShot PlayerShots[PlayerShotCount];
// A slot of -1 marks an entry with no link.
PlayerShotTarget PlayerShotTargets[PlayerShotCount] = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};

namespace {

constexpr int GroundLineY = 1920;
constexpr int LockedByShot = 2;
constexpr int Lockable = 1;

// Steers the shot so that it meets the centre of the target's box at the
// target's depth. The shot's own box offset is added, not subtracted.
void HomeOnTarget(PlayerShot& shot, int entry, GameObject& target)
{
    // Once the shot is deeper than its target, the target becomes lockable again and the link is
    // dropped, so later ticks fly straight.
    if (target.posZ < shot.posZ) {
        // Passed the target's depth: fly straight on.
        target.lockState = Lockable;
        PlayerShotTargets[entry].slot = -1;
        return;
    }
    // Keeps the division below from dividing by zero.
    if (shot.velZ == 0) {
        shot.velZ = 1;
    }
    // Example: target depth 500, shot depth 100 and velZ 20 leave 20 ticks; a gap of 200 then
    // gives velX 10.
    const double ticksLeft =
        static_cast<double>(static_cast<int64_t>(target.posZ) - shot.posZ) / shot.velZ;
    // At equal depth there is no time left, so lateral motion stops.
    if (ticksLeft == 0.0) {
        shot.velX = 0;
        shot.velY = 0;
        return;
    }
    // A kind without a sprite set is aimed at its position with no box offset.
    const SpriteSet* targetSet = SpriteSetOfKind(target.kind);
    const int targetMidX = targetSet != nullptr ? (targetSet->hitX1 + targetSet->hitX2) / 2 : 0;
    const int targetMidY = targetSet != nullptr ? (targetSet->hitY1 + targetSet->hitY2) / 2 : 0;
    const SpriteSet& shotSet = ShotSpriteSetOfType(shot.type);
    const int shotMidX = (shotSet.hitX1 + shotSet.hitX2) / 2;
    const int shotMidY = (shotSet.hitY1 + shotSet.hitY2) / 2;
    const int64_t gapX = static_cast<int64_t>(target.posX) + targetMidX - shot.posX + shotMidX;
    const int64_t gapY = static_cast<int64_t>(target.posY) + targetMidY - shot.posY + shotMidY;
    shot.velX = TruncateWord(static_cast<double>(gapX) / ticksLeft);
    shot.velY = TruncateWord(static_cast<double>(gapY) / ticksLeft);
}

}  // namespace

const SpriteSet& ShotSpriteSetOfType(int type)
{
    static const SpriteSet NoShotSet{};
    // Types outside the table get an empty default set rather than indexing past it.
    return type >= 0 && type < ShotSpriteSetCount ? ShotSpriteSetTable[type] : NoShotSet;
}

bool PlayerShotLinkValid(int entry)
{
    if (entry < 0 || entry >= PlayerShotCount) {
        return false;
    }
    const GameObject* target = ObjectOfKind(PlayerShotTargets[entry].slot, PlayerShotTargets[entry].kind);
    // The kind check drops links whose slot has since been reused by another kind, and the
    // lock-state check drops targets released elsewhere.
    return target != nullptr && target->lockState == LockedByShot;
}

void EndPlayerShotLink(int entry)
{
    if (PlayerShotLinkValid(entry)) {
        // Only a link that still holds is undone; an entry whose link already failed keeps its
        // slot value.
        ObjectPool[PlayerShotTargets[entry].slot].lockState = Lockable;
        PlayerShotTargets[entry].slot = -1;
    }
}

int FindFreePlayerShot()
{
    for (int entry = 0; entry < PlayerShotCount; entry++) {
        if (PlayerShots[entry].type == 0) {
            return entry;
        }
    }
    return -1;
}

PlayerShot& ResetPlayerShot(PlayerShot& shot)
{
    // These two words survive the reset; every other field returns to its default.
    const int keptWord19 = shot.word19;
    const int keptWord33 = shot.word33;
    shot = PlayerShot{};
    shot.word19 = keptWord19;
    shot.word33 = keptWord33;
    return shot;
}

int ResetPlayerShots()
{
    for (int entry = 0; entry < PlayerShotCount; entry++) {
        ResetPlayerShot(PlayerShots[entry]);
        PlayerShotTargets[entry] = {-1, 0};
    }
    return 0;
}

int FirePlayerShot(int type, int x, int y, int angle, int speed, int power, int mirror)
{
    // Type 0 is the free marker and cannot be fired; the upper bound guards the table lookup
    // below.
    if (type <= 0 || type >= ShotSpriteSetCount) {
        return -1;
    }
    const int entry = FindFreePlayerShot();
    if (entry < 0) {
        return -1;   // the lock-on target stays
    }
    PlayerShot& shot = ResetPlayerShot(PlayerShots[entry]);
    PlayerShotTargets[entry] = {-1, 0};

    // Mirroring reflects the direction, e.g. an angle of 90 is fired at 270.
    const int direction = mirror == 1 ? AngleIndex(360 - AngleIndex(angle)) : AngleIndex(angle);
    const SpriteSet& set = ShotSpriteSetTable[type];
    const int halfWidth = set.width / 2;
    const int halfHeight = set.height / 2;
    shot.word1 = 0;
    shot.word2 = 69;
    shot.halfWidth = halfWidth;
    shot.halfHeight = halfHeight;
    shot.scale22 = 0.0;
    shot.typeCopy = type;
    shot.word28 = 0;
    shot.word29 = 4;
    shot.word30 = 1;
    shot.word31 = 1;

    shot.type = type;
    // The shot is stored by its top-left corner, so the aim point x, y becomes its centre.
    shot.posX = AddWords(x, -halfWidth);
    shot.posY = AddWords(y, -halfHeight);
    shot.posZ = ViewDepth;
    shot.facing = 0;
    shot.age = 0;
    shot.state = PlayerShotState::New;
    shot.velX = TruncateWord(speed * SinTable[direction]);
    shot.velY = TruncateWord(-CosTable[direction] * speed);
    shot.velZ = PlayerShotLaunchSpeed;
    shot.mirrored = mirror;
    shot.power = power;

    // The lock word may name a slot freed since the lock was taken.
    const int targetSlot = PlayerState.lockOnTarget;
    GameObject* target = LiveObject(targetSlot);
    // Only enemy-class objects are linked; anything else is fired without homing.
    if (target != nullptr && target->collisionClass == CollisionClass::Enemy) {
        target->lockState = LockedByShot;
        PlayerShotTargets[entry] = {targetSlot, target->kind};
    }
    // The lock word is cleared after every shot fired, linked or not, so each lock serves at most
    // one shot.
    PlayerState.lockOnTarget = -1;
    return entry;
}

int UpdatePlayerShots()
{
    // During a hit freeze no shot ages, moves or retires.
    if (HitFreezeState > 0) {
        return -1;
    }
    for (int entry = 0; entry < PlayerShotCount; entry++) {
        PlayerShot& shot = PlayerShots[entry];
        if (shot.type == 0) {
            continue;
        }
        shot.age = static_cast<int>((static_cast<int64_t>(shot.age) + 1) % 65536);
        if (shot.state == PlayerShotState::Deflected && shot.age > 20) {
            // A deflected shot older than 20 ticks is pushed out of range so the check below
            // retires it in this same tick.
            shot.posZ = -1;
        }
        // Shots outside 0..SpawnDepth free their entry and release any target they hold.
        if (shot.posZ < 0 || shot.posZ > SpawnDepth) {
            EndPlayerShotLink(entry);
            shot.type = 0;
            continue;
        }
        // Steering runs before the move, so the new velocity applies in this tick.
        if (PlayerShotLinkValid(entry)) {
            HomeOnTarget(shot, entry, ObjectPool[PlayerShotTargets[entry].slot]);
        }
        if (shot.state == PlayerShotState::New) {
            shot.state = PlayerShotState::Flying;   // no move in the frame of the launch
        } else {
            shot.posX = AddWords(shot.posX, shot.velX);
            shot.posY = AddWords(shot.posY, shot.velY);
            shot.posZ = AddWords(shot.posZ, shot.velZ);
        }
    }
    return 0;
}

int PaintPlayerShots()
{
    for (int entry = 0; entry < PlayerShotCount; entry++) {
        const PlayerShot& shot = PlayerShots[entry];
        if (shot.type == 0) {
            continue;
        }
        const SpriteSet& set = ShotSpriteSetOfType(shot.type);
        // The layer number rises as the shot comes nearer.
        const int layer = 1100 - shot.posZ;
        const double s = LookupPerspectiveScale(ViewDepth, shot.posZ);
        const double vanishX = 8.0 * VanishingPointX;
        const double horizonY = 8.0 * HorizonY;
        const int64_t relX = static_cast<int64_t>(shot.posX) - ScrollState.cameraX;
        const int64_t relY = static_cast<int64_t>(shot.posY) - ScrollState.cameraY;
        // Coordinates are fine units, eight per pixel, projected about the vanishing point, e.g.
        // vanishX 1280, relX 1380 and s 0.5 give 1280 + 100 * 0.5 = 1330.
        const int sx = TruncateWord(vanishX - (vanishX - static_cast<double>(relX)) * s);
        const int sy = TruncateWord(horizonY - (horizonY - static_cast<double>(relY)) * s);
        const int rotation = shot.facingMirrored != 0 ? 360 - shot.facing : shot.facing;
        // Each entry shows its own frame of the set.
        QueueSpriteRotatedAbout(layer, sx, sy, 0, 0, s, rotation, set.frames[entry], 1, shot.mirrored, -1, 0);

        // A shadow is drawn only while the shot is at or above the ground line.
        if (shot.posY <= GroundLineY) {
            const double hs = set.shadowHeight * GroundFactor;
            const double drop = static_cast<double>(static_cast<int64_t>(GroundLineY) - shot.posY);
            // The shadow is centred on the projected ground point below the shot, and its height
            // is scaled by GroundFactor.
            const int top = TruncateWord(sy + drop * s - hs * s * 0.5);
            // Shadows less than 40 fine units below the horizon line are left out.
            if (static_cast<int64_t>(top) >= 8LL * HorizonY + 40) {
                QueueSpriteStretched(12, sx, top, TruncateWord(sx + set.width * s), TruncateWord(top + hs * s),
                                     set.shadow, 1, -1, 0);
            }
        }
    }
    return 0;
}
