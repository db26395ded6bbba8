// A track piece pane as the start of a drag (a press on the cell that moves) and as a drop
// target: palette pieces laid on or merged into the cell, other cells moved or copied into
// it. What the pane refuses falls through to its grid view below.
#include "app/CTrackItemPane.h"

#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CPaneControler.h"
#include "app/CTrainItemPane.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrackTypeItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/UMouseTracking.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "windows/CCustomTrackItem.h"
#include "windows/CMainItemDDTask.h"


namespace {

// Turns a press on a cell into a selection or a drag, and handles drops on the cell in two stages.
// ItemIsAcceptable judges the dragged item by its flavors; ReceiveDragItem then reads the same
// flavors again and passes palette pieces, cells and vehicles on to the grid view, to MergeTrack
// or to ReceiveVehicle. The option key, read through CheckForOptionKey in both stages, switches
// from replacing to merging or copying. RegisterDrags supplies the flavors and the hook that the
// drags rely on.
constexpr SInt16 kStringList = 1000;
constexpr SInt32 kMergeRefusedString = 37;
// A cell holds at most this many lines.
constexpr SInt32 kMaxLines = 3;

// The press on a cell: moving drags the cell's track; a release without a drag selects the
// cell alone.
class CellPress : public LMouseTracker {
public:
    // Holds a reference to the cell instead of a pointer and looks it up again at each event, so a
    // cell that goes away during the press is noticed. The event is copied because the tracker
    // outlives the click that made it.
    CellPress(CTrackItem* item, const EventRecord& press) : mItem(CTrackItem::RefTrackCell(item)), mPress(press) {}

    void MouseMoved(Point, UInt16) override {
        if (mEnded) return;
        CTrackItem* item = CTrackItem::FindTrackCell(mItem);
        CTrackItemPane* pane = item != nullptr ? item->GetLPane() : nullptr;
        if (pane == nullptr || item->IsEmpty()) {
            // Nothing to drag: the cell is selected at once.
            mEnded = true;
            SelectAlone();
            return;
        }
        // The pane is focused before the drag task is built from it.
        pane->FocusDraw();
        CTrackItemDDTask task(mPress, pane);
        // Nothing after the drag uses the item, the pane or a member, so the tracker can be
        // deleted as the last step.
        task.DoDrag();
        // The drag took the rest of the press (this deletes the tracker).
        UMouseTracking::Cancel();
    }

    void MouseReleased(Point, UInt16) override {
        // mEnded is set when a move over an empty cell has already made the selection, which keeps
        // the release from making it twice.
        if (!mEnded) SelectAlone();
    }

private:
    void SelectAlone() {
        CTrackItem* item = CTrackItem::FindTrackCell(mItem);
        if (item == nullptr) return;
        CTrackItem::SetSelectTrack(item);
        CMainTrackView::UpdateSelectedTrackArea();
    }

    CTrackItem::Ref mItem;
    EventRecord mPress;
    bool mEnded = false;
};

// The drag hook of the editor: track piece panes show their items and the current grid
// follows a drag outside the editor.
class EditorDragHook : public CMainItemDDTaskHook {
public:
    // Panes of other kinds give null, as does a track pane without an item.
    CTrackItem* GetPaneTrackItem(LPane* pane) override {
        auto* trackPane = dynamic_cast<CTrackItemPane*>(pane);
        return trackPane != nullptr ? trackPane->GetCTrackItem() : nullptr;
    }
    LView* GetAutoScrollView() override { return CurrentView(); }
    bool AutoScrollToward(Point globalPoint) override {
        CMainTrackView* view = CurrentView();
        LWindow* window = view != nullptr ? view->GetWindow() : nullptr;
        if (window == nullptr) return false;
        Point port = globalPoint;
        // The drag reports global coordinates while the view scrolls by port coordinates; the copy
        // leaves the caller's point alone.
        window->GlobalToPortPoint(port);
        if (!view->ScrollTowards(port)) return false;
        // Draws the newly scrolled-in part now, while the drag is still going on.
        window->UpdatePort();
        return true;
    }

private:
    // Looked up at each call, since the window's level decides which grid is the current one.
    static CMainTrackView* CurrentView() {
        CMainWindow* window = CMainWindow::GetCMainWindow();
        return window != nullptr ? CMainTrackView::GetCMainTrackView(window->GetLevel()) : nullptr;
    }
};

// Registered by address, so it has static lifetime.
EditorDragHook sDragHook;

} // namespace

