// The shared per-tick steps of script-driven objects, bullets and ground
// objects, and the move that never steps over the player plane.
#pragma once

int UpdateScriptedObject(int slot);
int UpdateBullet(int slot);
int UpdateGroundObject(int slot);
// 0 landed on the player plane this tick, -1 resting on it, 1 otherwise.
int MoveObjectStoppingAtPlane(int slot);
