// Drawing into a window's port outside a paint (from a task or a timer) reaches the
// screen after the event pass, and at once on FlushPortBuffer.
#include "tests/support/ui/UITestSupport.h"

#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LPeriodical.h"

#include <QTest>
#include <QWidget>

namespace {

constexpr SInt16 kWidth = 100;
constexpr SInt16 kHeight = 80;
constexpr Rect kMark{10, 20, 40, 60};
constexpr RGBColor kGreen{0, 0xFFFF, 0};
constexpr RGBColor kBlue{0, 0, 0xFFFF};
constexpr UInt32 kGreenPixel = 0x00FF00;
constexpr UInt32 kBluePixel = 0x0000FF;

// Paints the pane's mark in a colour, as a drag highlight would: outside any paint.
void PaintMark(LPane* pane, const RGBColor& color) {
    ASSERT_TRUE(pane->FocusDraw());
    RGBForeColor(&color);
    PaintRect(&kMark);
}

// A repeater that paints once.
class MarkPainter : public LPeriodical {
public:
    explicit MarkPainter(LPane* pane) : mPane(pane) { StartRepeating(); }
    void SpendTime(const EventRecord&) override {
        PaintMark(mPane, kGreen);
        StopRepeating();
    }

private:
    LPane* mPane;
};

class PortFlushTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        mWindow = new LWindow(Rect{200, 300, SInt16(200 + kHeight), SInt16(300 + kWidth)}, EWindowKind::Floating,
                              "Flush", nullptr);
        mPane = new LPane;
        mPane->ResizeFrameTo(kWidth, kHeight, false);
        mPane->PutInside(mWindow);
        mWindow->Select();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow->GetHostWidget()->window(), kPatienceMs));
        Pump();
        LApplication::GetApplication()->ProcessNextEvent();
    }

    // The screen's pixel at the middle of the mark (port coordinates scaled to device).
    UInt32 ShownMarkPixel() {
        const qreal ratio = mWindow->GetHostWidget()->devicePixelRatioF();
        const QImage screen = GrabPort(mWindow, kWidth, kHeight);
        return screen.pixel(int((kMark.left + kMark.right) / 2 * ratio), int((kMark.top + kMark.bottom) / 2 * ratio)) &
               0x00FFFFFF;
    }

    LWindow* mWindow = nullptr;
    LPane* mPane = nullptr;
};

TEST_F(PortFlushTest, DrawingFromATaskShowsAfterTheEventPass) {
    ASSERT_NE(ShownMarkPixel(), kGreenPixel);
    MarkPainter painter(mPane);
    LApplication::GetApplication()->ProcessNextEvent();
    EXPECT_EQ(ShownMarkPixel(), kGreenPixel);
}

TEST_F(PortFlushTest, FlushPortBufferShowsDrawingAtOnce) {
    PaintMark(mPane, kBlue);
    // Nothing showed it yet: no event pass, no flush.
    ASSERT_NE(ShownMarkPixel(), kBluePixel);
    mWindow->FlushPortBuffer();
    EXPECT_EQ(ShownMarkPixel(), kBluePixel);
    // Drawing a pane now (Draw) and updating the port show it at once too.
    PaintMark(mPane, kGreen);
    mPane->Draw();
    EXPECT_EQ(ShownMarkPixel(), kGreenPixel);
    PaintMark(mPane, kBlue);
    mWindow->UpdatePort();
    EXPECT_EQ(ShownMarkPixel(), kBluePixel);
}

} // namespace
