// Still frames of movies in new images, the movie toolbox guard and the toolbox version.
#include "platform/Errors.h"
#include "platform/process/Gestalt.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/quicktime/QuickTimeErrors.h"
#include "util/CQuickTimeUtil.h"
#include "util/image/OffscreenImages.h"
#include "util/image/RectFunctions.h"

#include <memory>

namespace {

struct PictureKiller {
    void operator()(char** picture) const { KillPicture(picture); }
};
using UniquePicture = std::unique_ptr<char*, PictureKiller>;

constexpr SInt16 kFrameDepth = 32;
constexpr SInt32 kQuickTime3 = 0x0300;
constexpr int kVersionShift = 16;

// seconds in the movie's time scale, truncated and kept within a time value.
TimeValue MovieTimeAt(Movie movie, float seconds) {
    TimeRecord now;
    GetMovieTime(movie, &now);
    const double units = double(seconds) * now.scale;
    return units >= double(INT32_MAX) ? INT32_MAX : TimeValue(units);
}

// The owners of a movie opened from a file, closed in the toolbox's order.
struct OpenedMovie {
    ~OpenedMovie() {
        DisposeMovie(movie);
        if (fileRef != 0) CloseMovieFile(fileRef);
    }
    OSErr Open(const FSSpec& file) {
        OSErr err = OpenMovieFile(file, &fileRef, fsRdPerm);
        SInt16 resId = 0;
        if (err == noErr)
            err = NewMovieFromFile(&movie, fileRef, &resId, nullptr, newMovieActive, nullptr);
        return err;
    }
    SInt16 fileRef = 0;
    Movie movie = nullptr;
};

} // namespace

StQuickTime::StQuickTime() : mResult(EnterMovies()) {}

StQuickTime::~StQuickTime() {
    ExitMovies();
}

bool CQuickTimeUtil::IsQuickTime3Later() {
    SInt32 version = 0;
    return Gestalt(gestaltQuickTime, &version) == noErr &&
           (UInt32(version) >> kVersionShift) >= UInt32(kQuickTime3);
}

OSErr CQuickTimeUtil::GetMovieImageRect(const FSSpec& file, Rect& out) {
    OpenedMovie opened;
    const OSErr err = opened.Open(file);
    if (err == noErr) GetMovieNaturalBoundsRect(opened.movie, &out);
    return err;
}

OSErr CQuickTimeUtil::GetMovieImageGWorld(Movie movie, GWorldPtr& out, float seconds, Rect* rect,
                                          const RGBColor* background) {
    if (movie == nullptr) return paramErr;
    Rect frame;
    GetMovieNaturalBoundsRect(movie, &frame);
    if (rect != nullptr && background != nullptr) {
        frame = *rect;
    } else if (rect != nullptr) {
        frame = GetFitRect(frame, *rect);
        OriginRect(&frame);
    }
    UniquePicture picture(seconds >= 0 ? GetMoviePict(movie, MovieTimeAt(movie, seconds))
                                       : GetMoviePosterPict(movie));
    if (picture == nullptr) return GetMoviesError();
    Rect placed = PictureFrame(picture.get());
    if (EmptyRect(&placed)) return invalidMovie;
    OriginRect(&placed);
    placed = GetFitRect(placed, frame);
    UniqueOP image(NewOP(&frame, nullptr, kFrameDepth));
    if (image == nullptr) return memFullErr;
    {
        SavedGWorld drawing(image.get());
        LockOP(image.get());
        const RGBColor black;
        RGBForeColor(background != nullptr ? background : &black);
        PaintRect(&frame);
        DrawPicture(picture.get(), &placed);
        UnLockOP(image.get());
    }
    out = image.release();
    return noErr;
}

OSErr CQuickTimeUtil::GetMovieImageGWorld(const FSSpec& file, GWorldPtr& out, float seconds,
                                          Rect* rect, const RGBColor* background) {
    SavedGWorld saved;
    OpenedMovie opened;
    const OSErr err = opened.Open(file);
    return err != noErr ? err : GetMovieImageGWorld(opened.movie, out, seconds, rect, background);
}
