// Quarter turns and mirrors of offscreen images: every pixel lands on exactly one place.
#include "util/image/QuarterTurns.h"
#include "platform/Errors.h"
#include "platform/quickdraw/Rects.h"
#include "tests/support/TestGWorld.h"
#include "util/image/ImageErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Numbers each pixel 1, 2, 3... row by row.
void Number(TestGWorld& image) {
    const Rect b = image.Bounds();
    UInt32 n = 1;
    for (SInt16 v = 0; v < b.bottom; ++v)
        for (SInt16 h = 0; h < b.right; ++h)
            image.Set(h, v, n++);
}

// The pixel values row by row, as "1 2 3/4 5 6".
std::string Values(const TestGWorld& image) {
    std::string text;
    const Rect b = image.Bounds();
    for (SInt16 v = 0; v < b.bottom; ++v) {
        if (v > 0) text += '/';
        for (SInt16 h = 0; h < b.right; ++h)
            text += (h > 0 ? " " : "") + std::to_string(image.Get(h, v) & 0xFFFF);
    }
    return text;
}

} // namespace

TEST(QuarterTurns, RotateImageMovesEveryPixelOnce) {
    TestGWorld wide(32, 3, 2);
    TestGWorld tall(32, 2, 3);
    Number(wide);
    Rect r = wide.Bounds();
    struct Case {
        SInt16 angle;
        const char* expected;
    };
    // 1 2 3 / 4 5 6 turned: 90 puts the top-left top-right and the bottom-left top-left.
    for (const Case& c : {Case{90, "4 1/5 2/6 3"}, Case{270, "3 6/2 5/1 4"}}) {
        EXPECT_EQ(RotateImage(wide.World(), tall.World(), &r, c.angle, 0), 0);
        EXPECT_EQ(Values(tall), c.expected) << c.angle;
    }
    TestGWorld turned(32, 3, 2);
    EXPECT_EQ(RotateImage(wide.World(), turned.World(), &r, 180, 0), 0);
    EXPECT_EQ(Values(turned), "6 5 4/3 2 1");
    EXPECT_EQ(RotateImage(wide.World(), turned.World(), &r, 45, 0), 0);
    EXPECT_EQ(Values(turned), "1 2 3/4 5 6");

    TestGWorld square(16, 4, 4);
    TestGWorld other(16, 4, 4);
    Number(square);
    const std::string original = Values(square);
    Rect s = square.Bounds();
    for (int i = 0; i < 2; ++i) {
        RotateImage(square.World(), other.World(), &s, 90, 0);
        RotateImage(other.World(), square.World(), &s, 90, 0);
    }
    EXPECT_EQ(Values(square), original);
}

TEST(QuarterTurns, ReversImageMirrors) {
    TestGWorld image(32, 3, 2);
    TestGWorld out(32, 3, 2);
    Number(image);
    Rect r = image.Bounds();
    for (char h : {'h', 'H'}) {
        EXPECT_EQ(ReversImage(image.World(), out.World(), &r, h, 0), 0);
        EXPECT_EQ(Values(out), "3 2 1/6 5 4");
    }
    EXPECT_EQ(ReversImage(image.World(), out.World(), &r, 'v', 32), 0);
    EXPECT_EQ(Values(out), "4 5 6/1 2 3");
    EXPECT_EQ(ReversImage(image.World(), out.World(), &r, 'x', 0), 0);
    EXPECT_EQ(Values(out), "1 2 3/4 5 6");
}

TEST(QuarterTurns, RefusalsAndSafeEdges) {
    TestGWorld image(32, 3, 2);
    TestGWorld small(32, 1, 1);
    TestGWorld indexed(8, 3, 2);
    Rect r = image.Bounds();
    EXPECT_EQ(RotateImage(nullptr, image.World(), &r, 90, 0), kNoImageErr);
    EXPECT_EQ(ReversImage(image.World(), nullptr, &r, 'H', 0), paramErr);
    EXPECT_EQ(ReversImage(indexed.World(), image.World(), &r, 'H', 0), kImageDepthTooLowErr);
    Number(image);
    small.Set(0, 0, 99);
    // A destination too small for the rectangle takes only what lands inside it.
    EXPECT_EQ(RotateImage(image.World(), small.World(), &r, 180, 0), 0);
    EXPECT_EQ(small.Get(0, 0), 6u);
    Rect beyond{-5, -5, 10, 10};
    EXPECT_EQ(ReversImage(small.World(), image.World(), &beyond, 'H', 0), 0);
}

