// The hold-time conversions of the track cell menu.
#include "app/CTrackItemPaneAttachment.h"

#include <array>

namespace {

// A hold time and its item in both menus; a stored 0 is the default hold of 2 seconds.
struct HoldItem {
    SInt32 seconds;
    SInt32 item;
};

constexpr SInt32 kDefaultItem = 3;
constexpr SInt32 kDefaultHoldSeconds = 2;
constexpr SInt32 kStopperZeroItem = 1;
constexpr std::array<HoldItem, 6> kHoldItems{{{-1, 1}, {5, 4}, {10, 5}, {20, 6}, {60, 7}, {-2, 8}}};

SInt32 ItemOf(SInt32 seconds) {
    for (const HoldItem& hold : kHoldItems) {
        if (hold.seconds == seconds) return hold.item;
    }
    return kDefaultItem;
}

} // namespace

SInt32 CTrackItemPaneAttachment::convertStopTimeStation2MenuIndex(SInt32 seconds) {
    return ItemOf(seconds);
}

SInt32 CTrackItemPaneAttachment::convertWaitTimeStopper2MenuIndex(SInt32 seconds) {
    // A buffer stop's stored 0 shows on the menu's first item, as -1 does.
    return seconds == 0 ? kStopperZeroItem : ItemOf(seconds);
}

SInt32 CTrackItemPaneAttachment::convertMenuIndex2StopTimeStation(SInt32 item) {
    if (item == kDefaultItem) return kDefaultHoldSeconds;
    for (const HoldItem& hold : kHoldItems) {
        if (hold.item == item) return hold.seconds;
    }
    return 0;
}

SInt32 CTrackItemPaneAttachment::convertMenuIndex2WaitTimeStopper(SInt32 item) {
    return convertMenuIndex2StopTimeStation(item);
}
