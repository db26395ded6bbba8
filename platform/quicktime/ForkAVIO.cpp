// libavformat's I/O through an open data fork.
#include "platform/quicktime/ForkAVIO.h"

#include "platform/Errors.h"
#include "platform/files/ForkIO.h"

#include <cerrno>
#include <cstdio>
#include <limits>

namespace {

constexpr int kBufferSize = 65536;

} // namespace

ForkAVIO::~ForkAVIO() {
    if (mIO != nullptr) av_freep(&mIO->buffer);
    avio_context_free(&mIO);
}

OSErr ForkAVIO::Open(bool writing) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (buffer == nullptr) return memFullErr;
    mIO = avio_alloc_context(buffer, kBufferSize, writing ? 1 : 0, this, writing ? nullptr : Read,
                             writing ? Write : nullptr, Seek);
    if (mIO != nullptr) return noErr;
    av_free(buffer);
    return memFullErr;
}

int ForkAVIO::Fail(OSErr failure) {
    if (mErr == noErr) mErr = failure;
    return AVERROR(EIO);
}

int ForkAVIO::Read(void* opaque, uint8_t* buffer, int size) {
    auto* fork = static_cast<ForkAVIO*>(opaque);
    SInt32 count = size;
    const OSErr err = FSRead(fork->mRefNum, &count, buffer);
    if (err == eofErr) return count > 0 ? count : AVERROR_EOF;
    return err == noErr ? count : fork->Fail(err);
}

int ForkAVIO::Write(void* opaque, uint8_t* buffer, int size) {
    auto* fork = static_cast<ForkAVIO*>(opaque);
    SInt32 count = size;
    if (OSErr err = FSWrite(fork->mRefNum, &count, buffer); err != noErr) return fork->Fail(err);
    return size;
}

// libavformat seeks only to absolute positions (relative ones it turns into those) and asks
// for the size.
int64_t ForkAVIO::Seek(void* opaque, int64_t offset, int whence) {
    auto* fork = static_cast<ForkAVIO*>(opaque);
    if (whence == AVSEEK_SIZE) {
        SInt32 length = 0;
        const OSErr err = GetEOF(fork->mRefNum, &length);
        return err == noErr ? int64_t(length) : fork->Fail(err);
    }
    if (whence != SEEK_SET || offset < 0 || offset > std::numeric_limits<SInt32>::max()) return AVERROR(EINVAL);
    if (OSErr err = SetFPos(fork->mRefNum, fsFromStart, SInt32(offset)); err != noErr) return fork->Fail(err);
    return offset;
}
