/*
 * Verifies the game's random generator against an independent MT19937. SeedReference and
 * NextReference form a plain reference, which is first checked word for word against std::mt19937.
 * The reference then checks that SeedRandom followed by DrawRandomOutput gives the same raw
 * outputs across block boundaries. PickRandom is checked to take exactly one raw output per call,
 * whatever its range, and to scale it as ScaleRandomOutput does, whose edge cases are pinned
 * separately. Fixed sequences for seeds 4357 and 12345 catch any change in the visible numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <random>

#include "framework/random.h"

namespace {

// Straightforward MT19937 as its authors published it in 1998 (seeding with
// the multiplier 69069), kept independent of the game's block-wise version.
struct ReferenceTwister {
    std::uint32_t mt[624];
    // Counts the state words already tempered; once it reaches 624, the next call twists the whole
    // array.
    int mti = 625;
};

void SeedReference(ReferenceTwister& r, std::uint32_t seed) {
    // Each word takes its top 16 bits from one step of the congruential sequence seed = 69069 x
    // seed + 1 and its bottom 16 bits from the next step, so 624 words use 1248 steps.
    for (int i = 0; i < 624; ++i) {
        r.mt[i] = seed & 0xffff0000u;
        seed = 69069u * seed + 1u;
        r.mt[i] |= (seed & 0xffff0000u) >> 16;
        seed = 69069u * seed + 1u;
    }
    // Marks the block as used up, so the first NextReference twists before it returns anything.
    r.mti = 624;
}

std::uint32_t NextReference(ReferenceTwister& r) {
    static const std::uint32_t mag01[2] = {0x0u, 0x9908b0dfu};
    std::uint32_t y;
    if (r.mti >= 624) {
        int kk;
        // The first 227 words (624 - 397) read a partner 397 places ahead that is still untwisted;
        // the rest wrap round to partners already twisted in this pass, and the last word pairs
        // with word 0.
        for (kk = 0; kk < 624 - 397; ++kk) {
            y = (r.mt[kk] & 0x80000000u) | (r.mt[kk + 1] & 0x7fffffffu);
            r.mt[kk] = r.mt[kk + 397] ^ (y >> 1) ^ mag01[y & 0x1u];
        }
        for (; kk < 623; ++kk) {
            y = (r.mt[kk] & 0x80000000u) | (r.mt[kk + 1] & 0x7fffffffu);
            r.mt[kk] = r.mt[kk + (397 - 624)] ^ (y >> 1) ^ mag01[y & 0x1u];
        }
        y = (r.mt[623] & 0x80000000u) | (r.mt[0] & 0x7fffffffu);
        r.mt[623] = r.mt[396] ^ (y >> 1) ^ mag01[y & 0x1u];
        r.mti = 0;
    }
    // Tempering scrambles the bits of the returned copy only; the state word itself keeps its
    // twisted value.
    y = r.mt[r.mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

// Seeds are cast to unsigned 32 bits, so -1 seeds 0xFFFFFFFF and INT32_MIN seeds 0x80000000.
const int SeedsToCompare[] = {0, 1, 4357, 12345, -1, INT32_MIN, INT32_MAX, 0x5EED1998};

}  // namespace

TEST(RandomTest, KnownSequencesAfterSeeding) {
    struct Case {
        int seed;
        int max;
        int expected[8];
    };
    const Case cases[] = {
        {4357, 255, {170, 94, 185, 176, 146, 207, 69, 214}},
        {12345, 99, {81, 12, 25, 77, 2, 59, 66, 78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(SeedRandom(c.seed), 0);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(PickRandom(c.max), c.expected[i]) << "draw " << i;
        }
    }
}

// The reference itself is checked against the standard library's twister,
// loaded with the same 1998-seeded state words.
TEST(RandomTest, ReferenceAgreesWithStandardTwister) {
    for (int seed : SeedsToCompare) {
        SCOPED_TRACE(seed);
        ReferenceTwister ref;
        SeedReference(ref, static_cast<std::uint32_t>(seed));
        // std::mt19937 reads its state from a stream as its 624 words in order, so writing the
        // reference's words lets the library continue from the same point.
        std::stringstream words;
        for (std::uint32_t w : ref.mt) {
            words << w << ' ';
        }
        words << 624;  // libstdc++ also reads the position; others ignore it
        std::mt19937 library;
        words >> library;
        ASSERT_FALSE(words.fail());
        // 1300 outputs cross two twists, at outputs 624 and 1248.
        for (int i = 0; i < 1300; ++i) {
            ASSERT_EQ(NextReference(ref), library()) << "output " << i;
        }
    }
}

TEST(RandomTest, RawOutputsFollowReferenceAcrossBlocks) {
    for (int seed : SeedsToCompare) {
        SCOPED_TRACE(seed);
        ReferenceTwister ref;
        SeedReference(ref, static_cast<std::uint32_t>(seed));
        SeedRandom(seed);
        // Three blocks, so the 625th and 1249th outputs come from fresh twists.
        for (int i = 0; i < 3 * 624 + 5; ++i) {
            ASSERT_EQ(DrawRandomOutput(), NextReference(ref)) << "output " << i;
        }
    }
}

TEST(RandomTest, DrawAfterFirstBlockContinuesReference) {
    ReferenceTwister ref;
    SeedReference(ref, 4357);
    SeedRandom(4357);
    for (int i = 0; i < 624; ++i) {
        PickRandom(i % 7);
        NextReference(ref);
    }
    // With max 255 the scaling reduces to output x 256 / 2^32, which is the top 8 bits of the
    // output.
    EXPECT_EQ(PickRandom(255), static_cast<int>(NextReference(ref) >> 24));
}

// Draws of mixed ranges each use exactly one output and scale it as
// floor(output x (max + 1) / 2^32).
TEST(RandomTest, PickRandomScalesOneOutputPerCall) {
    // 0 and INT32_MAX reach both ends of the range; mixing the ranges shows that a range never
    // changes how many outputs a call takes.
    const int ranges[] = {0, 255, 1, 99, 0, 2, 359, 0, INT32_MAX, 7, 1000, 65535};
    ReferenceTwister ref;
    SeedReference(ref, 12345);
    SeedRandom(12345);
    for (int round = 0; round < 100; ++round) {
        for (int max : ranges) {
            std::uint64_t r = NextReference(ref);
            // Done in 64 bits: max + 1 is at most 2^31 and the output is below 2^32, so the
            // product stays below 2^63.
            std::uint64_t expected = (r * (static_cast<std::uint64_t>(max) + 1)) >> 32;
            int got = PickRandom(max);
            ASSERT_EQ(got, static_cast<int>(expected)) << "max " << max;
            ASSERT_GE(got, 0);
            ASSERT_LE(got, max);
        }
    }
}

// PickRandom(0) can only return 0, yet it must still use up an output so that draws stay in step
// whatever ranges are asked for.
TEST(RandomTest, PickRandomZeroStillUsesAnOutput) {
    ReferenceTwister ref;
    SeedReference(ref, 777);
    SeedRandom(777);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PickRandom(0), 0);
        NextReference(ref);
    }
    EXPECT_EQ(DrawRandomOutput(), NextReference(ref));
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
    SeedRandom(4357);
    for (int i = 0; i < 1000; ++i) {
        PickRandom(255);
    }
    SeedRandom(4357);
    // 170 and 94 are the first two numbers of the known sequence for seed 4357 above.
    EXPECT_EQ(PickRandom(255), 170);
    EXPECT_EQ(PickRandom(255), 94);
}

TEST(RandomTest, ScaleRandomOutputBoundaries) {
    struct Case {
        std::uint32_t output;
        int max;
        int expected;
    };
    // Worked case: 0x80000000 x 100 / 2^32 = 50. Any output below 2^24, times 256, stays below
    // 2^32 and gives 0.
    const Case cases[] = {
        {0xFFFFFFFFu, 255, 255},        // largest output
        {0x00FFFFFFu, 255, 0},          // everything below 2^24
        {0x00000001u, 255, 0},
        {0x01000000u, 255, 1},
        {0xFEFFFFFFu, 255, 254},
        {0xFFFFFFFFu, 0, 0},
        {0x00000000u, 99, 0},
        {0xFFFFFFFFu, 99, 99},
        {0x80000000u, 99, 50},          // exactly half of 100
        {0x7FFFFFFFu, 99, 49},
        {0xFFFFFFFFu, 1, 1},
        {0x7FFFFFFFu, 1, 0},
        {0xFFFFFFFFu, INT32_MAX, INT32_MAX},  // max + 1 must not overflow
        {0x00000002u, INT32_MAX, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleRandomOutput(c.output, c.max), c.expected)
            << std::hex << "output 0x" << c.output << std::dec << " max " << c.max;
    }
}
