// Movies: written through the video writer with a scripted settings dialog and checked by
// FFmpeg's own tools (ffprobe, ffmpeg), read back as still frames, a movie that ffmpeg
// made read, damaged movies refused, and the frame duration for a frame rate.
#include "util/CQuickTimeUtil.h"

#include "platform/Errors.h"
#include "platform/files/FinderInfo.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/StandardCompression.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/MovieTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr SInt16 kWidth = 96;
constexpr SInt16 kHeight = 64;
// The most a colour channel may differ after a lossy codec. It must stay below 20, the change from
// one frame of the pattern to the next, or a neighbouring frame would pass for the right one.
constexpr int kJpegTolerance = 16;
// Rows beside the sharp edge in the middle of the pattern, whose colours chroma subsampling
// blurs.
constexpr SInt32 kEdgeRows = 2;

// For a height of 64 the colours change at row 32, and rows 30 to 34 count as near the edge.
bool NearEdge(SInt32 y, SInt32 height) {
    return std::abs(y - height / 2) <= kEdgeRows;
}

// The colour of frame n (1-based) at row y: warm above the middle, cool below, both
// changing with the frame.
UInt32 FrameColour(SInt32 n, SInt32 y, SInt32 height) {
    // Frame 1 has green 60 above and blue 200 below; frame 5 has 140 and 120. Keep to ten frames
    // at most: at 11 the green would be 260 and spill into the red byte.
    const UInt32 step = UInt32(n) * 20;
    return y < height / 2 ? (UInt32(200) << 16 | (40 + step) << 8 | 30)
                          : (UInt32(20) << 16 | UInt32(60) << 8 | (220 - step));
}

void FillFrame(GWorldPtr frame, SInt32 n) {
    // The row stride is taken from the pixel map, as rows may be longer than the visible pixels.
    // Four bytes are written per pixel, so the frame must be 32 bits deep.
    PixMapHandle pm = GetGWorldPixMap(frame);
    Rect bounds;
    GetPixBounds(pm, &bounds);
    const SInt32 width = bounds.right - bounds.left;
    const SInt32 height = bounds.bottom - bounds.top;
    for (SInt32 y = 0; y < height; ++y)
        for (SInt32 x = 0; x < width; ++x) {
            const UInt32 word = FrameColour(n, y, height);
            std::memcpy(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm) + 4 * x, &word, 4);
        }
}

// The number of the last frame drawn. It lives outside DrawFrame because that is passed as a plain
// function and has no state of its own; Record sets it back to 0 before each movie.
SInt32 sFramesDrawn = 0;

// The writer's callback. A number of 0 or less draws nothing and still returns true, so only real
// frames change the picture and the count.
Boolean DrawFrame(GWorldPtr frame, SInt32 number, SInt32*) {
    if (number > 0) {
        FillFrame(frame, number);
        sFramesDrawn = number;
    }
    return true;
}

// The settings dialog answers as a user would, and is taken down with the test.
struct ScriptedDialog {
    explicit ScriptedDialog(CodecType codec, Fixed rate, ComponentResult answer = noErr) {
        // Codec, rate and answer are captured by value, because the function is called long after
        // the constructor's arguments are gone.
        SetSCSequenceSettingsDialog([=](SCSequenceSettings& settings) {
            settings.spatial.codecType = codec;
            settings.temporal.frameRate = rate;
            return answer;
        });
    }
    ~ScriptedDialog() { SetSCSequenceSettingsDialog(nullptr); }
};

// Records count frames of the size with the codec at the rate into the file.
OSErr Record(FSSpec file, CodecType codec, Fixed rate, SInt32 count, SInt16 width = kWidth,
             SInt16 height = kHeight) {
    // Must stay alive until the movie is made, since its destructor removes the scripted answers.
    ScriptedDialog dialog(codec, rate);
    // A Rect lists top, left, bottom, right, so the height comes before the width.
    Rect bounds{0, 0, height, width};
    UniqueOP frame(NewOP(&bounds, nullptr, 32));
    if (frame == nullptr) return memFullErr;
    sFramesDrawn = 0;
    // Only the bare pointer is lent to the writer; the image is still released here when the
    // function returns.
    return CQuickTimeUtil::DoMakeVideoMovie(&file, frame.get(), DrawFrame, count);
}

