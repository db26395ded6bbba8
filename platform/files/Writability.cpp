// Finding why a file cannot be written: its links followed, its folder and place looked at,
// and a nameless file of the same size written in that folder and dropped.
#include "platform/files/Writability.h"

#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/files/PathUtil.h"
#include "platform/files/SymbolicLinks.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr mode_t kProbeMode = 0600;
constexpr std::size_t kProbeChunk = 64 * 1024;

// A file in the folder that no one else sees and that goes when it is closed; -1 with errno
// set when none can be made. Where the disk has no nameless files, a named one is made and
// removed at once.
int OpenProbe(const std::string& folder) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kProbeMode);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    std::string name = pathutil::Join(folder, ".vantorel-probe-XXXXXX");
    const int named = mkstemp(name.data());
    if (named >= 0) unlink(name.c_str());
    return named;
}

// Writes bytes zero bytes to the probe and makes them lasting: the error that stops it.
OSErr WriteProbe(int fd, UInt64 bytes) {
    const std::vector<char> zeros(std::size_t(std::min<UInt64>(bytes, kProbeChunk)), '\0');
    for (UInt64 left = bytes; left > 0;) {
        const ssize_t wrote = write(fd, zeros.data(), std::size_t(std::min<UInt64>(left, zeros.size())));
        if (wrote >= 0) left -= UInt64(wrote);
        else if (errno != EINTR) return pathutil::LastError();
    }
    return fsync(fd) == 0 ? OSErr(noErr) : pathutil::LastError();
}

OSErr ErrorOf(int error) {
    return error == ENOENT || error == ENOTDIR ? OSErr(dirNFErr) : OSErrFromErrno(error);
}

} // namespace

OSErr WhyNotWritable(const std::string& path, UInt64 bytes) {
    FSSpec file;
    pathutil::Split(path, file.parent, file.name);
    std::string end = path;
    if (OSErr err = FollowLinks(file, end); err != noErr) return err;
    struct stat info {};
    if (stat(file.parent.c_str(), &info) != 0) return ErrorOf(errno);
    if (!S_ISDIR(info.st_mode)) return dirNFErr;
    if (lstat(end.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return notAFileErr;
        if (access(end.c_str(), W_OK) != 0) return ErrorOf(errno);
    }
    const int fd = OpenProbe(file.parent);
    if (fd < 0) return ErrorOf(errno);
    const OSErr err = WriteProbe(fd, bytes);
    close(fd);
    return err;
}