void CTrackItemPane::RegisterDrags() {
    CMainItemDDTaskHook::Register(&sDragHook);
    CMainItemDDTask::RegisterTrackFlavors();
    CCustomTrackItemDDTask::RegisterFlavor();
    // Cells take vehicles and vehicle types as well.
    CTrainItemPane::RegisterDrags();
}

// --- The drag of a cell -------------------------------------------------------------------

void CTrackItemPane::TrackPress(const SMouseDownEvent& event) {
    CTrackItem* item = GetCTrackItem();
    if (item == nullptr) return;
    // The button is already up, so no move or release would reach a tracker; the click is finished
    // here as a plain selection.
    if (!StillDown()) {
        CTrackItem::SetSelectTrack(item);
        CMainTrackView::UpdateSelectedTrackArea();
        return;
    }
    // The tracker passes into the ownership of UMouseTracking, which calls it for the rest of the
    // press.
    UMouseTracking::Begin(GetWindow(), std::make_unique<CellPress>(item, event.macEvent));
}

// --- Merging ------------------------------------------------------------------------------

bool CTrackItemPane::MayLayOn(const CTrackItem* track, SInt32 level) {
    // Ballast road track is accepted on level 0 and below and refused from level 1 up.
    return !(track->HasBallastRoadTrack() && level > 0);
}

bool CTrackItemPane::CheckForOptionKey(DragReference drag) {
    SInt16 modifiers = 0;
    SInt16 pressModifiers = 0;
    // Reads the modifiers held now and those held at the press. Option counts if it was down at
    // either time, even when released before the drop.
    GetDragModifiers(drag, &modifiers, &pressModifiers, nullptr);
    return ((modifiers | pressModifiers) & optionKey) != 0;
}

bool CTrackItemPane::MergeTrack(CTrackItem* target, CTrackItem* dropped) {
    const bool droppedStructure = dropped->HasStructure();
    const bool targetStructure = target->HasStructure();
    // Lines and a structure do not share a merged cell, nor do two structures. In these three
    // cases the dropped piece replaces the target's content instead of being added to it.
    if ((target->GetLineCount() > 0 && droppedStructure) || (dropped->GetLineCount() > 0 && targetStructure) ||
        (droppedStructure && targetStructure)) {
        target->CopyTrack(dropped);
        return true;
    }
    // False means that AppendTrack was not called; the caller reports the refusal.
    if (!CTrackItem::CheckAppendTrackRail(target, dropped)) return false;
    target->AppendTrack(dropped);
    return true;
}

std::string CTrackItemPane::MergeRefusedText() {
    std::string text;
    Misc::LoadResorceCString(kStringList, kMergeRefusedString, text);
    return text;
}

// --- The drop area --------------------------------------------------------------------------

Boolean CTrackItemPane::PointInDropArea(Point portPoint) {
    // Being inside the frame is not enough: the point must also count as a hit on the pane.
    return LDragAndDrop::PointInDropArea(portPoint) && IsHitBy(portPoint.h, portPoint.v);
}

void CTrackItemPane::UnhiliteDropArea(DragReference) {
    UnhiliteDropArea();
}

void CTrackItemPane::UnhiliteDropArea() {
    // The highlight was painted over the cell, so redrawing the cell is what removes it.
    Refresh();
}

