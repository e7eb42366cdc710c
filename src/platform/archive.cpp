/*
 * Reads an archive whose bytes are XOR-scrambled with a 12-byte key tied to file position, then
 * finds and unpacks its entries. ReadArchiveImage must come first: it chooses the caller's key or
 * the fallback by checking the magic bytes, fills the header and loads the whole name, directory
 * and entry table into memory. Every later lookup reads that table, and ReadArchiveBytes
 * unscrambles any other read with the chosen key. FindArchiveEntry walks a path one directory
 * record at a time and yields a bounds-checked ArchiveEntry, and LoadPackedArchiveEntry expands
 * packed entries through UnpackArchiveStream.
 */
#include "platform/archive.h"

#include <cstring>

namespace {

// Our own choices of the format's free values. An archive can be read only
// with the same choices that wrote it, so these never change.
constexpr unsigned char NoKeyFill = 0x6B;

// Called with n from 1 to 7; b is promoted to int, so the cast drops the bits shifted past bit 7,
// e.g. RotateLeft(0x81, 1) gives 0x03.
unsigned char RotateLeft(unsigned char b, int n)
{
    return static_cast<unsigned char>((b << n) | (b >> (8 - n)));
}

// Each key position gets its own fixed mix of complement, rotation and XOR, and index 11 takes the
// default case, so all 12 positions of the key are covered.
unsigned char TransformKeyByte(int index, unsigned char b)
{
    switch (index) {
    case 0: return static_cast<unsigned char>(~b);
    case 1: return RotateLeft(b, 3);
    case 2: return static_cast<unsigned char>(b ^ 0x5C);
    case 3: return static_cast<unsigned char>(~RotateLeft(b, 1));
    case 4: return static_cast<unsigned char>(RotateLeft(b, 5) ^ 0x3A);
    case 5: return static_cast<unsigned char>(b ^ 0xC7);
    case 6: return RotateLeft(b, 2);
    case 7: return static_cast<unsigned char>(~(b ^ 0x91));
    case 8: return RotateLeft(static_cast<unsigned char>(~b), 6);
    case 9: return RotateLeft(static_cast<unsigned char>(b ^ 0x6E), 4);
    case 10: return static_cast<unsigned char>(RotateLeft(b, 1) ^ 0x1F);
    default: return static_cast<unsigned char>(RotateLeft(b, 7) ^ 0xE3);
    }
}

// Little-endian, as every multi-byte field of the format is read: bytes 0x34 0x12 0x00 0x00 give
// 0x1234.
uint32_t Get32(const unsigned char* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint16_t Get16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Both slash kinds split a path, so "a\b" and "a/b" name the same entry.
bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A lead byte starts a two-byte character whose second byte must not be case-folded; any code page
// not listed has no lead bytes, so every byte is taken singly.
bool IsLeadByte(unsigned char c, int codePage)
{
    switch (codePage) {
    case 932: return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    case 936:
    case 949:
    case 950: return c >= 0x81 && c <= 0xFE;
    default: return false;
    }
}

// An unknown code page becomes 0, which IsLeadByte treats as single-byte.
int KnownCodePage(uint32_t value)
{
    return (value == 932 || value == 936 || value == 949 || value == 950) ? static_cast<int>(value) : 0;
}

// The fixed-size part of a name record matches the wanted name key.
bool NameMatches(const ArchiveImage& archive, uint32_t nameOffset, const std::string& upper,
                 uint16_t checksum)
{
    const std::vector<unsigned char>& t = archive.table;
    // A name record begins with a 16-bit count of 4-byte units and a 16-bit checksum; both are
    // needed before the block can be bounded.
    if (uint64_t{nameOffset} + 4 > t.size()) {
        return false;
    }
    uint32_t units = Get16(&t[nameOffset]);
    // The upper-case name plus at least one zero byte, rounded up to whole units: "ABC" needs 1
    // unit, "DATA" needs 2.
    uint32_t wantUnits = static_cast<uint32_t>((upper.size() + 4) / 4);
    if (units != wantUnits || Get16(&t[nameOffset + 2]) != checksum) {
        return false;
    }
    uint64_t blockEnd = uint64_t{nameOffset} + 4 + 4 * uint64_t{units};
    if (blockEnd > t.size()) {
        return false;
    }
    const unsigned char* block = &t[nameOffset + 4];
    if (std::memcmp(block, upper.data(), upper.size()) != 0) {
        return false;
    }
    // The padding after the name must be all zero, so a stored name that only starts with the
    // wanted one does not match.
    for (std::size_t i = upper.size(); i < 4 * std::size_t{units}; ++i) {
        if (block[i] != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

const ArchiveKey FallbackArchiveKey = {
    {0x5A, 0x76, 0x31, 0xC4, 0x8E, 0x2B, 0xF9, 0x07, 0x63, 0xD2, 0x4A, 0x9D}};

// Key characters repeat to fill all 12 bytes: a key "ab" feeds a, b, a, b and so on into the
// per-position transform; characters past ArchiveMaxKeyChars are ignored.
ArchiveKey ExpandArchiveKey(const char* keyString)
{
    ArchiveKey key;
    std::size_t length = keyString == nullptr ? 0 : std::strlen(keyString);
    if (length > ArchiveMaxKeyChars) {
        length = ArchiveMaxKeyChars;
    }
    for (int i = 0; i < ArchiveKeyBytes; ++i) {
        unsigned char b = length == 0 ? NoKeyFill : static_cast<unsigned char>(keyString[i % length]);
        key.bytes[i] = TransformKeyByte(i, b);
    }
    return key;
}

void ScrambleArchiveBytes(unsigned char* bytes, std::size_t count, uint64_t fileOffset,
                          const ArchiveKey& key)
{
    // The key byte for each file byte is its file offset mod 12, so any slice of the file can be
    // unscrambled on its own, and XOR makes the same call both scramble and unscramble.
    std::size_t k = static_cast<std::size_t>(fileOffset % ArchiveKeyBytes);
    std::size_t i = 0;
    // Brings i to the next key-aligned position. Example: fileOffset 10, count 30 XORs bytes 0 and
    // 1 with key bytes 10 and 11, then groups at 2 and 14, then bytes 26 to 29 with key bytes 0 to
    // 3.
    while (i < count && k != 0) {
        bytes[i++] ^= key.bytes[k];
        k = (k + 1) % ArchiveKeyBytes;
    }
    // Aligned to the key: whole 12-byte groups as one 8- and one 4-byte word.
    uint64_t low;
    uint32_t high;
    // Key and data go through memcpy the same way, so the word XOR gives the same result as the
    // byte loop whatever the machine's byte order.
    std::memcpy(&low, key.bytes, 8);
    std::memcpy(&high, key.bytes + 8, 4);
    for (; i + ArchiveKeyBytes <= count; i += ArchiveKeyBytes) {
        uint64_t a;
        uint32_t b;
        std::memcpy(&a, bytes + i, 8);
        std::memcpy(&b, bytes + i + 8, 4);
        a ^= low;
        b ^= high;
        std::memcpy(bytes + i, &a, 8);
        std::memcpy(bytes + i + 8, &b, 4);
    }
    for (k = 0; i < count; ++i, ++k) {
        bytes[i] ^= key.bytes[k];
    }
}

int ArchiveHeaderBytes(int version)
{
    return version >= 4 ? 28 : 24;
}

int ArchiveFileEntryBytes(int version)
{
    return version >= 2 ? 44 : 40;
}

bool ReadArchiveBytes(std::FILE* file, const ArchiveImage& archive, uint64_t fileOffset, void* buffer,
                      std::size_t count)
{
    // Written as two comparisons so offset plus count cannot overflow; a read past the file's
    // recorded size fails before any seek.
    if (fileOffset > archive.fileBytes || count > archive.fileBytes - fileOffset) {
        return false;
    }
    if (count == 0) {
        return true;
    }
    if (fileOffset > 0x7FFFFFFFFFFFFFFFull || fseeko(file, static_cast<off_t>(fileOffset), SEEK_SET) != 0 ||
        std::fread(buffer, 1, count, file) != count) {
        return false;
    }
    // Unscrambles with archive.key, so the caller must have set key and fileBytes first, as
    // ReadArchiveImage does.
    ScrambleArchiveBytes(static_cast<unsigned char*>(buffer), count, fileOffset, archive.key);
    return true;
}

bool ReadArchiveImage(std::FILE* file, uint64_t fileBytes, const ArchiveKey& key, ArchiveImage& out)
{
    out = ArchiveImage();
    out.fileBytes = fileBytes;
    out.key = key;
    unsigned char head[28];
    // The first 8 bytes hold the magic, the version and the table size, enough to choose the key
    // and learn the header length.
    if (!ReadArchiveBytes(file, out, 0, head, 8)) {
        return false;
    }
    if (head[0] != 'Z' || head[1] != 'A') {
        // Undo the first key, try the fallback.
        ScrambleArchiveBytes(head, 8, 0, key);
        // XOR with the first key restores the raw bytes, and the second XOR tries the fallback key
        // on them.
        ScrambleArchiveBytes(head, 8, 0, FallbackArchiveKey);
        if (head[0] != 'Z' || head[1] != 'A') {
            return false;
        }
        // Set before the rest of the header is read, so every later read uses the key that
        // matched.
        out.key = FallbackArchiveKey;
    }
    // Version 4 and later add a 4-byte code page, making the header 28 bytes; the head buffer is
    // sized for that.
    int version = Get16(head + 2);
    if (version > ArchiveMaxVersion) {
        return false;
    }
    int headerBytes = ArchiveHeaderBytes(version);
    if (!ReadArchiveBytes(file, out, 8, head + 8, static_cast<std::size_t>(headerBytes - 8))) {
        return false;
    }
    ArchiveHeader& h = out.header;
    h.version = version;
    h.tableBytes = Get32(head + 4);
    h.dataOffset = Get32(head + 8);
    h.tableOffset = Get32(head + 12);
    h.fileTableOffset = Get32(head + 16);
    h.directoryTableOffset = Get32(head + 20);
    h.codePage = version >= 4 ? KnownCodePage(Get32(head + 24)) : 0;

    // The table block must lie inside the file and hold at least the root's record.
    if (uint64_t{h.tableOffset} + h.tableBytes > fileBytes || h.dataOffset > fileBytes ||
        h.fileTableOffset > h.tableBytes ||
        uint64_t{h.directoryTableOffset} + ArchiveDirectoryRecordBytes > h.tableBytes) {
        return false;
    }
    // The whole table is held in memory; directory, entry and name lookups never touch the file
    // again.
    out.table.resize(h.tableBytes);
    return ReadArchiveBytes(file, out, h.tableOffset, out.table.data(), h.tableBytes);
}

std::string UpperCaseArchiveName(const char* name, std::size_t length, int codePage)
{
    std::string upper(name, length);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(upper[i]);
        // A lead byte in the last position has no trail byte and is left as it is, since no lead
        // byte is a lowercase letter.
        if (IsLeadByte(c, codePage) && i + 1 < upper.size()) {
            ++i;   // the trail byte stays as it is
        } else if (c >= 'a' && c <= 'z') {
            upper[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

uint16_t ArchiveNameChecksum(const std::string& upperName)
{
    // A byte sum kept to 16 bits: "AB" gives 65 + 66 = 131.
    unsigned sum = 0;
    for (unsigned char c : upperName) {
        sum += c;
    }
    return static_cast<uint16_t>(sum & 0xFFFF);
}

bool ReadArchiveDirectory(const ArchiveImage& archive, uint32_t recordOffset, ArchiveDirectory& out)
{
    const ArchiveHeader& h = archive.header;
    // Directory records sit at directoryTableOffset plus their offset; the root is at 0, and
    // ReadArchiveImage already made sure its record fits.
    uint64_t at = uint64_t{h.directoryTableOffset} + recordOffset;
    if (at + ArchiveDirectoryRecordBytes > archive.table.size()) {
        return false;
    }
    out.entryCount = Get32(&archive.table[at + 8]);
    out.firstEntry = Get32(&archive.table[at + 12]);
    // The directory's whole run of entries is checked against the table here, in 64 bits, so an
    // entry count near the 32-bit limit cannot wrap.
    uint64_t end = uint64_t{h.fileTableOffset} + out.firstEntry +
                   uint64_t{out.entryCount} * static_cast<uint64_t>(ArchiveFileEntryBytes(h.version));
    return end <= archive.table.size();
}

bool ReadArchiveRawEntry(const ArchiveImage& archive, const ArchiveDirectory& directory, uint32_t index,
                         ArchiveRawEntry& out)
{
    const ArchiveHeader& h = archive.header;
    uint64_t entryBytes = static_cast<uint64_t>(ArchiveFileEntryBytes(h.version));
    if (index >= directory.entryCount) {
        return false;
    }
    uint64_t at = uint64_t{h.fileTableOffset} + directory.firstEntry + index * entryBytes;
    if (at + entryBytes > archive.table.size()) {
        return false;
    }
    // Entry layout: name offset at 0, attributes at 4, data offset at 32, size at 36 and, from
    // version 2, packed size at 40; version 1 entries are never packed.
    const unsigned char* p = &archive.table[at];
    out.nameOffset = Get32(p);
    out.attributes = Get32(p + 4);
    out.dataOffset = Get32(p + 32);
    out.size = Get32(p + 36);
    out.packedSize = h.version >= 2 ? Get32(p + 40) : ArchiveNotPacked;
    return true;
}

bool ReadArchiveEntryName(const ArchiveImage& archive, uint32_t nameOffset, std::string& out)
{
    const std::vector<unsigned char>& t = archive.table;
    if (uint64_t{nameOffset} + 4 > t.size()) {
        return false;
    }
    // Skips the upper-case block and returns the zero-terminated name that follows it; no zero
    // before the end of the table fails.
    uint64_t start = uint64_t{nameOffset} + 4 + 4 * uint64_t{Get16(&t[nameOffset])};
    for (uint64_t i = start; i < t.size(); ++i) {
        if (t[i] == 0) {
            out.assign(reinterpret_cast<const char*>(&t[start]), static_cast<std::size_t>(i - start));
            return true;
        }
    }
    return false;
}

bool CheckArchiveFileEntry(const ArchiveImage& archive, const ArchiveRawEntry& raw, ArchiveEntry& out)
{
    if (raw.size > ArchiveMaxEntryBytes) {
        return false;
    }
    // Taken in 64 bits, so a large header offset plus entry offset cannot wrap before the
    // end-of-file check.
    out.dataFileOffset = uint64_t{archive.header.dataOffset} + raw.dataOffset;
    out.size = raw.size;
    out.packedSize = raw.packedSize;
    uint64_t stored = out.packed() ? out.packedSize : out.size;
    if (out.packed() && out.packedSize < ArchivePackedHeaderBytes) {
        return false;
    }
    return out.dataFileOffset + stored <= archive.fileBytes;
}

bool FindArchiveEntry(const ArchiveImage& archive, const char* path, ArchiveEntry& out)
{
    if (path == nullptr) {
        return false;
    }
    std::size_t length = std::strlen(path);
    std::size_t at = 0;
    while (at < length && IsSeparator(path[at])) {
        ++at;   // from the root
    }
    uint32_t directoryRecord = 0;
    // Each component followed by a separator must be a directory and the last one a file:
    // "sound/se.wav" looks up directory SOUND in the root, then file SE.WAV in it.
    while (at < length) {
        std::size_t end = at;
        while (end < length && !IsSeparator(path[end])) {
            ++end;
        }
        bool wantDirectory = end < length;
        std::string upper = UpperCaseArchiveName(path + at, end - at, archive.header.codePage);
        // An empty component from "a//b" and any ".." fail the lookup, so a path cannot climb
        // above the root.
        if (upper.empty() || upper == "..") {
            return false;
        }
        at = end + (wantDirectory ? 1 : 0);
        if (upper == ".") {
            continue;
        }
        uint16_t checksum = ArchiveNameChecksum(upper);
        ArchiveDirectory directory;
        if (!ReadArchiveDirectory(archive, directoryRecord, directory)) {
            return false;
        }
        bool found = false;
        // The first entry with the right directory bit and name key wins; later entries with the
        // same name are never seen.
        for (uint32_t i = 0; i < directory.entryCount && !found; ++i) {
            ArchiveRawEntry raw;
            if (!ReadArchiveRawEntry(archive, directory, i, raw)) {
                return false;
            }
            bool isDirectory = (raw.attributes & ArchiveDirectoryBit) != 0;
            if (isDirectory != wantDirectory || !NameMatches(archive, raw.nameOffset, upper, checksum)) {
                continue;
            }
            if (!wantDirectory) {
                return CheckArchiveFileEntry(archive, raw, out);
            }
            // A directory entry's data offset is the offset of its own directory record, where the
            // next component is looked up.
            directoryRecord = raw.dataOffset;
            found = true;
        }
        if (!found) {
            return false;
        }
    }
    // Also reached for a trailing separator such as "a/", which leaves no file component.
    return false;   // the path named a folder, or nothing
}

bool UnpackArchiveStream(const unsigned char* stream, std::size_t streamBytes, unsigned char* out,
                         std::size_t outSize)
{
    if (streamBytes < ArchivePackedHeaderBytes) {
        return false;
    }
    // Stream header: unpacked size at 0, total stream size including the header at 4, and the
    // escape byte at 8; bytes past the total are ignored.
    uint32_t unpacked = Get32(stream);
    uint32_t total = Get32(stream + 4);
    unsigned char escape = stream[8];
    if (unpacked != outSize || total < ArchivePackedHeaderBytes || total > streamBytes) {
        return false;
    }
    const unsigned char* p = stream + ArchivePackedHeaderBytes;
    std::size_t left = total - ArchivePackedHeaderBytes;
    std::size_t o = 0;
    while (left > 0) {
        if (*p != escape) {
            // A run of literals up to the next escape, in one copy.
            const void* stop = std::memchr(p, escape, left);
            std::size_t run = stop == nullptr ? left : static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - p);
            if (run > outSize - o) {
                return false;
            }
            std::memcpy(out + o, p, run);
            o += run;
            p += run;
            left -= run;
            continue;
        }
        ++p;
        --left;
        if (left == 0) {
            return false;
        }
        unsigned c = *p++;
        --left;
        // Escape followed by escape stands for one literal escape byte.
        if (c == escape) {
            if (o >= outSize) {
                return false;
            }
            out[o++] = escape;
            continue;
        }
        // The code equal to the escape cannot be a copy code, so codes above it are lowered by one
        // to stay contiguous.
        if (c > escape) {
            --c;
        }
        // Length is bits 3 to 7 of the code, plus the next byte shifted by 5 when bit 2 is set,
        // plus 4; at most 31 + 8160 + 4 = 8195.
        std::size_t copyLength = c >> 3;
        if ((c & 4) != 0) {
            if (left == 0) {
                return false;
            }
            copyLength += std::size_t{*p++} << 5;
            --left;
        }
        copyLength += 4;
        // Example: code 0x11 gives length 2 + 4 = 6 and two distance bytes; 03 00 makes distance
        // 4, so 4 bytes are copied, then the last 2 with the period doubled to 8.
        std::size_t distanceBytes = (c & 3) + 1;
        if (distanceBytes == 4 || left < distanceBytes) {
            return false;   // code 3 never occurs in a sound stream
        }
        std::size_t distance = 0;
        for (std::size_t i = 0; i < distanceBytes; ++i) {
            distance |= std::size_t{p[i]} << (8 * i);
        }
        p += distanceBytes;
        left -= distanceBytes;
        // Distance is stored minus one and counts back from the current output position; it may
        // not reach before the first byte written.
        distance += 1;
        if (distance > o || copyLength > outSize - o) {
            return false;
        }
        // An overlapping copy repeats what it writes: copied a period at a
        // time, the period doubling as the repeated stretch grows.
        while (copyLength > 0) {
            std::size_t n = copyLength < distance ? copyLength : distance;
            std::memcpy(out + o, out + o - distance, n);
            o += n;
            copyLength -= n;
            distance += distance;
        }
    }
    // Stops at the stream's declared end, and succeeds only if exactly the declared output size
    // was produced.
    return o == outSize;
}

bool LoadPackedArchiveEntry(std::FILE* file, const ArchiveImage& archive, const ArchiveEntry& entry,
                            std::vector<unsigned char>& out)
{
    // Cleared first, so every failure leaves out empty.
    out.clear();
    if (!entry.packed() || entry.packedSize < ArchivePackedHeaderBytes) {
        return false;
    }
    std::vector<unsigned char> stream(entry.packedSize);
    if (!ReadArchiveBytes(file, archive, entry.dataFileOffset, stream.data(), stream.size())) {
        return false;
    }
    // The stream's own size fields must match the entry and fit the bytes
    // read. One token of at most 4 bytes yields at most 8195 bytes: a size
    // beyond that ratio is a lie, and is refused before anything is allocated.
    const uint32_t declared = Get32(&stream[4]);
    if (Get32(&stream[0]) != entry.size || declared < ArchivePackedHeaderBytes || declared > stream.size()) {
        return false;
    }
    const uint64_t tokenBytes = declared - ArchivePackedHeaderBytes;
    // Example: 100 token bytes allow at most 204900 unpacked bytes.
    if (uint64_t{entry.size} > tokenBytes * 2049) {
        return false;
    }
    std::vector<unsigned char> bytes(entry.size);
    if (!UnpackArchiveStream(stream.data(), stream.size(), bytes.data(), bytes.size())) {
        return false;
    }
    out = std::move(bytes);
    return true;
}
