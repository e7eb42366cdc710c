/*
 * Writes ZA archives. ReadFolderTree turns a folder on disk into an ArchiveNode tree, BuildArchive
 * lays that tree out as header, table block and data area and scrambles the result with the key,
 * and PackArchiveStream makes the packed streams that entries may be stored as. TableBuilder holds
 * the state of one build: Build walks the tree, appending name records, file entries and directory
 * records to separate buffers, while StoreFile appends each file's bytes to the data buffer.
 * BuildArchive joins these buffers only once the walk succeeds. FindAssetFolders pairs the game's
 * asset folders with the archive paths to write them to.
 */
#include "platform/archive_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/archive.h"
#include "platform/file_paths.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MinMatch = 4;
// A token holds the length less 4 in 13 bits, 5 in the code byte and 8 in an optional extra byte,
// so the longest match is 4 + 8191 = 8195.
constexpr std::size_t MaxMatch = 8195;             // 4 + 5 bits + 8 bits
// Up to three little-endian distance bytes hold the distance less one, up to 0xFFFFFF.
constexpr std::size_t MaxDistance = std::size_t{1} << 24;
// Candidates further back than 1 MiB end the chain walk, so in practice this bounds distances more
// tightly than MaxDistance.
constexpr std::size_t Window = std::size_t{1} << 20; // searched back this far
// At most 48 earlier positions with the same hash are compared per input position, and the head
// table has 1 << 16 buckets.
constexpr int MaxChain = 48;
constexpr int HashBits = 16;
// Every offset and size of the format is 32-bit.
constexpr uint64_t MaxArchiveBytes = 0xFFFFFFFFull;
constexpr char TooLargeEntry[] = "larger than an archive entry can be (2 GiB less one byte)";
constexpr char TooLargeArchive[] = "the archive would be larger than 4 GiB, more than its 32-bit offsets can address";

