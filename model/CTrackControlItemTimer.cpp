// CTrackControlItem: the hold timer that frees a signal, buffer stop, crossing or station
// a while after the train holding it has passed, and restarts a train at a buffer stop.
#include "model/CTrackControlItem.h"

#include "model/CTrackControlItemManager.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"
#include "util/CMisc.h"

// StartTimer registers a control with the manager, whose passes call UpdateTimer until the hold
// has run out. The control's value, the id of the train holding it, is then cleared and the timer
// queued for removal.
bool CTrackControlItem::IsOccupancy(UInt32 type) {
    return type == kSignal || type == kStopper || type == kCrossing || IsStation(type);
}

void CTrackControlItem::RefreshControl() {
    if (CTrackItem* owner = GetCTrackItem()) owner->RefreshTrack();
}

void CTrackControlItem::StartTimer() {
    // The next pass takes the start time, so starting again during a hold begins it afresh.
    mTimerCounting = false;
    if (CTrackControlItemManager* manager = CTrackControlItemManager::GetCTrackControlItemManager())
        manager->addCTrackControlItem(this);
}

void CTrackControlItem::StopTimer() {
    mTimerCounting = false;
    if (CTrackControlItemManager* manager = CTrackControlItemManager::GetCTrackControlItemManager())
        manager->addRemoveCTrackControlItemList(this);
}

void CTrackControlItem::UpdateTimer() {
    if (!IsOccupancy(mType)) return;
    const double now = CMisc::ClockTimeSecond();
    if (!mTimerCounting) {
        mTimerCounting = true;
        mTimerStart = now;
        return;
    }
    const SInt32 hold = mHoldTime == 0 ? kDefaultHoldSeconds : mHoldTime;
    // The hold must be exceeded: with hold 5 and start 100.0, a pass at 105.0 still waits and one
    // at 106.0 goes on.
    if (!(double(hold) < now - mTimerStart)) return;
    CTrainItem* holder = CTrainItem::FindCTrainItem(CTrainItem::Id(mValue));
    if (mType == kStopper && hold > 0 && holder != nullptr) holder->Start();
    const bool pausedAtStation = IsStation(mType) && hold == kStopUntilRestarted &&
                                 holder != nullptr && holder->GetPauseFlg();
    // The timer stays registered, so later passes test the pause again.
    if (pausedAtStation) return;
    mValue = 0;
    StopTimer();
    RefreshControl();
}
