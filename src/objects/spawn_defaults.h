// The per-kind defaults that SpawnObject writes into a freshly reset object.
#pragma once

#include "objects/game_object.h"

// Writes kind and the kind's defaults, placing the object from (x, y, z) as
// the kind's row says. Returns false for a kind without defaults (nothing
// written, the slot stays free).
bool ApplySpawnDefaults(GameObject& object, int kind, int x, int y, int z);
