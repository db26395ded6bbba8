// The vehicle icon pane: its making, place, drawing, hits, clicks and drops.
#include "app/CTrainItemPane.h"

#include "app/CMainTrackView.h"
#include "app/CMainTrainItemDDTask.h"
#include "app/CMainWindow.h"
#include "app/CTrainItemPaneAttachment.h"
#include "app/EditorFocus.h"
#include "items3d/C3DItemObject.h"
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrainControler.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/Regions.h"
#include "platform/ui/UHiliteColor.h"
#include "platform/ui/UMouseTracking.h"

#include <memory>

namespace {

// Keeps a small square pane centred on its vehicle and draws, hits and highlights it through the
// shared icon cache. The pane stores the vehicle's id, not a pointer, and GetCTrainItem looks it
// up at each use, so the methods must expect null once the vehicle is gone. adjustTrack has to be
// called after the vehicle moves. Clicks go to a tracker that may start a drag; accepted drops end
// in Couple, which joins the vehicles and updates pane, overlay and document.
constexpr SInt32 kHalfSide = CTrainItemPane::kPaneSide / 2;
// The item editor's setting that hides the trains standing on a structure.
constexpr UInt32 kHidesTrainsFlag = 8;
constexpr SInt32 kItemStructure = 9000;

// Starts the vehicle's drag once the pointer moves during the press.
class VehicleDragTracker : public LMouseTracker {
public:
    // The pane is held by plain pointer, so it has to live as long as the tracker. The press is
    // copied because the drag needs it later.
    VehicleDragTracker(CTrainItemPane* pane, const SMouseDownEvent& press) : mPane(pane), mPress(press) {}

    void MouseMoved(Point portPoint, UInt16) override {
        // Reports at the spot of the press are no movement, and one press starts at most one drag.
        if (mDragged || (portPoint.h == mPress.wherePort.h && portPoint.v == mPress.wherePort.v)) return;
        // Set before the drag begins, so a further move cannot start a second one.
        mDragged = true;
        CTrainItem* vehicle = mPane->GetCTrainItem();
        if (vehicle == nullptr) return;
        CMainTrainItemDDTask task(mPress.macEvent, mPane);
        task.DoDrag();
        // A drag that went to the trash removes this vehicle alone, never its train.
        CMainWindow* window = CMainWindow::GetCMainWindow();
        if (task.DropLocationIsFinderTrash() && window != nullptr) window->RemoveCTrainItem(vehicle, false);
    }

private:
    CTrainItemPane* mPane;
    SMouseDownEvent mPress;
    bool mDragged = false;
};

} // namespace

// Reads the id through the pointer, so the vehicle must not be null; CreateCTrainItemPane checks
// this first.
CTrainItemPane::CTrainItemPane(CTrainItem* vehicle) : LDragAndDrop(this), mVehicle(vehicle->GetId()) {
    SetPaneID(kPaneID);
    mFrameSize = SDimension16{SInt16(kPaneSide), SInt16(kPaneSide)};
}

void CTrainItemPane::RegisterDrags() {
    // The drop flavors carry vehicle ids, live while the vehicle (or palette entry) is.
    auto live = [](UInt32 id) { return CTrainItem::FindCTrainItem(CTrainItem::Id(id)) != nullptr; };
    // The predicate finds the vehicle by id each time it is asked, so a flavor stops being live
    // when its vehicle goes.
    UDragFlavors::RegisterIDFlavor(kVehicleFlavor, live);
    UDragFlavors::RegisterIDFlavor(kVehicleTypeFlavor, live);
}

CTrainItemPane::~CTrainItemPane() {
    // Clears the vehicle's link only if it still points here. If another pane has taken over the
    // vehicle, that link must survive.
    if (CTrainItem* vehicle = GetCTrainItem(); vehicle != nullptr && vehicle->GetLPane() == this)
        vehicle->SetLPane(nullptr);
}

