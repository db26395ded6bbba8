// CopyBits, CopyMask and CopyDeepMask: nearest-neighbour scaling, depth conversion,
// transfer modes, masks, mask regions and the port's clip.
#include "platform/Errors.h"
#include "platform/quickdraw/ColorTables.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/DirectPixels.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/QDError.h"
#include "platform/quickdraw/Regions.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "tests/support/TestGWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UInt32 kWhite32 = 0x00FFFFFF;
constexpr UInt32 kBlack32 = 0;

// Copies the whole of src onto the whole of dst in dst's port.
void CopyAll(const TestGWorld& src, TestGWorld& dst, SInt16 mode = srcCopy,
             RgnHandle maskRgn = nullptr) {
    SavedGWorld port(dst.World());
    const Rect s = src.Bounds();
    const Rect d = dst.Bounds();
    CopyBits(src.Bits(), dst.Bits(), &s, &d, mode, maskRgn);
}

// A one-row 32-bit image holding the values.
void FillRow(TestGWorld& image, const std::vector<UInt32>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        image.Set(SInt16(i), 0, values[i]);
}

} // namespace

TEST(QuickDrawCopyBits, ScalingPicksTheNearestNeighbourPixels) {
    struct Case {
        SInt16 srcWidth;
        SInt16 dstWidth;
        std::vector<UInt32> expected; // source columns picked, left to right
    };
    for (const Case& c : {Case{4, 8, {0, 0, 1, 1, 2, 2, 3, 3}}, Case{8, 3, {0, 2, 5}},
                          Case{5, 5, {0, 1, 2, 3, 4}}, Case{3, 7, {0, 0, 0, 1, 1, 2, 2}}}) {
        TestGWorld src(32, c.srcWidth, 1);
        TestGWorld dst(32, c.dstWidth, 1);
        for (SInt16 h = 0; h < c.srcWidth; ++h)
            src.Set(h, 0, UInt32(h));
        CopyAll(src, dst);
        for (SInt16 h = 0; h < c.dstWidth; ++h)
            EXPECT_EQ(dst.Get(h, 0), c.expected[std::size_t(h)])
                << c.srcWidth << "->" << c.dstWidth;
    }
}

TEST(QuickDrawCopyBits, ThirtyTwoToSixteenAndBackKeepsTheFiveBitChannels) {
    TestGWorld wide(32, 32, 1);
    TestGWorld narrow(16, 32, 1);
    TestGWorld back(32, 32, 1);
    for (SInt16 c = 0; c < 32; ++c) {
        const UInt32 byte = UInt32(c << 3) | UInt32(c >> 2); // a 5-bit level widened
        wide.Set(c, 0, (byte << 16) | ((byte ^ 0xFF) << 8) | byte);
    }
    CopyAll(wide, narrow);
    CopyAll(narrow, back);
    for (SInt16 c = 0; c < 32; ++c) {
        EXPECT_EQ(narrow.Get(c, 0), UInt32(c << 10) | UInt32((31 - c) << 5) | UInt32(c));
        EXPECT_EQ(back.Get(c, 0), wide.Get(c, 0));
    }
}

TEST(QuickDrawCopyBits, DirectDepthConversionsFollowTheColourRule) {
    // Every 16-bit value, and 32-bit values with their top byte set, each converted as
    // its colour read and written again; also through a scaled copy.
    TestGWorld sixteen(16, 256, 128);
    TestGWorld wide(32, 256, 128);
    for (SInt16 v = 0; v < 128; ++v)
        for (SInt16 h = 0; h < 256; ++h)
            sixteen.Set(h, v, UInt32(v * 256 + h));
    CopyAll(sixteen, wide);
    for (SInt16 v = 0; v < 128; ++v)
        for (SInt16 h = 0; h < 256; ++h)
            ASSERT_EQ(wide.Get(h, v), RGBToPixel32(Pixel16ToRGB(UInt32(v * 256 + h))))
                << h << "," << v;

    UInt32 seed = 12345;
    for (SInt16 v = 0; v < 128; ++v)
        for (SInt16 h = 0; h < 256; ++h) {
            seed = seed * 1664525u + 1013904223u;
            wide.Set(h, v, seed);
        }
    CopyAll(wide, sixteen);
    for (SInt16 v = 0; v < 128; ++v)
        for (SInt16 h = 0; h < 256; ++h)
            ASSERT_EQ(sixteen.Get(h, v), RGBToPixel16(Pixel32ToRGB(wide.Get(h, v))))
                << h << "," << v;

    TestGWorld half(16, 128, 64);
    CopyAll(wide, half);
    EXPECT_EQ(half.Get(3, 5), RGBToPixel16(Pixel32ToRGB(wide.Get(6, 10))));
    EXPECT_EQ(half.Get(127, 63), RGBToPixel16(Pixel32ToRGB(wide.Get(254, 126))));
}

