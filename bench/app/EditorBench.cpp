// The layout editor with many cells: repainting the visible grid (1,000 x 700 pixels, cells
// on all five levels) in a 999 x 999 layout of 50,000 cells a level against the same view of
// a 30 x 20 layout (the baseline: the ratio should stay near 1); loading a layout through
// the editor (panes made) of 100,000 cells against one of 50,000 (about 2). Run with
// --benchmark_repetitions=5 and compare the medians.
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CTrackItemPane.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "util/CPng.h"
#include "bench/app/EditorBenchWindow.h"
#include "bench/support/BenchScratch.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <tuple>
#include <vector>

namespace {

constexpr int kCell = 40;
constexpr SInt16 kViewWidth = 1000;
constexpr SInt16 kViewHeight = 700;
constexpr SInt16 kViewTop = 40;
constexpr SInt32 kLargeGrid = 999;
constexpr SInt32 kLargeCells = 50000;
constexpr SInt32 kSmallColumns = 30;
constexpr SInt32 kSmallRows = 20;
constexpr SInt32 kPicture = 40;

// A straight track's picture: a dark band across a transparent cell.
std::string Picture() {
    std::vector<unsigned char> pixels(kPicture * kPicture * 4, 0);
    for (int y = 16; y < 24; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            unsigned char* at = &pixels[(y * kPicture + x) * 4];
            at[0] = at[1] = at[2] = 0x40;
            at[3] = 0xFF;
        }
    }
    std::string png;
    CPng::WritePng(png, pixels.data(), kPicture, kPicture, 4);
    return png;
}

// The editor window, made once for all benchmarks (making it is not what they measure).
CMainWindow* Editor() {
    return BenchEditor();
}

// The grid Layout made last: columns, rows and cells a level.
std::tuple<SInt32, SInt32, SInt32> sLayoutMade;

// Lays out a grid with count cells of straight track and its picture on each level, row by
// row from the top-left, and scrolls the view over the middle of the filled rows. The
// layout stays for the next repetition of the same benchmark.
void Layout(SInt32 columns, SInt32 rows, SInt32 count) {
    if (sLayoutMade == std::tuple(columns, rows, count)) return;
    sLayoutMade = {columns, rows, count};
    CMainWindow* window = Editor();
    window->InitTrackView(columns, rows);
    std::string picture = Picture();
    for (SInt32 level = 0; level < 5; ++level) {
        for (SInt32 i = 0; i < count; ++i) {
            CTrackItem* item = CTrackItemPane::CreateCTrackItemWithPane(level, i % columns, i / columns);
            item->InitTrackRail(kTrackStraight);
            item->SetImage(picture);
        }
    }
    CMainTrackView::SwitchCMainTrackView(2);
    auto* base = dynamic_cast<CMainTrackViewBase*>(CMainTrackView::GetCMainTrackView(0)->GetSuperView());
    const SInt32 filledRows = count / columns;
    base->ScrollImageBy(0, std::max<SInt32>(filledRows / 2 * kCell - kViewHeight / 2, 0), false);
}

// One iteration is one full repaint of the visible grid. A first repaint before the timing
// decodes the cells' pictures, which panes keep.
void Repaint(benchmark::State& state, SInt32 columns, SInt32 rows, SInt32 count) {
    Layout(columns, rows, count);
    CMainWindow* window = Editor();
    const Rect area{kViewTop, 0, SInt16(kViewTop + kViewHeight), kViewWidth};
    window->DrawPortArea(area);
    for (auto _ : state) window->DrawPortArea(area);
}

void BM_RepaintSmallLayout(benchmark::State& state) {
    Repaint(state, kSmallColumns, kSmallRows, kSmallColumns * kSmallRows);
}
BENCHMARK(BM_RepaintSmallLayout)->Unit(benchmark::kMillisecond);

void BM_RepaintLargeLayout(benchmark::State& state) {
    Repaint(state, kLargeGrid, kLargeGrid, kLargeCells);
}
BENCHMARK(BM_RepaintLargeLayout)->Unit(benchmark::kMillisecond);

// A layout file of count cells over the five levels, written once per count.
std::string LayoutFile(SInt32 count) {
    const std::string path = (BenchScratchFolder() /
                              ("vantorel-bench-" + std::to_string(count) + ".vnl")).string();
    if (std::filesystem::exists(path)) return path;
    CVantorelDocument document(kLargeGrid, kLargeGrid);
    std::string picture = Picture();
    for (SInt32 i = 0; i < count; ++i) {
        CTrackItem* item = CTrackItem::CreateCTrackItem(TrackCell{SInt16(i % kLargeGrid), SInt16(i / kLargeGrid)}, i % 5);
        item->InitTrackRail(kTrackStraight);
        item->SetImage(picture);
    }
    document.SaveFile(path.c_str());
    CTrackItem::DisposeAllCTrackItem();
    return path;
}

// One iteration loads the file into the editor: the old layout cleared, items and panes
// made. A load takes seconds, so a repetition is one load (repetitions give the spread) and
// the test run's short pass of every benchmark loads each file once.
void Load(benchmark::State& state, SInt32 count) {
    const std::string path = LayoutFile(count);
    CMainWindow* window = Editor();
    const std::filesystem::path file(path);
    FSSpec spec{file.parent_path().string(), file.filename().string()};
    sLayoutMade = {};
    for (auto _ : state) window->LoadFile(spec);
}

void BM_LoadLayout50000(benchmark::State& state) {
    Load(state, 50000);
}
BENCHMARK(BM_LoadLayout50000)->Unit(benchmark::kMillisecond);

void BM_LoadLayout100000(benchmark::State& state) {
    Load(state, 100000);
}
BENCHMARK(BM_LoadLayout100000)->Unit(benchmark::kMillisecond);

} // namespace