CTrainItemPane* CTrainItemPane::CreateCTrainItemPane(CTrainItem* vehicle, LView* view) {
    if (vehicle == nullptr || view == nullptr) return nullptr;
    auto* pane = new CTrainItemPane(vehicle);
    // The pane needs its view before adjustTrack can place it in the view's image.
    pane->PutInside(view);
    if (CMainWindow* window = CMainWindow::GetCMainWindow())
        pane->AddAttachment(new CTrainItemPaneAttachment(pane, window));
    // From here the vehicle can find its pane, which the destructor undoes.
    vehicle->SetLPane(pane);
    pane->adjustTrack();
    if (auto* grid = dynamic_cast<CMainTrackView*>(view)) grid->UpdateLayerHierarchy();
    return pane;
}

CTrainItem* CTrainItemPane::GetCTrainItem() const {
    return CTrainItem::FindCTrainItem(mVehicle);
}

void CTrainItemPane::adjustTrack() {
    CTrainItem* vehicle = GetCTrainItem();
    if (vehicle == nullptr) return;
    const SPoint32 point = vehicle->GetPoint();
    SPoint32 location;
    GetFrameLocation(location);
    // Nothing is redrawn when place and size are already right. A vehicle at (100, 60) wants the
    // pane's corner at (80, 40), half of 40 off each way.
    if (location.h == point.h - kHalfSide && location.v == point.v - kHalfSide && mFrameSize.width == kPaneSide &&
        mFrameSize.height == kPaneSide)
        return;
    // Refreshed twice: here for the place the pane leaves, and after the move for the place it
    // takes.
    Refresh();
    PlaceInSuperImageAt(point.h - kHalfSide, point.v - kHalfSide, false);
    if (mFrameSize.width != kPaneSide || mFrameSize.height != kPaneSide)
        ResizeFrameTo(SInt16(kPaneSide), SInt16(kPaneSide), false);
    Refresh();
}

bool CTrainItemPane::isShowTrainIcon() const {
    CTrainItem* vehicle = GetCTrainItem();
    CTrackItem* cell = vehicle != nullptr ? vehicle->GetCTrackItem() : nullptr;
    CTrackStructureItem* structure = cell != nullptr ? cell->GetCTrackStructureItem() : nullptr;
    // The icon stays visible unless the whole chain holds: a cell, a structure of this type, a
    // known item and its flag set.
    if (structure == nullptr || structure->GetStructureType() != kItemStructure) return true;
    C3DItemObject* item = C3DItemObject::FindC3DItemObjectName(structure->Get3DItemObjectName());
    return item == nullptr || !item->GetItemInfoFlg(kHidesTrainsFlag);
}

Point CTrainItemPane::PortCentre() const {
    const SPoint32 origin = PortFrameOrigin();
    // With the origin at h 80 and a width of 40 the centre is at 100. Point takes v before h.
    return Point{SInt16(origin.v + mFrameSize.height / 2), SInt16(origin.h + mFrameSize.width / 2)};
}

void CTrainItemPane::DrawSelf() {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    CTrainItem* vehicle = GetCTrainItem();
    CTrackItem* cell = vehicle != nullptr ? vehicle->GetCTrackItem() : nullptr;
    // A vehicle that stands on no cell has no icon to show.
    if (window == nullptr || cell == nullptr || !isShowTrainIcon() || !editor::FocusPort(this)) return;
    if (window->GetLevel() < 0 || CTrainControler::GetCTrainControler() == nullptr) return;
    // The pane stands centred on the vehicle's point.
    DrawTrainIcon(vehicle, window->GetLevel() == cell->GetLevel(), PortCentre());
}

