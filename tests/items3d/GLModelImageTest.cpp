// Texture images: texture sizes, alpha from 8-bit RGBA PNG files only, other formats.
#include "items3d/import/GLModel.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Writes small PNG files into a scratch folder, loads them with GLModel::RoadImageFile and checks
// the size and bytes of the bitmap that comes back. Pixels are compared as four bytes per texel in
// the order red, green, blue, alpha. A file that cannot be loaded must give a null pointer, so the
// tests assert on the pointer before they look inside it.
constexpr unsigned kHalfRed = 0xFF000080;
constexpr unsigned kGreen = 0x00FF00FF;

TEST(GLModelImageTest, TextureSizesFollowTheImageSize) {
    ScratchFolder folder;
    // Each row is file width, file height, expected width, expected height. In these rows a side
    // becomes the largest power of two strictly below it, but not less than 64: 300 gives 256, 256
    // gives 128, 20 gives 64.
    const int cases[][4] = {{300, 100, 256, 64}, {256, 256, 128, 128}, {200, 50, 128, 64},
                            {20, 20, 64, 64}, {129, 128, 128, 64}};
    for (const auto& c : cases) {
        const std::string path = folder.PathOf("i.png");
        ASSERT_TRUE(importtest::WritePng(path, c[0], c[1],
                                         importtest::TwoColourPixels(c[0], c[1], kGreen, kGreen)));
        std::unique_ptr<GLModel::Bitmap> bitmap = GLModel::RoadImageFile(path.c_str());
        ASSERT_NE(bitmap, nullptr) << c[0] << "x" << c[1];
        EXPECT_EQ(bitmap->width, c[2]);
        EXPECT_EQ(bitmap->height, c[3]);
        EXPECT_EQ(bitmap->pixels.size(), std::size_t(c[2]) * c[3] * 4);
    }
}

TEST(GLModelImageTest, OnlyRgbaPngFilesKeepTheirAlpha) {
    ScratchFolder folder;
    const auto pixels = importtest::TwoColourPixels(64, 64, kHalfRed, kGreen);
    struct Case {
        const char* name;
        bool alpha;
        unsigned char topAlpha;
    };
    // "c.Png" is written with alpha yet must load opaque: the mixed-case ending does not count as
    // PNG here, while ".png" and ".PNG" do.
    const Case cases[] = {{"a.png", true, 0x80}, {"b.PNG", true, 0x80}, {"c.Png", true, 255},
                          {"d.png", false, 255}};
    for (const Case& c : cases) {
        ASSERT_TRUE(importtest::WritePng(folder.PathOf(c.name), 64, 64, pixels, c.alpha));
        std::unique_ptr<GLModel::Bitmap> bitmap = GLModel::RoadImageFile(folder.PathOf(c.name).c_str());
        ASSERT_NE(bitmap, nullptr) << c.name;
        // The first texel is the image's top-left one.
        EXPECT_EQ(bitmap->pixels[0], 255) << c.name;
        EXPECT_EQ(bitmap->pixels[3], c.topAlpha) << c.name;
        EXPECT_EQ(bitmap->pixels[bitmap->pixels.size() - 1], 255) << c.name;
        EXPECT_EQ(bitmap->pixels[bitmap->pixels.size() - 3], 255) << c.name;  // green
    }
}

TEST(GLModelImageTest, OtherFormatsAndFailures) {
    const std::string tga = importtest::kColladaModels + "/duckCM.tga";
    std::unique_ptr<GLModel::Bitmap> duck = GLModel::RoadImageFile(tga.c_str());
    ASSERT_NE(duck, nullptr);
    EXPECT_EQ(duck->width, 256);
    EXPECT_EQ(duck->pixels[3], 255);
    ScratchFolder folder;
    // The eight signature bytes are right and only what follows is broken, so checking the
    // signature alone would not reject this file.
    folder.Write("bad.png", "\x89PNG\r\n\x1a\nnot really");
    EXPECT_EQ(GLModel::RoadImageFile(folder.PathOf("bad.png").c_str()), nullptr);
    EXPECT_EQ(GLModel::RoadImageFile(folder.PathOf("missing.jpg").c_str()), nullptr);
    EXPECT_EQ(GLModel::RoadImageFile(nullptr), nullptr);
}

} // namespace
