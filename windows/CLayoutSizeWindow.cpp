// The layout size dialog: its fields, the anchor and the size check.
#include "windows/CLayoutSizeWindow.h"

#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "platform/ui/StDialogHandler.h"
#include "util/Misc.h"
#include "util/ProcessServices.h"
#include "util/ui/CWindowUtil.h"
#include "windows/CEditorHook.h"
#include "windows/CLayoutSizeArrowButton.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Runs the dialog that takes a new grid size and an anchor, and passes the outcome to
// ResizeLayout. The fields start from the editor's grid size, which is also kept as the saved size
// to compare against. A click on an arrow button arrives as a message, moves the anchor and has
// the buttons updated; they find the dialog through the static pointer. On OK, CheckLayoutSize
// works out how far the old cells move on each axis, counts what would be cut off and asks before
// anything is lost. Only a size that passes this check reaches the resize.
CLayoutSizeWindow* sCLayoutSizeWindow = nullptr;

constexpr SInt16 kStringList = 1000;
constexpr SInt32 kCutOffQuestion = 26;
constexpr SInt16 kQuestionLayout = 2004;
constexpr int kDecimal = 10;
constexpr SInt32 kLevels = 5;
// A landscape picture stays when it reaches this many pixels into the grid, as the
// landscape layer keeps it.
constexpr SInt32 kPictureInset = 4;

SInt32 ReadSize(LView* dialog, PaneIDT pane) {
    std::string text;
    Misc::GetDescriptor(dialog, SInt32(pane), text);
    const long long number = std::strtoll(text.c_str(), nullptr, kDecimal);
    // The clamp comes before the narrowing, so a very long number cannot wrap round into a valid
    // size. It stops one past the maximum, which GetSize still sees as outside: 1200 is read as
    // the maximum plus 1 and then held to the maximum.
    return SInt32(std::clamp<long long>(number, 0, CLayoutSizeWindow::kMaxSize + 1));
}

// The first mark in the text replaced by the number.
void ReplaceMark(std::string& text, const std::string& mark, SInt32 number) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), std::to_string(number));
}

// The old cells that stay on one axis: from first to last, both included.
void KeptRange(SInt32 oldSize, SInt32 newSize, SInt32 offset, SInt32 end, SInt32& first, SInt32& last) {
    // A negative offset pushes the first cells over the near edge. When 10 cells shrink to 6 about
    // the centre, the offset is -2 and cell 2 is the first to stay.
    first = offset < 0 ? -offset : 0;
    // In the same example the old far edge lands at 8, 2 past the new size, so the last cell to
    // stay is 10 - 2 - 1 = 7: cells 2 to 7, six in all. When the far edge stays within the new
    // size, nothing is cut there.
    last = end > newSize ? oldSize - (end - newSize) - 1 : oldSize;
}

} // namespace

CLayoutSizeWindow::CLayoutSizeWindow(LStream* stream) : LDialogBox(stream) {
    // Only the first dialog takes the pointer, and the destructor clears it only for its holder,
    // so a second instance would not unregister the first.
    if (sCLayoutSizeWindow == nullptr) sCLayoutSizeWindow = this;
}

CLayoutSizeWindow::~CLayoutSizeWindow() {
    if (sCLayoutSizeWindow == this) sCLayoutSizeWindow = nullptr;
}

CLayoutSizeWindow* CLayoutSizeWindow::GetCLayoutSizeWindow() {
    return sCLayoutSizeWindow;
}

SInt32 CLayoutSizeWindow::CreateCLayoutSizeWindow() {
    LWindow* editor = CEditorHook::Get().GetEditorWindow();
    if (editor == nullptr || !isFrontProcess()) return 0;
    StDialogHandler handler(kLayoutID, editor);
    auto* dialog = dynamic_cast<CLayoutSizeWindow*>(handler.GetDialog());
    if (dialog == nullptr) return 0;
    dialog->FinishCreateSelf();
    dialog->Show();
    dialog->Select();
    SInt32 columns = 0;
    SInt32 rows = 0;
    TrackCell offset;
    TrackCell end;
    SDialogRun run;
    run.accept = [&](MessageT message) {
        // The check runs while the dialog is still up, so a declined question refuses the OK
        // instead of closing with it. The captured variables are filled only when the check
        // agrees, and ResizeLayout below reads them after that.
        if (message == msg_OK) return dialog->CheckLayoutSize(columns, rows, offset, end) == msg_OK;
        return message == msg_Cancel;
    };
    const MessageT message = handler.Run(run);
    if (message != msg_OK) return message == msg_Cancel ? msg_Cancel : 0;
    return ResizeLayout(columns, rows, offset, end) ? msg_OK : 0;
}

