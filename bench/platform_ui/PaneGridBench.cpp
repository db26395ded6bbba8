// A view of many panes: updating one cell, hit-testing a point and finding a pane by id
// cost about the same with 50,000 panes as with 500; scrolling by one row costs about
// drawing the row that opens (the baseline in the same run).
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/LWidgetPane.h"
#include "platform/ui/LWindow.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

constexpr SInt16 kCell = 54;
constexpr SInt16 kPortWidth = 800;
constexpr SInt16 kPortHeight = 600;
constexpr int kColumns = 200;

// Benchmarks draw offscreen, without a display.
const bool kOffscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

class CellPane : public LPane {
public:
    CellPane(PaneIDT id, SInt32 h, SInt32 v) {
        mPaneID = id;
        mFrameLocation = SPoint32{h, v};
        mFrameSize = SDimension16{kCell, kCell};
    }
    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        PaintRect(&frame);
    }
};

// A shown window whose view holds count cells in rows of kColumns; ids repeat per row.
struct Grid {
    std::unique_ptr<LWindow> window;
    LView* view = nullptr;

    explicit Grid(int count) {
        EnsureWidgetApplication();
        window = std::make_unique<LWindow>(Rect{40, 0, SInt16(40 + kPortHeight), kPortWidth}, EWindowKind::Document,
                                           "Grid", nullptr);
        view = new LView;
        view->PutInside(window.get());
        view->ResizeFrameTo(kPortWidth, kPortHeight, false);
        view->ResizeImageTo(kColumns * kCell, (count / kColumns + 1) * kCell, false);
        for (int i = 0; i < count; ++i) {
            (new CellPane(i / kColumns, (i % kColumns) * kCell, (i / kColumns) * kCell))->PutInside(view);
        }
        window->Show();
        window->UpdatePort();
    }
};

void BM_UpdateOneCell(benchmark::State& state) {
    Grid grid(int(state.range(0)));
    const Rect cell{kCell, kCell, 2 * kCell, 2 * kCell};
    for (auto _ : state) {
        grid.window->InvalPortRect(cell);
        grid.window->UpdatePort();
    }
}

void BM_HitTestPoint(benchmark::State& state) {
    Grid grid(int(state.range(0)));
    // A point on a cell of the first row, which both grids have.
    for (auto _ : state) benchmark::DoNotOptimize(grid.window->FindDeepSubPaneContaining(300, 30));
}

void BM_FindFirstControl(benchmark::State& state) {
    Grid grid(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(grid.window->FindPaneByID(0));
}

// Scrolling a full view by one row, against drawing that row's strip alone.
void BM_ScrollOneUnit(benchmark::State& state) {
    Grid grid(50000);
    SInt32 step = kCell;
    for (auto _ : state) {
        grid.view->ScrollImageBy(0, step, true);
        step = -step;
    }
}

void BM_DrawExposedStrip(benchmark::State& state) {
    Grid grid(50000);
    const Rect strip{SInt16(kPortHeight - kCell), 0, kPortHeight, kPortWidth};
    for (auto _ : state) grid.window->DrawPortArea(strip);
}

} // namespace

BENCHMARK(BM_UpdateOneCell)->Arg(500)->Arg(50000);
BENCHMARK(BM_HitTestPoint)->Arg(500)->Arg(50000);
BENCHMARK(BM_FindFirstControl)->Arg(500)->Arg(50000);
BENCHMARK(BM_ScrollOneUnit);
BENCHMARK(BM_DrawExposedStrip);
