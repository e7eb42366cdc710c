/*
 * Holds the object pool, its search cursor and the global slot holders, with routines to reset,
 * find and count free slots. AllocObjectSlot searches next-fit from PoolCursor and leaves the
 * cursor on the slot it returns. The caller must give that slot a kind before allocating again, or
 * it gets the same slot back.
 */
#include "objects/object_pool.h"

#include "framework/sound.h"

GameObject ObjectPool[ObjectPoolSize];
int PoolCursor = 0;

int FocusObject = 0;
int SavedFocusObject = 0;
int StageControllerObject = 0;
int ScoreWatcherObject = 0;
int AttackTimerObject = 0;
int HorizonBackdropObject = 0;
int HorizonStripFarObject = 0;
int HorizonStripNearObject = 0;
int GroundScrollerObject = 0;
int CrosshairObject = 0;

void ResetGameObject(GameObject& object)
{
    // spareI survives the reset, while every other field goes back to its default.
    const int kept = object.spareI;
    object = GameObject{};
    object.spareI = kept;
}

int AllocObjectSlot()
{
    // A cursor outside 0..299 restarts the search at slot 0.
    if (!IsPoolSlot(PoolCursor)) {
        PoolCursor = 0;
    }
    const int start = PoolCursor;
    do {
        if (ObjectPool[PoolCursor].kind == ObjectKind::FreeSlot) {
            return PoolCursor;
        }
        // For example, a cursor at 299 wraps to 0. The loop stops once all 300 slots have been
        // checked.
        PoolCursor = PoolCursor + 1 == ObjectPoolSize ? 0 : PoolCursor + 1;
    } while (PoolCursor != start);
    PlaySoundEffect(SoundId::Refused, -1, -1, -1, -1);
    return -1;
}

int ResetAllObjectsExcept(int keepSlot)
{
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (slot != keepSlot) {
            ResetGameObject(ObjectPool[slot]);
        }
    }
    // The next allocation then searches from slot 0.
    PoolCursor = 0;
    return 0;
}

bool FreePoolSlotLeft()
{
    for (const GameObject& object : ObjectPool) {
        if (object.kind == ObjectKind::FreeSlot) {
            return true;
        }
    }
    return false;
}
