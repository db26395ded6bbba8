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

// Which corners of the cell's square, widened by the margin, lie inside the frame.
struct Corners {
    bool tl, tr, bl, br;
    bool Any() const { return tl || tr || bl || br; }
};

Corners CornersInside(TrackCell const& cell, Rect const& frame) {
    // In 32 bits: cells past column 819 lie past the 16-bit range.
    const SInt32 left = cell.column * kCell - kMargin;
    const SInt32 top = cell.row * kCell - kMargin;
    const SInt32 right = cell.column * kCell + kCell + kMargin;
    const SInt32 bottom = cell.row * kCell + kCell + kMargin;
    return Corners{Inside(left, top, frame), Inside(right, top, frame), Inside(left, bottom, frame),
                   Inside(right, bottom, frame)};
}

} // namespace

bool CLandscapeItem::ContainCTrackItem(const CTrackItem* item, CTrackItem::BoolRect& sides) const {
    using B = CTrackItem::BoolRect;
    sides = B{};
    if (item == nullptr) return false;
    const auto [tl, tr, bl, br] = CornersInside(item->GetTrackCell(), mFrame);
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
    // ContainCTrackItem sets a flag exactly when a corner lies inside: the corners of the
    // cell the item is stored under alone decide.
    const auto take = [&](TrackCell const& cell, CTrackItem* item) {
        if (item != nullptr && CornersInside(cell, mFrame).Any()) list.push_back(item);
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
                if (CTrackItem* item = map->Find(cell.Key())) take(cell, item);
            }
        }
    } else {
        for (const auto& [key, item] : *map) take(TrackCell::FromKey(key), item);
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
    // The cells of every level first: each covered place's extremes then serve all the
    // levels that have a cell there.
    std::vector<CTrackItem*> cells, list;
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
        FindCTrackItem(list, level);
        cells.insert(cells.end(), list.begin(), list.end());
    }
    const CoveredExtremes covered = FindCoveredExtremes(cells.size());
    for (CTrackItem* cell : cells) {
        // What SetLandscapeItem(this) keeps: the extremes of the cell's height grid.
        CTrackItem::TrackLandscapeHeight extremes;
        const TrackCell at = cell->GetTrackCell();
        if (!covered.Find(at, extremes)) DepthRangeAt(at, extremes.lowest, extremes.highest);
        cell->KeepLandscapeExtremes(mSerial, extremes);
    }
}

void CLandscapeItem::RemoveLandscapeItemTrack() {
    std::vector<CTrackItem*> list;
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
        FindCTrackItem(list, level);
        // What RemoveLandscapeItem(this) erases; this item lives while it leaves.
        for (CTrackItem* item : list) item->ForgetLandscapeItem(mSerial);
    }
}

CLandscapeItem::CoveredExtremes CLandscapeItem::FindCoveredExtremes(std::size_t cells) const {
    CoveredExtremes covered;
    calcTrackCount(covered.first, covered.last);
    const SInt64 columns = SInt64(covered.last.column) - covered.first.column + 1;
    const SInt64 rows = SInt64(covered.last.row) - covered.first.row + 1;
    // A large item over few cells finds them cell by cell instead.
    if (columns <= 0 || rows <= 0 || std::size_t(columns * rows) > cells) return covered;
    covered.extremes.resize(std::size_t(columns * rows));
    for (SInt64 row = 0; row < rows; ++row) {
        for (SInt64 column = 0; column < columns; ++column) {
            CTrackItem::TrackLandscapeHeight& extremes = covered.extremes[std::size_t(row * columns + column)];
            const TrackCell at{SInt16(covered.first.column + column), SInt16(covered.first.row + row)};
            DepthRangeAt(at, extremes.lowest, extremes.highest);
        }
    }
    return covered;
}

bool CLandscapeItem::CoveredExtremes::Find(TrackCell const& at, CTrackItem::TrackLandscapeHeight& out) const {
    if (extremes.empty() || at.column < first.column || at.column > last.column || at.row < first.row ||
        at.row > last.row)
        return false;
    const SInt64 columns = SInt64(last.column) - first.column + 1;
    out = extremes[std::size_t((at.row - first.row) * columns + (at.column - first.column))];
    return true;
}
