// GroundCells: the level-0 and level-1 items of every cell of the layout, copied once per
// ground build into dense arrays so that the per-point tests of the build cost O(1).
#pragma once

#include "platform/MacTypes.h"

#include <vector>

class CTrackItem;

class GroundCells {
public:
    static constexpr SInt32 kLevels = 2;

    // Copies the items of levels 0 and 1 inside columns x rows.
    void Fill(SInt32 columns, SInt32 rows);
    // The item of the level (0 or 1) at the cell; null for none, another level or a cell
    // outside the layout.
    CTrackItem* At(SInt32 level, SInt32 column, SInt32 row) const {
        if (level < 0 || level >= kLevels || column < 0 || row < 0 || column >= columns ||
            row >= rows)
            return nullptr;
        return items[level][std::size_t(row) * std::size_t(columns) + std::size_t(column)];
    }
    // Calls f(item, column, row) for every item of the level, row by row, column by column.
    template <class F> void ForEach(SInt32 level, F&& f) const {
        for (SInt32 row = 0; row < rows; ++row)
            for (SInt32 column = 0; column < columns; ++column)
                if (CTrackItem* item = At(level, column, row)) f(item, column, row);
    }
    // Whether the cell's level-0 item is a tunnel track.
    bool IsTunnel(SInt32 column, SInt32 row) const;

    SInt32 columns = 0;
    SInt32 rows = 0;

private:
    std::vector<CTrackItem*> items[kLevels];
};
