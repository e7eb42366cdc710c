// The archive format on its own: key expansion, the packed-stream unpacker
// and the packer that writes what it reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/archive_writer.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Stream(uint32_t unpacked, unsigned char escape, Bytes tokens, int totalAdjust = 0)
{
    uint32_t total = static_cast<uint32_t>(9 + tokens.size() + totalAdjust);
    Bytes s = {static_cast<unsigned char>(unpacked), static_cast<unsigned char>(unpacked >> 8),
               static_cast<unsigned char>(unpacked >> 16), static_cast<unsigned char>(unpacked >> 24),
               static_cast<unsigned char>(total), static_cast<unsigned char>(total >> 8),
               static_cast<unsigned char>(total >> 16), static_cast<unsigned char>(total >> 24), escape};
    s.insert(s.end(), tokens.begin(), tokens.end());
    return s;
}

// Unpacks into exactly the size the stream claims; "<refused>" when refused.
std::string Unpack(const Bytes& stream, std::size_t outSize)
{
    std::string out(outSize, '\0');
    if (!UnpackArchiveStream(stream.data(), stream.size(), reinterpret_cast<unsigned char*>(out.data()), outSize)) {
        return "<refused>";
    }
    return out;
}

// Code byte for a copy: length 4-35 without the extension bit, distance of
// 1-3 bytes; `escape` is skipped as the format wants.
unsigned char Code(unsigned lengthLow, bool extended, unsigned distanceCode, unsigned char escape)
{
    unsigned c = (lengthLow << 3) | (extended ? 4u : 0u) | distanceCode;
    return static_cast<unsigned char>(c >= escape ? c + 1 : c);
}

