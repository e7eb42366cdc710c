// Arithmetic on object words that scripts and damaged data may set to
// anything. The game's words are 32-bit and its sums wrap; these helpers form
// sums and products in 64 bits and wrap the result back to 32 bits, so that
// no value is undefined behaviour and every normal value comes out as the
// plain 32-bit expression would give it.
#pragma once

#include <cstdint>
#include <limits>

// The low 32 bits of v as a signed word (two's complement wrap).
inline int WrapWord(int64_t v)
{
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// The sum of a word and a step, wrapped like the game's 32-bit sums.
inline int AddWords(int a, int64_t b)
{
    return WrapWord(static_cast<int64_t>(a) + b);
}

// Truncation toward zero. A value outside the int range (or NaN) gives
// INT32_MIN, as the truncating conversion of the machine does.
inline int TruncateWord(double v)
{
    if (!(v > -2147483649.0 && v < 2147483648.0)) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

// An angle brought into 0..359 for reading SinTable and CosTable; the angles
// the game forms are already there, others must not read outside the tables.
inline int AngleIndex(int angle)
{
    const int a = angle % 360;
    return a < 0 ? a + 360 : a;
}

// a mod b as C++ forms it, without the one quotient that overflows
// (INT32_MIN mod -1). b must not be 0.
inline int WordModulo(int a, int b)
{
    return static_cast<int>(static_cast<int64_t>(a) % b);
}
