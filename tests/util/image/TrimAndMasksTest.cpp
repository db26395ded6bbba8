// Trimming to the content, masks by key colour, threshold, inversion and fading (on wide
// images as on single pixels), and the regions of content.
#include "util/image/TrimAndMasks.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Regions.h"
#include "tests/support/TestGWorld.h"
#include "tests/util/ImageFixtures.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

bool SameRect(const Rect& a, const Rect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST(TrimAndMasksTest, TrimmingFindsTheContent) {
    for (SInt16 depth : {32, 16}) {
        TestGWorld image(depth, 20, 10);
        image.Fill(depth == 32 ? 0xFFFFFF : 0x7FFF);
        GWorldPtr world = image.World();
        Rect content;
        ASSERT_EQ(CGWorldUtil::CalcTrimGWorld(world, content), noErr);
        EXPECT_TRUE(SameRect(content, Rect{-1, -1, -1, -1}));
        GWorldPtr out = nullptr;
        EXPECT_EQ(CGWorldUtil::TrimGWorld(world, out), noErr);
        EXPECT_EQ(out, nullptr);

        image.Set(5, 7, 0);
        ASSERT_EQ(CGWorldUtil::CalcTrimGWorld(world, content), noErr);
        EXPECT_TRUE(SameRect(content, Rect{7, 5, 8, 6}));
        ASSERT_EQ(CGWorldUtil::TrimGWorld(world, out), noErr);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(ImageWords(out), std::vector<UInt32>{0});
        DisposeOP(out);
    }
    GWorldPtr none = nullptr;
    Rect content{1, 1, 1, 1};
    EXPECT_EQ(CGWorldUtil::CalcTrimGWorld(none, content), paramErr);
    EXPECT_TRUE(SameRect(content, Rect{}));
}

TEST(TrimAndMasksTest, TrimmingInPlaceRescales) {
    TestGWorld source(32, 8, 4);
    source.Fill(0x112233);
    GWorldPtr image = nullptr;
    Rect bounds{0, 0, 4, 8};
    image = NewOP(&bounds, nullptr, 32);
    CopyImage(source.World(), image, bounds, bounds);
    Rect to{0, 0, 2, 4};
    ASSERT_EQ(CGWorldUtil::TrimGWorld(&image, nullptr, &to), noErr);
    EXPECT_EQ(ImageWords(image), std::vector<UInt32>(8, 0x112233));
    DisposeOP(image);
}

TEST(TrimAndMasksTest, KeyColourMasks) {
    TestGWorld image(32, 3, 1);
    image.Set(0, 0, 0x040404); // key: 1028 per channel
    image.Set(1, 0, 0x030303); // 771: within a tolerance of 300 below the key
    image.Set(2, 0, 0x050505); // brighter than the key: content
    GWorldPtr world = image.World();
    ASSERT_EQ(CGWorldUtil::ConvertMaskGworld(&world, 0, 0, 100, 300), noErr);
    EXPECT_EQ(ImageWords(world), (std::vector<UInt32>{0xFFFFFF, 0xFFFFFF, 0}));
    // A tolerance below zero leaves no colour to the key, not even its own.
    image.Set(0, 0, 0x040404);
    ASSERT_EQ(CGWorldUtil::ConvertMaskGworld(&world, 0, 0, 100, -1), noErr);
    EXPECT_EQ(ImageWords(world), (std::vector<UInt32>{0, 0, 0}));

    TestGWorld faded(32, 2, 1);
    faded.Set(0, 0, 0xFFFFFF);
    faded.Set(1, 0, 0x000000);
    world = faded.World();
    ASSERT_EQ(CGWorldUtil::ConvertMaskGworld(&world, 0, 0, 50, 0), noErr);
    EXPECT_EQ(faded.Get(1, 0), 0x7F7F7Fu); // 65535 - 0.5 * 65535
    TestGWorld indexed(8, 2, 2);
    world = indexed.World();
    EXPECT_EQ(CGWorldUtil::ConvertMaskGworld(&world, 0, 0, 100, 0), kImageDepthTooLowErr);
}

// Wide rows (walked in blocks) of white with runs of colours and noise.
void FillWideRows(TestGWorld& image, SInt16 depth, std::mt19937& random) {
    const UInt32 white = depth == 32 ? 0xFFFFFF : 0x7FFF;
    const Rect r = image.Bounds();
    for (SInt16 v = 0; v < r.bottom; ++v) {
        UInt32 value = white;
        for (SInt16 h = 0; h < r.right; ++h) {
            if (random() % 23 == 0) value = random() % 3 == 0 ? white : UInt32(random()) & white;
            image.Set(h, v, random() % 7 == 0 ? UInt32(random()) & white : value);
        }
    }
}

TEST(TrimAndMasksTest, WideImagesTrimToTheirContent) {
    std::mt19937 random(5);
    for (SInt16 depth : {32, 16}) {
        const UInt32 white = depth == 32 ? 0xFFFFFF : 0x7FFF;
        for (int round = 0; round < 40; ++round) {
            TestGWorld image(depth, 150, 12);
            image.Fill(white);
            SInt16 top = 12, left = 150, bottom = 0, right = 0;
            for (int k = 0; k < 1 + round % 3; ++k) {
                const SInt16 h = SInt16(random() % 150);
                const SInt16 v = SInt16(random() % 12);
                image.Set(h, v, UInt32(random()) & white & ~1u);
                top = std::min(top, v);
                left = std::min(left, h);
                bottom = std::max<SInt16>(bottom, SInt16(v + 1));
                right = std::max<SInt16>(right, SInt16(h + 1));
            }
            GWorldPtr world = image.World();
            Rect content;
            ASSERT_EQ(CGWorldUtil::CalcTrimGWorld(world, content), noErr);
            EXPECT_TRUE(SameRect(content, Rect{top, left, bottom, right}))
                << "depth " << depth << " round " << round;
        }
    }
}

TEST(TrimAndMasksTest, WideImagesMaskEachPixelAsAlone) {
    std::mt19937 random(7);
    // Greys, and black and white (percent 100).
    for (SInt16 percent : {60, 100})
        for (SInt16 depth : {32, 16}) {
            TestGWorld image(depth, 200, 6);
            FillWideRows(image, depth, random);
            TestGWorld expected(depth, 200, 6);
            TestGWorld alone(depth, 1, 1);
            for (SInt16 v = 0; v < 6; ++v)
                for (SInt16 h = 0; h < 200; ++h) {
                    alone.Set(0, 0, image.Get(h, v));
                    GWorldPtr one = alone.World();
                    // A key outside the image is black, in both.
                    ASSERT_EQ(CGWorldUtil::ConvertMaskGworld(&one, -1, -1, percent, 2000), noErr);
                    expected.Set(h, v, alone.Get(0, 0));
                }
            GWorldPtr world = image.World();
            ASSERT_EQ(CGWorldUtil::ConvertMaskGworld(&world, -1, -1, percent, 2000), noErr);
            EXPECT_EQ(ImageWords(world), ImageWords(expected.World()))
                << "depth " << depth << " percent " << percent;
        }
}

TEST(TrimAndMasksTest, ThresholdInversionAndFading) {
    TestGWorld image(32, 2, 1);
    image.Set(0, 0, 0xFFFFFF);
    image.Set(1, 0, 0x000000);
    GWorldPtr world = image.World();
    ASSERT_EQ(CGWorldUtil::ReversMaskGworld(&world), noErr);
    EXPECT_EQ(ImageWords(world), (std::vector<UInt32>{0, 0xFFFFFF}));
    image.Set(0, 0, 0xFFFFFF);
    image.Set(1, 0, 0x000000);
    ASSERT_EQ(CGWorldUtil::ReversMaskGworld(&world, 50), noErr);
    EXPECT_EQ(ImageWords(world), (std::vector<UInt32>{0x7F7F7F, 0xFFFFFF}));

    image.Set(0, 0, 0x000000);
    image.Set(1, 0, 0xFFFFFF);
    ASSERT_EQ(CGWorldUtil::ReduceMaskColorGworld(&world, 30), noErr);
    EXPECT_EQ(ImageWords(world), (std::vector<UInt32>{0xB3B3B3, 0xFFFFFF})); // 45874

    image.Set(0, 0, 0x808080);
    image.Set(1, 0, 0x7F7F7F);
    ASSERT_EQ(CGWorldUtil::ConvertMaskGworld(&world, RGBColor{0x7F7F, 0x7F7F, 0x7F7F}), noErr);
    EXPECT_EQ(ImageWords(world), (std::vector<UInt32>{0xFFFFFF, 0}));
}

TEST(TrimAndMasksTest, RegionsOfContent) {
    TestGWorld image(32, 6, 6);
    image.Fill(0xFFFFFF);
    for (SInt16 v = 2; v < 4; ++v)
        for (SInt16 h = 1; h < 5; ++h)
            image.Set(h, v, 0x000080);
    RgnHandle region = CGWorldUtil::makeGWorld2MaskRgn(image.World(), image.Bounds());
    ASSERT_NE(region, nullptr);
    Rect box;
    GetRegionBounds(region, &box);
    EXPECT_TRUE(SameRect(box, Rect{2, 1, 4, 5}));

    Rect from{0, 0, 10, 10}, to{10, 10, 30, 30};
    RgnHandle mapped = CGWorldUtil::mapClipMaskRgn(region, from, to);
    ASSERT_NE(mapped, nullptr);
    GetRegionBounds(mapped, &box);
    EXPECT_TRUE(SameRect(box, Rect{10, 10, 14, 18}));
    EXPECT_TRUE(SameRect(from, Rect{1, 1, 9, 9}));
    EXPECT_TRUE(SameRect(to, Rect{11, 11, 29, 29}));
    DisposeRgn(mapped);
    DisposeRgn(region);

    image.Fill(0xFFFFFF);
    EXPECT_EQ(CGWorldUtil::makeGWorld2MaskRgn(image.World(), image.Bounds()), nullptr);
}

} // namespace
