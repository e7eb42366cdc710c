// Inside the platform layer only: turning the game's asset paths
// ("image\\ZV_system.bmp") into files on disk, and reading them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Larger files are refused: a bad file must never exhaust memory.
constexpr std::size_t MaxAssetFileBytes = std::size_t{64} << 20;

// The on-disk path (relative to the working folder) of a game path whose
// components are separated by '\\' or '/' and matched case-insensitively
// (an exact match wins). Empty when not found, or when the path is absolute,
// has a drive letter, a ".." or an empty component.
std::string ResolveAssetPath(const char* path);

// The whole file behind a game path. Every asset read goes through here so
// that an archive layer can take over later.
bool ReadAssetFile(const char* path, std::vector<unsigned char>& out);
