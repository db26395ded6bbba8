// The anchor buttons of the layout size dialog.
#include "windows/CLayoutSizeArrowButton.h"

#include "windows/CLayoutSizeWindow.h"

namespace {

// Gives each anchor button its place from its pane id and its icon from where that place lies
// relative to the chosen anchor. The dialog calls update on its buttons whenever an anchor is
// selected, and update asks the dialog for the typed and the saved size. Beside the anchor, arrows
// point away from it where the layout grows and toward it where the layout shrinks.
constexpr SInt32 kLastPlace = 2;
constexpr int kFirstCharShift = 24;
constexpr int kSecondCharShift = 16;

// Icons 906 to 913: arrows up-left, up, up-right, left, right, down-left, down, down-right.
enum : ResIDT {
    kUpLeft = 906,
    kUp,
    kUpRight,
    kLeft,
    kRight,
    kDownLeft,
    kDown,
    kDownRight,
};

// Reads one character of the id as a digit: for '21  ' a shift of 24 gives '2', so 2, and a shift
// of 16 gives 1. Anything outside 0 to 2 becomes 0.
SInt32 PlaceOf(PaneIDT id, int shift) {
    const SInt32 place = SInt32((id >> shift) & 0xFF) - '0';
    return place >= 0 && place <= kLastPlace ? place : 0;
}

} // namespace

CLayoutSizeArrowButton::CLayoutSizeArrowButton(LStream* stream)
    : LBevelButton(stream), mColumn(PlaceOf(GetPaneID(), kFirstCharShift)), mRow(PlaceOf(GetPaneID(), kSecondCharShift)) {
    // A click sends the pane id itself, which the dialog's ListenToMessage splits into column and
    // row again.
    SetValueMessage(GetPaneID());
}

ResIDT CLayoutSizeArrowButton::IconFor(SInt32 dc, SInt32 dr, bool columnsGrow, bool rowsGrow) {
    // A diagonal arrow points outward only when both axes grow. At (-1, -1) with growing columns
    // and shrinking rows it is turned right round, to down-right (913).
    const bool both = columnsGrow && rowsGrow;
    if (dc == -1 && dr == -1) return both ? kUpLeft : kDownRight;
    if (dc == 1 && dr == -1) return both ? kUpRight : kDownLeft;
    if (dc == -1 && dr == 1) return both ? kDownLeft : kUpRight;
    if (dc == 1 && dr == 1) return both ? kDownRight : kUpLeft;
    if (dc == 0 && dr == -1) return rowsGrow ? kUp : kDown;
    if (dc == 0 && dr == 1) return rowsGrow ? kDown : kUp;
    if (dc == -1 && dr == 0) return columnsGrow ? kLeft : kRight;
    if (dc == 1 && dr == 0) return columnsGrow ? kRight : kLeft;
    return kAnchorIcon;
}

void CLayoutSizeArrowButton::update(SInt32 anchorColumn, SInt32 anchorRow) {
    CLayoutSizeWindow* dialog = CLayoutSizeWindow::GetCLayoutSizeWindow();
    if (dialog == nullptr) return;
    SInt32 columns = 0;
    SInt32 rows = 0;
    SInt32 savedColumns = 0;
    SInt32 savedRows = 0;
    dialog->GetSize(columns, rows);
    dialog->GetSaveSize(savedColumns, savedRows);
    const bool atAnchor = mColumn == anchorColumn && mRow == anchorRow;
    SetValue(atAnchor ? 1 : 0);
    // An unchanged size counts as growing, so a dialog just opened shows its arrows pointing
    // outward.
    SetIconID(atAnchor ? kAnchorIcon
                       : IconFor(mColumn - anchorColumn, mRow - anchorRow, columns >= savedColumns, rows >= savedRows));
}
