// The static state of the track cells, shared by the files of CTrackItem: live items,
// cell maps, the deferred-deletion queue and the selection.
#pragma once

#include "model/CTrackItem.h"

#include "model/LivePointerSet.h"

struct CTrackItemRegistry {
    LivePointerSet<CTrackItem> live;
    CTrackItem::CellMap cells[CTrackItem::kLevelCount];
    // Items waiting for deletion at idle time, by creation serial.
    std::map<UInt64, CTrackItem*> autoRelease;
    // The items whose tunnel state was set since the last tunnel pass (some may have gone),
    // so that the pass clears them without visiting every cell.
    std::vector<CTrackItem::Ref> tunnelFlagged;
    SInt32 selectLevel = 0;
    Rect selectRect = {-1, -1, -1, -1};

    static CTrackItemRegistry& Get();
};
