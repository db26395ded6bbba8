// The track piece pane: making it for the model, its place, hits and clicks.
#include "app/CTrackItemPane.h"

#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CPaneControler.h"
#include "app/CTrackItemPaneAttachment.h"
#include "app/CTrackItemPaneCellPicture.h"
#include "app/EditorGeometry.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemPaneHook.h"

namespace {

// The model's way to the panes.
class CTrackItemPaneModelHook : public CTrackItemPaneHook {
public:
    CTrackItemPane* CreateCTrackItemPane(CTrackItem* item, SInt32 level) override {
        return CTrackItemPane::CreateCTrackItemPane(item, level);
    }
    void Refresh(CTrackItemPane* pane) override { pane->Refresh(); }
    void DisposePane(CTrackItemPane* pane) override {
        pane->Refresh();
        delete pane;
    }
    void ClearIconImage(CTrackItemPane* pane) override {
        pane->ClearIconImage();
        pane->Refresh();
    }
    void UnhiliteTrackArea(SInt32 level, Rect const& cells) override {
        CTrackItemPane::UnhiliteTrackArea(level, cells);
    }
};

CTrackItemPaneModelHook sHook;

// Whether the model deletes the panes of the items it deletes: our hook is registered.
bool ModelDeletesPanes() {
    return &CTrackItemPaneHook::Get() == &sHook;
}

} // namespace

void CTrackItemPane::RegisterWithModel() {
    CTrackItemPaneHook::Register(&sHook);
    RegisterDrags();
}

CTrackItemPane::CTrackItemPane(CTrackItem* item) : LDragAndDrop(this), mItem(CTrackItem::RefTrackCell(item)) {
    mFrameSize = SDimension16{SInt16(editor::kPaneSize), SInt16(editor::kPaneSize)};
    RetainBridgeStandIcons();
}

CTrackItemPane::~CTrackItemPane() {
    if (CTrackItem* item = GetCTrackItem(); item != nullptr && item->GetLPane() == this) item->SetLPane(nullptr);
    ClearIconImage();
    ReleaseBridgeStandIcons();
}

CTrackItemPane* CTrackItemPane::CreateCTrackItemPane(CTrackItem* item, LView* view) {
    if (item == nullptr || view == nullptr) return nullptr;
    if (item->GetLPane() != nullptr) return item->GetLPane();
    const TrackCell cell = item->GetTrackCell();
    auto* pane = new CTrackItemPane(item);
    // Every cell's pane overhangs its cell by the same amount, wherever the cell lies.
    pane->PlaceInSuperImageAt(cell.column * editor::kCellSize - editor::kPaneOverhang,
                              cell.row * editor::kCellSize - editor::kPaneOverhang, false);
    pane->PutInside(view);
    item->SetLPane(pane);
    pane->mRegistered = true;
    pane->AddAttachment(new CTrackItemPaneAttachment(pane));
    pane->Refresh();
    return pane;
}

CTrackItemPane* CTrackItemPane::CreateCTrackItemPane(CTrackItem* item, SInt32 level) {
    return CreateCTrackItemPane(item, CMainTrackView::GetCMainTrackView(level));
}

CTrackItem* CTrackItemPane::CreateCTrackItemWithPane(SInt32 level, SInt32 column, SInt32 row) {
    CMainTrackView* view = CMainTrackView::GetCMainTrackView(level);
    if (view == nullptr) return nullptr;
    const TrackCell cell{SInt16(column), SInt16(row)};
    CTrackItem* item = CTrackItem::FindTrackCell(level, cell);
    if (item == nullptr) item = CTrackItem::CreateCTrackItem(cell, level);
    if (item == nullptr) return nullptr;
    if (cell.IsOnGrid()) CreateCTrackItemPane(item, view);
    return item;
}

