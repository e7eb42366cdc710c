// Object sizes come from the sprite set of the object's kind. Some kinds
// (201-205, the menu screens) have no sprite set: their size is 0.
#pragma once

#include "graphics_sets/graphics_sets.h"

inline const SpriteSet* SpriteSetOfKind(int kind)
{
    return kind >= 0 && kind < SpriteSetCount ? &SpriteSetTable[kind] : nullptr;
}
inline int KindWidth(int kind)
{
    const SpriteSet* set = SpriteSetOfKind(kind);
    return set != nullptr ? set->width : 0;
}
inline int KindHeight(int kind)
{
    const SpriteSet* set = SpriteSetOfKind(kind);
    return set != nullptr ? set->height : 0;
}
