// The layout editor window's one-step undo and its clipboard of track blocks and landscape
// items. Undo swaps a saved state with the current one, so a second Undo redoes.
#include "app/CMainWindow.h"

#include "app/CLandscapeItemPane.h"
#include "app/CMainTrackView.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemArchive.h"
#include "model/CTrainItem.h"
#include "platform/Memory.h"
#include "platform/ui/UScrap.h"
#include "util/Misc.h"
#include "util/StThreadCritical.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr SInt16 kStringList = 1000;
constexpr SInt32 kNothingToUndoString = 92;
constexpr SInt32 kUndoTrackString = 93;
constexpr SInt32 kUndoLandscapeString = 94;
// What Paste also accepts as a sign of track on the clipboard (it pastes only blocks).
constexpr ResType kTrackPointerScrapType = FOUR_CHAR_CODE("TrkP");
constexpr size_t kMaxMenuText = 255;

TrackCell Cell(SInt32 column, SInt32 row) {
    return TrackCell{SInt16(column), SInt16(row)};
}

// Before an area is put back, the switches standing in it give up their numbers: every cell
// of the area is replaced, and a number still held there would be refused to the switch
// read back from the saved area, which would then be numbered anew.
void ReleaseSwitchNumbers(SInt32 level, TrackCell first, TrackCell last) {
    std::vector<CTrackControlItem*> inArea;
    for (const auto& entry : CTrackControlItem::GetCTrackControlItemMap()) {
        CTrackControlItem* control = entry.second;
        const CTrackItem* owner = control->GetCTrackItem();
        if (control->GetControlType() != CTrackControlItem::kSwitch || owner == nullptr ||
            owner->GetLevel() != level)
            continue;
        const TrackCell cell = owner->GetTrackCell();
        if (cell.column >= first.column && cell.column <= last.column && cell.row >= first.row &&
            cell.row <= last.row)
            inArea.push_back(control);
    }
    for (CTrackControlItem* control : inArea) control->SetControlIndexNumber(0);
}

// The clipboard's bytes of a type; empty when it holds none.
std::string ScrapBytes(ResType type) {
    Handle data = NewHandle(0);
    if (data == nullptr) return {};
    std::string bytes;
    if (UScrap::GetData(type, data) > 0) bytes.assign(*data, size_t(GetHandleSize(data)));
    DisposeHandle(data);
    return bytes;
}

} // namespace

// --- The store ----------------------------------------------------------------------------

void CMainWindow::SaveUndo(const Rect& cells, bool clearFirst) {
    SaveUndo(Cell(cells.left, cells.top), Cell(cells.right, cells.bottom), clearFirst);
}

void CMainWindow::SaveUndo(TrackCell first, TrackCell last, bool clearFirst) {
    if (clearFirst) ClearUndo();
    CMainTrackView* view = CMainTrackView::GetCMainTrackView(mLevel);
    if (view == nullptr) return;
    UndoData record;
    record.level = mLevel;
    record.first = first;
    record.last = last;
    view->ArchiveTrackArea(first, last, record.archive);
    mUndo[kUndoTrack] = std::move(record);
    SetModified(true);
}

void CMainWindow::SaveUndo(CLandscapeItem* item, bool clearFirst) {
    if (clearFirst) ClearUndo();
    if (item == nullptr) {
        mUndo.erase(kUndoLandscape);
        return;
    }
    UndoData record;
    record.level = mLevel;
    record.landscapeSerial = item->GetSerial();
    item->Archive(record.archive);
    mUndo[kUndoLandscape] = std::move(record);
    SetModified(true);
}

void CMainWindow::ClearUndo() {
    mUndo.clear();
}

void CMainWindow::ClearUndo(TrackCell, TrackCell) {
    mUndo.erase(kUndoTrack);
}

void CMainWindow::ClearUndo(CLandscapeItem* item) {
    if (item == nullptr) {
        ClearUndo();
    } else {
        mUndo.erase(kUndoLandscape);
    }
}

void CMainWindow::Undo() {
    // The map visits 'LndI' before 'TrkP'.
    for (auto entry = mUndo.begin(); entry != mUndo.end();) {
        UndoData& record = entry->second;
        if (entry->first == kUndoLandscape) {
            std::string current;
            CLandscapeItem* item = CLandscapeItem::FindCLandscapeItem(record.landscapeSerial);
            if (item != nullptr && record.archive.empty()) {
                // Redoing the deletion that an earlier Undo took back.
                item->Archive(current);
                delete item;
                record.archive.swap(current);
                ++entry;
                continue;
            }
            if (item != nullptr) {
                item->Archive(current);
            } else if (record.archive.empty()) {
                // Restored once already and deleted again: nothing is left to bring back.
                entry = mUndo.erase(entry);
                continue;
            } else {
                item = new CLandscapeItem;
            }
            item->UnArchive(record.archive, false, 0, 0);
            record.archive.swap(current);
            // A restored item has a new serial; the record follows it.
            record.landscapeSerial = item->GetSerial();
            item->Refresh();
        } else if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(record.level)) {
            std::string current;
            view->ArchiveTrackArea(record.first, record.last, current);
            ReleaseSwitchNumbers(record.level, record.first, record.last);
            view->UnArchiveTrackArea(record.archive, record.first, record.last, false, false, false);
            record.archive.swap(current);
            CTrackItem::RecalcLineItemVertexPoint();
            CTrackControlItem::ReCalcControlIndexNumber();
        }
        ++entry;
    }
    SetModified(true);
    Refresh();
}

