// STAND-IN (object world issue): the pool of game objects, reduced to what
// the main loop and the logo scene need until the full record is built.
#pragma once

constexpr int ObjectPoolSize = 300;

struct GameObject {
    int kind;
    int posX;
    int posY;
    int posZ;
    int age;
    int alpha;
    int blendMode;
    int hitReaction;   // 1 block sound due, 2 damage sound due
    int blockSound;
    int damageSound;
};

namespace ObjectKind {
constexpr int FreeSlot = 0;
constexpr int LogoScene = 1;
constexpr int TitleScreen = 3;
}

extern GameObject ObjectPool[ObjectPoolSize];
extern int PoolCursor;
extern int FocusObject;

int SpawnObject(int kind, int x, int y, int z);
int ResetAllObjectsExcept(int keep);
void ResetGameObject(int slot);
int UpdateAllObjects();
int PaintObjects();
