// A grid view as a drop target: palette track pieces laid on a cell or over the selection,
// track cells moved or copied onto cells that their panes do not take, and layout files,
// opened once the drop has ended.
#include "app/CMainTrackView.h"

#include "app/CMainWindow.h"
#include "app/CPaneControler.h"
#include "app/CTrackItemPane.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "platform/ui/LPeriodical.h"
#include "render/CDocumentRenderer.h"
#include "util/ui/CWindowUtil.h"
#include "windows/CCustomTrackItem.h"
#include "windows/CMainItemDDTask.h"

#include <algorithm>

namespace {

// Narrows to the 16-bit fields of TrackCell, so callers must pass values that fit.
TrackCell Cell(SInt32 column, SInt32 row) {
    return TrackCell{SInt16(column), SInt16(row)};
}

// A layout dropped on the grid opens after the drop: its save check is a modal dialog,
// which must not run while the dragging program waits for the drop to end. Only the first
// layout of a drop (or of drops before it opens) is taken.
class DroppedLayoutOpener : public LPeriodical {
public:
    // The object owns itself: it is reachable only through sPending and deletes itself on its
    // first SpendTime.
    static void Queue(const FSSpec& spec) {
        if (sPending != nullptr) return;
        sPending = new DroppedLayoutOpener(spec);
        sPending->StartRepeating();
    }

    void SpendTime(const EventRecord&) override {
        // The file spec is copied because the member dies with the object. Both the pointer and
        // the object go before CheckSaveFile can open its dialog, so this task cannot run a second
        // time meanwhile and a new drop can be queued.
        FSSpec spec = mSpec;
        sPending = nullptr;
        delete this;
        CMainWindow* window = CMainWindow::GetCMainWindow();
        if (window == nullptr || !window->CheckSaveFile()) return;
        // Only a layout that really loaded enters the history.
        if (window->LoadFile(spec) == noErr) window->AddOpenHistory(spec);
    }

private:
    explicit DroppedLayoutOpener(const FSSpec& spec) : mSpec(spec) {}

    static DroppedLayoutOpener* sPending;
    FSSpec mSpec;
};

DroppedLayoutOpener* DroppedLayoutOpener::sPending = nullptr;

// The cells a custom track piece covers: its extent, 1 where that is unknown.
TrackCell DropSize(CCustomTrackItem* piece) {
    // The extent may be zero or less, and raising each side to 1 keeps the last cell computed from
    // it from falling before the first.
    TrackCell extent;
    piece->GetTrackCell(extent);
    return Cell(std::max<SInt32>(1, extent.column), std::max<SInt32>(1, extent.row));
}

// The layout file an item of the drag brings, if any.
bool GetDroppedLayout(DragReference drag, ItemReference item, FSSpec& spec) {
    HFSFlavor file;
    std::string path;
    // The spec is written only after all checks pass, so on false the caller's value is untouched.
    // The path is built because the document check works on a path.
    if (GetDragItemHFSFlavor(drag, item, &file) != noErr || FSMakePath(file.fileSpec, path) != noErr) return false;
    if (!CVantorelDocument::IsVantorelDocument(path.c_str())) return false;
    spec = file.fileSpec;
    return true;
}

} // namespace

// --- Tracking -----------------------------------------------------------------------------

void CMainTrackView::EnterDropArea(DragReference drag, Boolean dragHasLeftSender) {
    // With no cell recorded, the first grid cell the pointer reaches counts as a change and gets
    // framed.
    mDropColumn = -1;
    mDropRow = -1;
    mDropWidth = 1;
    mDropHeight = 1;
    // A custom track piece covers its cells.
    ItemReference first = 0;
    // The frame's size comes from the first item of the drag alone; anything but a custom piece
    // keeps one cell.
    if (GetDragItemReferenceNumber(drag, 1, &first) == noErr) {
        if (CCustomTrackItem* piece = CCustomTrackItemDDTask::GetPieceFlavor(drag, first)) {
            const TrackCell size = DropSize(piece);
            mDropWidth = size.column;
            mDropHeight = size.row;
        }
    }
    // Comes last so that a hilite requested from the base class finds the fresh state: with no
    // cell yet, HiliteDropArea draws nothing.
    LDragAndDrop::EnterDropArea(drag, dragHasLeftSender);
}

