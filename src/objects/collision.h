// Collision of the player's shots and of the player with objects.
#pragma once

// The object's hitShape word: how its hit box words are read.
namespace HitShape {
constexpr int Box = 0;
constexpr int Circle = 1;          // (posX, posY) the centre, hitY2 the radius
constexpr int CutLowerRight = 2;   // box halves cut by a diagonal
constexpr int CutLowerLeft = 3;
constexpr int CutUpperRight = 4;
constexpr int CutUpperLeft = 5;
constexpr int WeakBox = 6;         // a box that every shot damages by 1
constexpr int Segment = 7;         // end points in screen-plane fine units
}

// The object's hitMode word.
namespace HitMode {
constexpr int Normal = 0;        // takes damage
constexpr int Blocking = 2;      // any value but 0 and 3 bounces shots off
constexpr int PassThrough = 3;   // shots pass, its touch is harmless
}

// Sorts the depth list nearest first and tests every flying shot.
int HitTestPlayerShots();
// Tests one shot's box against the listed objects, nearest first; the slot
// hit, or -1.
int HitTestOneShot(int entry, int x1, int y1, int x2, int y2, int z, int velZ);
// The player against every object on the player plane, in slot order; -1
// when there is no player, she is invincible or the world is frozen.
int HitTestPlayerAgainstObjects();
