// JPEG files: other programs' files read as djpeg decodes them, the header parser's
// fields and faults, reading in pieces, and files and bytes written.
#include "util/image/JPEGFile.h"

#include "platform/Errors.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/ForkIO.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/QuickTimeErrors.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGWorld.h"
#include "tests/util/image/ImageFixtures.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Checks JPEG reading and writing from several sides: decoded pixels against reference decodes,
// header fields from headers built by hand, and saved files read back. Header and JFIF assemble
// header bytes, and Parse puts them through a real file, since the parser works on an open file
// reference. The error tests also check what a failed call leaves behind. Decoding is lossy, so
// comparisons with reference or source colours allow a margin, while two decodes of the same bytes
// must agree exactly.
constexpr int kTolerance = 2;

TEST(JPEGFileTest, ReadsCjpegFilesAsDjpegDecodesThem) {
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {{"base.jpg", "base.jpg.ppm"},
                 {"restart.jpg", "restart.jpg.ppm"},
                 {"s420.jpg", "s420.jpg.ppm"},
                 {"progressive.jpg", "progressive.jpg.ppm"},
                 {"grey.jpg", "grey.jpg.pgm"}};
    for (const Case& c : cases)
        for (SInt16 depth : {32, 16}) {
            GWorldPtr out = nullptr;
            ASSERT_EQ(ReadJPEG(FixtureSpec(c.file), &out, depth), noErr) << c.file;
            UniqueOP image(out);
            const int difference = ImageDifference(out, ReadNetpbm(c.expected));
            // A size mismatch is reported as -1, which the upper limit below would let through.
            EXPECT_GE(difference, 0) << c.file;
            // At 16 bits a small difference can cross a five-bit step: 7 and 8 are one apart but
            // become 0 and 8 after the cut, hence the wider limit.
            EXPECT_LE(difference, depth == 32 ? kTolerance : 8) << c.file << " at " << depth;
        }
}

// A JPEG header: start of image, the segments, a frame header of the size and components.
std::string Header(const std::string& segments, UInt16 width, UInt16 height, UInt8 components = 3) {
    // The length byte counts itself and its partner: 8 + 3 x 3 = 17 for three components, 11 for
    // one. Height is stored before width, high byte first.
    std::string frame{
        char(0xFF),   char(0xC0),       0,           char(8 + 3 * components), 8, char(height >> 8),
        char(height), char(width >> 8), char(width), char(components)};
    // Each component takes three bytes; the filler 0x11 stands in for all of them.
    frame.append(std::size_t(3 * components), '\x11');
    return std::string{char(0xFF), char(0xD8)} + segments + frame;
}

// Makes a whole APP0 segment. Its length of 16 covers everything after the two marker bytes, and
// the last two zeros say that there is no thumbnail.
std::string JFIF(UInt16 version, UInt8 unit, UInt16 h, UInt16 v) {
    return std::string{char(0xFF),
                       char(0xE0),
                       0,
                       16,
                       'J',
                       'F',
                       'I',
                       'F',
                       0,
                       char(version >> 8),
                       char(version),
                       char(unit),
                       char(h >> 8),
                       char(h),
                       char(v >> 8),
                       char(v),
                       0,
                       0};
}

struct Parsed {
    OSErr err;
    ImageDescription desc;
    Rect rect;
};

// Hands the error back instead of asserting on it, because the fault test expects failures. The
// fields start at zero, so those the parser did not fill read as 0.
Parsed Parse(const std::string& bytes) {
    ScratchFolder folder;
    folder.Write("h.jpg", bytes);
    SInt16 refNum = 0;
    EXPECT_EQ(FSpOpenDF(folder.Spec("h.jpg"), fsRdPerm, &refNum), noErr);
    Parsed p{};
    p.err = ReadJPEGHeader(refNum, &p.desc, &p.rect);
    FSClose(refNum);
    return p;
}

