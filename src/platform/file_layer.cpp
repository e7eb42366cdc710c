// The archive-aware file layer: every asset read of the game (pictures,
// sounds, timelines, demo replays) comes through OpenReadFile and friends.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/file_paths.h"
#include "platform/platform.h"

namespace {

constexpr int MaxOpenArchives = 4096;
// A handle is never 0, which OpenReadFile returns on failure, because the generation starts at 1.
// Example: slot 5 in its third generation gives 3 * 32768 + 5 = 98309. The largest handle, 65535 *
// 32768 + 32767, is exactly INT_MAX.
constexpr int MaxOpenFiles = 32768;   // a handle is generation * MaxOpenFiles + slot
// Past this the generation wraps to 1, never to 0, so handles stay positive.
constexpr int MaxGeneration = 65535;
constexpr std::size_t MaxExtensionChars = 63;
constexpr char DefaultExtension[] = "ZVA";

// Which file on disk an archive was read from. On Linux an archive can be
// replaced or deleted while the game runs; a changed file is opened afresh.
struct DiskIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const DiskIdentity&) const = default;
};

// One archive file held open with its parsed image. references counts the open files reading from
// it, so a retired archive keeps its FILE until the last of them closes.
struct OpenArchive {
    bool used = false;
    bool retired = false;      // no longer found by lookups; closed once unreferenced
    std::string diskPath;
    std::string keyString;
    bool hasKey = false;
    DiskIdentity identity;
    std::FILE* file = nullptr;
    ArchiveImage image;
    int references = 0;
};

enum class FileKind { Closed, Loose, ArchivePlain, ArchivePacked };

struct OpenFile {
    FileKind kind = FileKind::Closed;
    int generation = 0;
    std::FILE* loose = nullptr;
    int archive = -1;
    ArchiveEntry entry;
    long long size = 0;
    long long position = 0;
    std::vector<unsigned char> unpacked;
};

struct Resolution {
    int archive = -1;
    ArchiveEntry entry;
    std::string loosePath;
};

// Guards every variable below. The public functions take it, and the helpers in the anonymous
// namespaces expect it already held.
std::mutex Lock;
std::string Extension = DefaultExtension;
bool HasKey = false;
std::string KeyString;
std::vector<OpenArchive> Archives;
std::vector<OpenFile> Files;
// Cache of the archive found last. LastPrefix holds the upper-cased folder components that led to
// it, so Resolve can skip the folder walk for paths starting with them.
std::vector<std::string> LastPrefix;   // upper-cased folder components
int LastArchive = -1;

DiskIdentity IdentityOf(const struct stat& info)
{
    DiskIdentity id;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    id.size = info.st_size;
    id.modifiedSeconds = static_cast<long long>(info.st_mtim.tv_sec);
    id.modifiedNanoseconds = info.st_mtim.tv_nsec;
    return id;
}

bool StatRegularFile(const std::string& path, DiskIdentity& out)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    out = IdentityOf(info);
    return true;
}

