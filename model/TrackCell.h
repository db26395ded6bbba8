// TrackCell: the address of one grid cell, column first, and the key the cell maps use
// (column in the high 16 bits, row in the low 16 bits).
#pragma once

#include "platform/MacTypes.h"

struct TrackCell {
    SInt16 column = 0;
    SInt16 row = 0;

    // Cells of the grid proper; temporary cells for pasting lie at 1000 and above.
    static constexpr SInt16 kMaxCell = 999;
    // A cell side in layout pixels (and in the cell units of a line).
    static constexpr SInt32 kCellPixels = 40;

    // Where the column stands in a key.
    static constexpr int kKeyColumnShift = 16;

    UInt32 Key() const {
        return (static_cast<UInt32>(static_cast<UInt16>(column)) << kKeyColumnShift) |
               static_cast<UInt16>(row);
    }
    // The cell of a key.
    static TrackCell FromKey(UInt32 key) {
        return TrackCell{static_cast<SInt16>(key >> kKeyColumnShift), static_cast<SInt16>(key)};
    }
    bool IsOnGrid() const {
        return column >= 0 && column <= kMaxCell && row >= 0 && row <= kMaxCell;
    }
    // Whether the cell lies on a grid of the size: columns 0 to columns - 1, rows 0 to
    // rows - 1.
    bool IsWithin(SInt32 columns, SInt32 rows) const {
        return column >= 0 && column < columns && row >= 0 && row < rows;
    }
    bool operator==(const TrackCell&) const = default;
};
