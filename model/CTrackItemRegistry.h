// The static state of the track cells, shared by the files of CTrackItem: live items,
// cell maps, the deferred-deletion queue and the selection.
#pragma once

#include "model/CTrackItem.h"

#include <unordered_map>
#include <unordered_set>

struct CTrackItemRegistry {
    std::unordered_set<const CTrackItem*> live;
    CTrackItem::CellMap cells[CTrackItem::kLevelCount];
    // The same cells by key, for lookups whose cost must not grow with the layout (every
    // train step routes through them).
    std::unordered_map<UInt32, CTrackItem*> index[CTrackItem::kLevelCount];
    // Items waiting for deletion at idle time, by creation serial.
    std::map<UInt64, CTrackItem*> autoRelease;
    UInt64 nextSerial = 0;
    SInt32 selectLevel = 0;
    Rect selectRect = {-1, -1, -1, -1};

    static CTrackItemRegistry& Get();
};
