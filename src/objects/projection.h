// The perspective every painter of the depth shares: scale by depth, screen
// points drawn toward the vanishing point, the lock-on screen cache and the
// ground shadow. Points are fine units less the camera; depths and points are
// taken in 64 bits so that parts placed beside damaged words cannot overflow.
#pragma once

#include <cstdint>

#include "graphics_sets/graphics_sets.h"
#include "objects/game_object.h"
#include "objects/sprite_drawing.h"

// LookupPerspectiveScale(ViewDepth, depth); 0.0 for depths beyond a word.
double DepthScale(int64_t depth);
// 8 x VanishingPointX - s x (8 x VanishingPointX - x), truncated.
int ProjectX(int64_t x, double s);
// 8 x HorizonY - s x (8 x HorizonY - y), truncated.
int ProjectY(int64_t y, double s);
// The layer of a part drawn at this depth: 1100 - depth.
int DepthLayer(int64_t depth);
// A depth word for requests and stereo: the low 32 bits.
int DepthWord(int64_t depth);

// Position less the camera, the sprite's top-left corner (or its centre with
// hit shape 1).
int64_t RelativeX(const GameObject& object);
int64_t RelativeY(const GameObject& object);

// The object's sprite set, or null for a set number outside the table.
const SpriteSet* SpriteSetOfObject(const GameObject& object);
// The object's own picture: frames[animFrame + frameBase].
int ObjectFrameHandle(const GameObject& object, const SpriteSet& set);

// The object in slot when it stands on or beyond the player plane and has a
// sprite set (its set in *set); null when nothing of it is drawn.
GameObject* ProjectedObjectToPaint(int slot, const SpriteSet** set);
// The projected centre at scale s: box objects add the set's centre to
// their corner first.
void ProjectObjectCentre(const GameObject& object, const SpriteSet& set, double s, int* sx, int* sy);
// The rotation point of parts anchored at their corner: the set's centre
// with hit shape 1, else (0, 0).
int CornerPivotX(const GameObject& object, const SpriteSet& set);
int CornerPivotY(const GameObject& object, const SpriteSet& set);

// Lock state 0 becomes 1; 2 and 3 stay.
void RaiseLockState(GameObject& object);
// The point the lock-on search measures: (sx, sy) with hit shape 1, else
// moved by half the set's size at scale s toward the lower right.
void WriteScreenCache(GameObject& object, int sx, int sy, double s, int width, int height);

// One ground shadow on layer 12 from the projected base (tx, ty) at scale s,
// centred on the projected ground line groundDistance below; culled when its
// top is not 5 pixels below the horizon. shadowHeight is the set's, before
// the ground flattening. Returns whether it was queued.
bool QueueShadowOnGround(int tx, int ty, double s, int64_t groundDistance, int shadowWidth, int shadowHeight,
                         int shadowHandle, int stereoDepth);
// As QueueShadowOnGround, but none for an object below the ground line
// (posY > 1920).
bool QueueGroundShadow(int posY, int tx, int ty, double s, int64_t groundDistance, int shadowWidth,
                       int shadowHeight, int shadowHandle, int stereoDepth);
// The shadow of the object's own sprite: base at the projected top-left
// corner, ground distance from the box's top (hit shape 0) or centre.
bool QueueObjectShadow(const GameObject& object, const SpriteSet& set, double s);

// Whether the frame's draw requests are used up: long chains stop there.
bool DrawQueueFull();
