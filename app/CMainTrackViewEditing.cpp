// Editing on a grid view: the cell under the pointer, clicks that select cells, the
// rubber band, the frame of hilited cells and the track blocks of this level's cells.
#include "app/CMainTrackView.h"

#include "app/CMainWindow.h"
#include "app/EditorGeometry.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemArchive.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LPeriodical.h"
#include "platform/ui/UMouseTracking.h"

#include <algorithm>
#include <memory>

namespace {

// In pixels. QuickDraw's FrameRect draws within its rectangle, so a wider pen grows inward and
// covers more of the outer cells.
constexpr SInt16 kHiliteFrameWidth = 3;
// Pixels around a cell rectangle that a redraw also covers (the panes' overhang and more).
constexpr SInt16 kUpdateMargin = 15;
// The farthest the layers scroll in one step toward a pointer outside the view.
constexpr SInt32 kMaxScrollStep = editor::kCellSize;
// In ticks, sixtieths of a second on the classic Mac, so a resting pointer scrolls about thirty
// times a second at most.
constexpr UInt32 kScrollRepeatTicks = 2;

// Narrows to the 16 bits of a TrackCell without a check, so callers test or clamp the column and
// row against the grid before they convert them.
TrackCell Cell(SInt32 column, SInt32 row) {
    return TrackCell{SInt16(column), SInt16(row)};
}

// The rubber band of a shift-press: follows the pointer, scrolls the layers while the
// pointer lies outside the view (also while it rests there), and selects at the release.
class RubberBand : public LMouseTracker, public LPeriodical {
public:
    // The anchor cell is framed at once, before any movement. The view is held by a plain pointer
    // and must outlive the band.
    RubberBand(CMainTrackView* view, TrackCell anchor) : mView(view), mAnchor(anchor), mCurrent(anchor) {
        mView->HiliteTrackArea(mAnchor, mCurrent);
    }
    // Covers a band that is destroyed while it still repeats, without a release: SpendTime must
    // not be called on a dead object.
    ~RubberBand() override { StopRepeating(); }

    // Movement alone would stop the scrolling as soon as the pointer rests, so repeating runs
    // while the point is outside and ends when it is back inside.
    void MouseMoved(Point portPoint, UInt16) override {
        Follow(portPoint);
        if (PointOutside(portPoint)) {
            StartRepeating(kScrollRepeatTicks);
        } else {
            StopRepeating();
        }
    }

    // The release point is followed once more, so the selection ends at the cell where the button
    // went up, even if no move was reported there.
    void MouseReleased(Point portPoint, UInt16 modifiers) override {
        StopRepeating();
        Follow(portPoint);
        mView->UnhiliteTrackArea(mAnchor, mCurrent);
        // mMoved stays true once the band has left its anchor, so a drag out and back selects just
        // the anchor cell as an area. Without any movement the press counts as a click, and shift
        // is read from the release, not from the press.
        if (mMoved) {
            CTrackItem::SetSelectTrack(mView->GetLevel(), mAnchor, mCurrent);
            mView->UpdateTrackArea(mAnchor, mCurrent);
        } else {
            mView->SelectCell(mCurrent, (modifiers & shiftKey) != 0);
        }
    }

    // The pointer rests outside: the layers scroll on toward it.
    void SpendTime(const EventRecord&) override { Follow(UMouseTracking::LastPortPoint()); }

private:
    // A view without a port frame counts as not outside, so it never scrolls. PtInRect leaves out
    // the right and bottom edges, which agrees with the >= test in ScrollTowards.
    bool PointOutside(Point portPoint) const {
        Rect frame;
        return mView->CalcPortFrameRect(frame) && !PtInRect(portPoint, &frame);
    }

    // Scrolling comes before the cell lookup, because it changes which cell lies under the same
    // port point.
    void Follow(Point portPoint) {
        if (PointOutside(portPoint)) mView->ScrollTowards(portPoint);
        SInt32 column = 0;
        SInt32 row = 0;
        mView->CellOfPortPoint(portPoint, column, row);
        // A pointer beyond the grid holds the nearest edge cell: with 20 columns, column 25
        // becomes 19 and column -3 becomes 0.
        const TrackCell cell = Cell(std::clamp<SInt32>(column, 0, mView->GetColumns() - 1),
                                    std::clamp<SInt32>(row, 0, mView->GetRows() - 1));
        // Within one cell nothing is redrawn, and mMoved stays false for a press that never leaves
        // its anchor.
        if (cell == mCurrent) return;
        // The old area is refreshed before mCurrent changes. When the band shrinks from five cells
        // to three, the new area alone would leave the old frame on the outer two.
        mView->UnhiliteTrackArea(mAnchor, mCurrent);
        mCurrent = cell;
        mView->HiliteTrackArea(mAnchor, mCurrent);
        mMoved = true;
    }

