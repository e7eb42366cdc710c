// SpawnObject: the one way an object comes into being.
#pragma once

// Takes a slot, resets it, applies the kind's defaults and effects, appends
// its depth key and returns the slot; -1 (after the refusal beep) when the
// pool is full. A kind without defaults leaves the slot free but still
// returns it.
int SpawnObject(int kind, int x, int y, int z);
