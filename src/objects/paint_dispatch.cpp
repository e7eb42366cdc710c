#include "objects/paint_dispatch.h"

#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/word_arithmetic.h"

// The list was sorted by the shot test: nearest first, and at one depth the
// lower slot first, so the later one lands on top. Keys appended after the
// sort come last; a key listed twice paints its object twice.
int PaintObjects()
{
    for (int k = 0; k < DepthOrderCount; k++) {
        const int slot = SlotOfDepthKey(DepthOrderList[k]);
        // Freed during this frame's updates, yet still listed.
        const GameObject* object = LiveObject(slot);
        if (object == nullptr || object->hidden == 1) {
            continue;
        }
        // Blink-off ticks; a blink period of 0 means no blinking.
        if (object->blinkPeriod != 0 && WordModulo(object->age, object->blinkPeriod) == 1) {
            continue;
        }
        PaintObjectOfKind(slot, object->kind);
    }
    return 0;
}