std::string UpperAscii(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

void CloseArchive(OpenArchive& archive)
{
    if (archive.file != nullptr) {
        std::fclose(archive.file);
    }
    archive = OpenArchive();
}

// Checked on every cached lookup: a changed key, or a file on disk whose stat identity differs,
// makes the cached archive stale.
bool ArchiveIsCurrent(int index)
{
    if (index < 0 || index >= static_cast<int>(Archives.size())) {
        return false;
    }
    const OpenArchive& a = Archives[index];
    DiskIdentity now;
    return a.used && !a.retired && a.hasKey == HasKey && a.keyString == KeyString &&
           StatRegularFile(a.diskPath, now) && now == a.identity;
}

// Closes the archive at once when no file reads from it, otherwise marks it retired. Either way
// the lookup cache is dropped if it pointed here.
void Retire(int index)
{
    OpenArchive& a = Archives[index];
    if (a.references == 0) {
        CloseArchive(a);
    } else {
        a.retired = true;
    }
    if (LastArchive == index) {
        LastArchive = -1;
        LastPrefix.clear();
    }
}

// Reuses an unused slot, then grows the table up to MaxOpenArchives. When full, it retires every
// unreferenced archive and returns the first slot freed. The result is -1 only when every archive
// is still referenced.
int FreeArchiveSlot()
{
    for (int i = 0; i < static_cast<int>(Archives.size()); ++i) {
        if (!Archives[i].used) {
            return i;
        }
    }
    if (Archives.size() < MaxOpenArchives) {
        Archives.emplace_back();
        return static_cast<int>(Archives.size()) - 1;
    }
    // A full table first closes the archives nothing holds.
    int freed = -1;
    for (int i = 0; i < static_cast<int>(Archives.size()); ++i) {
        if (Archives[i].references == 0) {
            Retire(i);
            if (freed < 0) {
                freed = i;
            }
        }
    }
    return freed;
}

// The archive in the file at diskPath, from the table or opened now; -1 when
// that file is not a readable archive.
int FindOrOpenArchive(const std::string& diskPath)
{
    DiskIdentity identity;
    if (!StatRegularFile(diskPath, identity)) {
        return -1;
    }
    // Any older entry for this path that no longer matches is retired, so at most one live entry
    // per path stays findable.
    for (int i = 0; i < static_cast<int>(Archives.size()); ++i) {
        OpenArchive& a = Archives[i];
        if (!a.used || a.retired || a.diskPath != diskPath) {
            continue;
        }
        if (a.identity == identity && a.hasKey == HasKey && a.keyString == KeyString) {
            return i;
        }
        Retire(i);   // the file changed on disk, or the key did
    }
    std::FILE* file = std::fopen(diskPath.c_str(), "rb");
    if (file == nullptr) {
        return -1;
    }
    // The identity comes from the opened file rather than the earlier stat, so a file replaced in
    // between is recorded as the one actually read.
    struct stat info;
    if (::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return -1;
    }
    ArchiveImage image;
    ArchiveKey key = ExpandArchiveKey(HasKey ? KeyString.c_str() : nullptr);
    if (!ReadArchiveImage(file, static_cast<uint64_t>(info.st_size), key, image)) {
        std::fclose(file);
        return -1;
    }
    // The slot is taken only after the image reads successfully, so a bad archive never consumes
    // or evicts a slot.
    int slot = FreeArchiveSlot();
    if (slot < 0) {
        std::fclose(file);
        return -1;
    }
    OpenArchive& a = Archives[slot];
    a.used = true;
    a.diskPath = diskPath;
    a.keyString = KeyString;
    a.hasKey = HasKey;
    a.identity = IdentityOf(info);
    a.file = file;
    a.image = std::move(image);
    a.references = 0;
    return slot;
}

// Joins the components from first onward with '\\', in the caller's case. Example:
// {"image","sub","a.bmp"} with first 1 gives "sub\\a.bmp".
bool LookUpInArchive(int archive, const std::vector<std::string>& parts, std::size_t first,
                     Resolution& out)
{
    std::string inside;
    for (std::size_t i = first; i < parts.size(); ++i) {
        if (!inside.empty()) {
            inside += '\\';
        }
        inside += parts[i];
    }
    out.archive = archive;
    return FindArchiveEntry(Archives[archive].image, inside.c_str(), out.entry);
}

bool Resolve(const char* path, Resolution& out)
{
    std::vector<std::string> parts;
    std::size_t archiveFolders = 0;
    if (!SplitAssetPath(path, parts, &archiveFolders)) {
        return false;
    }
    std::vector<std::string> upper;
    for (const std::string& part : parts) {
        upper.push_back(UpperAscii(part));
    }
    // The cache is used only when a name remains after the prefix, the prefix lies within the
    // folders allowed as archives, and the archive is still current. Example: prefix {"IMAGE"} and
    // "Image\\x.bmp" look up "x.bmp".
    if (LastArchive >= 0 && upper.size() > LastPrefix.size() && LastPrefix.size() <= archiveFolders &&
        std::equal(LastPrefix.begin(), LastPrefix.end(), upper.begin()) && ArchiveIsCurrent(LastArchive)) {
        return LookUpInArchive(LastArchive, parts, LastPrefix.size(), out);
    }
    // Each leading folder, shortest first, may be given as an archive.
    std::string folder;
    // Walks the folder components only, never the last one. An archive such as "image.ZVA" is
    // tried before the real folder. If the archive cannot be opened, the loose folder of the same
    // name is used instead.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        std::string candidate;
        if (i < archiveFolders && FindFolderEntry(folder, parts[i] + "." + Extension, candidate)) {
            int archive = FindOrOpenArchive(candidate);
            if (archive >= 0) {
                LastArchive = archive;
                LastPrefix.assign(upper.begin(), upper.begin() + static_cast<long>(i) + 1);
                return LookUpInArchive(archive, parts, i + 1, out);
            }
        }
        std::string next;
        struct stat info;
        if (!FindFolderEntry(folder, parts[i], next) || ::stat(next.c_str(), &info) != 0 ||
            !S_ISDIR(info.st_mode)) {
            return false;
        }
        folder = std::move(next);
    }
    // A loose file: out.archive stays -1, which OpenLocked uses to tell the two cases apart.
    return FindFolderEntry(folder, parts.back(), out.loosePath);
}

