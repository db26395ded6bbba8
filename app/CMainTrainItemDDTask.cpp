// The vehicle icon's drag.
#include "app/CMainTrainItemDDTask.h"

#include "app/CTrainItemPane.h"
#include "model/CTrainControler.h"
#include "platform/Endian.h"
#include "platform/quickdraw/Regions.h"

namespace {

// Null when the pane is no vehicle pane or holds no vehicle; both callers test for it.
CTrainItem* DraggedVehicle(LPane* pane) {
    auto* vehicles = dynamic_cast<CTrainItemPane*>(pane);
    return vehicles != nullptr ? vehicles->GetCTrainItem() : nullptr;
}

} // namespace

// The id is written big-endian, so the flavor's bytes are the same whatever the machine's byte
// order. Without a vehicle no flavor is added.
void CMainTrainItemDDTask::AddFlavors(DragReference drag) {
    CTrainItem* vehicle = DraggedVehicle(GetDraggedPane());
    if (vehicle == nullptr) return;
    unsigned char bytes[sizeof(UInt32)];
    const UInt32 id = vehicle->GetId();
    endian::StoreBig(bytes, id);
    AddDragItemFlavor(drag, 1, CTrainItemPane::kVehicleFlavor, bytes, sizeof bytes, 0);
}

// The inherited frame is fetched first: it is the result on every early return and the centre for
// the icon.
void CMainTrainItemDDTask::GetDragFrame(Rect& frame) {
    CMainItemDDTask::GetDragFrame(frame);
    CTrainItem* vehicle = DraggedVehicle(GetDraggedPane());
    if (vehicle == nullptr || CTrainControler::GetCTrainControler() == nullptr) return;
    RgnHandle region = nullptr;
    CTrainItemPane::GetTrainIcon(vehicle, nullptr, nullptr, &region, true, false);
    if (region == nullptr) return;
    Rect box;
    GetRegionBounds(region, &box);
    const SInt16 width = SInt16(box.right - box.left);
    const SInt16 height = SInt16(box.bottom - box.top);
    // For a pane from 0 to 40 and an icon 30 wide, left is 20 - 15 = 5 and the right edge 35.
    const SInt16 left = SInt16((frame.left + frame.right) / 2 - width / 2);
    const SInt16 top = SInt16((frame.top + frame.bottom) / 2 - height / 2);
    frame = Rect{top, left, SInt16(top + height), SInt16(left + width)};
}
