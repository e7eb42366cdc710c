// The per-frame walk over the pool that ages every live object and runs its
// kind's update.
#pragma once

int UpdateAllObjects();
// Set by an update that rebuilt the world (a new run): the walk ends after
// that visit, so the new objects first move in the next frame.
extern int EndObjectWalk;

// The kind's routine or routines for one visit (defined with the other
// switches on the kind, above the subsystems).
void UpdateObjectOfKind(int slot, int kind);
