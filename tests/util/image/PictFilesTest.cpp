// PICT files: files of netpbm and ImageMagick read as those programs wrote them, our files
// are 512 zero bytes and the picture, short files read as no picture, and damaged files
// never crash the reader.
#include "util/image/PictFileReader.h"

#include "platform/Errors.h"
#include "platform/Memory.h"
#include "platform/files/FinderInfo.h"
#include "platform/quickdraw/GWorlds.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGWorld.h"
#include "tests/util/ImageFixtures.h"
#include "util/image/ImageErrors.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictFiles.h"
#include "util/image/PictImages.h"
#include "util/image/PictureRecording.h"

#include <gtest/gtest.h>

namespace {

TEST(PictFilesTest, FilesOfOtherProgramsReadAsTheyWroteThem) {
    SInt32 width = 0, height = 0;
    const std::vector<UInt32> expected = PpmWords("pict/twelve.ppm", width, height);
    ScratchFolder folder;
    for (const char* name : {"twelve-netpbm.pict", "twelve-direct.pict", "twelve-palette.pict"}) {
        folder.Write(name, FixtureBytes(std::string("pict/") + name));
        GWorldPtr image = nullptr;
        ASSERT_EQ(ReadPICT(folder.Spec(name), &image, 32), noErr) << name;
        EXPECT_EQ(ImageWords(image), expected) << name;
        DisposeOP(image);
        Rect r;
        ASSERT_EQ(getImageRect_PICT(folder.Spec(name), &r), noErr);
        EXPECT_EQ(r.right - r.left, width);
        EXPECT_EQ(r.bottom - r.top, height);
    }
}

TEST(PictFilesTest, SavedFilesAreTheHeaderAndThePictureByteForByte) {
    TestGWorld image(32, 7, 3);
    image.Fill(0x336699);
    PicHandle picture = GWorld2PictH(image.World(), nullptr, nullptr, 72);
    ASSERT_NE(picture, nullptr);
    ScratchFolder folder;
    const FSSpec spec = folder.Spec("saved.pict");
    ASSERT_EQ(SavePictFSSpec(picture, spec, FOUR_CHAR_CODE("Vntl")), noErr);
    const std::string pictureBytes(*picture, std::size_t(GetHandleSize(picture)));
    EXPECT_EQ(folder.Read("saved.pict"), std::string(512, '\0') + pictureBytes);
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(spec, &info), noErr);
    EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("PICT"));
    EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("Vntl"));

    PicHandle back = LoadPictFSSpec(spec);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(*back, std::size_t(GetHandleSize(back))), pictureBytes);
    KillPicture(back);

    // A shorter picture written over a longer file leaves nothing of the old tail.
    TestGWorld small(32, 1, 1);
    PicHandle shorter = GWorld2PictH(small.World(), nullptr, nullptr, 72);
    ASSERT_EQ(SavePictFSSpec(shorter, spec, FOUR_CHAR_CODE("Vntl")), noErr);
    EXPECT_EQ(folder.Read("saved.pict").size(), 512 + std::size_t(GetHandleSize(shorter)));
    KillPicture(shorter);
    KillPicture(picture);
}

TEST(PictFilesTest, HeadersAloneAndMissingFilesAreNoPicture) {
    ScratchFolder folder;
    folder.Write("header.pict", std::string(512, '\0'));
    folder.Write("short.pict", std::string(100, '\0'));
    for (const char* name : {"header.pict", "short.pict", "missing.pict"}) {
        EXPECT_EQ(LoadPictFSSpec(folder.Spec(name)), nullptr) << name;
        GWorldPtr image = nullptr;
        EXPECT_EQ(pictFileFSSpec2GWorld(&image, folder.Spec(name), nullptr, 32), kPictFileReadErr);
        EXPECT_EQ(ReadPICT(folder.Spec(name), &image, 32), kPictFileLoadErr);
        EXPECT_EQ(image, nullptr);
    }
    GWorldPtr image = nullptr;
    EXPECT_EQ(ReadPICT(folder.Spec("header.pict"), &image, 8), paramErr);
}

