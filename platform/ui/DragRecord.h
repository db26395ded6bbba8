// Inside the framework: what a drag reference points to.
#pragma once

#include "platform/ui/DragManager.h"

#include <optional>
#include <string>
#include <vector>

struct DragFlavor {
    FlavorType type = 0;
    FlavorFlags flags = 0;
    std::string data;
};

struct DragItem {
    ItemReference reference = 0;
    std::vector<DragFlavor> flavors;
    std::optional<HFSFlavor> file;
};

struct OpaqueDragRef {
    std::vector<DragItem> items;
    Point mouse;
    UInt16 modifiers = 0;
    UInt16 downModifiers = 0;
    UInt16 upModifiers = 0;
    DragAttributes attributes = 0;

    DragItem* Item(ItemReference reference);
    DragFlavor* Flavor(ItemReference reference, FlavorType type);
};

// Modifier bits of a drag: Option is added when Command (Ctrl) is held, the desktop's copy
// key beside Alt.
UInt16 DragModifiersOf(UInt16 modifiers);
