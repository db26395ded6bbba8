// The grid view of one track level: its size, its grid lines and the switch of layers.
#include "app/CMainTrackView.h"

#include "app/CLandscapeItemPane.h"
#include "app/CMainWindow.h"
#include "app/CTrainItemPane.h"
#include "app/CTrackItemPane.h"
#include "app/CTrackItemPaneAttachment.h"
#include "app/EditorGeometry.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/Desktop.h"
#include "util/Misc.h"
#include "util/ui/CResizePaneAttachment.h"
#include "windows/CPreferenceWindow.h"

#include <algorithm>

namespace {

constexpr SInt16 kBeepDuration = 30;

// The pen of the current level's grid: grey, blue, then lighter blues.
RGBColor GridColor(SInt32 level) {
    if (level == 0) return editor::kGridGrey;
    if (level == 1) return editor::kGridBlue;
    const UInt16 shade = UInt16(editor::kGridShadeStep * (level - 1));
    return RGBColor{shade, shade, 0xFFFF};
}

// The view that holds a layer: its grid view, or for the landscape layer without one the
// landscape item view. The current layer's lies on top, so that the faded cells of the
// other levels lie under its grid lines and pictures.
LPane* LayerView(CMainWindow* window, SInt32 layer) {
    if (LPane* view = CMainTrackView::GetCMainTrackView(layer)) return view;
    return layer == CMainWindow::kLandscapeLayer ? window->FindPaneByID(CMainWindow::kLandscapeViewPane) : nullptr;
}

} // namespace

CMainTrackView::CMainTrackView(LStream* stream)
    : LView(stream), LDragAndDrop(this), mLevel(GetPaneID() - kFirstID) {
    if (static_cast<UInt32>(mLevel) >= static_cast<UInt32>(editor::kLevelCount)) SysBeep(kBeepDuration);
    AddAttachment(new CTrackItemPaneAttachment(this));
}

CMainTrackView* CMainTrackView::GetCMainTrackView(SInt32 layer) {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window == nullptr) return nullptr;
    return dynamic_cast<CMainTrackView*>(window->FindPaneByID(kFirstID + layer));
}

void CMainTrackView::FinishCreateSelf() {
    InitTrackView();
}

void CMainTrackView::InitTrackView() {
    CVantorelDocument::PreferenceData preferences;
    CPreferenceWindow::LoadPreference(preferences);
    if (editor::IsGridSize(preferences.defaultColumns) && editor::IsGridSize(preferences.defaultRows)) {
        InitTrackView(preferences.defaultColumns, preferences.defaultRows);
        return;
    }
    // Sizes outside 1 to 999 fit the view; a view smaller than a cell still has one.
    SDimension16 frame;
    GetFrameSize(frame);
    InitTrackView(std::max<SInt32>(frame.width / editor::kCellSize, 1),
                  std::max<SInt32>(frame.height / editor::kCellSize, 1));
}

void CMainTrackView::InitTrackView(SInt32 columns, SInt32 rows) {
    Clear();
    SetGridSize(columns, rows);
    CMainTrainItemInfoView::CreateCMainTrainItemInfoView(this);
}

void CMainTrackView::SetGridSize(SInt32 columns, SInt32 rows) {
    mColumns = columns;
    mRows = rows;
    mGridRect = SRect32{0, 0, columns * editor::kCellSize, rows * editor::kCellSize};
    if (auto* base = dynamic_cast<CMainTrackViewBase*>(GetSuperView())) {
        base->SetGridImage(mGridRect.right + 1, mGridRect.bottom + 1);
    } else {
        ResizeImageTo(mGridRect.right + 1, mGridRect.bottom + 1, false);
        ScrollImageTo(0, 0, false);
    }
    Refresh();
}

void CMainTrackView::Clear() {
    if (CTrackItem::IsLevel(mLevel)) CTrackItem::DisposeAllCTrackItem(mLevel, false);
}

CTrackItem* CMainTrackView::createCTrackItem(SInt32 column, SInt32 row) {
    return CTrackItemPane::CreateCTrackItemWithPane(mLevel, column, row);
}

