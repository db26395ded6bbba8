// The vehicle panes' work in one train step: 1,000 vehicles on rail loops in the editor's
// view, each moved a frame's distance, then every pane following its vehicle (adjustTrack)
// and drawing its turned icon; beside the baseline of copying the same icons through
// their masks with CopyDeepMask at the same places (the ratio should stay within 2). Run
// with --benchmark_repetitions=5 and compare the medians.
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CTrainItemPane.h"
#include "bench/app/EditorBenchWindow.h"
#include "model/CPaneControlerHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/TrackLoops.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "util/image/RectFunctions.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kVehicles = 1000;
// Four rail loops of 14 x 6 cells (36 cells each) in the view's top-left corner, seven
// vehicles to a cell spread along its line.
constexpr SInt16 kLoopColumns = 14, kLoopRows = 6, kLoopsAcross = 2, kLoopsDown = 2;
constexpr SInt32 kGridColumns = 40, kGridRows = 30;
constexpr SInt16 kWindowWidth = 1280, kWindowHeight = 1000;
constexpr double kSpreadPixels = 5.0;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kStepPixels = CTrainControler::kFullStepRate * kFrameSeconds;
constexpr CTrainItem::eTrainType kTypes[] = {CTrainItem::kLocomotive, CTrainItem::kCar, CTrainItem::kSteamLocomotive};

// Moves a vehicle along its track as the train step does.
void Advance(CTrainItem* vehicle, double pixels) {
    LineItem::StepInfo at = vehicle->GetPlacement();
    bool changed = false;
    CTrackItem::StepPixelLineItemPoint(at, &changed, pixels, nullptr);
    vehicle->SetLineItem(at);
}

// Every vehicle moved a frame's distance with the panes left where they were: the model's
// call to the panes is what the benchmark times.
void AdvanceModelOnly(const std::vector<CTrainItem*>& vehicles) {
    CPaneControlerHook& panes = CPaneControlerHook::Get();
    CPaneControlerHook::Register(nullptr);
    for (CTrainItem* vehicle : vehicles) Advance(vehicle, kStepPixels);
    CPaneControlerHook::Register(&panes);
}

// The editor shown with the loops and vehicles, made once for both benchmarks.
const std::vector<CTrainItem*>& Vehicles() {
    static const std::vector<CTrainItem*> vehicles = [] {
        CMainWindow* window = BenchEditor();
        window->ResizeFrameTo(kWindowWidth, kWindowHeight, false);
        window->Show();
        window->InitTrackView(kGridColumns, kGridRows);
        CMainTrackView::SwitchCMainTrackView(0);
        auto* base = dynamic_cast<CMainTrackViewBase*>(CMainTrackView::GetCMainTrackView(0)->GetSuperView());
        if (base != nullptr) base->ScrollImageTo(0, 0, false);
        CTrainControler::InitCTrainControler();
        CTrainItemPane::InitTrainIcon();
        std::vector<CTrackItem*> cells;
        for (SInt16 i = 0; i < kLoopsAcross * kLoopsDown; ++i) {
            const auto column = SInt16(i % kLoopsAcross * (kLoopColumns + 1));
            const auto row = SInt16(i / kLoopsAcross * (kLoopRows + 1));
            for (CTrackItem* cell : trackloops::Loop(column, row, kLoopColumns, kLoopRows, LineItem::kLineRail))
                cells.push_back(cell);
        }
        CTrackItem::RecalcLineItemVertexPoint();
        std::vector<CTrainItem*> made;
        for (int i = 0; i < kVehicles; ++i) {
            CTrackItem* cell = cells[size_t(i) % cells.size()];
            CTrainItem* vehicle = window->CreateCTrainItem(cell, kTypes[size_t(i) % std::size(kTypes)], "");
            Advance(vehicle, kSpreadPixels * double(i / SInt32(cells.size())));
            made.push_back(vehicle);
        }
        QCoreApplication::processEvents();
        return made;
    }();
    return vehicles;
}

// Lets the window draw what the step left invalid, between timed steps.
void Flush() {
    QCoreApplication::processEvents();
}

void BM_VehiclePanesOfATrainStep(benchmark::State& state) {
    const std::vector<CTrainItem*>& vehicles = Vehicles();
    for (auto _ : state) {
        state.PauseTiming();
        AdvanceModelOnly(vehicles);
        state.ResumeTiming();
        for (CTrainItem* vehicle : vehicles) vehicle->GetLPane()->adjustTrack();
        for (CTrainItem* vehicle : vehicles) vehicle->GetLPane()->DrawSelf();
        state.PauseTiming();
        Flush();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kVehicles);
}
BENCHMARK(BM_VehiclePanesOfATrainStep)->Unit(benchmark::kMicrosecond);

// One icon copy of the baseline: the vehicle's cached icon and mask and where they go.
struct IconCopy {
    GWorldPtr icon = nullptr;
    GWorldPtr mask = nullptr;
    Rect source{};
    Rect destination{};
};

// The icons of the vehicles where their panes draw them.
std::vector<IconCopy> IconCopies(const std::vector<CTrainItem*>& vehicles) {
    std::vector<IconCopy> copies;
    for (CTrainItem* vehicle : vehicles) {
        IconCopy copy;
        CTrainItemPane::GetTrainIcon(vehicle, &copy.icon, &copy.mask, nullptr, true, false);
        if (copy.icon == nullptr || copy.mask == nullptr) continue;
        GetPortBounds(copy.icon, &copy.source);
        Rect frame;
        vehicle->GetLPane()->CalcPortFrameRect(frame);
        copy.destination = GetCenterRect(copy.source, frame);
        copies.push_back(copy);
    }
    return copies;
}

// Baseline: the same icons copied through their masks into the window's port.
void BM_CopyDeepMaskOfTheIcons(benchmark::State& state) {
    const std::vector<CTrainItem*>& vehicles = Vehicles();
    CMainWindow* window = BenchEditor();
    for (auto _ : state) {
        state.PauseTiming();
        AdvanceModelOnly(vehicles);
        for (CTrainItem* vehicle : vehicles) vehicle->GetLPane()->adjustTrack();
        const std::vector<IconCopy> copies = IconCopies(vehicles);
        Flush();
        SetGWorld(window->GetMacPort(), nullptr);
        SetOrigin(0, 0);
        Rect port;
        GetPortBounds(window->GetMacPort(), &port);
        ClipRect(&port);
        state.ResumeTiming();
        for (const IconCopy& copy : copies) {
            CopyDeepMask(GetPortBitMapForCopyBits(copy.icon), GetPortBitMapForCopyBits(copy.mask),
                         GetPortBitMapForCopyBits(window->GetMacPort()), &copy.source, &copy.source,
                         &copy.destination, srcCopy, nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kVehicles);
}
BENCHMARK(BM_CopyDeepMaskOfTheIcons)->Unit(benchmark::kMicrosecond);

} // namespace