void CMainTrackView::InsideDropArea(DragReference drag) {
    Point mouse;
    LWindow* window = GetWindow();
    if (window == nullptr || GetDragMouse(drag, &mouse, nullptr) != noErr) return;
    window->GlobalToPortPoint(mouse);
    SInt32 column = 0;
    SInt32 row = 0;
    CellOfPortPoint(mouse, column, row);
    // Moves within one cell cause no redrawing. A pointer off the grid changes nothing either, so
    // the last grid cell stays framed and remains the drop cell.
    if ((column == mDropColumn && row == mDropRow) || !IsOnGrid(column, row)) return;
    // The old frame must go before the members change, because its cells are computed from them.
    UnhiliteDropArea(drag);
    mDropColumn = column;
    mDropRow = row;
    HiliteDropArea(drag);
}

void CMainTrackView::HiliteDropArea(DragReference) {
    // Only the first cell has to be on the grid; the frame may extend past the edge. A piece of 3
    // by 2 cells at column 4, row 5 frames columns 4 to 6 and rows 5 to 6.
    if (!IsOnGrid(mDropColumn, mDropRow)) return;
    HiliteTrackArea(Cell(mDropColumn, mDropRow), Cell(mDropColumn + mDropWidth - 1, mDropRow + mDropHeight - 1));
}

void CMainTrackView::UnhiliteDropArea(DragReference) {
    UnhiliteTrackArea(Cell(mDropColumn, mDropRow), Cell(mDropColumn + mDropWidth - 1, mDropRow + mDropHeight - 1));
}

// --- Accepting ------------------------------------------------------------------------------

Boolean CMainTrackView::ItemIsAcceptable(DragReference drag, ItemReference item) {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    // The layers are stacked over each other, so only the current one may answer for a drop.
    if ((window != nullptr && window->GetLevel() != mLevel) || !IsEnabled()) return false;
    // The first flavour found decides: a track piece that may not lie on this level is refused
    // without trying the later kinds.
    if (CTrackItem* type = CMainItemDDTask::GetTrackItemFlavor(drag, item, CMainItemDDTask::kTrackTypeFlavor)) {
        return CTrackItemPane::MayLayOn(type, mLevel);
    }
    if (CTrackItem* dragged = CMainItemDDTask::GetTrackItemFlavor(drag, item, CMainItemDDTask::kTrackItemFlavor)) {
        return CTrackItemPane::MayLayOn(dragged, mLevel);
    }
    if (CCustomTrackItemDDTask::GetPieceFlavor(drag, item) != nullptr) return true;
    FSSpec layout;
    return GetDroppedLayout(drag, item, layout);
}

// --- Receiving ------------------------------------------------------------------------------

void CMainTrackView::ReceiveDragItem(DragReference drag, DragAttributes, ItemReference item, Rect&) {
    // The option key has two uses: a dragged cell is copied instead of moved, and a custom piece
    // is merged with the track already there.
    const bool copy = CTrackItemPane::CheckForOptionKey(drag);
    std::string error;
    // A drop that found no cell changes nothing.
    if (IsOnGrid(mDropColumn, mDropRow)) {
        if (CTrackItem* type = CMainItemDDTask::GetTrackItemFlavor(drag, item, CMainItemDDTask::kTrackTypeFlavor)) {
            DropTrackType(type, Cell(mDropColumn, mDropRow));
        }
        if (CTrackItem* dragged = CMainItemDDTask::GetTrackItemFlavor(drag, item, CMainItemDDTask::kTrackItemFlavor)) {
            DropTrackItem(createCTrackItem(mDropColumn, mDropRow), dragged, copy, error);
        }
        if (CCustomTrackItem* piece = CCustomTrackItemDDTask::GetPieceFlavor(drag, item)) DropCustomTrack(piece, Cell(mDropColumn, mDropRow), copy);
    }
    // Stands outside the grid check, since opening a layout needs no cell.
    if (FSSpec layout; GetDroppedLayout(drag, item, layout)) DroppedLayoutOpener::Queue(layout);
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) window->Refresh();
    // The message waits until the track work and the refresh request are done.
    if (!error.empty()) CWindowUtil::ShowPpobMessageDlg(error.c_str());
}

