// Path resolution of FSSpec and FSRef.
#include "platform/files/FSTypes.h"

#include "platform/Errors.h"
#include "platform/files/PathUtil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The path made absolute against the working directory, without trailing slashes.
OSErr Absolute(std::string_view path, std::string& out) {
    out.clear();
    if (path.front() != '/') {
        std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
        if (!cwd) return pathutil::LastError();
        out = cwd.get();
        out += '/';
    }
    out += path;
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return noErr;
}

// The canonical form of an existing path; a missing or non-folder component is dirNFErr,
// links that loop linkLoopErr.
OSErr Canonical(const std::string& path, std::string& out) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return errno == ENOENT || errno == ENOTDIR ? OSErr(dirNFErr) : pathutil::LastError();
    out = real.get();
    return noErr;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

OSErr FSPathMakeFSSpec(std::string_view path, FSSpec* spec, Boolean* isDirectory) {
    if (spec == nullptr || path.empty()) return paramErr;
    if (path.find('\0') != std::string_view::npos) return bdNamErr;
    std::string absolute;
    if (OSErr err = Absolute(path, absolute); err != noErr) return err;
    FSSpec result;
    pathutil::Split(absolute, result.parent, result.name);
    // ".", ".." and the root name no entry of their own: resolve the whole path.
    const bool relativeName = result.name.empty() || result.name == "." || result.name == "..";
    std::string folder;
    if (OSErr err = Canonical(relativeName ? absolute : result.parent, folder); err != noErr)
        return err;
    if (relativeName)
        pathutil::Split(folder == "/" ? std::string() : folder, result.parent, result.name);
    else if (!IsFolder(folder))
        return dirNFErr;
    else
        result.parent = folder;
    if (result.parent.empty()) result.parent = "/";

    struct stat info {};
    const std::string full = pathutil::Join(result.parent, result.name);
    if (lstat(full.c_str(), &info) != 0) {
        const OSErr err = pathutil::LastError();
        if (err == fnfErr) *spec = result;
        return err;
    }
    if (isDirectory != nullptr) *isDirectory = IsFolder(full);
    *spec = result;
    return noErr;
}

OSErr FSMakeFSSpec(std::string_view folderPath, std::string_view name, FSSpec* spec) {
    if (name.empty() || name.front() == '/')
        return FSPathMakeFSSpec(name.empty() ? folderPath : name, spec);
    return FSPathMakeFSSpec(pathutil::Join(folderPath, name), spec);
}

OSErr FSMakeFSSpec(const FSSpec& folder, std::string_view name, FSSpec* spec) {
    std::string folderPath;
    if (OSErr err = FSMakePath(folder, folderPath); err != noErr) return err;
    return FSMakeFSSpec(folderPath, name, spec);
}

OSErr FSMakePath(const FSSpec& spec, std::string& path) {
    if (spec.parent.empty()) return paramErr;
    path = pathutil::Join(spec.parent, spec.name);
    return noErr;
}

OSErr FSMakeFSRef(const FSSpec& spec, FSRef* ref) {
    std::string path;
    if (OSErr err = FSMakePath(spec, path); err != noErr) return err;
    if (ref == nullptr) return paramErr;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return pathutil::LastError();
    ref->path = path;
    return noErr;
}

OSErr FSPathMakeRef(std::string_view path, FSRef* ref, Boolean* isDirectory) {
    FSSpec spec;
    if (OSErr err = FSPathMakeFSSpec(path, &spec, isDirectory); err != noErr) return err;
    return FSMakeFSRef(spec, ref);
}

OSErr FSRefMakeFSSpec(const FSRef& ref, FSSpec* spec) {
    if (ref.path.empty()) return paramErr;
    return FSPathMakeFSSpec(ref.path, spec);
}

OSErr FSRefMakePath(const FSRef& ref, std::string& path) {
    if (ref.path.empty()) return paramErr;
    path = ref.path;
    return noErr;
}
