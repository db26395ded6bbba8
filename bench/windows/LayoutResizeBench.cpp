// The layout resize of a 300 x 300 layout (track on all five levels, 500 vehicles, 30
// landscape pictures) by one column and row, beside the baseline of clearing the editor and
// loading the same layout from its file (the ratio should stay within 2).
#include "app/CLandscapeItemPane.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CTrackItemPane.h"
#include "bench/app/EditorBenchWindow.h"
#include "bench/support/BenchScratch.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "windows/CLayoutSizeWindow.h"
#include "windows/LandscapeTerrain.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr SInt32 kSide = 300;
constexpr SInt32 kLevels = 5;
// Each level's track fills a band of rows, a fifth of the grid.
constexpr SInt32 kTrackRows = kSide / 5;
constexpr SInt32 kVehicles = 500;
constexpr SInt32 kPictures = 30;

// The editor with the layout, made once; its file written beside it.
CMainWindow* Editor(FSSpec& file) {
    static FSSpec sFile;
    static CMainWindow* window = [] {
        CMainWindow* editor = BenchEditor();
        CMainWindow::RegisterWithWindows();
        CLandscapeItemPane::RegisterWithModel();
        CTrainControler::InitCTrainControler();
        editor->InitTrackView(kSide, kSide);
        for (SInt32 level = 0; level < kLevels; ++level) {
            CMainTrackView::SwitchCMainTrackView(level);
            for (SInt32 row = 0; row < kTrackRows; ++row) {
                for (SInt32 column = 0; column < kSide; ++column) {
                    CTrackItemPane::CreateCTrackItemWithPane(level, column, level * kTrackRows + row)
                        ->InitTrackRail(kTrackStraight);
                }
            }
        }
        for (SInt32 i = 0; i < kVehicles; ++i) {
            new CTrainItem(CTrackItem::FindTrackCell(0, TrackCell{SInt16(i % kSide), SInt16(i / kSide)}),
                           CTrainItem::kBuiltInSteam, "");
        }
        for (SInt32 i = 0; i < kPictures; ++i) AutoCreateTerrainItem();
        CMainTrackView::SwitchCMainTrackView(0);
        const std::filesystem::path path = BenchScratchFolder() / "vantorel-bench-resize.vnl";
        sFile = FSSpec{path.parent_path().string(), path.filename().string()};
        editor->SaveFile(sFile);
        return editor;
    }();
    file = sFile;
    return window;
}

// One iteration grows the layout by a column and a row, or shrinks it back, anchored at
// the top-left: everything is written out and read back in place.
void BM_ResizeLayout300(benchmark::State& state) {
    FSSpec file;
    Editor(file);
    bool grow = true;
    for (auto _ : state) {
        const SInt32 side = grow ? kSide + 1 : kSide;
        const TrackCell end{SInt16(grow ? kSide : kSide + 1), SInt16(grow ? kSide : kSide + 1)};
        if (!CLayoutSizeWindow::ResizeLayout(side, side, TrackCell{0, 0}, end)) state.SkipWithError("no resize");
        grow = !grow;
    }
}
BENCHMARK(BM_ResizeLayout300)->Unit(benchmark::kMillisecond)->Iterations(4);

// Baseline: the editor cleared and the same layout loaded from its file.
void BM_ClearAndLoadLayout300(benchmark::State& state) {
    FSSpec file;
    CMainWindow* editor = Editor(file);
    for (auto _ : state) {
        if (editor->LoadFile(file) != noErr) state.SkipWithError("no layout");
    }
}
BENCHMARK(BM_ClearAndLoadLayout300)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
