// A drag as the panes see it: numbered items, each holding typed flavors of bytes, the
// pointer and the modifier keys at the press and now. Drags between Vantorel's windows
// carry ids of live objects (registered per flavor with UDragFlavors); files from the
// desktop are items with an 'hfs ' flavor read through GetDragItemHFSFlavor.
#pragma once

#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/UHiliteColor.h"
#include "platform/ui/UITypes.h"

#include <functional>
#include <vector>

class LWindow;

struct OpaqueDragRef;
using DragReference = OpaqueDragRef*;
using DragRef = DragReference;
using ItemReference = UInt32;
using FlavorType = FourCharCode;
using FlavorFlags = UInt32;
using DragAttributes = UInt32;

enum : OSErr {
    badDragRefErr = -1850,
    badDragItemErr = -1851,
    badDragFlavorErr = -1852,
    cantGetFlavorErr = -1854,
};

enum : DragAttributes {
    kDragHasLeftSenderWindow = 1 << 0,
    kDragInsideSenderApplication = 1 << 1,
    kDragInsideSenderWindow = 1 << 2,
};

// A file dropped from the desktop: its Finder type, creator and flags (zero when the file
// has no sidecar: its kind is then found by its content) and the file.
constexpr FlavorType kDragFlavorTypeHFS = FOUR_CHAR_CODE("hfs ");
struct HFSFlavor {
    OSType fileType = 0;
    OSType fileCreator = 0;
    UInt16 fdFlags = 0;
    FSSpec fileSpec;
};

OSErr NewDrag(DragReference* drag);
OSErr DisposeDrag(DragReference drag);
// Adds (or replaces) a flavor of an item; items are made as they are named.
OSErr AddDragItemFlavor(DragReference drag, ItemReference item, FlavorType type, const void* data, Size size,
                        FlavorFlags flags);
OSErr CountDragItems(DragReference drag, UInt16* count);
// The item at a 1-based index.
OSErr GetDragItemReferenceNumber(DragReference drag, UInt16 index, ItemReference* item);
// badDragFlavorErr when the item has no such flavor.
OSErr GetFlavorFlags(DragReference drag, ItemReference item, FlavorType type, FlavorFlags* flags);
OSErr GetFlavorDataSize(DragReference drag, ItemReference item, FlavorType type, Size* size);
// Copies at most *size bytes from offset and sets *size to the bytes copied.
OSErr GetFlavorData(DragReference drag, ItemReference item, FlavorType type, void* data, Size* size,
                    UInt32 offset);
OSErr GetDragItemHFSFlavor(DragReference drag, ItemReference item, HFSFlavor* file);
// Modifier bits now, at the press and at the release (each may be null). Option stands
// for copying: it is set when Alt or Ctrl is held.
OSErr GetDragModifiers(DragReference drag, SInt16* modifiers, SInt16* mouseDownModifiers, SInt16* mouseUpModifiers);
// The pointer in global coordinates (both the same: nothing pins it).
OSErr GetDragMouse(DragReference drag, Point* mouse, Point* globalPinnedMouse);
OSErr GetDragAttributes(DragReference drag, DragAttributes* attributes);
// The colour that marks a drop area is the desktop's highlight colour: GetDragHiliteColor
// of UHiliteColor.h.

namespace UDragFlavors {

// Whether an id of a flavor names a live object.
using IsLiveID = std::function<Boolean(UInt32 id)>;
// A flavor whose data is a list of 32-bit ids of live objects, checked on every drop; a
// flavor nobody registered never arrives.
void RegisterIDFlavor(FlavorType type, IsLiveID isLive);
void UnregisterIDFlavor(FlavorType type);
// Whether every id is live (false for an unregistered flavor).
Boolean AllIDsLive(FlavorType type, const UInt32* ids, size_t count);
std::vector<FlavorType> RegisteredFlavors();

} // namespace UDragFlavors
