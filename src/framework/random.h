// The game's one random generator: MT19937 with the authors' 1998 seeding.
// Replays store only the seed, so every draw anywhere counts: a call added,
// dropped or reordered breaks every stored replay.
#pragma once

#include <cstdint>

// Seeds the generator and prepares the first block of outputs. Returns 0.
int SeedRandom(int seed);

// The next output scaled to 0..max inclusive (callers pass max >= 0).
// Uses exactly one output, also for max 0.
int PickRandom(int max);

// The next raw 32-bit output; uses one output like PickRandom.
std::uint32_t DrawRandomOutput();

// High 32 bits of output x (max + 1), as an unsigned 64-bit product.
int ScaleRandomOutput(std::uint32_t output, int max);

// The system keys wait for their keys to be released at moments no replay
// can reproduce; they keep the game's sequence as it was around that wait.
struct RandomGeneratorState {
    std::uint32_t state[624];
    std::uint32_t outputs[624];
    int outputIndex;
};
void SaveRandomState(RandomGeneratorState* out);
void RestoreRandomState(const RandomGeneratorState* in);