// Appends low byte first, as the format stores every integer.
void Put16(std::vector<unsigned char>& b, uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

// Overwrites four bytes in place, low byte first, so bytes at through at + 3 must already exist,
// which is why Build resizes before calling it.
void Set32(std::vector<unsigned char>& b, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

// Multiplicative hash of the 4 bytes at p, keeping the top 16 bits as a bucket index; p needs 4
// readable bytes, which callers check with at + MinMatch <= size.
uint32_t HashAt(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return (v * 2654435761u) >> (32 - HashBits);
}

// Bytes needed for distance - 1: distances 1-256 take one byte, up to 65536 take two, and longer
// ones take three; 300 gives 299 and two bytes.
std::size_t DistanceBytes(std::size_t distance)
{
    std::size_t d = distance - 1;
    return d < 0x100 ? 1 : (d < 0x10000 ? 2 : 3);
}

// Size of a match token: the escape and code bytes, an extra byte for lengths of 36 or more, and
// the distance bytes; a length-4 match at distance 10 costs 3 bytes.
std::size_t TokenBytes(std::size_t length, std::size_t distance)
{
    return 2 + (length - MinMatch >= 32 ? 1 : 0) + DistanceBytes(distance);
}

// The table parts are kept apart because the header offsets depend on the final sizes of names and
// files; error holds the message of the first refusal.
struct TableBuilder {
    const ArchiveWriteOptions* options = nullptr;
    std::vector<unsigned char> names;
    std::vector<unsigned char> files;
    std::vector<unsigned char> directories;
    std::vector<unsigned char> data;
    std::string error;

    // Appends a name record and returns its offset in the names area, which is also its offset in
    // the table block because names come first. The record holds a 16-bit unit count, a 16-bit
    // checksum, the upper-case key zero-padded to that many 4-byte units (always at least one
    // zero), then the name as given with a zero, padded to a multiple of 4. For "ab" that is 1
    // unit, AB and two zeros, then ab and a zero: 11 bytes, padded to 12.
    uint32_t AddName(const std::string& name)
    {
        uint32_t at = static_cast<uint32_t>(names.size());
        // Only version 4 stores a code page; older readers upper-case without one.
        int codePage = options->version >= 4 ? options->codePage : 0;
        std::string upper = UpperCaseArchiveName(name.data(), name.size(), codePage);
        uint32_t units = static_cast<uint32_t>((upper.size() + 4) / 4);
        Put16(names, units);
        Put16(names, ArchiveNameChecksum(upper));
        names.insert(names.end(), upper.begin(), upper.end());
        names.resize(names.size() + (4 * units - upper.size()), 0);
        names.insert(names.end(), name.begin(), name.end());
        names.push_back(0);
        names.resize((names.size() + 3) & ~std::size_t{3}, 0);
        return at;
    }

    // Appends one file's bytes to the data area and reports their offset from the area's start and
    // the packed size, or ArchiveNotPacked when stored plain. A ready packedStream is copied as it
    // is. Otherwise node.pack 1 forces packing and -1 follows options.packing, and a packed result
    // is kept only when forced, when packing is All, or when it is smaller than the plain bytes.
    bool StoreFile(const ArchiveNode& node, uint32_t& dataOffset, uint32_t& packedSize)
    {
        // Checked before the cast, so a data area already past 4 GiB is refused rather than
        // wrapped to a small offset.
        if (data.size() > MaxArchiveBytes) {
            error = TooLargeArchive;
            return false;
        }
        dataOffset = static_cast<uint32_t>(data.size());
        packedSize = ArchiveNotPacked;
        // Versions 0 and 1 have no packed-size field in their entries, so nothing may be packed
        // there.
        bool mayPack = options->version >= 2;
        if (!node.packedStream.empty()) {
            if (!mayPack) {
                error = node.name + ": this version stores nothing packed";
                return false;
            }
            data.insert(data.end(), node.packedStream.begin(), node.packedStream.end());
            packedSize = static_cast<uint32_t>(node.packedStream.size());
            return true;
        }
        bool pack = mayPack && (node.pack == 1 || (node.pack == -1 && options->packing != ArchivePacking::None));
        if (pack) {
            std::vector<unsigned char> stream = PackArchiveStream(node.bytes.data(), node.bytes.size());
            bool worth = node.pack == 1 || options->packing == ArchivePacking::All ||
                         stream.size() < node.bytes.size();
            if (worth) {
                data.insert(data.end(), stream.begin(), stream.end());
                packedSize = static_cast<uint32_t>(stream.size());
                return true;
            }
        }
        data.insert(data.end(), node.bytes.begin(), node.bytes.end());
        return true;
    }

    // Walks the tree breadth-first. Each queued directory gets the next 16-byte record, and all
    // its children are written as consecutive file entries from the record's first-entry offset. A
    // child directory is queued under the next record number, and its entry's data offset points
    // at that record; the root is record 0 with no parent, where VisitArchiveFiles starts.
    bool Build(const ArchiveNode& root)
    {
        struct Pending {
            const ArchiveNode* node;
            uint32_t record;
            uint32_t parentOffset;
        };
        std::vector<Pending> queue = {{&root, 0, ArchiveNoParent}};
        uint32_t entryBytes = static_cast<uint32_t>(ArchiveFileEntryBytes(options->version));
        for (std::size_t q = 0; q < queue.size(); ++q) {
            // Copied because the push_back below may reallocate the queue.
            Pending p = queue[q];
            uint32_t recordOffset = p.record * ArchiveDirectoryRecordBytes;
            // Records are numbered in queue order, so this grows the table by exactly one record
            // each time.
            if (directories.size() < recordOffset + ArchiveDirectoryRecordBytes) {
                directories.resize(recordOffset + ArchiveDirectoryRecordBytes, 0);
            }
            // Record layout: zero, the parent record's offset, the child count, then the first
            // child's offset in the file table.
            Set32(directories, recordOffset + 0, 0);
            Set32(directories, recordOffset + 4, p.parentOffset);
            Set32(directories, recordOffset + 8, static_cast<uint32_t>(p.node->children.size()));
            Set32(directories, recordOffset + 12, static_cast<uint32_t>(files.size()));
            for (const ArchiveNode& child : p.node->children) {
                // Names may not be empty or hold a separator or zero byte; the length cap keeps
                // AddName's unit count, (0x3FFF0 + 4) / 4 = 0xFFFD, within 16 bits.
                if (child.name.empty() || child.name.find_first_of(std::string("\\/\0", 3)) != std::string::npos ||
                    child.name.size() > 0x3FFF0) {
                    error = "bad name \"" + child.name + "\"";
                    return false;
                }
                uint32_t nameOffset = AddName(child.name);
                uint32_t dataOffset = 0;
                uint32_t packedSize = ArchiveNotPacked;
                uint32_t size = 0;
                if (child.directory) {
                    uint32_t record = static_cast<uint32_t>(queue.size());
                    queue.push_back({&child, record, recordOffset});
                    dataOffset = record * ArchiveDirectoryRecordBytes;
                } else {
                    // Refused before StoreFile, so PackArchiveStream only gets inputs whose
                    // positions fit its int32_t tables.
                    if (child.bytes.size() > ArchiveMaxEntryBytes) {
                        error = child.name + ": " + TooLargeEntry;
                        return false;
                    }
                    size = static_cast<uint32_t>(child.bytes.size());
                    if (!StoreFile(child, dataOffset, packedSize)) {
                        return false;
                    }
                }
                std::size_t at = files.size();
                files.resize(at + entryBytes, 0);
                Set32(files, at + 0, nameOffset);
                // 0x10 marks a folder and 0x20 a file; VisitArchiveFilesIn tests only
                // ArchiveDirectoryBit.
                Set32(files, at + 4, child.directory ? ArchiveDirectoryBit : 0x20);
                // The same 64-bit write time fills all three time slots, at 8, 16 and 24, low half
                // first.
                for (int t = 8; t <= 24; t += 8) {
                    Set32(files, at + t, static_cast<uint32_t>(child.writeTime));
                    Set32(files, at + t + 4, static_cast<uint32_t>(child.writeTime >> 32));
                }
                Set32(files, at + 32, dataOffset);
                Set32(files, at + 36, size);
                // Only versions 2-4 have the 44-byte entry with a packed size; older entries end
                // at byte 40.
                if (options->version >= 2) {
                    Set32(files, at + 40, packedSize);
                }
            }
        }
        return true;
    }
};

} // namespace

// Greedy LZ packer: at each position it takes the longest match on the hash chain and emits it as
// a token when the token is shorter, and otherwise emits one literal. The 9-byte header holds the
// unpacked size, the whole stream size with the header included, and the escape byte.
std::vector<unsigned char> PackArchiveStream(const unsigned char* data, std::size_t size)
{
    std::size_t counts[256] = {};
    for (std::size_t i = 0; i < size; ++i) {
        ++counts[data[i]];
    }
    // The rarest byte is the escape: each literal of it costs two bytes.
    unsigned char escape = 0;
    // Ties go to the lowest byte value; for empty input every count is zero, so the escape is 0.
    for (int b = 1; b < 256; ++b) {
        if (counts[b] < counts[escape]) {
            escape = static_cast<unsigned char>(b);
        }
    }
    std::vector<unsigned char> out(ArchivePackedHeaderBytes, 0);
    out.reserve(size / 2 + 64);
    // head holds the latest position for each hash, and previous links each position to the
    // earlier one with the same hash, newest first; -1 ends a chain.
    std::vector<int32_t> head(std::size_t{1} << HashBits, -1);
    std::vector<int32_t> previous(size, -1);
    auto insert = [&](std::size_t at) {
        // Only positions with 4 bytes left are hashed, so HashAt never reads past the end.
        if (at + MinMatch <= size) {
            uint32_t h = HashAt(data + at);
            previous[at] = head[h];
            head[h] = static_cast<int32_t>(at);
        }
    };
    std::size_t i = 0;
    while (i < size) {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        if (i + MinMatch <= size) {
            int32_t candidate = head[HashAt(data + i)];
            // A match may overlap the current position but never runs past the input or MaxMatch.
            std::size_t limit = std::min(MaxMatch, size - i);
            for (int chain = 0; candidate >= 0 && chain < MaxChain; ++chain) {
                std::size_t distance = i - static_cast<std::size_t>(candidate);
                if (distance > Window || distance > MaxDistance) {
                    break;
                }
                const unsigned char* a = data + candidate;
                const unsigned char* b = data + i;
                std::size_t length = 0;
                // Hash collisions are weeded out here: a candidate sharing fewer than 4 bytes
                // fails the length test below.
                while (length < limit && a[length] == b[length]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit) {
                        break;
                    }
                }
                candidate = previous[static_cast<std::size_t>(candidate)];
            }
        }
        // A match is emitted only when it saves bytes; a length-4 match needing three distance
        // bytes would make a 5-byte token, so it becomes literals.
        if (bestLength >= MinMatch && bestLength > TokenBytes(bestLength, bestDistance)) {
            std::size_t extra = bestLength - MinMatch;
            std::size_t distanceBytes = DistanceBytes(bestDistance);
            // Code byte: length less 4 modulo 32 in bits 3-7, bit 2 set when an extra length byte
            // follows, and distance bytes less one (0-2, never 3) in bits 0-1. For length 44 at
            // distance 300: extra 40, code (8 << 3) | 4 | 1 = 69 before the escape shift, extra
            // byte 1, distance bytes 0x2B 0x01.
            unsigned code = static_cast<unsigned>(((extra & 31) << 3) | (extra >= 32 ? 4 : 0) | (distanceBytes - 1));
            // Shifting codes at or above the escape keeps the code byte from ever equalling it, so
            // an escape followed by an escape can only mean a literal escape; the largest code,
            // 254, becomes at most 255.
            if (code >= escape) {
                ++code;   // codes skip the escape value
            }
            out.push_back(escape);
            out.push_back(static_cast<unsigned char>(code));
            if (extra >= 32) {
                out.push_back(static_cast<unsigned char>(extra >> 5));
            }
            for (std::size_t k = 0; k < distanceBytes; ++k) {
                out.push_back(static_cast<unsigned char>((bestDistance - 1) >> (8 * k)));
            }
            // Every covered position joins the chains, so later data can match inside this match.
            for (std::size_t k = 0; k < bestLength; ++k) {
                insert(i + k);
            }
            i += bestLength;
        } else {
            out.push_back(data[i]);
            // A literal escape byte is written twice.
            if (data[i] == escape) {
                out.push_back(escape);
            }
            insert(i);
            ++i;
        }
    }
    // Sizes are written last, once the stream length is known, as 32-bit fields.
    Set32(out, 0, static_cast<uint32_t>(size));
    Set32(out, 4, static_cast<uint32_t>(out.size()));
    out[8] = escape;
    return out;
}

