// Mutated and cut image files: every reader answers with a code, hands out an image only
// on success, and leaks nothing (the sanitizers watch), within a time bound.
#include "platform/Errors.h"
#include "tests/support/ByteMutator.h"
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
#include <string>
#include <vector>

namespace {

// Runs image readers over damaged copies of good files and checks the pairing of error code and
// image. Fuzz is the shared loop: it takes the seed files in turn, mutates one, calls the reader
// and disposes of what came out. Readers of memory are wrapped in a lambda directly, while readers
// of files go through FromFile, which first puts the bytes on disk and runs for fewer rounds. Each
// test builds its own mutator from the same kSeed, so no test depends on another having run.
constexpr int kRounds = 1500;    // readers of bytes in memory
constexpr int kFileRounds = 250; // readers that go through a file
constexpr unsigned kSeed = 20261214;
constexpr auto kTimeBound = std::chrono::seconds(60);

using Reader = std::function<OSErr(const std::string& bytes, GWorldPtr* out)>;

// ASSERT_EQ returns from the function it stands in, which must therefore return void; a failed
// check ends this loop only, not the whole program.
void Fuzz(const std::vector<const char*>& seeds, const Reader& read, int rounds = kRounds) {
    ByteMutator mutator(kSeed, true);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        // The round number modulo the seed count shares the rounds out evenly: 1500 rounds over
        // six BMP files mutate each one 250 times.
        const std::string bytes =
            mutator.Mutate(ImageFixtureBytes(seeds[std::size_t(round) % seeds.size()]));
        GWorldPtr out = nullptr;
        const OSErr err = read(bytes, &out);
        if (err != noErr) {
            ASSERT_EQ(out, nullptr) << "round " << round << " code " << err;
        }
        DisposeOP(out);
    }
    // The bound is on the total of all rounds and is compared once, after the loop.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kTimeBound);
}

// A reader of files, given the bytes through a file of the scratch folder.
Reader FromFile(const std::string& name,
                const std::function<OSErr(const FSSpec&, GWorldPtr*)>& read) {
    // A std::function has to be copyable, and its copies share this one folder through the
    // pointer. The folder lives until the last copy of the reader is gone.
    auto folder = std::make_shared<ScratchFolder>();
    return [folder, name, read](const std::string& bytes, GWorldPtr* out) {
        // The same name is written again in each round, so the folder holds one file however many
        // rounds run.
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

// Takes the four seeds of the decoder test above plus a progressive file; 250 rounds over five
// seeds give 50 to each.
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
