// LandscapeCellIndex: the tiles of cells that landscape items reach.
#include "model/LandscapeCellIndex.h"

#include <algorithm>

namespace {

// Sorts landscape items into square tiles of cells, so that a lookup reads one tile. Add and
// Remove both work out the tiles from the frame through CellRange and ForEachTile, so an item must
// be removed with the frame it was added with, before that frame changes. Find yields candidates
// only: sharing a tile does not mean that the item covers the cell.
constexpr SInt32 kCell = TrackCell::kCellPixels;

// Division rounding toward minus infinity.
SInt32 FloorDiv(SInt32 a, SInt32 b) {
    // Plain division rounds toward zero and would put -1 / 40 in cell 0; here it gives -((1 + 39)
    // / 40) = -1. b must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

LandscapeCellIndex::LandscapeCellIndex()
    : mTiles(static_cast<std::size_t>(kTilesPerSide * kTilesPerSide)) {}

// Errs on the wide side: a frame from 100 to 140 gives (100 - 47) / 40 = 1 to (139 + 7) / 40 = 3,
// though the widened cell 1 ends at 87. On false the outputs are left unset.
bool LandscapeCellIndex::CellRange(Rect const& frame, TrackCell& first, TrackCell& last) {
    if (frame.right <= frame.left || frame.bottom <= frame.top) return false;
    // A cell is tested by the corners of its square widened by the margin: those lie
    // from 40c - margin to 40c + 40 + margin.
    const SInt32 reach = kCell + kMargin;
    const SInt32 left = std::max<SInt32>(FloorDiv(frame.left - reach, kCell), 0);
    const SInt32 top = std::max<SInt32>(FloorDiv(frame.top - reach, kCell), 0);
    const SInt32 right = std::min<SInt32>(FloorDiv(frame.right - 1 + kMargin, kCell), TrackCell::kMaxCell);
    const SInt32 bottom = std::min<SInt32>(FloorDiv(frame.bottom - 1 + kMargin, kCell), TrackCell::kMaxCell);
    // A frame wholly off the grid ends here, as clamping just one end of each side makes the range
    // cross.
    if (right < left || bottom < top) return false;
    first.column = static_cast<SInt16>(left);
    first.row = static_cast<SInt16>(top);
    last.column = static_cast<SInt16>(right);
    last.row = static_cast<SInt16>(bottom);
    return true;
}

template <class F> void LandscapeCellIndex::ForEachTile(Rect const& frame, F f) {
    TrackCell first, last;
    if (!CellRange(frame, first, last)) return;
    for (SInt32 row = first.row / kTileSide; row <= last.row / kTileSide; ++row)
        for (SInt32 column = first.column / kTileSide; column <= last.column / kTileSide; ++column)
            f(column, row);
}

void LandscapeCellIndex::Add(UInt64 serial, CLandscapeItem* item, Rect const& frame) {
    ForEachTile(frame, [&](SInt32 column, SInt32 row) {
        Tile& tile = TileAt(column, row);
        // Placed by serial and not appended, so an item added again after a change of frame
        // returns to its creation order.
        const auto at = std::lower_bound(tile.begin(), tile.end(), std::make_pair(serial, item),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        tile.insert(at, {serial, item});
    });
}

void LandscapeCellIndex::Remove(UInt64 serial, Rect const& frame) {
    ForEachTile(frame, [&](SInt32 column, SInt32 row) {
        Tile& tile = TileAt(column, row);
        std::erase_if(tile, [serial](const auto& entry) { return entry.first == serial; });
    });
}

const LandscapeCellIndex::Tile* LandscapeCellIndex::TileOf(TrackCell const& cell) const {
    if (!cell.IsOnGrid()) return nullptr;
    return &mTiles[static_cast<std::size_t>((cell.row / kTileSide) * kTilesPerSide +
                                            cell.column / kTileSide)];
}

void LandscapeCellIndex::Find(TrackCell const& cell, std::vector<CLandscapeItem*>& out) const {
    if (const Tile* tile = TileOf(cell))
        for (const auto& entry : *tile) out.push_back(entry.second);
}

bool LandscapeCellIndex::Reaches(TrackCell const& cell) const {
    const Tile* tile = TileOf(cell);
    return tile != nullptr && !tile->empty();
}
