// Landscape and track blocks at scale: the tunnel pass per ground cell among few and many
// cells, with and without landscape items elsewhere; the mesh of a 100 x 100-cell item
// beside a plain loop filling the same vertices; and a one-cell block pasted over a wide
// area, over existing cells and over cells that do not exist yet, beside copying the cell
// into each destination directly.
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemArchive.h"
#include "model/CVantorelDocument.h"
#include "model/LandscapeRecords.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kColumns = 999;
constexpr SInt32 kCell = TrackCell::kCellPixels;

TrackCell At(SInt32 column, SInt32 row) {
    TrackCell cell;
    cell.column = static_cast<SInt16>(column);
    cell.row = static_cast<SInt16>(row);
    return cell;
}

// Rows of straights on the ground from the top of the layout, `cells` in all.
void LayGround(int cells) {
    for (int i = 0; i < cells; ++i)
        CTrackItem::CreateCTrackItem(At(i % kColumns, i / kColumns), 0)->InitTrackRail(kTrackStraight);
}

// A 'Lnd2' record of a frame with a flat 128 x 128 height image.
std::string ItemRecord(SInt32 left, SInt32 top, SInt32 width, SInt32 height) {
    using namespace landscaperecords;
    constexpr UInt32 kSide = 128;
    std::string record;
    ByteWriter writer(record);
    ItemHead head;
    head.length = static_cast<UInt32>(ItemHead::kSize + ImageHead::kSize + kSide * kSide);
    head.itemHeight = CLandscapeItem::kDefaultHeight;
    head.left = left;
    head.top = top;
    head.frameWidth = width;
    head.frameHeight = height;
    WriteRecord(writer, head);
    ImageHead image;
    image.length = static_cast<UInt32>(ImageHead::kSize + kSide * kSide);
    image.width = image.height = kSide;
    image.bytesPerPixel = 1;
    WriteRecord(writer, image);
    for (UInt32 y = 0; y < kSide; ++y)
        for (UInt32 x = 0; x < kSide; ++x)
            writer.WriteU8(x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1 ? 0 : 200);
    writer.Flush();
    return record;
}

CLandscapeItem* MakeItem(SInt32 left, SInt32 top, SInt32 width, SInt32 height) {
    auto* item = new CLandscapeItem;
    item->UnArchive(ItemRecord(left, top, width, height), false, 0, 0);
    return item;
}

// Range 0: ground cells; range 1: landscape items of 3 x 3 cells, on rows below the track.
void BM_RecalcTrackTunnelInfo(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    LayGround(cells);
    const int items = static_cast<int>(state.range(1));
    for (int i = 0; i < items; ++i)
        MakeItem((i % 100) * 4 * kCell, (700 + (i / 100) * 4) * kCell, 3 * kCell, 3 * kCell);
    for (auto _ : state) CTrackItem::RecalcTrackTunnelInfo();
    state.SetItemsProcessed(state.iterations() * cells);
    CLandscapeItem::ClearAll();
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_RecalcTrackTunnelInfo)
    ->Args({1000, 0})
    ->Args({50000, 0})
    ->Args({1000, 200})
    ->Args({50000, 200});

// The baseline of the tunnel pass: the same walk over the cells, asking each whether it is
// empty, which is the least a pass over every cell reads.
void BM_WalkCellsBaseline(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    LayGround(cells);
    for (auto _ : state) {
        int empty = 0;
        for (CTrackItem* item : CTrackItem::GetTrackCellsInOrder(0, CTrackItem::kLevelCount - 1))
            empty += item->IsEmpty() ? 1 : 0;
        benchmark::DoNotOptimize(empty);
    }
    state.SetItemsProcessed(state.iterations() * cells);
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_WalkCellsBaseline)->Arg(1000)->Arg(50000);

constexpr SInt32 kMeshCells = 100;
constexpr double kMeshWidth = 100.0;

