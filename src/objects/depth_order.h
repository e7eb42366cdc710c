// The per-frame list of depth keys that the shot test and the painters walk,
// and the two world-wide switches that stop objects.
#pragma once

#include <cstdint>

// Keys are (depth << 16) + slot, built in 64 bits so that any depth orders
// first by depth, then by slot; the slot is the low 16 bits.
using DepthKey = int64_t;
inline DepthKey MakeDepthKey(int depth, int slot) { return static_cast<DepthKey>(depth) * 65536 + slot; }
inline int SlotOfDepthKey(DepthKey key) { return static_cast<int>(key & 0xFFFF); }

// Room for every visit and far more spawns than a frame makes; a key past
// the end is dropped.
constexpr int DepthOrderCapacity = 4096;
extern DepthKey DepthOrderList[DepthOrderCapacity];
extern int DepthOrderCount;

void ClearDepthOrderList();
void AppendDepthKey(int depth, int slot);

// 0 the world runs; 1 the player was hit in this frame's test; 2 frozen.
extern int HitFreezeState;
// Not 0: only a few kinds are aged and updated (boss 17's time stop).
extern int TimeStopFlag;
