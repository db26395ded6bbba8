// CTrainItem: one vehicle on the layout. So far only its registry of live vehicles and
// the cell it stands on, so that moving or clearing a cell can take its vehicles away.
#pragma once

#include "platform/MacTypes.h"

#include <map>

class CTrackItem;

class CTrainItem {
public:
    // A vehicle standing on the cell item (null: a palette entry, on no cell).
    CTrainItem(CTrackItem* item, SInt32 type, char const* name);
    virtual ~CTrainItem();
    CTrainItem(const CTrainItem&) = delete;
    CTrainItem& operator=(const CTrainItem&) = delete;

    // The cell item the vehicle stands on.
    virtual CTrackItem* GetCTrackItem() const { return mTrackItem; }
    virtual SInt32 GetTrainType() const { return mType; }

    // Whether the pointer is a live vehicle.
    static bool IsValidate(CTrainItem* vehicle);
    // The live vehicles in creation order.
    static const std::map<UInt64, CTrainItem*>& GetCTrainItemMap();
    // Deletes at once every live vehicle standing on the cell item.
    static void DeleteCTrainItemRelatedCTrackItem(CTrackItem* item);

private:
    CTrackItem* mTrackItem;
    SInt32 mType;
    UInt64 mSerial;
};
