// TIFF files: libtiff's and netpbm's files in both byte orders and three compressions,
// hand-made files for strips, grey levels, colour maps and faults, and the decoders.
#include "util/image/TIFFFile.h"

#include "platform/Errors.h"
#include "tests/support/ScratchFolder.h"
#include "tests/util/image/ImageFixtures.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FixtureCase {
    const char* file;
    const char* expected;
};

class TIFFFixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(TIFFFixtureTest, ReadsAsTheToolsDecode) {
    const ExpectedImage expected = ReadNetpbm(GetParam().expected);
    for (SInt16 depth : {32, 16}) {
        GWorldPtr out = nullptr;
        ASSERT_EQ(ReadTIFF(FixtureSpec(GetParam().file), &out, depth), noErr) << depth;
        UniqueOP image(out);
        EXPECT_EQ(ImageDifference(out, expected), 0) << depth;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TiffcpAndNetpbm, TIFFFixtureTest,
    testing::Values(FixtureCase{"rgb-mm.tif", "rgb.ppm"}, FixtureCase{"rgb-ii.tif", "rgb.ppm"},
                    FixtureCase{"rgb-packbits.tif", "rgb.ppm"},
                    FixtureCase{"rgb-lzw.tif", "rgb.ppm"}, FixtureCase{"pal-mm.tif", "rgb16.ppm"},
                    FixtureCase{"pal-ii.tif", "rgb16.ppm"}, FixtureCase{"grey.tif", "grey.pgm"},
                    FixtureCase{"bw-white.tif", "bw.pbm"}));

TEST(TIFFFileTest, RecognitionLeavesLZWToTheImporter) {
    EXPECT_TRUE(isTIFFFileFSSpec(FixtureSpec("rgb-mm.tif")));
    EXPECT_TRUE(isTIFFFileFSSpec(FixtureSpec("rgb-packbits.tif")));
    EXPECT_FALSE(isTIFFFileFSSpec(FixtureSpec("rgb-lzw.tif")));
    EXPECT_FALSE(isTIFFFileFSSpec(FixtureSpec("rgb24.bmp")));
    Rect r{};
    ASSERT_EQ(getImageRect_TIFF(FixtureSpec("pal-ii.tif"), &r), noErr);
    EXPECT_EQ(r.right, 13);
    EXPECT_EQ(r.bottom, 7);
    GWorldPtr out = nullptr;
    EXPECT_EQ(ReadTIFF(FixtureSpec("rgb-mm.tif"), &out, 8), kImageArgumentErr);
}

// A big-endian TIFF: the directory right after the header, then the data.
struct Entry {
    UInt16 tag, type;
    UInt32 count, value;
};

void Put(std::string& s, UInt32 v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        s += char(v >> (8 * i));
}

std::string MakeTIFF(const std::vector<Entry>& entries) {
    std::string s = "MM";
    Put(s, 42, 2);
    Put(s, 8, 4);
    Put(s, UInt32(entries.size()), 2);
    for (const Entry& e : entries) {
        Put(s, e.tag, 2);
        Put(s, e.type, 2);
        Put(s, e.count, 4);
        Put(s, e.value, e.type == 3 && e.count == 1 ? 2 : 4);
        if (e.type == 3 && e.count == 1) Put(s, 0, 2);
    }
    Put(s, 0, 4);
    return s;
}

// The offset where data begins after a directory of n entries.
UInt32 DataAt(std::size_t n) {
    return UInt32(8 + 2 + 12 * n + 4);
}

struct Decoded {
    OSErr err;
    UniqueOP image;
};

Decoded Decode(const std::string& bytes) {
    GWorldPtr out = nullptr;
    const OSErr err = TIFFBytes_GWorld(bytes, &out, 32);
    return {err, UniqueOP(out)};
}

// A grey image width x height of 4 or 8 bits with the given photometric and data.
std::string Grey(UInt32 width, UInt32 height, UInt16 bits, UInt16 photometric,
                 const std::string& data, UInt32 rowsPerStrip = 0, UInt32 stripCount = 1) {
    std::vector<Entry> e{{256, 4, 1, width},
                         {257, 4, 1, height},
                         {258, 3, 1, bits},
                         {259, 3, 1, 1},
                         {262, 3, 1, photometric},
                         {273, 4, stripCount, 0},
                         {279, 4, 1, UInt32(data.size())}};
    if (rowsPerStrip != 0) e.push_back({278, 4, 1, rowsPerStrip});
    e[5].value = DataAt(e.size());
    return MakeTIFF(e) + data;
}

TEST(TIFFFileTest, GreyLevelsOfBothInterpretations) {
    const Decoded black = Decode(Grey(2, 1, 4, 1, std::string{0x0F}));
    ASSERT_EQ(black.err, noErr);
    EXPECT_EQ(PixelOf(black.image.get(), 0, 0), (RGB8{0, 0, 0}));
    EXPECT_EQ(PixelOf(black.image.get(), 1, 0), (RGB8{255, 255, 255}));
    const Decoded white = Decode(Grey(2, 1, 4, 0, std::string{0x0F}));
    ASSERT_EQ(white.err, noErr);
    EXPECT_EQ(PixelOf(white.image.get(), 0, 0), (RGB8{255, 255, 255}));
    EXPECT_EQ(PixelOf(white.image.get(), 1, 0), (RGB8{0, 0, 0}));
}

TEST(TIFFFileTest, ColorMapBeyondSixtyFourKilobytesIsFoundByItsFullOffset) {
    std::vector<Entry> e{{256, 4, 1, 2}, {257, 4, 1, 1}, {258, 3, 1, 8}, {259, 3, 1, 1},
                         {262, 3, 1, 3}, {273, 4, 1, 0}, {279, 4, 1, 2}, {320, 3, 768, 0x10010}};
    e[5].value = DataAt(e.size());
    std::string bytes = MakeTIFF(e) + std::string{1, 2};
    bytes.resize(0x10010, '\0');
    std::string map(768 * 2, '\0');
    map[2 * 1] = char(0xAA);         // red of entry 1
    map[2 * (256 + 2)] = char(0xBB); // green of entry 2
    bytes += map;
    const Decoded d = Decode(bytes);
    ASSERT_EQ(d.err, noErr);
    EXPECT_EQ(PixelOf(d.image.get(), 0, 0), (RGB8{0xAA, 0, 0}));
    EXPECT_EQ(PixelOf(d.image.get(), 1, 0), (RGB8{0, 0xBB, 0}));
}

TEST(TIFFFileTest, FaultsGiveTheirCodesAndNoImage) {
    const std::string good = Grey(2, 2, 8, 1, std::string{1, 2, 3, 4});
    std::string badOrder = good;
    badOrder[0] = badOrder[1] = 'X';
    std::vector<Entry> rgb16{{256, 4, 1, 1}, {257, 4, 1, 1}, {258, 3, 1, 16}, {262, 3, 1, 2}};
    std::vector<Entry> lzwCode{{256, 4, 1, 2}, {257, 4, 1, 1}, {258, 3, 1, 8}, {259, 3, 1, 5},
                               {262, 3, 1, 1}, {273, 4, 1, 0}, {279, 4, 1, 3}};
    lzwCode[5].value = DataAt(lzwCode.size());
    std::vector<Entry> unknown = lzwCode;
    unknown[3].value = 7;
    struct Case {
        std::string bytes;
        OSErr expected;
    } cases[] = {
        {badOrder, kImageHeaderErr},
        {good.substr(0, 6), kImageReadErr},
        {good.substr(0, 20), kImageReadErr},
        {MakeTIFF(rgb16), kTIFFBitsErr},
        // clear, then code 300 which no table holds
        {MakeTIFF(lzwCode) + std::string{char(0x80), 0x4B, 0}, kImageDataErr},
        {MakeTIFF(unknown) + std::string(3, '\0'), kImageCompressionErr},
        // three rows of one row per strip, but only one strip
        {Grey(2, 3, 8, 1, std::string(6, '\0'), 1, 1), kImageReadErr},
        {Grey(100000, 1, 8, 1, ""), kImageReadErr},
    };
    for (const Case& c : cases) {
        const Decoded d = Decode(c.bytes);
        EXPECT_EQ(d.err, c.expected) << c.bytes.size();
        EXPECT_EQ(d.image, nullptr);
    }
    // Rows per strip past the height mean the height; a short last strip reads as zeros.
    const Decoded past = Decode(Grey(2, 2, 8, 1, std::string{9, 9, 9}, 4096));
    ASSERT_EQ(past.err, noErr);
    EXPECT_EQ(PixelOf(past.image.get(), 1, 1), (RGB8{0, 0, 0}));
    EXPECT_EQ(PixelOf(past.image.get(), 0, 1), (RGB8{9, 9, 9}));
}

TEST(TIFFFileTest, PackBits) {
    struct Case {
        std::string src;
        std::string expected;
    } cases[] = {
        {std::string{char(0xFE), char(0xAA)}, std::string(3, char(0xAA))},
        {std::string{2, 1, 2, 3}, std::string{1, 2, 3}},
        {std::string{char(0x80), 0, 7}, std::string{7}},
        {std::string{char(0xF0), 5}, ""}, // 17 bytes do not fit the 4 of the destination
        {std::string{5, 1}, ""},          // nor do 6
    };
    for (const Case& c : cases) {
        UInt8 dst[4] = {};
        decordePackBits(reinterpret_cast<const UInt8*>(c.src.data()), SInt32(c.src.size()), dst, 4);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(dst), c.expected.size()), c.expected);
        if (c.expected.empty()) {
            EXPECT_EQ(dst[0], 0);
        }
    }
}

} // namespace
