// The drag of an item browser's thumbnail: what the item file's kind makes of it.
#include "windows/C3DItemDDTask.h"

#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CTrackTypeItem.h"
#include "model/CTrainTypeItem.h"
#include "platform/Endian.h"
#include "windows/C3DItemView.h"

#include <string>

namespace {

// Track pieces and structures have kinds up to 2 (built-in pieces below 0); vehicles 100
// to 105.
constexpr SInt32 kLastTrackKind = 2;
constexpr SInt32 kFirstVehicleKind = 100;
constexpr SInt32 kLastVehicleKind = 105;

} // namespace

void C3DItemDDTask::AddFlavors(DragReference drag) {
    auto* cell = dynamic_cast<C3DItemItem*>(GetDraggedPane());
    auto* grid = cell != nullptr ? dynamic_cast<C3DItemView*>(cell->GetSuperView()) : nullptr;
    if (grid == nullptr || grid->GetDummyCTrackTypeItem() == nullptr || grid->GetDummyCTrainTypeItem() == nullptr)
        return;
    std::string name;
    cell->GetName(name);
    const std::string path = C3DItemObjectControler::GetC3DItemObjectFullPath(name);
    C3DItemObject::C3DItemObjectHeader_0200 header{};
    // An item the library does not know, or whose header cannot be read, drags nothing
    // (its zeroed header would pass for a structure).
    if (path.empty() || !C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(path.c_str(), header)) return;
    if (header.kind <= kLastTrackKind) {
        CTrackTypeItem::LoadCTrackTypeItem(path.c_str(), grid->GetDummyCTrackTypeItem());
        AddTrackItemFlavor(drag, kTrackTypeFlavor, grid->GetDummyCTrackTypeItem());
    } else if (header.kind >= kFirstVehicleKind && header.kind <= kLastVehicleKind) {
        CTrainTypeItem::LoadCTrainTypeItem(path.c_str(), grid->GetDummyCTrainTypeItem());
        unsigned char id[sizeof(UInt32)];
        endian::StoreBig(id, UInt32(grid->GetDummyCTrainTypeItem()->GetId()));
        AddDragItemFlavor(drag, 1, kTrainTypeFlavor, id, sizeof id, 0);
    }
}
