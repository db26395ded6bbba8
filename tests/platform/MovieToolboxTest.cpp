// The movie toolbox's writer: files it creates and replaces, a file that grows with every
// sample, a file that fills up flattened elsewhere, samples that do not fit the stream
// refused, and the compressor's checks.
#include "platform/quicktime/Movies.h"

#include "platform/Errors.h"
#include "platform/files/FinderInfo.h"
// Opened alongside the movie calls: both take the same permission constants.
#include "platform/files/ForkIO.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/QuickTimeErrors.h"
#include "platform/quicktime/StandardCompression.h"
#include "tests/support/MovieTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StFileSizeLimit.h"
#include "tests/support/TestGWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr SInt16 kWidth = 32;
constexpr SInt16 kHeight = 16;
constexpr TimeScale kScale = 600;
constexpr TimeValue kDuration = 20;

// A movie being written with a compressor (Photo JPEG unless told) for frames of a size
// (the test size unless told).
struct Recording {
    explicit Recording(const FSSpec& file, CodecType codec = kJPEGCodecType, SInt16 width = kWidth,
                       SInt16 height = kHeight)
        : frame(32, width, height) {
        err = CreateMovieFile(file, FOUR_CHAR_CODE("TVOD"), smRoman, createMovieFileDeleteCurFile,
                              &fileRef, &movie);
        if (err != noErr) return;
        track = NewMovieTrack(movie, Long2Fix(width), Long2Fix(height), 0);
        media = NewTrackMedia(track, VideoMediaType, kScale, nullptr, 0);
        compressor = OpenDefaultComponent(StandardCompressionType, StandardCompressionSubTypeImage);
        SCSpatialSettings spatial;
        SCGetInfo(compressor, scSpatialSettingsType, &spatial);
        spatial.codecType = codec;
        SCSetInfo(compressor, scSpatialSettingsType, &spatial);
        const Rect bounds = frame.Bounds();
        err = SCCompressSequenceBegin(compressor, GetGWorldPixMap(frame.World()), &bounds, &desc);
    }
    ~Recording() {
        CloseComponent(compressor);
        if (fileRef != 0) CloseMovieFile(fileRef);
        DisposeMovie(movie);
    }
    OSErr AddFrame(UInt32 colour) {
        frame.Fill(colour);
        const Rect bounds = frame.Bounds();
        Handle data = nullptr;
        SInt32 size = 0;
        SInt16 notSync = 0;
        const OSErr result = SCCompressSequenceFrame(compressor, GetGWorldPixMap(frame.World()),
                                                     &bounds, &data, &size, &notSync);
        if (result != noErr) return result;
        return AddMediaSample(media, data, 0, UInt32(size), kDuration, desc, 1, notSync, nullptr);
    }

    TestGWorld frame;
    OSErr err = noErr;
    SInt16 fileRef = 0;
    Movie movie = nullptr;
    Track track = nullptr;
    Media media = nullptr;
    ComponentInstance compressor = nullptr;
    ImageDescriptionHandle desc = nullptr;
};

TEST(MovieToolbox, CreatesReplacesOrRefusesTheFile) {
    ScratchFolder folder;
    folder.Write("old.mov", "old bytes");
    SInt16 ref = 0;
    Movie movie = nullptr;
    EXPECT_EQ(CreateMovieFile(folder.Spec("old.mov"), FOUR_CHAR_CODE("TVOD"), smRoman, 0, &ref, &movie),
              dupFNErr);
    EXPECT_EQ(folder.Read("old.mov"), "old bytes");
    EXPECT_EQ(movie, nullptr);
    Recording recording(folder.Spec("old.mov"));
    ASSERT_EQ(recording.err, noErr);
    EXPECT_EQ(recording.desc->record.cType, kJPEGCodecType);
    EXPECT_EQ(recording.desc->record.width, kWidth);
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(folder.Spec("old.mov"), &info), noErr);
    EXPECT_EQ(info.fdType, kQTFileTypeMovie);
    EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("TVOD"));
}

