// CTrackControlItem: switch numbers, by which the switch panel and the management window
// address switches, and the statics that reach controls by number.
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"

namespace {

// Maps positive numbers to controls, while each control keeps its own number in mIndexNumber, 0
// meaning none. Insertion and removal change both sides together, and lookups by number go through
// FindControlIndexNumber, which also checks that the control still lives. The map is a function's
// static, so it is built on first use.
std::map<SInt32, CTrackControlItem*>& Numbers() {
    static std::map<SInt32, CTrackControlItem*> sNumbers;
    return sNumbers;
}

constexpr SInt32 kNoValue = -1;

} // namespace

const std::map<SInt32, CTrackControlItem*>& CTrackControlItem::GetCTrackControlItemIndexNumberMap() {
    return Numbers();
}

SInt32 CTrackControlItem::GetControlIndexNumberCount() {
    return static_cast<SInt32>(Numbers().size());
}

CTrackControlItem* CTrackControlItem::FindControlIndexNumber(SInt32 number) {
    auto it = Numbers().find(number);
    if (it == Numbers().end() || !IsValidate(it->second)) return nullptr;
    return it->second;
}

// Takes the lowest free number from 1 up, relying on the map's ascending keys: with 1, 2 and 4
// taken, the loop stops at 4 and gives 3. A control that has a number keeps it.
void CTrackControlItem::SetNewControlIndexNumber() {
    if (mIndexNumber != 0) return;
    SInt32 number = 1;
    for (const auto& entry : Numbers()) {
        if (entry.first < number) continue;
        if (entry.first != number) break;
        ++number;
    }
    insertControlIndexNumber(number);
}

void CTrackControlItem::insertControlIndexNumber(SInt32 number) {
    if (number == 0) {
        removeControlIndexNumber();
        return;
    }
    if (number < 0) return;
    CTrackControlItem* holder = FindControlIndexNumber(number);
    // A number held by another live control is refused, and this control then keeps the number it
    // had.
    if (holder != nullptr && holder != this) return;
    // Gives up the old number first, so going from 2 to 5 frees 2 and leaves no second entry for
    // this control.
    removeControlIndexNumber();
    mIndexNumber = number;
    Numbers().emplace(number, this);
}

void CTrackControlItem::removeControlIndexNumber() {
    auto it = Numbers().find(mIndexNumber);
    if (it != Numbers().end() && it->second == this) Numbers().erase(it);
    mIndexNumber = 0;
}

void CTrackControlItem::SetControlIndexNumberValue(SInt32 number, SInt32 value) {
    CTrackControlItem* control = FindControlIndexNumber(number);
    if (control == nullptr) return;
    control->SetControlValue(value);
    if (CTrackItem* owner = control->GetCTrackItem()) owner->Refresh();
}

SInt32 CTrackControlItem::GetControlIndexNumberValue(SInt32 number) {
    const CTrackControlItem* control = FindControlIndexNumber(number);
    return control != nullptr ? control->GetControlValue() : kNoValue;
}

void CTrackControlItem::ReCalcControlIndexNumber() {
    for (const auto& entry : GetCTrackControlItemMap()) {
        CTrackControlItem* control = entry.second;
        if (control->mType != kSwitch || control->mIndexNumber != 0) continue;
        const CTrackItem* owner = control->GetCTrackItem();
        // Palette entries and cells queued for deletion get no number, so they use up none that a
        // laid switch could take.
        if (owner == nullptr || owner->GetLevel() == CTrackItem::kPaletteLevel ||
            CTrackItem::IsAutoReleaseCTrackItem(owner))
            continue;
        control->SetNewControlIndexNumber();
    }
}

bool CTrackControlItem::HoldsVehicle(UInt32 type) {
    return type == kSignal || type == kStopper || type == kCrossing || IsStation(type);
}

// Sets signals and stations to 0; buffer stops and crossings keep their values.
void CTrackControlItem::ResetAllSignal() {
    for (const auto& entry : GetCTrackControlItemMap())
        if (entry.second->mType == kSignal || IsStation(entry.second->mType))
            entry.second->SetControlValue(0);
}