// True only when the shell finds both tools, so a test can skip itself where they are not
// installed.
bool HaveFFmpeg() {
    return std::system("command -v ffprobe >/dev/null 2>&1 && command -v ffmpeg >/dev/null 2>&1") ==
           0;
}

int Channel(UInt32 word, int shift) {
    return int((word >> shift) & 0xFF);
}

// The largest difference of a channel between two 0xXXRRGGBB words.
int WordDifference(UInt32 a, UInt32 b) {
    // Comparing 0xFF0000 with 0xFA0300 gives differences of 5, 3 and 0, so the result is 5. The
    // largest counts, not the sum, so the tolerance applies to each channel by itself.
    int most = 0;
    for (int shift : {16, 8, 0})
        most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
    return most;
}

// Reads four bytes without a range check: x and y must lie inside an image of 32 bits.
UInt32 ImageWord(GWorldPtr image, SInt32 x, SInt32 y) {
    PixMapHandle pm = GetGWorldPixMap(image);
    UInt32 word;
    std::memcpy(&word, GetPixBaseAddr(pm) + y * GetPixRowBytes(pm) + 4 * x, 4);
    return word;
}

// The largest difference between the image and frame n of the pattern.
// Pixels beside the edge count only for a lossless codec (tolerance 0).
int DifferenceFromFrame(GWorldPtr image, SInt32 n, int tolerance) {
    Rect bounds;
    GetPortBounds(image, &bounds);
    const SInt32 width = bounds.right - bounds.left;
    const SInt32 height = bounds.bottom - bounds.top;
    int most = 0;
    // With a tolerance above 0 the inner loop ends at once for a row near the edge, so that row
    // adds nothing. With 0 each row is compared, the edge included.
    for (SInt32 y = 0; y < height; ++y)
        for (SInt32 x = 0; x < width && (tolerance == 0 || !NearEdge(y, height)); ++x)
            most = std::max(most, WordDifference(ImageWord(image, x, y), FrameColour(n, y, height)));
    return most;
}

// ffmpeg's movie, made by tools/make-movie-fixtures.sh.
std::string FixturePath() {
    return (testpaths::SourceDir() / "tests/util/fixtures/movie/red-then-blue.mov").string();
}

std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    // The file closes itself on return. If it cannot be opened the pointer is null, fclose is not
    // called and the result is an empty string, which the damaged-movie test checks for.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    for (int c; file != nullptr && (c = std::fgetc(file.get())) != EOF;)
        bytes.push_back(char(c));
    return bytes;
}

// The still frame at seconds, or null.
UniqueOP StillAt(const FSSpec& file, float seconds, OSErr* err = nullptr) {
    // Starts as null so that a failed call leaves the returned owner empty; on success the owner
    // releases the image.
    GWorldPtr out = nullptr;
    const OSErr result = CQuickTimeUtil::GetMovieImageGWorld(file, out, seconds, nullptr, nullptr);
    if (err != nullptr) *err = result;
    return UniqueOP(out);
}