void CLayoutSizeWindow::FinishCreateSelf() {
    for (LPane* pane : GetSubPanes()) {
        if (auto* control = dynamic_cast<LBroadcaster*>(pane)) control->AddListener(this);
    }
    SInt32 columns = 0;
    SInt32 rows = 0;
    CEditorHook::Get().GetGridSize(columns, rows);
    if (columns > 0 && rows > 0) {
        SetSize(columns, rows);
        SetSaveSize(columns, rows);
    }
    // The sizes must be set before this: each button's update reads the fields and the saved size
    // to choose its arrow. The centre is the starting anchor.
    SelectArrowButton(1, 1);
}

void CLayoutSizeWindow::ListenToMessage(MessageT message, void*) {
    const SInt32 column = SInt32((message >> 24) & 0xFF) - '0';
    const SInt32 row = SInt32((message >> 16) & 0xFF) - '0';
    // Only a button's id passes: two digits from 0 to 2 followed by two spaces (0x2020). '20  '
    // selects the right column and the top row, while msg_OK and msg_Cancel fail the test and
    // leave the anchor alone.
    if (column < 0 || column > 2 || row < 0 || row > 2 || (message & 0xFFFF) != 0x2020) return;
    SelectArrowButton(column, row);
}

void CLayoutSizeWindow::SetSize(SInt32 columns, SInt32 rows) {
    mColumns = columns;
    mRows = rows;
    Misc::SetDescriptor(this, SInt32(kColumnsPane), columns);
    Misc::SetDescriptor(this, SInt32(kRowsPane), rows);
}

void CLayoutSizeWindow::SetSaveSize(SInt32 columns, SInt32 rows) {
    mSavedColumns = columns;
    mSavedRows = rows;
}

void CLayoutSizeWindow::GetSize(SInt32& columns, SInt32& rows) {
    mColumns = ReadSize(this, kColumnsPane);
    mRows = ReadSize(this, kRowsPane);
    const auto outside = [](SInt32 size) { return size < kMinSize || size > kMaxSize; };
    if (outside(mColumns) || outside(mRows)) {
        // The fields are rewritten only when a size lies outside the range, so a 0 turns into 1 on
        // screen while valid text is left as typed.
        SetSize(std::clamp(mColumns, kMinSize, kMaxSize), std::clamp(mRows, kMinSize, kMaxSize));
    }
    columns = mColumns;
    rows = mRows;
}

void CLayoutSizeWindow::GetSaveSize(SInt32& columns, SInt32& rows) const {
    columns = mSavedColumns;
    rows = mSavedRows;
}

void CLayoutSizeWindow::GetOriginCell(SInt32& column, SInt32& row) const {
    // Turns the button places 0, 1, 2 into the -1, 0, 1 that CalcAxis takes.
    column = mAnchorColumn - 1;
    row = mAnchorRow - 1;
}

void CLayoutSizeWindow::SelectArrowButton(SInt32 column, SInt32 row) {
    mAnchorColumn = column;
    mAnchorRow = row;
    // The buttons' new values must not come back as clicks.
    const bool listening = IsListening();
    StopListening();
    for (LPane* pane : GetSubPanes()) {
        if (auto* button = dynamic_cast<CLayoutSizeArrowButton*>(pane)) button->update(column, row);
    }
    // Listening comes back only if it was on, so a caller that had silenced the dialog keeps it
    // silent.
    if (listening) StartListening();
}

void CLayoutSizeWindow::CalcAxis(SInt32 oldSize, SInt32 newSize, SInt32 anchor, SInt16& offset, SInt16& end) {
    if (anchor == 0) {
        // Each half is rounded down by itself. From 5 to 8 the offset is 4 - 2 = 2 and the old
        // cells end at 7, which leaves two new cells before them and one after.
        offset = SInt16(newSize / 2 - oldSize / 2);
        end = SInt16(oldSize + offset);
    } else if (anchor > 0) {
        // The far edge stays put and the near one takes the whole change: 10 to 6 gives an offset
        // of -4 and an end of 6.
        offset = SInt16(newSize - oldSize);
        end = SInt16(newSize);
    } else {
        offset = 0;
        end = SInt16(oldSize);
    }
}

