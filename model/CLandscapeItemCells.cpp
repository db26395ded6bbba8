// CLandscapeItem: the track cells an item covers: the containment test of a cell against
// the frame, finding the cells of a level, and joining and leaving them.
#include "model/CLandscapeItem.h"

#include "model/LandscapeCellIndex.h"

#include <algorithm>

namespace {

constexpr SInt32 kCell = TrackCell::kCellPixels;
constexpr SInt32 kMargin = LandscapeCellIndex::kMargin;

bool Inside(SInt32 h, SInt32 v, Rect const& frame) {
    return h >= frame.left && h < frame.right && v >= frame.top && v < frame.bottom;
}

} // namespace

bool CLandscapeItem::ContainCTrackItem(const CTrackItem* item, CTrackItem::BoolRect& sides) const {
    using B = CTrackItem::BoolRect;
    sides = B{};
    if (item == nullptr) return false;
    // The cell's square widened by the margin, in 32 bits (cells past column 819 lie past
    // the 16-bit range).
    const TrackCell cell = item->GetTrackCell();
    const SInt32 left = cell.column * kCell - kMargin;
    const SInt32 top = cell.row * kCell - kMargin;
    const SInt32 right = cell.column * kCell + kCell + kMargin;
    const SInt32 bottom = cell.row * kCell + kCell + kMargin;
    const bool tl = Inside(left, top, mFrame);
    const bool tr = Inside(right, top, mFrame);
    const bool bl = Inside(left, bottom, mFrame);
    const bool br = Inside(right, bottom, mFrame);
    auto set = [&](std::initializer_list<int> which) {
        for (int side : which) sides.flag[side] = 1;
    };
    if (tl && br)
        set({B::kLeft, B::kTop, B::kRight, B::kBottom, B::kTopLeft, B::kTopRight,
             B::kBottomRight, B::kBottomLeft});
    else if (tl && bl)
        set({B::kRight});
    else if (tl && tr)
        set({B::kBottom});
    else if (tr && br)
        set({B::kLeft});
    else if (bl && br)
        set({B::kTop});
    else if (tl)
        set({B::kBottomRight, B::kBottom, B::kRight});
    else if (tr)
        set({B::kBottomLeft, B::kBottom, B::kLeft});
    else if (bl)
        set({B::kTopRight, B::kTop, B::kRight});
    else if (br)
        set({B::kTopLeft, B::kTop, B::kLeft});
    else
        return false;
    return true;
}

bool CLandscapeItem::FindCTrackItem(std::vector<CTrackItem*>& list, SInt32 level) const {
    list.clear();
    const CTrackItem::CellMap* map = CTrackItem::GetTrackCellMap(level);
    TrackCell first, last;
    if (map == nullptr || !LandscapeCellIndex::CellRange(mFrame, first, last)) return false;
    CTrackItem::BoolRect sides;
    const auto take = [&](CTrackItem* item) {
        if (ContainCTrackItem(item, sides)) list.push_back(item);
    };
    // The cells in map order (column, then row): through the frame's cells or through the
    // level's cells, whichever are fewer.
    const std::size_t area = std::size_t(last.column - first.column + 1) *
                             std::size_t(last.row - first.row + 1);
    if (area <= map->size()) {
        for (SInt32 column = first.column; column <= last.column; ++column) {
            for (SInt32 row = first.row; row <= last.row; ++row) {
                TrackCell cell;
                cell.column = static_cast<SInt16>(column);
                cell.row = static_cast<SInt16>(row);
                if (CTrackItem* item = map->Find(cell.Key())) take(item);
            }
        }
    } else {
        for (const auto& entry : *map) take(entry.second);
    }
    return !list.empty();
}

CTrackItem* CLandscapeItem::FindCTrackItem(SInt32 x, SInt32 y, SInt32 level) const {
    TrackCell first, last;
    calcTrackCount(first, last);
    if (mMeshSteps <= 0) return nullptr;
    const SInt32 column = x / mMeshSteps + first.column;
    const SInt32 row = y / mMeshSteps + first.row;
    TrackCell cell;
    cell.column = static_cast<SInt16>(column);
    cell.row = static_cast<SInt16>(row);
    if (cell.column != column || cell.row != row || !cell.IsOnGrid()) return nullptr;
    CTrackItem* item = CTrackItem::FindTrackCell(level, cell);
    CTrackItem::BoolRect sides;
    return ContainCTrackItem(item, sides) ? item : nullptr;
}

void CLandscapeItem::SetLandscapeItemTrack() {
    if (IsHollow()) return;
    std::vector<CTrackItem*> list;
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
        FindCTrackItem(list, level);
        for (CTrackItem* item : list) item->SetLandscapeItem(this);
    }
}

void CLandscapeItem::RemoveLandscapeItemTrack() {
    std::vector<CTrackItem*> list;
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
        FindCTrackItem(list, level);
        for (CTrackItem* item : list) item->RemoveLandscapeItem(this);
    }
}