TEST(CQuickTimeMovie, PhotoJpegMovieIsWhatFFmpegFinds) {
    if (!HaveFFmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    ScratchFolder folder;
    constexpr SInt32 kFrames = 5;
    ASSERT_EQ(Record(folder.Spec("view.mov"), kJPEGCodecType, Long2Fix(30), kFrames), noErr);
    EXPECT_EQ(sFramesDrawn, kFrames);
    // Quoted because the path becomes part of a shell command.
    const std::string path = "'" + folder.PathOf("view.mov") + "'";

    const std::vector<std::string> streams = Lines(
        CommandOutput("ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,time_base,"
            "nb_frames -of compact=p=0 " + path));
    // Exactly one stream: the movie holds video and nothing else.
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0], "codec_name=mjpeg|codec_type=video|width=96|height=64|time_base=1/600|"
                          "nb_frames=5");
    const std::vector<std::string> packets =
        Lines(CommandOutput("ffprobe -v error -show_entries packet=pts,duration,flags -of compact=p=0 " + path));
    ASSERT_EQ(packets.size(), std::size_t(kFrames));
    // At 30 frames a second in units of 1/600 s each frame lasts 600 / 30 = 20 units, so the
    // packets start at 0, 20, 40, 60 and 80. The K flag says that each one is a key frame and can
    // be decoded alone.
    for (SInt32 i = 0; i < kFrames; ++i)
        EXPECT_EQ(packets[i], "pts=" + std::to_string(20 * i) + "|duration=20|flags=K_");

    // Every frame as ffmpeg decodes it, top row first.
    const std::string rgb =
        CommandOutput("ffmpeg -v error -i " + path + " -f rawvideo -pix_fmt rgb24 -");
    // 96 x 64 x 3 = 18,432 bytes for a frame, 92,160 for all five. A missing or extra frame would
    // already fail the size check below.
    const std::size_t frameBytes = std::size_t(kWidth) * kHeight * 3;
    ASSERT_EQ(rgb.size(), frameBytes * kFrames);
    // Frames are numbered from 1 in the pattern but lie from 0 in the raw output, hence n - 1 when
    // the pixel's place is worked out.
    for (SInt32 n = 1; n <= kFrames; ++n) {
        int most = 0;
        for (SInt32 y = 0; y < kHeight; ++y)
            for (SInt32 x = 0; x < kWidth && !NearEdge(y, kHeight); ++x) {
                const auto* p = reinterpret_cast<const UInt8*>(rgb.data()) +
                                frameBytes * (n - 1) + (std::size_t(y) * kWidth + x) * 3;
                const UInt32 word = UInt32(p[0]) << 16 | UInt32(p[1]) << 8 | p[2];
                most = std::max(most, WordDifference(word, FrameColour(n, y, kHeight)));
            }
        EXPECT_LE(most, kJpegTolerance) << "frame " << n;
    }

    // The type and creator are stored beside the movie's data, so ffprobe does not show them and
    // they are read separately.
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(folder.Spec("view.mov"), &info), noErr);
    EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("MooV"));
    EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("TVOD"));
}

TEST(CQuickTimeMovie, StillFramesOfOurMoviesInEveryCodec) {
    // PNG alone is lossless and must match exactly, the rows at the edge included. The other
    // codecs get the JPEG tolerance.
    struct Case {
        CodecType codec;
        int tolerance;
    } cases[] = {{kJPEGCodecType, kJpegTolerance},
                 {kPNGCodecType, 0},
                 {kMPEG4VisualCodecType, kJpegTolerance},
                 {kH264CodecType, kJpegTolerance}};
    for (const Case& c : cases) {
        ScratchFolder folder;
        const FSSpec file = folder.Spec("codec.mov");
        ASSERT_EQ(Record(file, c.codec, Long2Fix(10), 4), noErr) << c.codec;
        Rect size;
        ASSERT_EQ(CQuickTimeUtil::GetMovieImageRect(file, size), noErr);
        EXPECT_EQ(size.right, kWidth);
        EXPECT_EQ(size.bottom, kHeight);
        // At 10 frames a second each frame lasts 60 units: 0.25 s is frame 3.
        for (auto [seconds, n] : {std::pair{0.0f, 1}, {0.25f, 3}, {-1.0f, 1}, {9.0f, 4}}) {
            // The four frames cover 0.4 s. A time before the start gives the first frame and 9 s,
            // far past the end, gives the last; neither is an error.
            OSErr err;
            UniqueOP still = StillAt(file, seconds, &err);
            ASSERT_EQ(err, noErr) << c.codec << " at " << seconds;
            ASSERT_NE(still, nullptr);
            EXPECT_LE(DifferenceFromFrame(still.get(), n, c.tolerance), c.tolerance) << c.codec << " at " << seconds;
        }
    }
}

// Photo JPEG's own colour conversion: odd sizes take their last row and column whole.
TEST(CQuickTimeMovie, PhotoJpegFramesOfOddSizes) {
    ScratchFolder folder;
    for (auto [width, height] : {std::pair<SInt16, SInt16>{33, 17}, {1, 1}, {64, 3}}) {
        // The same name is used for each size, so recording must also replace a movie that already
        // exists.
        const FSSpec file = folder.Spec("odd.mov");
        ASSERT_EQ(Record(file, kJPEGCodecType, Long2Fix(30), 2, width, height), noErr) << width;
        // 0.05 s is 30 units. At 20 units a frame, frame 2 covers units 20 to 39, so the time
        // falls well inside it.
        UniqueOP still = StillAt(file, 0.05f);
        ASSERT_NE(still, nullptr) << width;
        EXPECT_LE(DifferenceFromFrame(still.get(), 2, kJpegTolerance), kJpegTolerance) << width;
    }
}

