// Flattening a movie being written: its samples, read back from its own file, written as a
// new and complete movie file through an open data fork, which is then read back and
// decoded frame by frame. A movie whose file could not be completed (its disk filled up) is
// saved this way, its index written at the new place.
#include "platform/Errors.h"
#include "platform/files/FileStream.h"
#include "platform/quicktime/AvcSamples.h"
#include "platform/quicktime/ForkAVIO.h"
#include "platform/quicktime/MovieRecord.h"
#include "platform/quicktime/QuickTimeErrors.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The new movie file's muxer, writing through the fork.
class ForkMuxer {
public:
    explicit ForkMuxer(SInt16 refNum) : mFork(refNum) {}
    ~ForkMuxer() { avformat_free_context(mFormat); }
    ForkMuxer(const ForkMuxer&) = delete;
    ForkMuxer& operator=(const ForkMuxer&) = delete;

    OSErr Open() {
        if (OSErr err = mFork.Open(true); err != noErr) return err;
        if (avformat_alloc_output_context2(&mFormat, nullptr, kMovFormat, nullptr) < 0) return memFullErr;
        mFormat->pb = mFork.Context();
        mFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
        return noErr;
    }
    OSErr Error(OSErr fallback) const { return mFork.Error(fallback); }
    AVFormatContext* Format() const { return mFormat; }

private:
    ForkAVIO mFork;
    AVFormatContext* mFormat = nullptr;
};

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Whether the movie's file holds its H.264 samples as lengths and units while the stream's
// set-up data is in start-code form: the muxer rewrote them so, and a new muxer fed that
// set-up data rewrites them again, so it takes them in the encoder's form.
bool StoredAsLengths(const AVCodecParameters* par) {
    constexpr UInt8 kConfigurationRecordVersion = 1;
    return par->codec_id == AV_CODEC_ID_H264 && par->extradata_size > 0 &&
           par->extradata[0] != kConfigurationRecordVersion;
}

// A sample's bytes as its encoder gave them; a sample that cannot be read whole leaves the
// recording unusable.
OSErr ReadSample(std::FILE* source, const MovieSample& sample, bool asLengths, std::vector<UInt8>& bytes) {
    if (sample.size <= 0 || sample.size > std::numeric_limits<int>::max()) return couldNotResolveDataRef;
    bytes.resize(std::size_t(sample.size));
    if (fseeko(source, off_t(sample.offset), SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), source) != bytes.size())
        return couldNotResolveDataRef;
    if (asLengths && !LengthPrefixedToStartCodes(bytes)) return couldNotResolveDataRef;
    return noErr;
}

OSErr WriteSamples(const MovieRecord& movie, std::FILE* source, const ForkMuxer& muxer, const AVStream* stream) {
    const bool asLengths = StoredAsLengths(movie.stream->codecpar);
    std::vector<UInt8> bytes;
    SInt64 time = 0;
    for (const MovieSample& sample : movie.samples) {
        if (OSErr err = ReadSample(source, sample, asLengths, bytes); err != noErr) return err;
        const int result = WriteMoviePacket(muxer.Format(), stream, bytes.data(), int(bytes.size()), time,
                                            sample.duration, sample.sync);
        if (result < 0) return muxer.Error(OSErrOfAVError(result, ioErr));
        time += sample.duration;
    }
    return noErr;
}

OSErr WriteFlattened(const MovieRecord& movie, std::FILE* source, SInt16 refNum) {
    ForkMuxer muxer(refNum);
    OSErr err = muxer.Open();
    if (err != noErr) return err;
    AVStream* stream = avformat_new_stream(muxer.Format(), nullptr);
    if (stream == nullptr || avcodec_parameters_copy(stream->codecpar, movie.stream->codecpar) < 0)
        return memFullErr;
    // The muxer finds the tag of the codec for its own format.
    stream->codecpar->codec_tag = 0;
    if ((err = WriteMovieHeader(muxer.Format(), movie.track->media->timeScale)) != noErr) return muxer.Error(err);
    if ((err = WriteSamples(movie, source, muxer, stream)) != noErr) return err;
    int result = av_write_trailer(muxer.Format());
    avio_flush(muxer.Format()->pb);
    if (result >= 0) result = muxer.Format()->pb->error;
    return result < 0 ? muxer.Error(OSErrOfAVError(result, ioErr)) : OSErr(noErr);
}

} // namespace

OSErr FlattenMovieDataToFork(Movie theMovie, SInt16 refNum) {
    QuietMovieLibraries();
    if (theMovie == nullptr || !theMovie->writing || theMovie->stream == nullptr || theMovie->samples.empty() ||
        theMovie->track == nullptr || theMovie->track->media == nullptr)
        return paramErr;
    OSErr err = noErr;
    const std::unique_ptr<std::FILE, FileClose> source(OpenFileStream(theMovie->path.c_str(), "rb", &err));
    // A recording gone from its place is told apart by its caller, which can look for it.
    if (source == nullptr) return err == fnfErr ? err : OSErr(couldNotResolveDataRef);
    if ((err = WriteFlattened(*theMovie, source.get(), refNum)) != noErr) return err;
    return CheckMovieInFork(refNum, theMovie->samples.size());
}
