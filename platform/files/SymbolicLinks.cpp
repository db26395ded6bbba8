// Following a chain of symbolic links to its end.
#include "platform/files/SymbolicLinks.h"

#include "platform/Errors.h"
#include "platform/files/PathUtil.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kernel follows at most this many links in one path; a longer chain is a loop.
constexpr int kMaxLinks = 40;

bool IsLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Replaces the path of a link by the path it points to.
OSErr StepAlong(std::string& path) {
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length < 0) return pathutil::LastError();
    if (std::size_t(length) == sizeof target) return bdNamErr;
    const std::string_view next(target, std::size_t(length));
    if (next.starts_with('/')) {
        path = next;
        return noErr;
    }
    std::string folder;
    std::string name;
    pathutil::Split(path, folder, name);
    path = pathutil::Join(folder, next);
    return noErr;
}

} // namespace

OSErr FollowLinks(FSSpec& file, std::string& path) {
    if (!IsLink(path)) return noErr;
    std::string end = path;
    for (int links = 0; IsLink(end); ++links) {
        if (links == kMaxLinks) return linkLoopErr;
        if (OSErr err = StepAlong(end); err != noErr) return err;
    }
    FSSpec target;
    if (OSErr err = FSPathMakeFSSpec(end, &target); err != noErr && err != fnfErr) return err;
    std::string targetPath;
    if (OSErr err = FSMakePath(target, targetPath); err != noErr) return err;
    file = target;
    path = targetPath;
    return noErr;
}
