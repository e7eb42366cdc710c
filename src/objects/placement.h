// Routines that create objects in a particular way: aimed shots and streams
// of them, flat shots by angle, the cancel of bullets into sparks, the
// inverse projection of stage spawns and the glyph blocks of the text cards.
#pragma once

// A shot (or any object) of kind from (x0, y0, z0) to (x1, y1, z1) at speedZ
// depth units a tick, in a whole number of ticks. The new slot, or -1 when the
// pool is full or no depth step is possible (the object made is freed again).
int SpawnShotTowardPoint(int kind, int speedZ, int x0, int y0, int z0, int x1, int y1, int z1);
// Shots of every depth speed from maxSpeed down to minSpeed, fastest first,
// each with frameBase variant and spinRate spin. Returns 0.
int SpawnShotStream(int kind, int minSpeed, int maxSpeed, int x0, int y0, int z0, int x1, int y1, int z1,
                    int variant, int spin);
// A flat shot of the parent's shotKind at (x, y) and depth 0 heading angle
// (or the parent's facing when useFacing is 1) plus offset. Slot or -1.
int SpawnShotByAngle(int parentSlot, int speed, int x, int y, int angle, int useFacing, int offset);
// Turns every live object of one of the kinds (0..199; -1 for none) into a
// cancel spark at its centre.
void CancelObjectsOfKinds(int k1, int k2, int k3, int k4, int k5);
// The point at depth that projects onto the screen point (sx, sy), about the
// bottom centre of the screen (1280, 1920).
void ConvertScreenToWorld(int sx, int sy, int depth, int* wx, int* wy);
// A glyph block in column (1-based) of a row of columns cells centred on the
// carrier; (x, y, z) is its offset from the carrier.
void SpawnGlyphBlockCentred(int carrierSlot, int glyph, int columns, int column, int y, int z);
// The same in a left-aligned row; the third argument is not used.
void SpawnGlyphBlock(int carrierSlot, int glyph, int ignored, int column, int y, int z);
