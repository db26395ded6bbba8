// Reading movies: their size and times, and still frames decoded from the key frame
// before the time up to the frame shown at it, turned into pictures.
#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/FrameImage.h"
#include "platform/quicktime/MovieRecord.h"
#include "platform/quicktime/QuickTimeErrors.h"

namespace {

// The gate for every public reader here: VideoStream and DecodeFrameAt use the format, stream
// index and decoder unchecked, so call them only after this returns true.
bool CanRead(const MovieRecord* movie) {
    return movie != nullptr && !movie->writing && movie->decoder != nullptr;
}

const AVStream* VideoStream(const MovieRecord& movie) {
    return movie.format->streams[movie.videoStream];
}

// The time in the stream's own units, counted from the stream's start.
SInt64 StreamTime(const MovieRecord& movie, TimeValue time) {
    // For example, time 300 at scale 600 is half a second; with a time base of 1/30000 and a start
    // of 1000 it becomes 1000 + 15000 = 16000.
    const AVStream* stream = VideoStream(movie);
    const SInt64 start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    return start + av_rescale_q(time, AVRational{1, movie.timeScale}, stream->time_base);
}

// Feeds the decoder from the demuxer and keeps the last frame that starts at or before
// target; stops at the first later one.
OSErr DecodeFrameAt(MovieRecord& movie, SInt64 target, AVFrame* kept) {
    AVCodecContext* decoder = movie.decoder.get();
    // An earlier call may have drained the decoder, which then takes no packets until flushed;
    // flushing also drops frames left from the old position.
    avcodec_flush_buffers(decoder);
    av_seek_frame(movie.format, movie.videoStream, target, AVSEEK_FLAG_BACKWARD);
    UniquePacket packet(av_packet_alloc());
    UniqueFrame frame(av_frame_alloc());
    if (packet == nullptr || frame == nullptr) return memFullErr;
    bool have = false;
    bool draining = false;
    while (true) {
        if (!draining) {
            const int read = av_read_frame(movie.format, packet.get());
            if (read < 0) {
                draining = true;
                // A null packet starts draining, so the decoder hands out the frames it still
                // holds.
                avcodec_send_packet(decoder, nullptr);
            } else {
                // A packet the decoder refuses (damaged data) is passed over.
                if (packet->stream_index == movie.videoStream)
                    avcodec_send_packet(decoder, packet.get());
                av_packet_unref(packet.get());
            }
        }
        int received;
        // One packet may yield no frame or several, so the decoder is emptied before the next
        // read.
        while ((received = avcodec_receive_frame(decoder, frame.get())) == 0) {
            const SInt64 at = frame->best_effort_timestamp;
            // With frames at 0, 1000 and 2000 and a target of 1500, frame 1000 is held when 2000
            // ends the search. The first frame is kept even if it starts after target, so an early
            // time still gives a picture.
            if (have && at != AV_NOPTS_VALUE && at > target) return noErr;
            // av_frame_move_ref overwrites its destination without releasing it, so the previous
            // frame must be unreferenced first.
            av_frame_unref(kept);
            av_frame_move_ref(kept, frame.get());
            have = true;
        }
        // The loop above has taken the last frames; for a time past the end, kept now holds the
        // final one.
        if (draining) break;
    }
    return have ? OSErr(noErr) : OSErr(invalidMovie);
}

} // namespace

void GetMovieNaturalBoundsRect(Movie theMovie, Rect* naturalBounds) {
    // The rectangle is cleared before the movie is checked, so an unreadable movie gives an empty
    // one.
    if (naturalBounds == nullptr) return;
    *naturalBounds = Rect{};
    if (!CanRead(theMovie)) return;
    const AVCodecParameters* par = VideoStream(*theMovie)->codecpar;
    *naturalBounds = Rect{0, 0, SInt16(par->height), SInt16(par->width)};
}

TimeScale GetMovieTimeScale(Movie theMovie) {
    return CanRead(theMovie) ? theMovie->timeScale : 0;
}

TimeValue GetMovieDuration(Movie theMovie) {
    if (!CanRead(theMovie)) return 0;
    const AVStream* stream = VideoStream(*theMovie);
    const SInt64 duration =
        stream->duration != AV_NOPTS_VALUE
            ? av_rescale_q(stream->duration, stream->time_base, AVRational{1, theMovie->timeScale})
            : av_rescale_q(theMovie->format->duration, AV_TIME_BASE_Q,
                           AVRational{1, theMovie->timeScale});
    // A negative length, or one too large for a TimeValue, is reported as 0.
    return duration < 0 || duration > INT32_MAX ? 0 : TimeValue(duration);
}

TimeValue GetMovieTime(Movie theMovie, TimeRecord* currentTime) {
    if (!CanRead(theMovie)) return 0;
    // For an unreadable movie the caller's record is left untouched.
    if (currentTime != nullptr) *currentTime = TimeRecord{theMovie->currentTime, theMovie->timeScale};
    return theMovie->currentTime;
}

// Stores the value without a range check or a seek; GetMoviePict takes its own time and ignores
// this one.
void SetMovieTimeValue(Movie theMovie, TimeValue newTime) {
    if (CanRead(theMovie)) theMovie->currentTime = newTime;
}

PicHandle GetMoviePict(Movie theMovie, TimeValue time) {
    if (!CanRead(theMovie)) {
        SetMoviesError(paramErr);
        return nullptr;
    }
    UniqueFrame frame(av_frame_alloc());
    OSErr err = frame == nullptr
                    ? OSErr(memFullErr)
                    : DecodeFrameAt(*theMovie, StreamTime(*theMovie, time), frame.get());
    PicHandle picture = nullptr;
    if (err == noErr) {
        // The decoder may find another size in the data than the file declared.
        const AVCodecParameters* declared = VideoStream(*theMovie)->codecpar;
        // A null image skips the recording and ends as invalidMovie below.
        GWorldPtr image = frame->width == declared->width && frame->height == declared->height
                              ? ImageOfFrame(frame.get())
                              : nullptr;
        if (image != nullptr) {
            Rect bounds;
            GetPortBounds(image, &bounds);
            OpenCPicParams header;
            header.srcRect = bounds;
            header.hRes = header.vRes = Long2Fix(72);
            header.version = -2;
            // Source and destination are the same rectangle, so the picture is unscaled.
            picture = RecordImageCopy(image, bounds, bounds, header);
            DisposeGWorld(image);
        }
        if (picture == nullptr) err = invalidMovie;
    }
    // Set on success too, so noErr replaces an earlier call's error.
    SetMoviesError(err);
    return picture;
}

PicHandle GetMoviePosterPict(Movie theMovie) {
    return GetMoviePict(theMovie, 0);
}
