// STAND-IN (effects issue): paints the live objects in slot order; the
// depth-ordered painter and projection come later.
#include "objects/paint_dispatch.h"

#include "objects/object_pool.h"

int PaintObjects()
{
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (ObjectPool[slot].kind != ObjectKind::FreeSlot) {
            PaintObjectOfKind(slot, ObjectPool[slot].kind);
        }
    }
    return 0;
}
