// The steering cursor object that CrosshairObject names, for the player, the
// crash and the mounts, which move it onto the heroine.
#pragma once

#include "objects/game_object.h"

// The cursor in CrosshairObject, digital or analog; null when that slot
// holds neither.
GameObject* SteeringCursor();
// Puts the cursor at (x, y) so that the heroine does not dart off; nothing
// without a cursor.
void MoveSteeringCursor(int x, int y);
