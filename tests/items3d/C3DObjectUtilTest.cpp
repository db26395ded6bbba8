// Texture pixels from and to picture data, the texture size limit, and the PNG conversions
// of pictures that reach these helpers through the utility library's hook.
#include "items3d/C3DObjectUtil.h"

#include "platform/quickdraw/GWorlds.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGWorld.h"
#include "util/CPng.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictureRecording.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class C3DObjectUtilTest : public ::testing::Test {
protected:
    void SetUp() override { C3DObjectUtil::RegisterWithUtil(); }
};

std::string PictureBytes(GWorldPtr image) {
    PicHandle picture = GWorld2PictH(image, nullptr, nullptr, 72);
    std::string bytes(*picture, std::size_t(GetHandleSize(picture)));
    KillPicture(picture);
    return bytes;
}

TEST_F(C3DObjectUtilTest, PicturesBecomePixelsWithOrWithoutTheFileHeader) {
    TestGWorld image(32, 3, 2);
    image.Fill(0x102030);
    image.Set(2, 1, 0xFFEEDD);
    const std::string bare = PictureBytes(image.World());
    for (const std::string& bytes : {bare, std::string(512, '\0') + bare}) {
        for (SInt32 components : {3, 4}) {
            SInt32 width = 0, height = 0;
            unsigned char* pixels = nullptr;
            C3DObjectUtil::createPICTData2Pixels(bytes.data(), SInt32(bytes.size()), width, height,
                                                 components, pixels, false, 0);
            ASSERT_NE(pixels, nullptr);
            EXPECT_EQ(width, 3);
            EXPECT_EQ(height, 2);
            EXPECT_EQ(pixels[0], 0x10);
            EXPECT_EQ(pixels[2], 0x30);
            const unsigned char* last = pixels + 5 * components;
            EXPECT_EQ(last[0], 0xFF);
            EXPECT_EQ(last[2], 0xDD);
            EXPECT_EQ(components == 4 ? last[3] : 0xFF, 0xFF);
            std::free(pixels);
        }
    }
    SInt32 width = 0, height = 0;
    unsigned char* pixels = nullptr;
    C3DObjectUtil::createPICTData2Pixels("junk", 4, width, height, 3, pixels, false, 0);
    EXPECT_EQ(pixels, nullptr);
}

TEST_F(C3DObjectUtilTest, LargePicturesAreReducedToTheTextureLimit) {
    TestGWorld image(32, 512, 256);
    image.Fill(0x00FF00);
    std::string png;
    GWorldPtr world = image.World();
    ASSERT_TRUE(CPng::GWorld2Png(world, png));
    SInt32 width = 0, height = 0, depth = 0;
    std::string rows;
    ASSERT_TRUE(
        CPng::Png2PlaneImageData(png.data(), SInt32(png.size()), &width, &height, &depth, rows));
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 128);
    EXPECT_EQ(depth, 3);
}

TEST_F(C3DObjectUtilTest, PngAndPicturesRoundTrip) {
    const unsigned char rows[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7};
    std::string png;
    ASSERT_GT(CPng::PlaneImageData2Png(reinterpret_cast<const char*>(rows), 12, 2, 2, 3, png), 0);
    Handle picture = CPng::Png2PictH(png);
    ASSERT_NE(picture, nullptr);
    std::string back;
    ASSERT_TRUE(CPng::PictH2Png(picture, back));
    std::string backRows;
    ASSERT_TRUE(CPng::Png2PlaneImageData(back.data(), SInt32(back.size()), nullptr, nullptr,
                                         nullptr, backRows));
    EXPECT_EQ(backRows, std::string(reinterpret_cast<const char*>(rows), 12));
    DisposeHandle(picture);
}

TEST_F(C3DObjectUtilTest, FullPathOfAnFSSpec) {
    ScratchFolder folder;
    std::string path = "old";
    EXPECT_TRUE(C3DObjectUtil::FSpGetFullPath(folder.Spec("a.png"), path));
    EXPECT_EQ(path, folder.PathOf("a.png"));
}

} // namespace
