// Sizes on disk through std::filesystem.
#include "platform/files/FileSpace.h"

#include "platform/Errors.h"

#include <filesystem>
#include <system_error>

OSErr GetVolumeFreeBytes(const FSSpec& folder, UInt64* freeBytes) {
    if (freeBytes == nullptr) return paramErr;
    *freeBytes = 0;
    std::string path;
    if (const OSErr err = FSMakePath(folder, path); err != noErr) return err;
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(path, error);
    if (error) return fnfErr;
    *freeBytes = space.available;
    return noErr;
}

OSErr GetDataForkBytes(const FSSpec& file, UInt64* bytes) {
    if (bytes == nullptr) return paramErr;
    *bytes = 0;
    std::string path;
    if (const OSErr err = FSMakePath(file, path); err != noErr) return err;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return fnfErr;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return fnfErr;
    *bytes = size;
    return noErr;
}