TEST(PictFilesTest, ImagesTakeTheFrameAtTheOrigin) {
    TestGWorld source(32, 10, 20);
    source.Fill(0xABCDEF);
    PicHandle picture = GWorld2PictH(source.World(), nullptr, nullptr, 72);
    Rect rect{100, 100, 120, 110};
    GWorldPtr image = nullptr;
    pictH2GWorld(picture, &image, &rect, 32);
    ASSERT_NE(image, nullptr);
    Rect bounds;
    GetPortBounds(image, &bounds);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 20);
    EXPECT_EQ(bounds.right, 10);
    EXPECT_EQ(ImageWords(image), std::vector<UInt32>(200, 0xABCDEF));
    // An out image already there is left alone.
    GWorldPtr const before = image;
    pictH2GWorld(picture, &image, nullptr, 32);
    EXPECT_EQ(image, before);
    DisposeOP(image);

    ScratchFolder folder;
    ASSERT_EQ(GWorld2PictFile(source.World(), folder.Spec("frame.pict")), noErr);
    GWorldPtr read = nullptr;
    ASSERT_EQ(ReadPICT(folder.Spec("frame.pict"), &read, 16), noErr);
    GetPortBounds(read, &bounds);
    EXPECT_EQ(bounds.right, 10);
    EXPECT_EQ(bounds.bottom, 20);
    DisposeOP(read);
    KillPicture(picture);
}

TEST(PictFilesTest, AFrameThatHoldsNoPictureMakesNoImage) {
    // A 16-byte version 2 picture: size, frame, version opcode, end opcode.
    auto pictureWith = [](SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
        std::string bytes(2, '\0');
        for (SInt16 v : {top, left, bottom, right}) {
            bytes += char(UInt16(v) >> 8);
            bytes += char(v);
        }
        bytes += std::string("\x00\x11\x02\xff\x00\xff", 6);
        Handle handle = nullptr;
        EXPECT_EQ(PtrToHand(bytes.data(), &handle, SInt32(bytes.size())), noErr);
        return PicHandle(handle);
    };
    const struct {
        const char* what;
        Rect frame;
        bool image;
    } cases[] = {{"honest", {-5, -7, 5, 7}, true},
                 {"empty", {0, 0, 0, 0}, false},
                 {"flat", {3, 0, 3, 50}, false},
                 {"inverted past 16 bits", {30000, 0, -10000, 100}, false},
                 {"inverted sideways", {0, 20000, 10, -20000}, false},
                 {"wider than 16 bits", {0, -32768, 10, 32767}, false},
                 {"taller than any image", {-32768, 0, -1, 10}, false}};
    for (const auto& c : cases) {
        PicHandle picture = pictureWith(c.frame.top, c.frame.left, c.frame.bottom, c.frame.right);
        GWorldPtr image = nullptr;
        pictH2GWorld(picture, &image, nullptr, 32);
        EXPECT_EQ(image != nullptr, c.image) << c.what;
        if (image != nullptr) {
            Rect bounds;
            GetPortBounds(image, &bounds);
            EXPECT_EQ(bounds.right, 14) << c.what;
            EXPECT_EQ(bounds.bottom, 10) << c.what;
        }
        DisposeOP(image);
        KillPicture(picture);
    }
}

TEST(PictFilesTest, DamagedFilesNeverCrashTheReader) {
    constexpr int kRounds = 300;
    constexpr std::size_t kFileHeader = 512;
    ByteMutator mutator(1302);
    const std::string seeds[] = {FixtureBytes("pict/twelve-netpbm.pict"),
                                 FixtureBytes("pict/twelve-direct.pict")};
    ScratchFolder folder;
    for (int round = 0; round < kRounds; ++round) {
        folder.Write("fuzz.pict", mutator.Mutate(seeds[round % 2], kFileHeader));
        GWorldPtr image = nullptr;
        const OSErr err = ReadPICT(folder.Spec("fuzz.pict"), &image, 32);
        EXPECT_EQ(err == noErr, image != nullptr) << "round " << round;
        DisposeOP(image);
    }
}

} // namespace