TEST(CQuickTimeMovie, StillFramesFitTheRectangle) {
    ScratchFolder folder;
    const FSSpec file = folder.Spec("fit.mov");
    // PNG keeps the colours exact, which lets the last check below ask for a difference of 0.
    ASSERT_EQ(Record(file, kPNGCodecType, Long2Fix(30), 1), noErr);
    // Fitted into 48 x 48: 48 x 32 keeping proportions, at the origin.
    Rect square{0, 0, 48, 48};
    GWorldPtr out = nullptr;
    ASSERT_EQ(CQuickTimeUtil::GetMovieImageGWorld(file, out, 0, &square, nullptr), noErr);
    // Takes ownership of the first image, so out can be set to null and used again without losing
    // it.
    UniqueOP fitted(out);
    Rect bounds;
    GetPortBounds(out, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 48);
    EXPECT_EQ(bounds.bottom - bounds.top, 32);
    // With a background: the whole rectangle, the frame centred on the background.
    const RGBColor green{0, 0xFFFF, 0};
    out = nullptr;
    ASSERT_EQ(CQuickTimeUtil::GetMovieImageGWorld(file, out, 0, &square, &green), noErr);
    UniqueOP framed(out);
    GetPortBounds(out, &bounds);
    EXPECT_EQ(bounds.bottom - bounds.top, 48);
    // The frame is 32 rows high in a rectangle of 48, leaving (48 - 32) / 2 = 8 rows of background
    // above and below. Rows 0 and 47 lie in those bands.
    EXPECT_EQ(ImageWord(out, 0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(ImageWord(out, 0, 47) & 0xFFFFFF, 0x00FF00u);
    // Row 10 is row 2 of the scaled frame, in its upper half. That half has a single colour, so
    // row 0 of the pattern serves as the expected value even though the frame was made smaller.
    EXPECT_LE(WordDifference(ImageWord(out, 24, 10), FrameColour(1, 0, kHeight)), 0);
}

TEST(CQuickTimeMovie, ReadsAMovieFFmpegMade) {
    FSSpec file;
    ASSERT_EQ(FSPathMakeFSSpec(FixturePath(), &file), noErr);
    Rect size;
    ASSERT_EQ(CQuickTimeUtil::GetMovieImageRect(file, size), noErr);
    EXPECT_EQ(size.right, 48);
    EXPECT_EQ(size.bottom, 32);
    constexpr int kTolerance = 8;
    // The two times fall on either side of the change from red to blue. A negative time again
    // means the first frame, here too for a movie our writer did not make.
    for (auto [seconds, colour] : {std::pair{0.2f, 0xFF0000u}, {0.75f, 0x0000FFu}, {-1.0f, 0xFF0000u}}) {
        OSErr err;
        UniqueOP still = StillAt(file, seconds, &err);
        ASSERT_EQ(err, noErr) << seconds;
        ASSERT_NE(still, nullptr);
        // The sampled pixel is the middle of the 48 x 32 frame, away from the borders.
        EXPECT_LE(WordDifference(ImageWord(still.get(), 24, 16), colour), kTolerance) << seconds;
    }
}

TEST(CQuickTimeMovie, CancelledSettingsWriteNothing) {
    ScratchFolder folder;
    // The dialog answers with the cancel error, which must reach the caller unchanged and leave no
    // file behind, not even an empty one.
    ScriptedDialog dialog(kJPEGCodecType, Long2Fix(30), userCanceledErr);
    Rect bounds{0, 0, kHeight, kWidth};
    UniqueOP frame(NewOP(&bounds, nullptr, 32));
    FSSpec file = folder.Spec("none.mov");
    EXPECT_EQ(CQuickTimeUtil::DoMakeVideoMovie(&file, frame.get(), DrawFrame, 3), userCanceledErr);
    EXPECT_FALSE(folder.Exists("none.mov"));
}

TEST(CQuickTimeMovie, H264LeavesAnOddLastColumnOut) {
    ScratchFolder folder;
    // The width of 95 becomes 94, as the codec takes even sizes here; 64 is even already and
    // stays. Photo JPEG, tested above, keeps an odd last column instead.
    ASSERT_EQ(Record(folder.Spec("odd.mov"), kH264CodecType, Long2Fix(30), 2, 95, 64), noErr);
    const DecodedMovie movie = DecodeMovie(folder.PathOf("odd.mov"));
    EXPECT_EQ(movie.width, 94);
    EXPECT_EQ(movie.height, 64);
    EXPECT_EQ(movie.decoded, 2);
}

TEST(CQuickTimeMovie, FrameDurationOfAFrameRate) {
    // The duration is 600 divided by the whole part of the rate: 7.5 counts as 7 and gives 85, not
    // 80. Rates whose whole part is 0 or less give 600, one second. The result never drops below
    // 1, so 1000 frames a second gives 1 and not 0.
    struct Case {
        Fixed rate;
        TimeValue duration;
    } cases[] = {{Long2Fix(30), 20},   {Long2Fix(24), 25},    {Long2Fix(15) / 2, 85},
                 {kFixedOne / 2, 600}, {0, 600},              {-Long2Fix(5), 600},
                 {Long2Fix(600), 1},   {Long2Fix(1000), 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CQuickTimeUtil::GetFrameDuration(c.rate), c.duration) << c.rate;
}

TEST(CQuickTimeMovie, WhatIsNoMovieIsRefused) {
    ScratchFolder folder;
    folder.Write("text.mov", "no movie here, only words\n");
    // An address that serves only as a marker and must not be used as an image. It shows that a
    // refused file leaves the caller's pointer alone.
    GWorldPtr untouched = reinterpret_cast<GWorldPtr>(&folder);
    GWorldPtr out = untouched;
    EXPECT_NE(CQuickTimeUtil::GetMovieImageGWorld(folder.Spec("text.mov"), out, 0, nullptr, nullptr),
              noErr);
    EXPECT_EQ(out, untouched);
    EXPECT_EQ(CQuickTimeUtil::GetMovieImageGWorld(folder.Spec("missing.mov"), out, 0, nullptr,
                                                  nullptr),
              fnfErr);
    EXPECT_EQ(out, untouched);
    EXPECT_TRUE(CQuickTimeUtil::IsQuickTime3Later());
}

// Cut and flipped movies, ours (one of them a single 8 x 8 frame, a width the colour
// converter writes past) and ffmpeg's: an error or a frame of a sane size, never a crash or
// a huge allocation.
TEST(CQuickTimeMovie, DamagedMoviesGiveAnErrorOrAFrame) {
    ScratchFolder folder;
    ASSERT_EQ(Record(folder.Spec("ours.mov"), kJPEGCodecType, Long2Fix(30), 3, 32, 16), noErr);
    const std::string ours = folder.Read("ours.mov");
    ASSERT_EQ(Record(folder.Spec("small.mov"), kJPEGCodecType, Long2Fix(30), 1, 8, 8), noErr);
    const std::string small = folder.Read("small.mov");
    const std::string ffmpegMovie = ReadWholeFile(FixturePath());
    constexpr int kRounds = 150;
    int errors = 0;
    for (const std::string& seed : {ours, small, ffmpegMovie}) {
        ASSERT_FALSE(seed.empty());
        // Made anew with the same seed for each movie, so the rounds of one movie do not depend on
        // those of another.
        ByteMutator mutator(35);
        for (int round = 0; round < kRounds; ++round) {
            std::string bytes = mutator.Mutate(seed);
            // Every third round also cuts the file: round 0 to nothing, round 3 to 3/97 of its
            // length, round 96 to 96/97. The empty file is thus tested as well.
            if (round % 3 == 0) bytes.resize(bytes.size() * std::size_t(round % 97) / 97);
            folder.Write("damaged.mov", bytes);
            GWorldPtr out = nullptr;
            const OSErr err = CQuickTimeUtil::GetMovieImageGWorld(folder.Spec("damaged.mov"), out,
                                                                  0.05f, nullptr, nullptr);
            // Takes the image before the error is looked at, so it is released on each way out of
            // the round.
            UniqueOP still(out);
            if (err != noErr) {
                ++errors;
                EXPECT_EQ(out, nullptr);
                continue;
            }
            ASSERT_NE(out, nullptr);
            Rect bounds;
            GetPortBounds(out, &bounds);
            // Damaged bytes can claim any size. An accepted movie must still give an image no
            // wider than this.
            EXPECT_LE(bounds.right, 4095);
        }
    }
    // Guards the test itself: if no round failed, the damage would not be reaching the reader.
    EXPECT_GT(errors, 0);
}

} // namespace
