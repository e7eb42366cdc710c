// Inside the platform layer only: the asset archive format ("ZA" archives)
// and its reader. An archive holds a folder tree in one file: a header, a
// table block (names, file entries, directories) and a data area, every byte
// XORed with a 12-byte key by its file offset; entries may be stored packed.
//
// Nothing read from an archive is trusted: every offset, count and size is
// checked against the file and the table block before it is used, and an
// inconsistent archive or entry is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr int ArchiveKeyBytes = 12;
constexpr int ArchiveMaxVersion = 4;
constexpr int ArchiveMaxKeyChars = 12;
constexpr uint32_t ArchiveNotPacked = 0xFFFFFFFFu;
constexpr uint32_t ArchiveNoParent = 0xFFFFFFFFu;
constexpr uint32_t ArchiveDirectoryBit = 0x10;
constexpr int ArchivePackedHeaderBytes = 9;
constexpr int ArchiveDirectoryRecordBytes = 16;
// Entries larger than this are refused (GetFileLength and ReadFileBytes count in int).
constexpr uint32_t ArchiveMaxEntryBytes = 0x7FFFFFFFu;

struct ArchiveKey {
    unsigned char bytes[ArchiveKeyBytes];
};

// The expanded key of a key string: the string repeated to 12 bytes (only
// its first 12 characters count), or the no-key fill for null or "", then
// each byte through its own fixed transformation.
ArchiveKey ExpandArchiveKey(const char* keyString);
// Tried when the first bytes do not unscramble to "ZA" under the given key.
extern const ArchiveKey FallbackArchiveKey;

// XOR with the key by file offset; the same call scrambles and unscrambles.
void ScrambleArchiveBytes(unsigned char* bytes, std::size_t count, uint64_t fileOffset,
                          const ArchiveKey& key);

int ArchiveHeaderBytes(int version);      // 24, or 28 for version 4
int ArchiveFileEntryBytes(int version);   // 40, or 44 for versions 2-4

struct ArchiveHeader {
    int version = 0;
    uint32_t tableBytes = 0;
    uint32_t dataOffset = 0;       // file offset of the data area
    uint32_t tableOffset = 0;      // file offset of the table block
    uint32_t fileTableOffset = 0;  // within the table block
    uint32_t directoryTableOffset = 0;
    int codePage = 0;              // 932, 936, 949, 950, or 0 for none
};

// An opened archive: its header, key and unscrambled table block.
struct ArchiveImage {
    ArchiveHeader header;
    ArchiveKey key{};
    uint64_t fileBytes = 0;
    std::vector<unsigned char> table;
};

// Reads the header and table block of the archive in `file` (fileBytes long)
// under `key`, or under the fallback key when the magic does not match.
// False when it is not an archive (magic, version above 4) or when its header
// does not fit the file.
bool ReadArchiveImage(std::FILE* file, uint64_t fileBytes, const ArchiveKey& key,
                      ArchiveImage& out);

struct ArchiveEntry {
    uint64_t dataFileOffset = 0;   // where the (packed or plain) bytes start
    uint32_t size = 0;             // unpacked size
    uint32_t packedSize = ArchiveNotPacked;
    bool packed() const { return packedSize != ArchiveNotPacked; }
};

// Looks a file up by its path inside the archive ('\\' or '/' separated,
// letter case ignored for ASCII letters). False when missing or when a record
// on the way is inconsistent with the table block or the file.
bool FindArchiveEntry(const ArchiveImage& archive, const char* path, ArchiveEntry& out);

// Reads count bytes at a file offset and unscrambles them. False on a short read.
bool ReadArchiveBytes(std::FILE* file, const ArchiveImage& archive, uint64_t fileOffset,
                      void* buffer, std::size_t count);

// Reads, unscrambles and unpacks a packed entry into out (entry.size bytes).
bool LoadPackedArchiveEntry(std::FILE* file, const ArchiveImage& archive,
                            const ArchiveEntry& entry, std::vector<unsigned char>& out);

// Unpacks a whole packed stream (its 9-byte header included) into exactly
// outSize bytes. False for anything inconsistent: sizes that disagree, a
// token cut short, a distance reaching before the output, a copy or literal
// running past outSize, a distance code of 3.
bool UnpackArchiveStream(const unsigned char* stream, std::size_t streamBytes,
                         unsigned char* out, std::size_t outSize);

// The name key of a name record: ASCII a-z to A-Z, leaving the trail bytes of
// double-byte characters of the code page alone. Empty for an empty name.
std::string UpperCaseArchiveName(const char* name, std::size_t length, int codePage);
uint16_t ArchiveNameChecksum(const std::string& upperName);

// Calls visit(path, entry) for every file reachable from the root, at most
// `limit` entries and 64 folders deep (a damaged table may loop). Used by the
// packer's checks and the fuzz targets. Returns the number visited.
template <typename Visit>
int VisitArchiveFiles(const ArchiveImage& archive, Visit visit, int limit);

// ---- implementation details shared with VisitArchiveFiles -------------------

struct ArchiveRawEntry {
    uint32_t nameOffset;
    uint32_t attributes;
    uint32_t dataOffset;
    uint32_t size;
    uint32_t packedSize;
};
struct ArchiveDirectory {
    uint32_t entryCount;
    uint32_t firstEntry;   // offset within the file table
};
bool ReadArchiveDirectory(const ArchiveImage& archive, uint32_t recordOffset, ArchiveDirectory& out);
bool ReadArchiveRawEntry(const ArchiveImage& archive, const ArchiveDirectory& directory,
                         uint32_t index, ArchiveRawEntry& out);
// The name as written (own letter case) of an entry; false when the record
// does not fit the table block.
bool ReadArchiveEntryName(const ArchiveImage& archive, uint32_t nameOffset, std::string& out);
bool CheckArchiveFileEntry(const ArchiveImage& archive, const ArchiveRawEntry& raw, ArchiveEntry& out);

template <typename Visit>
int VisitArchiveFilesIn(const ArchiveImage& archive, uint32_t recordOffset, const std::string& prefix,
                        Visit& visit, int& budget, int depth)
{
    ArchiveDirectory directory;
    if (depth > 64 || !ReadArchiveDirectory(archive, recordOffset, directory)) {
        return 0;
    }
    int visited = 0;
    for (uint32_t i = 0; i < directory.entryCount && budget > 0; ++i) {
        ArchiveRawEntry raw;
        std::string name;
        if (!ReadArchiveRawEntry(archive, directory, i, raw) ||
            !ReadArchiveEntryName(archive, raw.nameOffset, name)) {
            break;
        }
        --budget;
        if ((raw.attributes & ArchiveDirectoryBit) != 0) {
            visited += VisitArchiveFilesIn(archive, raw.dataOffset, prefix + name + "\\", visit, budget,
                                           depth + 1);
        } else {
            ArchiveEntry entry;
            if (CheckArchiveFileEntry(archive, raw, entry)) {
                visit(prefix + name, entry);
                ++visited;
            }
        }
    }
    return visited;
}

template <typename Visit>
int VisitArchiveFiles(const ArchiveImage& archive, Visit visit, int limit)
{
    int budget = limit;
    return VisitArchiveFilesIn(archive, 0, std::string(), visit, budget, 0);
}
