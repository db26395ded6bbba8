// The editor's content follows the window's size: enlarged or shrunk by the desktop, the
// grid and its scroll bars fill the window and the whole layout stays in reach, the toolbar's
// tabs give way so that its check box and cell readout stay in view; the size is kept for
// the next start. Screenshots of each size are kept as test artefacts.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "model/TrackCell.h"
#include "platform/Errors.h"
#include "platform/ui/LControl.h"
#include "platform/ui/LWidgetPane.h"

#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <array>

namespace {

constexpr SInt16 kToolbarHeight = 40;
constexpr SInt16 kBarWidth = 16;
// The toolbar's width and its tabs' width in the window's layout.
constexpr int kLayoutWidth = 1040;
constexpr int kLayoutTabsWidth = 470;
// Wider and taller than the shrunk window, so that both bars scroll, and smaller than the
// enlarged one.
constexpr SInt32 kGridColumns = 25;
constexpr SInt32 kGridRows = 20;

FSSpec SampleSpec() {
    const std::string path = EditorTest::SamplePath();
    const size_t slash = path.rfind('/');
    return FSSpec{path.substr(0, slash), path.substr(slash + 1)};
}

// A rectangle's sides: top, left, bottom, right.
using Sides = std::array<int, 4>;

Sides PortFrame(LWindow* window, PaneIDT id) {
    Rect frame{};
    if (LPane* pane = window->FindPaneByID(id)) pane->CalcPortFrameRect(frame);
    return Sides{frame.top, frame.left, frame.bottom, frame.right};
}

// Where the pane's real widget stands on the port, as X shows it.
Sides WidgetFrame(LWindow* window, PaneIDT id) {
    auto* pane = dynamic_cast<LWidgetPane*>(window->FindPaneByID(id));
    if (pane == nullptr || !pane->GetWidget()->isVisible()) return Sides{};
    const QRect at(pane->GetWidget()->mapTo(window->GetHostWidget(), QPoint(0, 0)), pane->GetWidget()->size());
    return Sides{at.top(), at.left(), at.bottom() + 1, at.right() + 1};
}

SDimension16 PortSize(LWindow* window) {
    SDimension16 size;
    window->GetFrameSize(size);
    return size;
}

// The grid's image: its cells and the closing lines.
SDimension32 GridSize() {
    SDimension32 size;
    CMainTrackView::GetCMainTrackView(0)->GetImageSize(size);
    return size;
}

// Resizes the window's top level as the desktop does and waits until the port has the size.
void ResizeAsTheDesktopDoes(LWindow* window, SInt16 width, SInt16 height) {
    QWidget* top = window->GetHostWidget()->window();
    const int menuBar = top->height() - window->GetHostWidget()->height();
    top->resize(width, height + menuBar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PortSize(window).width == width && PortSize(window).height == height; }))
        << "the port stayed " << PortSize(window).width << " x " << PortSize(window).height;
}

// As on any scroll bar, an arrow moves the grid one cell and a click in the trough the
// visible part less one cell.
TEST_F(EditorTest, AnArrowScrollsTheGridOneCellAndTheTroughAPage) {
    CMainWindow* window = MakeEditor();
    window->InitTrackView(kGridColumns * 4, kGridRows * 4);
    Pump();
    auto* base = dynamic_cast<CMainTrackViewBase*>(window->FindPaneByID(CMainTrackViewBase::kID));
    ASSERT_NE(base, nullptr);
    SDimension16 area;
    base->GetFrameSize(area);
    const QList<QScrollBar*> bars = window->GetHostWidget()->findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    for (QScrollBar* bar : bars) {
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        auto scrolled = [&] { return horizontal ? base->GetLayerScroll().h : base->GetLayerScroll().v; };
        const SInt32 page = (horizontal ? area.width : area.height) - TrackCell::kCellPixels;
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(scrolled(), TrackCell::kCellPixels);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(scrolled(), TrackCell::kCellPixels + page);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(scrolled(), 0);
    }
}

