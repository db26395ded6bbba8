// GroundCells: the dense per-cell copy of the two lowest track levels.
#include "render/GroundCells.h"

#include "model/CTrackItem.h"

#include <algorithm>

// Sizes one row-major array per level and copies the item pointers from the track cell maps, which
// later lookups read instead of the maps. The pointers are borrowed, so map changes show only
// after another Fill.
void GroundCells::Fill(SInt32 columnCount, SInt32 rowCount) {
    columns = std::max<SInt32>(columnCount, 0);
    rows = std::max<SInt32>(rowCount, 0);
    for (SInt32 level = 0; level < kLevels; ++level) {
        std::vector<CTrackItem*>& cells = items[level];
        // Assigning clears earlier entries; a level without a map stays all null.
        cells.assign(std::size_t(columns) * std::size_t(rows), nullptr);
        const CTrackItem::CellMap* map = CTrackItem::GetTrackCellMap(level);
        if (map == nullptr) continue;
        for (const auto& [key, item] : *map) {
            if (item == nullptr) continue;
            const TrackCell cell = item->GetTrackCell();
            if (cell.column < columns && cell.row < rows && cell.column >= 0 && cell.row >= 0)
                cells[std::size_t(cell.row) * std::size_t(columns) + std::size_t(cell.column)] =
                    item;
        }
    }
}

// Cells outside the layout count as no tunnel, through At's bounds test.
bool GroundCells::IsTunnel(SInt32 column, SInt32 row) const {
    CTrackItem* item = At(0, column, row);
    return item != nullptr && item->IsTunnelTrack();
}