TEST(MovieToolbox, EverySampleReachesTheFileAtOnce) {
    ScratchFolder folder;
    Recording recording(folder.Spec("grow.mov"));
    ASSERT_EQ(recording.err, noErr);
    std::uintmax_t size = std::filesystem::file_size(folder.PathOf("grow.mov"));
    for (UInt32 colour : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
        ASSERT_EQ(recording.AddFrame(colour), noErr);
        const std::uintmax_t grown = std::filesystem::file_size(folder.PathOf("grow.mov"));
        EXPECT_GT(grown, size);
        size = grown;
    }
    EXPECT_EQ(GetMediaDuration(recording.media), 3 * kDuration);
    EXPECT_EQ(SCCompressSequenceEnd(recording.compressor), noErr);
    EXPECT_EQ(InsertMediaIntoTrack(recording.track, 0, 0, 3 * kDuration, kFixedOne), noErr);
    EXPECT_EQ(AddMovieResource(recording.movie, recording.fileRef, nullptr, nullptr), noErr);
    // Complete: the movie reads back with its three frames' time.
    EXPECT_EQ(CloseMovieFile(recording.fileRef), noErr);
    recording.fileRef = 0;
    SInt16 ref = 0;
    ASSERT_EQ(OpenMovieFile(folder.Spec("grow.mov"), &ref, fsRdPerm), noErr);
    Movie movie = nullptr;
    ASSERT_EQ(NewMovieFromFile(&movie, ref, nullptr, nullptr, newMovieActive, nullptr), noErr);
    EXPECT_EQ(GetMovieTimeScale(movie), kScale);
    EXPECT_EQ(GetMovieDuration(movie), 3 * kDuration);
    Rect bounds;
    GetMovieNaturalBoundsRect(movie, &bounds);
    EXPECT_EQ(bounds.right, kWidth);
    EXPECT_EQ(bounds.bottom, kHeight);
    DisposeMovie(movie);
    CloseMovieFile(ref);
}

// The movie of a file as the movie toolbox reads it back: its duration, or -1.
TimeValue DurationRead(const FSSpec& file) {
    SInt16 ref = 0;
    if (OpenMovieFile(file, &ref, fsRdPerm) != noErr) return -1;
    Movie movie = nullptr;
    TimeValue duration = -1;
    if (NewMovieFromFile(&movie, ref, nullptr, nullptr, newMovieActive, nullptr) == noErr)
        duration = GetMovieDuration(movie);
    DisposeMovie(movie);
    CloseMovieFile(ref);
    return duration;
}

TEST(MovieToolbox, AFileThatFillsUpTakesNothingMoreAndItsWholeSamplesAreFlattenedElsewhere) {
    ScratchFolder folder;
    Recording recording(folder.Spec("cut.mov"));
    ASSERT_EQ(recording.err, noErr);
    // Nothing to flatten before a sample.
    EXPECT_EQ(FlattenMovieDataToFork(recording.movie, 0), paramErr);
    constexpr int kWholeFrames = 2;
    for (int frame = 0; frame < kWholeFrames; ++frame) ASSERT_EQ(recording.AddFrame(0xFF0000u >> (8 * frame)), noErr);
    {
        // Room for a part of the next frame only.
        constexpr rlim_t kPartOfAFrame = 8;
        StFileSizeLimit full(std::filesystem::file_size(folder.PathOf("cut.mov")) + kPartOfAFrame);
        EXPECT_EQ(recording.AddFrame(0x0000FF), fsDataTooBigErr);
    }
    // With room again the file still takes nothing more, and cannot be completed.
    EXPECT_EQ(recording.AddFrame(0x00FFFF), fsDataTooBigErr);
    EXPECT_EQ(GetMediaDuration(recording.media), kWholeFrames * kDuration);
    EXPECT_EQ(AddMovieResource(recording.movie, recording.fileRef, nullptr, nullptr), fsDataTooBigErr);
    EXPECT_EQ(DurationRead(folder.Spec("cut.mov")), -1);

    // Flattened into another file, the whole frames make a movie that plays, its index
    // written there; a fork that fails on the way says why.
    ASSERT_EQ(FSpCreate(folder.Spec("saved.mov"), FOUR_CHAR_CODE("TVOD"), kQTFileTypeMovie, smRoman), noErr);
    SInt16 fork = 0;
    ASSERT_EQ(FSpOpenDF(folder.Spec("saved.mov"), fsWrPerm, &fork), noErr);
    {
        constexpr rlim_t kHeaderOnly = 64;
        StFileSizeLimit full(kHeaderOnly);
        EXPECT_EQ(FlattenMovieDataToFork(recording.movie, fork), fsDataTooBigErr);
    }
    ASSERT_EQ(SetFPos(fork, fsFromStart, 0), noErr);
    ASSERT_EQ(SetEOF(fork, 0), noErr);
    EXPECT_EQ(FlattenMovieDataToFork(recording.movie, fork), noErr);
    EXPECT_EQ(FSClose(fork), noErr);
    EXPECT_EQ(DurationRead(folder.Spec("saved.mov")), kWholeFrames * kDuration);
}

