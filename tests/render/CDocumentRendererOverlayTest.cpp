// The overlay: the frame-rate counter and where its lines stand.
#include "platform/time/ManualClock.h"
#include "tests/render/TestRenderer.h"

#include <GL/gl.h>

namespace {

using OverlayTest = RendererTest;

constexpr UInt64 kMicrosecond = 1;
constexpr UInt64 kSecond = 1000000 * kMicrosecond;

// The bounding rows of the non-background pixels of the frame, from the top.
std::pair<int, int> InkRows(const FrameContext& frame, FrameContext::Pixel background) {
    int first = -1;
    int last = -1;
    const auto pixels = frame.Pixels();
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (!(pixels[std::size_t(y) * frame.width + x] == background)) {
                if (first < 0) first = y;
                last = y;
            }
    return {first, last};
}

} // namespace

// The counter is process-wide: two frames a second apart bring it to a known state (a
// window just closed); then 30 frames over half a second give 60.
TEST_F(OverlayTest, FrameRateAveragesHalfSecondWindows) {
    TestRenderer* r = Make(10, 10);
    const UInt64 base = 10000000 * kSecond; // later than any clock reading before
    ManualClock clock(base);
    r->drawFrameRate(10, 20);
    const UInt64 start = base + kSecond;
    clock.Set(start);
    r->drawFrameRate(10, 20);
    for (UInt64 i = 1; i < 30; ++i) {
        clock.Set(start + i * (kSecond / 2) / 30);
        r->drawFrameRate(10, 20);
    }
    clock.Set(start + kSecond / 2);
    EXPECT_DOUBLE_EQ(r->drawFrameRate(10, 20), 60.0);
}

// Text stands on its base line at (x, y) pixels from the top-left corner.
TEST_F(OverlayTest, TextStandsOnItsBaseLineFromTheTop) {
    TestRenderer* r = Make(10, 10, 200, 400);
    ASSERT_NE(r->fontText, 0u);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    r->drawFontText("Hx", 10, 375);
    const auto [first, last] = InkRows(*mFrame, FrameContext::Pixel{255, 255, 255, 255});
    EXPECT_EQ(last, 374); // the row just above the base line
    EXPECT_GE(first, 375 - 12);
    EXPECT_LT(first, 374);
    EXPECT_EQ(mFrame->At(11, 370), (FrameContext::Pixel{0, 0, 0, 255})); // black text
}
