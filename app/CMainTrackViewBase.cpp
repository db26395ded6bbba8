// The container of the layers, the selection backdrop and the coupling overlay.
#include "app/CMainTrackView.h"

#include "app/CMainWindow.h"
#include "app/EditorGeometry.h"
#include "model/CTrackItem.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/Misc.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The string is used as a printf format for two integers, column first and then row, so an edited
// or translated string must keep two integer conversions in that order.
constexpr SInt16 kCellTextStringList = 1000;
constexpr SInt32 kCellTextString = 71;

// A new image of the size painted in one colour; null when it cannot be made.
GWorldPtr NewPaintedImage(SInt16 size, const RGBColor& color) {
    GWorldPtr image = nullptr;
    const Rect bounds{0, 0, size, size};
    if (NewGWorld(&image, 32, &bounds, nullptr, nullptr, 0) != noErr) return nullptr;
    SavedGWorld saved;
    SetGWorld(image, nullptr);
    RGBForeColor(&color);
    PaintRect(&bounds);
    // The fore colour belongs to the new image's port, so it goes back to black there and later
    // drawing into the image does not inherit the fill colour.
    RGBForeColor(&editor::kBlack);
    return image;
}

} // namespace

// --- The container --------------------------------------------------------------------------

void CMainTrackViewBase::SetGridImage(SInt32 width, SInt32 height) {
    // Each layer is resized and scrolled without a refresh of its own; the single Refresh below
    // redraws them together. Subpanes that are not views have no image and are skipped.
    for (LPane* pane : GetSubPanes()) {
        if (auto* view = dynamic_cast<LView*>(pane)) {
            view->ResizeImageTo(width, height, false);
            view->ScrollImageTo(0, 0, false);
        }
    }
    // ScrollImageBy only adds up deltas, so the common position has to return to zero together
    // with the layers, or it would disagree with them from then on.
    mLayerScroll = SPoint32{};
    Refresh();
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) window->UpdateScrollBars();
}

void CMainTrackViewBase::ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    // The layers are views over the whole grid that scroll together; the container itself
    // stays in place.
    mLayerScroll.h += dh;
    mLayerScroll.v += dv;
    // Every layer gets the same delta, which keeps the cells of all levels aligned above each
    // other.
    for (LPane* pane : GetSubPanes()) {
        if (auto* view = dynamic_cast<LView*>(pane)) view->ScrollImageBy(dh, dv, false);
    }
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window != nullptr && window->FindPaneByID(kCellTextID) != nullptr) {
        std::string format;
        Misc::LoadResorceCString(kCellTextStringList, kCellTextString, format);
        char text[64];
        // Whole cells are shown without a sign, the division truncating toward zero: with 40-pixel
        // cells, a scroll of -85 gives -2 and prints 2. Text longer than 63 characters is cut off.
        std::snprintf(text, sizeof text, format.c_str(), std::abs(mLayerScroll.h / editor::kCellSize),
                      std::abs(mLayerScroll.v / editor::kCellSize));
        Misc::SetDescriptor(window, kCellTextID, std::string(text));
    }
    if (refresh) Refresh();
}

// --- The selection backdrop -------------------------------------------------------------

CMainTrackViewBaseItem::CMainTrackViewBaseItem(LStream* stream) : LView(stream) {
    // Both images are one flat colour, so one small square can be stretched over a selection of
    // any size. The mask's grey sets the blend: CopyDeepMask takes more of the source where the
    // mask is darker, so dark grey tints strongly yet lets some of the background through.
    mHilite = NewPaintedImage(kImageSize, editor::kDragHiliteColor);
    mMask = NewPaintedImage(kImageSize, editor::kDarkGrey);
}

CMainTrackViewBaseItem::~CMainTrackViewBaseItem() {
    if (mHilite != nullptr) DisposeGWorld(mHilite);
    if (mMask != nullptr) DisposeGWorld(mMask);
}

