// Pictures: recorded copies draw back pixel for pixel at every depth, the recorded bytes
// hold the version 2 header and end and stay the same, PackBits matches the classic
// example, and damaged pictures never crash.
#include "platform/Errors.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PackBits.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/QDError.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/quickdraw/VectorExtensions.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/TestGWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Fixed k72Dpi = 72 << 16;

// Values with runs and noise, fitting the depth.
UInt32 Sample(SInt16 depth, SInt32 h, SInt32 v) {
    const UInt32 noise = UInt32(h * 2654435761u ^ v * 40503u) >> 7;
    const UInt32 value = h % 7 < 4 ? UInt32(v * 3) : noise;
    switch (depth) {
    case 32:
        return value & 0xFFFFFF;
    case 16:
        return value & 0x7FFF;
    case 8:
        return value & 0xFF;
    default:
        return value & 1;
    }
}

void FillSamples(TestGWorld& image, SInt16 depth) {
    const Rect r = image.Bounds();
    for (SInt16 v = 0; v < r.bottom; ++v)
        for (SInt16 h = 0; h < r.right; ++h)
            image.Set(h, v, Sample(depth, h, v));
}

PicHandle Record(const TestGWorld& image) {
    SavedGWorld saved(image.World());
    OpenCPicParams params;
    params.srcRect = image.Bounds();
    params.hRes = params.vRes = k72Dpi;
    params.version = -2;
    PicHandle picture = OpenCPicture(&params);
    const Rect r = image.Bounds();
    CopyBits(image.Bits(), image.Bits(), &r, &r, srcCopy, nullptr);
    ClosePicture();
    return picture;
}

std::string Bytes(PicHandle picture) {
    return std::string(*picture, std::size_t(GetHandleSize(picture)));
}

TEST(QuickDrawPictureTest, RecordedImagesDrawBackPixelForPixel) {
    struct Case {
        SInt16 depth;
        SInt16 width;
    };
    // Width 1 stores rows unpacked; 300 pixels take 2-byte row counts.
    const Case cases[] = {{32, 1},   {32, 37}, {32, 300}, {16, 3},  {16, 41},
                          {16, 300}, {8, 1},   {8, 53},   {8, 300}, {1, 70}};
    for (const Case& c : cases) {
        TestGWorld image(c.depth, c.width, 6);
        FillSamples(image, c.depth);
        PicHandle picture = Record(image);
        ASSERT_NE(picture, nullptr);
        TestGWorld back(c.depth, c.width, 6);
        {
            SavedGWorld saved(back.World());
            const Rect r = back.Bounds();
            DrawPicture(picture, &r);
        }
        for (SInt16 v = 0; v < 6; ++v)
            for (SInt16 h = 0; h < c.width; ++h)
                ASSERT_EQ(back.Get(h, v), image.Get(h, v))
                    << "depth " << c.depth << " width " << c.width << " at " << h << "," << v;
        KillPicture(picture);
    }
}

// FNV-1a of the bytes: a fingerprint of recorded pictures.
UInt64 Fingerprint(const std::string& bytes) {
    UInt64 hash = 0xCBF29CE484222325u;
    for (const char c : bytes)
        hash = (hash ^ UInt8(c)) * 0x100000001B3u;
    return hash;
}

TEST(QuickDrawPictureTest, RecordedBytesStayTheSame) {
    struct Case {
        SInt16 depth;
        SInt16 width;
        UInt64 fingerprint;
    };
    // The fingerprints of the bytes as first recorded.
    const Case cases[] = {{32, 1024, 8657592332055532149u},
                          {32, 300, 233647274372248709u},
                          {16, 300, 14771282102693185751u},
                          {8, 300, 6821995067548639255u},
                          {1, 300, 5883667817365501930u}};
    for (const Case& c : cases) {
        TestGWorld image(c.depth, c.width, 6);
        FillSamples(image, c.depth);
        PicHandle picture = Record(image);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(Fingerprint(Bytes(picture)), c.fingerprint)
            << "depth " << c.depth << " width " << c.width;
        KillPicture(picture);
    }
}

