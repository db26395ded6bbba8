// The simulation at scale: one step of the train thread, and writing and reading the
// vehicles, with 1,000 and 2,000 vehicles on a generated layout (loops with a signal and a
// station, trains of a locomotive and nine cars, automobiles on road loops), each beside a
// baseline that only advances every vehicle or copies the bytes.
#include "items3d/C3DItemObject.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackControlItemManager.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/time/ManualClock.h"
#include "model/TrackLoops.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One step is a frame of 1/60 s.
constexpr UInt64 kFrameMicroseconds = 16'667;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;
constexpr int kCars = 9;
// A rail loop of 14 x 6 cells carries two trains of ten; a road loop of 6 x 4 cells carries
// five automobiles. Per 100 vehicles: four rail loops and four road loops.
constexpr SInt16 kRailColumns = 14, kRailRows = 6, kRoadColumns = 6, kRoadRows = 4;
constexpr int kTrainsPerLoop = 2, kAutomobilesPerLoop = 5, kLoopsPerHundred = 4;
// The locomotives stand half the loop apart, their trains trailing behind them.
constexpr int kFirstHeadCell = 3, kHeadCellsApart = 18;
constexpr const char* kLoco = "Loco.vn3";
constexpr const char* kCar = "Car.vn3";
constexpr const char* kAuto = "Auto.vn3";

CTrainItem* Place(CTrackItem* item, CTrainItem::eTrainType type, const char* name) {
    return new CTrainItem(item, type, name);
}

// Turns a locomotive standing on item to face the loop's following cell, so that every
// train runs the same way round and the cars behind it fill the cells before its own.
void FaceAlong(CTrainItem* locomotive, CTrackItem* item, CTrackItem* following) {
    CTrackItem* ahead = nullptr;
    if (!locomotive->GetNextCTrackItem(ahead, false, 1) || ahead != following)
        locomotive->SetLineItem(item, true);
}

// Lays the layout for about the number of vehicles.
void Generate(int vehicles) {
    CTrackControlItemManager::InitCTrackControlItemManager();
    CTrainControler::InitCTrainControler();
    for (const char* name : {kLoco, kCar, kAuto})
        C3DItemObject::GetC3DItemObjectNameMap()[name] = new C3DItemObject();
    const int loops = vehicles / 100 * kLoopsPerHundred;
    for (int i = 0; i < loops; ++i) {
        const SInt16 row = SInt16(i * (kRailRows + 1));
        std::vector<CTrackItem*> rail = trackloops::Loop(0, row, kRailColumns, kRailRows,
                                                         LineItem::kLineRail);
        rail[20]->AppnedTrackControl(CTrackControlItem::kSignal);
        rail[21]->AppnedTrackControl(CTrackControlItem::kStation1);
        rail[21]->HasControl(CTrackControlItem::kStation1)->SetControlTimeSeconds(1);
        for (int t = 0; t < kTrainsPerLoop; ++t) {
            const std::size_t at = std::size_t(kFirstHeadCell + t * kHeadCellsApart);
            CTrainItem* last = Place(rail[at], CTrainItem::kLocomotive, kLoco);
            FaceAlong(last, rail[at], rail[at + 1]);
            for (int c = 0; c < kCars; ++c) {
                CTrainItem* car = Place(rail[at], CTrainItem::kCar, kCar);
                last->AdjustTrain(car, true);
                last->SetJoinEndTrain(car);
                car->SetJoinBeginTrain(last);
                last = car;
            }
        }
        std::vector<CTrackItem*> road = trackloops::Loop(kRailColumns + 1, row, kRoadColumns,
                                                         kRoadRows, LineItem::kLineRoad);
        for (int a = 0; a < kAutomobilesPerLoop; ++a)
            Place(road[a * 3], CTrainItem::kAutomobile, kAuto);
    }
}

void Dispose() {
    CTrainControler::DisposeCTrainControler();
    CTrackControlItemManager::DisposeCTrackControlItemManager();
    CTrackItem::DisposeAllCTrackItem();
    C3DItemObject::DisposeAllC3DItemObject();
}

void BM_SimulationStep(benchmark::State& state) {
    ManualClock clock(1'000'000);
    Generate(int(state.range(0)));
    CTrainControler& trains = *CTrainControler::GetCTrainControler();
    trains.Start();
    // Warm up: trains up to speed, signals and stations taken.
    int frame = 0;
    auto advance = [&] {
        clock.Advance(kFrameMicroseconds);
        if (++frame % kFramesPerSecond == 0)
            CTrackControlItemManager::GetCTrackControlItemManager()->Update();
        CTrainControler::Update();
    };
    for (int i = 0; i < 10 * kFramesPerSecond; ++i) advance();
    for (auto _ : state) advance();
    state.counters["vehicles"] = double(trains.GetTrainCount());
    Dispose();
}
BENCHMARK(BM_SimulationStep)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Baseline: every vehicle only advances by a frame's distance and recomputes its points.
void BM_AdvanceOnlyBaseline(benchmark::State& state) {
    Generate(int(state.range(0)));
    const std::vector<CTrainItem*> vehicles =
        CTrainControler::GetCTrainControler()->GetCTrainItemList();
    const double pixels = CTrainControler::kFullStepRate * kFrameSeconds;
    for (auto _ : state) {
        for (CTrainItem* vehicle : vehicles) {
            LineItem::StepInfo at = vehicle->GetPlacement();
            bool changed = false;
            CTrackItem::StepPixelLineItemPoint(at, &changed, pixels, nullptr);
            vehicle->SetLineItem(at);
        }
    }
    Dispose();
}
BENCHMARK(BM_AdvanceOnlyBaseline)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_WriteTrains(benchmark::State& state) {
    Generate(int(state.range(0)));
    std::string block;
    for (auto _ : state) {
        CTrainControler::ArchiveAll(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(block.size()));
    Dispose();
}
BENCHMARK(BM_WriteTrains)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ReadTrains(benchmark::State& state) {
    Generate(int(state.range(0)));
    std::string block;
    CTrainControler::ArchiveAll(block);
    for (auto _ : state) {
        state.PauseTiming();
        CTrainControler::DisposeAllCTrainItem();
        state.ResumeTiming();
        CTrainControler::UnArchiveAll(block.data(), SInt32(block.size()), nullptr);
    }
    // Every vehicle written is read back: none stands where another does.
    state.counters["vehicles"] = double(CTrainControler::GetCTrainControler()->GetTrainCount());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(block.size()));
    Dispose();
}
BENCHMARK(BM_ReadTrains)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Baseline: copying the block's bytes.
void BM_CopyBlockBaseline(benchmark::State& state) {
    Generate(int(state.range(0)));
    std::string block;
    CTrainControler::ArchiveAll(block);
    std::string copy(block.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), block.data(), block.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(block.size()));
    Dispose();
}
BENCHMARK(BM_CopyBlockBaseline)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
