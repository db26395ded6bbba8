// Drag references, their items and flavors, and the registry of id flavors.
#include "platform/ui/DragRecord.h"

#include "platform/Errors.h"
#include "platform/quickdraw/QDTypes.h"

#include <algorithm>
#include <cstring>
#include <map>

// Holds a drag as a list of items with typed byte flavors and answers questions about it with
// error codes. The accessors check the drag first, then the item, then the flavor, and skip null
// output pointers where the result is optional. Item and Flavor return pointers into vectors, so
// these hold only until the next item or flavor is added. Apart from the drags stands a
// process-wide registry that maps a flavor to the test for its live ids.
DragItem* OpaqueDragRef::Item(ItemReference reference) {
    auto at = std::find_if(items.begin(), items.end(), [&](const DragItem& item) { return item.reference == reference; });
    return at == items.end() ? nullptr : &*at;
}

DragFlavor* OpaqueDragRef::Flavor(ItemReference reference, FlavorType type) {
    DragItem* item = Item(reference);
    if (item == nullptr) return nullptr;
    auto at = std::find_if(item->flavors.begin(), item->flavors.end(),
                           [&](const DragFlavor& flavor) { return flavor.type == type; });
    return at == item->flavors.end() ? nullptr : &*at;
}

UInt16 DragModifiersOf(UInt16 modifiers) {
    // Adds Option to Command without taking Command away, so code that tests for copying need look
    // at optionKey alone.
    return (modifiers & cmdKey) != 0 ? UInt16(modifiers | optionKey) : modifiers;
}

OSErr NewDrag(DragReference* drag) {
    if (drag == nullptr) return paramErr;
    *drag = new OpaqueDragRef;
    return noErr;
}

OSErr DisposeDrag(DragReference drag) {
    if (drag == nullptr) return badDragRefErr;
    delete drag;
    return noErr;
}

OSErr AddDragItemFlavor(DragReference drag, ItemReference item, FlavorType type, const void* data, Size size,
                        FlavorFlags flags) {
    if (drag == nullptr) return badDragRefErr;
    if (size < 0 || (data == nullptr && size > 0)) return paramErr;
    // No DragItem pointer is kept across this push_back, which may move the items; the lines below
    // look the item up again.
    if (drag->Item(item) == nullptr) drag->items.push_back(DragItem{item, {}, {}});
    const std::string bytes(static_cast<const char*>(data), size_t(size));
    // Replacing in place keeps the flavor's position and avoids a second entry of the same type,
    // which Flavor would never find as it stops at the first match.
    if (DragFlavor* flavor = drag->Flavor(item, type)) {
        *flavor = DragFlavor{type, flags, bytes};
    } else {
        drag->Item(item)->flavors.push_back(DragFlavor{type, flags, bytes});
    }
    return noErr;
}

OSErr CountDragItems(DragReference drag, UInt16* count) {
    if (drag == nullptr) return badDragRefErr;
    if (count != nullptr) *count = UInt16(drag->items.size());
    return noErr;
}

OSErr GetDragItemReferenceNumber(DragReference drag, UInt16 index, ItemReference* item) {
    if (drag == nullptr) return badDragRefErr;
    // Indexes run from 1 to the item count: with three items, 0 and 4 are refused and 3 reads
    // items[2].
    if (index < 1 || index > drag->items.size()) return badDragItemErr;
    if (item != nullptr) *item = drag->items[index - 1].reference;
    return noErr;
}

OSErr GetFlavorFlags(DragReference drag, ItemReference item, FlavorType type, FlavorFlags* flags) {
    if (drag == nullptr) return badDragRefErr;
    DragItem* found = drag->Item(item);
    if (found == nullptr) return badDragItemErr;
    // ImportFiles puts a dropped file in the item's file field, not in flavors, so it is answered
    // here before the search below would report it missing.
    if (type == kDragFlavorTypeHFS && found->file) {
        if (flags != nullptr) *flags = 0;
        return noErr;
    }
    const DragFlavor* flavor = drag->Flavor(item, type);
    if (flavor == nullptr) return badDragFlavorErr;
    if (flags != nullptr) *flags = flavor->flags;
    return noErr;
}