// A handle whose slot was closed or reopened since is refused, because its generation no longer
// matches.
OpenFile* FindOpenFile(int handle)
{
    if (handle <= 0) {
        return nullptr;
    }
    int slot = handle % MaxOpenFiles;
    int generation = handle / MaxOpenFiles;
    if (slot >= static_cast<int>(Files.size())) {
        return nullptr;
    }
    OpenFile& f = Files[slot];
    return (f.kind != FileKind::Closed && f.generation == generation) ? &f : nullptr;
}

// Unlike the archive table, a full file table reclaims nothing: -1 until a file is closed.
int FreeFileSlot()
{
    for (int i = 0; i < static_cast<int>(Files.size()); ++i) {
        if (Files[i].kind == FileKind::Closed) {
            return i;
        }
    }
    if (Files.size() < MaxOpenFiles) {
        Files.emplace_back();
        return static_cast<int>(Files.size()) - 1;
    }
    return -1;
}

// The count is clamped at 0. A retired archive is closed when its last file goes.
void ReleaseArchive(int index)
{
    OpenArchive& a = Archives[index];
    if (--a.references <= 0) {
        a.references = 0;
        if (a.retired) {
            CloseArchive(a);
        }
    }
}

} // namespace

// An empty string counts as no key. Open archives are not closed here, but their key no longer
// matches, so the next lookup reopens them with the new key.
int SetArchiveKey(const char* key)
{
    std::lock_guard<std::mutex> guard(Lock);
    HasKey = key != nullptr && key[0] != '\0';
    KeyString = HasKey ? std::string(key).substr(0, ArchiveMaxKeyChars) : std::string();
    return 0;
}

// A null, empty or over-long extension falls back to "ZVA".
int SetArchiveExtension(const char* extension)
{
    std::lock_guard<std::mutex> guard(Lock);
    std::size_t length = extension == nullptr ? 0 : std::strlen(extension);
    Extension = (length == 0 || length > MaxExtensionChars) ? DefaultExtension : extension;
    return 0;
}

