// TrackCellStore: the column arrays kept sorted by key beside the tiles of the lookup grid.
#include "model/TrackCellStore.h"

#include <algorithm>

namespace {

constexpr UInt32 kRowMask = (UInt32{1} << TrackCell::kKeyColumnShift) - 1;

bool KeyBelow(const TrackCellStore::Entry& entry, UInt32 key) {
    return entry.first < key;
}

} // namespace

TrackCellStore::TrackCellStore() = default;
TrackCellStore::~TrackCellStore() = default;

bool TrackCellStore::Locate(UInt32 key, std::size_t& tile, std::size_t& slot) {
    const std::size_t column = key >> TrackCell::kKeyColumnShift;
    const std::size_t row = key & kRowMask;
    if (column >= kColumns || row >= kColumns) return false;
    tile = (row / kTileSide) * kTilesPerSide + column / kTileSide;
    slot = (row % kTileSide) * kTileSide + column % kTileSide;
    return true;
}

bool TrackCellStore::Insert(UInt32 key, CTrackItem* item) {
    std::size_t tile = 0, slot = 0;
    if (!Locate(key, tile, slot)) return false;
    if (mTiles[tile] == nullptr) mTiles[tile] = std::make_unique<Tile>();
    Tile& cells = *mTiles[tile];
    if (cells.cells[slot] != nullptr) return false;
    cells.cells[slot] = item;
    ++cells.count;
    ++mSize;
    Column& entries = mColumns[key >> TrackCell::kKeyColumnShift];
    entries.insert(std::lower_bound(entries.begin(), entries.end(), key, KeyBelow), {key, item});
    return true;
}

bool TrackCellStore::Erase(UInt32 key, const CTrackItem* item) {
    std::size_t tile = 0, slot = 0;
    if (!Locate(key, tile, slot) || mTiles[tile] == nullptr || mTiles[tile]->cells[slot] != item)
        return false;
    mTiles[tile]->cells[slot] = nullptr;
    if (--mTiles[tile]->count == 0) mTiles[tile].reset();
    --mSize;
    Column& entries = mColumns[key >> TrackCell::kKeyColumnShift];
    entries.erase(std::lower_bound(entries.begin(), entries.end(), key, KeyBelow));
    return true;
}

CTrackItem* TrackCellStore::Find(UInt32 key) const {
    std::size_t tile = 0, slot = 0;
    if (!Locate(key, tile, slot) || mTiles[tile] == nullptr) return nullptr;
    return mTiles[tile]->cells[slot];
}