TEST(QuickDrawPictureTest, PlainVectorPathsRecordTheSameBytesAndDrawThemBack) {
    for (const SInt16 width : {1024, 301}) {
        TestGWorld image(32, width, 6);
        FillSamples(image, 32);
        PicHandle extended = Record(image);
        AllowVectorExtensions(false);
        PicHandle plain = Record(image);
        AllowVectorExtensions(true);
        ASSERT_NE(extended, nullptr);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(Bytes(plain), Bytes(extended)) << "width " << width;
        TestGWorld back(32, width, 6);
        SavedGWorld saved(back.World());
        const Rect r = back.Bounds();
        AllowVectorExtensions(false);
        DrawPicture(plain, &r);
        AllowVectorExtensions(true);
        for (SInt16 h = 0; h < width; ++h)
            ASSERT_EQ(back.Get(h, 5), image.Get(h, 5)) << "width " << width << " at " << h;
        KillPicture(extended);
        KillPicture(plain);
    }
}

TEST(QuickDrawPictureTest, RecordedBytesOpenWithTheHeaderAndEndWithTheEndOpcode) {
    TestGWorld image(32, 4, 3);
    image.Fill(0x123456);
    PicHandle picture = Record(image);
    const std::string bytes = Bytes(picture);
    const std::string expectedStart = std::string("\0\0", 2) +             // size, patched below
                                      std::string("\0\0\0\0\0\3\0\4", 8) + // frame
                                      std::string("\0\x11\x02\xFF\x0C\0", 6) +
                                      std::string("\xFF\xFE\0\0\0\x48\0\0\0\x48\0\0", 12) +
                                      std::string("\0\0\0\0\0\3\0\4\0\0\0\0", 12) +
                                      std::string("\0\x1E\0\x01\0\x0A\0\0\0\0\0\3\0\4", 14) +
                                      std::string("\0\x9A", 2);
    ASSERT_GT(bytes.size(), expectedStart.size() + 2);
    EXPECT_EQ(bytes.substr(2, expectedStart.size() - 2), expectedStart.substr(2));
    EXPECT_EQ(UInt8(bytes[0]) << 8 | UInt8(bytes[1]), bytes.size());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\0\xFF", 2));
    EXPECT_EQ(bytes.size() % 2, 0u);

    PictInfo info;
    ASSERT_EQ(GetPictInfo(picture, &info, 4, 0, 0, 0), noErr);
    EXPECT_EQ(info.version, 2);
    EXPECT_EQ(info.hRes, k72Dpi);
    EXPECT_EQ(info.depth, 32);
    EXPECT_EQ(info.pixMapCount, 1);
    EXPECT_EQ(info.sourceRect.right, 4);
    EXPECT_EQ(PictureFrame(picture).bottom, 3);
    KillPicture(picture);
}

// Large enough for its rows to be packed and decoded in several bands.
constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 300;

struct LargePicture {
    LargePicture() : image(32, kWidth, kHeight) {
        FillSamples(image, 32);
        picture = Record(image);
    }
    ~LargePicture() { KillPicture(picture); }
    TestGWorld image;
    PicHandle picture = nullptr;
};

TEST(QuickDrawPictureTest, LargePicturesDrawBackInPlaceAndScaled) {
    const LargePicture large;
    const TestGWorld& image = large.image;
    PicHandle picture = large.picture;
    ASSERT_NE(picture, nullptr);
    TestGWorld back(32, kWidth + 3, kHeight + 5);
    back.Fill(0x010101);
    {
        SavedGWorld saved(back.World());
        const Rect at{5, 3, kHeight + 5, kWidth + 3};
        DrawPicture(picture, &at);
    }
    for (SInt16 v = 0; v < kHeight + 5; ++v)
        for (SInt16 h = 0; h < kWidth + 3; ++h) {
            const UInt32 expected = v < 5 || h < 3 ? 0x010101u : image.Get(h - 3, v - 5);
            ASSERT_EQ(back.Get(h, v), expected) << "at " << h << "," << v;
        }
    TestGWorld half(32, kWidth / 2, kHeight / 2);
    {
        SavedGWorld saved(half.World());
        const Rect r = half.Bounds();
        DrawPicture(picture, &r);
    }
    for (SInt16 v = 0; v < kHeight / 2; ++v)
        for (SInt16 h = 0; h < kWidth / 2; ++h)
            ASSERT_EQ(half.Get(h, v), image.Get(h * 2, v * 2)) << "at " << h << "," << v;
}