void CMainTrackViewBaseItem::DrawSelf() {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    // Either image is null when its GWorld could not be made; the selection is then left unshaded.
    if (mHilite == nullptr || mMask == nullptr || window == nullptr) return;
    const SInt32 level = window->GetLevel();
    const CMainTrackView* view =
        level < editor::kLevelCount ? CMainTrackView::GetCMainTrackView(level) : nullptr;
    if (view == nullptr) return;
    SInt32 selectedLevel = 0;
    Rect cells;
    // A selection belongs to one level, so nothing is shaded while another level is current.
    if (CTrackItem::GetSelectTrackRange(selectedLevel, cells) <= 0 || selectedLevel != level) return;
    SPoint32 scroll;
    GetScrollPosition(scroll);
    // Cells in the range are inclusive; pixels are local (image less scroll position).
    const SInt32 left = cells.left * editor::kCellSize - scroll.h;
    const SInt32 top = cells.top * editor::kCellSize - scroll.v;
    // Select All reaches one past the last cell; only the layout's cells are shaded.
    const SInt32 lastColumn = std::min<SInt32>(cells.right, view->GetColumns() - 1);
    const SInt32 lastRow = std::min<SInt32>(cells.bottom, view->GetRows() - 1);
    // Adding 1 turns the inclusive last cell into an exclusive pixel edge: with 10 columns, a
    // range reaching column 10 is cut to 9 and ends at pixel 400 less the scroll.
    const SInt32 right = (lastColumn + 1) * editor::kCellSize - scroll.h;
    const SInt32 bottom = (lastRow + 1) * editor::kCellSize - scroll.v;
    SDimension16 frame;
    GetFrameSize(frame);
    // Rect holds 16-bit values, and 1000 columns already make 40000 pixels, so the edges are
    // clamped before narrowing or they would wrap negative. The limits lie just outside the frame;
    // a selection wholly to the left gets -1 for both sides and so an empty area.
    const Rect area{SInt16(std::clamp<SInt32>(top, -1, frame.height + 1)),
                    SInt16(std::clamp<SInt32>(left, -1, frame.width + 1)),
                    SInt16(std::clamp<SInt32>(bottom, -1, frame.height + 1)),
                    SInt16(std::clamp<SInt32>(right, -1, frame.width + 1))};
    const Rect source{0, 0, kImageSize, kImageSize};
    GrafPtr port = nullptr;
    GetPort(&port);
    CopyDeepMask(GetPortBitMapForCopyBits(mHilite), GetPortBitMapForCopyBits(mMask),
                 GetPortBitMapForCopyBits(port), &source, &source, &area, srcCopy, nullptr);
}

// --- The coupling overlay ---------------------------------------------------------------

CMainTrainItemInfoView::CMainTrainItemInfoView() {
    SetPaneID(CMainTrackView::kOverlayID);
}

CMainTrainItemInfoView::~CMainTrainItemInfoView() {
    // Null while the view itself goes: it then deletes its subpanes as a plain view.
    auto* grid = dynamic_cast<CMainTrackView*>(GetSuperView());
    // Only the overlay the view has on record clears the pointer; another one being deleted leaves
    // it alone.
    if (grid != nullptr && grid->mInfoView == this) grid->mInfoView = nullptr;
}

CMainTrainItemInfoView* CMainTrainItemInfoView::GetCMainTrainItemInfoView(CMainTrackView* view) {
    return view != nullptr ? view->mInfoView : nullptr;
}

void CMainTrainItemInfoView::CreateCMainTrainItemInfoView(CMainTrackView* view) {
    if (view == nullptr) return;
    // Calling this again makes no second overlay; it only restores the stacking order.
    if (view->mInfoView == nullptr) {
        auto* overlay = new CMainTrainItemInfoView;
        SDimension16 frame;
        view->GetFrameSize(frame);
        overlay->ResizeFrameTo(frame.width, frame.height, false);
        // The overlay starts at the view's frame size and is bound on all four sides, so it keeps
        // covering the view when that is resized.
        overlay->SetFrameBinding(SBooleanRect{true, true, true, true});
        overlay->Disable();
        overlay->PutInside(view);
        view->mInfoView = overlay;
    }
    view->UpdateLayerHierarchy();
}
