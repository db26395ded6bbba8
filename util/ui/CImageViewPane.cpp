// The cells of the file preview grid: selection, scrolling to the selected cell, drawing.
#include "util/ui/CImageViewPane.h"

#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/Text.h"
#include "platform/ui/DragManager.h"
#include "util/CQuickTimeUtil.h"
#include "util/image/RectFunctions.h"
#include "util/ui/CImageView.h"

#include <algorithm>

namespace {

constexpr SInt16 kPictureInset = 2;
constexpr SInt16 kFrameInset = 1;
constexpr SInt16 kOuterPen = 3;
constexpr SInt16 kInnerPen = 2;
constexpr SInt16 kNameLeft = 2;
constexpr SInt16 kNameAboveBottom = 5;
constexpr size_t kMaxPascalLength = 255;

// The item of the cell before which the last row (or column) of items starts: a cell
// beyond it and beyond the first line scrolls one line less, so the line before shows too.
SInt32 LastLineStart(SInt32 count, SInt32 perLine) {
    // With 7 items, 3 per line, this is 3 * 3 - 3 = 6, so only cell 7 lies beyond it. With 6 items
    // it is 3, so cells 4 to 6 do.
    return perLine * ((count + perLine - 1) / perLine) - perLine;
}

} // namespace

CImageViewPane* CImageViewPane::sSelectCImageViewPane = nullptr;

CImageViewPane::CImageViewPane(const SPaneInfo& info, const FSSpec& item, int row, int col, int number)
    : mItem(item), mRow(row), mCol(col), mNumber(number) {
    ApplyPaneInfo(*this, info);
}

// The item name stays empty, so HasItem is false and clicks on such a cell do nothing.
CImageViewPane::CImageViewPane(LStream* stream) : LPane(stream), mRow(0), mCol(0), mNumber(0) {}

CImageViewPane::~CImageViewPane() {
    // The static pointer does not own the cell. Left set, it would dangle, and the next Select
    // would draw through it.
    if (sSelectCImageViewPane == this) sSelectCImageViewPane = nullptr;
}

void CImageViewPane::ClickSelf(const SMouseDownEvent&) {
    if (!HasItem()) return;
    // The first click of a double click on an unselected cell selects it, and the second then
    // finds it selected and broadcasts. Clicking does not scroll the grid.
    if (sSelectCImageViewPane != this) {
        Select(false);
    } else if (sClickCount > 1) {
        BroadcastMessage(msg_ImageDoubleClick, this);
    }
}

void CImageViewPane::Select(bool scroll) {
    // Selecting the selected cell again does nothing, not even scroll.
    if (sSelectCImageViewPane == this) return;
    CImageViewPane* previous = sSelectCImageViewPane;
    sSelectCImageViewPane = this;
    drawSelectFrame(true);
    // The previous cell may sit in another grid; drawSelectFrame focuses on its own pane before
    // drawing.
    if (previous != nullptr) previous->drawSelectFrame(false);
    if (scroll) ScrollIntoView();
}

void CImageViewPane::ScrollIntoView() {
    // A cell whose super view is not a CImageView has no grid to scroll.
    auto* view = dynamic_cast<CImageView*>(GetSuperView());
    if (view == nullptr) return;
    SPoint32 unit;
    view->GetScrollUnit(unit);
    const SInt32 count = view->GetPreviewCnt();
    if (view->IsScrollPortrait()) {
        const SInt32 cols = view->GetPreviewCol();
        // With 7 items in 3 columns, cell 7 in row 2 scrolls to row 1. The second test guards the
        // first row: with 3 items, cell 2 is beyond 0 but not beyond 3, so the row does not become
        // -1.
        const bool lastLine = mNumber > LastLineStart(count, cols) && mNumber > cols;
        view->ScrollImageTo(0, (mRow - (lastLine ? 1 : 0)) * unit.v, true);
    } else {
        const SInt32 rows = view->GetPreviewRow();
        const bool lastLine = mNumber > LastLineStart(count, rows) && mNumber > rows;
        view->ScrollImageTo((mCol - (lastLine ? 1 : 0)) * unit.h, 0, true);
    }
}