void BM_CalcMeshVertex(benchmark::State& state) {
    CLandscapeItem* item = MakeItem(0, 0, kMeshCells * kCell, kMeshCells * kCell);
    std::vector<std::vector<vertex>> mesh;
    for (auto _ : state) {
        item->calcMeshVertex(mesh, kMeshWidth, kMeshWidth, 1.0);
        benchmark::DoNotOptimize(mesh.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(mesh.size() * mesh[0].size()));
    delete item;
}
BENCHMARK(BM_CalcMeshVertex)->Unit(benchmark::kMicrosecond);

// The baseline: the same vertices from the same depth list in a plain loop.
void BM_FillMeshBaseline(benchmark::State& state) {
    CLandscapeItem* item = MakeItem(0, 0, kMeshCells * kCell, kMeshCells * kCell);
    const CLandscapeItem::DepthList& depth = item->GetDepthList();
    const int steps = item->GetTrackMeshCount();
    const int side = kMeshCells * steps;
    const double span = kMeshCells * kCell - 2;
    std::vector<std::vector<vertex>> mesh;
    for (auto _ : state) {
        mesh.clear();
        mesh.resize(std::size_t(side));
        for (int i = 0; i < side; ++i) {
            std::vector<vertex>& line = mesh[std::size_t(i)];
            line.resize(std::size_t(side));
            const double z = kMeshWidth * (i * (kCell / steps) - 1) / span;
            for (int j = 0; j < side; ++j) {
                const double v = std::size_t(i) < depth.size() && std::size_t(j) < depth[0].size()
                                     ? depth[std::size_t(i)][std::size_t(j)]
                                     : 0.0;
                line[std::size_t(j)] = vertex{kMeshWidth * (j * (kCell / steps) - 1) / span, v, z};
            }
        }
        benchmark::DoNotOptimize(mesh.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
    delete item;
}
BENCHMARK(BM_FillMeshBaseline)->Unit(benchmark::kMicrosecond);

// The area a block is pasted over: the layout's full width, range(0) rows.
void BM_PasteOneCellBlock(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    CVantorelDocument::CreateCVantorelDocument(kColumns, kColumns);
    CTrackItem* source = CTrackItem::CreateCTrackItem(At(0, 0), 1);
    source->InitTrackRail(kTrackStraight);
    std::string block;
    CTrackItemArchive::ArchiveTrackArea(source, block);
    // The destination cells exist, as in the baseline, so both measure the copies.
    CTrackItemArchive::UnArchiveTrackArea(block, 0, At(0, 0), At(kColumns - 1, rows - 1), false,
                                          false, false);
    for (auto _ : state)
        CTrackItemArchive::UnArchiveTrackArea(block, 0, At(0, 0), At(kColumns - 1, rows - 1),
                                              false, false, false);
    state.SetItemsProcessed(state.iterations() * int64_t(rows) * kColumns);
    CVantorelDocument::DisposeCVantorelDocument();
}
BENCHMARK(BM_PasteOneCellBlock)->Arg(kColumns)->Unit(benchmark::kMillisecond);

// The baseline: the source copied into each destination cell, made when missing.
void BM_CopyTrackPerCell(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    CTrackItem* source = CTrackItem::CreateCTrackItem(At(0, 0), 1);
    source->InitTrackRail(kTrackStraight);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kColumns; ++column)
            CTrackItem::CreateCTrackItem(At(column, row), 0);
    for (auto _ : state)
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < kColumns; ++column)
                CTrackItem::CreateCTrackItem(At(column, row), 0)->CopyTrack(source);
    state.SetItemsProcessed(state.iterations() * int64_t(rows) * kColumns);
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_CopyTrackPerCell)->Arg(kColumns)->Unit(benchmark::kMillisecond);

// Rows and columns of the square area pasted over cells that do not exist yet.
constexpr int kNewSide = 300;

// A straight on level 1 in the layout's last cell, away from the area filled.
CTrackItem* MakeSourceCell() {
    CTrackItem* source = CTrackItem::CreateCTrackItem(At(kColumns - 1, kColumns - 1), 1);
    source->InitTrackRail(kTrackStraight);
    return source;
}

// Times fill over a square area of range(0) cells a side on level 0 that holds no cells;
// the cells it made are removed again outside the timing.
template <class Fill> void TimeFillOverNewCells(benchmark::State& state, Fill fill) {
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        fill(side);
        state.PauseTiming();
        CTrackItem::DisposeAllCTrackItem(0, false);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}

// A one-cell block pasted over the new area.
void BM_PasteOneCellBlockOverNewCells(benchmark::State& state) {
    CVantorelDocument::CreateCVantorelDocument(kColumns, kColumns);
    std::string block;
    CTrackItemArchive::ArchiveTrackArea(MakeSourceCell(), block);
    TimeFillOverNewCells(state, [&](int side) {
        CTrackItemArchive::UnArchiveTrackArea(block, 0, At(0, 0), At(side - 1, side - 1), false,
                                              false, false);
    });
    CVantorelDocument::DisposeCVantorelDocument();
}
BENCHMARK(BM_PasteOneCellBlockOverNewCells)->Arg(kNewSide)->Unit(benchmark::kMillisecond);

// The baseline: each cell of the same area made and the source copied into it.
void BM_MakeCellAndCopyTrack(benchmark::State& state) {
    CTrackItem* source = MakeSourceCell();
    TimeFillOverNewCells(state, [&](int side) {
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                CTrackItem::CreateCTrackItem(At(column, row), 0)->CopyTrack(source);
    });
    CTrackItem::DisposeAllCTrackItem();
}
BENCHMARK(BM_MakeCellAndCopyTrack)->Arg(kNewSide)->Unit(benchmark::kMillisecond);

} // namespace
