// The full-screen fade, the captions and the typewriter text box: their
// updates only count, fade and reveal; their painters show them.
#include <cstdint>

#include "objects/effect_steps.h"
#include "objects/effects.h"
#include "objects/object_pool.h"

namespace {

constexpr int OpaqueAlpha = 255;

// countdown lowered by one; true when the display time is over.
bool CountDown(GameObject& object)
{
    const int64_t left = static_cast<int64_t>(object.countdown) - 1;
    object.countdown = left < INT32_MIN ? INT32_MIN : static_cast<int>(left);
    return object.countdown <= 0;
}

}  // namespace

int UpdateScreenFade(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& fade = ObjectPool[slot];
    if (fade.countdown == 0) {
        return 0;
    }
    // phase: the alpha now; state: the target; countdown: the change per tick.
    int64_t alpha = static_cast<int64_t>(fade.phase) + fade.countdown;
    if ((fade.countdown < 0 && alpha < fade.state) || (fade.countdown > 0 && alpha > fade.state)) {
        alpha = fade.state;
        fade.countdown = 0;
    }
    if (alpha < 0) {
        alpha = 0;
    }
    if (alpha > OpaqueAlpha) {
        alpha = OpaqueAlpha;
    }
    fade.phase = static_cast<int>(alpha);
    return 0;
}

int UpdateCaption(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    GameObject& caption = ObjectPool[slot];
    if (CountDown(caption)) {
        caption.kind = ObjectKind::FreeSlot;
        return -1;
    }
    return 0;
}

int UpdateEpilogueText(int slot)
{
    if (!IsPoolSlot(slot)) {
        return -1;
    }
    // phase: glyphs shown; state: glyphs in the text; speed: ticks per glyph.
    GameObject& text = ObjectPool[slot];
    if (text.speed != 0 && WordModulo(text.age, text.speed) == 0) {
        text.phase = text.phase >= text.state ? text.state : text.phase + 1;
    }
    if (CountDown(text)) {
        text.kind = ObjectKind::FreeSlot;
        return -1;
    }
    return 0;
}
