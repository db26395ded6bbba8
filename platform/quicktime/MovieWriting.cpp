// Writing movies: one video track whose samples go to the mov muxer as they come, one
// packet per frame, the file flushed after each so that its size shows the recording.
#include "platform/Errors.h"
#include "platform/Memory.h"
#include "platform/quicktime/MovieRecord.h"
#include "platform/quicktime/QuickTimeErrors.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

bool CanWrite(const MovieRecord* movie) {
    return movie != nullptr && movie->writing && !movie->finished && movie->format->pb != nullptr;
}

// The stream of the first sample: its codec, size and set-up data, counted in the
// media's time scale; then the muxer's header.
OSErr StartStream(MovieRecord& movie, const MediaRecord& media, const ImageDescriptionBlock& desc) {
    const AVCodecID codec = CodecIdOfType(desc.record.cType);
    if (codec == AV_CODEC_ID_NONE) return noCodecErr;
    // Frames are the codec's pictures of images of the track's size.
    const CodecType type = desc.record.cType;
    if (desc.record.width != PictureExtent(type, movie.track->width) ||
        desc.record.height != PictureExtent(type, movie.track->height))
        return paramErr;
    AVStream* stream = avformat_new_stream(movie.format, nullptr);
    if (stream == nullptr) return memFullErr;
    AVCodecParameters* par = stream->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = codec;
    par->width = desc.record.width;
    par->height = desc.record.height;
    if (!desc.extension.empty()) {
        par->extradata = static_cast<uint8_t*>(
            av_mallocz(desc.extension.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (par->extradata == nullptr) return memFullErr;
        std::memcpy(par->extradata, desc.extension.data(), desc.extension.size());
        par->extradata_size = int(desc.extension.size());
    }
    if (OSErr err = WriteMovieHeader(movie.format, media.timeScale); err != noErr) {
        movie.writeError = err;
        return err;
    }
    movie.stream = stream;
    movie.streamDescription = desc.record;
    return noErr;
}

// Appends a sample and keeps where it lies once it is in the file whole; the first write
// that fails is kept as the movie's write error.
OSErr WriteSample(MovieRecord& movie, const UInt8* data, int size, SInt64 time, TimeValue duration,
                  bool sync) {
    AVIOContext* io = movie.format->pb;
    const SInt64 start = avio_tell(io);
    int result = WriteMoviePacket(movie.format, movie.stream, data, size, time, duration, sync);
    if (result >= 0) {
        avio_flush(io);
        result = io->error;
    }
    if (result < 0) {
        movie.writeError = OSErrOfAVError(result, ioErr);
        return movie.writeError;
    }
    movie.samples.push_back(MovieSample{start, avio_tell(io) - start, duration, sync});
    return noErr;
}

bool SameFrames(const ImageDescription& a, const ImageDescription& b) {
    return a.cType == b.cType && a.width == b.width && a.height == b.height;
}

} // namespace

Track NewMovieTrack(Movie theMovie, Fixed width, Fixed height, SInt16) {
    if (!CanWrite(theMovie) || theMovie->track != nullptr || width <= 0 || height <= 0) {
        SetMoviesError(paramErr);
        return nullptr;
    }
    theMovie->track = std::make_unique<TrackRecord>();
    theMovie->track->movie = theMovie;
    theMovie->track->width = Fix2Long(width);
    theMovie->track->height = Fix2Long(height);
    SetMoviesError(noErr);
    return theMovie->track.get();
}

Media NewTrackMedia(Track theTrack, OSType mediaType, TimeScale timeScale, Handle, OSType) {
    if (theTrack == nullptr || theTrack->media != nullptr || mediaType != VideoMediaType ||
        timeScale <= 0) {
        SetMoviesError(paramErr);
        return nullptr;
    }
    theTrack->media = std::make_unique<MediaRecord>();
    theTrack->media->movie = theTrack->movie;
    theTrack->media->timeScale = timeScale;
    SetMoviesError(noErr);
    return theTrack->media.get();
}

OSErr BeginMediaEdits(Media theMedia) {
    return theMedia != nullptr ? noErr : paramErr;
}

OSErr EndMediaEdits(Media theMedia) {
    return theMedia != nullptr ? noErr : paramErr;
}

OSErr AddMediaSample(Media theMedia, Handle dataIn, SInt32 inOffset, UInt32 size,
                     TimeValue durationPerSample, ImageDescriptionHandle sampleDescriptionH,
                     SInt32 numberOfSamples, SInt16 sampleFlags, TimeValue* sampleTime) {
    if (theMedia == nullptr || dataIn == nullptr || sampleDescriptionH == nullptr ||
        numberOfSamples != 1 || durationPerSample <= 0 || inOffset < 0 || size == 0 ||
        UInt64(inOffset) + size > UInt64(GetHandleSize(dataIn)))
        return paramErr;
    MovieRecord& movie = *theMedia->movie;
    if (!CanWrite(&movie)) return paramErr;
    // A file that failed a write takes nothing more: what follows would not play.
    if (movie.writeError != noErr) return movie.writeError;
    if (durationPerSample > INT32_MAX - theMedia->duration) return paramErr;
    if (movie.stream == nullptr) {
        const OSErr err = StartStream(movie, *theMedia, *sampleDescriptionH);
        if (err != noErr) return err;
    } else if (!SameFrames(movie.streamDescription, sampleDescriptionH->record)) {
        return paramErr;
    }
    const OSErr err = WriteSample(movie, reinterpret_cast<const UInt8*>(*dataIn + inOffset), int(size),
                                  theMedia->duration, durationPerSample,
                                  (sampleFlags & mediaSampleNotSync) == 0);
    if (err != noErr) return err;
    if (sampleTime != nullptr) *sampleTime = theMedia->duration;
    theMedia->duration += durationPerSample;
    return noErr;
}

TimeValue GetMediaDuration(Media theMedia) {
    return theMedia != nullptr ? theMedia->duration : 0;
}

OSErr InsertMediaIntoTrack(Track theTrack, TimeValue trackStart, TimeValue mediaTime,
                           TimeValue mediaDuration, Fixed mediaRate) {
    if (theTrack == nullptr || theTrack->media == nullptr || trackStart != 0 || mediaTime != 0 ||
        mediaDuration != theTrack->media->duration || mediaRate != kFixedOne)
        return paramErr;
    return noErr;
}

OSErr AddMovieResource(Movie theMovie, SInt16 resRefNum, SInt16*, ConstStr255Param) {
    if (!CanWrite(theMovie) || theMovie->fileRef != resRefNum) return paramErr;
    // A file that failed a write cannot be completed; its samples can still be flattened.
    if (theMovie->writeError != noErr) return theMovie->writeError;
    // A movie needs a frame: the codec and size come with the first sample.
    if (theMovie->stream == nullptr) return invalidMovie;
    theMovie->finished = true;
    int result = av_write_trailer(theMovie->format);
    avio_flush(theMovie->format->pb);
    if (result >= 0) result = theMovie->format->pb->error;
    if (result < 0) theMovie->writeError = OSErrOfAVError(result, ioErr);
    return theMovie->writeError;
}

OSErr WriteMovieHeader(AVFormatContext* format, TimeScale timeScale) {
    format->streams[0]->time_base = AVRational{1, timeScale};
    AVDictionary* options = nullptr;
    av_dict_set(&options, "video_track_timescale", std::to_string(timeScale).c_str(), 0);
    const int result = avformat_write_header(format, &options);
    av_dict_free(&options);
    return result < 0 ? OSErrOfAVError(result, codecErr) : OSErr(noErr);
}

int WriteMoviePacket(AVFormatContext* format, const AVStream* stream, const UInt8* data, int size,
                     SInt64 time, TimeValue duration, bool sync) {
    UniquePacket packet(av_packet_alloc());
    if (packet == nullptr) return AVERROR(ENOMEM);
    // The muxer copies what it keeps; the bytes stay the caller's.
    packet->data = const_cast<UInt8*>(data);
    packet->size = size;
    packet->stream_index = stream->index;
    packet->pts = packet->dts = time;
    packet->duration = duration;
    if (sync) packet->flags |= AV_PKT_FLAG_KEY;
    return av_write_frame(format, packet.get());
}
