// CFileUtil: whole-file reads and writes with C streams.
#include "util/CFileUtil.h"

#include "platform/Errors.h"
#include "util/CMiscUtil.h"
#include "util/StCFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

SInt32 WriteWithMode(char const* path, char* buffer, SInt32 length, char const* mode) {
    if (path == nullptr || buffer == nullptr || length < 0) return 0;
    StCFile file(path, mode);
    if (!file.IsOpen()) return 0;
    const std::size_t written =
        std::fwrite(buffer, 1, static_cast<std::size_t>(length), file.Get());
    if (!file.Close()) return 0;
    return static_cast<SInt32>(written);
}

} // namespace

SInt32 CFileUtil::Write(char const* path, char* buffer, SInt32 length) {
    return WriteWithMode(path, buffer, length, "wb");
}

SInt32 CFileUtil::Append(char const* path, char* buffer, SInt32 length) {
    return WriteWithMode(path, buffer, length, "ab");
}

SInt32 CFileUtil::Read(char const* path, char*& buffer, SInt32 offset, SInt32 length) {
    if (path == nullptr || buffer != nullptr) return 0;
    StCFile file(path, "rb");
    const SInt64 size = file.Size();
    // A file too large for a 32-bit count cannot be handed back.
    if (size < 0 || size > INT32_MAX) return 0;
    const bool range = offset >= 0 && length > 0 && size >= SInt64(offset) + length;
    if (!range) {
        offset = 0;
        length = static_cast<SInt32>(size);
    }
    buffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(length)));
    bool complete = false;
    if (buffer != nullptr)
        complete = std::fseek(file.Get(), offset, SEEK_SET) == 0 &&
                   file.ReadExactly(buffer, static_cast<std::size_t>(length));
    if (complete) return length;
    std::free(buffer);
    buffer = nullptr;
    return 0;
}

SInt32 CFileUtil::Read(char const* path, std::string& bytes, SInt32 offset, SInt32 length) {
    char* buffer = nullptr;
    const SInt32 count = Read(path, buffer, offset, length);
    if (count > 0) bytes.assign(buffer, static_cast<std::size_t>(count));
    std::free(buffer);
    return count;
}

bool CFileUtil::IsFileExist(char const* path, char separator) {
    if (path == nullptr) return false;
    if (separator == '/') {
        FSSpec spec;
        return CMiscUtil::FSPathMakeFSSpec(path, &spec, nullptr) == noErr;
    }
    return StCFile(path, "r").IsOpen();
}
