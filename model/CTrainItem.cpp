// CTrainItem: the registry of live vehicles.
#include "model/CTrainItem.h"

#include "model/LiveRegistry.h"

#include <vector>

namespace {

LiveRegistry<CTrainItem>& Registry() {
    static LiveRegistry<CTrainItem> sRegistry;
    return sRegistry;
}

} // namespace

CTrainItem::CTrainItem(CTrackItem* item, SInt32 type, char const*)
    : mTrackItem(item), mType(type) {
    mSerial = Registry().Add(this);
}

CTrainItem::~CTrainItem() {
    Registry().Remove(this, mSerial);
}

bool CTrainItem::IsValidate(CTrainItem* vehicle) {
    return Registry().Contains(vehicle);
}

const std::map<UInt64, CTrainItem*>& CTrainItem::GetCTrainItemMap() {
    return Registry().InCreationOrder();
}

void CTrainItem::DeleteCTrainItemRelatedCTrackItem(CTrackItem* item) {
    std::vector<CTrainItem*> standing;
    for (const auto& entry : Registry().InCreationOrder())
        if (entry.second->GetCTrackItem() == item) standing.push_back(entry.second);
    for (CTrainItem* vehicle : standing) delete vehicle;
}
