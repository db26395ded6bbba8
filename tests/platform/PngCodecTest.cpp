// The PNG decoder on damaged files: chunks that claim more bytes than the file holds are
// refused before anything of their claimed size is allocated.
#include "platform/ByteWriter.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/PngCodec.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

namespace {

// The signature and the header chunk come first; other chunks may follow them.
constexpr std::size_t kAfterHeaderChunk = 33;

// The peak memory of the process so far, in kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A 2 by 2 RGB image with a chunk of the tag, claimed length and data put in after the
// header chunk (its CRC is wrong, which libpng forgives in ancillary chunks).
std::string PngWithChunk(UInt32 claimedLength, FourCharCode tag, const std::string& data) {
    const unsigned char rows[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::string png;
    EXPECT_TRUE(EncodePng(rows, 2, 2, 3, png));
    std::string chunk;
    ByteWriter writer(chunk);
    writer.WriteU32(claimedLength);
    writer.WriteFourCC(tag);
    writer.Flush();
    chunk += data;
    chunk += std::string(4, '\0'); // CRC
    return png.insert(kAfterHeaderChunk, chunk);
}

TEST(PngCodec, AChunkLongerThanTheFileIsRefusedWithoutTakingItsLength) {
    constexpr UInt32 kGigabyte = UInt32(1) << 30;
    constexpr long kAllowedGrowthKilobytes = 256 * 1024;
    struct Case {
        const char* what;
        UInt32 length;
        bool decodes;
    };
    for (const Case& c : {Case{"fitting text chunk", 4, true},
                          Case{"text chunk of a gigabyte", kGigabyte, false}}) {
        SCOPED_TRACE(c.what);
        const std::string png = PngWithChunk(c.length, FOUR_CHAR_CODE("zTXt"), "abcd");
        const long before = PeakKilobytes();
        PngPixels pixels;
        const bool decoded = DecodePng(png.data(), png.size(), PngSamples::kRgb8, pixels);
        EXPECT_EQ(decoded, c.decodes);
        if (decoded) {
            EXPECT_EQ(pixels.width, 2);
            std::free(pixels.pixels);
        }
        GWorldPtr image = DecodePngToImage(png.data(), png.size(), 2);
        EXPECT_EQ(image != nullptr, c.decodes);
        DisposeGWorld(image);
        EXPECT_LT(PeakKilobytes() - before, kAllowedGrowthKilobytes);
    }
}

} // namespace
