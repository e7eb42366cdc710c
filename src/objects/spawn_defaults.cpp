// Placeholder until the kind tables land: every kind is placed at the point.
#include "objects/spawn_defaults.h"

bool ApplySpawnDefaults(GameObject& object, int kind, int x, int y, int z)
{
    if (kind <= 0) {
        return false;
    }
    object.kind = kind;
    object.spriteSet = kind;
    object.age = 1;
    object.posX = x;
    object.posY = y;
    object.posZ = z;
    return true;
}