CTrackItem* CMainTrackView::CreateCTrackItem(SInt32 level, TrackCell cell) {
    return CTrackItemPane::CreateCTrackItemWithPane(level, cell.column, cell.row);
}

void CMainTrackView::UpdateLayerHierarchy() {
    // Vehicle icons go above the track pieces and the overlay, keeping their own order.
    std::vector<LPane*> vehicles;
    for (LPane* pane : GetSubPanes()) {
        if (dynamic_cast<CTrainItemPane*>(pane) != nullptr) vehicles.push_back(pane);
    }
    for (LPane* pane : vehicles) OrderSubPaneTopBottom(pane, true);
}

void CMainTrackView::DrawSelf() {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    const SInt32 current = window != nullptr ? window->GetLevel() : mLevel;
    if (current >= editor::kLevelCount) return;
    if (mLevel == current) {
        const RGBColor color = GridColor(mLevel);
        RGBForeColor(&color);
    }
    // Lines are drawn only where the port shows them: the visible rows and columns.
    SPoint32 scroll;
    GetScrollPosition(scroll);
    SDimension16 frame;
    GetFrameSize(frame);
    const SInt32 firstColumn = std::max<SInt32>(scroll.h / editor::kCellSize, 0);
    const SInt32 lastColumn = std::min<SInt32>((scroll.h + frame.width) / editor::kCellSize + 1, mColumns);
    const SInt32 firstRow = std::max<SInt32>(scroll.v / editor::kCellSize, 0);
    const SInt32 lastRow = std::min<SInt32>((scroll.v + frame.height) / editor::kCellSize + 1, mRows);
    const SInt32 left = std::max<SInt32>(scroll.h, 0);
    const SInt32 right = std::min<SInt32>(scroll.h + frame.width, mGridRect.right);
    const SInt32 top = std::max<SInt32>(scroll.v, 0);
    const SInt32 bottom = std::min<SInt32>(scroll.v + frame.height, mGridRect.bottom);
    // Local coordinates are image coordinates less the scroll position, within 16 bits.
    for (SInt32 row = firstRow; row <= lastRow; ++row) {
        const SInt32 y = row * editor::kCellSize - scroll.v;
        MoveTo(SInt16(left - scroll.h), SInt16(y));
        LineTo(SInt16(right - scroll.h), SInt16(y));
    }
    for (SInt32 column = firstColumn; column <= lastColumn; ++column) {
        const SInt32 x = column * editor::kCellSize - scroll.h;
        MoveTo(SInt16(x), SInt16(top - scroll.v));
        LineTo(SInt16(x), SInt16(bottom - scroll.v));
    }
    RGBForeColor(&editor::kBlack);
    DrawHiliteFrame();
}

void CMainTrackView::SwitchCMainTrackView(SInt32 layer) {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window == nullptr) return;
    CResizePaneAttachment::UnSelectCResizePane(nullptr);
    CTrackItem::SetSelectTrack(nullptr);
    window->SetLevel(layer);
    for (SInt32 i = 0; i < editor::kLayerCount; ++i) {
        if (LPane* view = GetCMainTrackView(i)) i == layer ? view->Enable() : view->Disable();
    }
    // On the landscape layer the first picture is selected.
    if (layer == CMainWindow::kLandscapeLayer) {
        for (const auto& [serial, item] : CLandscapeItem::GetsCLandscapeItemMap()) {
            if (item != nullptr && item->GetLPane() != nullptr) {
                CResizePaneAttachment::SelectCResizePane(item->GetLPane());
                break;
            }
        }
    }
    if (auto* base = dynamic_cast<LView*>(window->FindPaneByID(CMainTrackViewBase::kID))) {
        for (SInt32 i = 0; i < editor::kLayerCount; ++i) {
            if (LPane* view = GetCMainTrackView(i)) Misc::MovePaneTopBottom(base, view, true);
        }
        if (LPane* current = LayerView(window, layer)) Misc::MovePaneTopBottom(base, current, true);
    }
    window->updateLandscapeView();
    LCommander::SwitchTarget(window);
    window->Refresh();
}