// Rows decoded in bands on several threads: a picture cut off in the middle still draws the
// rows before the cut and the rest of the port keeps its pixels.
TEST(QuickDrawPictureTest, ALargePictureCutShortDrawsItsWholeRows) {
    const LargePicture large;
    const TestGWorld& image = large.image;
    ASSERT_NE(large.picture, nullptr);
    const std::string bytes = Bytes(large.picture);
    const std::string cut = bytes.substr(0, bytes.size() / 2);
    Handle damaged = nullptr;
    ASSERT_EQ(PtrToHand(cut.data(), &damaged, Size(cut.size())), noErr);
    TestGWorld back(32, kWidth, kHeight);
    back.Fill(0x010101);
    {
        SavedGWorld saved(back.World());
        const Rect r = back.Bounds();
        DrawPicture(reinterpret_cast<PicHandle>(damaged), &r);
    }
    DisposeHandle(damaged);
    EXPECT_EQ(back.Get(7, 0), image.Get(7, 0));
    EXPECT_EQ(back.Get(7, kHeight / 4), image.Get(7, kHeight / 4));
    EXPECT_EQ(back.Get(7, kHeight - 1), 0x010101u);
}

TEST(QuickDrawPictureTest, DrawingKeepsToTheClipAndThePortsPixels) {
    TestGWorld image(32, 40, 20);
    FillSamples(image, 32);
    PicHandle picture = Record(image);
    struct Case {
        Rect clip;
        Rect at; // partly past the port's pixels in the last case
    };
    const Case cases[] = {{{2, 3, 15, 30}, {0, 0, 20, 40}},
                          {{-100, -100, 100, 100}, {-4, 10, 16, 50}}};
    for (const Case& c : cases) {
        TestGWorld back(32, 40, 20);
        back.Fill(0x010101);
        {
            SavedGWorld saved(back.World());
            ClipRect(&c.clip);
            DrawPicture(picture, &c.at);
        }
        for (SInt16 v = 0; v < 20; ++v)
            for (SInt16 h = 0; h < 40; ++h) {
                const Point p{v, h};
                const bool drawn = PtInRect(p, &c.clip) && PtInRect(p, &c.at);
                ASSERT_EQ(back.Get(h, v),
                          drawn ? image.Get(h - c.at.left, v - c.at.top) : 0x010101u)
                    << "at " << h << "," << v;
            }
    }
    KillPicture(picture);
}

TEST(QuickDrawPictureTest, DrawingScalesTheFrameOntoTheRectangle) {
    TestGWorld image(32, 2, 2);
    image.Set(0, 0, 0xFF0000);
    image.Set(1, 0, 0x00FF00);
    image.Set(0, 1, 0x0000FF);
    image.Set(1, 1, 0xFFFFFF);
    PicHandle picture = Record(image);
    TestGWorld big(32, 6, 6);
    big.Fill(0x010101);
    {
        SavedGWorld saved(big.World());
        const Rect r{1, 1, 5, 5};
        DrawPicture(picture, &r);
    }
    EXPECT_EQ(big.Get(0, 0), 0x010101u);
    EXPECT_EQ(big.Get(1, 1), 0xFF0000u);
    EXPECT_EQ(big.Get(2, 2), 0xFF0000u);
    EXPECT_EQ(big.Get(3, 1), 0x00FF00u);
    EXPECT_EQ(big.Get(4, 4), 0xFFFFFFu);
    EXPECT_EQ(big.Get(5, 5), 0x010101u);
    KillPicture(picture);
}

