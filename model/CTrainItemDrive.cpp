// CTrainItem: a movement step along the track, starting and stopping a train, and what the
// leading vehicle does when it enters a line: recording the train in the controls it
// reaches and stopping at a buffer stop.
#include "model/CTrainItem.h"

#include "model/CPaneControlerHook.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainItemWheel.h"

// Moves a vehicle along its line and carries the rest of its train with it. The driven vehicle
// turns its speed into a pixel distance and hands that distance to the coupled vehicles, which
// step without driving. When the step reaches another line, the forward vehicle records the train
// in the controls around it and learns whether a stopper halts it. Start and Stop switch mCanStep
// for the whole train, and Step does nothing to the placement while it is off.
void CTrainItem::Step(bool drive, double pixels, double rate, double seconds) {
    if (drive) pixels = UpdateAccelerateSpeed(rate, seconds);
    if (!mCanStep || pixels <= 0.0 || !HasPlacement()) return;
    if (CTrackItem* item = mPlacement.line->GetCTrackItem()) item->Refresh();
    bool changed = false;
    bool stop = false;
    // Fills mPassedLines with raw pointers; KeepPassedLines must store their serials while the
    // lines still exist.
    const bool moved = CTrackItem::StepPixelLineItemPoint(mPlacement, &changed, pixels, &mPassedLines);
    Place(mPlacement);
    if (changed) KeepPassedLines();
    if (!moved) {
        ClashTrain();
    } else {
        adjustTrack(true);
        // The result is only remembered here. The loop below sets mCanStep on the coupled
        // vehicles, so stopping before it would be undone for them.
        stop = changed && IsForwardTrain() && CheckInTrack();
        if (CTrackItem* item = mPlacement.line->GetCTrackItem()) item->Refresh();
    }
    // The wheels of a whole train turn with its locomotive.
    const CTrainItem* locomotive = GetFirstLocomotiveTrain();
    mWheel->SetSpeed(locomotive != nullptr ? locomotive->GetSpeed() : mSpeed);
    mWheel->Step(mReverse);
    // A train halted at a dead end stays halted: its cars do not follow.
    if (drive && moved && IsCanDrive()) {
        // Passing false keeps each coupled vehicle from working out a speed of its own or passing
        // the step on again, so the zero rate and time go unused.
        ForEachCoupled([pixels](CTrainItem* v) {
            v->mCanStep = true;
            v->Step(false, pixels, 0.0, 0.0);
        });
    }
    if (stop) {
        Stop();
        CPaneControlerHook::Get().UpdateCManagementWindow();
    }
}

void CTrainItem::Start() {
    ResetAccelerator();
    if (mCanStep) return;
    CheckStartTrain();
    bool clashed = false;
    // One clashed vehicle is enough to keep the whole train halted.
    ForEachInTrain([&clashed](CTrainItem* v) { clashed = clashed || v->mClash; });
    if (!clashed) ForEachInTrain([](CTrainItem* v) { v->mCanStep = true; });
    if (mCanStep) mWheel->Start();
    else mWheel->Stop();
    mPause = false;
}

void CTrainItem::Stop() {
    SlowDown(false);
    if (!mCanStep) return;
    ForEachInTrain([](CTrainItem* v) {
        v->mCanStep = false;
        v->ResetAccelerator();
    });
    if (mSpeed == 0.0) mWheel->Stop();
}

bool CTrainItem::CheckInTrack() {
    if (IsAutomobile()) return false;
    CTrainItem* forward = GetForwardTrain();
    CTrainItem* backward = GetBackwardTrain();
    if (forward == nullptr || backward == nullptr) return false;
    CTrackItem* ahead = nullptr;
    // The second argument turns the search round when the train steps backward.
    forward->GetNextCTrackItem(ahead, !mStepBackward, 1);

    bool stop = false;
    if (CTrackItem* at = forward->GetCTrackItem()) {
        if (CTrackControlItem* stopper = at->HasControl(CTrackControlItem::kStopper)) {
            stop = true;
            if (stopper->GetControlTimeSeconds() > 0) at->SetControlTrain(forward, false);
        }
    }
    CTrackItem* mine = GetCTrackItem();
    if (mine != nullptr) mine->SetControlTrain(forward, true);
    // The forward vehicle also enters the item ahead, so controls there know of the train one item
    // early.
    if (this == forward && ahead != nullptr) ahead->SetControlTrain(this, true);
    // Leaving is reported by the last vehicle, for the lines it passed in its latest change of
    // line.
    backward->SetPassageTrackControlTrain(forward, false);
    // Leaving a station counts only at its last item, when the next one has none. A control time
    // of 0 qualifies here, while the stopper above needs more than 0.
    if (this == forward && mine != nullptr && ahead != nullptr && ahead->HasStation() == nullptr) {
        CTrackControlItem* station = mine->HasStation();
        if (station != nullptr && station->GetControlTimeSeconds() >= 0)
            mine->SetControlTrain(this, false);
    }
    return stop;
}

void CTrainItem::CheckStartTrain() {
    CTrainItem* forward = GetForwardTrain();
    CTrackItem* at = forward != nullptr ? forward->GetCTrackItem() : nullptr;
    if (at == nullptr || !at->HasStopper()) return;
    CTrackItem* ahead = nullptr;
    // If track continues beyond the stopper the train can leave forwards; only at a dead end is it
    // reversed.
    if (forward->GetNextCTrackItem(ahead, false, 1)) return;
    Reverse(true, true);
    CPaneControlerHook::Get().UpdateCManagementWindow();
}

void CTrainItem::KeepPassedLines() {
    mPassedSerials.clear();
    for (const LineItem* line : mPassedLines)
        mPassedSerials.push_back(LineItem::RefLineItem(line).serial);
}

void CTrainItem::SetPassageTrackControlTrain(CTrainItem* train, bool enter) {
    for (std::size_t i = 0; i < mPassedLines.size() && i < mPassedSerials.size(); ++i) {
        // The serial stored with the pointer tells whether the line still exists; a removed one
        // gives null and is skipped.
        LineItem* line = LineItem::FindLineItem(LineItem::Ref{mPassedLines[i], mPassedSerials[i]});
        if (line == nullptr) continue;
        if (CTrackItem* item = line->GetCTrackItem()) item->SetControlTrain(train, enter);
    }
}
