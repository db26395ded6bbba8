// C streams that read only regular files.
#include "platform/files/FileStream.h"

#include "platform/Errors.h"
#include "platform/files/PathUtil.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether an fopen mode only reads ("r", "rb"; not "r+").
bool ReadsOnly(char const* mode) {
    return mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
}

// A descriptor of the regular file at path, opened for reading without blocking on a pipe
// or device, and set back to blocking reads; -1 with err set otherwise.
int OpenRegularFile(char const* path, OSErr& err) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        err = pathutil::LastError();
        return -1;
    }
    struct stat info {};
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        err = notAFileErr;
    } else if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        err = pathutil::LastError();
    } else {
        return fd;
    }
    close(fd);
    return -1;
}

} // namespace

std::FILE* OpenFileStream(char const* path, char const* mode, OSErr* err) {
    OSErr result = noErr;
    std::FILE* file = nullptr;
    if (path == nullptr || mode == nullptr) {
        result = paramErr;
    } else if (!ReadsOnly(mode)) {
        file = std::fopen(path, mode);
        if (file == nullptr) result = pathutil::LastError();
    } else if (const int fd = OpenRegularFile(path, result); fd >= 0) {
        file = fdopen(fd, mode);
        if (file == nullptr) {
            result = pathutil::LastError();
            close(fd);
        }
    }
    if (err != nullptr) *err = result;
    return file;
}

std::size_t ReadFileHeadUpTo(char const* path, void* out, std::size_t count) {
    if (path == nullptr || out == nullptr) return 0;
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return 0;
    auto* at = static_cast<char*>(out);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = read(fd, at + got, count - got);
        if (n <= 0) break;
        got += std::size_t(n);
    }
    close(fd);
    return got;
}

bool ReadFileHead(char const* path, void* out, std::size_t count) {
    return ReadFileHeadUpTo(path, out, count) == count;
}
