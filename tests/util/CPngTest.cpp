// PNG conversion: round trips through memory and files, recognition, PNG files written by
// netpbm, offscreen images, and damaged data.
#include "util/CPng.h"

#include "platform/quickdraw/GWorlds.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A fixture that cannot be opened gives an empty string here, so the failure shows only in the
// caller's checks.
std::string FixtureBytes(const std::string& name) {
    std::ifstream in(testpaths::SourceDir() / "tests/util/fixtures/png" / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The 0x00RRGGBB words of an ASCII PPM (P3, maxval 255), row by row.
std::vector<UInt32> PpmWords(const std::string& name, SInt32& width, SInt32& height) {
    std::istringstream in(FixtureBytes(name));
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // The sample values are used unscaled, so a fixture with another maxval than 255 would give
    // wrong words.
    std::vector<UInt32> words(std::size_t(width * height));
    for (UInt32& word : words) {
        int r = 0, g = 0, b = 0;
        in >> r >> g >> b;
        word = UInt32(r << 16 | g << 8 | b);
    }
    return words;
}

// Goes row by row from the top, the order PpmWords uses, so the two vectors compare directly. The
// mask drops the top byte, which carries no colour.
std::vector<UInt32> ImageWords(GWorldPtr image) {
    ImagePixels pixels(image);
    std::vector<UInt32> words;
    for (SInt32 v = 0; v < pixels.Height(); ++v)
        for (SInt32 h = 0; h < pixels.Width(); ++h)
            words.push_back(pixels.Load(h, v) & 0xFFFFFF);
    return words;
}

// Makes the bytes of a 2 x 2 image: 5, 42, 79, 116 and so on, modulo 256. The factor 37 is odd, so
// no value repeats within the 16 bytes at most, and a swapped channel, pixel or row shows up.
std::string Rows(SInt32 bytesPerPixel) {
    std::string rows;
    for (int i = 0; i < 2 * 2 * bytesPerPixel; ++i)
        rows += char(i * 37 + 5);
    return rows;
}

TEST(CPngTest, PixelRowsRoundTripThroughPngBytesKeepingAlpha) {
    for (SInt32 bytesPerPixel : {3, 4}) {
        const std::string rows = Rows(bytesPerPixel);
        std::string png;
        const SInt32 size =
            CPng::PlaneImageData2Png(rows.data(), SInt32(rows.size()), 2, 2, bytesPerPixel, png);
        // The return value is the length of the PNG, with 0 kept for failure.
        ASSERT_EQ(size, SInt32(png.size()));
        EXPECT_TRUE(CPng::IsPng(png.data(), size));
        SInt32 width = 0, height = 0, depth = 0;
        std::string back = "old";
        ASSERT_TRUE(CPng::Png2PlaneImageData(png.data(), size, &width, &height, &depth, back));
        EXPECT_EQ(back, rows);
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(depth, bytesPerPixel);

        // The image takes R, G and B and drops alpha.
        GWorldPtr image = nullptr;
        ASSERT_TRUE(CPng::Png2GWorld(png.data(), size, image));
        // The step through UInt8 matters where char is signed: byte 4 is 153 and would otherwise
        // widen to a huge UInt32.
        const auto sample = [&](int pixel, int channel) {
            return UInt32(UInt8(rows[pixel * bytesPerPixel + channel]));
        };
        std::vector<UInt32> expected;
        // With four bytes per pixel, pixel 1 starts at byte 4 with 153, 190, 227 and becomes
        // 0x99BEE3; its fourth byte is left out.
        for (int pixel = 0; pixel < 4; ++pixel)
            expected.push_back(sample(pixel, 0) << 16 | sample(pixel, 1) << 8 | sample(pixel, 2));
        EXPECT_EQ(ImageWords(image), expected);
        DisposeOP(image);
    }
}

TEST(CPngTest, WrongSizesAndPixelKindsGiveNoPng) {
    const std::string rows = Rows(4);
    std::string png = "old";
    // A 2 x 2 image of three bytes per pixel needs 12 bytes, so 11 is refused. The output is
    // emptied as well, so no earlier PNG is left to be mistaken for the result.
    EXPECT_EQ(CPng::PlaneImageData2Png(rows.data(), 11, 2, 2, 3, png), 0);
    EXPECT_TRUE(png.empty());
    // Eight bytes do match 2 x 2 x 2, so it is the pixel size of two that is refused.
    EXPECT_EQ(CPng::PlaneImageData2Png(rows.data(), 8, 2, 2, 2, png), 0);
    EXPECT_EQ(CPng::PlaneImageData2Png(nullptr, 12, 2, 2, 3, png), 0);
    // Here the size of 0 agrees with a width of 0; the empty image itself is what fails.
    EXPECT_EQ(CPng::PlaneImageData2Png(rows.data(), 0, 0, 2, 3, png), 0);
    EXPECT_TRUE(png.empty());
}

TEST(CPngTest, RecognisesTheSignature) {
    const char signature[] = "\x89PNG\r\n\x1a\n";
    // In memory all eight signature bytes must be present; four correct ones are not enough.
    EXPECT_FALSE(CPng::IsPng(signature, 4));
    EXPECT_TRUE(CPng::IsPng(signature, 8));
    EXPECT_FALSE(CPng::IsPng("GIF89a", 6));
    EXPECT_FALSE(CPng::IsPng(nullptr, 8));

    ScratchFolder folder;
    // The file check asks for less than IsPng: the first four bytes decide. A true answer
    // therefore does not promise that the file can be decoded.
    folder.Write("four.png", std::string(signature, 4));
    folder.Write("three.png", std::string(signature, 3));
    folder.Write("gif.gif", "GIF89a");
    EXPECT_TRUE(CPng::IsPngFile(folder.PathOf("four.png").c_str()));
    EXPECT_FALSE(CPng::IsPngFile(folder.PathOf("three.png").c_str()));
    EXPECT_FALSE(CPng::IsPngFile(folder.PathOf("gif.gif").c_str()));
    EXPECT_FALSE(CPng::IsPngFile(folder.PathOf("missing").c_str()));
}

TEST(CPngTest, FilesRoundTripAndBadFilesSetNothing) {
    ScratchFolder folder;
    const std::string rows = Rows(3);
    const std::string path = folder.PathOf("rows.png");
    ASSERT_TRUE(
        CPng::WritePng(path.c_str(), reinterpret_cast<const unsigned char*>(rows.data()), 2, 2, 3));
    SInt32 width = -1, height = -1, depth = -1;
    char* pixels = nullptr;
    ASSERT_TRUE(CPng::ReadPng(path.c_str(), &width, &height, &depth, &pixels));
    // The pixels come back in a block the caller owns and must release with free. Its length is 2
    // x 2 x 3 = 12 bytes.
    EXPECT_EQ(std::string(pixels, 12), rows);
    std::free(pixels);

    EXPECT_FALSE(
        CPng::WritePng(path.c_str(), reinterpret_cast<const unsigned char*>(rows.data()), 2, 2, 1));
    // The first four bytes are those of a PNG and the rest are not, so the refusal has to come
    // from reading further.
    folder.Write("text.png", "\x89PNG but not really");
    // Marker values: a failed read must set neither the sizes nor the pointer, so the caller has
    // nothing to free.
    width = height = depth = -1;
    pixels = nullptr;
    for (const char* name : {"text.png", "missing.png"})
        EXPECT_FALSE(CPng::ReadPng(folder.PathOf(name).c_str(), &width, &height, &depth, &pixels));
    EXPECT_EQ(width, -1);
    EXPECT_EQ(pixels, nullptr);
}

TEST(CPngTest, NetpbmFilesBecomeImagesOfTheirPixels) {
    SInt32 width = 0, height = 0;
    const std::vector<UInt32> expected = PpmWords("six-colours.ppm", width, height);
    for (const char* name : {"six-colours-palette.png", "six-colours-interlaced.png"}) {
        const std::string png = FixtureBytes(name);
        // Declared inside the loop so that each conversion starts from null; an image already
        // there would make Png2GWorld refuse.
        GWorldPtr image = nullptr;
        ASSERT_TRUE(CPng::Png2GWorld(png.data(), SInt32(png.size()), image)) << name;
        // The depth is 32 whatever the PNG stores, even for a palette, which is why ImageWords can
        // read both files the same way.
        EXPECT_EQ(GetGworldDepth(image), 32);
        EXPECT_EQ(ImagePixels(image).Width(), width);
        EXPECT_EQ(ImageWords(image), expected) << name;
        DisposeOP(image);
    }
    // Interlaced rows come back as stored, in order.
    const std::string png = FixtureBytes("six-colours-interlaced.png");
    std::string rows;
    // The width, height and depth pointers may be null when only the rows are wanted.
    ASSERT_TRUE(
        CPng::Png2PlaneImageData(png.data(), SInt32(png.size()), nullptr, nullptr, nullptr, rows));
    // Three bytes for each pixel and no padding. Rows are five pixels wide, so row 1 starts at
    // byte 15 and its blue sample is byte 17.
    ASSERT_EQ(rows.size(), expected.size() * 3);
    EXPECT_EQ(UInt8(rows[3 * 5 + 0]), 10); // row 1 starts with (10, 20, 30)
    EXPECT_EQ(UInt8(rows[3 * 5 + 2]), 30);
}

TEST(CPngTest, Png2GWorldRefusesAnImageAlreadyThere) {
    const std::string png = FixtureBytes("six-colours-palette.png");
    GWorldPtr image = nullptr;
    Rect bounds{0, 0, 1, 1};
    // Any image will do here. The conversion must neither replace nor release it, since the caller
    // still owns it.
    NewGWorld(&image, 32, &bounds, nullptr, nullptr, 0);
    GWorldPtr const before = image;
    EXPECT_FALSE(CPng::Png2GWorld(png.data(), SInt32(png.size()), image));
    EXPECT_EQ(image, before);
    DisposeOP(image);
    GWorldPtr none = nullptr;
    EXPECT_FALSE(CPng::Png2GWorld(nullptr, 10, none));
    EXPECT_EQ(none, nullptr);
}

// Writes the value with its highest byte first, as PNG stores numbers: 16385 becomes 00 00 40 01.
void PutWord(std::string& bytes, std::size_t at, UInt32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

TEST(CPngTest, OversizedHeadersAreRefusedBeforeAllocating) {
    // Positions in a PNG: 8 signature bytes, a 4-byte length, the header's type at 12, width at
    // 16, height at 20, five more bytes, then the checksum at 29.
    constexpr std::size_t kWidthAt = 16, kHeightAt = 20, kTypeAt = 12, kCrcAt = 29;
    const std::string png = FixtureBytes("six-colours-palette.png");
    // Past the side limit, past a Rect, and within both but too many bytes in all.
    const UInt32 sizes[][2] = {{0x7FFFFFFF, 3}, {16385, 3}, {16384, 16384}};
    // The last pair passes both limits on a side, but its 268,435,456 pixels would take about 805
    // million bytes at three bytes each.
    for (const auto& size : sizes) {
        std::string bytes = png;
        PutWord(bytes, kWidthAt, size[0]);
        PutWord(bytes, kHeightAt, size[1]);
        const auto* header = reinterpret_cast<const Bytef*>(bytes.data() + kTypeAt);
        // The checksum covers type and data, 29 - 12 = 17 bytes. Without a fresh one the file
        // would be refused as damaged before its size was ever judged.
        PutWord(bytes, kCrcAt, UInt32(crc32(crc32(0, nullptr, 0), header, kCrcAt - kTypeAt)));
        std::string rows;
        EXPECT_FALSE(CPng::Png2PlaneImageData(bytes.data(), SInt32(bytes.size()), nullptr, nullptr,
                                              nullptr, rows))
            << size[0];
        GWorldPtr image = nullptr;
        EXPECT_FALSE(CPng::Png2GWorld(bytes.data(), SInt32(bytes.size()), image));
    }
}

TEST(CPngTest, DamagedPngDataNeverCrashes) {
    constexpr int kRounds = 400;
    constexpr std::size_t kSignatureBytes = 8;
    ByteMutator mutator(20261214);
    const std::string seeds[] = {FixtureBytes("six-colours-palette.png"),
                                 FixtureBytes("six-colours-interlaced.png")};
    for (int round = 0; round < kRounds; ++round) {
        const std::string bytes = mutator.Mutate(seeds[round % 2], kSignatureBytes);
        std::string rows;
        SInt32 width = 0, height = 0, depth = 0;
        // Both outcomes are allowed. When damaged data is accepted, the rows must still fill the
        // reported size exactly, or a caller would read past their end.
        if (CPng::Png2PlaneImageData(bytes.data(), SInt32(bytes.size()), &width, &height, &depth,
                                     rows)) {
            EXPECT_EQ(rows.size(), std::size_t(width) * height * depth);
        }
        GWorldPtr image = nullptr;
        // An accepted image is released at once, so that the rounds do not pile up memory.
        if (CPng::Png2GWorld(bytes.data(), SInt32(bytes.size()), image)) DisposeOP(image);
    }
}

} // namespace
