// STAND-IN (player issue): the ship and the steering cursors do nothing yet.
#include "objects/player_side.h"

int UpdatePlayer(int) { return 0; }
int UpdateDigitalCursor(int) { return 0; }
int UpdateAnalogCursor(int) { return 0; }
