// What every painter takes of a sprite set: the handle of a frame.
#pragma once

#include <cstdint>

#include "graphics_sets/graphics_sets.h"

// Entry frame of the set's frames; -1 (draws nothing) without a set or for a
// frame outside them.
inline int FrameHandle(const SpriteSet* set, int64_t frame)
{
    if (set == nullptr || frame < 0 || frame >= SpriteSetFrames) {
        return -1;
    }
    return set->frames[frame];
}
