// CTrackItem: the landscape items over a cell: the extremes of their heights kept per item,
// the landscape height of the cell, and the items that cover or touch it.
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"

#include <algorithm>

namespace {

// The first entry of the list whose serial is not below the given one.
template <class List> auto EntryFrom(List& list, UInt64 serial) {
    // The binary search relies on the list being sorted by ascending serial, an order that
    // KeepLandscapeExtremes maintains.
    return std::lower_bound(list.begin(), list.end(), serial,
                            [](const auto& entry, UInt64 key) { return entry.serial < key; });
}

} // namespace

void CTrackItem::SetLandscapeItem(CLandscapeItem* item) {
    // The pointer is looked up before it is used, so one that is not found changes nothing.
    if (CLandscapeItem::FindCLandscapeItem(item) == nullptr) return;
    TrackLandscapeHeight extremes;
    item->calcTrackDepthRange(this, extremes.lowest, extremes.highest);
    KeepLandscapeExtremes(item->GetSerial(), extremes);
}

void CTrackItem::RemoveLandscapeItem(CLandscapeItem* item) {
    if (CLandscapeItem::FindCLandscapeItem(item) != nullptr) ForgetLandscapeItem(item->GetSerial());
}

// Inserting at the found position keeps the list sorted with one entry per serial: with 3 and 7
// present, 5 goes in before 7, and keeping 5 again overwrites its heights.
void CTrackItem::KeepLandscapeExtremes(UInt64 serial, TrackLandscapeHeight const& extremes) {
    const auto at = EntryFrom(mLandscape, serial);
    if (at != mLandscape.end() && at->serial == serial)
        at->height = extremes;
    else
        mLandscape.insert(at, LandscapeEntry{serial, extremes});
}

void CTrackItem::ForgetLandscapeItem(UInt64 serial) {
    const auto at = EntryFrom(mLandscape, serial);
    if (at != mLandscape.end() && at->serial == serial) mLandscape.erase(at);
}

void CTrackItem::GetLandscapeHeight(TrackLandscapeHeight& out) const {
    out = TrackLandscapeHeight{};
    // The first entry that counts sets both extremes outright, so the defaults in out do not take
    // part in the comparison. They remain when no entry counts.
    bool first = true;
    for (const LandscapeEntry& entry : mLandscape) {
        const CLandscapeItem* item = CLandscapeItem::FindCLandscapeItem(entry.serial);
        // Entries hold a serial, not a pointer, so one whose item can no longer be found is passed
        // over here.
        if (item == nullptr) continue;
        // Height and hollowness are read at each query, not stored with the entry. A hollow counts
        // downward: a kept value of 0.5 with a height of 10 becomes -5.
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

// Asking for all means that a hollow which covers just part of the cell does not count.
bool CTrackItem::IsOnHollowLandscapeItem() const {
    std::vector<CLandscapeItem*> list;
    return FindLandscapeItem(list, true, kLandscapeHollow);
}

bool CTrackItem::FindLandscapeItem(std::vector<CLandscapeItem*>& list, bool all,
                                   eLandscapeType type) const {
    list.clear();
    std::vector<CLandscapeItem*> candidates;
    // The candidates are a first selection by cell; ContainCTrackItem decides, and its side flags
    // show how much of the cell is covered.
    CLandscapeItem::GetCandidateItems(mCell, candidates);
    BoolRect sides;
    for (CLandscapeItem* item : candidates) {
        // A type other than these two filters nothing out.
        if ((type == kLandscapeRaised && item->IsHollow()) ||
            (type == kLandscapeHollow && !item->IsHollow()))
            continue;
        if (!item->ContainCTrackItem(this, sides)) continue;
        const bool whole = std::all_of(std::begin(sides.flag), std::end(sides.flag),
                                       [](UInt32 flag) { return flag != 0; });
        // With all set, a single clear flag keeps the item off the list; without it, touching the
        // cell is enough.
        if (!all || whole) list.push_back(item);
    }
    return !list.empty();
}
