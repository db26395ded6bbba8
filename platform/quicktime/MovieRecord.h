// Inside the movie layer: a movie, its track and media, and the table of open movie files.
#pragma once

#include "platform/quicktime/FFmpegSupport.h"
#include "platform/quicktime/Movies.h"

#include <memory>
#include <string>
#include <vector>

struct MediaRecord {
    MovieRecord* movie = nullptr;
    TimeScale timeScale = 0;
    TimeValue duration = 0;
};

struct TrackRecord {
    MovieRecord* movie = nullptr;
    SInt32 width = 0;
    SInt32 height = 0;
    std::unique_ptr<MediaRecord> media;
};

// A sample written whole into a movie's file: where its bytes lie, and its timing.
struct MovieSample {
    SInt64 offset = 0;
    SInt64 size = 0;
    TimeValue duration = 0;
    bool sync = true;
};

struct MovieRecord {
    ~MovieRecord();

    AVFormatContext* format = nullptr; // the muxer (writing) or the demuxer (reading)
    bool writing = false;
    SInt16 fileRef = 0;

    // Writing: the one track, its stream once the first sample set the codec, and whether
    // the header (after the samples) was written.
    std::unique_ptr<TrackRecord> track;
    AVStream* stream = nullptr;
    ImageDescription streamDescription;
    bool finished = false;
    // Writing: the file, every sample written into it whole, and the first write that
    // failed (the file then takes nothing more, and only its samples can be saved).
    std::string path;
    std::vector<MovieSample> samples;
    OSErr writeError = noErr;

    // Reading: the video stream, its decoder, the movie's time scale and current time.
    int videoStream = -1;
    UniqueCodecContext decoder;
    TimeScale timeScale = 0;
    TimeValue currentTime = 0;
};

// The muxer's header for its one stream, counted in the time scale.
OSErr WriteMovieHeader(AVFormatContext* format, TimeScale timeScale);
// One sample's bytes as the stream's packet at the time; the muxer's result.
int WriteMoviePacket(AVFormatContext* format, const AVStream* stream, const UInt8* data, int size,
                     SInt64 time, TimeValue duration, bool sync);

// Opens the decoder of the best video stream of a demuxer whose frames fit an image:
// invalidMovie when there is none.
OSErr OpenVideoDecoder(AVFormatContext* format, int& videoStream, UniqueCodecContext& decoder);
// Reads the movie file just written into the open data fork back from its start and decodes
// every frame: invalidMovie unless exactly frames frames decode whole; a failed read of the
// fork gives its own error.
OSErr CheckMovieInFork(SInt16 refNum, std::size_t frames);

// The error that GetMoviesError reports.
void SetMoviesError(OSErr err);

// The file a movie writes into or was read from: null for a closed or unknown reference.
struct MovieFileEntry {
    std::string path;
    AVIOContext* io = nullptr;    // writing only
    MovieRecord* movie = nullptr; // the movie made from or into it, while it lives
};
MovieFileEntry* FindMovieFile(SInt16 resRefNum);
