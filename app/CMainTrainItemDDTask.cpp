// The vehicle icon's drag.
#include "app/CMainTrainItemDDTask.h"

#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CTrainItemPane.h"
#include "model/CTrainControler.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/Regions.h"
#include "platform/ui/LWindow.h"

CMainTrainItemDDTask::CMainTrainItemDDTask(const EventRecord& mouseDown, LPane* pane)
    : LDragTask(mouseDown), mPane(pane) {
    if (CMainWindow* window = CMainWindow::GetCMainWindow())
        SetAutoScrollView(CMainTrackView::GetCMainTrackView(window->GetLevel()));
}

void CMainTrainItemDDTask::AddFlavors(DragReference drag) {
    auto* pane = dynamic_cast<CTrainItemPane*>(mPane);
    CTrainItem* vehicle = pane != nullptr ? pane->GetCTrainItem() : nullptr;
    if (vehicle == nullptr) return;
    const UInt32 id = vehicle->GetId();
    const UInt8 bytes[4] = {UInt8(id >> 24), UInt8(id >> 16), UInt8(id >> 8), UInt8(id)};
    AddDragItemFlavor(drag, 1, CTrainItemPane::kVehicleFlavor, bytes, sizeof bytes, 0);
}

void CMainTrainItemDDTask::MakeDragRegion(DragReference, RgnHandle) {
    LWindow* window = mPane != nullptr ? mPane->GetWindow() : nullptr;
    if (window == nullptr || window->GetMacPort() == nullptr) return;
    Rect frame;
    GetDragFrame(mPane, frame);
    // The outline is given in the port's coordinates.
    SetGWorld(window->GetMacPort(), nullptr);
    SetOrigin(0, 0);
    AddRectDragItem(1, frame);
}

void CMainTrainItemDDTask::GetDragFrame(LPane* pane, Rect& frame) {
    frame = Rect{};
    if (pane == nullptr) return;
    pane->CalcPortFrameRect(frame);
    auto* vehicles = dynamic_cast<CTrainItemPane*>(pane);
    CTrainItem* vehicle = vehicles != nullptr ? vehicles->GetCTrainItem() : nullptr;
    if (vehicle == nullptr || CTrainControler::GetCTrainControler() == nullptr) return;
    RgnHandle region = nullptr;
    CTrainItemPane::GetTrainIcon(vehicle, nullptr, nullptr, &region, true, false);
    if (region == nullptr) return;
    Rect box;
    GetRegionBounds(region, &box);
    const SInt16 width = SInt16(box.right - box.left);
    const SInt16 height = SInt16(box.bottom - box.top);
    const SInt16 left = SInt16((frame.left + frame.right) / 2 - width / 2);
    const SInt16 top = SInt16((frame.top + frame.bottom) / 2 - height / 2);
    frame = Rect{top, left, SInt16(top + height), SInt16(left + width)};
}