TEST(QuickDrawCopyBits, IndexedImagesMapToTheNearestColour) {
    CTabHandle grays = GetCTable(kGray256CTableID);
    TestGWorld gray(8, 3, 1, grays);
    TestGWorld system(8, 3, 1);
    TestGWorld src(32, 3, 1);
    FillRow(src, {kWhite32, 0x00808080, 0x00FF0000});
    CopyAll(src, gray);
    CopyAll(src, system);
    EXPECT_EQ(gray.Get(0, 0), 0u);
    EXPECT_EQ(gray.Get(1, 0), 0x7Fu);
    EXPECT_EQ(gray.Get(2, 0), 0xAAu);   // pure red is nearest to the grey 0x55
    EXPECT_EQ(system.Get(0, 0), 0u);    // white
    EXPECT_EQ(system.Get(2, 0), 0x23u); // the cube's pure red
    TestGWorld again(32, 3, 1);
    CopyAll(gray, again);
    EXPECT_EQ(again.Get(1, 0), 0x00808080u);
    DisposeCTable(grays);
}

TEST(QuickDrawCopyBits, OneBitImagesTakeTheForeAndBackColours) {
    TestGWorld bits(1, 2, 1);
    bits.Set(0, 0, 1);
    TestGWorld dst(32, 2, 1);
    dst.Fill(0x00123456);
    SavedGWorld port(dst.World());
    const RGBColor red{0xFFFF, 0, 0};
    const RGBColor blue{0, 0, 0xFFFF};
    RGBForeColor(&red);
    RGBBackColor(&blue);
    const Rect r = bits.Bounds();
    CopyBits(bits.Bits(), dst.Bits(), &r, &r, srcCopy, nullptr);
    EXPECT_EQ(dst.Get(0, 0), 0x00FF0000u);
    EXPECT_EQ(dst.Get(1, 0), 0x000000FFu);
    dst.Fill(0x00123456);
    CopyBits(bits.Bits(), dst.Bits(), &r, &r, srcOr, nullptr);
    EXPECT_EQ(dst.Get(0, 0), 0x00FF0000u);
    EXPECT_EQ(dst.Get(1, 0), 0x00123456u);
    ForeColor(blackColor);
    BackColor(whiteColor);
    // A plain bitmap (not a pixel map) counts as 1 bit deep, set bits black.
    UInt8 row = 0x40;
    BitMap plain{reinterpret_cast<Ptr>(&row), 1, Rect{0, 0, 1, 2}};
    CopyBits(&plain, dst.Bits(), &r, &r, srcCopy, nullptr);
    EXPECT_EQ(dst.Get(0, 0), kWhite32);
    EXPECT_EQ(dst.Get(1, 0), kBlack32);
}

TEST(QuickDrawCopyBits, TransferModesOnDirectPixels) {
    struct Case {
        SInt16 mode;
        UInt32 src;
        UInt32 dst;
        UInt32 expected;
    };
    const UInt32 d = 0x00406080;
    const UInt32 s = 0x00302010;
    for (const Case& c :
         {Case{srcXor, kBlack32, d, d ^ kWhite32}, Case{srcXor, kWhite32, d, d},
          Case{notSrcXor, kWhite32, d, d ^ kWhite32}, Case{srcBic, kBlack32, d, kWhite32},
          Case{srcBic, kWhite32, d, d}, Case{srcOr, kBlack32, d, kBlack32},
          Case{srcOr, kWhite32, d, d}, Case{notSrcCopy, kBlack32, d, kWhite32},
          Case{notSrcCopy, 0x00FF0000, d, 0x0000FFFF}, Case{transparent, kWhite32, d, d},
          Case{transparent, s, d, s}, Case{addOver, 0x00F02010, 0x00204060, 0x00106070},
          Case{addPin, 0x00F02010, 0x00204060, kBlack32}, // pinned to the black op colour
          Case{subOver, 0x00302010, 0x00204060, 0x00F02050}, Case{addMax, s, d, 0x00406080},
          Case{adMin, s, d, 0x00302010}, Case{ditherCopy, s, d, s}}) {
        TestGWorld src(32, 1, 1);
        TestGWorld dst(32, 1, 1);
        src.Set(0, 0, c.src);
        dst.Set(0, 0, c.dst);
        CopyAll(src, dst, c.mode);
        EXPECT_EQ(dst.Get(0, 0), c.expected) << "mode " << c.mode;
    }
}

