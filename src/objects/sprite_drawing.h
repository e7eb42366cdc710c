// What every painter takes of a sprite set and of the object it draws: the
// handle of a frame and the angle the object is turned by.
#pragma once

#include <cstdint>

#include "graphics_sets/graphics_sets.h"
#include "objects/game_object.h"

// Entry frame of the set's frames; -1 (draws nothing) without a set or for a
// frame outside them.
inline int FrameHandle(const SpriteSet* set, int64_t frame)
{
    if (set == nullptr || frame < 0 || frame >= SpriteSetFrames) {
        return -1;
    }
    return set->frames[frame];
}

// Mirrored objects turn the other way: 360 - facing.
inline double DrawnAngle(const GameObject& object)
{
    return object.mirrored != 0 ? 360.0 - object.facing : static_cast<double>(object.facing);
}
