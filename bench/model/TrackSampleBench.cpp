// Sampling track: points of the curved shapes beside a bare sine and cosine of the same
// angles, and positions validated and sampled among few and many occupied cells (the cost
// per step must not grow with the layout).
#include "geometry/GeometryConstants.h"
#include "model/CTrackItem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Samples per iteration. Dividing i by it gives fractions from 0 to 1023/1024, so the far end
// itself is not sampled.
constexpr int kSamples = 1024;
constexpr int kPositions = 100;

// The shapes sampled: the four arcs.
constexpr eRailType kArcs[] = {kRailQuarterCurve, kRailLongCurve, kRailCornerArc,
                               kRailSideCurve};

void BM_BareSinCos(benchmark::State& state) {
    RailInfo info;
    // The temporary line lives until the end of this statement, long enough for its point list to
    // be read into info.
    LineItem::GetRailInfo(LineItem(kRailSideCurve, nullptr).GetPtList(), info);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kSamples; ++i) {
            const double t = static_cast<double>(i) / kSamples;
            // Linear interpolation in degrees, then conversion to radians: with a begin of 0 and
            // an end of 90, sample 512 has t = 0.5 and gives 45 degrees.
            const double angle = (info.beginAngle + t * (info.endAngle - info.beginAngle)) *
                                 geometry::kDegreesToRadians;
            sum += std::sin(angle) + std::cos(angle);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_BareSinCos);

void BM_CalcRailPoint(benchmark::State& state) {
    // The benchmark argument indexes kArcs, so DenseRange(0, 3) must be kept within the array when
    // shapes are added or removed.
    const eRailType shape = kArcs[state.range(0)];
    RailInfo info;
    // The shape's data is worked out once, before timing, so the loop measures only CalcRailPoint.
    LineItem::GetRailInfo(LineItem(shape, nullptr).GetPtList(), info);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kSamples; ++i) {
            vertex p;
            LineItem::CalcRailPoint(shape, static_cast<double>(i) / kSamples, info, p, nullptr);
            sum += p.x + p.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_CalcRailPoint)->DenseRange(0, 3);

void BM_LineGetPoint(benchmark::State& state) {
    LineItem line(kArcs[state.range(0)], nullptr);
    const double last = line.GetOffsetMax();
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kSamples; ++i) {
            vertex p;
            // Offsets run along the line's own length instead of a fraction: with a last of 100,
            // sample 512 lies at 50 and the final one at about 99.9.
            line.GetPoint(last * i / kSamples, p);
            sum += p.x + p.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_LineGetPoint)->DenseRange(0, 3);

// Validates and samples 100 positions spread over a layout of range(0) occupied cells.
void BM_ValidateAndSamplePositions(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    constexpr int kColumns = 999;
    std::vector<LineItem::StepInfo> positions;
    for (int i = 0; i < cells; ++i) {
        TrackCell cell;
        // Cells fill row by row: i = 1000 lands in column 1 of row 1, and 50,000 cells reach row
        // 50.
        cell.column = static_cast<SInt16>(i % kColumns);
        cell.row = static_cast<SInt16>(i / kColumns);
        CTrackItem* item = CTrackItem::CreateCTrackItem(cell, 0);
        // Cycles through four consecutive track types, which relies on the enumerators following
        // kTrackQuarterCurve in sequence.
        item->InitTrackRail(static_cast<eTrackType>(kTrackQuarterCurve + i % 4));
    }
    const CTrackItem::CellMap& map = *CTrackItem::GetTrackCellMap(0);
    // Spreads the picks over the whole map: 1 for 100 cells, 500 for 50,000. The argument must be
    // at least kPositions, since a stride of 0 would make the modulo below invalid.
    const int stride = cells / kPositions;
    int index = 0;
    for (const auto& entry : map) {
        // The cap matters when the division leaves a remainder: 250 cells give a stride of 2 and
        // 125 candidates, of which the first 100 are kept.
        if (index++ % stride == 0 && static_cast<int>(positions.size()) < kPositions)
            positions.push_back({entry.second->GetLineItem(0, LineItem::kLineNone), 1.5, 0});
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (const LineItem::StepInfo& step : positions) {
            vertex p;
            if (LineItem::GetPoint(step, p)) sum += p.x + p.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
    // Cells are shared by the whole process, so they are removed here to keep the next run's
    // layout at its own size. The gathered positions must not be used afterwards.
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_ValidateAndSamplePositions)->Arg(100)->Arg(50000);

} // namespace
