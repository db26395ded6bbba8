// CTrackItem: runs of adjoining station cells, which share their hold time and which a
// train treats as one station.
#include "model/CTrackItem.h"

#include <algorithm>

SInt32 CTrackItem::GetSameStationList(std::vector<CTrackControlItem*>& list) {
    list.clear();
    if (CTrackControlItem* own = HasStation()) list.push_back(own);
    LineItem* rail = GetLineItem(0, LineItem::kLineRail);
    for (SInt32 direction : {1, 0}) {
        if (rail == nullptr) break;
        LineItem::StepInfo position{rail, 0.0, direction};
        while (FindNextCTrackItem(position, 1)) {
            CTrackItem* cell = position.line->GetCTrackItem();
            CTrackControlItem* station = cell != nullptr ? cell->HasStation() : nullptr;
            if (cell == nullptr || cell == this || station == nullptr) break;
            // A run that loops back through a switch ends where it has been before.
            if (std::find(list.begin(), list.end(), station) != list.end()) break;
            list.push_back(station);
        }
    }
    return static_cast<SInt32>(list.size());
}

void CTrackItem::ShareStationHoldTime() {
    CTrackControlItem* own = HasStation();
    if (own == nullptr) return;
    std::vector<CTrackControlItem*> run;
    if (GetSameStationList(run) <= 1) return;
    for (CTrackControlItem* station : run)
        if (station != own) station->SetControlTimeSeconds(own->GetControlTimeSeconds());
}
