// Flattening a movie being written: its samples, read back from its own file, written as a
// new and complete movie file through an open data fork. A movie whose file could not be
// completed (its disk filled up) is saved this way, its index written at the new place.
#include "platform/Errors.h"
#include "platform/files/FileStream.h"
#include "platform/files/ForkIO.h"
#include "platform/quicktime/MovieRecord.h"
#include "platform/quicktime/QuickTimeErrors.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int kOutputBufferSize = 65536;

// The data fork as the muxer's output; the fork's first failure is kept as the error.
struct ForkOutput {
    SInt16 refNum = 0;
    OSErr err = noErr;

    int Fail(OSErr failure) {
        if (err == noErr) err = failure;
        return AVERROR(EIO);
    }
};

int WriteToFork(void* opaque, uint8_t* buffer, int size) {
    auto* fork = static_cast<ForkOutput*>(opaque);
    SInt32 count = size;
    if (OSErr err = FSWrite(fork->refNum, &count, buffer); err != noErr) return fork->Fail(err);
    return size;
}

// The muxer seeks back only to fill in sizes; its seeks come as absolute positions.
int64_t SeekInFork(void* opaque, int64_t offset, int whence) {
    auto* fork = static_cast<ForkOutput*>(opaque);
    if (whence == AVSEEK_SIZE) {
        SInt32 length = 0;
        const OSErr err = GetEOF(fork->refNum, &length);
        return err == noErr ? int64_t(length) : fork->Fail(err);
    }
    if (whence != SEEK_SET || offset < 0 || offset > std::numeric_limits<SInt32>::max())
        return AVERROR(EINVAL);
    if (OSErr err = SetFPos(fork->refNum, fsFromStart, SInt32(offset)); err != noErr)
        return fork->Fail(err);
    return offset;
}

// The new movie file's muxer, writing through the fork, and what it owns.
class ForkMuxer {
public:
    explicit ForkMuxer(SInt16 refNum) : mFork{refNum} {}
    ~ForkMuxer() {
        avformat_free_context(mFormat);
        if (mIO != nullptr) av_freep(&mIO->buffer);
        avio_context_free(&mIO);
    }
    ForkMuxer(const ForkMuxer&) = delete;
    ForkMuxer& operator=(const ForkMuxer&) = delete;

    OSErr Open() {
        auto* buffer = static_cast<unsigned char*>(av_malloc(kOutputBufferSize));
        if (buffer == nullptr) return memFullErr;
        mIO = avio_alloc_context(buffer, kOutputBufferSize, 1, &mFork, nullptr, WriteToFork, SeekInFork);
        if (mIO == nullptr) {
            av_free(buffer);
            return memFullErr;
        }
        if (avformat_alloc_output_context2(&mFormat, nullptr, kMovFormat, nullptr) < 0) return memFullErr;
        mFormat->pb = mIO;
        mFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
        return noErr;
    }
    // The error of a failed step: the fork's own where the fork failed.
    OSErr Error(OSErr fallback) const { return mFork.err != noErr ? mFork.err : fallback; }
    AVFormatContext* Format() const { return mFormat; }

private:
    ForkOutput mFork;
    AVIOContext* mIO = nullptr;
    AVFormatContext* mFormat = nullptr;
};

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

OSErr ReadSample(std::FILE* source, const MovieSample& sample, std::vector<UInt8>& bytes) {
    if (sample.size <= 0 || sample.size > std::numeric_limits<int>::max()) return ioErr;
    bytes.resize(std::size_t(sample.size));
    if (fseeko(source, off_t(sample.offset), SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), source) != bytes.size())
        return ioErr;
    return noErr;
}

OSErr WriteSamples(const MovieRecord& movie, std::FILE* source, const ForkMuxer& muxer, const AVStream* stream) {
    std::vector<UInt8> bytes;
    SInt64 time = 0;
    for (const MovieSample& sample : movie.samples) {
        if (OSErr err = ReadSample(source, sample, bytes); err != noErr) return err;
        const int result = WriteMoviePacket(muxer.Format(), stream, bytes.data(), int(bytes.size()), time,
                                            sample.duration, sample.sync);
        if (result < 0) return muxer.Error(OSErrOfAVError(result, ioErr));
        time += sample.duration;
    }
    return noErr;
}

} // namespace

OSErr FlattenMovieDataToFork(Movie theMovie, SInt16 refNum) {
    QuietMovieLibraries();
    if (theMovie == nullptr || !theMovie->writing || theMovie->stream == nullptr || theMovie->samples.empty() ||
        theMovie->track == nullptr || theMovie->track->media == nullptr)
        return paramErr;
    OSErr err = noErr;
    const std::unique_ptr<std::FILE, FileClose> source(OpenFileStream(theMovie->path.c_str(), "rb", &err));
    if (source == nullptr) return err;
    ForkMuxer muxer(refNum);
    if ((err = muxer.Open()) != noErr) return err;
    AVStream* stream = avformat_new_stream(muxer.Format(), nullptr);
    if (stream == nullptr || avcodec_parameters_copy(stream->codecpar, theMovie->stream->codecpar) < 0)
        return memFullErr;
    // The muxer finds the tag of the codec for its own format.
    stream->codecpar->codec_tag = 0;
    if ((err = WriteMovieHeader(muxer.Format(), theMovie->track->media->timeScale)) != noErr)
        return muxer.Error(err);
    if ((err = WriteSamples(*theMovie, source.get(), muxer, stream)) != noErr) return err;
    int result = av_write_trailer(muxer.Format());
    avio_flush(muxer.Format()->pb);
    if (result >= 0) result = muxer.Format()->pb->error;
    return result < 0 ? muxer.Error(OSErrOfAVError(result, ioErr)) : OSErr(noErr);
}
