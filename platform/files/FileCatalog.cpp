// Files and folders by FSSpec, with their sidecars.
#include "platform/files/FileCatalog.h"

#include "platform/Errors.h"
#include "platform/files/CAppleDouble.h"
#include "platform/files/CSidecar.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/PathUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// New files and folders get every permission the user's umask allows.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kNewFolderMode = 0777;

// The path of an FSSpec that names an entry (not a folder by its own empty name).
OSErr EntryPath(const FSSpec& spec, std::string& path) {
    if (OSErr err = FSMakePath(spec, path); err != noErr) return err;
    return spec.name.empty() ? OSErr(bdNamErr) : OSErr(noErr);
}

// ENOENT while creating means the folder is missing.
OSErr CreateError() {
    return errno == ENOENT ? OSErr(dirNFErr) : pathutil::LastError();
}

bool SaysSomething(OSType code) {
    return code != 0 && code != kUnknownType;
}

// Renames without replacing an existing entry.
OSErr RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return noErr;
    if (errno != EINVAL && errno != ENOSYS) return pathutil::LastError();
    // File systems without the flag: check first (a race here is the user's own).
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0) return dupFNErr;
    return rename(from.c_str(), to.c_str()) == 0 ? OSErr(noErr) : pathutil::LastError();
}

} // namespace

OSErr FSpCreate(const FSSpec& spec, OSType creator, OSType fileType, ScriptCode /*scriptTag*/) {
    std::string path;
    if (OSErr err = EntryPath(spec, path); err != noErr) return err;
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (fd < 0) return CreateError();
    OSErr err = close(fd) == 0 ? OSErr(noErr) : pathutil::LastError();
    if (err == noErr) err = CSidecar::Remove(spec);
    if (err == noErr && (SaysSomething(creator) || SaysSomething(fileType))) {
        FInfo info;
        info.fdType = fileType;
        info.fdCreator = creator;
        err = FSpSetFInfo(spec, &info);
    }
    if (err != noErr) FSpDelete(spec);
    return err;
}

OSErr FSpDirCreate(const FSSpec& spec, ScriptCode /*scriptTag*/) {
    std::string path;
    if (OSErr err = EntryPath(spec, path); err != noErr) return err;
    return mkdir(path.c_str(), kNewFolderMode) == 0 ? OSErr(noErr) : CreateError();
}

Boolean FSpIsSameFile(const FSSpec& a, const FSSpec& b) {
    std::string pathA;
    std::string pathB;
    struct stat infoA {};
    struct stat infoB {};
    return FSMakePath(a, pathA) == noErr && FSMakePath(b, pathB) == noErr &&
           stat(pathA.c_str(), &infoA) == 0 && stat(pathB.c_str(), &infoB) == 0 &&
           infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

OSErr FSpDelete(const FSSpec& spec) {
    std::string path;
    if (OSErr err = EntryPath(spec, path); err != noErr) return err;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return pathutil::LastError();
    if (S_ISDIR(info.st_mode) ? rmdir(path.c_str()) != 0 : unlink(path.c_str()) != 0)
        return errno == ENOTEMPTY || errno == EEXIST ? OSErr(fBsyErr) : pathutil::LastError();
    return CSidecar::Remove(spec);
}

OSErr FSpRename(const FSSpec& spec, std::string_view newName) {
    std::string from;
    if (OSErr err = EntryPath(spec, from); err != noErr) return err;
    if (newName.empty() || newName == "." || newName == ".." ||
        newName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos ||
        CSidecar::IsSidecarName(newName))
        return bdNamErr;
    const FSSpec renamed{spec.parent, std::string(newName)};
    const std::string to = pathutil::Join(spec.parent, newName);
    if (OSErr err = RenameNoReplace(from, to); err != noErr) return err;
    if (OSErr err = CSidecar::Move(spec, renamed); err != noErr) {
        rename(to.c_str(), from.c_str()); // the file goes back to its sidecar
        return err;
    }
    return noErr;
}

OSErr FSpCopyFile(const FSSpec& source, const FSSpec& destination) {
    std::string from;
    std::string to;
    if (OSErr err = EntryPath(source, from); err != noErr) return err;
    if (OSErr err = EntryPath(destination, to); err != noErr) return err;
    std::error_code error;
    if (!std::filesystem::is_regular_file(from, error))
        return error ? OSErrFromErrno(error.value()) : OSErr(notAFileErr);
    if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error)) {
        const int code = error ? error.value() : EIO;
        if (code != EEXIST) unlink(to.c_str()); // a copy that stopped half-way
        return code == ENOENT ? OSErr(dirNFErr) : OSErrFromErrno(code);
    }
    const OSErr err = CSidecar::Copy(source, destination);
    if (err != noErr) FSpDelete(destination);
    return err;
}

namespace {

// The kind of a listed entry, from the listing where the file system gives it.
void EntryKind(const dirent& entry, const std::string& path, DirectoryEntry& out) {
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0)
            type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : DT_REG;
    }
    out.isLink = type == DT_LNK;
    out.isFolder = type == DT_DIR;
}

} // namespace

OSErr FSGetDirectoryEntries(const FSRef& container, std::vector<DirectoryEntry>& items) {
    items.clear();
    if (container.path.empty()) return paramErr;
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(container.path.c_str()), &closedir);
    if (!folder) return errno == ENOTDIR ? OSErr(errFSNotAFolder) : pathutil::LastError();
    std::vector<std::string> owners; // of the sidecars met
    errno = 0;
    while (const dirent* entry = readdir(folder.get())) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        if (CSidecar::IsSidecarName(name)) {
            owners.emplace_back(CSidecar::OwnerName(name));
            continue;
        }
        DirectoryEntry item;
        item.ref.path = pathutil::Join(container.path, name);
        EntryKind(*entry, item.ref.path, item);
        items.push_back(std::move(item));
    }
    const OSErr err = errno == 0 ? OSErr(noErr) : pathutil::LastError();
    if (owners.empty()) return err;
    std::sort(owners.begin(), owners.end());
    for (DirectoryEntry& item : items) {
        const std::string_view path = item.ref.path;
        const std::string_view name = path.substr(path.rfind('/') + 1);
        item.hasSidecar = std::binary_search(owners.begin(), owners.end(), name);
    }
    return err;
}

OSErr FSGetDirectoryItems(const FSRef& container, std::vector<FSRef>& items) {
    items.clear();
    if (container.path.empty()) return paramErr;
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(container.path.c_str()), &closedir);
    if (!folder) return errno == ENOTDIR ? OSErr(errFSNotAFolder) : pathutil::LastError();
    errno = 0;
    while (const dirent* entry = readdir(folder.get())) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != ".." && !CSidecar::IsSidecarName(name))
            items.push_back(FSRef{pathutil::Join(container.path, name)});
    }
    return errno == 0 ? OSErr(noErr) : pathutil::LastError();
}
