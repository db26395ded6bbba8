// The movie toolbox: QuickTime movie files (.mov) of one video track, written sample by
// sample through libavformat's mov muxer and read back through its demuxer, with still
// frames taken as pictures. Time values count in the media's or the movie's time scale.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/files/FileCatalog.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quicktime/ImageCompression.h"

struct MovieRecord;
using Movie = MovieRecord*;
struct TrackRecord;
using Track = TrackRecord*;
struct MediaRecord;
using Media = MediaRecord*;

using TimeValue = SInt32;
using TimeScale = SInt32;

// A time and the scale it counts in.
struct TimeRecord {
    SInt64 value = 0;
    TimeScale scale = 0;
};

// The file type of movie files.
constexpr OSType kQTFileTypeMovie = FOUR_CHAR_CODE("MooV");
constexpr OSType VideoMediaType = FOUR_CHAR_CODE("vide");
// CreateMovieFile: replace a file of that name.
constexpr SInt32 createMovieFileDeleteCurFile = SInt32(0x80000000);
// AddMediaSample: the sample is no key frame.
constexpr SInt16 mediaSampleNotSync = 1;
constexpr SInt16 newMovieActive = 1;

// Prepares the movie libraries (their messages are not printed: failures come back as
// errors); ExitMovies ends a matching EnterMovies.
OSErr EnterMovies();
void ExitMovies();
// The error of the last movie call that reports none itself.
OSErr GetMoviesError();

// Creates the movie file (type 'MooV' and the creator) with an empty movie that writes
// into it: dupFNErr for an existing file unless createMovieFileDeleteCurFile is given.
OSErr CreateMovieFile(const FSSpec& fileSpec, OSType creator, ScriptCode scriptTag,
                      SInt32 createMovieFileFlags, SInt16* resRefNum, Movie* newMovie);
// Opens a movie file for reading (only fsRdPerm).
OSErr OpenMovieFile(const FSSpec& fileSpec, SInt16* resRefNum, SInt8 permission);
OSErr CloseMovieFile(SInt16 resRefNum);
// The movie of an open movie file: invalidMovie when the file holds no QuickTime movie
// with a video track whose frames fit an image.
OSErr NewMovieFromFile(Movie* theMovie, SInt16 resRefNum, SInt16* resId, StringPtr resName,
                       SInt16 newMovieFlags, Boolean* dataRefWasChanged);
void DisposeMovie(Movie theMovie);

// Writing: one video track of the size, one media of the time scale, samples appended
// in time order (each a compressed frame of the description's codec, written to the file
// at once), the media inserted into the track, and the movie's header written last.
Track NewMovieTrack(Movie theMovie, Fixed width, Fixed height, SInt16 trackVolume);
Media NewTrackMedia(Track theTrack, OSType mediaType, TimeScale timeScale, Handle dataRef,
                    OSType dataRefType);
OSErr BeginMediaEdits(Media theMedia);
OSErr EndMediaEdits(Media theMedia);
// Appends one frame (numberOfSamples 1) lasting durationPerSample; *sampleTime, when
// given, receives its start.
OSErr AddMediaSample(Media theMedia, Handle dataIn, SInt32 inOffset, UInt32 size,
                     TimeValue durationPerSample, ImageDescriptionHandle sampleDescriptionH,
                     SInt32 numberOfSamples, SInt16 sampleFlags, TimeValue* sampleTime);
TimeValue GetMediaDuration(Media theMedia);
// The whole media from time 0 at normal rate: the only edit a movie file here holds.
OSErr InsertMediaIntoTrack(Track theTrack, TimeValue trackStart, TimeValue mediaTime,
                           TimeValue mediaDuration, Fixed mediaRate);
// Completes the movie file (its header after the samples); the movie takes no more. A
// movie whose file failed a write (a full disk) takes no more samples after it and cannot
// be completed: every later call returns that write's error.
OSErr AddMovieResource(Movie theMovie, SInt16 resRefNum, SInt16* resId,
                       ConstStr255Param resName);
// Writes a complete movie file of a movie being written into the open data fork refNum:
// the samples written whole into the movie's own file, read back from it, with the index
// after them; then reads the new file back and decodes every frame. A movie whose own file
// could not be completed is saved elsewhere this way. paramErr for a movie that is not
// being written or holds no sample; fnfErr when its own file is gone and
// couldNotResolveDataRef when that file cannot be read; invalidMovie when the new file
// would not play; else the fork's error.
OSErr FlattenMovieDataToFork(Movie theMovie, SInt16 refNum);

// Reading.
void GetMovieNaturalBoundsRect(Movie theMovie, Rect* naturalBounds);
TimeScale GetMovieTimeScale(Movie theMovie);
TimeValue GetMovieDuration(Movie theMovie);
TimeValue GetMovieTime(Movie theMovie, TimeRecord* currentTime);
void SetMovieTimeValue(Movie theMovie, TimeValue newTime);
// The frame shown at the time (the last one for times past the end) as a new picture of
// the movie's natural size; null when it cannot be decoded (GetMoviesError says why).
PicHandle GetMoviePict(Movie theMovie, TimeValue time);
// The poster: the frame at the poster time, which movie files written here keep at 0.
PicHandle GetMoviePosterPict(Movie theMovie);