TEST(JPEGFileTest, HeaderFieldsAndResolutions) {
    // Resolutions are 16.16 fixed point in dots per inch. Unit 2 counts per centimetre, and
    // 0x28A3D is 2.54 in that format: 12900 times it still fits in 31 bits, 12901 times does not.
    // Unit 1 is taken as it is, so 32767 is the last that fits. Unit 0 multiplies by 72: 455 x 72
    // = 32760 fits, 456 x 72 = 32832 does not. Unit 7 is unknown and its densities are stored as
    // raw values.
    struct Case {
        UInt8 unit;
        UInt16 h, v;
        Fixed hRes, vRes;
    } cases[] = {{2, 10, 20, 10 * 0x28A3D, 20 * 0x28A3D},
                 {0, 1, 1, Long2Fix(72), Long2Fix(72)},
                 {1, 300, 150, Long2Fix(300), Long2Fix(150)},
                 {7, 3, 4, 3, 4},
                 // Densities whose resolution the fixed-point field cannot hold are held
                 // to its largest value.
                 {2, 12900, 12901, 12900 * 0x28A3D, INT32_MAX},
                 {2, 0xFFFF, 1, INT32_MAX, 0x28A3D},
                 {1, 32767, 32768, Long2Fix(32767), INT32_MAX},
                 {0, 455, 456, Long2Fix(455 * 72), INT32_MAX},
                 {7, 0xFFFF, 0, 0xFFFF, 0}};
    for (const Case& c : cases) {
        const Parsed p = Parse(Header(JFIF(0x0102, c.unit, c.h, c.v), 640, 480));
        ASSERT_EQ(p.err, noErr);
        EXPECT_EQ(p.desc.hRes, c.hRes) << int(c.unit);
        EXPECT_EQ(p.desc.vRes, c.vRes) << int(c.unit);
        EXPECT_EQ(p.desc.version, 0x0102);
        EXPECT_EQ(p.desc.width, 640);
        EXPECT_EQ(p.desc.height, 480);
        EXPECT_EQ(p.desc.depth, 32);
        EXPECT_EQ(p.desc.cType, kJPEGCodecType);
        EXPECT_EQ(p.desc.spatialQuality, codecNormalQuality);
        // The name is a Pascal string: octal 14 is the length 12, followed by twelve characters,
        // so 13 bytes are compared.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.desc.name), 13), "\014Photo - JPEG");
        EXPECT_EQ(p.rect.right, 640);
        EXPECT_EQ(p.rect.bottom, 480);
    }
    // A single component is described by depth 40, the QuickTime value for 8-bit grey, not by 8.
    EXPECT_EQ(Parse(Header("", 8, 8, 1)).desc.depth, 40);
    // An Exif segment and an arithmetic-coding table segment are skipped by their length.
    const std::string exif{char(0xFF), char(0xE1), 0, 6, char(0xFF), char(0xC0), 0, 0};
    // Both segments carry the bytes 0xFF, 0xC0 in their content. A parser that searched for the
    // marker instead of jumping by the length would take them for the frame header and miss the
    // width of 9.
    const std::string dac{char(0xFF), char(0xCC), 0, 6, 0, 7, char(0xFF), char(0xC0)};
    EXPECT_EQ(Parse(Header(exif + dac, 9, 5)).rect.right, 9);
}

TEST(JPEGFileTest, HeaderFaults) {
    // The faults fall into groups: no bytes at all, a version below 0x0100, two components, a side
    // that is zero or above the 32767 a Rect can hold, a table that ends before its stated length,
    // and data without a start marker.
    struct Case {
        std::string bytes;
        OSErr expected;
    } cases[] = {
        {"", kJPEGEmptyErr},
        {Header(JFIF(0x00FF, 1, 72, 72), 8, 8), paramErr},
        {Header("", 8, 8, 2), paramErr},
        {Header("", 0, 8), kImageFormatErr},
        {Header("", 8, 0), kImageFormatErr},
        {Header("", 40000, 8), kImageFormatErr},
        {std::string{char(0xFF), char(0xD8), char(0xFF), char(0xDB), 0, 67}, kImageFormatErr},
        {std::string(100, '\x01'), kImageFormatErr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.bytes).err, c.expected) << c.bytes.size();
    ScratchFolder folder;
    folder.Write("empty.jpg", "");
    GWorldPtr out = nullptr;
    EXPECT_EQ(ReadJPEG(folder.Spec("empty.jpg"), &out, 32), kJPEGEmptyErr);
    Rect r{1, 2, 3, 4};
    EXPECT_EQ(getImageRect_JPEG(folder.Spec("empty.jpg"), &r), kJPEGEmptyErr);
    // Rect lists top, left, bottom, right, so left was 2 before the call and must still be 2 after
    // it failed.
    EXPECT_EQ(r.left, 2);
    // Cut among the tables: refused; cut in the coded data: the rest stays grey.
    const std::string base = ImageFixtureBytes("base.jpg");
    folder.Write("cut.jpg", base.substr(0, 300));
    EXPECT_EQ(ReadJPEG(folder.Spec("cut.jpg"), &out, 32), codecErr);
    EXPECT_EQ(out, nullptr);
    folder.Write("cut.jpg", base.substr(0, base.size() - 10));
    EXPECT_EQ(ReadJPEG(folder.Spec("cut.jpg"), &out, 32), noErr);
    DisposeOP(out);
}

