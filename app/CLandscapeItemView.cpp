// The landscape layer's grid and size.
#include "app/CLandscapeItemView.h"

#include "app/CLandscapeItemPane.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/EditorGeometry.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "util/ui/CResizePaneAttachment.h"
#include "windows/CPreferenceWindow.h"

#include <algorithm>

namespace {

// Sizes and draws the cell grid of the landscape layer and restacks its pictures. FinishCreateSelf
// picks the grid size and hands it to ChangeSize, whose mColumns and mRows DrawSelf later uses
// with the scroll position to draw the visible lines. Hits and grid drawing depend on the
// landscape layer being current. For restacking, SwapCLandscapeItem gets positions from
// FindCLandscapeItemIndex, which count from 1 over all sub panes so that 0 can mean none.
bool LandscapeLayerIsCurrent() {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    return window != nullptr && window->GetLevel() == CMainWindow::kLandscapeLayer;
}

} // namespace

void CLandscapeItemView::FinishCreateSelf() {
    CVantorelDocument::PreferenceData preferences;
    CPreferenceWindow::LoadPreference(preferences);
    SInt32 columns = preferences.defaultColumns;
    SInt32 rows = preferences.defaultRows;
    // One unusable number discards both. A frame of 810 x 390 then gives 20 columns and 9 rows,
    // and a frame smaller than a cell still gives one.
    if (!editor::IsGridSize(columns) || !editor::IsGridSize(rows)) {
        SDimension16 frame;
        GetFrameSize(frame);
        columns = std::max<SInt32>(frame.width / editor::kCellSize, 1);
        rows = std::max<SInt32>(frame.height / editor::kCellSize, 1);
    }
    ChangeSize(columns, rows);
}

void CLandscapeItemView::ChangeSize(SInt32 columns, SInt32 rows) {
    // The size is set, not added: each call leaves the image exactly the grid's.
    mColumns = columns;
    mRows = rows;
    // The extra pixel holds the closing line: 20 columns have lines at 0, 40 and so on to 800,
    // which needs a width of 801.
    ResizeImageTo(columns * editor::kCellSize + 1, rows * editor::kCellSize + 1, false);
    Refresh();
}

Boolean CLandscapeItemView::IsHitBy(SInt32 hPort, SInt32 vPort) const {
    return LandscapeLayerIsCurrent() && LView::IsHitBy(hPort, vPort);
}

void CLandscapeItemView::DrawSelf() {
    if (!LandscapeLayerIsCurrent()) return;
    SPoint32 scroll;
    GetScrollPosition(scroll);
    SDimension16 frame;
    GetFrameSize(frame);
    const SInt32 width = mColumns * editor::kCellSize;
    const SInt32 height = mRows * editor::kCellSize;
    RGBForeColor(&editor::kLandscapeColor);
    const SInt32 firstRow = std::max<SInt32>(scroll.v / editor::kCellSize, 0);
    const SInt32 lastRow = std::min<SInt32>((scroll.v + frame.height) / editor::kCellSize + 1, mRows);
    const SInt32 firstColumn = std::max<SInt32>(scroll.h / editor::kCellSize, 0);
    const SInt32 lastColumn = std::min<SInt32>((scroll.h + frame.width) / editor::kCellSize + 1, mColumns);
    // With a negative scroll the grid begins inside the frame: -30 starts the lines at 30, so they
    // do not run into the empty margin.
    const SInt16 left = SInt16(std::max<SInt32>(-scroll.h, 0));
    // Limited to the frame before narrowing, since a wide grid can pass 16 bits.
    const SInt16 right = SInt16(std::min<SInt32>(width - scroll.h, frame.width));
    const SInt16 top = SInt16(std::max<SInt32>(-scroll.v, 0));
    const SInt16 bottom = SInt16(std::min<SInt32>(height - scroll.v, frame.height));
    for (SInt32 row = firstRow; row <= lastRow; ++row) {
        const SInt16 y = SInt16(row * editor::kCellSize - scroll.v);
        MoveTo(left, y);
        LineTo(right, y);
    }
    for (SInt32 column = firstColumn; column <= lastColumn; ++column) {
        const SInt16 x = SInt16(column * editor::kCellSize - scroll.h);
        MoveTo(x, top);
        LineTo(x, bottom);
    }
    RGBForeColor(&editor::kBlack);
}

void CLandscapeItemView::FindCLandscapeItemIndex(SInt32& first, SInt32& last, SInt32& selected, SInt32& below,
                                                 SInt32& above) const {
    first = last = selected = below = above = 0;
    LPane* chosen = CResizePaneAttachment::FindSelectCResizePane();
    const std::vector<LPane*>& panes = GetSubPanes();
    for (size_t index = 0; index < panes.size(); ++index) {
        if (dynamic_cast<CLandscapeItemPane*>(panes[index]) == nullptr) continue;
        const auto position = SInt32(index + 1);
        if (first == 0) first = position;
        last = position;
        if (panes[index] == chosen) selected = position;
    }
    // Without a selected picture there are no neighbours, but first and last stay valid.
    if (selected == 0) return;
    for (size_t index = 0; index < panes.size(); ++index) {
        const auto position = SInt32(index + 1);
        if (dynamic_cast<CLandscapeItemPane*>(panes[index]) == nullptr) continue;
        // below is overwritten until the selected picture is reached and above is set once, so
        // both end at the nearest picture. With picture, other pane, selected picture, picture,
        // the result is below 1, selected 3, above 4.
        if (position < selected) below = position;
        if (position > selected && above == 0) above = position;
    }
}

void CLandscapeItemView::SwapCLandscapeItem(CommandT command) {
    SInt32 first = 0, last = 0, selected = 0, below = 0, above = 0;
    FindCLandscapeItemIndex(first, last, selected, below, above);
    SInt32 target = 0;
    // Each command sets a target only if the picture would move, so one already at that end leaves
    // target at 0.
    if (command == FOUR_CHAR_CODE("ldmT") && last != selected) target = last;
    if (command == FOUR_CHAR_CODE("ldmB") && first != selected) target = first;
    if (command == FOUR_CHAR_CODE("ldmt") && above > selected) target = above;
    if (command == FOUR_CHAR_CODE("ldmb") && below != 0 && below < selected) target = below;
    if (selected == 0 || target == 0) return;
    // The list is indexed from 0 but the target is passed counting from 1. The check above keeps
    // selected - 1 from going below zero.
    MoveSubPane(GetSubPanes()[size_t(selected - 1)], size_t(target));
    Refresh();
}