    CMainTrackView* mView;
    TrackCell mAnchor;
    TrackCell mCurrent;
    bool mMoved = false;
};

} // namespace

// --- The cell under the pointer -----------------------------------------------------------

void CMainTrackView::CellOfPortPoint(Point port, SInt32& column, SInt32& row) const {
    SPoint32 image;
    PortToImagePoint(SPoint32{port.h, port.v}, image);
    // Division truncates toward zero: up to 39 pixels before the grid still give 0.
    column = image.h / editor::kCellSize;
    row = image.v / editor::kCellSize;
}

// Takes the last tracked pointer position and does not clamp it, so the result may lie outside the
// grid.
void CMainTrackView::CaclDragColRow(SInt32& column, SInt32& row) {
    CellOfPortPoint(UMouseTracking::LastPortPoint(), column, row);
}

// --- Clicks -------------------------------------------------------------------------------

void CMainTrackView::Click(SMouseDownEvent& event) {
    LView::Click(event);
    if ((event.macEvent.modifiers & controlKey) == 0) return;
    // A control-click on an empty cell selects it (after its contextual menu).
    SInt32 column = 0;
    SInt32 row = 0;
    CellOfPortPoint(event.wherePort, column, row);
    if (column < 0 || row < 0 || column >= mColumns || row >= mRows) return;
    // A cell that holds track keeps the selection as it is.
    if (CTrackItem::FindTrackCell(mLevel, Cell(column, row)) != nullptr) return;
    CTrackItem::SetSelectTrack(mLevel, Cell(column, row), Cell(column, row));
    UpdateSelectedTrackArea();
}

void CMainTrackView::ClickSelf(const SMouseDownEvent& event) {
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) LCommander::SwitchTarget(window);
    SInt32 column = 0;
    SInt32 row = 0;
    CellOfPortPoint(event.wherePort, column, row);
    if (column < 0 || row < 0 || column >= mColumns || row >= mRows) return;
    const bool shift = (event.macEvent.modifiers & shiftKey) != 0;
    // StillDown is false when the button has already come up; such a quick shift-click goes
    // straight to SelectCell and extends the selection.
    if (shift && StillDown()) {
        // Begin takes ownership of the band and the method returns. The selection is made later,
        // in MouseReleased.
        UMouseTracking::Begin(GetWindow(), std::make_unique<RubberBand>(this, Cell(column, row)));
        return;
    }
    SelectCell(Cell(column, row), shift);
}

// Extending selects the smallest rectangle around the old range and the new cell: columns 2 to 4
// and rows 1 to 3 plus the cell at column 6, row 0 give columns 2 to 6 and rows 0 to 3. With
// nothing selected, extending is a plain selection.
void CMainTrackView::SelectCell(TrackCell cell, bool extend) {
    SInt32 level = 0;
    Rect selected;
    const SInt32 count = CTrackItem::GetSelectTrackRange(level, selected);
    if (extend && count > 0) {
        CTrackItem::SetSelectTrack(mLevel, Cell(std::min<SInt32>(selected.left, cell.column),
                                                std::min<SInt32>(selected.top, cell.row)),
                                   Cell(std::max<SInt32>(selected.right, cell.column),
                                        std::max<SInt32>(selected.bottom, cell.row)));
    } else {
        if (count > 1) CTrackItem::SetSelectTrack(nullptr);
        CTrackItem::SetSelectTrack(mLevel, cell, cell);
    }
    // Refreshing the view two levels up repaints the old and the new selection together, without
    // working out either area.
    if (LView* scroller = GetSuperView() != nullptr ? GetSuperView()->GetSuperView() : nullptr) {
        scroller->Refresh();
    }
}

// --- Frames and redraws -------------------------------------------------------------------

void CMainTrackView::HiliteTrackArea(TrackCell a, TrackCell b) {
    mHilited = true;
    mHiliteFirst = a;
    mHiliteLast = b;
    UpdateTrackArea(a, b);
}

// Only the area passed in is refreshed, so it must be the one that was hilited, or parts of the
// frame stay on screen.
void CMainTrackView::UnhiliteTrackArea(TrackCell a, TrackCell b) {
    mHilited = false;
    UpdateTrackArea(a, b);
}

// The corners are filled in even when nothing is hilited; they are then the last ones used, so
// test the result first.
bool CMainTrackView::GetHilitedTrackArea(TrackCell& a, TrackCell& b) const {
    a = mHiliteFirst;
    b = mHiliteLast;
    return mHilited;
}

