// The archive format on its own: key expansion, the packed-stream unpacker
// and the packer that writes what it reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/archive.h"
#include "platform/archive_writer.h"
#include "platform/file_paths.h"
#include "platform/platform.h"
#include "support/test_support.h"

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

// ---- archives written byte by byte ------------------------------------------
//
// Two small archives laid out by hand, field by field, without the packer: a
// version-1 archive with 40-byte entries and a version-4 archive with a code
// page, 44-byte entries and a packed entry. Offsets below are fixed; the data
// area comes before the table block, as the packer also writes it.

// A zero-filled little-endian image written at given offsets.
struct ByteImage {
    explicit ByteImage(std::size_t size) : bytes(size, 0) {}
    void U16(std::size_t at, uint32_t v)
    {
        bytes.at(at) = static_cast<unsigned char>(v);
        bytes.at(at + 1) = static_cast<unsigned char>(v >> 8);
    }
    void U32(std::size_t at, uint32_t v)
    {
        U16(at, v & 0xFFFF);
        U16(at + 2, v >> 16);
    }
    void Put(std::size_t at, const std::string& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            bytes.at(at + i) = static_cast<unsigned char>(text[i]);
        }
    }
    Bytes bytes;
};

// A name record at `at` of the table block: L, the byte sum of the upper-case
// name, the upper-case name padded with zeros to 4 L bytes, then the name as
// written with its terminating zero. Returns the offset after it.
std::size_t NameRecord(ByteImage& t, std::size_t at, const std::string& upper, const std::string& own)
{
    const uint32_t units = static_cast<uint32_t>((upper.size() + 4) / 4);
    uint32_t sum = 0;
    for (unsigned char c : upper) {
        sum += c;
    }
    t.U16(at, units);
    t.U16(at + 2, sum & 0xFFFF);
    t.Put(at + 4, upper);
    t.Put(at + 4 + 4 * units, own);
    return at + 4 + 4 * units + own.size() + 1;
}

// A file entry of the file table; the three time stamps hold values that no
// other field has.
void FileEntry(ByteImage& t, std::size_t at, int version, uint32_t nameOffset, uint32_t attributes,
               uint32_t dataOrDirectory, uint32_t size, uint32_t packedSize = 0xFFFFFFFFu)
{
    t.U32(at, nameOffset);
    t.U32(at + 4, attributes);
    for (uint32_t k = 0; k < 3; ++k) {
        t.U32(at + 8 + 8 * k, 0x89ABCDEFu - k);
        t.U32(at + 12 + 8 * k, 0x01D90000u + k);
    }
    t.U32(at + 32, dataOrDirectory);
    t.U32(at + 36, size);
    if (version >= 2) {
        t.U32(at + 40, packedSize);
    }
}

void DirectoryRecord(ByteImage& t, std::size_t at, uint32_t ownEntry, uint32_t parent, uint32_t count,
                     uint32_t firstEntry)
{
    t.U32(at, ownEntry);
    t.U32(at + 4, parent);
    t.U32(at + 8, count);
    t.U32(at + 12, firstEntry);
}

void Header(ByteImage& a, int version, uint32_t tableBytes, uint32_t dataOffset, uint32_t tableOffset,
            uint32_t fileTable, uint32_t directoryTable)
{
    a.Put(0, "ZA");
    a.U16(2, static_cast<uint32_t>(version));
    a.U32(4, tableBytes);
    a.U32(8, dataOffset);
    a.U32(12, tableOffset);
    a.U32(16, fileTable);
    a.U32(20, directoryTable);
}

const std::string DataBin = [] {
    std::string s(40, '\0');
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<char>(i * 37 + 5);
    }
    return s;
}();
const std::string DeepText = "deep inside Sub\n";
const std::string PackedText = "hello hello hello hello hello !";
const std::string MapBin = std::string("\x00\x01\xFE\xFF", 4) + "map of code page 932";
const std::string XData = "xdata";
// A Shift-JIS double-byte character whose trail byte is the letter 'a'.
const std::string SjisA = "\x82\x61";