// A picture with detail everywhere, so that its JPEG runs past one 32 KB piece.
void Paint(TestGWorld& image, int width, int height) {
    // Each channel wraps at 256 on its own: x = 40, y = 0 gives red 280 - 256 = 24, green 0 and
    // blue 200.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(SInt16(x), SInt16(y),
                      UInt32((x * 7 + y * 13) & 0xFF) << 16 | UInt32((x * y) & 0xFF) << 8 |
                          UInt32(((x ^ y) * 5) & 0xFF));
}

TEST(JPEGFileTest, SavedFilesReadBackInPiecesAndDecodeInDjpeg) {
    ScratchFolder folder;
    TestGWorld image(32, 300, 200);
    Paint(image, 300, 200);
    const FSSpec spec = folder.Spec("big.jpg");
    // The older, longer content must be cut off by the save; any of it left over would put an x
    // where the end marker is checked below.
    folder.Write("big.jpg", std::string(200000, 'x'));
    ASSERT_EQ(SaveJPEG(image.World(), spec, FOUR_CHAR_CODE("????"), FOUR_CHAR_CODE("JPEG"),
                       codecMaxQuality),
              noErr);
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(spec, &info), noErr);
    EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("JPEG"));
    EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("????"));
    const std::string bytes = folder.Read("big.jpg");
    // More than 65536 bytes means at least three pieces of 32 KB, so joins between pieces are
    // crossed more than once.
    ASSERT_GT(bytes.size(), 32768u * 2);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");

    // Read through the file in pieces and all at once from memory: the same pixels.
    GWorldPtr out = nullptr;
    ASSERT_EQ(ReadJPEG(spec, &out, 32), noErr);
    UniqueOP read(out);
    ImageDescription desc;
    desc.cType = kJPEGCodecType;
    desc.dataSize = SInt32(bytes.size());
    TestGWorld whole(32, 300, 200);
    Rect bounds = whole.Bounds();
    ASSERT_EQ(FDecompressImage(const_cast<char*>(bytes.data()), &desc,
                               GetGWorldPixMap(whole.World()), &bounds, codecHighQuality, 0,
                               nullptr),
              noErr);
    // Samples 29 rows by 100 columns; the steps 7 and 3 spread the points over the whole picture.
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 300; x += 3)
            ASSERT_EQ(PixelOf(out, x, y), PixelOf(whole.World(), x, y)) << x << "," << y;

    // The skip comes after the round trip has been checked, so a machine without djpeg loses only
    // the comparison that follows.
    if (std::system("command -v djpeg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "djpeg is not installed";
    const std::string command =
        "djpeg -ppm '" + folder.PathOf("big.jpg") + "' > '" + folder.PathOf("big.ppm") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string ppm = folder.Read("big.ppm");
    // This header is 3 + 8 + 4 = 15 bytes long, which makes byte 15 the red value of the top left
    // pixel.
    ASSERT_EQ(ppm.substr(0, 15), "P6\n300 200\n255\n");
    EXPECT_EQ(UInt8(ppm[15]), PixelOf(out, 0, 0).r);
}

TEST(JPEGFileTest, BytesOfAnImageAndSavingWithoutOne) {
    TestGWorld image(16, 40, 30);
    // In 16-bit pixels with five bits per channel, 0x7C00 is full red with no green or blue.
    image.Fill(0x7C00);
    Handle bytes = GWorld2JepgH(image.World());
    ASSERT_NE(bytes, nullptr);
    // The cast matters where char is signed: the byte 0xFF would otherwise compare as -1.
    EXPECT_EQ(UInt8((*bytes)[0]), 0xFF);
    EXPECT_EQ(UInt8((*bytes)[1]), 0xD8);
    DisposeHandle(bytes);
    EXPECT_EQ(GWorld2JepgH(nullptr), nullptr);
    ScratchFolder folder;
    EXPECT_EQ(
        SaveJPEG(nullptr, folder.Spec("none.jpg"), 0, FOUR_CHAR_CODE("JPEG"), codecNormalQuality),
        paramErr);
    // The missing image has to be noticed before the file is created, or an empty one would be
    // left behind.
    EXPECT_FALSE(folder.Exists("none.jpg"));
    ASSERT_EQ(SaveJPEG(image.World(), folder.Spec("red.jpg"), 0, FOUR_CHAR_CODE("JPEG"),
                       codecNormalQuality),
              noErr);
    GWorldPtr out = nullptr;
    ASSERT_EQ(ReadJPEG(folder.Spec("red.jpg"), &out, 32), noErr);
    UniqueOP read(out);
    // A pixel from the middle of the 40 x 30 image; the limits leave room for the loss of the
    // compression.
    const RGB8 c = PixelOf(out, 20, 15);
    EXPECT_GE(c.r, 250);
    EXPECT_LE(c.g, 5);
}

} // namespace
