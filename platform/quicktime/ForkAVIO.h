// Inside the movie layer: libavformat's input and output through an open data fork, the
// fork's first failure kept as the error.
#pragma once

#include "platform/Errors.h"
#include "platform/quicktime/FFmpegSupport.h"

// The fork and its first failure.
class ForkAVIO {
public:
    explicit ForkAVIO(SInt16 refNum) : mRefNum(refNum) {}
    ~ForkAVIO();
    ForkAVIO(const ForkAVIO&) = delete;
    ForkAVIO& operator=(const ForkAVIO&) = delete;

    // Makes the I/O context, for writing or for reading from the fork's mark.
    OSErr Open(bool writing);
    AVIOContext* Context() const { return mIO; }
    // The error of a failed step: the fork's own where the fork failed.
    OSErr Error(OSErr fallback) const { return mErr != noErr ? mErr : fallback; }

private:
    static int Read(void* opaque, uint8_t* buffer, int size);
    static int Write(void* opaque, uint8_t* buffer, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);
    int Fail(OSErr failure);

    SInt16 mRefNum;
    OSErr mErr = noErr;
    AVIOContext* mIO = nullptr;
};
