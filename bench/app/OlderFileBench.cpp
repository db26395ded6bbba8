// Opening an older layout file ('Vn01'): its 'MaiW' stream of 50,000 track records loaded
// through the editor (panes made), against the same 50,000 cells loaded from a current
// layout file (the baseline: the ratio should stay near 1). Run with
// --benchmark_repetitions=5 and compare the medians.
#include "app/CMainWindow.h"
#include "app/CTrackItemPane.h"
#include "bench/app/EditorBenchWindow.h"
#include "bench/support/BenchScratch.h"
#include "model/CTrackItem.h"

#include <benchmark/benchmark.h>

namespace {

constexpr SInt32 kGrid = 999;
constexpr SInt32 kCells = 50000;
constexpr SInt32 kSmallGrid = 20;

FSSpec SpecOf(const std::string& name) {
    return FSSpec{BenchScratchFolder().string(), name};
}

// The two files of the same layout, written once: kCells straight rails of level 0, row
// by row.
void WriteFiles() {
    static bool written = false;
    if (written) return;
    written = true;
    CMainWindow* window = BenchEditor();
    window->InitTrackView(kGrid, kGrid);
    for (SInt32 i = 0; i < kCells; ++i) {
        CTrackItemPane::CreateCTrackItemWithPane(0, i % kGrid, i / kGrid)->InitTrackRail(kTrackStraight);
    }
    FSSpec older = SpecOf("older.vnl");
    FSSpec current = SpecOf("current.vnl");
    window->SaveFile1(older);
    window->SaveFile(current);
    window->InitTrackView(kSmallGrid, kSmallGrid);
}

// One iteration opens the file: the old layout cleared, items and panes made.
void Open(benchmark::State& state, const std::string& name) {
    WriteFiles();
    FSSpec spec = SpecOf(name);
    CMainWindow* window = BenchEditor();
    for (auto _ : state) window->LoadFile(spec);
    state.SetItemsProcessed(state.iterations() * kCells);
    window->InitTrackView(kSmallGrid, kSmallGrid);
}

void BM_OpenOlderStream(benchmark::State& state) {
    Open(state, "older.vnl");
}
BENCHMARK(BM_OpenOlderStream)->Unit(benchmark::kMillisecond);

void BM_OpenCurrentFile(benchmark::State& state) {
    Open(state, "current.vnl");
}
BENCHMARK(BM_OpenCurrentFile)->Unit(benchmark::kMillisecond);

} // namespace
