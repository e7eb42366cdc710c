/*
 * A Mersenne Twister generator whose outputs come in blocks. SeedRandom fills the 624-word state,
 * and TwistRandomBlock mixes the whole state and tempers it into 624 outputs. DrawRandomOutput
 * hands these out in order and twists a new block only when all have been used. Save and Restore
 * copy the state, the outputs and the index together, so a restored generator goes on with exactly
 * the draws it would have given.
 */
#include "framework/random.h"

#include <cstring>

namespace {

constexpr int StateSize = 624;
constexpr int MiddleOffset = 397;
constexpr std::uint32_t TwistMatrix = 0x9908B0DFu;
constexpr std::uint32_t UpperMask = 0x80000000u;
constexpr std::uint32_t LowerMask = 0x7FFFFFFFu;

std::uint32_t RandomState[StateSize];
std::uint32_t RandomOutputs[StateSize];
// Index of the next unused output; StateSize means the block is used up.
int RandomOutputIndex = StateSize;

std::uint32_t MixWords(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
    std::uint32_t y = (upper & UpperMask) | (lower & LowerMask);
    return far ^ (y >> 1) ^ ((y & 1u) ? TwistMatrix : 0u);
}

std::uint32_t TemperWord(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

void TwistRandomBlock() {
    for (int i = 0; i < StateSize; ++i) {
        // The state is updated in place, so from i = 227 on, the wrapped index i + 397 - 624
        // points at a word that is already new. The same holds for index 0 when i is 623.
        RandomState[i] = MixWords(RandomState[i], RandomState[(i + 1) % StateSize],
                                  RandomState[(i + MiddleOffset) % StateSize]);
    }
    for (int i = 0; i < StateSize; ++i) {
        RandomOutputs[i] = TemperWord(RandomState[i]);
    }
    RandomOutputIndex = 0;
}

}  // namespace

int SeedRandom(int seed) {
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    for (int i = 0; i < StateSize; ++i) {
        // Each word takes the upper half of one congruential value and the upper half of the next.
        // For seed 1, x & 0xFFFF0000 is 0 and the next x is 69070, whose top half is 1, so word 0
        // is 0x00000001.
        RandomState[i] = x & 0xFFFF0000u;
        x = 69069u * x + 1u;
        RandomState[i] |= x >> 16;
        x = 69069u * x + 1u;
    }
    TwistRandomBlock();
    return 0;
}

std::uint32_t DrawRandomOutput() {
    if (RandomOutputIndex >= StateSize) {
        TwistRandomBlock();
    }
    return RandomOutputs[RandomOutputIndex++];
}

int ScaleRandomOutput(std::uint32_t output, int max) {
    // max + 1 in unsigned arithmetic: defined for every max, exact for 0..INT32_MAX.
    std::uint64_t range = static_cast<std::uint32_t>(max) + 1u;
    // The result is the top 32 bits of output × (max + 1). For max 255 and output 0x80000000, the
    // range is 256, the product is 2^39, and the result is 128.
    return static_cast<int>((static_cast<std::uint64_t>(output) * range) >> 32);
}

int PickRandom(int max) {
    return ScaleRandomOutput(DrawRandomOutput(), max);
}

void SaveRandomState(RandomGeneratorState* out)
{
    std::memcpy(out->state, RandomState, sizeof RandomState);
    std::memcpy(out->outputs, RandomOutputs, sizeof RandomOutputs);
    out->outputIndex = RandomOutputIndex;
}

void RestoreRandomState(const RandomGeneratorState* in)
{
    std::memcpy(RandomState, in->state, sizeof RandomState);
    std::memcpy(RandomOutputs, in->outputs, sizeof RandomOutputs);
    RandomOutputIndex = in->outputIndex;
}