// Tests the flavors in a fixed order: palette piece, placed cell, vehicle. The first kind that is
// present decides alone, so a refused palette piece is not tried again as something else.
Boolean CTrackItemPane::ItemIsAcceptable(DragReference drag, ItemReference dragItem) {
    CTrackItem* item = GetCTrackItem();
    CMainWindow* window = CMainWindow::GetCMainWindow();
    // The level is compared only when there is a window; a missing item or a disabled pane refuses
    // at once.
    if (item == nullptr || (window != nullptr && item->GetLevel() != window->GetLevel()) || !IsEnabled()) return false;
    const SInt32 level = item->GetLevel();
    const CTrackStructureItem* structure = item->GetCTrackStructureItem();
    const SInt32 lines = item->GetLineCount();
    if (CTrackItem* found = CMainItemDDTask::GetTrackItemFlavor(drag, dragItem, CMainItemDDTask::kTrackTypeFlavor)) {
        auto* type = dynamic_cast<CTrackTypeItem*>(found);
        if (type == nullptr || !MayLayOn(type, level)) return false;
        // Rail may lie on a cell without a structure or with an empty one.
        if (type->IsRailType()) return structure == nullptr || const_cast<CTrackStructureItem*>(structure)->IsEmpty();
        if (type->IsStructureType()) {
            const CTrackStructureItem* typeStructure = type->GetCTrackStructureItem();
            // A structure made from a 3D item may join a cell that has lines; other structures
            // need a cell without any.
            const bool itemStructure = typeStructure != nullptr &&
                                       typeStructure->GetStructureType() == CTrackStructureItem::kStructure3DItem;
            return itemStructure || lines == 0;
        }
        // Switches, signals and other controls need a line to belong to.
        if (type->IsControlType()) return lines > 0;
        return true;
    }
    CTrackItem* dropped = CMainItemDDTask::GetTrackItemFlavor(drag, dragItem, CMainItemDDTask::kTrackItemFlavor);
    // Tells an absent cell flavor from one that names no cell. The absent one leads on to the
    // vehicle test, the other is refused below.
    if (dropped == nullptr && !CTrainItemPane::HasFlavor(drag, dragItem, CMainItemDDTask::kTrackItemFlavor)) {
        return MayTakeVehicle(item, drag, dragItem);
    }
    if (dropped == nullptr || dropped == item) return false;
    // A cell can be dropped only within its own level.
    if (dropped->GetLevel() != level || !MayLayOn(dropped, level)) return false;
    if (dropped->GetLineCount() > 0) {
        if (CheckForOptionKey(drag)) {
            // Merging adds up the lines: 2 + 1 is accepted, 2 + 2 exceeds the limit of 3. A
            // structure or a station on the target also rules it out.
            return lines + dropped->GetLineCount() <= kMaxLines && structure == nullptr && item->HasStation() == nullptr;
        }
        // Without option the number of lines is not tested.
        return structure == nullptr;
    }
    // From here on the dropped cell has no lines: a structure wants a target without lines,
    // controls want one with lines.
    if (dropped->HasStructure()) return lines == 0;
    if (!dropped->GetCTrackControlItem()->empty()) return lines > 0;
    return true;
}

void CTrackItemPane::ReceiveDragItem(DragReference drag, DragAttributes, ItemReference dragItem, Rect&) {
    CTrackItem* item = GetCTrackItem();
    // The drop is ignored outside a track grid. This test is also what makes the static casts to
    // CMainTrackView in the methods below valid.
    if (item == nullptr || dynamic_cast<CMainTrackView*>(GetSuperView()) == nullptr) return;
    const bool copy = CheckForOptionKey(drag);
    std::string error;
    if (CTrackItem* type = CMainItemDDTask::GetTrackItemFlavor(drag, dragItem, CMainItemDDTask::kTrackTypeFlavor)) {
        ReceiveTrackType(item, type, copy, error);
    }
    CTrackItem* dropped = CMainItemDDTask::GetTrackItemFlavor(drag, dragItem, CMainItemDDTask::kTrackItemFlavor);
    if (dropped != nullptr) static_cast<CMainTrackView*>(GetSuperView())->DropTrackItem(item, dropped, copy, error);
    // Called for every drop that gets this far; it changes nothing when the item carries no
    // vehicle flavor.
    ReceiveVehicle(item, drag, dragItem);
    // Shown last, after the changes are made, and only if one of the steps left a text.
    if (!error.empty()) CWindowUtil::ShowPpobMessageDlg(error.c_str());
}