void CLayoutSizeWindow::CountCutOff(TrackCell oldSize, TrackCell newSize, TrackCell offset, TrackCell end,
                                    SInt32& trackCells, SInt32& pictures) {
    SInt32 firstColumn = 0;
    SInt32 lastColumn = 0;
    SInt32 firstRow = 0;
    SInt32 lastRow = 0;
    KeptRange(oldSize.column, newSize.column, offset.column, end.column, firstColumn, lastColumn);
    KeptRange(oldSize.row, newSize.row, offset.row, end.row, firstRow, lastRow);
    trackCells = 0;
    for (SInt32 level = 0; level < kLevels; ++level) {
        const CTrackItem::CellMap* cells = CTrackItem::GetTrackCellMap(level);
        if (cells == nullptr) continue;
        for (const auto& [key, item] : *cells) {
            if (item == nullptr || item->IsEmpty()) continue;
            const TrackCell cell = item->GetTrackCell();
            // The kept range is in old coordinates, so cells are compared where they lie now,
            // without the offset. A cell outside on both axes still counts once.
            if (cell.column < firstColumn || cell.column > lastColumn || cell.row < firstRow || cell.row > lastRow) {
                ++trackCells;
            }
        }
    }
    // A picture is lost when, moved, it reaches less than the inset into the new grid.
    const SInt32 width = SInt32(newSize.column) * TrackCell::kCellPixels;
    const SInt32 height = SInt32(newSize.row) * TrackCell::kCellPixels;
    const SInt32 dh = SInt32(offset.column) * TrackCell::kCellPixels;
    const SInt32 dv = SInt32(offset.row) * TrackCell::kCellPixels;
    pictures = 0;
    for (const auto& [serial, item] : CLandscapeItem::GetsCLandscapeItemMap()) {
        Rect frame{};
        item->GetFrameRect(frame);
        // The bounds are strict: a picture whose right edge moves to pixel 4 is counted as lost,
        // one that reaches pixel 5 is still inside on that side.
        const bool inside = frame.right + dh > kPictureInset && frame.left + dh < width - kPictureInset &&
                            frame.bottom + dv > kPictureInset && frame.top + dv < height - kPictureInset;
        if (!inside) ++pictures;
    }
}

SInt32 CLayoutSizeWindow::CheckLayoutSize(SInt32& columns, SInt32& rows, TrackCell& offset, TrackCell& end) {
    SInt32 newColumns = 0;
    SInt32 newRows = 0;
    GetSize(newColumns, newRows);
    SInt32 anchorColumn = 0;
    SInt32 anchorRow = 0;
    GetOriginCell(anchorColumn, anchorRow);
    TrackCell newOffset;
    TrackCell newEnd;
    CalcAxis(mSavedColumns, newColumns, anchorColumn, newOffset.column, newEnd.column);
    CalcAxis(mSavedRows, newRows, anchorRow, newOffset.row, newEnd.row);
    // Only a shrinking axis can cut track off, so a size that grows or stays on both axes is taken
    // without a question.
    if (mSavedColumns > newColumns || mSavedRows > newRows) {
        SInt32 trackCells = 0;
        SInt32 pictures = 0;
        CountCutOff(TrackCell{SInt16(mSavedColumns), SInt16(mSavedRows)}, TrackCell{SInt16(newColumns), SInt16(newRows)},
                    newOffset, newEnd, trackCells, pictures);
        if (trackCells > 0 || pictures > 0) {
            std::string question;
            Misc::LoadResorceCString(kStringList, kCutOffQuestion, question);
            ReplaceMark(question, "^0", trackCells);
            ReplaceMark(question, "^1", pictures);
            // Declining returns before the outputs are written, so the caller's variables stay as
            // they were.
            if (CWindowUtil::ShowPpobMessageAskDlg(question.c_str(), kQuestionLayout) != msg_OK) return 0;
        }
    }
    columns = newColumns;
    rows = newRows;
    offset = newOffset;
    end = newEnd;
    return msg_OK;
}
