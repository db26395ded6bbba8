// BMP files: other programs' files read as they decode them, hand-made files for runs,
// palettes and header faults, and the writer's bytes.
#include "util/image/BMPFile.h"

#include "platform/Errors.h"
#include "platform/files/FinderInfo.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGWorld.h"
#include "tests/util/image/ImageFixtures.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void PutLE(std::string& s, std::size_t at, UInt32 v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s[at + i] = char(v >> (8 * i));
}

// A Windows BMP of the bit count with a palette of `colors` grey entries (value 10 * i)
// and the pixel data as given.
std::string MakeBMP(SInt32 width, SInt32 height, int bits, UInt32 compression, UInt32 colors,
                    const std::string& data) {
    std::string s(54 + colors * 4, '\0');
    s[0] = 'B';
    s[1] = 'M';
    PutLE(s, 14, 40, 4);
    PutLE(s, 18, UInt32(width), 4);
    PutLE(s, 22, UInt32(height), 4);
    PutLE(s, 26, 1, 2);
    PutLE(s, 28, UInt32(bits), 2);
    PutLE(s, 30, compression, 4);
    PutLE(s, 46, colors, 4);
    for (UInt32 i = 0; i < colors; ++i)
        s[54 + i * 4] = s[55 + i * 4] = s[56 + i * 4] = char(10 * i);
    return s + data;
}

struct Decoded {
    OSErr err;
    UniqueOP image;
};

Decoded Decode(const std::string& bytes, SInt16 depth = 32) {
    GWorldPtr out = nullptr;
    const OSErr err = BMPBytes_GWorld(bytes, &out, depth);
    return {err, UniqueOP(out)};
}

struct FixtureCase {
    const char* file;
    const char* expected;
};

class BMPFixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(BMPFixtureTest, ReadsAsTheToolsDecode) {
    const ExpectedImage expected = ReadNetpbm(GetParam().expected);
    for (SInt16 depth : {32, 16}) {
        GWorldPtr out = nullptr;
        ASSERT_EQ(ReadBMP(FixtureSpec(GetParam().file), &out, depth), noErr) << depth;
        UniqueOP image(out);
        EXPECT_EQ(ImageDifference(out, expected), 0) << depth;
    }
}

INSTANTIATE_TEST_SUITE_P(
    NetpbmAndImageMagick, BMPFixtureTest,
    testing::Values(FixtureCase{"rgb24.bmp", "rgb.ppm"}, FixtureCase{"pal8.bmp", "rgb.ppm"},
                    FixtureCase{"pal4.bmp", "rgb16.ppm"}, FixtureCase{"bw1.bmp", "bw.pbm"},
                    FixtureCase{"os2rgb24.bmp", "rgb.ppm"}, FixtureCase{"rle8.bmp", "rgb.ppm"}));

TEST(BMPFileTest, MeasuresAndRefusesBadArguments) {
    Rect r{};
    EXPECT_EQ(getImageRect_BMP(FixtureSpec("rgb24.bmp"), &r), noErr);
    EXPECT_EQ(r.right, 13);
    EXPECT_EQ(r.bottom, 7);
    GWorldPtr out = nullptr;
    EXPECT_EQ(ReadBMP(FixtureSpec("rgb24.bmp"), &out, 24), paramErr);
    EXPECT_EQ(ReadBMP(FixtureSpec("rgb24.bmp"), nullptr, 32), paramErr);
    EXPECT_EQ(out, nullptr);
}

TEST(BMPFileTest, HeaderFaults) {
    const std::string good = MakeBMP(2, 1, 24, 0, 0, std::string(8, '\0'));
    struct Case {
        std::size_t at;
        UInt32 value;
        int bytes;
        OSErr expected;
    } cases[] = {
        {0, 'X', 1, kImageHeaderErr},       {14, 108, 4, kImageHeaderErr},
        {14, 124, 4, kImageHeaderErr},      {22, UInt32(-1), 4, kImageSizeErr},
        {18, 0, 4, kImageSizeErr},          {28, 16, 2, kImageDataErr},
        {30, 3, 4, kImageReadErr},          {18, 100000, 4, kImageReadErr},
        {22, 0x7FFFFFFF, 4, kImageReadErr},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        PutLE(bytes, c.at, c.value, c.bytes);
        const Decoded d = Decode(bytes);
        EXPECT_EQ(d.err, c.expected) << c.at << " " << c.value;
        EXPECT_EQ(d.image, nullptr);
    }
    EXPECT_EQ(Decode(good.substr(0, good.size() - 1)).err, kImageReadErr);
    EXPECT_EQ(Decode("B").err, kImageHeaderErr);
}

