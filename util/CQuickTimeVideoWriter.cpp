// Video movies from frames a callback draws: the user's compression settings, a movie
// file of one video track (time scale 600), one sample per frame.
#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/StandardCompression.h"
#include "platform/ui/Desktop.h"
#include "util/CQuickTimeUtil.h"

#include <algorithm>

namespace {

constexpr OSType kMovieCreator = FOUR_CHAR_CODE("TVOD");
constexpr SInt16 kBeepDuration = 30;

// The movie being written, closed and disposed of when it goes.
struct MovieBeingWritten {
    ~MovieBeingWritten() {
        if (fileRef != 0) CloseMovieFile(fileRef);
        DisposeMovie(movie);
    }
    SInt16 fileRef = 0;
    Movie movie = nullptr;
    Track track = nullptr;
    Media media = nullptr;
};

OSErr AddFrames(ComponentInstance compressor, ImageDescriptionHandle desc, Media media,
                GWorldPtr frame, CQuickTimeUtil::FrameProc draw, SInt32 count,
                TimeValue duration) {
    PixMapHandle pixels = GetGWorldPixMap(frame);
    Rect bounds;
    GetPortBounds(frame, &bounds);
    for (SInt32 n = 1; n <= count; ++n) {
        if (!draw(frame, n, &count)) break;
        Handle data = nullptr;
        SInt32 size = 0;
        SInt16 notSync = 0;
        OSErr err = SCCompressSequenceFrame(compressor, pixels, &bounds, &data, &size, &notSync);
        if (err == noErr)
            err = AddMediaSample(media, data, 0, UInt32(size), duration, desc, 1, notSync, nullptr);
        if (err != noErr) return err;
    }
    return noErr;
}

// Writes the movie with the compressor's settings into the file.
OSErr WriteMovie(const FSSpec& file, ComponentInstance compressor, GWorldPtr frame,
                 CQuickTimeUtil::FrameProc draw, SInt32 count) {
    MovieBeingWritten out;
    OSErr err = CreateMovieFile(file, kMovieCreator, smRoman, createMovieFileDeleteCurFile,
                                &out.fileRef, &out.movie);
    if (err != noErr) return err;
    Rect bounds;
    GetPortBounds(frame, &bounds);
    constexpr SInt16 kNoVolume = 0;
    out.track = NewMovieTrack(out.movie, Long2Fix(bounds.right), Long2Fix(bounds.bottom), kNoVolume);
    if (out.track != nullptr)
        out.media = NewTrackMedia(out.track, VideoMediaType, CQuickTimeUtil::kVideoTimeScale,
                                  nullptr, 0);
    if (out.media == nullptr) return GetMoviesError();
    BeginMediaEdits(out.media);
    SCTemporalSettings temporal;
    SCGetInfo(compressor, scTemporalSettingsType, &temporal);
    ImageDescriptionHandle desc = nullptr;
    err = SCCompressSequenceBegin(compressor, GetGWorldPixMap(frame), &bounds, &desc);
    if (err != noErr) return err;
    err = AddFrames(compressor, desc, out.media, frame, draw, count,
                    CQuickTimeUtil::GetFrameDuration(temporal.frameRate));
    const OSErr endErr = SCCompressSequenceEnd(compressor);
    EndMediaEdits(out.media);
    if (err == noErr) err = endErr;
    if (err == noErr)
        err = InsertMediaIntoTrack(out.track, 0, 0, GetMediaDuration(out.media), kFixedOne);
    SInt16 resId = 0;
    if (err == noErr) err = AddMovieResource(out.movie, out.fileRef, &resId, nullptr);
    if (err == noErr) {
        err = CloseMovieFile(out.fileRef);
        out.fileRef = 0;
    }
    return err;
}

} // namespace

TimeValue CQuickTimeUtil::GetFrameDuration(Fixed frameRate) {
    const SInt32 rate = std::max<SInt32>(1, Fix2Long(frameRate));
    // Faster than one unit a frame is one unit a frame.
    return std::max<TimeValue>(1, kVideoTimeScale / rate);
}

OSErr CQuickTimeUtil::DoMakeVideoMovie(FSSpec* file, GWorldPtr frame, FrameProc draw,
                                       SInt32 count) {
    if (file == nullptr || frame == nullptr || draw == nullptr) return paramErr;
    StQuickTime toolbox;
    if (toolbox.getResult() != noErr) return toolbox.getResult();
    if (!draw(frame, 0, &count)) return noErr;
    return DoMakeCompressedVideoMovie(file, frame, draw, count);
}

OSErr CQuickTimeUtil::DoMakeCompressedVideoMovie(FSSpec* file, GWorldPtr frame, FrameProc draw,
                                                 SInt32 count) {
    if (file == nullptr || frame == nullptr || draw == nullptr) return paramErr;
    ComponentInstance compressor =
        OpenDefaultComponent(StandardCompressionType, StandardCompressionSubTypeImage);
    if (compressor == nullptr) return paramErr;
    Rect bounds;
    GetPortBounds(frame, &bounds);
    SCSetTestImagePixMap(compressor, GetGWorldPixMap(frame), &bounds, scPreferScaling);
    OSErr err = SCRequestSequenceSettings(compressor);
    if (err == noErr) err = WriteMovie(*file, compressor, frame, draw, count);
    const OSErr closeErr = CloseComponent(compressor);
    if (err == noErr) err = closeErr;
    if (err != noErr && err != userCanceledErr) SysBeep(kBeepDuration);
    return err;
}