// Version 1: ZV_Data.bin and Sub\deep.txt.
Bytes VersionOneArchive()
{
    ByteImage a(300);
    Header(a, 1, 220, 24, 80, 68, 188);
    a.Put(24, DataBin);        // data area at 24: 40 bytes at 0
    a.Put(24 + 40, DeepText);  // 16 bytes at 40
    ByteImage t(220);          // table block at 80
    EXPECT_LE(NameRecord(t, 0, "ZV_DATA.BIN", "ZV_Data.bin"), 28u);
    EXPECT_LE(NameRecord(t, 28, "SUB", "Sub"), 40u);
    EXPECT_LE(NameRecord(t, 40, "DEEP.TXT", "deep.txt"), 68u);
    FileEntry(t, 68, 1, 0, 0x20, 0, 40);           // file table at 68, 40 bytes an entry
    FileEntry(t, 108, 1, 28, 0x10, 16, 0);         // Sub: its record at 16 of the directory table
    FileEntry(t, 148, 1, 40, 0x20, 40, 16);
    DirectoryRecord(t, 188, 0, 0xFFFFFFFFu, 2, 0);   // directory table at 188: the root
    DirectoryRecord(t, 204, 40, 0, 1, 80);           // Sub, from the third entry
    a.Put(80, std::string(t.bytes.begin(), t.bytes.end()));
    return a.bytes;
}

// Version 4, code page 932: Packed.txt (packed), <SJIS a>map.bin and Dir\x.dat.
Bytes VersionFourArchive()
{
    ByteImage a(372);
    Header(a, 4, 296, 28, 76, 88, 264);
    a.U32(24, 932);
    // Data area at 28. The packed stream: unpacked size 31, stream size 19,
    // escape 0xFE; "hello ", then code 0xA0 (length 20 + 4, one distance
    // byte) with distance 5 + 1, then "!".
    ByteImage stream(19);
    stream.U32(0, 31);
    stream.U32(4, 19);
    stream.Put(8, "\xFE" "hello " "\xFE\xA0\x05" "!");
    a.Put(28, std::string(stream.bytes.begin(), stream.bytes.end()));
    a.Put(28 + 19, MapBin);    // 24 bytes at 19
    a.Put(28 + 43, XData);     // 5 bytes at 43
    ByteImage t(296);          // table block at 76
    EXPECT_LE(NameRecord(t, 0, "PACKED.TXT", "Packed.txt"), 28u);
    EXPECT_LE(NameRecord(t, 28, SjisA + "MAP.BIN", SjisA + "map.bin"), 56u);
    EXPECT_LE(NameRecord(t, 56, "DIR", "Dir"), 68u);
    EXPECT_LE(NameRecord(t, 68, "X.DAT", "x.dat"), 88u);
    FileEntry(t, 88, 4, 0, 0x20, 0, 31, 19);        // file table at 88, 44 bytes an entry
    FileEntry(t, 132, 4, 28, 0x20, 19, 24);
    FileEntry(t, 176, 4, 56, 0x10, 16, 0);
    FileEntry(t, 220, 4, 68, 0x20, 43, 5);
    DirectoryRecord(t, 264, 0, 0xFFFFFFFFu, 3, 0);  // directory table at 264
    DirectoryRecord(t, 280, 88, 0, 1, 132);
    a.Put(76, std::string(t.bytes.begin(), t.bytes.end()));
    return a.bytes;
}

// The expanded key of "QOJ" and the fallback key, as the archives shipped
// with the game were scrambled with them.
const unsigned char QojKey[12] = {0xAE, 0x7A, 0x16, 0x5D, 0xD3, 0x8D, 0x45, 0x21, 0x6D, 0xF3, 0x81, 0xC6};
const unsigned char FallbackKey[12] = {0x5A, 0x76, 0x31, 0xC4, 0x8E, 0x2B, 0xF9, 0x07, 0x63, 0xD2, 0x4A, 0x9D};

Bytes Scrambled(Bytes bytes, const unsigned char* key)
{
    for (std::size_t p = 0; p < bytes.size(); ++p) {
        bytes[p] ^= key[p % 12];
    }
    return bytes;
}

