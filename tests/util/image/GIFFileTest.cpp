// GIF files: netpbm's plain and interlaced files, hand-made files for extension blocks,
// small palettes and bad codes; the TGA and PCX name tests.
#include "util/image/GIFFile.h"

#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "tests/util/image/ImageFixtures.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GIFFileTest, ReadsPamtogifFilesPlainAndInterlaced) {
    const ExpectedImage expected = ReadNetpbm("rgb.ppm");
    for (const char* name : {"rgb.gif", "interlaced.gif"})
        for (SInt16 depth : {32, 16}) {
            GWorldPtr out = nullptr;
            ASSERT_EQ(ReadGIF(FixtureSpec(name), &out, depth), noErr) << name;
            UniqueOP image(out);
            EXPECT_EQ(ImageDifference(out, expected), 0) << name << " " << depth;
        }
    Rect r{};
    ASSERT_EQ(getImageRect_GIF(FixtureSpec("rgb.gif"), &r), noErr);
    EXPECT_EQ(r.right, 13);
    GWorldPtr out = nullptr;
    EXPECT_EQ(ReadGIF(FixtureSpec("rgb.gif"), &out, 24), kImageArgumentErr);
}

// A 2 x 2 GIF89a: a global table of `entries` colours (entry i = 40 * (i + 1) in red), a
// graphic control extension, then indices 0 1 / 2 3 (codes clear 0 1 2 3 end).
std::string TwoByTwo(int entries, const std::string& data = std::string{0x44, 0x34, 0x05}) {
    const char sizeBits = entries == 4 ? 1 : 0;
    std::string s = "GIF89a";
    s += std::string{2, 0, 2, 0, char(0x80 | sizeBits), 0, 0};
    for (int i = 0; i < entries; ++i)
        s += std::string{char(40 * (i + 1)), 0, 0};
    s += std::string{0x21, char(0xF9), 4, 0, 0, 0, 0, 0};
    s += std::string{0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0};
    s += std::string{2, char(data.size())} + data + std::string{0, 0x3B};
    return s;
}

struct Decoded {
    OSErr err;
    UniqueOP image;
};

Decoded Decode(const std::string& bytes) {
    GWorldPtr out = nullptr;
    const OSErr err = GIFBytes_GWorld(bytes, &out, 32);
    return {err, UniqueOP(out)};
}

TEST(GIFFileTest, ExtensionBlocksAreSkippedAndIndicesPastThePaletteAreBlack) {
    const Decoded four = Decode(TwoByTwo(4));
    ASSERT_EQ(four.err, noErr);
    EXPECT_EQ(PixelOf(four.image.get(), 0, 0).r, 40);
    EXPECT_EQ(PixelOf(four.image.get(), 1, 0).r, 80);
    EXPECT_EQ(PixelOf(four.image.get(), 0, 1).r, 120);
    EXPECT_EQ(PixelOf(four.image.get(), 1, 1).r, 160);
    const Decoded two = Decode(TwoByTwo(2));
    ASSERT_EQ(two.err, noErr);
    EXPECT_EQ(PixelOf(two.image.get(), 1, 0).r, 80);
    EXPECT_EQ(PixelOf(two.image.get(), 1, 1), (RGB8{0, 0, 0}));
}

TEST(GIFFileTest, FaultsGiveTheirCodes) {
    std::string noSeparator = TwoByTwo(4);
    noSeparator[6 + 7 + 12 + 8] = '!';
    const std::string good = TwoByTwo(4);
    struct Case {
        std::string bytes;
        OSErr expected;
    } cases[] = {
        {good.substr(0, 10), kImageReadErr},
        {good.substr(0, 30), kImageReadErr},
        {noSeparator, kImageDataErr},
        {TwoByTwo(4, std::string{0x3C}), kImageDataErr}, // clear, then undefined code 7
    };
    for (const Case& c : cases) {
        const Decoded d = Decode(c.bytes);
        EXPECT_EQ(d.err, c.expected) << c.bytes.size();
        EXPECT_EQ(d.image, nullptr);
    }
}

TEST(GIFFileTest, InterlacedRowOrderOfTenRows) {
    // 1 x 10, interlaced, index n in file row n: the rows land at 0 8 4 2 6 1 3 5 7 9.
    std::string s = "GIF87a";
    s += std::string{1, 0, 10, 0, char(0x83), 0, 0};
    for (int i = 0; i < 16; ++i)
        s += std::string{char(10 * i), 0, 0};
    s += std::string{0x2C, 0, 0, 0, 0, 1, 0, 10, 0, 0x40};
    // minimum code size 4: codes of 5 bits: clear (16), 0 .. 9, end (17).
    std::string bits;
    auto put = [&](int code, int width) {
        for (int i = 0; i < width; ++i)
            bits += char('0' + ((code >> i) & 1));
    };
    put(16, 5);
    for (int i = 0; i <= 9; ++i)
        put(i, 5);
    put(17, 5);
    std::string data((bits.size() + 7) / 8, '\0');
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1') data[i / 8] = char(data[i / 8] | (1 << (i % 8)));
    s += std::string{4, char(data.size())} + data + std::string{0, 0x3B};
    const Decoded d = Decode(s);
    ASSERT_EQ(d.err, noErr);
    const int rowOfFileRow[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(PixelOf(d.image.get(), 0, rowOfFileRow[n]).r, 10 * n) << n;
}

TEST(GIFFileTest, TGAAndPCXNames) {
    struct Case {
        const char* name;
        bool tga, pcx;
    } cases[] = {{"a.tga", true, false}, {"b.TARG", true, false}, {"c.targa", false, false},
                 {"d.pcx", false, true}, {"e.PcX", false, true},  {"f.targ.gif", false, false}};
    for (const Case& c : cases) {
        Str255 name;
        StringToPascal(c.name, name);
        EXPECT_EQ(checkTGAExtention(name), c.tga) << c.name;
        EXPECT_EQ(checkPCXExtention(name), c.pcx) << c.name;
    }
    EXPECT_TRUE(isTGAFileFSSpec(FixtureSpec("rgb.tga")));
    EXPECT_FALSE(isTGAFileFSSpec(FixtureSpec("rgb.png")));
}

} // namespace
