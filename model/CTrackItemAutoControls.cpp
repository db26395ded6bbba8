// CTrackItem: the switch number of a cell and its automatic switch and signal, which
// follow from how its lines meet and cross.
#include "model/CTrackItem.h"

SInt32 CTrackItem::GetSwitchControlIndexNumber() const {
    const CTrackControlItem* control = HasControl(CTrackControlItem::kSwitch);
    return CTrackControlItem::IsValidate(const_cast<CTrackControlItem*>(control))
               ? control->GetControlIndexNumber()
               : 0;
}

void CTrackItem::SetSwitchControlIndexNumber(SInt32 number) {
    CTrackControlItem* control = HasControl(CTrackControlItem::kSwitch);
    if (number >= 0 && CTrackControlItem::IsValidate(control))
        control->SetControlIndexNumber(number);
}

void CTrackItem::PlaceAutomaticControl(CTrackControlItem::eControlType type) {
    if (HasControl(type) == nullptr) AppnedTrackControl(type);
    Rect spot;
    if (FindTrackRailEmptySpase(spot, true)) HasControl(type)->SetFrame(spot);
}

void CTrackItem::GenerateTrackRailControl() {
    const SInt32 number = GetSwitchControlIndexNumber();
    RemoveControlItem(CTrackControlItem::kSwitch);
    RemoveControlItem(CTrackControlItem::kSignal);
    if (GetLineCount() <= 1) return;
    if (calcTrackRailJunction(this) > 0) {
        PlaceAutomaticControl(CTrackControlItem::kSwitch);
        SetSwitchControlIndexNumber(number);
    }
    // Trains on crossing rails block one another through the signal.
    if (calcTrackRailCrossing(this) > 0) PlaceAutomaticControl(CTrackControlItem::kSignal);
    Rect spot;
    if (CTrackControlItem* control = HasControl(CTrackControlItem::kSwitch))
        if (FindTrackRailEmptySpase(spot, true)) control->SetNumberPoint(spot.left, spot.top);
}
