// The fixed pool of 300 game objects, its next-fit slot search and the
// global slot holders through which objects find their partners.
#pragma once

#include "objects/game_object.h"
#include "objects/object_kinds.h"

constexpr int ObjectPoolSize = 300;

extern GameObject ObjectPool[ObjectPoolSize];
extern int PoolCursor;

// Slot holders: -1 (or a stale slot) when there is no such object.
extern int FocusObject;
extern int SavedFocusObject;
extern int StageControllerObject;
extern int ScoreWatcherObject;
extern int AttackTimerObject;
extern int HorizonBackdropObject;
extern int HorizonStripFarObject;
extern int HorizonStripNearObject;
extern int GroundScrollerObject;
extern int CrosshairObject;

// Writes every reset value into words 0-88; word 89 keeps its value.
void ResetGameObject(GameObject& object);
// The first free slot at or after PoolCursor, wrapping; the cursor stays on
// it. A full pool beeps once and gives -1. The slot is not marked taken.
int AllocObjectSlot();
// Whether any slot is free (without the beep of a failed allocation).
bool FreePoolSlotLeft();
// Resets every slot but keepSlot (none when outside 0..299), cursor to 0.
int ResetAllObjectsExcept(int keepSlot);

// Slot numbers read from words may be -1 or stale: these are the only safe
// ways to turn one into an object.
inline bool IsPoolSlot(int slot) { return slot >= 0 && slot < ObjectPoolSize; }
// The object in slot when the slot is in range and holds that kind.
inline GameObject* ObjectOfKind(int slot, int kind)
{
    if (!IsPoolSlot(slot) || ObjectPool[slot].kind != kind || kind == ObjectKind::FreeSlot) {
        return nullptr;
    }
    return &ObjectPool[slot];
}
// The live object in slot, whatever its kind.
inline GameObject* LiveObject(int slot)
{
    if (!IsPoolSlot(slot) || ObjectPool[slot].kind == ObjectKind::FreeSlot) {
        return nullptr;
    }
    return &ObjectPool[slot];
}