void CMainTrackView::DropTrackType(CTrackItem* type, TrackCell cell) {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    std::string block;
    // The piece is turned into a block first, so one that yields no data leaves the selection and
    // the undo record alone.
    ArchiveTrackArea(type, block);
    if (window == nullptr || block.empty()) return;
    SInt32 level = 0;
    Rect selected;
    const SInt32 count = CTrackItem::GetSelectTrackRange(level, selected);
    // The selected range includes its right and bottom cells. With columns 2 to 5 and rows 1 to 3
    // selected, a drop on column 5, row 3 fills all 12 cells, while one on column 6 fills that
    // cell only and selects it.
    const bool inside = count > 0 && level == mLevel && cell.column >= selected.left && cell.column <= selected.right &&
                        cell.row >= selected.top && cell.row <= selected.bottom;
    TrackCell first = cell;
    TrackCell last = cell;
    if (inside) {
        first = Cell(selected.left, selected.top);
        last = Cell(selected.right, selected.bottom);
    } else {
        CTrackItem::SetSelectTrack(nullptr);
        CTrackItem::SetSelectTrack(mLevel, cell, cell);
    }
    // Undo has to be saved before the block is laid, while the cells still hold their old track.
    window->SaveUndo(first, last, true);
    // Over a selection, cells without lines in the piece keep the lines they have.
    UnArchiveTrackArea(block, first, last, inside, true, false);
    UpdateTrackArea(first, last);
    CTrackControlItem::ReCalcControlIndexNumber();
    CPaneControler::UpdateCManagementWindow();
}

void CMainTrackView::DropTrackItem(CTrackItem* target, CTrackItem* dropped, bool copy, std::string& error) {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    // A cell dropped on itself ends here, before an undo record is made or the track is moved onto
    // itself.
    if (window == nullptr || target == nullptr || dropped == nullptr || target == dropped) return;
    target->DisposeTrackDisplayList();
    const TrackCell to = target->GetTrackCell();
    const TrackCell from = dropped->GetTrackCell();
    if (copy) {
        // Copying changes only the target, so its cell alone is saved. A refused merge still
        // leaves this record, and the target still becomes selected.
        window->SaveUndo(to, to, true);
        if (!CTrackItemPane::MergeTrack(target, dropped)) error = CTrackItemPane::MergeRefusedText();
        if (CTrackItemPane* pane = dropped->GetLPane()) pane->UnhiliteDropArea();
    } else {
        // The undo record spans both cells, so Undo puts the track back where it came from.
        window->SaveUndo(Cell(std::min(to.column, from.column), std::min(to.row, from.row)),
                         Cell(std::max(to.column, from.column), std::max(to.row, from.row)), true);
        // The source cell loses its track in a move, so its display list is discarded too; a copy
        // leaves that cell as it was. The undo area is the rectangle around both cells: from
        // column 7, row 2 to column 3, row 5 it covers columns 3 to 7 and rows 2 to 5.
        CDocumentRenderer::DisposeTrackDisplayList(mLevel, from.column, from.row);
        target->MoveTrack(dropped);
    }
    CTrackItem::SetSelectTrack(target);
    window->Refresh();
    CTrackControlItem::ReCalcControlIndexNumber();
    CPaneControler::UpdateCManagementWindow();
}

void CMainTrackView::DropCustomTrack(CCustomTrackItem* piece, TrackCell cell, bool merge) {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    std::string block;
    if (piece != nullptr) piece->LoadData(block);
    // A null piece leaves the block empty, so it returns here before DropSize would use it.
    if (window == nullptr || block.empty() || !IsOnGrid(cell.column, cell.row)) return;
    // The piece's cells beyond the grid's edge hold nothing.
    const TrackCell size = DropSize(piece);
    const TrackCell from = cell;
    // The end is cut at the grid's edge before 1 is taken off to make it inclusive: on 10 columns,
    // a piece 4 wide at column 8 ends at min(12, 10) - 1 = 9 and lays two columns.
    const TrackCell to = Cell(std::min(cell.column + size.column, mColumns) - 1,
                              std::min(cell.row + size.row, mRows) - 1);
    window->SaveUndo(from, to, true);
    UnArchiveTrackArea(block, from, to, false, false, merge);
    CTrackItem::RecalcLineItemVertexPoint();
    // Every cell in the cut range may have new track, so each one's display list is discarded and
    // none keeps showing the old track.
    for (SInt32 row = from.row; row <= to.row; ++row) {
        for (SInt32 column = from.column; column <= to.column; ++column)
            CDocumentRenderer::DisposeTrackDisplayList(mLevel, column, row);
    }
    UpdateTrackArea(from, to);
    CTrackControlItem::ReCalcControlIndexNumber();
    CPaneControler::UpdateCManagementWindow();
}
