// CTrackItem: the control items of a cell (at most one per type) and its structure.
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"

#include <vector>

namespace {

using Type = CTrackControlItem::eControlType;

constexpr Type kStations[] = {CTrackControlItem::kStation1, CTrackControlItem::kStation2,
                              CTrackControlItem::kStation3};

} // namespace

void CTrackItem::DeleteControls() {
    ControlMap controls;
    controls.swap(mControls);
    for (auto& entry : controls) delete entry.second;
}

void CTrackItem::AddTrackControlItem(CTrackControlItem* control) {
    if (control == nullptr) return;
    if (!mControls.emplace(control->GetControlType(), control).second) delete control;
}

void CTrackItem::AppnedTrackControl(Type type) {
    AddTrackControlItem(new CTrackControlItem(type, this));
}

CTrackControlItem* CTrackItem::HasControl(Type type) const {
    auto it = mControls.find(type);
    return it != mControls.end() ? it->second : nullptr;
}

void CTrackItem::RemoveControlItem(Type type) {
    if (type == CTrackControlItem::kControlAny) {
        DeleteControls();
        return;
    }
    auto it = mControls.find(type);
    if (it == mControls.end()) return;
    CTrackControlItem* control = it->second;
    mControls.erase(it);
    delete control;
}

CTrackControlItem* CTrackItem::HasStation() const {
    for (Type type : kStations)
        if (CTrackControlItem* station = HasControl(type)) return station;
    return nullptr;
}

CTrackControlItem* CTrackItem::HasElevatedTrackBridgeStand() const {
    if (CTrackControlItem* stand = HasControl(CTrackControlItem::kBridgeStand)) return stand;
    for (UInt32 type = CTrackControlItem::kBridgeStand1; type <= CTrackControlItem::kBridgeStand6;
         ++type)
        if (CTrackControlItem* stand = HasControl(static_cast<Type>(type))) return stand;
    return nullptr;
}

SInt32 CTrackItem::GetHasElevatedTrackBridgeStandEnum() const {
    for (UInt32 type = CTrackControlItem::kBridgeStand1; type <= CTrackControlItem::kBridgeStand6;
         ++type)
        if (HasControl(static_cast<Type>(type)) != nullptr)
            return static_cast<SInt32>(type - CTrackControlItem::kBridgeStand1) + 1;
    return 0;
}

void CTrackItem::AddControlItemBridgeStand(Type type) {
    if (!CTrackControlItem::IsBridgeStandVariant(type)) return;
    RemoveControlItemBridgeStand();
    AppnedTrackControl(type);
}

void CTrackItem::RemoveControlItemBridgeStand() {
    RemoveControlItem(CTrackControlItem::kBridgeStand);
    for (UInt32 type = CTrackControlItem::kBridgeStand1; type <= CTrackControlItem::kBridgeStand6;
         ++type)
        RemoveControlItem(static_cast<Type>(type));
}

SInt32 CTrackItem::GetControlTrain() const {
    if (CTrackControlItem* signal = HasControl(CTrackControlItem::kSignal))
        return signal->GetControlValue();
    if (CTrackControlItem* station = HasStation()) return station->GetControlValue();
    return 0;
}

void CTrackItem::SetTrackStructureItem(CTrackStructureItem* structure) {
    if (structure == mStructure) return;
    delete mStructure;
    mStructure = structure;
}