// Every compressor the settings offer.
struct Compressor {
    const char* name;
    CodecType type;
};
constexpr Compressor kCompressors[] = {{"Photo JPEG", kJPEGCodecType},
                                       {"PNG", kPNGCodecType},
                                       {"MPEG-4", kMPEG4VisualCodecType},
                                       {"H.264", kH264CodecType}};
constexpr int kFramesRecorded = 3;

// Frames that differ from one to the next, so that each compressor writes whole pictures
// and changes.
OSErr AddFrames(Recording& recording, int count) {
    for (int frame = 0; frame < count; ++frame) {
        if (OSErr err = recording.AddFrame(0x3060C0u << (frame % 3)); err != noErr) return err;
    }
    return noErr;
}

TEST(MovieToolbox, ACutRecordingOfEveryCompressorIsFlattenedIntoAMovieWhoseEveryFrameDecodes) {
    for (const Compressor& compressor : kCompressors) {
        SCOPED_TRACE(compressor.name);
        ScratchFolder folder;
        Recording recording(folder.Spec("cut.mov"), compressor.type);
        ASSERT_EQ(recording.err, noErr);
        ASSERT_EQ(AddFrames(recording, kFramesRecorded), noErr);
        {
            // The disk fills up part-way through the next frame.
            constexpr rlim_t kPartOfAFrame = 2;
            StFileSizeLimit full(std::filesystem::file_size(folder.PathOf("cut.mov")) + kPartOfAFrame);
            EXPECT_EQ(recording.AddFrame(0xFFFFFF), fsDataTooBigErr);
        }
        ASSERT_EQ(FSpCreate(folder.Spec("saved.mov"), FOUR_CHAR_CODE("TVOD"), kQTFileTypeMovie, smRoman), noErr);
        SInt16 fork = 0;
        ASSERT_EQ(FSpOpenDF(folder.Spec("saved.mov"), fsRdWrPerm, &fork), noErr);
        EXPECT_EQ(FlattenMovieDataToFork(recording.movie, fork), noErr);
        EXPECT_EQ(FSClose(fork), noErr);
        const DecodedMovie saved = DecodeMovie(folder.PathOf("saved.mov"));
        EXPECT_EQ(saved.listed, kFramesRecorded);
        EXPECT_EQ(saved.decoded, kFramesRecorded);
        EXPECT_EQ(saved.errors, std::vector<std::string>{});
    }
}

TEST(MovieToolbox, EveryCompressorRecordsImagesOfOddSizes) {
    constexpr SInt16 kOddWidth = kWidth + 1;
    constexpr SInt16 kOddHeight = kHeight + 1;
    for (const Compressor& compressor : kCompressors) {
        SCOPED_TRACE(compressor.name);
        ScratchFolder folder;
        {
            Recording recording(folder.Spec("odd.mov"), compressor.type, kOddWidth, kOddHeight);
            ASSERT_EQ(recording.err, noErr);
            ASSERT_EQ(AddFrames(recording, kFramesRecorded), noErr);
            EXPECT_EQ(SCCompressSequenceEnd(recording.compressor), noErr);
            EXPECT_EQ(InsertMediaIntoTrack(recording.track, 0, 0, kFramesRecorded * kDuration, kFixedOne), noErr);
            EXPECT_EQ(AddMovieResource(recording.movie, recording.fileRef, nullptr, nullptr), noErr);
        }
        const DecodedMovie movie = DecodeMovie(folder.PathOf("odd.mov"));
        EXPECT_EQ(movie.listed, kFramesRecorded);
        EXPECT_EQ(movie.decoded, kFramesRecorded);
        EXPECT_EQ(movie.errors, std::vector<std::string>{});
        // H.264's pictures leave the odd last column and row out.
        const bool even = compressor.type == kH264CodecType;
        EXPECT_EQ(movie.width, even ? kWidth : kOddWidth);
        EXPECT_EQ(movie.height, even ? kHeight : kOddHeight);
    }
}

