// Writing asset archives: used by the packer tool and by the tests. The game
// itself only reads them (archive.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ArchiveNode {
    std::string name;                  // as written; the name key is its upper case
    bool directory = false;
    std::vector<unsigned char> bytes;  // a file's contents
    std::vector<ArchiveNode> children; // a folder's entries, in this order
    int pack = -1;                     // -1 as the options say, 0 plain, 1 packed
    // When not empty, stored as the file's packed data just as it stands
    // (a hand-made stream); the entry's size stays bytes.size().
    std::vector<unsigned char> packedStream;
    uint64_t writeTime = 0;            // FILETIME, 100 ns since 1601
};

enum class ArchivePacking { None, WhenSmaller, All };

struct ArchiveWriteOptions {
    int version = 4;                   // 0-4; versions 0 and 1 store nothing packed
    const char* key = nullptr;         // key string; null for no key
    bool fallbackKey = false;          // scramble with the fallback key instead
    int codePage = 0;                  // version 4 only
    ArchivePacking packing = ArchivePacking::WhenSmaller;
};

// A packed stream (9-byte header, escape byte, tokens) of the bytes.
std::vector<unsigned char> PackArchiveStream(const unsigned char* data, std::size_t size);

// The whole scrambled archive of the folder tree under root (root's own name
// is not stored). False, with a reason, when it cannot be written.
bool BuildArchive(const ArchiveNode& root, const ArchiveWriteOptions& options,
                  std::vector<unsigned char>& out, std::string& error);

// Reads a folder on disk into a tree, entries in name order; symbolic links
// and special files are left out.
bool ReadFolderTree(const std::string& folder, ArchiveNode& root, std::string& error);

// One of the game's asset folders found in a game folder, and the archive
// file the game would read in its place.
struct AssetFolderArchive {
    std::string folder;
    std::string archive;
};

// The folders image, music, sound, data, demo and LOGO present in
// gameFolder, matched whatever their letter case on disk as the game matches
// them. The archive is an existing file the game would take for
// <name>.dat (any letter case), else gameFolder/<name>.dat.
std::vector<AssetFolderArchive> FindAssetFolders(const std::string& gameFolder);
