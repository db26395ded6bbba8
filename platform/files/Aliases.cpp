// Aliases as symbolic links, resolved through the file system.
#include "platform/files/Aliases.h"

#include "platform/Errors.h"

#include <filesystem>
#include <system_error>

OSErr FSResolveAliasFile(FSRef* ref, Boolean, Boolean* targetIsFolder, Boolean* wasAliased) {
    if (ref == nullptr || ref->path.empty()) return paramErr;
    std::error_code error;
    const std::filesystem::path path(ref->path);
    const bool link = std::filesystem::is_symlink(path, error);
    if (error) return fnfErr;
    if (wasAliased != nullptr) *wasAliased = link;
    std::filesystem::path target = path;
    if (link) {
        target = std::filesystem::canonical(path, error);
        if (error) return fnfErr;
    }
    if (targetIsFolder != nullptr) *targetIsFolder = std::filesystem::is_directory(target, error);
    ref->path = target.string();
    return noErr;
}
