// Im4 files: scan orders, the writers of direct and indexed pixels, reading back, and
// damaged files.
#include "util/image/Im4Files.h"

#include "platform/Errors.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"
#include "tests/util/ImageFixtures.h"
#include "util/image/ImageErrors.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

namespace {

// Builds small files byte by byte, passes them through the writers and the reader, and compares
// the outcome with literal bytes or pixel words. Bytes and Header make up the file content: a
// four-byte header, then three bytes for a pixel. The scan-order test looks at loop bounds alone;
// the writer test then shows kinds 1 and 3 at work in the bytes of a file. Tests that touch files
// have a scratch folder each, so they do not depend on one another.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values)
        bytes += char(value);
    return bytes;
}

// Width comes before height, each with its high byte first: 2 by 1 becomes 0, 2, 0, 1.
std::string Header(int width, int height) {
    return std::string{char(width >> 8), char(width), char(height >> 8), char(height)};
}

TEST(Im4FilesTest, ScanOrders) {
    struct Case {
        SInt16 kind;
        SInt16 xs, xe, dx, ys, ye, dy;
    };
    // For 5 x 3 pixels the end values are inclusive: kind 1 runs x from 0 to 4 and y from 2 down
    // to 0. Kind 9 is no scan order and must set all six values to 0.
    const Case cases[] = {{1, 0, 4, 1, 2, 0, -1},
                          {2, 4, 0, -1, 2, 0, -1},
                          {3, 0, 4, 1, 0, 2, 1},
                          {4, 4, 0, -1, 0, 2, 1},
                          {9, 0, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        // No expected row holds a 7, so an output that the call leaves unwritten is noticed.
        SInt16 xs = 7, xe = 7, dx = 7, ys = 7, ye = 7, dy = 7;
        setupLoopParam(c.kind, 5, 3, &xs, &xe, &dx, &ys, &ye, &dy);
        EXPECT_EQ((std::vector<SInt16>{xs, xe, dx, ys, ye, dy}),
                  (std::vector<SInt16>{c.xs, c.xe, c.dx, c.ys, c.ye, c.dy}))
            << c.kind;
    }
}

TEST(Im4FilesTest, WritersLayDownTheScanOrder) {
    ScratchFolder folder;
    // 2 x 2 pixels of R, G, B, pad; scan kind 1 puts source row 1 first.
    char rgb[] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
    ASSERT_EQ(RGB_Im4(rgb, sizeof rgb, folder.Spec("a.im4"), 2, 2, 32, 2, 1), noErr);
    EXPECT_EQ(folder.Read("a.im4"), Header(2, 2) + Bytes({7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
    // The argument before the scan kind sets the channel order: 2 keeps 1, 2, 3 and 1 turns it
    // into 3, 2, 1.
    ASSERT_EQ(RGB_Im4(rgb, sizeof rgb, folder.Spec("b.im4"), 2, 2, 32, 1, 3), noErr);
    EXPECT_EQ(folder.Read("b.im4").substr(4, 3), Bytes({3, 2, 1}));

    // The high bit is the left pixel, so 0x80 is one set and one clear pixel. They come out white
    // and black; the palette passed in has no effect on them.
    const char bits[] = {char(0x80)};
    const trgb_t palette[2] = {{1, 2, 3}, {4, 5, 6}};
    ASSERT_EQ(Bit1_Im4(bits, 1, folder.Spec("c.im4"), 2, 1, palette, 0, 3), noErr);
    EXPECT_EQ(folder.Read("c.im4"), Header(2, 1) + Bytes({255, 255, 255, 0, 0, 0}));
    // The high nibble is the left pixel: 0x10 picks palette entry 1, then entry 0.
    const char nibbles[] = {0x10};
    ASSERT_EQ(Bit4_Im4(nibbles, 1, folder.Spec("d.im4"), 2, 1, palette, 0, 3), noErr);
    EXPECT_EQ(folder.Read("d.im4"), Header(2, 1) + Bytes({4, 5, 6, 1, 2, 3}));

    EXPECT_EQ(RGB_Im4(rgb, sizeof rgb, folder.Spec("e.im4"), 2, 2, 8, 2, 3), kImageFileDepthErr);
    EXPECT_FALSE(folder.Exists("e.im4"));
}

TEST(Im4FilesTest, FilesReadBackAndShortFilesGiveNoImage) {
    ScratchFolder folder;
    char rgb[] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
    ASSERT_EQ(RGB_Im4(rgb, sizeof rgb, folder.Spec("a.im4"), 2, 2, 32, 2, 3), noErr);
    GWorldPtr image = nullptr;
    ASSERT_EQ(ReadIM4(folder.Spec("a.im4"), &image), noErr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageWords(image), (std::vector<UInt32>{0x010203, 0x040506, 0x070809, 0x0A0B0C}));
    DisposeOP(image);

    // Saving over a longer file cuts it.
    folder.Write("long.im4", std::string(100, 'x'));
    ASSERT_EQ(RGB_Im4(rgb, sizeof rgb, folder.Spec("long.im4"), 1, 1, 32, 2, 3), noErr);
    EXPECT_EQ(folder.Read("long.im4").size(), 7u);

    // A bare header succeeds without an image, so a caller has to test the pointer as well as the
    // code.
    folder.Write("four.im4", Header(2, 2));
    image = nullptr;
    EXPECT_EQ(ReadIM4(folder.Spec("four.im4"), &image), noErr);
    EXPECT_EQ(image, nullptr);
    folder.Write("cut.im4", Header(2, 2) + "abc");
    EXPECT_EQ(ReadIM4(folder.Spec("cut.im4"), &image), eofErr);
    EXPECT_EQ(image, nullptr);
    // The header asks for 65535 x 65535 x 3 bytes, about 12.9 billion, which does not fit in 32
    // bits. The answer is the memory error, not the eofErr of a file that is merely short.
    folder.Write("huge.im4", Header(65535, 65535) + "abc");
    EXPECT_EQ(ReadIM4(folder.Spec("huge.im4"), &image), kImageMemoryErr);
    EXPECT_EQ(image, nullptr);
}

TEST(Im4FilesTest, DamagedFilesNeverCrashTheReader) {
    constexpr int kRounds = 200;
    ScratchFolder folder;
    std::string seed = Header(7, 5);
    for (int i = 0; i < 7 * 5 * 3; ++i)
        seed += char(i * 7);
    ByteMutator mutator(4004);
    for (int round = 0; round < kRounds; ++round) {
        folder.Write("fuzz.im4", mutator.Mutate(seed));
        GWorldPtr image = nullptr;
        const OSErr err = ReadIM4(folder.Spec("fuzz.im4"), &image);
        EXPECT_TRUE(err == noErr || image == nullptr);
        DisposeOP(image);
    }
}

} // namespace
