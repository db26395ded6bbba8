// The front of the image files: recognition order, reading every format through one
// entry, measuring, and saving by rename in the three written formats.
#include "util/image/GraphicFiles.h"

#include "platform/Errors.h"
#include "platform/files/CSidecar.h"
#include "platform/files/FinderInfo.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StFileSizeLimit.h"
#include "tests/support/TestGWorld.h"
#include "tests/util/image/ImageFixtures.h"
#include "util/CQuickTimeUtil.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

TEST(GraphicFilesTest, RecognitionOrderAndReadingThroughOneEntry) {
    struct Case {
        const char* file;
        SInt16 format;
        const char* expected;
        int tolerance;
    } cases[] = {
        {"base.jpg", kGraphicJPEG, "base.jpg.ppm", 2},
        {"netpbm.pict", kGraphicPICT, "rgb.ppm", 0},
        {"rgb24.bmp", kGraphicBMP, "rgb.ppm", 0},
        {"rgb-mm.tif", kGraphicTIFF, "rgb.ppm", 0},
        {"rgb-lzw.tif", kGraphicImporter, "rgb.ppm", 0},
        {"rgb.png", kGraphicImporter, "rgb.ppm", 0},
        {"rgb.gif", kGraphicImporter, "rgb.ppm", 0},
    };
    for (const Case& c : cases) {
        const FSSpec spec = FixtureSpec(c.file);
        EXPECT_EQ(isSupportedGraphicFormat(spec), c.format) << c.file;
        GWorldPtr out = nullptr;
        ASSERT_EQ(CGraphicUtil::ReadGraphicFile(spec, &out, 32), noErr) << c.file;
        UniqueOP image(out);
        const int difference = ImageDifference(out, ReadNetpbm(c.expected));
        EXPECT_GE(difference, 0) << c.file;
        EXPECT_LE(difference, c.tolerance) << c.file;
        Rect r{};
        ASSERT_EQ(GetImageRect(spec, c.format, &r), noErr) << c.file;
        EXPECT_EQ(r.right - r.left, 13) << c.file;
        EXPECT_EQ(r.bottom - r.top, 7) << c.file;
    }
}

TEST(GraphicFilesTest, JPEGIsTestedBeforeTheFinderType) {
    ScratchFolder folder;
    folder.Write("photo", ImageFixtureBytes("base.jpg"));
    FInfo info;
    info.fdType = FOUR_CHAR_CODE("PICT");
    ASSERT_EQ(FSpSetFInfo(folder.Spec("photo"), &info), noErr);
    EXPECT_EQ(isSupportedGraphicFormat(folder.Spec("photo")), kGraphicJPEG);
    EXPECT_EQ(getGraphicFileType(FixtureSpec("rgb-ii.tif")), kGraphicTIFF);
    EXPECT_EQ(getGraphicFileType(FixtureSpec("rgb.tga")), kGraphicTGA);
    EXPECT_EQ(getGraphicFileType(FixtureSpec("rgb.png")), kGraphicUnknown);
}

TEST(GraphicFilesTest, RefusalsBeforeAnyReader) {
    ScratchFolder folder;
    folder.Write("notes.txt", "not a picture at all");
    GWorldPtr out = nullptr;
    EXPECT_EQ(ReadGraphicFile(folder.Spec("missing.jpg"), &out, 24), paramErr);
    EXPECT_EQ(ReadGraphicFile(folder.Spec("notes.txt"), &out, 32), kImageFormatErr);
    EXPECT_EQ(CGraphicUtil::ReadGraphicFile(folder.Spec("notes.txt"), &out, 32), kImageFormatErr);
    EXPECT_EQ(isSupportedGraphicFormat(folder.Spec("notes.txt")), kGraphicUnknown);
    Rect r{1, 2, 3, 4};
    EXPECT_EQ(GetImageRect(folder.Spec("notes.txt"), kGraphicBMP, &r), kImageHeaderErr);
    EXPECT_EQ(GetImageRect(FixtureSpec("rgb24.bmp"), kGraphicTGA, &r), kImageFormatErr);
    EXPECT_EQ(r.left, 2);
}

TEST(GraphicFilesTest, SavesInTheThreeFormatsByRename) {
    ScratchFolder folder;
    TestGWorld image(32, 20, 10);
    image.Fill(0x0000FF00);
    GWorldPtr world = image.World();
    struct Case {
        const char* name;
        SInt16 format;
        OSType type;
    } cases[] = {{"a.jpg", kGraphicJPEG, FOUR_CHAR_CODE("JPEG")},
                 {"a.pict", kGraphicPICT, kUnknownType},
                 {"a.bmp", kGraphicBMP, kUnknownType}};
    for (const Case& c : cases) {
        const FSSpec spec = folder.Spec(c.name);
        ASSERT_EQ(SaveGraphicFile(spec, &world, c.format), noErr) << c.name;
        FInfo info;
        ASSERT_EQ(FSpGetFInfo(spec, &info), noErr);
        EXPECT_EQ(info.fdType, c.type) << c.name;
        EXPECT_EQ(isSupportedGraphicFormat(spec), c.format) << c.name;
        GWorldPtr out = nullptr;
        ASSERT_EQ(ReadGraphicFile(spec, &out, 32), noErr) << c.name;
        UniqueOP back(out);
        const RGB8 p = PixelOf(out, 10, 5);
        EXPECT_LE(p.r, 3) << c.name;
        EXPECT_GE(p.g, 252) << c.name;
    }
    // TIFF is not written: no file. A failed save leaves the old file as it was.
    EXPECT_EQ(SaveGraphicFile(folder.Spec("a.tif"), &world, kGraphicTIFF), kImageFormatErr);
    EXPECT_FALSE(folder.Exists("a.tif"));
    const std::string before = folder.Read("a.bmp");
    TestGWorld shallow(8, 4, 4);
    GWorldPtr bad = shallow.World();
    EXPECT_EQ(SaveGraphicFile(folder.Spec("a.bmp"), &bad, kGraphicBMP), kImageDepthTooLowErr);
    EXPECT_EQ(folder.Read("a.bmp"), before);
}