TEST(QuarterTurns, GWorldLevelTurnsAndMirrors) {
    TestGWorld image(32, 4, 2);
    Number(image);
    EXPECT_EQ(ReversGWorld(image.World(), Rect{0, 1, 2, 3}, 3), 0);
    EXPECT_EQ(Values(image), "1 2 3 4/5 6 7 8");
    EXPECT_EQ(ReversGWorld(image.World(), Rect{0, 1, 2, 3}, 1), 0);
    EXPECT_EQ(Values(image), "1 3 2 4/5 7 6 8");
    EXPECT_EQ(ReversGWorldRect(image.World(), image.Bounds(), 2), 0);
    EXPECT_EQ(Values(image), "5 7 6 8/1 3 2 4");
    EXPECT_EQ(ReversGWorld(nullptr, Rect{0, 0, 1, 1}, 1), 0);
    EXPECT_EQ(ReversGWorldRect(nullptr, Rect{0, 0, 1, 1}, 1), kImageMemoryErr);

    // Same sizes: the direct path, outRect untouched.
    TestGWorld turned(32, 4, 2);
    Rect out{1, 2, 3, 4};
    EXPECT_EQ(RotateGWorld(image.World(), turned.World(), image.Bounds(), &out, 180, 1), 0);
    EXPECT_EQ(Values(turned), "4 2 3 1/8 6 7 5");
    EXPECT_EQ(out.top, 1);
    // Through temporaries and a scaled copy: a 2 x 4 source rectangle into a 4 x 8 image.
    TestGWorld large(32, 4, 8);
    EXPECT_EQ(RotateGWorld(image.World(), large.World(), Rect{0, 0, 2, 2}, &out, 90, 0), 0);
    EXPECT_EQ(out.bottom, 8);
    EXPECT_EQ(large.Get(0, 0) & 0xFFFF, 1u); // the source's bottom-left, 1, now top-left
    EXPECT_EQ(large.Get(3, 7) & 0xFFFF, 7u); // its top-right, 7, now bottom-right
    TestGWorld indexed(8, 4, 2);
    EXPECT_EQ(RotateGWorld(image.World(), indexed.World(), image.Bounds(), nullptr, 90, 0),
              paramErr);
}

TEST(QuarterTurns, RotateGWorldRectWorksAtSixteenBits) {
    TestGWorld image(32, 3, 3);
    // Colours a 16-bit pixel holds exactly: 5-bit levels widened to 8 bits.
    const UInt32 red = 0x00FF0000;
    const UInt32 blue = 0x000000FF;
    image.Fill(0x00FFFFFF);
    image.Set(0, 0, red);
    image.Set(2, 0, blue);
    EXPECT_EQ(RotateGWorldRect(image.World(), image.Bounds(), 90), 0);
    EXPECT_EQ(image.Get(2, 0), red);
    EXPECT_EQ(image.Get(2, 2), blue);
    EXPECT_EQ(RotateGWorldRect(image.World(), Rect{0, 0, 2, 3}, 90), paramErr);
}

// A rectangle whose width wraps to 10 when moved to the origin in 16 bits: inverted, it
// holds no pixels, and nothing is made, copied or reported done for it.
TEST(QuarterTurns, RectanglesThatWrapWhenMovedAreRefused) {
    const Rect wraps{0, 32767, 2, -32759};
    TestGWorld image(32, 3, 2);
    TestGWorld other(32, 4, 4); // no size that fits a turn: the way through temporaries
    Number(image);
    const std::string before = Values(image);
    EXPECT_EQ(ReversGWorld(image.World(), wraps, 1), paramErr);
    EXPECT_EQ(ReversGWorldRect(image.World(), wraps, 2), paramErr);
    EXPECT_EQ(RotateGWorld(image.World(), other.World(), wraps, nullptr, 90, 0), paramErr);
    EXPECT_EQ(RotateGWorldRect(image.World(), wraps, 180), paramErr);
    EXPECT_EQ(Values(image), before);
    const Rect centred = convRotateRect(Rect{0, 0, 10, 20}, wraps);
    EXPECT_TRUE(EmptyRect(&centred));
}

TEST(QuarterTurns, RectangleHelpers) {
    const Rect centred = convRotateRect(Rect{0, 0, 10, 20}, Rect{5, 5, 9, 11});
    EXPECT_EQ(centred.left, 7);
    EXPECT_EQ(centred.top, 3);
    EXPECT_EQ(centred.right, 13);
    const Rect turned = convRotateRect2(Rect{0, 0, 10, 20});
    EXPECT_EQ(turned.left, 5);
    EXPECT_EQ(turned.right, 15);
    EXPECT_EQ(turned.top, -5);
    EXPECT_EQ(turned.bottom, 15);
}
