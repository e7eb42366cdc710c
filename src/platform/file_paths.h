// Inside the platform layer only: turning the game's asset paths
// ("image\\ZV_system.bmp") into files on disk or archive entries, and reading
// them. The game's own calls (OpenReadFile and the rest) are in platform.h.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

// Larger files are refused: a bad file must never exhaust memory.
constexpr std::size_t MaxAssetFileBytes = std::size_t{64} << 20;

// Splits a game path on '\\' and '/': "." components are dropped, ".."
// removes the component before it, a doubled separator counts as one. False
// for absolute paths, drive letters (any ':'), a ".." that would climb above
// the working folder, a trailing separator and an empty path.
// archiveFolders, when given, receives how many leading parts may be looked
// up as archives: the search ends at an empty component.
bool SplitAssetPath(const char* path, std::vector<std::string>& parts, std::size_t* archiveFolders = nullptr);

// The entry of the on-disk folder (relative to the working folder, "" for
// the working folder itself) named `name`: the exact name first, else the
// first case-insensitive match in name order.
bool FindFolderEntry(const std::string& folder, const std::string& name, std::string& found);

// The on-disk path (relative to the working folder) of a loose file named by
// a game path, its components matched case-insensitively (an exact match
// wins). Empty when not found or refused by SplitAssetPath. Archives are not
// consulted.
std::string ResolveAssetPath(const char* path);

// The whole file behind a game path, through the archive-aware file layer
// (so from folder.dat when that archive exists). False when it cannot be
// opened or is larger than MaxAssetFileBytes. On success out.data() is never
// null, even for an empty file.
bool ReadAssetFile(const char* path, std::vector<unsigned char>& out);

// The length of an open file (an archive entry's unpacked size), or -1 for
// a handle that is not open.
long long GetOpenFileLength(int handle);

// Closes every archive and forgets the last one found; files still open stay
// readable. For tests that replace archive files on disk.
void ResetFileLayer();

// Opens a file for reading without blocking, so that a pipe or device of
// that name is refused at once rather than waited on: the descriptor, or -1
// when it cannot be opened or is not a regular file. info receives its stat.
int OpenRegularFile(const char* path, struct stat* info);

// SaveFileAtomically for sizes past int (the archive packer's output).
int SaveFileBytesAtomically(const char* path, const void* bytes, std::size_t size);

// Test hook: called by SaveFileAtomically after the temporary file is written
// and flushed, before it is renamed over the old file. A non-zero result acts
// as a crash at that point: the save stops and the temporary file stays.
extern int (*StateFileBeforeRenameHook)(const char* tempPath, const char* path);
