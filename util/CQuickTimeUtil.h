// CQuickTimeUtil: pictures read through the graphics importer, the general reader for
// formats without a reader of their own; still frames of movies; video movies written
// from frames that a callback draws. StQuickTime holds the movie toolbox for a scope.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"
#include "platform/quicktime/GraphicsImporter.h"
#include "platform/quicktime/Movies.h"

// Enters the movie toolbox while it lives.
class StQuickTime {
public:
    StQuickTime();
    virtual ~StQuickTime();
    StQuickTime(const StQuickTime&) = delete;
    StQuickTime& operator=(const StQuickTime&) = delete;
    OSErr getResult() const { return mResult; }

private:
    OSErr mResult;
};

class CQuickTimeUtil {
public:
    CQuickTimeUtil() = delete;

    // Reads a picture file. With rect: an empty *rect receives the picture's size, a
    // non-empty one is the size the picture is drawn scaled into. With out (which must
    // point to null, else paramErr): a new image of that size at the main screen's depth
    // holding the picture; kImageMemoryErr when it cannot be made. The importer's error,
    // with nothing done, when no importer reads the file. fsDataTooBigErr says the picture
    // is too large: a side over kMaxPictureSide to read it (at any size), or over what a
    // Rect holds even to measure it.
    static OSErr ReadGraphicsImporterForFile(const FSSpec& file, GWorldPtr* out, Rect* rect);
    // The largest picture read, a side.
    static constexpr SInt32 kMaxPictureSide = kMaxImportSide;
    // True when an importer reads the file and reports a non-empty picture.
    static bool isSupportQTGraphicsImport(const FSSpec& file);
    // The picture's source rectangle at the origin.
    static OSErr GetImageSourceRect(const FSSpec& file, Rect& out);

    // The natural bounds of the file's movie.
    static OSErr GetMovieImageRect(const FSSpec& file, Rect& out);
    // A still frame in a new 32-bit image (out is overwritten, not disposed): at seconds,
    // or the poster for seconds below 0. The image is the movie's size without rect; with
    // rect and a background, *rect painted with the background and the frame fitted in;
    // with rect alone, the movie's size fitted into *rect on black. out stays untouched
    // when the frame cannot be made, and the error says why.
    static OSErr GetMovieImageGWorld(Movie movie, GWorldPtr& out, float seconds, Rect* rect,
                                     const RGBColor* background);
    static OSErr GetMovieImageGWorld(const FSSpec& file, GWorldPtr& out, float seconds,
                                     Rect* rect, const RGBColor* background);
    static bool IsQuickTime3Later();

    // Draws frame number (1-based; 0 before the first) into the image and may change the
    // count; false stops.
    using FrameProc = Boolean (*)(GWorldPtr frame, SInt32 number, SInt32* count);
    // Writes a video movie of count frames drawn by draw into frame, compressed with the
    // settings the user picks: when draw accepts frame 0, DoMakeCompressedVideoMovie.
    static OSErr DoMakeVideoMovie(FSSpec* file, GWorldPtr frame, FrameProc draw, SInt32 count);
    // A failure beeps and is returned; userCanceledErr when the settings were cancelled.
    static OSErr DoMakeCompressedVideoMovie(FSSpec* file, GWorldPtr frame, FrameProc draw,
                                            SInt32 count);
    // The time scale of recorded video media.
    static constexpr TimeScale kVideoTimeScale = 600;
    // How long a frame lasts in kVideoTimeScale units at a frame rate (16.16 frames a
    // second; only its whole part counts, and below 1 frame a second counts as 1).
    static TimeValue GetFrameDuration(Fixed frameRate);
};