void CTrackItemPane::UnhiliteTrackArea(SInt32 level, const Rect&) {
    // The selection backdrop and the cells' frames are redrawn from the model's selection.
    if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(level)) {
        if (LView* base = view->GetSuperView()) base->Refresh();
    }
}

CTrackItem* CTrackItemPane::GetCTrackItem() {
    // The item of a pane registered with it is live: deleting an item deletes its pane
    // through the model's hook. Other panes look theirs up among the live items.
    if (mRegistered && ModelDeletesPanes()) return mItem.object;
    return CTrackItem::FindTrackCell(mItem);
}

void CTrackItemPane::ClearIconImage() {
    mPicture.reset();
}

Rect CTrackItemPane::CellRect() const {
    // Port coordinates: a grid's image (up to 39,960 pixels) passes the 16 bits of local
    // coordinates, the port never does.
    const SPoint32 origin = PortFrameOrigin();
    const SInt16 left = SInt16(origin.h + editor::kPaneOverhang);
    const SInt16 top = SInt16(origin.v + editor::kPaneOverhang);
    return Rect{top, left, SInt16(top + editor::kCellSize), SInt16(left + editor::kCellSize)};
}

Boolean CTrackItemPane::IsHitBy(SInt32 hPort, SInt32 vPort) const {
    if (!IsEnabled()) return false;
    const SPoint32 origin = PortFrameOrigin();
    const SInt32 centreH = origin.h + mFrameSize.width / 2;
    const SInt32 centreV = origin.v + mFrameSize.height / 2;
    const SInt32 half = editor::kCellSize / 2;
    return hPort >= centreH - half && hPort < centreH + half && vPort >= centreV - half && vPort < centreV + half;
}

void CTrackItemPane::ClickSelf(const SMouseDownEvent& event) {
    // A shift-click extends the selection or starts a rubber band on the grid view.
    auto* view = dynamic_cast<CMainTrackView*>(GetSuperView());
    if (view != nullptr && (event.macEvent.modifiers & shiftKey) != 0) {
        view->ClickSelf(event);
        return;
    }
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window != nullptr) LCommander::SwitchTarget(window);
    CTrackItem* item = GetCTrackItem();
    if (item == nullptr || (window != nullptr && item->GetLevel() != window->GetLevel())) return;
    if ((event.macEvent.modifiers & optionKey) == 0 && !item->IsSelected()) CTrackItem::SetSelectTrack(item);
    const Rect cell = CellRect();
    // Controls may go away while a switch is toggled; walk a copy.
    const CTrackItem::ControlMap controls = *item->GetCTrackControlItem();
    for (const auto& entry : controls) ClickControl(event, entry.second, cell);
    if (LView* base = GetSuperView() != nullptr ? GetSuperView()->GetSuperView() : nullptr) base->Refresh();
    // Moving drags the cell; else the release selects it alone.
    TrackPress(event);
}

void CTrackItemPane::ClickControl(const SMouseDownEvent& event, CTrackControlItem* control, const Rect& cell) {
    if (control == nullptr || control->GetCTrackItem() == nullptr) return;
    Rect frame;
    control->GetFrame(frame);
    if (frame.right <= frame.left || frame.bottom <= frame.top) return;
    const Rect hit{SInt16(frame.top + cell.top), SInt16(frame.left + cell.left),
                   SInt16(frame.bottom + cell.top), SInt16(frame.right + cell.left)};
    const Point at = event.wherePort;
    if (at.h < hit.left || at.h >= hit.right || at.v < hit.top || at.v >= hit.bottom) return;
    CTrackItem* owner = control->GetCTrackItem();
    if (control->GetControlType() == CTrackControlItem::kSwitch) {
        control->SetControlValue(control->GetControlValue() == 0 ? 1 : 0);
        owner->CutoffJointLine();
        // The switch panels' buttons show the new position.
        CPaneControler::UpdateCManagementWindow();
        CMainWindow::ChangeDocument();
    }
    owner->RefreshTrack();
}
