// What the movie benchmarks share: a view-like 1024 x 768 frame and a Photo JPEG movie
// being recorded from it into a file of the benchmark's scratch folder.
#pragma once

#include "bench/support/BenchScratch.h"
#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/Movies.h"
#include "platform/quicktime/StandardCompression.h"

#include <filesystem>
#include <string>

namespace bench_recording {

// Builds a synthetic 32-bit picture and feeds it repeatedly through a standard-compression
// sequence into a movie file on disk. A Recording makes the file, its track and the track's media
// in that order, each from the one before, then starts the compressor. AddFrame compresses the
// same pixels each time and appends them as one sample; test ok before calling it. Destruction
// ends the sequence before closing its component, and removes the file last.
constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;
// At 600 units a second, 20 units last 1/30 s, so 30 frames fill one second.
constexpr TimeValue kFrameDuration = 20;
constexpr TimeScale kTimeScale = 600;

// A view-like frame: smooth gradients with a little noise.
struct Frame {
    Frame() {
        const Rect bounds{0, 0, kHeight, kWidth};
        NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0);
        PixMapHandle pm = GetGWorldPixMap(world);
        UInt32 noise = 1;
        for (SInt32 v = 0; v < kHeight; ++v)
            for (SInt32 h = 0; h < kWidth; ++h) {
                noise = noise * 1664525u + 1013904223u;
                // No byte spills into the next: the low one reaches at most (1023 + 767) / 8 = 223
                // plus noise of 3, and h / 4 and v / 3 both stop at 255.
                const UInt32 word = (UInt32(h / 4) << 16 | UInt32(v / 3) << 8 | UInt32((h + v) / 8)) +
                                    (noise >> 30);
                reinterpret_cast<UInt32*>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] = word;
            }
    }
    ~Frame() { DisposeGWorld(world); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    PixMapHandle Pixels() const { return GetGWorldPixMap(world); }

    GWorldPtr world = nullptr;
};

// A movie recorded from the frame into the named file, removed when it ends.
struct Recording {
    explicit Recording(const std::string& name) : path(BenchScratchFolder() / name) {
        FSPathMakeFSSpec(path.string(), &file);
        CreateMovieFile(file, FOUR_CHAR_CODE("TVOD"), smRoman, createMovieFileDeleteCurFile, &fileRef, &movie);
        Track track = NewMovieTrack(movie, Long2Fix(kWidth), Long2Fix(kHeight), 0);
        media = NewTrackMedia(track, VideoMediaType, kTimeScale, nullptr, 0);
        compressor = OpenDefaultComponent(StandardCompressionType, StandardCompressionSubTypeImage);
        ok = SCCompressSequenceBegin(compressor, frame.Pixels(), &bounds, &desc) == noErr;
    }
    ~Recording() {
        SCCompressSequenceEnd(compressor);
        CloseComponent(compressor);
        CloseMovieFile(fileRef);
        DisposeMovie(movie);
        std::filesystem::remove(path);
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Compresses the frame and appends it.
    OSErr AddFrame() {
        Handle data = nullptr;
        SInt32 size = 0;
        SInt16 notSync = 0;
        if (OSErr err = SCCompressSequenceFrame(compressor, frame.Pixels(), &bounds, &data, &size, &notSync);
            err != noErr)
            return err;
        // A failed compression has returned above, so it adds no sample.
        return AddMediaSample(media, data, 0, UInt32(size), kFrameDuration, desc, 1, notSync, nullptr);
    }

    // Its pixels must outlive the sequence: members are destroyed only after the destructor's
    // body, which ends it.
    const Frame frame;
    const Rect bounds{0, 0, kHeight, kWidth};
    std::filesystem::path path;
    FSSpec file{};
    SInt16 fileRef = 0;
    Movie movie = nullptr;
    Media media = nullptr;
    ComponentInstance compressor = nullptr;
    ImageDescriptionHandle desc = nullptr;
    bool ok = false;
};

} // namespace bench_recording
