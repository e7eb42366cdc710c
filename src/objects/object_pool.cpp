// STAND-IN (object world issue): a plain pool with the logo and title scenes.
#include "objects/object_pool.h"

#include "flow/logo_scene.h"
#include "flow/title.h"
#include "framework/game_loop.h"
#include "framework/sound.h"

GameObject ObjectPool[ObjectPoolSize];
int PoolCursor = 0;
int FocusObject = -1;

void ResetGameObject(int slot)
{
    ObjectPool[slot] = GameObject{};
}

int SpawnObject(int kind, int x, int y, int z)
{
    for (int n = 0; n < ObjectPoolSize; n++) {
        int slot = (PoolCursor + n) % ObjectPoolSize;
        if (ObjectPool[slot].kind == ObjectKind::FreeSlot) {
            PoolCursor = slot;
            ResetGameObject(slot);
            GameObject& object = ObjectPool[slot];
            object.kind = kind;
            object.posX = x;
            object.posY = y;
            object.posZ = z;
            object.age = 1;
            if (kind == ObjectKind::LogoScene) {
                object.posX = object.posY = object.posZ = 0;
                object.blendMode = 1;
                RequestedGraphicsSet = 0;
                LoadedGraphicsSet = -1;
            } else if (kind == ObjectKind::TitleScreen) {
                RequestedGraphicsSet = 1;
                LoadedGraphicsSet = -1;
            }
            return slot;
        }
    }
    PlaySoundEffect(SoundId::Refused, -1, -1, -1, -1);
    return -1;
}

int ResetAllObjectsExcept(int keep)
{
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (slot != keep) {
            ResetGameObject(slot);
        }
    }
    PoolCursor = 0;
    return 0;
}

int UpdateAllObjects()
{
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        switch (ObjectPool[slot].kind) {
        case ObjectKind::LogoScene:
            UpdateLogoScene(slot);
            break;
        default:
            break;
        }
        if (ObjectPool[slot].kind != ObjectKind::FreeSlot) {
            ObjectPool[slot].age++;
        }
    }
    return 0;
}

int PaintObjects()
{
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        switch (ObjectPool[slot].kind) {
        case ObjectKind::LogoScene:
            PaintLogoScene(slot);
            break;
        case ObjectKind::TitleScreen:
            PaintTitleScreen(slot);
            break;
        default:
            break;
        }
    }
    return 0;
}
