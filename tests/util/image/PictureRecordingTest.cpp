// Images recorded as pictures and drawn back, pictures redrawn at a new size, and the
// colour operations on image pixels.
#include "util/image/PictureRecording.h"

#include "platform/Errors.h"
#include "platform/quickdraw/ColorTables.h"
#include "platform/quickdraw/GWorlds.h"
#include "tests/support/TestGWorld.h"
#include "tests/util/ImageFixtures.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/ColorOperations.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictImages.h"

#include <gtest/gtest.h>

namespace {

UniqueOP Drawn(PicHandle picture) {
    GWorldPtr image = nullptr;
    pictH2GWorld(picture, &image, nullptr, 32);
    return UniqueOP(image);
}

void FillGradient(TestGWorld& image) {
    const Rect r = image.Bounds();
    for (SInt16 v = 0; v < r.bottom; ++v)
        for (SInt16 h = 0; h < r.right; ++h)
            image.Set(h, v, UInt32(h << 16 | v << 8 | (h ^ v)));
}

TEST(PictureRecordingTest, WholeImagesDrawBackAndEmptyFramesGiveNone) {
    TestGWorld image(32, 100, 50);
    FillGradient(image);
    PicHandle picture = GWorld2PictH(image.World(), nullptr, nullptr, 72);
    ASSERT_NE(picture, nullptr);
    const Rect frame = PictureFrame(picture);
    EXPECT_EQ(frame.right, 100);
    EXPECT_EQ(frame.bottom, 50);
    const UniqueOP back = Drawn(picture);
    EXPECT_EQ(ImageWords(back.get()), ImageWords(image.World()));
    KillPicture(picture);

    Rect empty{0, 0, 0, 0};
    EXPECT_EQ(GWorld2PictH(image.World(), &empty, nullptr, 72), nullptr);
    EXPECT_EQ(GWorld2PictH(nullptr, nullptr, nullptr, 72), nullptr);
}

TEST(PictureRecordingTest, ScaledAndPartialRecordings) {
    TestGWorld image(32, 200, 100);
    image.Fill(0x0000FF);
    for (SInt16 v = 10; v < 60; ++v)
        for (SInt16 h = 10; h < 110; ++h)
            image.Set(h, v, 0xFF0000);
    // The source area 100 x 50 stretched over the whole frame of the image's bounds.
    Rect source{10, 10, 60, 110};
    PicHandle partial = GWorldRect2PictH(image.World(), &source, nullptr);
    const Rect frame = PictureFrame(partial);
    EXPECT_EQ(frame.right, 200);
    EXPECT_EQ(frame.bottom, 100);
    EXPECT_EQ(ImageWords(Drawn(partial).get()), std::vector<UInt32>(200 * 100, 0xFF0000));
    KillPicture(partial);

    Rect scaled{0, 0, 50, 100};
    PicHandle half = GWorld2PictH(image.World(), nullptr, &scaled, 72);
    ASSERT_NE(half, nullptr);
    const UniqueOP back = Drawn(half);
    const ImagePixels pixels(back.get());
    EXPECT_EQ(pixels.Width(), 200); // framed by the image's bounds
    EXPECT_EQ(pixels.Load(40, 40), 0xFF0000u);
    EXPECT_EQ(pixels.Load(150, 80), 0xFFFFFFu); // the copy fills the scaled rectangle only
    KillPicture(half);

    // Mapped to the grey table: red becomes a grey.
    PicHandle grey = GWorld2ClutPictH(image.World(), image.Bounds(), 72, kGray256CTableID);
    const UInt32 mapped = ImagePixels(Drawn(grey).get()).Load(20, 20);
    EXPECT_EQ(mapped & 0xFF, (mapped >> 8) & 0xFF);
    EXPECT_EQ(mapped & 0xFF, (mapped >> 16) & 0xFF);
    KillPicture(grey);
}

TEST(PictureRecordingTest, ResizedPicturesAreRedrawnAtTheOrigin) {
    TestGWorld image(32, 40, 20);
    image.Fill(0x445566);
    Handle picture = GWorld2PictH(image.World(), nullptr, nullptr, 72);
    ResizePicHandleFrame(picture, Rect{5, 5, 15, 25});
    ASSERT_NE(picture, nullptr);
    const Rect frame = PictureFrame(picture);
    EXPECT_EQ(frame.right, 20);
    EXPECT_EQ(frame.bottom, 10);
    EXPECT_EQ(ImageWords(Drawn(picture).get()), std::vector<UInt32>(200, 0x445566));
    KillPicture(picture);
}

TEST(ColorOperationsTest, ReduceGworldScalesGreysAndInverts) {
    struct Case {
        SInt16 percent;
        UInt8 grey;
        UInt8 invert;
        UInt32 in;
        UInt32 out;
    };
    const Case cases[] = {
        {100, 1, 0, 0xFF0000, 0x555555}, // (65535 + 0 + 0) / 3 = 21845
        {100, 1, 1, 0xFF0000, 0xAAAAAA}, // 65535 - 21845 = 43690
        {50, 0, 0, 0xFF8040, 0x7F4020},  // every 16-bit channel halved
        {150, 0, 0, 0x123456, 0x123456}, // above 100 without grey acts as 100
    };
    for (const Case& c : cases) {
        TestGWorld image(32, 2, 2);
        image.Fill(c.in);
        GWorldPtr world = image.World();
        ASSERT_EQ(CGWorldUtil::ReduceGworld(&world, c.percent, c.grey, c.invert), noErr);
        EXPECT_EQ(image.Get(1, 1), c.out) << c.percent << " " << int(c.grey);
    }
    TestGWorld indexed(8, 2, 2);
    GWorldPtr world = indexed.World();
    EXPECT_EQ(CGWorldUtil::ReduceGworld(&world, 50, 0, 0), kImageDepthTooLowErr);
    EXPECT_EQ(CGWorldUtil::ReduceGworld(nullptr, 50, 0, 0), paramErr);
}

TEST(ColorOperationsTest, ColourReplacementAndRamps) {
    TestGWorld image(16, 3, 1);
    image.Set(0, 0, 0x7C00);
    image.Set(1, 0, 0x7C01);
    GWorldPtr world = image.World();
    const RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
    ASSERT_EQ(CGWorldUtil::ConvertColorGworld(&world, red, blue, 0), noErr);
    EXPECT_EQ(image.Get(0, 0), 0x001Fu);
    EXPECT_EQ(image.Get(1, 0), 0x7C01u);

    RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    SInt32 r = 0, g = 0, b = 0;
    CGWorldUtil::getSubRGBColor(4, &black, &white, &r, &g, &b);
    EXPECT_EQ(r, 16383);
    EXPECT_EQ(b, 16383);
}

TEST(ColorOperationsTest, FillSimilarColourOnlyWhereBothImagesHavePixels) {
    TestGWorld source(32, 4, 4);
    TestGWorld small(32, 2, 2);
    source.Fill(0x00FF00);
    small.Fill(0);
    FillSimilarColro(source.World(), small.World(), RGBColor{0, 0xFFFF, 0}, RGBColor{0xFFFF, 0, 0},
                     1);
    EXPECT_EQ(ImageWords(small.World()), std::vector<UInt32>(4, 0xFF0000));
}

TEST(ColorOperationsTest, DeepMaskFadesTowardWhite) {
    for (SInt16 percent : {100, 0}) {
        TestGWorld image(32, 3, 3);
        image.Fill(0x204060);
        DeepMaskGworld(image.World(), percent);
        EXPECT_EQ(image.Get(1, 1), percent == 100 ? 0x204060u : 0xFFFFFFu);
    }
    TestGWorld image(32, 3, 3);
    image.Fill(0x000000);
    ASSERT_EQ(ChangeGWorldPixcelRGB(image.World(), 100, 100, 100, 0), noErr);
    EXPECT_EQ(image.Get(0, 0), 0u);
}

} // namespace
