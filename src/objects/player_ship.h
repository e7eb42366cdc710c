// The player ship's helpers that the crash and the mounts share: the horizon
// that follows the heroine's height, the lock-on search, the shot speed.
#pragma once

// Moves HorizonY one step (at most 2 pixels) toward the height that matches
// centreY (fine units) for the object in slot, and GroundFactor with it.
// Does nothing for a free or out-of-range slot. Returns 0.
int UpdateHorizonFollow(int slot, int centreY);

// The lockable enemy whose cached screen point lies within 80 fine units of
// (x, y), nearest in depth (lower slot at equal depth); -1 when none.
int FindLockOnTarget(int x, int y, int refDepth);

// Speed of a player shot whose aim point lies dist fine units from the
// vanishing point: 10 x dist div 11, one less at positive multiples of 11.
int ComputePlayerShotSpeed(int dist);
