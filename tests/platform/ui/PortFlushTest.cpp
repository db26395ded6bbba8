// Drawing into a window's port outside a paint (from a task or a timer) reaches the
// screen after the event pass, and at once on FlushPortBuffer; many areas invalidated one
// by one are drawn, exactly they, and shown by Qt's own paint.
#include "tests/support/ui/UITestSupport.h"

#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LPeriodical.h"

#include <QElapsedTimer>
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

// A pane painted all over in its colour.
class ColourPane : public LPane {
public:
    RGBColor colour{0xFFFF, 0xFFFF, 0xFFFF};
    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        RGBForeColor(&colour);
        PaintRect(&frame);
    }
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

TEST_F(PortFlushTest, ManyAreasInvalidatedOneByOneAreDrawnExactlyAndShown) {
    constexpr SInt16 kStep = 4, kSide = 2;
    auto* pane = new ColourPane;
    pane->ResizeFrameTo(kWidth, kHeight, false);
    pane->PutInside(mWindow);
    pane->Refresh();
    Pump();
    mWindow->UpdatePort();
    pane->colour = kGreen;
    for (SInt16 v = 0; v < kHeight; v = SInt16(v + kStep)) {
        for (SInt16 h = 0; h < kWidth; h = SInt16(h + kStep))
            mWindow->InvalPortRect(Rect{v, h, SInt16(v + kSide), SInt16(h + kSide)});
    }
    // Qt paints them in an event pass of its own, without the application's update.
    QElapsedTimer patience;
    patience.start();
    const int lastH = kWidth - kStep, lastV = kHeight - kStep;
    while ((GrabPort(mWindow, kWidth, kHeight).pixel(lastH, lastV) & 0x00FFFFFF) != kGreenPixel &&
           patience.elapsed() < kPatienceMs)
        Pump();
    const QImage shown = GrabPort(mWindow, kWidth, kHeight);
    for (int v = 0; v < kHeight; v += kStep) {
        for (int h = 0; h < kWidth; h += kStep) {
            ASSERT_EQ(shown.pixel(h, v) & 0x00FFFFFF, kGreenPixel) << h << ", " << v;
            ASSERT_EQ(shown.pixel(h + kSide, v + kSide) & 0x00FFFFFF, 0xFFFFFFu) << "not invalidated: " << h << ", " << v;
        }
    }
}

} // namespace
