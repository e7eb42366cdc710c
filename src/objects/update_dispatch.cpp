#include "objects/update_dispatch.h"

#include <cstdint>

#include "objects/depth_order.h"
#include "objects/object_pool.h"

namespace {

// The kinds that keep running while time is stopped.
bool RunsDuringTimeStop(int kind)
{
    switch (kind) {
    case ObjectKind::Boss17:
    case ObjectKind::FlashRing:
    case ObjectKind::AttackNameBanner:
    case ObjectKind::StageBoundEffect:
    case ObjectKind::PulsingAttachment:
    case ObjectKind::Orbiter:
        return true;
    default:
        return false;
    }
}

}  // namespace

int EndObjectWalk = 0;

int UpdateAllObjects()
{
    ClearDepthOrderList();
    EndObjectWalk = 0;
    if (HitFreezeState == 1) {
        HitFreezeState = 2;
    }
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        GameObject& object = ObjectPool[slot];
        if (object.kind == ObjectKind::FreeSlot) {
            continue;
        }
        // A hit on the player overrides the time stop: the crash must run
        // to its end, and boss 17 waits out the freeze like everyone else.
        if (TimeStopFlag != 0 && HitFreezeState == 0 && !RunsDuringTimeStop(object.kind)) {
            AppendDepthKey(object.posZ, slot);
            continue;
        }
        object.age = static_cast<int>((static_cast<int64_t>(object.age) + 1) % 65536);
        UpdateObjectOfKind(slot, object.kind);
        if (EndObjectWalk != 0) {
            EndObjectWalk = 0;
            break;
        }
        AppendDepthKey(object.posZ, slot);
    }
    return 0;
}
