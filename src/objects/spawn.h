// SpawnObject: the one way an object comes into being.
//
// Random numbers around a spawn in the boss fights (this one, or the shot
// routines of placement.h): the numbers of an emission are drawn into locals
// before the spawn, even when the pool is full, so a full pool never shifts
// the sequence of the rest of an attack. The exceptions are the numbers a
// fight draws only for an object it made (boss 3's volley looks, boss 6's
// launched satellite paths, boss 10's curtain looks and spins, boss 12's grid
// facings, boss 13's storm debris, boss 15's circling bomb delays, boss 17's
// decoy fire timers and boss 18's dropper countdowns): those are drawn after
// the spawn and only when it succeeded. A spawn that fails writes -1 into any
// slot list it would have filled.
#pragma once

// Takes a slot, resets it, applies the kind's defaults and effects, appends
// its depth key and returns the slot; -1 (after the refusal beep) when the
// pool is full. A kind without defaults leaves the slot free but still
// returns it.
int SpawnObject(int kind, int x, int y, int z);
