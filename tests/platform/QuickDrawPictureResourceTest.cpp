// 'PICT' resources: PNG files under pictures/ become recorded pictures of their pixels,
// reached through the resource chain with GetPicture.
#include "platform/Errors.h"
#include "platform/bundle/AppBundle.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/resources/CAppResources.h"
#include "platform/resources/PictureResource.h"
#include "platform/resources/ResourceManager.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGWorld.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class PictureResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(folder.PathOf("pictures"));
        std::ifstream png(testpaths::SourceDir() /
                              "tests/util/fixtures/png/six-colours-palette.png",
                          std::ios::binary);
        std::stringstream bytes;
        bytes << png.rdbuf();
        folder.Write("pictures/128.png", bytes.str());
        folder.Write("pictures/129.png", "not a png");
        AppBundle::SetResourceFolder(folder.Path());
    }
    void TearDown() override { AppBundle::SetResourceFolder(""); }

    ScratchFolder folder;
};

TEST_F(PictureResourceTest, PngFilesBecomePicturesOfTheirPixels) {
    std::string bytes;
    ASSERT_EQ(CAppResources::Load(kPictureResourceType, 128, bytes), noErr);
    PicHandle picture = GetPicture(128);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::string(*picture, std::size_t(GetHandleSize(picture))), bytes);
    const Rect frame = PictureFrame(picture);
    EXPECT_EQ(frame.right, 5);
    EXPECT_EQ(frame.bottom, 3);
    TestGWorld image(32, 5, 3);
    {
        SavedGWorld saved(image.World());
        DrawPicture(picture, &frame);
    }
    EXPECT_EQ(image.Get(0, 0), 0xFF0000u); // the first pixels of the netpbm source
    EXPECT_EQ(image.Get(4, 1), 0x804020u);
    ReleaseResource(picture);

    EXPECT_EQ(CAppResources::Load(kPictureResourceType, 129, bytes), paramErr);
    EXPECT_EQ(GetPicture(130), nullptr);
}

} // namespace