void CMainWindow::getUndoMenuItemName(unsigned char* name) {
    SInt32 index = kNothingToUndoString;
    if (!mUndo.empty()) index = mUndo.begin()->first == kUndoLandscape ? kUndoLandscapeString : kUndoTrackString;
    std::string text;
    Misc::LoadResorceCString(kStringList, index, text);
    const size_t length = std::min(text.size(), kMaxMenuText);
    name[0] = UInt8(length);
    std::memcpy(name + 1, text.data(), length);
}

// --- Track clipboard --------------------------------------------------------------------

void CMainWindow::CopyTrack() {
    std::string block;
    if (CTrackItemArchive::ArchiveSelectedTrackData(block, false) > 0) {
        UScrap::SetData(kTrackScrapType, block.data(), SInt32(block.size()), true);
    }
}

void CMainWindow::PasteTrack() {
    SInt32 level = 0;
    Rect cells;
    const std::string block = ScrapBytes(kTrackScrapType);
    if (!block.empty() && CTrackItem::GetSelectTrackRange(level, cells) > 0) {
        // Paste saves no undo record: the record of the edit before it, a cut above all,
        // stays for Undo to take back.
        CTrackItemArchive::UnArchiveSelectedTrackData(block);
        // Pasted switches take numbers of their own, as the panels address them by number.
        CTrackControlItem::ReCalcControlIndexNumber();
        ChangeDocument();
    }
    Refresh();
}

void CMainWindow::ClearTrack() {
    SInt32 level = 0;
    Rect cells;
    const bool selected = CTrackItem::GetSelectTrackRange(level, cells) > 0;
    StThreadCritical critical;
    if (selected && CMainTrackView::GetCMainTrackView(level) != nullptr) {
        for (SInt32 row = cells.top; row <= cells.bottom; ++row) {
            for (SInt32 column = cells.left; column <= cells.right; ++column) {
                CTrackItem* item = CTrackItem::FindTrackCell(mLevel, Cell(column, row));
                if (item != nullptr && !item->IsEmpty()) ClearTrack(item);
            }
        }
        CMainTrackView::UpdateSelectedTrackArea();
    }
    if (selected) Refresh();
}

void CMainWindow::ClearTrack(CTrackItem* item) {
    if (item == nullptr) return;
    CTrainItem::DeleteCTrainItemRelatedCTrackItem(item);
    // Emptied now: an undo, paste or drop before the idle pass fills the same item again,
    // and the idle pass then leaves it.
    item->ClearTrack();
    CTrackItem::AddAutoReleaseCTrackItem(item);
    ChangeDocument();
}

bool CMainWindow::HasTrackScrap() {
    return UScrap::HasData(kTrackScrapType) || UScrap::HasData(kTrackPointerScrapType);
}

// --- Landscape clipboard -------------------------------------------------------------------

void CMainWindow::CopyLandscape() {
    CLandscapeItem* item = CLandscapeItemPane::GetSelectedItem();
    if (item == nullptr) return;
    std::string bytes;
    item->Archive(bytes);
    UScrap::SetData(kLandscapeScrapType, bytes.data(), SInt32(bytes.size()), true);
}

void CMainWindow::ClearLandscape() {
    CLandscapeItem* item = CLandscapeItemPane::GetSelectedItem();
    if (item == nullptr) return;
    delete item;
    ChangeDocument();
    Refresh();
}

void CMainWindow::PasteLandscape() {
    if (FindPaneByID(kLandscapeViewPane) == nullptr) return;
    const std::string bytes = ScrapBytes(kLandscapeScrapType);
    if (bytes.empty()) return;
    auto* item = new CLandscapeItem;
    if (!item->UnArchive(bytes, true, 0, 0)) {
        // Bytes that are no landscape item leave the layout as it was.
        delete item;
        return;
    }
    // The record of an item absent before: Undo deletes it, keeping its archive.
    ClearUndo();
    UndoData record;
    record.level = mLevel;
    record.landscapeSerial = item->GetSerial();
    mUndo[kUndoLandscape] = std::move(record);
    ChangeDocument();
    Refresh();
}

void CMainWindow::ClearEditorScrap() {
    UScrap::RemoveData(kTrackScrapType);
    UScrap::RemoveData(kLandscapeScrapType);
}

// --- Selection ------------------------------------------------------------------------------

void CMainWindow::SelectAllTrack() {
    CMainTrackView* view = CMainTrackView::GetCMainTrackView(mLevel);
    if (view == nullptr) return;
    // The far corner lies one past the last cell, as layouts have always selected.
    CTrackItem::SetSelectTrack(mLevel, Cell(0, 0), Cell(view->GetColumns(), view->GetRows()));
    Refresh();
}