TEST(ArchiveUnpack, TokenCases)
{
    const unsigned char E = 0xF0;
    struct Case {
        const char* name;
        Bytes stream;
        std::size_t outSize;
        std::string expected;
    };
    const Case cases[] = {
        {"literals", Stream(3, E, {'a', 'b', 'c'}), 3, "abc"},
        {"E E is one E", Stream(3, E, {'a', E, E, 'b'}), 3, std::string("a\xF0") + "b"},
        {"distance 1 length 10 repeats the last byte",
         Stream(11, E, {'x', E, Code(6, false, 0, E), 0}), 11, std::string(11, 'x')},
        {"overlapping copy of a pair", Stream(8, E, {'a', 'b', E, Code(2, false, 0, E), 1}), 8, "abababab"},
        {"two-byte distance", Stream(6, E, {'p', 'q', E, Code(0, false, 1, E), 1, 0}), 6, "pqpqpq"},
        {"three-byte distance", Stream(5, E, {'z', E, Code(0, false, 2, E), 0, 0, 0}), 5, "zzzzz"},
        {"extended length", Stream(101, E, {'k', E, Code(0, true, 0, E), 3, 0}), 101, std::string(101, 'k')},
        {"code above the escape is one less", Stream(7, 0x05, {'m', 'n', 0x05, 0x09, 1}), 7, "mnmnmnm"},
        {"empty", Stream(0, E, {}), 0, ""},
        {"distance code 3", Stream(5, E, {'z', E, Code(0, false, 3, E), 0, 0, 0, 0}), 5, "<refused>"},
        {"distance before the start", Stream(6, E, {'a', E, Code(0, false, 0, E), 1}), 6, "<refused>"},
        {"copy past the size", Stream(3, E, {'a', E, Code(0, false, 0, E), 0}), 3, "<refused>"},
        {"literal past the size", Stream(2, E, {'a', 'b', 'c'}), 2, "<refused>"},
        {"stream ends after E", Stream(1, E, {'a', E}), 1, "<refused>"},
        {"stream ends in the distance", Stream(6, E, {'a', E, Code(0, false, 1, E), 0}), 6, "<refused>"},
        {"stream ends before the length byte", Stream(40, E, {'a', E, Code(0, true, 0, E)}), 40, "<refused>"},
        {"output shorter than claimed", Stream(5, E, {'a', 'b'}), 5, "<refused>"},
        {"total size past the data", Stream(2, E, {'a', 'b'}, 1), 2, "<refused>"},
        {"total size below the header", Stream(0, E, {}, -1), 0, "<refused>"},
        {"claimed size differs from the output buffer", Stream(3, E, {'a', 'b', 'c'}), 4, "<refused>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Unpack(c.stream, c.outSize), c.expected) << c.name;
    }
    Bytes header = Stream(0, E, {});
    EXPECT_FALSE(UnpackArchiveStream(header.data(), 8, nullptr, 0)) << "shorter than the header";
}

TEST(ArchiveUnpack, PackerRoundTrips)
{
    auto pattern = [](std::size_t n, auto f) {
        Bytes b(n);
        for (std::size_t i = 0; i < n; ++i) {
            b[i] = static_cast<unsigned char>(f(i));
        }
        return b;
    };
    uint32_t seed = 12345;
    auto noise = [&](std::size_t) { return (seed = seed * 1103515245u + 12345u) >> 24; };
    const std::vector<std::pair<const char*, Bytes>> inputs = {
        {"empty", {}},
        {"one byte", {7}},
        {"zeros, long copies", Bytes(100000, 0)},
        {"every byte value", pattern(256 * 40, [](std::size_t i) { return i % 256; })},
        {"noise", pattern(20000, noise)},
        {"far repeats", pattern(300000, [](std::size_t i) { return (i % 70001) * 7 / 3; })},
        {"text", pattern(5000, [](std::size_t i) { return "the quick brown fox "[i % 20]; })},
    };
    for (const auto& [name, data] : inputs) {
        Bytes stream = PackArchiveStream(data.data(), data.size());
        Bytes back(data.size());
        ASSERT_TRUE(UnpackArchiveStream(stream.data(), stream.size(), back.data(), back.size())) << name;
        EXPECT_EQ(back, data) << name;
    }
    Bytes zeros(100000, 0);
    EXPECT_LT(PackArchiveStream(zeros.data(), zeros.size()).size(), 200u);
}

TEST(ArchiveKeys, ShortKeysRepeatAndLongKeysAreCut)
{
    auto same = [](const ArchiveKey& a, const ArchiveKey& b) {
        return std::memcmp(a.bytes, b.bytes, ArchiveKeyBytes) == 0;
    };
    EXPECT_TRUE(same(ExpandArchiveKey("QOJ"), ExpandArchiveKey("QOJQOJQOJQOJ")));
    EXPECT_TRUE(same(ExpandArchiveKey("ABCDEFGHIJKLMNOPQRST"), ExpandArchiveKey("ABCDEFGHIJKL")));
    EXPECT_TRUE(same(ExpandArchiveKey("ABCDE"), ExpandArchiveKey("ABCDEABCDEAB")));
    EXPECT_TRUE(same(ExpandArchiveKey(nullptr), ExpandArchiveKey("")));
    EXPECT_FALSE(same(ExpandArchiveKey("QOJ"), ExpandArchiveKey("QOK")));
    EXPECT_FALSE(same(ExpandArchiveKey("ABCDEFGHIJKL"), ExpandArchiveKey("ABCDEFGHIJKM")));
    // Every byte is transformed: an expanded key never equals its string.
    ArchiveKey k = ExpandArchiveKey("QOJQOJQOJQOJ");
    int unchanged = 0;
    for (int i = 0; i < ArchiveKeyBytes; ++i) {
        unchanged += k.bytes[i] == static_cast<unsigned char>("QOJ"[i % 3]);
    }
    EXPECT_LT(unchanged, 3);
}

TEST(ArchiveKeys, ScramblingIsByFileOffset)
{
    ArchiveKey key = ExpandArchiveKey("QOJ");
    Bytes whole(100);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        whole[i] = static_cast<unsigned char>(i * 13);
    }
    Bytes original = whole;
    ScrambleArchiveBytes(whole.data(), whole.size(), 0, key);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        ASSERT_EQ(whole[i], original[i] ^ key.bytes[i % 12]) << i;
    }
    // Unscrambling a stretch from the middle needs only its file offset.
    for (std::size_t start : {1u, 11u, 12u, 37u}) {
        Bytes slice(whole.begin() + static_cast<long>(start), whole.begin() + static_cast<long>(start) + 41);
        ScrambleArchiveBytes(slice.data(), slice.size(), start, key);
        EXPECT_TRUE(std::equal(slice.begin(), slice.end(), original.begin() + static_cast<long>(start))) << start;
    }
}

TEST(ArchiveNames, UpperCasingKeepsDoubleByteTrailBytes)
{
    // 0x82 0x61 is one Shift-JIS character whose trail byte looks like 'a'.
    const char name[] = "a\x82" "a.bmp";
    EXPECT_EQ(UpperCaseArchiveName(name, 7, 932), "A\x82" "a.BMP");
    EXPECT_EQ(UpperCaseArchiveName(name, 7, 0), "A\x82" "A.BMP");
    EXPECT_EQ(ArchiveNameChecksum("AB"), 'A' + 'B');
    EXPECT_EQ(ArchiveNameChecksum(std::string(300, '\xFF')), (300 * 255) % 65536);
}

} // namespace
