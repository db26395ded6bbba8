// CTrackItem: the editor's selection of a rectangle of cells on one level.
#include "model/CTrackItemPaneHook.h"
#include "model/CTrackItemRegistry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// GetSelectTrackCount takes a negative side as no selection.
constexpr Rect kNoSelection = {-1, -1, -1, -1};

} // namespace

// The corners may come in any order, and both are included. Columns 5 and 3 with rows 2 and 4
// store left 3, right 5, top 2, bottom 4. Unlike the overload for one item, this redraws nothing.
void CTrackItem::SetSelectTrack(SInt32 level, TrackCell const& a, TrackCell const& b) {
    CTrackItemRegistry& registry = CTrackItemRegistry::Get();
    registry.selectLevel = level;
    registry.selectRect.left = std::min(a.column, b.column);
    registry.selectRect.right = std::max(a.column, b.column);
    registry.selectRect.top = std::min(a.row, b.row);
    registry.selectRect.bottom = std::max(a.row, b.row);
}

void CTrackItem::SetSelectTrack(CTrackItem* item) {
    CTrackItemRegistry& registry = CTrackItemRegistry::Get();
    const SInt32 oldLevel = registry.selectLevel;
    const Rect oldRect = registry.selectRect;
    // The count and GetSelectTrack both read the registry, so they must run before the new
    // selection overwrites it.
    const SInt32 oldCount = GetSelectTrackCount();
    if (oldCount == 1)
        if (CTrackItem* selected = GetSelectTrack()) selected->Refresh();
    if (item == nullptr) {
        registry.selectLevel = 0;
        registry.selectRect = kNoSelection;
    } else {
        registry.selectLevel = item->mLevel;
        registry.selectRect.left = registry.selectRect.right = item->mCell.column;
        registry.selectRect.top = registry.selectRect.bottom = item->mCell.row;
    }
    // The old level and rectangle were copied beforehand because the registry already holds the
    // new selection by now.
    if (oldCount > 0) CTrackItemPaneHook::Get().UnhiliteTrackArea(oldLevel, oldRect);
}

SInt32 CTrackItem::GetSelectTrackCount() {
    const Rect& r = CTrackItemRegistry::Get().selectRect;
    if (r.left < 0 || r.top < 0 || r.right < 0 || r.bottom < 0) return 0;
    // Both edges belong to the selection, hence the added ones: columns 3 to 5 and rows 2 to 4
    // give 3 * 3 = 9. This counts grid cells, whether or not they hold an item.
    return (std::abs(r.right - r.left) + 1) * (std::abs(r.bottom - r.top) + 1);
}

// Both outputs are written even when the result is 0.
SInt32 CTrackItem::GetSelectTrackRange(SInt32& level, Rect& cells) {
    const CTrackItemRegistry& registry = CTrackItemRegistry::Get();
    level = registry.selectLevel;
    cells = registry.selectRect;
    return GetSelectTrackCount();
}

// For a larger selection this is the item in its top left cell, or null if that cell holds none.
CTrackItem* CTrackItem::GetSelectTrack() {
    if (GetSelectTrackCount() == 0) return nullptr;
    const CTrackItemRegistry& registry = CTrackItemRegistry::Get();
    TrackCell cell;
    cell.column = registry.selectRect.left;
    cell.row = registry.selectRect.top;
    return FindTrackCell(registry.selectLevel, cell);
}

bool CTrackItem::IsSelected() const {
    const Rect& r = CTrackItemRegistry::Get().selectRect;
    return mCell.column >= r.left && mCell.column <= r.right && mCell.row >= r.top &&
           mCell.row <= r.bottom;
}