// Builds the whole archive file into out, then scrambles every byte, header included, by its file
// offset from 0. All refusals come before out is filled, so on failure out stays empty and error
// holds the reason.
bool BuildArchive(const ArchiveNode& root, const ArchiveWriteOptions& options, std::vector<unsigned char>& out,
                  std::string& error)
{
    out.clear();
    if (options.version < 0 || options.version > ArchiveMaxVersion) {
        error = "version must be 0 to 4";
        return false;
    }
    TableBuilder builder;
    builder.options = &options;
    if (!builder.Build(root)) {
        error = builder.error;
        return false;
    }
    uint64_t headerBytes = static_cast<uint64_t>(ArchiveHeaderBytes(options.version));
    uint64_t tableBytes = builder.names.size() + builder.files.size() + builder.directories.size();
    uint64_t total = headerBytes + tableBytes + builder.data.size();
    // Checked before any header field is narrowed to 32 bits.
    if (total > MaxArchiveBytes) {
        error = TooLargeArchive;
        return false;
    }
    out.reserve(static_cast<std::size_t>(total));
    // Header: the magic, a 16-bit version, the table size, the data-area offset, the table offset,
    // the offsets of the file and directory tables within the table block, and for version 4 the
    // code page (28 bytes instead of 24).
    out.push_back('Z');
    out.push_back('A');
    Put16(out, static_cast<uint32_t>(options.version));
    Put32(out, static_cast<uint32_t>(tableBytes));
    Put32(out, static_cast<uint32_t>(headerBytes + tableBytes));   // data area
    Put32(out, static_cast<uint32_t>(headerBytes));                // table block
    Put32(out, static_cast<uint32_t>(builder.names.size()));       // file table
    Put32(out, static_cast<uint32_t>(builder.names.size() + builder.files.size()));
    if (options.version >= 4) {
        Put32(out, static_cast<uint32_t>(options.codePage));
    }
    out.insert(out.end(), builder.names.begin(), builder.names.end());
    out.insert(out.end(), builder.files.begin(), builder.files.end());
    out.insert(out.end(), builder.directories.begin(), builder.directories.end());
    out.insert(out.end(), builder.data.begin(), builder.data.end());
    // With fallbackKey set the archive is scrambled under FallbackArchiveKey, which readers try
    // when their own key does not give the magic.
    ArchiveKey key = options.fallbackKey ? FallbackArchiveKey : ExpandArchiveKey(options.key);
    ScrambleArchiveBytes(out.data(), out.size(), 0, key);
    return true;
}