// The scroller fills the window below the toolbar, its bars stand on its right and bottom
// edges, and their ranges reach the grid's end.
void ExpectContentFillsTheWindow(CMainWindow* window, SInt16 width, SInt16 height) {
    EXPECT_EQ(PortFrame(window, CMainWindow::kScrollerPane), (Sides{kToolbarHeight, 0, height, width}));
    const Sides horizontal{height - kBarWidth, 0, height, width - kBarWidth};
    const Sides vertical{kToolbarHeight, width - kBarWidth, height - kBarWidth, width};
    EXPECT_EQ(PortFrame(window, CMainWindow::kHorizontalBarPane), horizontal);
    EXPECT_EQ(PortFrame(window, CMainWindow::kVerticalBarPane), vertical);
    EXPECT_EQ(WidgetFrame(window, CMainWindow::kHorizontalBarPane), horizontal);
    EXPECT_EQ(WidgetFrame(window, CMainWindow::kVerticalBarPane), vertical);
    const SInt32 gridAreaWidth = width - kBarWidth;
    const SInt32 gridAreaHeight = height - kToolbarHeight - kBarWidth;
    EXPECT_EQ(PortFrame(window, CMainTrackViewBase::kID),
              (Sides{kToolbarHeight, 0, int(kToolbarHeight + gridAreaHeight), int(gridAreaWidth)}));
    auto* hbar = dynamic_cast<LControl*>(window->FindPaneByID(CMainWindow::kHorizontalBarPane));
    auto* vbar = dynamic_cast<LControl*>(window->FindPaneByID(CMainWindow::kVerticalBarPane));
    ASSERT_TRUE(hbar != nullptr && vbar != nullptr);
    const SDimension32 grid = GridSize();
    EXPECT_EQ(hbar->GetMaxValue(), std::max<SInt32>(grid.width - gridAreaWidth, 0));
    EXPECT_EQ(vbar->GetMaxValue(), std::max<SInt32>(grid.height - gridAreaHeight, 0));
}

// The tabs take what the window gives or takes; the check box and the cell readout keep
// their place from the right edge, right of the tabs and inside the window.
void ExpectToolbarFits(CMainWindow* window, SInt16 width) {
    const Sides tabs = PortFrame(window, CMainWindow::kTabsPane);
    const Sides check = PortFrame(window, CMainWindow::kShowLandscapePane);
    const Sides readout = PortFrame(window, CMainTrackViewBase::kCellTextID);
    EXPECT_EQ(tabs[3] - tabs[1], kLayoutTabsWidth + width - kLayoutWidth);
    EXPECT_LE(tabs[3], check[1]);
    EXPECT_LE(check[3], readout[1]);
    EXPECT_LE(readout[3], int(width));
    EXPECT_EQ(WidgetFrame(window, CMainWindow::kTabsPane), tabs);
    EXPECT_EQ(WidgetFrame(window, CMainWindow::kShowLandscapePane), check);
}

TEST_F(EditorTest, TheGridAndItsScrollBarsFollowTheWindowsSize) {
    CMainWindow* window = MakeEditor();
    FSSpec sample = SampleSpec();
    ASSERT_EQ(window->LoadFile(sample), noErr);
    window->InitTrackView(kGridColumns, kGridRows);
    Pump();
    auto* hbar = dynamic_cast<LControl*>(window->FindPaneByID(CMainWindow::kHorizontalBarPane));
    auto* vbar = dynamic_cast<LControl*>(window->FindPaneByID(CMainWindow::kVerticalBarPane));
    auto* base = dynamic_cast<CMainTrackViewBase*>(window->FindPaneByID(CMainTrackViewBase::kID));
    ASSERT_TRUE(hbar != nullptr && vbar != nullptr && base != nullptr);

    // Smaller than the grid, as narrow as the window goes: the bars reach its far corner.
    const SInt16 small[] = {600, 300};
    ResizeAsTheDesktopDoes(window, small[0], small[1]);
    Pump();
    ExpectContentFillsTheWindow(window, small[0], small[1]);
    ExpectToolbarFits(window, small[0]);
    hbar->SetValue(hbar->GetMaxValue());
    vbar->SetValue(vbar->GetMaxValue());
    SDimension16 area;
    base->GetFrameSize(area);
    EXPECT_EQ(base->GetLayerScroll().h + area.width, GridSize().width);
    EXPECT_EQ(base->GetLayerScroll().v + area.height, GridSize().height);
    KeepScreenshot("editor-shrunk.png", window);

    // Larger than it was: the grid is back in view from its first cell.
    const SInt16 large[] = {1200, 900};
    ResizeAsTheDesktopDoes(window, large[0], large[1]);
    Pump();
    ExpectContentFillsTheWindow(window, large[0], large[1]);
    ExpectToolbarFits(window, large[0]);
    EXPECT_EQ(base->GetLayerScroll().h, 0);
    EXPECT_EQ(base->GetLayerScroll().v, 0);
    KeepScreenshot("editor-enlarged.png", window);

    // The size comes back at the next start.
    delete window;
    Pump();
    window = MakeEditor();
    EXPECT_EQ(PortSize(window).width, large[0]);
    EXPECT_EQ(PortSize(window).height, large[1]);
    ExpectContentFillsTheWindow(window, large[0], large[1]);
}

} // namespace
