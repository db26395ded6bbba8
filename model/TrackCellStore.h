// TrackCellStore: the occupied cells of one track level by cell key. Walking them goes in
// key order (column, then row) through one sorted array per column, so that a walk over a
// large layout reads its entries in order and adding or removing a cell moves at most one
// column's entries. Lookups by key read a grid of square tiles, each allocated while it
// holds a cell, so that the neighbours a route looks up lie close together in memory.
#pragma once

#include "model/TrackCell.h"
#include "platform/MacTypes.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class CTrackItem;

class TrackCellStore {
public:
    using Entry = std::pair<UInt32, CTrackItem*>;
    using Column = std::vector<Entry>;
    static constexpr std::size_t kColumns = TrackCell::kMaxCell + 1;

    // Walks the entries column by column, each column in row order.
    class const_iterator {
    public:
        const Entry& operator*() const { return (*mColumns)[mColumn][mIndex]; }
        const Entry* operator->() const { return &**this; }
        const_iterator& operator++() {
            if (++mIndex == (*mColumns)[mColumn].size()) NextColumn(mColumn + 1);
            return *this;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        friend class TrackCellStore;
        const_iterator(const std::array<Column, kColumns>* columns, std::size_t column)
            : mColumns(columns) {
            NextColumn(column);
        }
        // Moves to the first entry of the first non-empty column from `column` on.
        void NextColumn(std::size_t column) {
            while (column < kColumns && (*mColumns)[column].empty()) ++column;
            mColumn = column;
            mIndex = 0;
        }

        const std::array<Column, kColumns>* mColumns;
        std::size_t mColumn = kColumns;
        std::size_t mIndex = 0;
    };

    TrackCellStore();
    ~TrackCellStore();
    TrackCellStore(const TrackCellStore&) = delete;
    TrackCellStore& operator=(const TrackCellStore&) = delete;

    // Stores the item under the key of a cell on the grid; false, unchanged, when the key
    // is taken or off the grid.
    bool Insert(UInt32 key, CTrackItem* item);
    // Removes the key when it holds this item; false otherwise.
    bool Erase(UInt32 key, const CTrackItem* item);
    CTrackItem* Find(UInt32 key) const;

    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    const_iterator begin() const { return {&mColumns, 0}; }
    const_iterator end() const { return {&mColumns, kColumns}; }

private:
    static constexpr std::size_t kTileSide = 32;
    static constexpr std::size_t kTilesPerSide = (kColumns + kTileSide - 1) / kTileSide;
    // A tile's cells row by row, so that the cells along a row lie side by side.
    struct Tile {
        std::array<CTrackItem*, kTileSide * kTileSide> cells{};
        std::size_t count = 0;
    };
    // Where a key's cell lies: its tile and its place in the tile; false off the grid.
    static bool Locate(UInt32 key, std::size_t& tile, std::size_t& slot);

    std::array<Column, kColumns> mColumns;
    std::array<std::unique_ptr<Tile>, kTilesPerSide * kTilesPerSide> mTiles;
    std::size_t mSize = 0;
};