// Replaces root's children with the folder's contents and recurses into subfolders. Entries are
// collected first so that a failed iteration is reported, then sorted by file name so the tree's
// order does not follow the file system's listing order. Symbolic links and anything that is
// neither a folder nor a regular file are skipped.
bool ReadFolderTree(const std::string& folder, ArchiveNode& root, std::string& error)
{
    std::error_code ec;
    root.directory = true;
    root.children.clear();
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(*it);
    }
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path().filename() < b.path().filename(); });
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_symlink(ec)) {
            continue;
        }
        ArchiveNode node;
        node.name = entry.path().filename().string();
        if (entry.is_directory(ec)) {
            if (!ReadFolderTree(entry.path().string(), node, error)) {
                return false;
            }
        } else if (entry.is_regular_file(ec)) {
            std::FILE* file = std::fopen(entry.path().c_str(), "rb");
            if (file == nullptr) {
                error = entry.path().string() + ": cannot be read";
                return false;
            }
            unsigned char chunk[65536];
            std::size_t got;
            // Reading stops as soon as the bytes pass the entry limit, so an oversized file is
            // refused without being read whole.
            while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
                node.bytes.insert(node.bytes.end(), chunk, chunk + got);
                if (node.bytes.size() > ArchiveMaxEntryBytes) {
                    std::fclose(file);
                    error = entry.path().string() + ": " + TooLargeEntry;
                    return false;
                }
            }
            // fread returns 0 both at end of file and on error; ferror tells them apart.
            bool failed = std::ferror(file) != 0;
            std::fclose(file);
            if (failed) {
                error = entry.path().string() + ": read error";
                return false;
            }
        } else {
            continue;
        }
        root.children.push_back(std::move(node));
    }
    return true;
}

// Goes through the six asset folder names in this order and keeps each one FindFolderEntry finds
// as a folder in gameFolder. Each is paired with the existing entry for name.dat when that is not
// a folder, otherwise with gameFolder/name.dat, or with the bare name.dat when gameFolder is
// empty.
std::vector<AssetFolderArchive> FindAssetFolders(const std::string& gameFolder)
{
    std::vector<AssetFolderArchive> found;
    for (const char* name : {"image", "music", "sound", "data", "demo", "LOGO"}) {
        AssetFolderArchive a;
        std::error_code ec;
        if (!FindFolderEntry(gameFolder, name, a.folder) || !fs::is_directory(a.folder, ec)) {
            continue;
        }
        std::string archiveName = std::string(name) + ".dat";
        if (!FindFolderEntry(gameFolder, archiveName, a.archive) || fs::is_directory(a.archive, ec)) {
            a.archive = gameFolder.empty() ? archiveName : gameFolder + "/" + archiveName;
        }
        found.push_back(std::move(a));
    }
    return found;
}