TEST(BMPFileTest, ColorsUsedPlaceThePixelDataAndIndicesPastThePaletteAreBlack) {
    // 8 bits, 20 colours: the pixel data at 14 + 40 + 80 = 134.
    const std::string bytes = MakeBMP(4, 1, 8, 0, 20, std::string{1, 19, 20, char(255)});
    BMPHeaderInfo h;
    ASSERT_EQ(getBMPHeader(bytes, &h), noErr);
    EXPECT_EQ(h.dataOffset, 134);
    const Decoded d = Decode(bytes);
    ASSERT_EQ(d.err, noErr);
    EXPECT_EQ(PixelOf(d.image.get(), 0, 0), (RGB8{10, 10, 10}));
    EXPECT_EQ(PixelOf(d.image.get(), 1, 0), (RGB8{190, 190, 190}));
    EXPECT_EQ(PixelOf(d.image.get(), 2, 0), (RGB8{0, 0, 0}));
    EXPECT_EQ(PixelOf(d.image.get(), 3, 0), (RGB8{0, 0, 0}));
}

TEST(BMPFileTest, OddWidthFourBitsAndPartialOneBitBytes) {
    // 3 pixels of 4 bits: 0x12 0x3F; the low nibble F of the last byte is not a pixel.
    const Decoded four = Decode(MakeBMP(3, 1, 4, 0, 16, std::string{0x12, 0x3F, 0, 0}));
    ASSERT_EQ(four.err, noErr);
    EXPECT_EQ(PixelOf(four.image.get(), 2, 0), (RGB8{30, 30, 30}));
    // 3 pixels of 1 bit: 101 then ignored bits.
    const Decoded one = Decode(MakeBMP(3, 1, 1, 0, 2, std::string{char(0xBF), 0, 0, 0}));
    ASSERT_EQ(one.err, noErr);
    EXPECT_EQ(PixelOf(one.image.get(), 0, 0), (RGB8{10, 10, 10}));
    EXPECT_EQ(PixelOf(one.image.get(), 1, 0), (RGB8{0, 0, 0}));
}

TEST(BMPFileTest, RunLengthDataOfFourAndEightBits) {
    // 4 bits, 5 x 2 (bottom row first): a run of 3 pixels alternating 1 and 2, an
    // absolute run 3 4 5 (the 5 falls in the padding), end of line; then a delta of 2
    // right, an encoded run of two 7s, and end of bitmap.
    const std::string runs{3, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 2, 2, 0, 2, 0x77, 0, 1};
    const Decoded d = Decode(MakeBMP(5, 2, 4, 2, 16, runs));
    ASSERT_EQ(d.err, noErr);
    const int bottom[] = {1, 2, 1, 3, 4};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(PixelOf(d.image.get(), x, 1).r, 10 * bottom[x]) << x;
    const int top[] = {0, 0, 7, 7, 0};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(PixelOf(d.image.get(), x, 0).r, 10 * top[x]) << x;
    // 8 bits without an end-of-bitmap escape: the rows no run reached stay entry 0.
    const Decoded e = Decode(MakeBMP(2, 2, 8, 1, 4, std::string{2, 3}));
    ASSERT_EQ(e.err, noErr);
    EXPECT_EQ(PixelOf(e.image.get(), 1, 1), (RGB8{30, 30, 30}));
    EXPECT_EQ(PixelOf(e.image.get(), 0, 0), (RGB8{0, 0, 0}));
    // Runs of 24 bits are refused.
    std::string rows;
    EXPECT_EQ(decordeBMP(24, 4, 1, "", 0, rows), kImageCompressionErr);
}

