// StCFile: a C stream closed at the end of its block.
#include "util/StCFile.h"

#include "platform/files/FileStream.h"

StCFile::StCFile(char const* path, char const* mode)
    : mFile(path != nullptr ? OpenFileStream(path, mode, &mError) : nullptr) {}

StCFile::~StCFile() {
    Close();
}

SInt64 StCFile::Size() {
    if (mFile == nullptr || std::fseek(mFile, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(mFile);
    if (size < 0 || std::fseek(mFile, 0, SEEK_SET) != 0) return -1;
    return size;
}

bool StCFile::ReadExactly(void* buffer, std::size_t count) {
    return mFile != nullptr && std::fread(buffer, 1, count, mFile) == count;
}

bool StCFile::Close() {
    if (mFile == nullptr) return false;
    const bool closed = std::fclose(mFile) == 0;
    mFile = nullptr;
    return closed;
}
