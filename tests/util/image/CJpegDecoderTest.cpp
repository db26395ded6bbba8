// The own JPEG decoder: cjpeg's baseline files as djpeg decodes them (within the
// decoder's rounding), and what it refuses.
#include "util/image/CJpegDecoder.h"

#include "platform/Errors.h"
#include "tests/support/ScratchFolder.h"
#include "tests/util/image/ImageFixtures.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kTolerance = 4;

struct Decoded {
    OSErr err;
    UniqueOP image;
};

Decoded Decode(const std::string& bytes, SInt16 depth = 32) {
    GWorldPtr out = nullptr;
    const OSErr err = CJpegDecoder::ReadJPEG(bytes.data(), SInt32(bytes.size()), &out, depth);
    return {err, UniqueOP(out)};
}

TEST(CJpegDecoderTest, ReadsBaselineFilesAsDjpegDecodesThem) {
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {{"base.jpg", "base.jpg.ppm"},
                 {"restart.jpg", "restart.jpg.ppm"},
                 {"s420.jpg", "s420.jpg.nosmooth.ppm"},
                 {"grey.jpg", "grey.jpg.pgm"}};
    for (const Case& c : cases) {
        GWorldPtr out = nullptr;
        ASSERT_EQ(CJpegDecoder::ReadJPEG(FixtureSpec(c.file), &out, 32), noErr) << c.file;
        UniqueOP image(out);
        const int difference = ImageDifference(out, ReadNetpbm(c.expected));
        EXPECT_GE(difference, 0) << c.file;
        EXPECT_LE(difference, kTolerance) << c.file;
    }
    const Decoded grey = Decode(ImageFixtureBytes("grey.jpg"), 16);
    ASSERT_EQ(grey.err, noErr);
    const RGB8 p = PixelOf(grey.image.get(), 5, 3);
    EXPECT_TRUE(p.r == p.g && p.g == p.b);
}

TEST(CJpegDecoderTest, RefusesWhatItDoesNotSupport) {
    std::string dcTable3 = ImageFixtureBytes("base.jpg");
    const std::size_t sos = dcTable3.find("\xFF\xDA");
    ASSERT_NE(sos, std::string::npos);
    dcTable3[sos + 6] = 0x30; // the first component's DC table 3
    const std::string fourComponents{
        char(0xFF), char(0xD8), char(0xFF), char(0xC0), 0,    20, 8, 0,    8, 0, 8,    4,
        1,          0x11,       0,          2,          0x11, 0,  3, 0x11, 0, 4, 0x11, 0};
    std::string badSampling = ImageFixtureBytes("base.jpg");
    const std::size_t sof = badSampling.find("\xFF\xC0");
    badSampling[sof + 11] = 0x51; // H of 5
    struct Case {
        std::string bytes;
        OSErr expected;
    } cases[] = {
        {ImageFixtureBytes("progressive.jpg"), kJpegDecoderDataErr},
        {fourComponents, kJpegDecoderDataErr},
        {dcTable3, kJpegDecoderDataErr},
        {badSampling, kJpegDecoderDataErr},
        {"", kJpegDecoderDataErr},
        {ImageFixtureBytes("base.jpg").substr(0, 200), kJpegDecoderDataErr},
        {ImageFixtureBytes("base.jpg").substr(0, 640),
         kJpegDecoderMemoryErr}, // data ends in a block
    };
    for (const Case& c : cases) {
        const Decoded d = Decode(c.bytes);
        EXPECT_EQ(d.err, c.expected) << c.bytes.size();
        EXPECT_EQ(d.image, nullptr);
    }
    EXPECT_EQ(Decode(ImageFixtureBytes("base.jpg"), 8).err, paramErr);
    GWorldPtr out = nullptr;
    EXPECT_EQ(CJpegDecoder::ReadJPEG(FixtureSpec("base.jpg"), &out, 8), paramErr);
    EXPECT_EQ(CJpegDecoder::ReadJPEG(FixtureSpec("rgb24.bmp"), &out, 32), kImageFormatErr);
    EXPECT_EQ(out, nullptr);
}

} // namespace
