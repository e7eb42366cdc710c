// Placeholder until the motion steps land.
#include "objects/scripted_motion.h"

int UpdateScriptedObject(int) { return 0; }
int UpdateBullet(int) { return 0; }
int UpdateGroundObject(int) { return 0; }
int MoveObjectStoppingAtPlane(int) { return 1; }
