// Writing the state files so that a crash, a kill or a full disk in the
// middle of a save never leaves a damaged or short file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_paths.h"
#include "platform/platform.h"

int (*StateFileBeforeRenameHook)(const char* tempPath, const char* path) = nullptr;

namespace {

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

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolderOf(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

int SaveFileAtomically(const char* path, const void* bytes, int size)
{
    if (path == nullptr || path[0] == '\0' || size < 0 || (bytes == nullptr && size > 0)) {
        return -1;
    }
    std::string target = path;
    for (char& c : target) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (target.back() == '/') {
        return -1;
    }
    // A unique name: two processes saving into one folder never share a temporary file.
    std::string temp = target + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return -1;
    }
    struct stat old;
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 0777) : 0644);
    bool ok = WriteAll(fd, static_cast<const unsigned char*>(bytes), static_cast<std::size_t>(size)) &&
              ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && StateFileBeforeRenameHook != nullptr && StateFileBeforeRenameHook(temp.c_str(), target.c_str()) != 0) {
        return -1;   // a simulated crash: the temporary file stays behind
    }
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return -1;
    }
    SyncFolderOf(target);
    return 0;
}
