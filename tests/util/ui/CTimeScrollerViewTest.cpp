// The self-scrolling text: placement below the view, one pixel per step of at least
// 10 ms, the restart once the text has passed out at the top.
#include "tests/util/ui/UtilUITest.h"

#include "platform/threads/ThreadScheduler.h"
#include "platform/threads/Threads.h"
#include "platform/time/ManualClock.h"
#include "platform/ui/LStaticText.h"
#include "util/ui/CTimeScrollerView.h"

namespace {

Rect PortFrame(const LPane* pane) {
    Rect frame;
    pane->CalcPortFrameRect(frame);
    return frame;
}

TEST_F(UtilUITest, TheTextStartsBelowAndRisesOnePixelPerStepOfTenMilliseconds) {
    ManualClock clock(1000000);
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 200, 200], "panes": [
        {"class": "SclV", "id": "scro", "frame": [20, 30, 100, 50], "panes": [
          {"class": "stxt", "id": "text", "frame": [0, 0, 100, 20], "text": "Credits"}]}]})");
    ASSERT_NE(window, nullptr);
    auto* view = dynamic_cast<CTimeScrollerView*>(window->FindPaneByID(FOUR_CHAR_CODE("scro")));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetScrollThread(), nullptr);
    const LPane* text = view->GetScrollText();
    // The view spans port v 30..80: the text's top stands 10 below.
    EXPECT_EQ(PortFrame(text).top, 90);
    EXPECT_EQ(PortFrame(text).left, 20);

    // Yields closer than 10 ms take no step.
    clock.Advance(CTimeScrollerViewThread::kStepMicroseconds);
    YieldToAnyThread();
    EXPECT_EQ(PortFrame(text).top, 90);
    for (int step = 0; step < 11; ++step) {
        clock.Advance(CTimeScrollerViewThread::kStepMicroseconds + 1);
        YieldToAnyThread();
    }
    EXPECT_EQ(PortFrame(text).top, 79);

    // Once its bottom reached the view's top, the next step puts it below again.
    while (PortFrame(text).bottom > 30) view->update();
    view->update();
    EXPECT_EQ(PortFrame(text).top, 90);

    delete window;
    EXPECT_FALSE(ThreadScheduler::HasLiveThreads());
}

TEST_F(UtilUITest, AScrollerWithoutTextStaysStill) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 200, 200], "panes": [
        {"class": "SclV", "id": "scro", "frame": [20, 30, 100, 50], "panes": [
          {"class": "pane", "id": "othr", "frame": [0, 0, 100, 20]}]}]})");
    ASSERT_NE(window, nullptr);
    auto* view = dynamic_cast<CTimeScrollerView*>(window->FindPaneByID(FOUR_CHAR_CODE("scro")));
    EXPECT_EQ(view->GetScrollThread(), nullptr);
    EXPECT_EQ(PortFrame(window->FindPaneByID(FOUR_CHAR_CODE("othr"))).top, 30);
    EXPECT_FALSE(ThreadScheduler::HasLiveThreads());
}

} // namespace