// Hits go by the bounding box of the turned icon, not by the whole pane, so presses beside a
// narrow vehicle miss it.
Boolean CTrainItemPane::IsHitBy(SInt32 hPort, SInt32 vPort) const {
    CTrainItem* vehicle = GetCTrainItem();
    if (vehicle == nullptr || !IsEnabled()) return false;
    RgnHandle region = nullptr;
    GetTrainIcon(vehicle, nullptr, nullptr, &region, true, false);
    // Without a region the whole frame takes the hit.
    if (region == nullptr) return PointIsInFrame(hPort, vPort);
    Rect box;
    GetRegionBounds(region, &box);
    const Point centre = PortCentre();
    // Only the box's size is used; its place in the cache does not matter. A box 30 by 12 around
    // (100, 60) takes h from 85 to 114 and v from 54 to 65.
    const SInt32 left = centre.h - (box.right - box.left) / 2;
    const SInt32 top = centre.v - (box.bottom - box.top) / 2;
    return hPort >= left && hPort < left + (box.right - box.left) && vPort >= top && vPort < top + (box.bottom - box.top);
}

void CTrainItemPane::ClickSelf(const SMouseDownEvent& event) {
    if (CTrainControler::GetCTrainControler() == nullptr || GetWindow() == nullptr) return;
    // A press held still opens the menu (the attachment's long press); one that moves drags.
    UMouseTracking::Begin(GetWindow(), std::make_unique<VehicleDragTracker>(this, event));
}

// --- Drops ----------------------------------------------------------------------------------

CTrainItem* CTrainItemPane::VehicleOfFlavor(DragReference drag, ItemReference item, FlavorType flavor) {
    UInt8 bytes[4] = {};
    Size size = sizeof bytes;
    // The call writes the flavor's size back into size; anything but four bytes is not an id.
    if (GetFlavorData(drag, item, flavor, bytes, &size, 0) != noErr || size != Size(sizeof bytes)) return nullptr;
    // The id is stored with its highest byte first whatever the machine's byte order: 0, 0, 1, 2
    // gives 258.
    const auto id = CTrainItem::Id(UInt32(bytes[0]) << 24 | UInt32(bytes[1]) << 16 | UInt32(bytes[2]) << 8 | bytes[3]);
    return CTrainItem::FindCTrainItem(id);
}

bool CTrainItemPane::HasFlavor(DragReference drag, ItemReference item, FlavorType flavor) {
    FlavorFlags flags = 0;
    // Asks for the flags without reading data, so callers can tell a missing flavor from one whose
    // vehicle is gone.
    return GetFlavorFlags(drag, item, flavor, &flags) == noErr;
}

Boolean CTrainItemPane::ItemIsAcceptable(DragReference drag, ItemReference item) {
    CTrainItem* vehicle = GetCTrainItem();
    if (vehicle == nullptr) return false;
    CMainWindow* window = CMainWindow::GetCMainWindow();
    CTrackItem* cell = vehicle->GetCTrackItem();
    // Vehicles shown faded from another level take no drops.
    if (window != nullptr && cell != nullptr && window->GetLevel() != cell->GetLevel()) return false;
    if (vehicle->IsAutomobile()) return false;
    // A vehicle or vehicle type couples only where the two could run as one train.
    if (HasFlavor(drag, item, kVehicleTypeFlavor)) {
        // If the type flavor is present it decides alone, even when its vehicle is not found.
        CTrainItem* type = VehicleOfFlavor(drag, item, kVehicleTypeFlavor);
        return type != nullptr && vehicle->IsCanJoin(type);
    }
    CTrainItem* other = VehicleOfFlavor(drag, item, kVehicleFlavor);
    // A vehicle cannot be coupled to itself, and automobiles are refused on either side.
    return other != nullptr && other != vehicle && !other->IsAutomobile() && vehicle->IsCanJoin(other);
}

