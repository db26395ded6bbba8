// CTrackItem: fetching the data of cells ahead of a walk over many of them. Cells stand in
// memory in the order they were laid, so a walk in key order meets each cell's item, list
// of lines, lines and points as a chain of cache misses, one waiting for the other. Asking
// for each link of the chain a few cells ahead of its use lets these loads overlap.
#include "model/CTrackItemRegistry.h"

#include "model/CacheFetch.h"

namespace {

// How many cells ahead of the walk each link is fetched: each link a few cells after the
// one it is read from, so that it has arrived when it is read.
constexpr std::size_t kItemAhead = 16;
constexpr std::size_t kLineListAhead = 12;
constexpr std::size_t kLinesAhead = 8;
constexpr std::size_t kPointsAhead = 4;

} // namespace

std::vector<CTrackItem*> CTrackItem::GetTrackCellsInOrder(SInt32 first, SInt32 last) {
    const SInt32 step = first <= last ? 1 : -1;
    std::vector<CTrackItem*> cells;
    cells.reserve(CTrackItemRegistry::Get().live.size());
    for (SInt32 level = first; IsLevel(level); level += step) {
        for (const auto& entry : CTrackItemRegistry::Get().cells[level])
            cells.push_back(entry.second);
        if (level == last) break;
    }
    return cells;
}

void CTrackItem::FetchAhead(const std::vector<CTrackItem*>& cells, std::size_t at) {
    const std::size_t count = cells.size();
    if (at + kItemAhead < count && cells[at + kItemAhead] != nullptr) {
        const CTrackItem* item = cells[at + kItemAhead];
        // The members a walk reads, from the start of the item to its structure.
        cachefetch::Fetch(item, &item->mStructure + 1);
    }
    if (at + kLineListAhead < count && cells[at + kLineListAhead] != nullptr) {
        const std::vector<LineItem*>& lines = cells[at + kLineListAhead]->mTrack.GetLineItemList();
        cachefetch::Fetch(lines.data(), lines.data() + lines.size());
    }
    if (at + kLinesAhead < count && cells[at + kLinesAhead] != nullptr)
        for (const LineItem* line : cells[at + kLinesAhead]->mTrack.GetLineItemList())
            line->FetchMembers();
    if (at + kPointsAhead < count && cells[at + kPointsAhead] != nullptr)
        for (const LineItem* line : cells[at + kPointsAhead]->mTrack.GetLineItemList())
            line->FetchPoints();
}
