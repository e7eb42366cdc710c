// STAND-IN (object world issue): nothing collides yet.
#include "objects/collision.h"

int HitTestPlayerShots() { return 0; }
int HitTestPlayerAgainstObjects() { return 0; }
