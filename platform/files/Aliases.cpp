// Aliases as symbolic links, resolved through the file system.
#include "platform/files/Aliases.h"

#include "platform/Errors.h"

#include <filesystem>
#include <system_error>

OSErr FSResolveAliasFile(FSRef* ref, Boolean, Boolean* targetIsFolder, Boolean* wasAliased) {
    if (ref == nullptr || ref->path.empty()) return paramErr;
    std::error_code error;
    const std::filesystem::path path(ref->path);
    // One look at the entry itself tells a plain file or folder; only links need more.
    const std::filesystem::file_status entry = std::filesystem::symlink_status(path, error);
    if (error) return fnfErr;
    const bool link = std::filesystem::is_symlink(entry);
    std::filesystem::path target = path;
    bool folder = std::filesystem::is_directory(entry);
    if (link) {
        target = std::filesystem::canonical(path, error);
        if (error) return fnfErr;
        folder = std::filesystem::is_directory(target, error);
    }
    if (wasAliased != nullptr) *wasAliased = link;
    if (targetIsFolder != nullptr) *targetIsFolder = folder;
    ref->path = target.string();
    return noErr;
}
