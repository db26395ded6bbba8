// A scrolling view is its own host: the real widgets of its rows stand on it, clip to its
// frame and move with its scrolling, while it shows the port beneath and passes on the
// clicks that its widgets leave.
#include "tests/support/ui/UITestSupport.h"

#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LWidgetPane.h"

#include <QTest>
#include <QWidget>

namespace {

constexpr SInt16 kWidth = 200;
constexpr SInt16 kHeight = 150;
// The view's frame in the port.
const QRect kViewFrame(20, 20, 120, 60);
constexpr SInt32 kScroll = 40;
// A green mark in the view's image, beside the rows.
constexpr Rect kMark{45, 70, 75, 110};
constexpr RGBColor kBlue{0, 0, 0xFFFF};
constexpr UInt32 kGreenPixel = 0x00FF00;
constexpr UInt32 kBluePixel = 0x0000FF;

constexpr const char* kLayout = R"({"class": "wind", "kind": "floating", "frame": [300, 200, 200, 150], "panes": [
  {"class": "view", "id": 10, "frame": [20, 20, 120, 60], "image": [120, 300], "panes": [
    {"class": "cbox", "id": 1, "frame": [4, 0, 50, 20], "text": "One"},
    {"class": "cbox", "id": 2, "frame": [4, 45, 50, 20], "text": "Two"},
    {"class": "cbox", "id": 3, "frame": [4, 90, 50, 20], "text": "Three"}]}]})";

class MarkPane : public LPane {
public:
    MarkPane() {
        PlaceInSuperImageAt(kMark.left, kMark.top, false);
        ResizeFrameTo(SInt16(kMark.right - kMark.left), SInt16(kMark.bottom - kMark.top), false);
    }
    void DrawSelf() override {
        const RGBColor green{0, 0xFFFF, 0};
        RGBForeColor(&green);
        PaintRect(&kMark);
    }
    void ClickSelf(const SMouseDownEvent& event) override { clickedAt = event.whereLocal; }
    Point clickedAt{-1, -1};
};

class ScrollerHostTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        mWindow = Build(kLayout);
        ASSERT_NE(mWindow, nullptr);
        mView = dynamic_cast<LView*>(mWindow->FindPaneByID(10));
        mMark = new MarkPane;
        mMark->PutInside(mView);
        mWindow->Select();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow->GetHostWidget()->window(), kPatienceMs));
        Pass();
    }

    static void Pass() {
        Pump();
        LApplication::GetApplication()->ProcessNextEvent();
    }

    QWidget* Row(PaneIDT id) const { return dynamic_cast<LWidgetPane*>(mWindow->FindPaneByID(id))->GetWidget(); }

    // The screen's pixel at a port point.
    UInt32 Shown(int h, int v) const {
        const qreal ratio = mWindow->GetHostWidget()->devicePixelRatioF();
        return GrabPort(mWindow, kWidth, kHeight).pixel(int(h * ratio), int(v * ratio)) & 0x00FFFFFF;
    }

    LWindow* mWindow = nullptr;
    LView* mView = nullptr;
    MarkPane* mMark = nullptr;
};

TEST_F(ScrollerHostTest, RowsStandOnTheViewsHostClippedToItAndMoveWithIt) {
    QWidget* host = Row(1)->parentWidget();
    ASSERT_NE(host, mWindow->GetHostWidget());
    EXPECT_EQ(host->parentWidget(), mWindow->GetHostWidget());
    EXPECT_EQ(host->geometry(), kViewFrame);
    for (PaneIDT id : {2, 3}) EXPECT_EQ(Row(id)->parentWidget(), host) << "row " << id;
    // Row two reaches 5 pixels below the frame; row three lies wholly below it.
    EXPECT_EQ(Row(2)->visibleRegion().boundingRect(), QRect(0, 0, 50, 15));
    EXPECT_TRUE(Row(3)->visibleRegion().isEmpty());

    mView->ScrollImageBy(0, kScroll, true);
    Pass();
    EXPECT_EQ(Row(2)->mapTo(mWindow->GetHostWidget(), QPoint(0, 0)), QPoint(24, 25));
    EXPECT_TRUE(Row(1)->visibleRegion().isEmpty());
    EXPECT_EQ(Row(2)->visibleRegion().boundingRect(), QRect(0, 0, 50, 20));
    EXPECT_EQ(Row(3)->visibleRegion().boundingRect(), QRect(0, 0, 50, 10));
}

TEST_F(ScrollerHostTest, TheHostShowsThePortAndPassesClicksOn) {
    mView->ScrollImageBy(0, kScroll, true);
    Pass();
    // The mark's middle: image (90, 60), port (20 + 90, 20 + 60 - 40).
    const QPoint port(110, 40);
    EXPECT_EQ(Shown(port.x(), port.y()), kGreenPixel);

    ASSERT_TRUE(mMark->FocusDraw());
    RGBForeColor(&kBlue);
    PaintRect(&kMark);
    mWindow->FlushPortBuffer();
    EXPECT_EQ(Shown(port.x(), port.y()), kBluePixel);

    QTest::mouseClick(Row(1)->parentWidget(), Qt::LeftButton, {}, port - kViewFrame.topLeft());
    EXPECT_EQ(mMark->clickedAt.h, 90);
    EXPECT_EQ(mMark->clickedAt.v, 60);
}

} // namespace