void CImageViewPane::DrawSelf() {
    Rect inner;
    if (!CalcLocalFrameRect(inner)) return;
    InsetRect(&inner, kPictureInset, kPictureInset);
    // The picture is read once and kept. If none came back, mPicture stays null and the next
    // drawing tries again.
    if (mPicture == nullptr && HasItem()) {
        GWorldPtr picture = nullptr;
        CQuickTimeUtil::ReadGraphicsImporterForFile(mItem, &picture, nullptr);
        // From here the cell owns the picture and frees it when it is destroyed.
        mPicture.reset(picture);
    }
    if (mPicture == nullptr) return;
    Rect bounds;
    GetPortBounds(mPicture.get(), &bounds);
    const Rect dest = GetFitRect(bounds, inner);
    // Drawn before the picture, which therefore covers the frame where they overlap. It also
    // changes the pen and colours, which CopyPictureTo sets again for itself.
    if (HasItem()) drawSelectFrame(sSelectCImageViewPane == this);
    CopyPictureTo(dest);
}

void CImageViewPane::CopyPictureTo(const Rect& dest) {
    CGrafPtr port = nullptr;
    GetGWorld(&port, nullptr);
    if (port == nullptr || mPicture == nullptr) return;
    // CopyBits tints its result with the port's fore and back colours; black on white keeps the
    // picture's own colours.
    ForeColor(blackColor);
    BackColor(whiteColor);
    Rect bounds;
    GetPortBounds(mPicture.get(), &bounds);
    CopyBits(GetPortBitMapForCopyBits(mPicture.get()), GetPortBitMapForCopyBits(port), &bounds, &dest, srcCopy,
             nullptr);
}

void CImageViewPane::drawSelectFrame(bool selected) {
    // Select calls this outside a drawing pass, so the pane has to take the focus itself.
    if (!FocusDraw()) return;
    Rect frame;
    CalcLocalFrameRect(frame);
    InsetRect(&frame, kFrameInset, kFrameInset);
    // The frame is a square on the shorter side: a 60 x 40 cell is 58 x 38 after the inset, so the
    // side is 38. The lower limit of 0 covers cells too small for the inset.
    const SInt16 side = SInt16(std::max(0, std::min(frame.right - frame.left, frame.bottom - frame.top)));
    const Rect square = GetFitRect(Rect{0, 0, side, side}, frame);
    PenNormal();
    // FrameRect draws inside the rectangle, so the 2 pixel pass covers the outer part of this 3
    // pixel white one. A selected cell shows the highlight colour with a white line inside it;
    // otherwise both passes are white and wipe out an earlier highlight.
    ForeColor(whiteColor);
    PenSize(kOuterPen, kOuterPen);
    FrameRect(&square);
    RGBColor color{0xFFFF, 0xFFFF, 0xFFFF};
    if (selected) GetDragHiliteColor(GetWindow(), &color);
    RGBForeColor(&color);
    PenSize(kInnerPen, kInnerPen);
    FrameRect(&square);
    ForeColor(blackColor);
    PenNormal();
}

void CImageViewPane::drawFileName() {
    if (!FocusDraw()) return;
    Rect frame;
    CalcLocalFrameRect(frame);
    DrawItemName(mItem, frame);
}

void DrawItemName(const FSSpec& item, const Rect& r) {
    PenNormal();
    MoveTo(SInt16(r.left + kNameLeft), SInt16(r.bottom - kNameAboveBottom));
    // The length is counted in bytes, and a name longer than 255 is cut there.
    DrawText(item.name.data(), 0, SInt16(std::min(item.name.size(), kMaxPascalLength)));
}
