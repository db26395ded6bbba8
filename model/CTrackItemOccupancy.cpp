// CTrackItem: the trains its signals, buffer stops, crossings and stations record.
#include "model/CTrackItem.h"

#include "model/CTrainItem.h"

// A free occupancy control, one with value 0, goes to the first train that enters; later trains do
// not displace it. Leaving only starts the timer and keeps the holder's id in place.
void CTrackItem::SetControlTrain(CTrainItem* train, bool enter) {
    const SInt32 id = train != nullptr ? SInt32(train->GetId()) : 0;
    for (auto& [type, control] : mControls) {
        if (!CTrackControlItem::IsOccupancy(type)) continue;
        const SInt32 holder = control->GetControlValue();
        if (enter) {
            if (holder == 0) {
                control->ResetTimerCount();
                control->SetControlValue(id);
            }
        } else if (holder != 0 &&
                   (holder == id ||
                    (train != nullptr &&
                     train->IsSameTrain(CTrainItem::FindCTrainItem(CTrainItem::Id(holder)))))) {
            // A null train never gets here: its id is 0, and holder is nonzero.
            control->StartTimer();
        }
        control->RefreshControl();
    }
}
