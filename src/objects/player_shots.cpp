// STAND-IN (object world issue): no shots yet.
#include "objects/player_shots.h"

int UpdatePlayerShots() { return 0; }
int PaintPlayerShots() { return 0; }
int ResetPlayerShots() { return 0; }
