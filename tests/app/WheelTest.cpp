// The mouse wheel over the editor with real widgets: a notch scrolls the grid one unit, the
// small steps of a touchpad add up, the grid's ends pin it, and a window that is not the
// selected one does not scroll.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UScrollWheel.h"
#include "util/Misc.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace {

constexpr SInt32 kUnit = 40;

class WheelTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        mWindow = MakeActiveEditor();
        ASSERT_NE(mWindow, nullptr);
        mWindow->InitTrackView(60, 60);
        UScrollWheel::ResetRemainders();
        Pump();
    }
    void TearDown() override {
        EditorTest::TearDown();
        delete LMenuBar::GetCurrentMenuBar();
    }

    // A wheel movement by Qt's angle units over the grid of the window.
    static void Wheel(LWindow* window, QPoint angle) {
        QWidget* port = window->GetHostWidget();
        const QPointF at(200, 200);
        QWheelEvent event(at, port->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &event);
    }
    SPoint32 Scroll() const {
        auto* base = dynamic_cast<CMainTrackViewBase*>(mWindow->FindPaneByID(CMainTrackViewBase::kID));
        return base != nullptr ? base->GetLayerScroll() : SPoint32{-1, -1};
    }

    CMainWindow* mWindow = nullptr;
};

TEST_F(WheelTest, ANotchScrollsOneUnitAndTouchpadStepsAddUp) {
    struct Step {
        QPoint angle;
        SInt32 h, v;
    };
    const Step steps[] = {
        {{0, -120}, 0, kUnit},          // down one notch
        {{0, -360}, 0, 4 * kUnit},      // three notches at once
        {{0, 120}, 0, 3 * kUnit},       // up again
        {{0, -40}, 0, 3 * kUnit},       // a touchpad step is no unit yet
        {{0, -40}, 0, 3 * kUnit},
        {{0, -40}, 0, 4 * kUnit},       // the third makes one
        {{-120, 0}, kUnit, 4 * kUnit},  // sideways to the right
        {{0, 120 * 100}, kUnit, 0},     // pinned at the top
        {{120 * 100, 0}, 0, 0},         // and at the left
    };
    for (const Step& step : steps) {
        Wheel(mWindow, step.angle);
        EXPECT_EQ(Scroll().h, step.h) << step.angle.x() << ", " << step.angle.y();
        EXPECT_EQ(Scroll().v, step.v) << step.angle.x() << ", " << step.angle.y();
    }
    // A huge movement goes no further than the grid's end.
    Wheel(mWindow, QPoint(0, -120 * 30000));
    EXPECT_EQ(Scroll().v, 60 * kUnit + 1 - 704);
    EXPECT_EQ(Misc::GetValue(mWindow, CMainWindow::kVerticalBarPane), Scroll().v) << "the bar follows";
}

TEST_F(WheelTest, AWindowThatIsNotSelectedDoesNotScroll) {
    LWindow* other = new LWindow(Rect{100, 100, 300, 400}, EWindowKind::Document, "other", nullptr);
    other->Show();
    other->Select();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other->GetHostWidget()->window(), 120000));
    EXPECT_FALSE(UScrollWheel::Deliver(mWindow, Point{200, 200}, 0, -120, 0));
    EXPECT_EQ(Scroll().v, 0);
    delete other;
}

} // namespace