void CTrainItemPane::ReceiveDragItem(DragReference drag, DragAttributes, ItemReference item, Rect&) {
    CTrainItem* vehicle = GetCTrainItem();
    if (vehicle == nullptr || dynamic_cast<CMainTrackView*>(GetSuperView()) == nullptr) return;
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (CTrainItem* type = VehicleOfFlavor(drag, item, kVehicleTypeFlavor); type != nullptr && window != nullptr) {
        // The new vehicle is made on this vehicle's own cell and then joined to it; if none is
        // made, there is nothing to couple.
        CTrainItem* made =
            window->CreateCTrainItem(vehicle->GetCTrackItem(), type->GetTrainType(), type->Get3DItemObjectName());
        if (made != nullptr) Couple(vehicle, made);
    }
    if (CTrainItem* other = VehicleOfFlavor(drag, item, kVehicleFlavor); other != nullptr && other != vehicle) {
        // Both cuts come before the join, so the dropped vehicle is parted from its old train
        // first.
        other->CutOffTrain(true);
        other->CutOffTrain(false);
        Couple(vehicle, other);
    }
}

void CTrainItemPane::Couple(CTrainItem* vehicle, CTrainItem* other) {
    // The second argument is true while the vehicle runs forward and false while it runs backward,
    // which picks the end to join.
    vehicle->JoinTrain(other, !vehicle->IsStepBackward());
    // Joining gives the other vehicle a new place, which its pane takes over only when told.
    if (CTrainItemPane* pane = other->GetLPane()) pane->adjustTrack();
    auto* grid = dynamic_cast<CMainTrackView*>(GetSuperView());
    if (CMainTrainItemInfoView* overlay = CMainTrainItemInfoView::GetCMainTrainItemInfoView(grid)) overlay->Refresh();
    CMainWindow::ChangeDocument();
}

// Fills the vehicle's silhouette with the system's drag colour. It paints over the icon, so
// UnhiliteDropArea has to redraw the pane afterwards.
void CTrainItemPane::DrawHiliteFrame() {
    CTrainItem* vehicle = GetCTrainItem();
    if (vehicle == nullptr || !editor::FocusPort(this)) return;
    RgnHandle region = nullptr;
    GetTrainIcon(vehicle, nullptr, nullptr, &region, true, false);
    RGBColor hilite;
    GetDragHiliteColor(GetWindow(), &hilite);
    RGBForeColor(&hilite);
    if (region != nullptr) {
        // The region stands where the vehicle's point lies in the grid; the pane is there.
        Rect box;
        GetRegionBounds(region, &box);
        const Point centre = PortCentre();
        // The region belongs to the icon cache, so a copy is moved; shifting the original would
        // displace it for later lookups.
        RgnHandle placed = NewRgn();
        CopyRgn(region, placed);
        // Moves the box's middle onto the pane's centre. A box from 10 to 40 and a centre of 100
        // give 100 - 15 - 10 = 75, so the copy runs from 85 to 115.
        OffsetRgn(placed, SInt16(centre.h - (box.right - box.left) / 2 - box.left),
                  SInt16(centre.v - (box.bottom - box.top) / 2 - box.top));
        PaintRgn(placed);
        // The copy is this method's own and is released here, unlike the cached region.
        DisposeRgn(placed);
    } else {
        // Without an icon region the pane's frame, drawn in by one pixel, is filled instead.
        Rect frame;
        CalcPortFrameRect(frame);
        InsetRect(&frame, 1, 1);
        PaintRect(&frame);
    }
    const RGBColor black{0, 0, 0};
    // Returns the port to black for whatever is drawn next.
    RGBForeColor(&black);
}

void CTrainItemPane::UnhiliteDropArea() {
    if (CMainWindow::GetCMainWindow() == nullptr) return;
    Refresh();
}

void CTrainItemPane::HiliteDropArea(DragReference) {
    DrawHiliteFrame();
}

void CTrainItemPane::UnhiliteDropArea(DragReference) {
    // The drag's call goes through the overload without a parameter, which is virtual, so
    // overriding that one covers both.
    UnhiliteDropArea();
}