TEST(BMPFileTest, WriterBytesForThreePixelRowsAndResolution) {
    TestGWorld image(32, 3, 2);
    image.Fill(0x00102030);
    image.Set(0, 0, 0x00AABBCC);
    std::string bytes;
    ASSERT_EQ(GWorld_BMPBytes(image.World(), 0, bytes), noErr);
    // 54 + 12 * 2 rounded up to 4: 80, the size the file says and has.
    ASSERT_EQ(bytes.size(), 80u);
    const std::string head{'B', 'M', 80, 0, 0, 0, 0,    0,    0, 0, 54,   0,    0,  0, 40, 0,
                           0,   0,   3,  0, 0, 0, 2,    0,    0, 0, 1,    0,    24, 0, 0,  0,
                           0,   0,   0,  0, 0, 0, 0x12, 0x0B, 0, 0, 0x12, 0x0B, 0,  0};
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(bytes.substr(46, 8), std::string(8, '\0'));
    // The bottom row first, blue green red, three zero bytes of padding.
    EXPECT_EQ(bytes.substr(54, 12),
              (std::string{0x30, 0x20, 0x10, 0x30, 0x20, 0x10, 0x30, 0x20, 0x10, 0, 0, 0}));
    EXPECT_EQ(bytes.substr(66, 3), (std::string{char(0xCC), char(0xBB), char(0xAA)}));
    ASSERT_EQ(GWorld_BMPBytes(image.World(), 300, bytes), noErr);
    EXPECT_EQ(bytes.substr(38, 4), (std::string{0x23, 0x2E, 0, 0})); // 11811

    TestGWorld shallow(8, 2, 2);
    EXPECT_EQ(GWorld_BMPBytes(shallow.World(), 72, bytes), kImageDepthTooLowErr);
}

TEST(BMPFileTest, WrittenFilesDecodeInNetpbm) {
    if (std::system("command -v bmptopnm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "netpbm is not installed";
    ScratchFolder folder;
    TestGWorld image(32, 5, 3);
    for (SInt16 v = 0; v < 3; ++v)
        for (SInt16 h = 0; h < 5; ++h)
            image.Set(h, v, UInt32(h * 50) << 16 | UInt32(v * 100) << 8 | 7);
    GWorldPtr world = image.World();
    ASSERT_EQ(SaveBMP(folder.Spec("ours.bmp"), &world, 72), noErr);
    const std::string command = "bmptopnm '" + folder.PathOf("ours.bmp") + "' 2>/dev/null > '" +
                                folder.PathOf("ours.ppm") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string ppm = folder.Read("ours.ppm");
    const std::string head = "P6\n5 3\n255\n";
    ASSERT_EQ(ppm.substr(0, head.size()), head);
    for (int v = 0; v < 3; ++v)
        for (int h = 0; h < 5; ++h) {
            const std::size_t at = head.size() + std::size_t(v * 5 + h) * 3;
            EXPECT_EQ(UInt8(ppm[at]), h * 50);
            EXPECT_EQ(UInt8(ppm[at + 1]), v * 100);
            EXPECT_EQ(UInt8(ppm[at + 2]), 7);
        }
}

TEST(BMPFileTest, SavedFilesReadBackAndKeepTheOldFileOnFailure) {
    ScratchFolder folder;
    TestGWorld image(16, 5, 3);
    image.Fill(0x7C00); // red
    GWorldPtr world = image.World();
    const FSSpec spec = folder.Spec("out.bmp");
    ASSERT_EQ(SaveBMP(spec, &world, 72), noErr);
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(spec, &info), noErr);
    EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("BMP "));
    GWorldPtr out = nullptr;
    ASSERT_EQ(ReadBMP(spec, &out, 32), noErr);
    UniqueOP back(out);
    EXPECT_EQ(PixelOf(out, 4, 2), (RGB8{255, 0, 0}));

    TestGWorld shallow(8, 2, 2);
    GWorldPtr bad = shallow.World();
    EXPECT_EQ(SaveBMP(spec, &bad, 72), kImageDepthTooLowErr);
    EXPECT_EQ(folder.Read("out.bmp").size(), 56u + 16 * 3);
    GWorldPtr none = nullptr;
    EXPECT_EQ(SaveBMP(folder.Spec("none.bmp"), &none, 72), paramErr);
    EXPECT_FALSE(folder.Exists("none.bmp"));
}

} // namespace
