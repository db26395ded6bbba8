// Picture file transforms: mirrored, turned and re-coloured pictures written as files.
#include "util/image/PictTransforms.h"

#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "platform/quickdraw/ColorTables.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGWorld.h"
#include "tests/util/ImageFixtures.h"
#include "util/image/ImageErrors.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictFileReader.h"
#include "util/image/PictFiles.h"
#include "util/image/PictureRecording.h"

#include <gtest/gtest.h>

namespace {

class PictTransformsTest : public ::testing::Test {
protected:
    // A 3 x 2 picture: row 0 is 1, 2, 3 and row 1 is 4, 5, 6 (as 0x0000nn).
    void SetUp() override {
        TestGWorld image(32, 3, 2);
        for (SInt16 i = 0; i < 6; ++i)
            image.Set(SInt16(i % 3), SInt16(i / 3), UInt32(i + 1));
        picture = GWorld2PictH(image.World(), nullptr, nullptr, 72);
        ASSERT_EQ(GWorld2PictFile(image.World(), folder.Spec("source.pict")), noErr);
    }
    void TearDown() override { KillPicture(picture); }

    std::vector<UInt32> Result(const std::string& name) {
        GWorldPtr image = nullptr;
        EXPECT_EQ(ReadPICT(folder.Spec(name), &image, 32), noErr);
        std::vector<UInt32> words = ImageWords(image);
        DisposeOP(image);
        return words;
    }

    ScratchFolder folder;
    PicHandle picture = nullptr;
};

TEST_F(PictTransformsTest, MirroredAndTurnedPictures) {
    Str255 mirrored, turned, source;
    StringToPascal(folder.PathOf("mirrored.pict"), mirrored);
    StringToPascal(folder.PathOf("turned.pict"), turned);
    StringToPascal(folder.PathOf("source.pict"), source);
    ASSERT_EQ(ReversPict(picture, 'H', mirrored), noErr);
    EXPECT_EQ(Result("mirrored.pict"), (std::vector<UInt32>{3, 2, 1, 6, 5, 4}));
    ASSERT_EQ(RotateFilePict(90, source, turned), noErr);
    EXPECT_EQ(Result("turned.pict"), (std::vector<UInt32>{4, 1, 5, 2, 6, 3}));

    EXPECT_EQ(RotatePict(picture, 45, turned), kQuarterAngleErr);
    Str255 missing;
    StringToPascal(folder.PathOf("missing.pict"), missing);
    EXPECT_EQ(ReversFilePict('V', missing, mirrored), kPictFileReadErr);
}

TEST_F(PictTransformsTest, RecolouredPictures) {
    Str255 source, cleared, grey;
    StringToPascal(folder.PathOf("source.pict"), source);
    StringToPascal(folder.PathOf("cleared.pict"), cleared);
    StringToPascal(folder.PathOf("grey.pict"), grey);
    ASSERT_EQ(ChangeColorFilePict(0, source, cleared), noErr);
    EXPECT_EQ(Result("cleared.pict"), (std::vector<UInt32>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(ChangePictCLUT(source, grey, kGray256CTableID), noErr);
    EXPECT_EQ(Result("grey.pict").size(), 6u);
    EXPECT_EQ(ChangePictCLUT(source, grey, 12345), kNoColorTableErr);
}

// A picture file whose inverted frame looks 10 wide when moved to the origin in 16 bits: it
// holds no picture, and no transform writes one for it.
TEST_F(PictTransformsTest, FramesThatWrapWhenMovedAreRefused) {
    // A version 1 picture that only ends: size, frame (0, 32767, 2, -32759), version, end.
    const std::string header(512, '\0');
    folder.Write("wraps.pict", header + std::string("\x00\x0D\x00\x00\x7F\xFF\x00\x02\x80\x09"
                                                   "\x11\x01\xFF", 13));
    Str255 source, result;
    StringToPascal(folder.PathOf("wraps.pict"), source);
    StringToPascal(folder.PathOf("result.pict"), result);
    EXPECT_EQ(ReversFilePict('H', source, result), kNoPictureErr);
    EXPECT_EQ(RotateFilePict(90, source, result), kNoPictureErr);
    EXPECT_EQ(RotateFilePict(180, source, result), kNoPictureErr);
    EXPECT_EQ(ChangeColorFilePict(0, source, result), kNoPictureErr);
    EXPECT_FALSE(folder.Exists("result.pict"));
}

} // namespace
