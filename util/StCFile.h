// StCFile: a C stream held for the lifetime of a block and closed at its end, for the
// whole-file readers and writers of the utility library and the layout model.
#pragma once

#include "platform/Errors.h"
#include "platform/MacTypes.h"

#include <cstddef>
#include <cstdio>

class StCFile {
public:
    // Opens the file with the fopen mode; a null path leaves the stream closed. A mode that
    // only reads opens only a regular file, without blocking on a pipe or device.
    StCFile(char const* path, char const* mode);
    ~StCFile();
    StCFile(const StCFile&) = delete;
    StCFile& operator=(const StCFile&) = delete;

    bool IsOpen() const { return mFile != nullptr; }
    // Why the open failed (notAFileErr for a pipe, device or folder); noErr when open.
    OSErr OpenError() const { return mError; }
    std::FILE* Get() const { return mFile; }

    // The size of the file in bytes, leaving the position at the start; -1 when it cannot
    // be taken.
    SInt64 Size();
    // Reads count bytes; true only when all of them came.
    bool ReadExactly(void* buffer, std::size_t count);
    // Closes the stream now; false when it was not open or closing failed (data that was
    // still buffered is then lost).
    bool Close();

private:
    OSErr mError = paramErr; // set by the open before mFile
    std::FILE* mFile;
};