// The whole file through the game's calls in small reads, or "<none>".
std::string ReadWhole(const std::string& path)
{
    const int handle = OpenReadFile(path.c_str(), 0);
    if (handle == 0) {
        EXPECT_EQ(GetFileLength(path.c_str()), -1) << path;
        return "<none>";
    }
    std::string text;
    char chunk[5];
    int got;
    while ((got = ReadFileBytes(chunk, sizeof chunk, handle)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(CloseReadFile(handle), 0);
    EXPECT_EQ(GetFileLength(path.c_str()), static_cast<int>(text.size())) << path;
    return text;
}

class HandBuiltArchive : public ArchiveFolderTest {};

TEST_F(HandBuiltArchive, KeysAreTheShippedOnes)
{
    EXPECT_EQ(std::memcmp(ExpandArchiveKey("QOJ").bytes, QojKey, 12), 0);
    EXPECT_EQ(std::memcmp(FallbackArchiveKey.bytes, FallbackKey, 12), 0);
}

TEST_F(HandBuiltArchive, ListsAndReadsEveryFile)
{
    using Listed = std::tuple<std::string, uint32_t, uint32_t>;   // path, size, packed size
    struct Case {
        const char* file;
        int version;
        int codePage;
        Bytes plain;
        std::vector<Listed> listing;
        std::vector<std::pair<std::string, std::string>> reads;   // game path, contents
    };
    const uint32_t plain = 0xFFFFFFFFu;
    const Case cases[] = {
        {"data.dat", 1, 0, VersionOneArchive(),
         {{"ZV_Data.bin", 40, plain}, {"Sub\\deep.txt", 16, plain}},
         {{"data\\ZV_Data.bin", DataBin},
          {"data/zv_data.BIN", DataBin},
          {"data\\Sub\\deep.txt", DeepText},
          {"DATA\\SUB\\DEEP.TXT", DeepText},
          {"data\\deep.txt", "<none>"},
          {"data\\Sub", "<none>"},
          {"data\\ZV_Data.bin\\x", "<none>"}}},
        {"image.dat", 4, 932, VersionFourArchive(),
         {{"Packed.txt", 31, 19}, {SjisA + "map.bin", 24, plain}, {"Dir\\x.dat", 5, plain}},
         {{"image\\packed.TXT", PackedText},
          {"image\\" + SjisA + "map.bin", MapBin},
          {"image\\" + SjisA + "MAP.BIN", MapBin},
          {"image\\\x82\x41map.bin", "<none>"},   // the trail byte is not a letter to fold
          {"image\\dir\\X.DAT", XData},
          {"image\\x.dat", "<none>"}}},
    };
    const std::pair<const char*, const unsigned char*> keys[] = {{"QOJ", QojKey}, {"fallback", FallbackKey}};
    for (const Case& c : cases) {
        for (const auto& [keyName, key] : keys) {
            const std::string name = std::string(c.file) + " under the " + keyName + " key";
            WriteTestFile(c.file, Scrambled(c.plain, key));
            ResetFileLayer();

            std::FILE* file = std::fopen(c.file, "rb");
            ASSERT_NE(file, nullptr) << name;
            ArchiveImage image;
            const bool opened = ReadArchiveImage(file, c.plain.size(), ExpandArchiveKey("QOJ"), image);
            std::fclose(file);
            ASSERT_TRUE(opened) << name;
            EXPECT_EQ(image.header.version, c.version) << name;
            EXPECT_EQ(image.header.codePage, c.codePage) << name;
            std::vector<Listed> listing;
            VisitArchiveFiles(
                image,
                [&](const std::string& path, const ArchiveEntry& entry) {
                    listing.emplace_back(path, entry.size, entry.packedSize);
                },
                100);
            EXPECT_EQ(listing, c.listing) << name;

            for (const auto& [path, contents] : c.reads) {
                EXPECT_EQ(ReadWhole(path), contents) << name << ": " << path;
            }
        }
    }
}

} // namespace
