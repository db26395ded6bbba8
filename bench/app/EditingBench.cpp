// Editing a large layout: one Undo that restores a block of 50,000 cells with their panes,
// per cell against a block of 5,000 (the baseline: the ratio should stay near 1); and one
// step of the rubber band (the old frame taken away, a 20 x 20 frame drawn) in a 999 x 999
// layout of 250,000 cells a level against the same step in a 30 x 20 layout (near 1).
// Run with --benchmark_repetitions=5 and compare the medians.
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CTrackItemPane.h"
#include "bench/app/EditorBenchWindow.h"
#include "model/CTrackItem.h"

#include <benchmark/benchmark.h>

namespace {

constexpr SInt32 kLargeGrid = 999;
constexpr SInt32 kBlockColumns = 250;
constexpr SInt32 kSmallColumns = 30;
constexpr SInt32 kSmallRows = 20;
constexpr SInt32 kBandCells = 20;

// A fresh layout of the size with the first count cells of every level filled with
// straight track, row by row in rows of filledColumns cells.
void Fill(SInt32 columns, SInt32 rows, SInt32 count, SInt32 levels, SInt32 filledColumns) {
    CMainWindow* window = BenchEditor();
    window->InitTrackView(columns, rows);
    for (SInt32 level = 0; level < levels; ++level) {
        for (SInt32 i = 0; i < count; ++i) {
            CTrackItemPane::CreateCTrackItemWithPane(level, i % filledColumns, i / filledColumns)
                ->InitTrackRail(kTrackStraight);
        }
    }
}

// One iteration is one Undo over a block of cells of level 0 that alternates between full
// (panes made) and empty: each direction replaces every cell of the block. The block is
// exactly the filled cells, kBlockColumns wide.
void BM_Undo(benchmark::State& state) {
    const SInt32 cells = SInt32(state.range(0));
    Fill(kLargeGrid, kLargeGrid, cells, 1, kBlockColumns);
    CMainTrackView::SwitchCMainTrackView(0);
    CMainWindow* window = BenchEditor();
    const Rect block{0, 0, SInt16(cells / kBlockColumns - 1), SInt16(kBlockColumns - 1)};
    window->SaveUndo(block, true);
    CTrackItem::SetSelectTrack(0, TrackCell{0, 0}, TrackCell{SInt16(block.right), SInt16(block.bottom)});
    window->ClearTrack();
    CTrackItem::ExecuteAutoReleaseCTrackItem();
    for (auto _ : state) window->Undo();
    state.SetItemsProcessed(state.iterations() * cells);
    window->InitTrackView(kSmallColumns, kSmallRows);
}
BENCHMARK(BM_Undo)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One iteration is one step of the band at the top-left of the filled area: unhilite the
// frame, hilite one 20 x 20 cells large, and the window draws what changed.
void RubberBand(benchmark::State& state, SInt32 columns, SInt32 rows, SInt32 count) {
    Fill(columns, rows, count, 5, columns);
    CMainTrackView::SwitchCMainTrackView(0);
    CMainTrackView* view = CMainTrackView::GetCMainTrackView(0);
    const TrackCell anchor{0, 0};
    const TrackCell corner{SInt16(kBandCells - 1), SInt16(kBandCells - 1)};
    view->HiliteTrackArea(anchor, corner);
    CMainWindow* window = BenchEditor();
    window->UpdatePort();
    for (auto _ : state) {
        view->UnhiliteTrackArea(anchor, corner);
        view->HiliteTrackArea(anchor, corner);
        window->UpdatePort();
    }
    view->UnhiliteTrackArea(anchor, corner);
    BenchEditor()->InitTrackView(kSmallColumns, kSmallRows);
}

void BM_RubberBandSmallLayout(benchmark::State& state) {
    RubberBand(state, kSmallColumns, kSmallRows, kSmallColumns * kSmallRows);
}
BENCHMARK(BM_RubberBandSmallLayout)->Unit(benchmark::kMillisecond);

void BM_RubberBandLargeLayout(benchmark::State& state) {
    RubberBand(state, kLargeGrid, kLargeGrid, 250000);
}
BENCHMARK(BM_RubberBandLargeLayout)->Unit(benchmark::kMillisecond);

} // namespace