TEST(MovieToolbox, RefusesWhatDoesNotFitTheMovie) {
    ScratchFolder folder;
    Recording recording(folder.Spec("fit.mov"));
    ASSERT_EQ(recording.err, noErr);
    // A movie without frames has no codec to describe.
    EXPECT_EQ(AddMovieResource(recording.movie, recording.fileRef, nullptr, nullptr), invalidMovie);
    ASSERT_EQ(recording.AddFrame(0x808080), noErr);
    // A frame of another size, a sample of another size, bad sample arguments.
    TestGWorld wide(32, kWidth * 2, kHeight);
    const Rect wideBounds = wide.Bounds();
    Handle data = nullptr;
    SInt32 size = 0;
    SInt16 notSync = 0;
    EXPECT_EQ(SCCompressSequenceFrame(recording.compressor, GetGWorldPixMap(wide.World()), &wideBounds,
                                      &data, &size, &notSync),
              paramErr);
    ImageDescriptionBlock other = *recording.desc;
    other.record.width = kWidth * 2;
    Handle bytes = NewHandleClear(16);
    EXPECT_EQ(AddMediaSample(recording.media, bytes, 0, 16, kDuration, &other, 1, 0, nullptr), paramErr);
    EXPECT_EQ(AddMediaSample(recording.media, bytes, 8, 16, kDuration, recording.desc, 1, 0, nullptr),
              paramErr);
    EXPECT_EQ(AddMediaSample(recording.media, bytes, 0, 16, 0, recording.desc, 1, 0, nullptr), paramErr);
    DisposeHandle(bytes);
    // Once the file is closed the movie takes nothing more.
    EXPECT_EQ(CloseMovieFile(recording.fileRef), noErr);
    recording.fileRef = 0;
    EXPECT_EQ(recording.AddFrame(0x808080), paramErr);
}

TEST(MovieToolbox, CompressorSettingsAndCodecs) {
    ComponentInstance ci = OpenDefaultComponent(StandardCompressionType, StandardCompressionSubTypeImage);
    ASSERT_NE(ci, nullptr);
    EXPECT_EQ(OpenDefaultComponent(FOUR_CHAR_CODE("scdi"), FOUR_CHAR_CODE("soun")), nullptr);
    SCSpatialSettings spatial;
    SCTemporalSettings temporal;
    ASSERT_EQ(SCGetInfo(ci, scSpatialSettingsType, &spatial), noErr);
    ASSERT_EQ(SCGetInfo(ci, scTemporalSettingsType, &temporal), noErr);
    EXPECT_EQ(spatial.codecType, kJPEGCodecType);
    EXPECT_EQ(temporal.frameRate, Long2Fix(kDefaultFrameRate));
    // Without a registered dialog the settings stand as set.
    temporal.frameRate = Long2Fix(12);
    ASSERT_EQ(SCSetInfo(ci, scTemporalSettingsType, &temporal), noErr);
    EXPECT_EQ(SCRequestSequenceSettings(ci), noErr);
    SCTemporalSettings asked;
    SCGetInfo(ci, scTemporalSettingsType, &asked);
    EXPECT_EQ(asked.frameRate, Long2Fix(12));
    EXPECT_EQ(SCGetInfo(ci, FOUR_CHAR_CODE("zzzz"), &asked), paramErr);
    // An unknown codec, and a 16-bit source.
    spatial.codecType = FOUR_CHAR_CODE("zzzz");
    SCSetInfo(ci, scSpatialSettingsType, &spatial);
    TestGWorld frame(32, kWidth, kHeight);
    const Rect bounds = frame.Bounds();
    ImageDescriptionHandle desc = nullptr;
    EXPECT_EQ(SCCompressSequenceBegin(ci, GetGWorldPixMap(frame.World()), &bounds, &desc), noCodecErr);
    TestGWorld shallow(16, kWidth, kHeight);
    spatial.codecType = kPNGCodecType;
    SCSetInfo(ci, scSpatialSettingsType, &spatial);
    EXPECT_EQ(SCCompressSequenceBegin(ci, GetGWorldPixMap(shallow.World()), &bounds, &desc), paramErr);
    EXPECT_EQ(CloseComponent(ci), noErr);
}

} // namespace