TEST(QuickDrawCopyBits, BlendAndPinsUseTheOpColour) {
    TestGWorld src(32, 1, 1);
    TestGWorld dst(32, 1, 1);
    src.Set(0, 0, 0x00FF0000);
    dst.Set(0, 0, 0x000000FF);
    SavedGWorld port(dst.World());
    const RGBColor half{0x8080, 0x8080, 0x8080};
    OpColor(&half);
    const Rect r = src.Bounds();
    CopyBits(src.Bits(), dst.Bits(), &r, &r, blend, nullptr);
    EXPECT_EQ(dst.Get(0, 0), 0x0080007Fu);
    CopyBits(src.Bits(), dst.Bits(), &r, &r, addPin, nullptr);
    EXPECT_EQ(dst.Get(0, 0), 0x0080007Fu); // each channel at most 0x80
    const RGBColor black{};
    OpColor(&black);
}

TEST(QuickDrawCopyBits, MaskRegionAndClipLimitTheCopy) {
    TestGWorld src(32, 4, 4);
    TestGWorld dst(32, 4, 4);
    src.Fill(kBlack32);
    dst.Fill(kWhite32);
    RgnHandle mask = NewRgn();
    SetRectRgn(mask, 0, 0, 2, 4); // left half
    {
        SavedGWorld port(dst.World());
        const Rect clip{0, 0, 2, 4}; // top half
        ClipRect(&clip);
        const Rect r = src.Bounds();
        CopyBits(src.Bits(), dst.Bits(), &r, &r, srcCopy, mask);
        const Rect wide{-32768, -32768, 32767, 32767};
        ClipRect(&wide);
    }
    for (SInt16 v = 0; v < 4; ++v)
        for (SInt16 h = 0; h < 4; ++h)
            EXPECT_EQ(dst.Get(h, v), h < 2 && v < 2 ? kBlack32 : kWhite32) << h << "," << v;
    DisposeRgn(mask);
}

TEST(QuickDrawCopyBits, OnlyTheDestinationsOwnPortClipsTheCopy) {
    TestGWorld src(32, 4, 4);
    TestGWorld dst(32, 4, 4);
    TestGWorld other(32, 4, 4);
    src.Fill(kBlack32);
    const Rect clip{0, 0, 1, 1};
    const Rect wide{-32768, -32768, 32767, 32767};
    const Rect r = src.Bounds();
    for (TestGWorld* current : {&other, &dst}) {
        dst.Fill(kWhite32);
        SavedGWorld port(current->World());
        ClipRect(&clip);
        CopyBits(src.Bits(), dst.Bits(), &r, &r, srcCopy, nullptr);
        ClipRect(&wide);
        const bool clipped = current == &dst;
        EXPECT_EQ(dst.Get(0, 0), kBlack32);
        EXPECT_EQ(dst.Get(3, 3), clipped ? kWhite32 : kBlack32) << (clipped ? "own" : "other");
    }
}

TEST(QuickDrawCopyBits, DestinationAndSourceLimitsAreNeverPassed) {
    TestGWorld src(32, 2, 2);
    TestGWorld dst(32, 4, 4);
    src.Fill(kBlack32);
    SavedGWorld port(dst.World());
    const Rect wide{0, 0, 4, 4}; // twice the source's size, unscaled
    const Rect shifted{2, 2, 6, 6};
    for (const Rect* to : {&wide, &shifted}) {
        dst.Fill(kWhite32);
        CopyBits(src.Bits(), dst.Bits(), &wide, to, srcCopy, nullptr);
        for (SInt16 v = 0; v < 4; ++v)
            for (SInt16 h = 0; h < 4; ++h) {
                const bool copied =
                    h >= to->left && h < to->left + 2 && v >= to->top && v < to->top + 2;
                EXPECT_EQ(dst.Get(h, v), copied ? kBlack32 : kWhite32) << h << "," << v;
            }
    }
}

TEST(QuickDrawCopyBits, OverlappingCopiesWithinOneImage) {
    TestGWorld image(32, 5, 1);
    FillRow(image, {1, 2, 3, 4, 5});
    SavedGWorld port(image.World());
    const Rect from{0, 0, 1, 4};
    const Rect to{0, 1, 1, 5};
    CopyBits(image.Bits(), image.Bits(), &from, &to, srcCopy, nullptr);
    for (SInt16 h = 0; h < 5; ++h)
        EXPECT_EQ(image.Get(h, 0), UInt32(h == 0 ? 1 : h));
}

