// Restored bounds kept on the screen, and the progress window.
#include "UtilUITest.h"

#include "platform/ui/LRangeControls.h"
#include "util/ProcessServices.h"
#include "util/ui/CWindowUtil.h"

#include <QtTest/QTest>

namespace {

// The test screen: 1280 x 1024 without panels.
constexpr SInt16 kScreenBottom = 1024;
constexpr SInt16 kTitleBarSpace = 20;

const char* const kWindow = R"({"class": "Wind", "frame": [100, 100, 200, 150], "maxSize": [300, 400],
    "minSize": [50, 60]})";

// A window that notes the bounds it is given.
Rect BoundsAfter(LWindow* window, const Rect& wanted) {
    CWindowUtil::DoSetBounds(window, wanted);
    Rect bounds;
    window->GetGlobalBounds(bounds);
    return bounds;
}

TEST_F(UtilUITest, DoSetBoundsKeepsTheWindowOnTheScreen) {
    struct Case {
        Rect wanted;
        Rect expected;
    };
    const Case cases[] = {
        // Wholly below the screen: moved up to end at its bottom.
        {{2000, 100, 2100, 300}, {SInt16(kScreenBottom - 100), 100, kScreenBottom, 300}},
        // Top at 5: moved down to 20 below the screen's top.
        {{5, 100, 105, 300}, {kTitleBarSpace, 100, SInt16(kTitleBarSpace + 100), 300}},
        // Wider than the maximum: cut to it first.
        {{100, 100, 200, 800}, {100, 100, 200, 400}},
        // Smaller than the minimum: grown to it.
        {{100, 100, 110, 110}, {100, 100, 160, 150}},
        // Off the left edge: moved right.
        {{100, -50, 200, 50}, {100, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        LWindow* window = Build(kWindow);
        ASSERT_NE(window, nullptr);
        const Rect bounds = BoundsAfter(window, c.wanted);
        EXPECT_EQ(bounds.top, c.expected.top);
        EXPECT_EQ(bounds.left, c.expected.left);
        EXPECT_EQ(bounds.bottom, c.expected.bottom);
        EXPECT_EQ(bounds.right, c.expected.right);
        delete window;
    }
}

TEST_F(UtilUITest, DoSetBoundsIgnoresAnEmptyRectangle) {
    LWindow* window = Build(kWindow);
    ASSERT_NE(window, nullptr);
    Rect before;
    window->GetGlobalBounds(before);
    const Rect after = BoundsAfter(window, Rect{300, 300, 300, 500});
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.left, before.left);
    CWindowUtil::DoSetBounds(nullptr, Rect{0, 0, 10, 10});
}

TEST_F(UtilUITest, ProgressWindowClosesWhenTheValueReachesTheMaximum) {
    // The progress window shows only while the application is in front.
    LWindow* front = Build(R"({"class": "Wind", "frame": [10, 40, 100, 100]})");
    front->Select();
    ASSERT_TRUE(QTest::qWaitFor([] { return isFrontProcess(); }, kPatienceMs))
        << "the window never got the keyboard focus";
    Str255 text = "\x07Loading";
    CWindowUtil::ShowProgressBar(text, 0, 10);
    ASSERT_NE(CWindowUtil::GetProgressBarWindow(), nullptr);
    auto* bar = dynamic_cast<LProgressBar*>(CWindowUtil::GetProgressBarWindow()->FindPaneByID(CWindowUtil::kProgressBar));
    ASSERT_NE(bar, nullptr);
    CWindowUtil::UpdateProgressBar(SInt16(9));
    EXPECT_EQ(bar->GetValue(), 9);
    CWindowUtil::UpdateProgressBar();
    EXPECT_EQ(CWindowUtil::GetProgressBarWindow(), nullptr);
}

} // namespace
