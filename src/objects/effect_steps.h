// Small steps shared by the effect objects' updates.
#pragma once

#include <cstdint>

#include "objects/game_object.h"
#include "objects/word_arithmetic.h"

// The frame advances on ticks whose age is a multiple of animPeriod and
// starts again at 0 when it reaches animFrameCount; true in the tick it
// wrapped. A period of 0 holds the frame (there is no multiple of 0).
inline bool AdvanceEffectAnimation(GameObject& object)
{
    if (object.animPeriod == 0) {
        return false;
    }
    if (WordModulo(object.age, object.animPeriod) == 0) {
        object.animFrame = WrapWord(static_cast<int64_t>(object.animFrame) + 1);
    }
    if (object.animFrame >= object.animFrameCount) {
        object.animFrame = 0;
        return true;
    }
    return false;
}

// facing turned by spinRate, kept within -359..359 as the remainder gives it.
inline int SpunFacing(const GameObject& object, int extra)
{
    return static_cast<int>((static_cast<int64_t>(object.facing) + object.spinRate + extra) % 360);
}

inline int AddToWord(int word, int64_t amount)
{
    return WrapWord(static_cast<int64_t>(word) + amount);
}

// alpha lowered by step (held at the lowest word); true when it is 0 or less.
inline bool LowerAlpha(GameObject& object, int step)
{
    const int64_t alpha = static_cast<int64_t>(object.alpha) - step;
    object.alpha = alpha < INT32_MIN ? INT32_MIN : static_cast<int>(alpha);
    return object.alpha <= 0;
}