// Goes from image to port to local coordinates, so the result depends on the present scroll
// position and should not be kept across a scroll.
Rect CMainTrackView::LocalCellsRect(TrackCell a, TrackCell b) const {
    Rect pixels;
    CTrackItemArchive::CaclTrackCellRect(a, b, pixels);
    SPoint32 topLeft;
    SPoint32 bottomRight;
    ImageToPortPoint(SPoint32{pixels.left, pixels.top}, topLeft);
    ImageToPortPoint(SPoint32{pixels.right, pixels.bottom}, bottomRight);
    Point first{SInt16(topLeft.v), SInt16(topLeft.h)};
    Point last{SInt16(bottomRight.v), SInt16(bottomRight.h)};
    PortToLocalPoint(first);
    PortToLocalPoint(last);
    return Rect{first.v, first.h, last.v, last.h};
}

void CMainTrackView::UpdateTrackArea(TrackCell a, TrackCell b) {
    Rect area = LocalCellsRect(a, b);
    // A negative inset enlarges: a rectangle 40 pixels wide becomes 70.
    InsetRect(&area, -kUpdateMargin, -kUpdateMargin);
    if (LView* base = GetSuperView()) {
        // The layers stack in one container: every level's panes around the cells redraw.
        base->RefreshRect(area);
    } else {
        RefreshRect(area);
    }
}

// The selection may lie on another level than this view's, so the redraw goes through the view of
// the selection's own level.
void CMainTrackView::UpdateSelectedTrackArea() {
    SInt32 level = 0;
    Rect cells;
    if (CTrackItem::GetSelectTrackRange(level, cells) == 0) return;
    if (CMainTrackView* view = GetCMainTrackView(level)) {
        view->UpdateTrackArea(Cell(cells.left, cells.top), Cell(cells.right, cells.bottom));
    }
}

// The rectangle is computed from the cells at each drawing, so the frame stays on them when the
// layers scroll. Colour and pen are put back for whatever draws next.
void CMainTrackView::DrawHiliteFrame() {
    if (!mHilited) return;
    const Rect frame = LocalCellsRect(mHiliteFirst, mHiliteLast);
    PenNormal();
    RGBForeColor(&editor::kDragHiliteColor);
    PenSize(kHiliteFrameWidth, kHiliteFrameWidth);
    FrameRect(&frame);
    RGBForeColor(&editor::kBlack);
    PenNormal();
}

bool CMainTrackView::ScrollTowards(Point portPoint) {
    auto* base = dynamic_cast<CMainTrackViewBase*>(GetSuperView());
    Rect frame;
    if (base == nullptr || !CalcPortFrameRect(frame)) return false;
    // Gives the distance past the edge, limited to one cell. For a frame from 0 to 400, a pointer
    // at 410 gives 11, one at -5 gives -5, and one inside gives 0.
    const auto step = [](SInt32 at, SInt32 low, SInt32 high) {
        if (at < low) return std::max<SInt32>(at - low, -kMaxScrollStep);
        if (at >= high) return std::min<SInt32>(at - high + 1, kMaxScrollStep);
        return SInt32(0);
    };
    SPoint32 scroll;
    GetScrollPosition(scroll);
    SDimension32 image;
    GetImageSize(image);
    // The layers stop at the grid's edges.
    const SInt32 maxH = std::max<SInt32>(image.width - (frame.right - frame.left), 0);
    const SInt32 maxV = std::max<SInt32>(image.height - (frame.bottom - frame.top), 0);
    // Clamping the target and then subtracting cuts the last step short: at 290 of at most 300, a
    // step of 40 scrolls only 10.
    const SInt32 dh = std::clamp<SInt32>(scroll.h + step(portPoint.h, frame.left, frame.right), 0, maxH) - scroll.h;
    const SInt32 dv = std::clamp<SInt32>(scroll.v + step(portPoint.v, frame.top, frame.bottom), 0, maxV) - scroll.v;
    // At the grid's edge nothing moves, and neither the layers nor the scroll bars are touched.
    if (dh == 0 && dv == 0) return false;
    base->ScrollImageBy(dh, dv, true);
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) window->UpdateScrollBars();
    return true;
}

// --- Track blocks ---------------------------------------------------------------------------

void CMainTrackView::ArchiveTrackArea(TrackCell first, TrackCell last, std::string& block) {
    CTrackItemArchive::ArchiveTrackArea(mLevel, first, last, block);
}

void CMainTrackView::ArchiveTrackArea(CTrackItem* item, std::string& block) {
    CTrackItemArchive::ArchiveTrackArea(item, block);
}

// The block goes to this view's level; the overload below also passes on a target area and its
// flags.
bool CMainTrackView::UnArchiveTrackArea(std::string const& block) {
    return CTrackItemArchive::UnArchiveTrackArea(block, mLevel);
}

bool CMainTrackView::UnArchiveTrackArea(std::string const& block, TrackCell first, TrackCell last, bool keep,
                                        bool unused, bool merge) {
    return CTrackItemArchive::UnArchiveTrackArea(block, mLevel, first, last, keep, unused, merge);
}
