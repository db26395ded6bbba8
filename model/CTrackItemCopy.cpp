// CTrackItem: copying, appending and moving the content of one cell into another.
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrainItem.h"

#include <memory>

void CTrackItem::CopyStructure(CTrackItem* source) {
    CTrackStructureItem* copy = nullptr;
    if (const CTrackStructureItem* theirs = source->mStructure) {
        copy = new CTrackStructureItem(theirs->GetStructureType(), this,
                                       theirs->Get3DItemObjectName());
        copy->Copy(source->mStructure);
    }
    SetTrackStructureItem(copy);
}

void CTrackItem::CopyControls(CTrackItem* source) {
    for (const auto& entry : source->mControls) {
        auto* control = new CTrackControlItem(CTrackControlItem::kControlAny, this);
        control->Copy(entry.second);
        AddTrackControlItem(control);
    }
}

void CTrackItem::RegenerateControlsKeepingSignal() {
    std::unique_ptr<CTrackControlItem> signal;
    if (const auto found = mControls.find(CTrackControlItem::kSignal); found != mControls.end()) {
        signal.reset(found->second);
        mControls.erase(found);
    }
    GenerateTrackRailControl();
    if (signal != nullptr && !HasSignal()) AddTrackControlItem(signal.release());
}

void CTrackItem::ReplaceTrack(CTrackItem* source, bool take) {
    if (source == nullptr || source == this) return;
    ClearTrack();
    if (mLevel > 0) mElevatedDepth = source->mElevatedDepth;
    if (take) {
        mTrack.Take(source->mTrack);
    } else {
        mTrack.Copy(source->mTrack);
    }
    CopyImage(source);
    CopyStructure(source);
    CopyControls(source);
    ShareStationHoldTime();
    RegenerateControlsKeepingSignal();
}

void CTrackItem::CopyTrack(CTrackItem* source) {
    ReplaceTrack(source, false);
}

void CTrackItem::TakeTrack(CTrackItem* source) {
    ReplaceTrack(source, true);
}

void CTrackItem::AppendTrack(CTrackItem* source) {
    if (source == nullptr || source == this) return;
    if (IsEmpty()) mElevatedDepth = source->mElevatedDepth;
    mTrack.Append(source->mTrack);
    CopyStructure(source);
    if (source->mStructure == nullptr)
        AppendImage(source);
    else
        CopyImage(source);
    CopyControls(source);
    ShareStationHoldTime();
    RegenerateControlsKeepingSignal();
}

void CTrackItem::MoveTrack(CTrackItem* source) {
    if (source == nullptr || source == this) return;
    const SInt32 number = source->GetSwitchControlIndexNumber();
    source->SetSwitchControlIndexNumber(0);
    CopyTrack(source);
    SetSwitchControlIndexNumber(number);
    SetSelectTrack(nullptr);
    source->ClearTrack();
    source->RefreshTrack();
    CTrainItem::DeleteCTrainItemRelatedCTrackItem(source);
    AddAutoReleaseCTrackItem(source);
}