namespace {

// OpenReadFile under the lock: a handle, or 0.
int OpenLocked(const char* path)
{
    Resolution where;
    if (!Resolve(path, where)) {
        return 0;
    }
    int slot = FreeFileSlot();
    if (slot < 0) {
        return 0;
    }
    OpenFile& f = Files[slot];
    if (where.archive >= 0) {
        OpenArchive& a = Archives[where.archive];
        // A packed entry is unpacked whole into memory when opened. A plain one is read from the
        // archive file on each read.
        if (where.entry.packed()) {
            if (!LoadPackedArchiveEntry(a.file, a.image, where.entry, f.unpacked)) {
                // The slot's kind is still Closed and its generation unchanged, so the slot stays
                // free.
                f.unpacked = std::vector<unsigned char>();
                return 0;
            }
            f.kind = FileKind::ArchivePacked;
        } else {
            f.kind = FileKind::ArchivePlain;
        }
        f.archive = where.archive;
        f.entry = where.entry;
        f.size = where.entry.size;
        // Keeps the archive's FILE open even if the archive is retired while this file is open.
        ++a.references;
    } else {
        struct stat info;
        const int fd = OpenRegularFile(where.loosePath.c_str(), &info);
        if (fd < 0) {
            return 0;
        }
        std::FILE* file = nullptr;
        // Sizes past INT_MAX are refused because lengths are returned as int. Once fdopen
        // succeeds, the FILE owns the descriptor.
        if (info.st_size > INT_MAX || (file = ::fdopen(fd, "rb")) == nullptr) {
            ::close(fd);
            return 0;
        }
        f.kind = FileKind::Loose;
        f.loose = file;
        f.size = info.st_size;
    }
    f.position = 0;
    f.generation = f.generation >= MaxGeneration ? 1 : f.generation + 1;
    return f.generation * MaxOpenFiles + slot;
}

int CloseLocked(int handle)
{
    OpenFile* f = FindOpenFile(handle);
    if (f == nullptr) {
        return -1;
    }
    if (f->loose != nullptr) {
        std::fclose(f->loose);
    }
    if (f->archive >= 0) {
        ReleaseArchive(f->archive);
    }
    // The generation survives the reset, so the closed handle stays invalid and the next open of
    // this slot gets a new one.
    int generation = f->generation;
    *f = OpenFile();
    f->generation = generation;
    return 0;
}

} // namespace

// The second argument is ignored.
int OpenReadFile(const char* path, int)
{
    std::lock_guard<std::mutex> guard(Lock);
    return OpenLocked(path);
}

// Opened and closed like any read, so a length is given only for a file
// that OpenReadFile would open.
int GetFileLength(const char* path)
{
    std::lock_guard<std::mutex> guard(Lock);
    int handle = OpenLocked(path);
    if (handle == 0) {
        return -1;
    }
    // For a packed entry this unpacks the whole entry just to report its size.
    long long size = FindOpenFile(handle)->size;
    CloseLocked(handle);
    return static_cast<int>(size);
}

int ReadFileBytes(void* buffer, int size, int handle)
{
    std::lock_guard<std::mutex> guard(Lock);
    OpenFile* f = FindOpenFile(handle);
    if (f == nullptr || (buffer == nullptr && size > 0)) {
        return -1;
    }
    if (size <= 0) {
        return 0;
    }
    // Loose reads are not clipped to size, so a file that grows after opening can read past it.
    if (f->kind == FileKind::Loose) {
        std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(size), f->loose);
        if (got == 0 && std::ferror(f->loose) != 0) {
            return -1;
        }
        f->position += static_cast<long long>(got);
        return static_cast<int>(got);
    }
    // Archive reads stop at the entry's size. Reading at the end returns 0.
    long long count = std::min<long long>(size, f->size - f->position);
    if (count <= 0) {
        return 0;
    }
    if (f->kind == FileKind::ArchivePacked) {
        std::memcpy(buffer, f->unpacked.data() + f->position, static_cast<std::size_t>(count));
    } else {
        const OpenArchive& a = Archives[f->archive];
        uint64_t at = f->entry.dataFileOffset + static_cast<uint64_t>(f->position);
        if (!ReadArchiveBytes(a.file, a.image, at, buffer, static_cast<std::size_t>(count))) {
            return -1;
        }
    }
    f->position += count;
    return static_cast<int>(count);
}

int CloseReadFile(int handle)
{
    std::lock_guard<std::mutex> guard(Lock);
    return CloseLocked(handle);
}

long long GetOpenFileLength(int handle)
{
    std::lock_guard<std::mutex> guard(Lock);
    const OpenFile* f = FindOpenFile(handle);
    return f == nullptr ? -1 : f->size;
}

// Referenced archives are only marked retired and close when their last file does.
void ResetFileLayer()
{
    std::lock_guard<std::mutex> guard(Lock);
    for (int i = 0; i < static_cast<int>(Archives.size()); ++i) {
        if (Archives[i].used) {
            Retire(i);
        }
    }
    LastArchive = -1;
    LastPrefix.clear();
}
