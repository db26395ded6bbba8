// The landscape layer's grid and size.
#include "app/CLandscapeItemView.h"

#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/EditorGeometry.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "windows/CPreferenceWindow.h"

#include <algorithm>

namespace {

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
    const SInt16 left = SInt16(std::max<SInt32>(-scroll.h, 0));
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