TEST(QuickDrawPictureTest, VersionOnePicturesDrawTheirBitmaps) {
    // Frame (0, 0, 2, 8); version 1; a clip region; BitsRect of 2 rows of 8 pixels
    // (rowBytes 2, unpacked); end.
    const std::string bytes = std::string("\0\0"
                                          "\0\0\0\0\0\2\0\x08",
                                          10) +
                              std::string("\x11\x01"
                                          "\x01\0\x0A\0\0\0\0\0\2\0\x08",
                                          14) +
                              std::string("\x90\0\x02"
                                          "\0\0\0\0\0\2\0\x10",
                                          11) +
                              std::string("\0\0\0\0\0\2\0\x08"
                                          "\0\0\0\0\0\2\0\x08\0\0",
                                          18) +
                              std::string("\xA5\0\x0F\0"
                                          "\xFF",
                                          5);
    Handle picture = nullptr;
    ASSERT_EQ(PtrToHand(bytes.data(), &picture, Size(bytes.size())), noErr);
    TestGWorld image(32, 8, 2);
    image.Fill(0x123456);
    {
        SavedGWorld saved(image.World());
        const Rect r = image.Bounds();
        DrawPicture(picture, &r);
    }
    EXPECT_EQ(QDError(), noErr);
    // Set bits are black, clear ones white: 0xA5 is 1010 0101, 0x0F is 0000 1111.
    const UInt32 expected[2][8] = {{0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0},
                                   {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0}};
    for (SInt16 v = 0; v < 2; ++v)
        for (SInt16 h = 0; h < 8; ++h)
            EXPECT_EQ(image.Get(h, v), expected[v][h]) << h << "," << v;
    PictInfo info;
    ASSERT_EQ(GetPictInfo(picture, &info, 4, 0, 0, 0), noErr);
    EXPECT_EQ(info.version, 1);
    EXPECT_EQ(info.bitMapCount, 1);
    DisposeHandle(picture);
}

TEST(QuickDrawPictureTest, PackBitsMatchesTheClassicExample) {
    const std::string plain("\xAA\xAA\xAA\x80\x00\x2A\xAA\xAA\xAA\xAA\x80\x00\x2A\x22\xAA\xAA"
                            "\xAA\xAA\xAA\xAA\xAA\xAA\xAA\xAA",
                            24);
    const std::string packed("\xFE\xAA\x02\x80\x00\x2A\xFD\xAA\x03\x80\x00\x2A\x22\xF7\xAA", 15);
    std::string out(plain.size(), '\0');
    ByteReader reader(packed);
    ASSERT_TRUE(UnpackBits(reader, reinterpret_cast<unsigned char*>(out.data()), out.size(), 1));
    EXPECT_EQ(out, plain);
    std::string ours(PackBitsBound(plain.size(), 1), '\0');
    ours.resize(PackBits(reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), 1,
                         reinterpret_cast<unsigned char*>(ours.data())));
    EXPECT_EQ(ours, packed);
    // A run past the row and packed bytes that end early both fail.
    ByteReader shortRow(packed);
    EXPECT_FALSE(UnpackBits(shortRow, reinterpret_cast<unsigned char*>(out.data()), 9, 1));
    const std::string firstBytes = packed.substr(0, 8);
    ByteReader cut(firstBytes);
    EXPECT_FALSE(UnpackBits(cut, reinterpret_cast<unsigned char*>(out.data()), out.size(), 1));
}

TEST(QuickDrawPictureTest, OnlyOneRecordingAtATimeAndNoneWithoutAPort) {
    TestGWorld image(32, 2, 2);
    SavedGWorld saved(image.World());
    OpenCPicParams params;
    params.srcRect = image.Bounds();
    PicHandle first = OpenCPicture(&params);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OpenCPicture(&params), nullptr);
    KillPicture(first); // ends the recording too
    PicHandle second = OpenCPicture(&params);
    EXPECT_NE(second, nullptr);
    ClosePicture();
    KillPicture(second);
    EXPECT_EQ(OpenCPicture(nullptr), nullptr);
}

TEST(QuickDrawPictureTest, DamagedPicturesNeverCrash) {
    constexpr int kRounds = 600;
    constexpr std::size_t kHeaderBytes = 10;
    std::string seeds[3];
    const SInt16 depths[] = {32, 16, 8};
    for (int i = 0; i < 3; ++i) {
        TestGWorld image(depths[i], 23, 5);
        FillSamples(image, depths[i]);
        PicHandle picture = Record(image);
        seeds[i] = Bytes(picture);
        KillPicture(picture);
    }
    ByteMutator mutator(7130);
    TestGWorld target(32, 16, 16);
    SavedGWorld saved(target.World());
    for (int round = 0; round < kRounds; ++round) {
        const std::string bytes = mutator.Mutate(seeds[round % 3], round % 2 ? kHeaderBytes : 0);
        Handle picture = nullptr;
        ASSERT_EQ(PtrToHand(bytes.data(), &picture, Size(bytes.size())), noErr);
        const Rect r = target.Bounds();
        DrawPicture(picture, &r);
        PictInfo info;
        GetPictInfo(picture, &info, 4, 0, 0, 0);
        DisposeHandle(picture);
    }
}

} // namespace
