// One served update of the management window over a layout of 100 trains and 200 numbered
// switches: the flag raised as the train thread raises it, then the window's idle pass
// rebuilding every train row and switch button and drawing.
#include "bench/windows/PanelBenchApp.h"
#include "model/CTrackControlItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/TrackLoops.h"
#include "windows/CManagementWindow.h"

#include <benchmark/benchmark.h>

namespace {

constexpr SInt16 kTrains = 100;
constexpr SInt16 kSwitches = 200;
constexpr SInt16 kLoopsPerRow = 10;
constexpr SInt16 kLoopColumns = 4;
constexpr SInt16 kLoopRows = 3;
constexpr SInt16 kSwitchRow = 40;
constexpr SInt16 kSwitchesPerRow = 100;

// The trains, each a locomotive on a loop of its own, and the junctions below them.
void BuildLayout() {
    CTrainControler::InitCTrainControler();
    for (SInt16 i = 0; i < kTrains; ++i) {
        const std::vector<CTrackItem*> loop =
            trackloops::Loop(SInt16((i % kLoopsPerRow) * kLoopColumns), SInt16((i / kLoopsPerRow) * kLoopRows),
                             kLoopColumns, kLoopRows, LineItem::kLineRail);
        new CTrainItem(loop[2], CTrainItem::kLocomotive, "");
    }
    for (SInt16 i = 0; i < kSwitches; ++i) {
        CTrackItem* cell = CTrackItem::CreateCTrackItem(
            TrackCell{SInt16(i % kSwitchesPerRow), SInt16(kSwitchRow + i / kSwitchesPerRow)}, 0);
        cell->InitTrackRail(kTrackStraight);
        cell->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
    }
    CTrackControlItem::ReCalcControlIndexNumber();
}

void BM_ServedManagementUpdate(benchmark::State& state) {
    static CManagementWindow* window = [] {
        BuildLayout();
        return CManagementWindow::CreateCManagementWindow(CManagementWindow::kLayoutID, PanelBenchApp());
    }();
    if (window == nullptr) return state.SkipWithError("no management window");
    std::vector<CTrainItem*> trains;
    CTrainControler::GetLocomotiveTrainList(trains);
    if (trains.size() != size_t(kTrains) || CTrackControlItem::GetControlIndexNumberCount() != kSwitches)
        return state.SkipWithError("layout incomplete");
    for (auto _ : state) {
        CManagementWindow::UpdateWindow();
        window->SpendTime(EventRecord{});
    }
}
BENCHMARK(BM_ServedManagementUpdate)->Unit(benchmark::kMillisecond);

} // namespace