TEST(QuickDrawCopyBits, DeepMaskMixesPerChannel) {
    TestGWorld src(32, 3, 1);
    TestGWorld mask(32, 3, 1);
    TestGWorld dst(32, 3, 1);
    src.Fill(kBlack32);
    dst.Fill(kWhite32);
    FillRow(mask, {kBlack32, 0x00404040, kWhite32});
    SavedGWorld port(dst.World());
    const Rect r = src.Bounds();
    CopyDeepMask(src.Bits(), mask.Bits(), dst.Bits(), &r, &r, &r, srcCopy, nullptr);
    EXPECT_EQ(dst.Get(0, 0), kBlack32);
    EXPECT_EQ(dst.Get(1, 0), 0x00404040u); // a quarter of white kept
    EXPECT_EQ(dst.Get(2, 0), kWhite32);

    // A 1-bit mask, scaled from 1 x 1 like the source: set bits copy.
    TestGWorld bit(1, 1, 1);
    bit.Set(0, 0, 1);
    dst.Fill(kWhite32);
    const Rect one = bit.Bounds();
    CopyMask(src.Bits(), bit.Bits(), dst.Bits(), &r, &one, &r);
    EXPECT_EQ(dst.Get(1, 0), kBlack32);
}

TEST(QuickDrawCopyBits, DeepMaskOfThirtyTwoBitsMixesEveryWeightExactly) {
    // The mix rounded to the nearest, (s * (255 - w) + d * w) / 255 per channel. Black and
    // white mask pixels keep the whole source or destination word, the high byte included;
    // mixed pixels have it clear.
    const auto expected = [](UInt32 m, UInt32 s, UInt32 d) {
        m &= kWhite32;
        if (m == 0) return s;
        if (m == kWhite32) return d;
        UInt32 mixed = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const UInt32 w = (m >> shift) & 0xFF;
            mixed |= ((((s >> shift) & 0xFF) * (255 - w) + ((d >> shift) & 0xFF) * w + 127) / 255) << shift;
        }
        return mixed;
    };
    // Every weight, grey (row 0) and in one channel (row 1), over rows whose length leaves
    // a remainder after whole blocks of pixels.
    constexpr SInt16 kWidth = 259;
    TestGWorld src(32, kWidth, 2);
    TestGWorld mask(32, kWidth, 2);
    TestGWorld dst(32, kWidth, 2);
    TestGWorld before(32, kWidth, 2);
    for (SInt16 v = 0; v < 2; ++v) {
        for (SInt16 h = 0; h < kWidth; ++h) {
            const UInt32 w = UInt32(h) & 0xFF;
            mask.Set(h, v, 0xAB000000 | (v == 0 ? (w << 16) | (w << 8) | w : w << (8 * (h % 3))));
            src.Set(h, v, 0x11000000 | UInt32(h * 7 % 256) << 16 | UInt32(h * 13 % 256) << 8 | UInt32(255 - h % 256));
            dst.Set(h, v, 0x22000000 | UInt32(h * 3 % 256) << 16 | UInt32(h * 5 % 256) << 8 | UInt32(h * 11 % 256));
            before.Set(h, v, dst.Get(h, v));
        }
    }
    SavedGWorld port(dst.World());
    const Rect r = src.Bounds();
    CopyDeepMask(src.Bits(), mask.Bits(), dst.Bits(), &r, &r, &r, srcCopy, nullptr);
    for (SInt16 v = 0; v < 2; ++v)
        for (SInt16 h = 0; h < kWidth; ++h)
            ASSERT_EQ(dst.Get(h, v), expected(mask.Get(h, v), src.Get(h, v), before.Get(h, v))) << h << "," << v;

    // A mask stretched over the destination weighs each pixel by its nearest mask pixel.
    TestGWorld half(32, 2, 1);
    FillRow(half, {kBlack32, 0x00808080});
    dst.Fill(kWhite32);
    const Rect row{0, 0, 1, 4};
    const Rect halfRect = half.Bounds();
    CopyDeepMask(src.Bits(), half.Bits(), dst.Bits(), &row, &halfRect, &row, srcCopy, nullptr);
    for (SInt16 h = 0; h < 4; ++h)
        EXPECT_EQ(dst.Get(h, 0), expected(h < 2 ? kBlack32 : 0x00808080, src.Get(h, 0), kWhite32)) << h;
}

TEST(QuickDrawCopyBits, BadArgumentsReportInsteadOfDrawing) {
    TestGWorld dst(32, 2, 2);
    const Rect r = dst.Bounds();
    CopyBits(nullptr, dst.Bits(), &r, &r, srcCopy, nullptr);
    EXPECT_EQ(QDError(), paramErr);
    CopyBits(dst.Bits(), dst.Bits(), &r, &r, 50 /* hilite */, nullptr);
    EXPECT_EQ(QDError(), paramErr);
    BitMap shortRows{reinterpret_cast<Ptr>(&dst), 1, Rect{0, 0, 2, 16}}; // 16 bits need 2 bytes
    CopyBits(&shortRows, dst.Bits(), &r, &r, srcCopy, nullptr);
    EXPECT_EQ(QDError(), paramErr);
    CopyBits(dst.Bits(), dst.Bits(), &r, &r, srcCopy, nullptr);
    EXPECT_EQ(QDError(), noErr);
}
