// What every boss's frame reads and does the same way: the opening of its
// update, where the boss and the heroine stand, the shot sound, the slowed
// shot speeds, the attack clock and the glow bound to the boss.
#pragma once

#include "objects/game_object.h"

// Taken once at the start of a boss's frame.
struct FightPoints {
    int cx;  // the boss's centre (ObjectCentre)
    int cy;
    int z;   // the boss's depth
    int px;  // the heroine's centre (PlayerCentre) and depth
    int py;
    int pz;
};

FightPoints TakeFightPoints(const GameObject& boss);

// The shooter's shot sound; none when it has no sound.
void PlayShotSound(const GameObject& shooter);

// EnemyShotSpeed / 2 and EnemyShotSpeed / 4, at least 1.
int HalfShotSpeed();
int QuarterShotSpeed();

// Counts the attack clock (countdown) on by one; true once it has reached from.
bool ClockRunning(GameObject& boss, int from = 0);

// The boss of slot when it still stands and the world moves. nullptr for a
// slot outside the pool, while the world is frozen, or once the slot holds
// another kind: then the boss has fallen and its death runs with the kinds
// to cancel (RunBossDeath with its explosion).
GameObject* StandingBoss(int slot, int kind, const int cancelKinds[5]);

// The pulsing glow bound to a boss at (x, y, z), turning spin a tick; its
// slot, or -1 when the pool is full.
int SpawnBossGlow(int boss, int bossKind, int x, int y, int z, int spin);