TEST(GraphicFilesTest, APictureTakesItsPlaceWithItsFinderInformationOrNotAtAll) {
    TestGWorld image(32, 20, 10);
    image.Fill(0x0000FF00);
    GWorldPtr world = image.World();
    constexpr OSType kOldType = FOUR_CHAR_CODE("Cust");
    constexpr OSType kOldCreator = FOUR_CHAR_CODE("Vntl");
    constexpr UInt16 kUsersFlag = 0x0400;
    const std::string old = "the old picture";
    struct Case {
        const char* name;
        SInt16 format;
        OSType newType, newCreator;           // of a new file, or one whose sidecar is damaged
        OSType replacedType, replacedCreator; // of a file that had its own
    } cases[] = {
        {"a.jpg", kGraphicJPEG, FOUR_CHAR_CODE("JPEG"), kUnknownType, FOUR_CHAR_CODE("JPEG"),
         kUnknownType},
        {"a.pict", kGraphicPICT, kUnknownType, 0, kOldType, kOldCreator},
        {"a.bmp", kGraphicBMP, kUnknownType, 0, kOldType, kOldCreator},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const FSSpec spec = folder.Spec(c.name);
        const std::string sidecar = std::string("._") + c.name;
        const auto expectFinderInfo = [&](OSType type, OSType creator, UInt16 flags) {
            FInfo info;
            ASSERT_EQ(FSpGetFInfo(spec, &info), noErr) << c.name;
            EXPECT_EQ(info.fdType, type) << c.name;
            EXPECT_EQ(info.fdCreator, creator) << c.name;
            EXPECT_EQ(info.fdFlags, flags) << c.name;
            EXPECT_EQ(isSupportedGraphicFormat(spec), c.format) << c.name;
        };

        // A folder stands where the sidecar must go: the old picture stays, and so does a
        // missing one.
        ASSERT_EQ(mkdir(folder.PathOf(sidecar).c_str(), 0755), 0);
        folder.Write(c.name, old);
        EXPECT_EQ(SaveGraphicFile(spec, &world, c.format), CSidecar::kPlaceTakenErr) << c.name;
        EXPECT_TRUE(folder.Read(c.name) == old) << c.name << ": the old picture was replaced";
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{sidecar, c.name})) << c.name;
        ASSERT_EQ(unlink(folder.PathOf(c.name).c_str()), 0);
        EXPECT_EQ(SaveGraphicFile(spec, &world, c.format), CSidecar::kPlaceTakenErr) << c.name;
        EXPECT_EQ(folder.Names(), std::vector<std::string>{sidecar}) << c.name;
        ASSERT_EQ(rmdir(folder.PathOf(sidecar).c_str()), 0);

        // A damaged (empty) sidecar is replaced with the picture.
        folder.Write(c.name, old);
        folder.Write(sidecar, "");
        ASSERT_EQ(SaveGraphicFile(spec, &world, c.format), noErr) << c.name;
        expectFinderInfo(c.newType, c.newCreator, 0);

        // A picture replaced keeps its flags, and its type and creator where the format does.
        FInfo own;
        own.fdType = kOldType;
        own.fdCreator = kOldCreator;
        own.fdFlags = kUsersFlag;
        ASSERT_EQ(FSpSetFInfo(spec, &own), noErr);
        ASSERT_EQ(SaveGraphicFile(spec, &world, c.format), noErr) << c.name;
        expectFinderInfo(c.replacedType, c.replacedCreator, kUsersFlag);
    }
}

TEST(GraphicFilesTest, ADiskThatFillsBeforeTheFinderInformationLeavesNoPicture) {
    // One pixel of BMP (60 bytes) fits, its sidecar (longer) does not.
    TestGWorld image(32, 1, 1);
    GWorldPtr world = image.World();
    ScratchFolder folder;
    {
        StFileSizeLimit limit(64);
        EXPECT_EQ(SaveGraphicFile(folder.Spec("dot.bmp"), &world, kGraphicBMP), fsDataTooBigErr);
    }
    EXPECT_TRUE(folder.Names().empty());
}

TEST(GraphicFilesTest, TheImporterDrawsVersionOnePictFiles) {
    // 8 x 2, one BitsRect of 1-bit rows: the left half of row 0 black, the right half of row 1.
    std::string pict(512, '\0');
    const std::string frame{0, 0, 0, 0, 0, 2, 0, 8};
    pict += std::string{0, 0} + frame + std::string{0x11, 0x01};
    pict += std::string{char(0x90), 0, 1} + frame + frame + frame + std::string{0, 0};
    pict += std::string{char(0xF0), 0x0F, char(0xFF)};
    ScratchFolder folder;
    folder.Write("old.pict", pict);
    GWorldPtr out = nullptr;
    ASSERT_EQ(CQuickTimeUtil::ReadGraphicsImporterForFile(folder.Spec("old.pict"), &out, nullptr),
              noErr);
    UniqueOP image(out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PixelOf(out, 0, 0), (RGB8{0, 0, 0}));
    EXPECT_EQ(PixelOf(out, 7, 0), (RGB8{255, 255, 255}));
    EXPECT_EQ(PixelOf(out, 7, 1), (RGB8{0, 0, 0}));
    EXPECT_EQ(isSupportedGraphicFormat(folder.Spec("old.pict")), kGraphicImporter);
}

} // namespace
