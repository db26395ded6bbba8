// LandscapeCellIndex: which landscape items may reach which grid cells, so that a cell
// finds the items over it without walking them all. The grid is cut into square tiles of
// cells; an item stands in every tile its frame (widened by the margin of the containment
// test) reaches, in creation order. Tiles never hold more than the items, and an item
// never more entries than there are tiles, whatever its frame.
#pragma once

#include "model/TrackCell.h"
#include "platform/MacTypes.h"

#include <cstddef>
#include <utility>
#include <vector>

class CLandscapeItem;

class LandscapeCellIndex {
public:
    // How far past its cell the containment test looks, in layout pixels.
    static constexpr SInt32 kMargin = 7;

    LandscapeCellIndex();

    void Add(UInt64 serial, CLandscapeItem* item, Rect const& frame);
    void Remove(UInt64 serial, Rect const& frame);
    // The items whose tile holds the cell, in creation order (appended).
    void Find(TrackCell const& cell, std::vector<CLandscapeItem*>& out) const;
    // Whether any item's tile holds the cell: without, no item reaches it.
    bool Reaches(TrackCell const& cell) const;
    // The grid cells the frame may reach: first and last column and row; false when none.
    static bool CellRange(Rect const& frame, TrackCell& first, TrackCell& last);

private:
    static constexpr SInt32 kTileSide = 8;
    static constexpr SInt32 kTilesPerSide = (TrackCell::kMaxCell + kTileSide) / kTileSide;
    using Tile = std::vector<std::pair<UInt64, CLandscapeItem*>>;

    template <class F> static void ForEachTile(Rect const& frame, F f);
    // The tile of a cell on the grid, else null.
    const Tile* TileOf(TrackCell const& cell) const;
    Tile& TileAt(SInt32 column, SInt32 row) {
        return mTiles[static_cast<std::size_t>(row * kTilesPerSide + column)];
    }

    std::vector<Tile> mTiles;
};
