// Asset paths as the game writes them: relative, '\\' or '/' separated, and
// written with whatever letter case the original data used. Each component is
// looked up on disk on its own so "LOGO\\Logo_QBT.BMP" finds logo/logo_qbt.bmp.
#include "platform/file_paths.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxPathLength = 4096;

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

bool SplitAssetPath(const char* path, std::vector<std::string>& parts, std::size_t* archiveFolders)
{
    parts.clear();
    std::size_t searchable = SIZE_MAX;
    if (path == nullptr) {
        return false;
    }
    std::size_t length = std::strlen(path);
    if (length == 0 || length > MaxPathLength || path[0] == '\\' || path[0] == '/') {
        return false;
    }
    std::string part;
    for (std::size_t i = 0; i <= length; ++i) {
        char c = path[i];
        if (c == ':') {
            return false;
        }
        if (c != '\\' && c != '/' && c != '\0') {
            part.push_back(c);
            continue;
        }
        if (part.empty()) {
            if (c == '\0') {
                return false;   // a trailing separator names no file
            }
            // A doubled separator: the file system reads it as one, but no
            // archive is looked for from here on.
            searchable = std::min(searchable, parts.size());
        } else if (part == "..") {
            if (parts.empty()) {
                return false;   // never above the working folder
            }
            parts.pop_back();
            if (searchable != SIZE_MAX) {
                searchable = std::min(searchable, parts.size());
            }
        } else if (part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    if (archiveFolders != nullptr) {
        *archiveFolders = std::min(searchable, parts.size());
    }
    return !parts.empty();
}

// The choice never depends on the order the file system lists entries in.
bool FindFolderEntry(const std::string& folder, const std::string& name, std::string& found)
{
    std::string exact = folder.empty() ? name : folder + "/" + name;
    if (Exists(exact)) {
        found = exact;
        return true;
    }
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
    if (error) {
        return false;
    }
    std::string best;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (SameIgnoringCase(candidate, name) && (best.empty() || candidate < best)) {
            best = candidate;
        }
    }
    if (best.empty()) {
        return false;
    }
    found = folder.empty() ? best : folder + "/" + best;
    return true;
}

std::string ResolveAssetPath(const char* path)
{
    std::vector<std::string> parts;
    if (!SplitAssetPath(path, parts)) {
        return {};
    }
    std::string resolved;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string next;
        if (!FindFolderEntry(resolved, parts[i], next)) {
            return {};
        }
        if (i + 1 < parts.size() && !IsDirectory(next)) {
            return {};
        }
        resolved = std::move(next);
    }
    return resolved;
}

bool ReadAssetFile(const char* path, std::vector<unsigned char>& out)
{
    out.clear();
    int handle = OpenReadFile(path, 0);
    if (handle == 0) {
        return false;
    }
    long long length = GetOpenFileLength(handle);
    if (length < 0 || static_cast<unsigned long long>(length) > MaxAssetFileBytes) {
        CloseReadFile(handle);
        return false;
    }
    // Read by chunks up to the limit rather than trusting the length: a loose
    // file may change while it is read.
    // Never empty capacity: even an empty file gives a real data() pointer,
    // so callers may copy zero bytes from it.
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(length) + 1);
    unsigned char chunk[65536];
    bool ok = true;
    for (;;) {
        int got = ReadFileBytes(chunk, static_cast<int>(sizeof chunk), handle);
        if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > MaxAssetFileBytes) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got == 0) {
            break;
        }
    }
    CloseReadFile(handle);
    if (!ok) {
        return false;
    }
    out = std::move(bytes);
    return true;
}
