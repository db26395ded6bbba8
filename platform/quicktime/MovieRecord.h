// Inside the movie layer: a movie, its track and media, and the table of open movie files.
#pragma once

#include "platform/quicktime/FFmpegSupport.h"
#include "platform/quicktime/Movies.h"

#include <memory>
#include <string>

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

    // Reading: the video stream, its decoder, the movie's time scale and current time.
    int videoStream = -1;
    UniqueCodecContext decoder;
    TimeScale timeScale = 0;
    TimeValue currentTime = 0;
};

// The error that GetMoviesError reports.
void SetMoviesError(OSErr err);

// The file a movie writes into or was read from: null for a closed or unknown reference.
struct MovieFileEntry {
    std::string path;
    AVIOContext* io = nullptr;    // writing only
    MovieRecord* movie = nullptr; // the movie made from or into it, while it lives
};
MovieFileEntry* FindMovieFile(SInt16 resRefNum);
