// Mutated and cut image files: every reader answers with a code, hands out an image only
// on success, and leaks nothing (the sanitizers watch), within a time bound.
#include "platform/Errors.h"
#include "tests/support/ScratchFolder.h"
#include "tests/util/image/ImageFixtures.h"
#include "util/CQuickTimeUtil.h"
#include "util/image/BMPFile.h"
#include "util/image/CJpegDecoder.h"
#include "util/image/GIFFile.h"
#include "util/image/JPEGFile.h"
#include "util/image/OffscreenImages.h"
#include "util/image/TIFFFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 1500;    // readers of bytes in memory
constexpr int kFileRounds = 250; // readers that go through a file
constexpr unsigned kSeed = 20261214;
constexpr auto kTimeBound = std::chrono::seconds(60);

// Values that make sizes, offsets and counts interesting, in either byte order.
constexpr UInt32 kAwkward[] = {0,      1,      2,      0x7F,    0x80,       0xFF,       0x100,
                               0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

void Mutate(std::string& bytes, std::mt19937& random) {
    auto below = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    if (bytes.empty()) return;
    switch (below(4)) {
    case 0:
        for (std::size_t flips = 1 + below(6); flips > 0; --flips)
            bytes[below(bytes.size())] ^= char(1 << below(8));
        break;
    case 1:
        bytes.resize(below(bytes.size()));
        break;
    case 2: {
        // an awkward value over 1, 2 or 4 bytes, big or little-endian, in the first bytes
        // where the headers are
        const UInt32 v = kAwkward[below(std::size(kAwkward))];
        const std::size_t width = std::size_t(1) << below(3);
        const std::size_t at = below(std::min<std::size_t>(bytes.size(), 200));
        const bool little = below(2) == 0;
        for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i)
            bytes[at + i] = char(v >> (8 * (little ? i : width - 1 - i)));
        break;
    }
    default:
        bytes.insert(below(bytes.size()), std::string(1 + below(64), char(below(256))));
        break;
    }
}

using Reader = std::function<OSErr(const std::string& bytes, GWorldPtr* out)>;

void Fuzz(const std::vector<const char*>& seeds, const Reader& read, int rounds = kRounds) {
    std::mt19937 random(kSeed);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        std::string bytes = FixtureBytes(seeds[std::size_t(round) % seeds.size()]);
        for (int n = 1 + int(random() % 3); n > 0; --n)
            Mutate(bytes, random);
        GWorldPtr out = nullptr;
        const OSErr err = read(bytes, &out);
        if (err != noErr) {
            ASSERT_EQ(out, nullptr) << "round " << round << " code " << err;
        }
        DisposeOP(out);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, kTimeBound);
}

// A reader of files, given the bytes through a file of the scratch folder.
Reader FromFile(const std::string& name,
                const std::function<OSErr(const FSSpec&, GWorldPtr*)>& read) {
    auto folder = std::make_shared<ScratchFolder>();
    return [folder, name, read](const std::string& bytes, GWorldPtr* out) {
        folder->Write(name, bytes);
        return read(folder->Spec(name), out);
    };
}

TEST(ImageFileFuzzTest, BMP) {
    Fuzz({"rgb24.bmp", "pal8.bmp", "pal4.bmp", "bw1.bmp", "os2rgb24.bmp", "rle8.bmp"},
         [](const std::string& b, GWorldPtr* out) { return BMPBytes_GWorld(b, out, 32); });
}

TEST(ImageFileFuzzTest, TIFF) {
    Fuzz({"rgb-mm.tif", "rgb-ii.tif", "rgb-packbits.tif", "rgb-lzw.tif", "pal-mm.tif",
          "bw-white.tif"},
         [](const std::string& b, GWorldPtr* out) { return TIFFBytes_GWorld(b, out, 16); });
}

TEST(ImageFileFuzzTest, GIF) {
    Fuzz({"rgb.gif", "interlaced.gif"},
         [](const std::string& b, GWorldPtr* out) { return GIFBytes_GWorld(b, out, 32); });
}

TEST(ImageFileFuzzTest, OwnJPEGDecoder) {
    Fuzz({"base.jpg", "restart.jpg", "s420.jpg", "grey.jpg"},
         [](const std::string& b, GWorldPtr* out) {
             return CJpegDecoder::ReadJPEG(b.data(), SInt32(b.size()), out, 32);
         });
}

TEST(ImageFileFuzzTest, JPEGThroughTheCodec) {
    Fuzz({"base.jpg", "restart.jpg", "s420.jpg", "grey.jpg", "progressive.jpg"},
         FromFile("f.jpg", [](const FSSpec& f, GWorldPtr* out) { return ReadJPEG(f, out, 32); }),
         kFileRounds);
}

TEST(ImageFileFuzzTest, GraphicsImporter) {
    Fuzz({"rgb.png", "rgb.gif", "rgb-lzw.tif"},
         FromFile("f.img",
                  [](const FSSpec& f, GWorldPtr* out) {
                      return CQuickTimeUtil::ReadGraphicsImporterForFile(f, out, nullptr);
                  }),
         kFileRounds);
}

} // namespace