void CTrackItemPane::ReceiveTrackType(CTrackItem* item, CTrackItem* type, bool copy, std::string& error) {
    auto* view = static_cast<CMainTrackView*>(GetSuperView());
    // Without option the grid view does the whole placement; with it the piece is merged into the
    // cell here.
    if (!copy) {
        view->DropTrackType(type, item->GetTrackCell());
        return;
    }
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window == nullptr) return;
    const TrackCell cell = item->GetTrackCell();
    // Taken before MergeTrack changes the cell. Passing the cell as both corners limits the range
    // to this one cell.
    window->SaveUndo(cell, cell, true);
    if (!MergeTrack(item, type)) error = MergeRefusedText();
    CTrackItem::SetSelectTrack(nullptr);
    CTrackItem::SetSelectTrack(item);
    // Follows the merge, which can bring new controls into the cell.
    CTrackControlItem::ReCalcControlIndexNumber();
    CPaneControler::UpdateCManagementWindow();
}

// --- Vehicles -------------------------------------------------------------------------------

namespace {

// Whether a vehicle of the kind may run on the cell's track.
bool KindsMatch(const CTrackItem* cell, const CTrainItem* vehicle) {
    // One matching pair is enough, so a cell with both rail and road track takes trains as well as
    // automobiles.
    return (cell->HasRailTrack() && vehicle->IsTrain()) || (cell->HasRoadTrack() && vehicle->IsAutomobile()) ||
           (cell->HasMonorailStraddleTrack() && vehicle->IsStraddleMonorail()) ||
           (cell->HasMonorailSuspendedTrack() && vehicle->IsSuspendedMonorail());
}

// Whether a vehicle stands on the cell.
bool Occupied(CTrackItem* cell) {
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    std::vector<CTrainItem*> standing;
    // Only the count matters here; the list is needed by the call and then dropped. Without a
    // controler the cell counts as free.
    return controler != nullptr && controler->FindHasCTrackItem(cell, standing) > 0;
}

} // namespace

bool CTrackItemPane::MayTakeVehicle(CTrackItem* item, DragReference drag, ItemReference dragItem) {
    // A placed vehicle wins over a vehicle type; a flavor naming no live vehicle is refused.
    CTrainItem* vehicle = CTrainItemPane::VehicleOfFlavor(drag, dragItem, CTrainItemPane::kVehicleFlavor);
    if (vehicle == nullptr && !CTrainItemPane::HasFlavor(drag, dragItem, CTrainItemPane::kVehicleFlavor)) {
        vehicle = CTrainItemPane::VehicleOfFlavor(drag, dragItem, CTrainItemPane::kVehicleTypeFlavor);
    }
    if (vehicle == nullptr) return false;
    // The cell must be free, have a line of the vehicle's kind and no stopper, and must not be the
    // cell the vehicle already stands on.
    return !Occupied(item) && item->GetLineCount() > 0 && vehicle->GetCTrackItem() != item &&
           KindsMatch(item, vehicle) && !item->HasStopper();
}

void CTrackItemPane::ReceiveVehicle(CTrackItem* item, DragReference drag, ItemReference dragItem) {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window == nullptr) return;
    auto* grid = static_cast<CMainTrackView*>(GetSuperView());
    bool changed = false;
    if (CTrainItem* type = CTrainItemPane::VehicleOfFlavor(drag, dragItem, CTrainItemPane::kVehicleTypeFlavor)) {
        CTrackItem::SetSelectTrack(item);
        // A null result means no vehicle was made, so the drop does not count as a change.
        changed = window->CreateCTrainItem(item, type->GetTrainType(), type->Get3DItemObjectName()) != nullptr;
    }
    if (CTrainItem* vehicle = CTrainItemPane::VehicleOfFlavor(drag, dragItem, CTrainItemPane::kVehicleFlavor)) {
        CTrackItem::SetSelectTrack(item);
        // A placed vehicle is moved, not copied. Its pane does not follow by itself, hence the
        // adjustTrack call.
        vehicle->SetLineItem(item, false);
        if (CTrainItemPane* pane = vehicle->GetLPane()) pane->adjustTrack();
        changed = true;
    }
    // Drops of track pass through here too and leave at this point, without touching the overlay
    // or marking the document.
    if (!changed) return;
    CMainTrackView::UpdateSelectedTrackArea();
    if (CMainTrainItemInfoView* overlay = CMainTrainItemInfoView::GetCMainTrainItemInfoView(grid)) overlay->Refresh();
    CPaneControler::UpdateCManagementWindow();
    CMainWindow::ChangeDocument();
}
