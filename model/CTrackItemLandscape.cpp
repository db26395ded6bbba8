// CTrackItem: the landscape items over a cell: the extremes of their heights kept per item,
// the landscape height of the cell, and the items that cover or touch it.
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"

#include <algorithm>

void CTrackItem::SetLandscapeItem(CLandscapeItem* item) {
    if (CLandscapeItem::FindCLandscapeItem(item) == nullptr) return;
    LandscapeEntry entry;
    entry.item = item;
    item->calcTrackDepthRange(this, entry.height.lowest, entry.height.highest);
    mLandscape[item->GetSerial()] = entry;
}

void CTrackItem::RemoveLandscapeItem(CLandscapeItem* item) {
    if (CLandscapeItem::FindCLandscapeItem(item) != nullptr) mLandscape.erase(item->GetSerial());
}

void CTrackItem::GetLandscapeHeight(TrackLandscapeHeight& out) const {
    out = TrackLandscapeHeight{};
    bool first = true;
    for (const auto& [serial, entry] : mLandscape) {
        const CLandscapeItem* item = CLandscapeItem::FindCLandscapeItem(serial);
        if (item == nullptr) continue;
        const double scale = item->GetHeight() * (item->IsHollow() ? -1.0 : 1.0);
        const double highest = entry.height.highest * scale;
        const double lowest = entry.height.lowest * scale;
        if (first) {
            out.highest = highest;
            out.lowest = lowest;
            first = false;
        } else {
            out.highest = std::max(out.highest, highest);
            out.lowest = std::min(out.lowest, lowest);
        }
    }
}

bool CTrackItem::IsOnHollowLandscapeItem() const {
    std::vector<CLandscapeItem*> list;
    return FindLandscapeItem(list, true, kLandscapeHollow);
}

bool CTrackItem::FindLandscapeItem(std::vector<CLandscapeItem*>& list, bool all,
                                   eLandscapeType type) const {
    list.clear();
    std::vector<CLandscapeItem*> candidates;
    CLandscapeItem::GetCandidateItems(mCell, candidates);
    BoolRect sides;
    for (CLandscapeItem* item : candidates) {
        if ((type == kLandscapeRaised && item->IsHollow()) ||
            (type == kLandscapeHollow && !item->IsHollow()))
            continue;
        if (!item->ContainCTrackItem(this, sides)) continue;
        const bool whole = std::all_of(std::begin(sides.flag), std::end(sides.flag),
                                       [](UInt32 flag) { return flag != 0; });
        if (!all || whole) list.push_back(item);
    }
    return !list.empty();
}
