// CTrackControlItem: construction with the type's default frame, the live registry, copy,
// turns and mirrors.
#include "model/CTrackControlItem.h"

#include "model/CPaneControlerHook.h"
#include "model/CellUnits.h"

#include "platform/LiveRegistry.h"

namespace {

LiveRegistry<CTrackControlItem>& Registry() {
    static LiveRegistry<CTrackControlItem> sRegistry;
    return sRegistry;
}

using cellunits::kCell;
using cellunits::MakeRect;

} // namespace

Rect CTrackControlItem::DefaultFrame(eControlType type) {
    switch (type) {
    case kSwitch: return MakeRect(0, 0, 10, 10);
    case kSignal: return MakeRect(2, 2, 11, 11);
    case kStopper: return MakeRect(32, 12, 40, 28);
    case kElevatedTrackBridge: return MakeRect(1, 23, 40, 33);
    case kCrossing: return MakeRect(1, 12, 40, 29);
    case kStation1:
    case kStation2:
    case kStation3: return MakeRect(0, 0, 20, 39);
    default:
        if (type == kBridgeStand || IsBridgeStandVariant(type)) return MakeRect(10, 10, 30, 30);
        return Rect{};
    }
}

CTrackControlItem::CTrackControlItem(eControlType type, CTrackItem* owner)
    : CTrackItemobject(owner), mType(type) {
    mNumberPoint.position = {0.0, Pt::kUnknownDepth, 0.0};
    mFrame = DefaultFrame(type);
    Registry().Add(this);
    mSerial = Registry().SerialOf(this);
}

CTrackControlItem::~CTrackControlItem() {
    removeControlIndexNumber();
    Registry().Remove(this);
    if (mType == kSwitch && GetCTrackItem() != nullptr)
        CPaneControlerHook::Get().UpdateCManagementWindow();
}

bool CTrackControlItem::IsValidate(CTrackControlItem* control) {
    return Registry().Contains(control);
}

const std::map<UInt64, CTrackControlItem*>& CTrackControlItem::GetCTrackControlItemMap() {
    return Registry().InCreationOrder();
}

void CTrackControlItem::SetNumberPoint(SInt32 x, SInt32 y) {
    mNumberPoint.x = x;
    mNumberPoint.y = y;
}

void CTrackControlItem::Copy(CTrackControlItem* source) {
    if (source == nullptr) return;
    CTrackItemobject::Copy(source);
    mType = source->mType;
    mValue = source->mValue;
    mHoldTime = source->mHoldTime;
}

void CTrackControlItem::Rotate(SInt32 angle) {
    CTrackItemobject::Rotate(angle);
    mNumberPoint.Rotate(angle);
}

void CTrackControlItem::Reverse_H() {
    CTrackItemobject::Reverse_H();
    mNumberPoint.x = kCell - mNumberPoint.x;
    mNumberPoint.position.x = kCell - mNumberPoint.position.x;
}

void CTrackControlItem::Reverse_V() {
    CTrackItemobject::Reverse_V();
    mNumberPoint.y = kCell - mNumberPoint.y;
    mNumberPoint.position.z = kCell - mNumberPoint.position.z;
}
