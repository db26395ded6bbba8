// CTrackItemPaneAttachment: the contextual menu of a track cell. Its conversions between a
// control's hold time in seconds and the item numbers (1-based) of the station stop-time
// and buffer-stop wait-time menus serve the editor's time commands too.
#pragma once

#include "platform/MacTypes.h"

class CTrackItemPaneAttachment {
public:
    CTrackItemPaneAttachment() = delete;

    static SInt32 convertStopTimeStation2MenuIndex(SInt32 seconds);
    static SInt32 convertMenuIndex2StopTimeStation(SInt32 item);
    static SInt32 convertWaitTimeStopper2MenuIndex(SInt32 seconds);
    static SInt32 convertMenuIndex2WaitTimeStopper(SInt32 item);
};
