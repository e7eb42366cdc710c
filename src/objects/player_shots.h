// The player's four shots, kept outside the pool: launched from the player
// plane into the depth, homing on the target locked at launch.
#pragma once

#include "graphics_sets/graphics_sets.h"

// 34 words; the unnamed ones carry no behaviour but keep the values the
// resets and the launch give them.
struct PlayerShot {
    int type = 0;              // 0: index into ShotSpriteSetTable; 0 = free entry
    int word1 = 0;
    int word2 = -1;
    int posX = 0;              // 3: top-left corner, fine units
    int posY = 0;              // 4
    int posZ = 0;              // 5
    int facing = 0;            // 6: drawn rotation in degrees
    int facingMirrored = 0;    // 7: not 0: drawn at 360 - facing
    int word8 = 0;
    int age = 0;               // 9: ticks since launch or the last deflection
    int state = 0;             // 10: PlayerShotState
    int velX = 0;              // 11
    int velY = 0;              // 12
    int velZ = 0;              // 13
    int word14 = 1;
    int word15 = 0;
    int word16 = 0;
    int halfWidth = 0;         // 17
    int halfHeight = 0;        // 18
    int word19 = 0;
    double scale20 = 1.0;      // 20-21
    double scale22 = 1.0;      // 22-23
    int word24 = 1;
    int mirrored = 0;          // 25: drawn turned left-right
    int power = 0;             // 26: damage; 0 or less is never tested
    int typeCopy = 0;          // 27
    int word28 = 0;
    int word29 = 1;
    int word30 = 4;
    int word31 = 1;
    int word32 = 0;
    int word33 = 0;
};
static_assert(sizeof(PlayerShot) == 34 * 4, "PlayerShot is 34 words");

namespace PlayerShotState {
constexpr int New = 0;        // launched this frame, not moved or tested yet
constexpr int Flying = 1;
constexpr int Deflected = 2;  // bounced off; gone 21 ticks later
}

constexpr int PlayerShotCount = 4;

// The object a shot homes on, and that object's kind at launch.
struct PlayerShotTarget {
    int slot;
    int kind;
};

extern PlayerShot PlayerShots[PlayerShotCount];
extern PlayerShotTarget PlayerShotTargets[PlayerShotCount];

// The lowest free entry, or -1.
int FindFreePlayerShot();
// Launches a shot centred on (x, y) at the player plane and links it to the
// lock-on target, which every launch uses up. The entry, or -1 (nothing
// changes) when four shots fly or the type has no shot sprite set.
int FirePlayerShot(int type, int x, int y, int angle, int speed, int power, int mirror);
// Homes, moves and removes the shots; -1 (nothing moves) while frozen.
int UpdatePlayerShots();
int PaintPlayerShots();
// Writes the reset values (words 19 and 33 are left alone).
PlayerShot& ResetPlayerShot(PlayerShot& shot);
// Resets all four shots and unlinks them.
int ResetPlayerShots();

// The shot sprite set of a type; an empty set for a type outside the table.
const SpriteSet& ShotSpriteSetOfType(int type);
// A link holds while its slot still has the kind it had at launch and the
// object is still marked as locked by a shot.
bool PlayerShotLinkValid(int entry);
// Ends the entry's link; a valid link makes its target lockable again.
void EndPlayerShotLink(int entry);