OSErr GetFlavorDataSize(DragReference drag, ItemReference item, FlavorType type, Size* size) {
    if (drag == nullptr) return badDragRefErr;
    if (drag->Item(item) == nullptr) return badDragItemErr;
    const DragFlavor* flavor = drag->Flavor(item, type);
    // A file's flavor holds its FSSpec, read with GetDragItemHFSFlavor.
    if (flavor == nullptr) return type == kDragFlavorTypeHFS && drag->Item(item)->file ? cantGetFlavorErr : badDragFlavorErr;
    if (size != nullptr) *size = Size(flavor->data.size());
    return noErr;
}

OSErr GetFlavorData(DragReference drag, ItemReference item, FlavorType type, void* data, Size* size, UInt32 offset) {
    Size available = 0;
    // Passing this check means that the flavor exists, so the pointer from Flavor below needs no
    // test.
    if (const OSErr error = GetFlavorDataSize(drag, item, type, &available); error != noErr) return error;
    if (size == nullptr || *size < 0 || (data == nullptr && *size > 0)) return paramErr;
    const std::string& bytes = drag->Flavor(item, type)->data;
    // Clamping the offset first keeps the subtraction below from wrapping: with 10 bytes stored,
    // offset 8 and room for 4 give from 8 and count 2, while offset 20 gives from 10 and count 0,
    // still with noErr.
    const size_t from = std::min(size_t(offset), bytes.size());
    const size_t count = std::min(size_t(*size), bytes.size() - from);
    if (count > 0) std::memcpy(data, bytes.data() + from, count);
    *size = Size(count);
    return noErr;
}

OSErr GetDragItemHFSFlavor(DragReference drag, ItemReference item, HFSFlavor* file) {
    if (drag == nullptr) return badDragRefErr;
    const DragItem* found = drag->Item(item);
    if (found == nullptr) return badDragItemErr;
    if (!found->file) return badDragFlavorErr;
    if (file != nullptr) *file = *found->file;
    return noErr;
}

OSErr GetDragModifiers(DragReference drag, SInt16* modifiers, SInt16* mouseDownModifiers, SInt16* mouseUpModifiers) {
    if (drag == nullptr) return badDragRefErr;
    if (modifiers != nullptr) *modifiers = SInt16(drag->modifiers);
    if (mouseDownModifiers != nullptr) *mouseDownModifiers = SInt16(drag->downModifiers);
    if (mouseUpModifiers != nullptr) *mouseUpModifiers = SInt16(drag->upModifiers);
    return noErr;
}

OSErr GetDragMouse(DragReference drag, Point* mouse, Point* globalPinnedMouse) {
    if (drag == nullptr) return badDragRefErr;
    if (mouse != nullptr) *mouse = drag->mouse;
    if (globalPinnedMouse != nullptr) *globalPinnedMouse = drag->mouse;
    return noErr;
}

OSErr GetDragAttributes(DragReference drag, DragAttributes* attributes) {
    if (drag == nullptr) return badDragRefErr;
    if (attributes != nullptr) *attributes = drag->attributes;
    return noErr;
}

namespace UDragFlavors {

namespace {
std::map<FlavorType, IsLiveID>& Registry() {
    static std::map<FlavorType, IsLiveID> registry;
    return registry;
}
} // namespace

void RegisterIDFlavor(FlavorType type, IsLiveID isLive) {
    Registry()[type] = std::move(isLive);
}

void UnregisterIDFlavor(FlavorType type) {
    Registry().erase(type);
}

Boolean AllIDsLive(FlavorType type, const UInt32* ids, size_t count) {
    auto at = Registry().find(type);
    // An empty function counts as unregistered, as calling it would throw.
    if (at == Registry().end() || !at->second) return false;
    // With no ids this is true for a registered flavor, so an empty list passes.
    return std::all_of(ids, ids + count, [&](UInt32 id) { return at->second(id); });
}

std::vector<FlavorType> RegisteredFlavors() {
    std::vector<FlavorType> types;
    for (const auto& [type, isLive] : Registry()) types.push_back(type);
    return types;
}

} // namespace UDragFlavors
