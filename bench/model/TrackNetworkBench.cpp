// The track network at scale: stepping positions across cell borders and saving and
// loading the track chunk, each among few and many occupied cells, so that the time per
// step or per cell shows whether it grows with the layout.
#include "model/CTrackItem.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kPositions = 100;
constexpr int kColumns = 999;
// A step a little longer than a cell, so that every step crosses a border.
constexpr double kStepPixels = 45.0;

// Rows of straights, each row a track running across the layout, range cells in all.
void LayRows(int cells) {
    for (int i = 0; i < cells; ++i) {
        TrackCell cell;
        cell.column = static_cast<SInt16>(i % kColumns);
        cell.row = static_cast<SInt16>(i / kColumns);
        CTrackItem::CreateCTrackItem(cell, 0)->InitTrackRail(kTrackStraight);
    }
}

void BM_StepPixelAcrossBorders(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    LayRows(cells);
    std::vector<LineItem::StepInfo> start;
    const int stride = cells / kPositions;
    int index = 0;
    for (const auto& entry : *CTrackItem::GetTrackCellMap(0)) {
        // Positions away from the right end of a row, so that the step does not run out.
        const TrackCell cell = entry.second->GetTrackCell();
        if (index++ % stride == 0 && cell.column < kColumns - 2 &&
            static_cast<int>(start.size()) < kPositions)
            start.push_back({entry.second->GetLineItem(0, LineItem::kLineNone), 4.0, 0});
    }
    for (auto _ : state) {
        for (const LineItem::StepInfo& from : start) {
            LineItem::StepInfo step = from;
            bool changed = false;
            benchmark::DoNotOptimize(
                CTrackItem::StepPixelLineItemPoint(step, &changed, kStepPixels, nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(start.size()));
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_StepPixelAcrossBorders)->Arg(100)->Arg(50000);

void BM_ArchiveTrack(benchmark::State& state) {
    LayRows(static_cast<int>(state.range(0)));
    std::string chunk;
    for (auto _ : state) {
        CTrackItem::ArchiveAll(chunk);
        benchmark::DoNotOptimize(chunk.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_ArchiveTrack)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_UnArchiveTrack(benchmark::State& state) {
    LayRows(static_cast<int>(state.range(0)));
    std::string chunk;
    CTrackItem::ArchiveAll(chunk);
    for (auto _ : state) {
        state.PauseTiming();
        CTrackItem::DisposeAllCTrackItem();
        state.ResumeTiming();
        benchmark::DoNotOptimize(CTrackItem::UnArchiveAll(
            chunk.data(), static_cast<SInt32>(chunk.size()), kColumns, kColumns));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_UnArchiveTrack)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The baseline of a save: copying the chunk's bytes.
void BM_CopyChunkBytes(benchmark::State& state) {
    LayRows(static_cast<int>(state.range(0)));
    std::string chunk;
    CTrackItem::ArchiveAll(chunk);
    std::string copy(chunk.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), chunk.data(), chunk.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_CopyChunkBytes)->Arg(1000)->Arg(50000);

} // namespace

namespace {

// Fitting the heights of every raised line: rows of raised straights on level 1.
void BM_RecalcLineItemVertexPoint(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (int i = 0; i < lines; ++i) {
        TrackCell cell;
        cell.column = static_cast<SInt16>(i % kColumns);
        cell.row = static_cast<SInt16>(i / kColumns);
        CTrackItem::CreateCTrackItem(cell, 1)->InitTrackRail(kTrackStraight);
    }
    for (auto _ : state) CTrackItem::RecalcLineItemVertexPoint();
    state.SetItemsProcessed(state.iterations() * lines);
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_RecalcLineItemVertexPoint)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
