// Writing the state files so that a crash, a kill or a full disk in the
// middle of a save never leaves a damaged or short file, and reading them
// back without ever blocking on something that is not a file.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_paths.h"
#include "platform/platform.h"

int (*StateFileBeforeRenameHook)(const char* tempPath, const char* path) = nullptr;

namespace {

constexpr char TempSuffix[] = ".new";
constexpr int MaxLinkHops = 40;

std::string StatePath(const char* path)
{
    std::string target = path;
    for (char& c : target) {
        if (c == '\\') {
            c = '/';
        }
    }
    return target;
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t count)
{
    while (count > 0) {
        ssize_t wrote = ::write(fd, bytes, count);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        bytes += wrote;
        count -= static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolderOf(const std::string& path)
{
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a chain of symbolic links ends at (path itself when it is no
// link, or when nothing is there yet). False for a loop or an unreadable link.
bool FollowLinks(std::string& path)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true;
        }
        char target[PATH_MAX];
        ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || length >= static_cast<ssize_t>(sizeof target)) {
            return false;
        }
        std::string next(target, static_cast<std::size_t>(length));
        path = (next[0] == '/' || path.find('/') == std::string::npos) ? next : FolderOf(path) + "/" + next;
    }
    return false;
}

} // namespace

int SaveFileBytesAtomically(const char* path, const void* bytes, std::size_t size)
{
    if (path == nullptr || path[0] == '\0' || (bytes == nullptr && size > 0)) {
        return -1;
    }
    std::string target = StatePath(path);
    if (target.back() == '/' || !FollowLinks(target)) {
        return -1;
    }
    // What "wb" would refuse is refused here too, before anything is written.
    // Root passes every access check, so a file without any write bit counts
    // as protected.
    struct stat old;
    bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    if (replacing && (::access(target.c_str(), W_OK) != 0 || (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)) {
        errno = EACCES;
        return -1;
    }
    if (!replacing && errno != ENOENT) {
        return -1;
    }
    // One fixed name per target: what a crash leaves behind is reused by the
    // next save, never piled up. A leftover is removed first so a new file
    // is created with 0666 less the umask.
    std::string temp = target + TempSuffix;
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return -1;
    }
    bool ok = true;
    if (replacing) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            (void)::fchown(fd, old.st_uid, old.st_gid);   // best effort, as a rewrite in place keeps them
        }
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, static_cast<const unsigned char*>(bytes), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && StateFileBeforeRenameHook != nullptr && StateFileBeforeRenameHook(temp.c_str(), target.c_str()) != 0) {
        return -1;   // a simulated crash: the temporary file stays behind
    }
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        int reason = errno;
        ::unlink(temp.c_str());
        errno = reason;
        return -1;
    }
    SyncFolderOf(target);
    return 0;
}

int SaveFileAtomically(const char* path, const void* bytes, int size)
{
    errno = 0;
    if (size >= 0 && SaveFileBytesAtomically(path, bytes, static_cast<std::size_t>(size)) == 0) {
        return 0;
    }
    const int reason = errno != 0 ? errno : EINVAL;
    std::fprintf(stderr, "zephyrvantel: could not write %s: %s\n", path != nullptr ? path : "(no name)",
                 std::strerror(reason));
    return -1;
}

int OpenRegularFile(const char* path, struct stat* info)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ReadStateFile(const char* path, void* bytes, int size)
{
    if (path == nullptr || path[0] == '\0' || size < 0 || (bytes == nullptr && size > 0)) {
        return -1;
    }
    // On the stack: a read inside a frame allocates nothing.
    char name[PATH_MAX];
    std::size_t length = 0;
    for (; path[length] != '\0'; ++length) {
        if (length + 1 >= sizeof name) {
            return -1;
        }
        name[length] = path[length] == '\\' ? '/' : path[length];
    }
    name[length] = '\0';
    struct stat info;
    const int fd = OpenRegularFile(name, &info);
    if (fd < 0) {
        return -1;
    }
    auto* out = static_cast<unsigned char*>(bytes);
    int total = 0;
    while (total < size) {
        ssize_t got = ::read(fd, out + total, static_cast<std::size_t>(size - total));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        total += static_cast<int>(got);
    }
    ::close(fd);
    return total;
}
