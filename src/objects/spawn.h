// SpawnObject: the one way an object comes into being.
//
// Random numbers around a spawn, for every caller (this and the routines of
// placement.h): a number the spawn itself needs, or that chooses whether to
// make an object (a target, a start point, a speed, a gap), is drawn into a
// local before the spawn, and is drawn even when the pool is full. A number
// that only fills a word of the object made (its look, facing, fire timer,
// path, start delay) is drawn after the spawn and only when the spawn
// succeeded: no object, no draw. A spawn that fails writes -1 into any slot
// list it would have filled.
#pragma once

// Takes a slot, resets it, applies the kind's defaults and effects, appends
// its depth key and returns the slot; -1 (after the refusal beep) when the
// pool is full. A kind without defaults leaves the slot free but still
// returns it.
int SpawnObject(int kind, int x, int y, int z);
